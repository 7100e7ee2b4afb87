/*
 * Fills the confirmation for one deck: the question with price and name, then the player's result
 * bonus before and after the purchase, worked out from the deck's kind. It only shows; nothing is
 * paid here.
 */
#include "shop/UIPopupPurchase.h"

#include <algorithm>

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "engine/ui/UISprite.h"
#include "framework/core/Culture.h"
#include "shop/ShopWidgets.h"

using namespace shop_ui;

std::span<const engine::HandlerEntry> UIPopupPurchase::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupPurchase, OnClickYes),
        VT_HANDLER(UIPopupPurchase, OnClickNo),
    };
    return table;
}

void UIPopupPurchase::Init(const ExportCardDeck& data) {
    DataManager* tables = DataManager::Live();
    const std::string name = tables ? tables->GetCardName(data.sid) : std::string();
    SetText(&transform(), "ui_text",
            Format::Text(app_data::GameText("cardpurchase"), {Format::Number(data.cost), name}));
    AppManager* app = AppManager::Existing();
    const ResultCoinStar bonus = app ? app->GetResultCardEffect() : ResultCoinStar{};
    int now = 0, after = 0;
    const char* icon = nullptr;
    if (data.kind == CARD_EFFECT_KIND::STAR) {
        // Star bonuses add up: 3 now and an effect of 2 gives 5. The table's effect is preferred
        // to the one passed in.
        now = bonus._star;
        const ExportCardDeck* table = tables ? tables->GetCardDeckData(data.sid) : nullptr;
        after = now + (table ? table->effect : data.effect);
        icon = "resultStar";
    } else if (data.kind == CARD_EFFECT_KIND::COIN) {
        now = bonus._coin;
        // Coin bonuses do not add up, the highest counts: 20 now and an effect of 10 stays 20, an
        // effect of 30 gives 30.
        after = std::max(data.effect, now);
        icon = "resultCoin";
    }
    engine::Transform* info = Child(&transform(), "InfoObj");
    SetText(info, "value1", Format::Number(now));
    SetText(info, "value2", Format::Number(after));
    // For another kind both values read 0 and the icons stay as they are.
    if (!icon) return;
    for (const char* path : {"icon1", "icon2"})
        if (engine::UISprite* sprite = Sprite(info, path)) sprite->SetSpriteName(icon);
}
