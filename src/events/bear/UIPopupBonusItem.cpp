/*
 * Shows the item that was won and runs the top bar's particle effect while the popup is up. Init
 * finds the widgets, starts the effect and writes the icon and count; the claim button stops the
 * effect and sends the closing message. Destruction stops it too, and a flag keeps it from being
 * stopped twice.
 */
#include "events/bear/UIPopupBonusItem.h"

#include <string>

#include "data/app/AppTexts.h"
#include "data/tables/DataManager.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"
#include "events/bear/BearBonusPay.h"
#include "events/bear/BearIcons.h"
#include "framework/core/Culture.h"
#include "match/StageManager.h"
#include "shop/ShopWidgets.h"

using namespace shop_ui;

namespace {

// Null when there is no stage or the stage has no top bar; callers then go without the effect.
IMatchTopBar* TopBar() {
    StageManager* stage = Stage();
    return stage ? stage->Neighbours().topBar.get() : nullptr;
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupBonusItem::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupBonusItem, OnClickReward),
    };
    return table;
}

void UIPopupBonusItem::Init(CRecieveItem item) {
    _icons = engine::Ref<engine::UISprite>(Bind<engine::UISprite>("Bg/item1/Icon"));
    _count = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("Bg/Count1"));
    if (IMatchTopBar* bar = TopBar()) {
        bar->PlayMenuPurchaseParticle(true, false, false);
        _particle = true;
    }
    struct Row {
        ITEM_KIND kind;
        std::string_view key;
    };
    // The balloon carries one kind; with more, the last written stays.
    static constexpr Row kRows[] = {{ITEM_KIND::SHUFFLE, "shuffle"},
                                    {ITEM_KIND::HINT, "hint"},
                                    {ITEM_KIND::UNDO, "undo"},
                                    {ITEM_KIND::MAGIC, "magic"}};
    for (const Row& row : kRows) {
        const int count = bear::ItemCount(row.kind, item);
        // A kind with nothing in it must not overwrite the icon and text of the one that is
        // carried. Three hints alone give the hint icon and the hint name followed by x3.
        if (count <= 0) continue;
        if (engine::UISprite* icon = _icons.Get()) icon->SetSpriteName(std::string(bear::IconOf(row.kind)));
        if (engine::UILabel* label = _count.Get())
            label->SetText(Format::Text("{0} x{1}", {app_data::TextOrKey(row.key), Format::Number(count)}));
    }
}

void UIPopupBonusItem::StopParticle() {
    if (!_particle) return;
    // Cleared before the bar is looked up, so the claim and the later destruction stop the effect
    // once between them.
    _particle = false;
    if (IMatchTopBar* bar = TopBar()) bar->StopMenuPurchaseParticle();
}

void UIPopupBonusItem::OnClickReward() {
    if (!IsCanTouch()) return;
    StopParticle();
    OnMessageParam(UIPopupMsg::Custom, 1);
}

void UIPopupBonusItem::OnDestoryPopup() {
    // A popup taken down some other way leaves no sparkle running over the bar.
    StopParticle();
}
