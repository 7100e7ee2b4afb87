#include "shop/UIPopupChristmassale.h"

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/tables/DataManager.h"
#include "engine/timing/Time.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/Culture.h"
#include "match/StageManager.h"
#include "match/lobby/Countdown.h"
#include "match/lobby/IngameUIController.h"
#include "shop/ShopStore.h"
#include "shop/ShopWidgets.h"

using namespace shop_ui;

namespace {

// The end of the event theme running now; none when no event theme runs.
std::optional<engine::Ticks> ThemeEnd() {
    DataManager* data = DataManager::Live();
    const ExportCookTheme* theme = data ? data->GetCookThemeCurrentEvent() : nullptr;
    if (!theme) return std::nullopt;
    return theme->edate.ticks;
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupChristmassale::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupChristmassale, OnClickOzBuy),
        VT_HANDLER(UIPopupChristmassale, OnClickAliceBuy),
        VT_HANDLER(UIPopupChristmassale, OnClickClose),
    };
    return table;
}

void UIPopupChristmassale::OnStart() {
    engine::Transform* root = &transform();
    const std::string star = app_data::GameText("star"), special = app_data::GameText("specialpackage");
    SetText(root, "Item1/Info", Format::Text("{0}\n{1}\n100 {2}", {app_data::GameText("ozcarddeck"), special, star}));
    SetText(root, "Item2/Info",
            Format::Text("{0}\n{1}\n100 {2}", {app_data::GameText("alicecarddeck"), special, star}));
    AppManager* app = AppManager::Existing();
    auto* bg = Child(root, "ui_bg") ? Child(root, "ui_bg")->gameObject().GetComponent<engine::UIWidget>() : nullptr;
    if (app && app->IsOwnCard(kOzDeck)) {
        Show(Child(root, "Item1"), false);
        if (engine::Transform* alice = Child(root, "Item2")) alice->SetLocalPosition(onePos);
        if (bg) bg->SetDimensions(int(half.x), int(half.y));
    } else if (app && app->IsOwnCard(kAliceDeck)) {
        Show(Child(root, "Item2"), false);
        if (bg) bg->SetDimensions(int(half.x), int(half.y));
    }
    _timeCheckProc = StartTask(TimeCheckProc());
}

void UIPopupChristmassale::Init() {
    const IShopStore& store = ShopStore::Get();
    if (!store.IsInitialized()) return;
    for (const auto& [kind, path] : {std::pair{PURCHASE_KIND::CHRISTMAS_OZ, "Item1/PriceBtn/FinalPrice"},
                                     std::pair{PURCHASE_KIND::CHRISTMAS_ALICE, "Item2/PriceBtn/FinalPrice"}})
        if (const std::optional<ShopPrice> price = store.Price(kind)) SetText(&transform(), path, price->_priceString);
}

void UIPopupChristmassale::Buy(PURCHASE_KIND kind, bool oz) {
    if (Flying()) return;
    isOz = oz;
    ShopStore::Get().InappPurchase(kind);
}

void UIPopupChristmassale::OnClickOzBuy() {
    Buy(PURCHASE_KIND::CHRISTMAS_OZ, true);
}

void UIPopupChristmassale::OnClickAliceBuy() {
    Buy(PURCHASE_KIND::CHRISTMAS_ALICE, false);
}

void UIPopupChristmassale::OnClickClose() {
    if (IngameUIController* overlay = IngameUIController::Find()) overlay->CheckChristmasSaleBtn();
    CloseCancel();
}

void UIPopupChristmassale::PurchaseComplete(int preCount, PURCHASE_KIND kind) {
    const bool oz = kind == PURCHASE_KIND::CHRISTMAS_OZ;
    if (preCount <= 0 || (!oz && kind != PURCHASE_KIND::CHRISTMAS_ALICE)) {
        if (IngameUIController* overlay = IngameUIController::Find()) overlay->SetSuperSale();
        OnClickClose();
        return;
    }
    // The package delivered decides what flies, not the button pressed last: a cancelled Oz purchase followed by
    // an Alice one delivers Alice.
    engine::Transform* item = Child(&transform(), oz ? "Item1" : "Item2");
    engine::Ref<UIPopupChristmassale> self(this);
    FlyStars(preCount, 10, SaleWorldOf(Child(item, "Item2/icon")), [self] {
        UIPopupChristmassale* popup = self.Get();
        if (!popup) return;
        if (IngameUIController* overlay = IngameUIController::Find()) overlay->SetSuperSale();
        popup->OnClickClose();
    });
    if (StageManager* stage = Stage()) {
        MatchNeighbours& n = stage->Neighbours();
        n.welcomeCard->Fly(Child(item, "Card"), n.bottomBar->DeckShopPosition(), oz ? kOzDeck : kAliceDeck, {});
    }
}

engine::FrameTask UIPopupChristmassale::TimeCheckProc() {
    // Started on the popup's first frame, after the opener has set the close handler.
    const std::optional<engine::Ticks> end = ThemeEnd();
    if (!end || *end < AppManager::Now()) {
        OnClickClose();
        co_return;
    }
    float sum = 0;
    for (bool first = true;; first = false) {
        sum += engine::Time::deltaTime();
        if (first || sum >= 1.f) {
            if (!first) sum -= 1.f;
            const engine::Ticks left = *end - AppManager::Now();
            if (left < 0) {
                OnClickClose();
                co_return;
            }
            SetText(&transform(), "ui_bg/TimeBg/Label", countdown::Days(left));
        }
        co_await engine::NextFrame{};
    }
}
