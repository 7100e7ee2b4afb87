/*
 * Turns a received bundle into what the popup displays: Init switches all rows off, then shows the
 * card if there is one, fills the slots from the front with the kinds SlotsOf returns, and
 * collects one text line for each. OnAwake and Init both bind the children first, so either may
 * run first. The button and the back key share OnClickReward, which sets the close parameter and
 * closes.
 */
#include "events/gifts/UIPopupPushMessage.h"

#include "data/tables/DataManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/scrolling/UIGrid.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "match/hud/TopUI.h"

namespace {

// Falls back to the key itself while no DataManager exists, so a line still has a readable name.
std::string GameText(std::string_view key) {
    const DataManager* data = DataManager::Existing();
    return data ? data->GetGameText(key) : std::string(key);
}

std::string Line(std::string_view key, int count) {
    return Format::Text("{0} x {1:N0}", {GameText(key), Format::Number(count)}) + "\n";
}

bool IsItem(const std::string& sprite) {
    return sprite == "shuffle" || sprite == "hint" || sprite == "undo" || sprite == "magic";
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupPushMessage::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {VT_HANDLER(UIPopupPushMessage, OnClickReward)};
    return table;
}

// Filtering here packs the slots: a bundle of 3 stars and 2 hints returns two entries, which take
// slots 0 and 1 with no gap for the absent coins.
std::vector<UIPopupPushMessage::Shown> UIPopupPushMessage::SlotsOf(const CRecieveItem& item) {
    const Shown all[] = {
        {"resultCoin", "coin", item._coin},
        {"star_effect", "star", item._star},
        {"bluestar_effect", "bluestar", item._blueStar},
        {"shuffle", "shuffle", item._shuffle},
        {"hint", "hint", item._hint},
        {"undo", "undo", item._undo},
        {"magic", "magic", item._magic},
    };
    std::vector<Shown> shown;
    for (const Shown& kind : all)
        if (kind.count > 0) shown.push_back(kind);
    return shown;
}

void UIPopupPushMessage::OnAwake() {
    BindChildren();
}

// Runs once, guarded by _bound. Slot index 0 is the child named item1, and index 6 is item7.
void UIPopupPushMessage::BindChildren() {
    if (_bound) return;
    _bound = true;
    _grid = Bind<engine::UIGrid>("Bg/Items");
    if (engine::Transform* t = BindChild("Bg/Items/itemCard")) _card = &t->gameObject();
    _cardFront = Bind<engine::UITexture>("Bg/Items/itemCard/ui_front");
    _cardBack = Bind<engine::UITexture>("Bg/Items/itemCard/ui_back");
    for (int i = 0; i < kSlots; ++i) {
        const std::string slot = "Bg/Items/item" + std::to_string(i + 1);
        if (engine::Transform* t = BindChild(slot)) _slots[i] = &t->gameObject();
        _icons[i] = Bind<engine::UISprite>(slot + "/Icon");
    }
    _countText = Bind<engine::UILabel>("Bg/CountText");
}

// May be called again on the same popup: everything is hidden and the text cleared before the new
// bundle is shown, so nothing of an earlier one remains.
void UIPopupPushMessage::Init(const CRecieveItem& item) {
    if (TopUI* top = TopUI::Instance()) top->PlayMenuPurchaseParticle(true, false, false);
    BindChildren();
    if (_card) _card->SetActive(false);
    for (auto& slot : _slots)
        if (slot) slot->SetActive(false);

    _lines.clear();
    // The card has its own object in the grid and uses up no slot. An id of 0 or below means no
    // card.
    if (item._cardId > 0) {
        const std::string id = std::to_string(item._cardId);
        if (_cardFront) _cardFront->SetTexture("CardShop/" + id + "_SHOP_F");
        if (_cardBack) _cardBack->SetTexture("CardShop/" + id + "_SHOP_B");
        if (_card) _card->SetActive(true);
        _lines += Line("card", 1);
    }
    const std::vector<Shown> shown = SlotsOf(item);
    for (size_t i = 0; i < shown.size() && i < _slots.size(); ++i) {
        if (_slots[i]) _slots[i]->SetActive(true);
        if (engine::UISprite* icon = _icons[i].Get()) {
            icon->SetSpriteName(shown[i].sprite);
            // Written for both cases, since a reused slot may still carry the tint of an earlier
            // item.
            icon->SetColor(IsItem(shown[i].sprite) ? _itemColor : engine::Color::White());
        }
        _lines += Line(shown[i].textKey, shown[i].count);
    }
    if (_countText) _countText->SetText(_lines);
    // Last, once the card and slots have their final active state, so the layout fits what is
    // shown.
    if (_grid) _grid->Reposition();
}

void UIPopupPushMessage::OnClickReward() {
    // A click during the popup's motion is dropped, and the back key passes through the same
    // check.
    if (IsPopupTweening()) return;
    if (TopUI* top = TopUI::Instance()) top->StopMenuPurchaseParticle();
    popupParam.param = kCloseParam;
    OnPopupCustom();
}

bool UIPopupPushMessage::OnKeyBack() {
    // Confirms whatever the back-key flag says: the flag only keeps the frame from cancelling it.
    OnClickReward();
    return false;
}
