/*
 * Runs the sale popup with the Oz and Alice deck packages. OnAwake binds the parts, OnStart lays
 * out the packages by ownership and starts the countdown, and Init fills in store prices. A buy
 * goes to ShopStore, and PurchaseComplete later plays the reward flight and closes the popup. The
 * countdown closes it as well when the event theme ends.
 */
#include "shop/UIPopupChristmassale.h"

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/tables/DataManager.h"
#include "engine/timing/Time.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/text/UILabel.h"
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
    // Static because the returned span only points at the table, which has to outlive the call.
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupChristmassale, OnClickOzBuy),
        VT_HANDLER(UIPopupChristmassale, OnClickAliceBuy),
        VT_HANDLER(UIPopupChristmassale, OnClickClose),
    };
    return table;
}

namespace {

engine::GameObject* ObjectAt(engine::Component& owner, std::string_view path) {
    engine::Transform* t = owner.BindChild(path);
    return t ? &t->gameObject() : nullptr;
}

engine::Transform* TransformOf(engine::GameObject* object) {
    return object ? &object->transform() : nullptr;
}

}  // namespace

void UIPopupChristmassale::OnAwake() {
    UIPopupSaleBase::OnAwake();
    _setItems = {ObjectAt(*this, "Item1"), ObjectAt(*this, "Item2")};
    _ozInfo = Bind<engine::UILabel>("Item1/Info");
    _aliceInfo = Bind<engine::UILabel>("Item2/Info");
    _priceBtnOz = ObjectAt(*this, "Item1/PriceBtn");
    _priceBtnAlice = ObjectAt(*this, "Item2/PriceBtn");
    _finalPriceOz = Bind<engine::UILabel>("Item1/PriceBtn/FinalPrice");
    _finalPriceAlice = Bind<engine::UILabel>("Item2/PriceBtn/FinalPrice");
    _closeBtn = ObjectAt(*this, "ui_bg/Close");
    _timelabel = Bind<engine::UILabel>("ui_bg/TimeBg/Label");
    _bg = Bind<engine::UIWidget>("ui_bg");
    _ozPos = ObjectAt(*this, "Item1/Item2/icon");
    _alicePos = ObjectAt(*this, "Item2/Item2/icon");
    _ozCardPos = ObjectAt(*this, "Item1/Card");
    _aliceCardPos = ObjectAt(*this, "Item2/Card");
    _ingameUIController = IngameUIController::Find();
}

void UIPopupChristmassale::OnStart() {
    const std::string star = app_data::GameText("star"), special = app_data::GameText("specialpackage");
    // Three lines: the deck's name, the package word and "100" with the star word.
    if (_ozInfo) _ozInfo->SetText(Format::Text("{0}\n{1}\n100 {2}", {app_data::GameText("ozcarddeck"), special, star}));
    if (_aliceInfo)
        _aliceInfo->SetText(Format::Text("{0}\n{1}\n100 {2}", {app_data::GameText("alicecarddeck"), special, star}));
    AppManager* app = AppManager::Existing();
    // With the Oz deck owned, its item is hidden, Alice's moves to onePos and the background
    // shrinks to half.
    if (app && app->IsOwnCard(kOzDeck)) {
        if (_setItems[0]) _setItems[0]->SetActive(false);
        if (_setItems[1]) _setItems[1]->transform().SetLocalPosition(onePos);
        if (_bg) _bg->SetDimensions(int(half.x), int(half.y));
    } else if (app && app->IsOwnCard(kAliceDeck)) {
        // Item1 keeps its position here; only the second item goes and the background shrinks.
        if (_setItems[1]) _setItems[1]->SetActive(false);
        if (_bg) _bg->SetDimensions(int(half.x), int(half.y));
    }
    _timeCheckProc = StartTask(TimeCheckProc());
}

void UIPopupChristmassale::Init() {
    const IShopStore& store = ShopStore::Get();
    // Until the store is ready the price labels keep their present text; the same goes for a
    // product the store has no price for.
    if (!store.IsInitialized()) return;
    for (const auto& [kind, label] : {std::pair{PURCHASE_KIND::CHRISTMAS_OZ, _finalPriceOz.Get()},
                                      std::pair{PURCHASE_KIND::CHRISTMAS_ALICE, _finalPriceAlice.Get()}})
        if (const std::optional<ShopPrice> price = store.Price(kind); price && label)
            label->SetText(price->_priceString);
}

void UIPopupChristmassale::Buy(PURCHASE_KIND kind, bool oz) {
    // While the reward stars fly, buying and closing are both ignored, because the flight's end
    // closes the popup itself.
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
    if (Flying()) return;
    Close();
}

bool UIPopupChristmassale::OnKeyBack() {
    // Returns false, leaving the popup open, when the back key is switched off or stars are
    // flying.
    if (!isKeyBackUsed || Flying()) return false;
    OnClickClose();
    return true;
}

void UIPopupChristmassale::Close() {
    // Looked up again if the reference is empty, as the controller may not have existed when
    // OnAwake ran.
    if (!_ingameUIController) _ingameUIController = IngameUIController::Find();
    // The overlay's sale button is checked on every way out, because the close button, the back
    // key, a finished purchase and the countdown all pass through here.
    if (IngameUIController* overlay = _ingameUIController.Get()) overlay->CheckChristmasSaleBtn();
    CloseCancel();
}

void UIPopupChristmassale::PurchaseComplete(int preCount, PURCHASE_KIND kind) {
    const bool oz = kind == PURCHASE_KIND::CHRISTMAS_OZ;
    if (!_ingameUIController) _ingameUIController = IngameUIController::Find();
    // Nothing to fly: without a positive count, or for a product other than these two, the overlay
    // is updated and the popup closes at once.
    if (preCount <= 0 || (!oz && kind != PURCHASE_KIND::CHRISTMAS_ALICE)) {
        if (IngameUIController* overlay = _ingameUIController.Get()) overlay->SetSuperSale();
        Close();
        return;
    }
    // The package delivered decides what flies, not the button pressed last: a cancelled Oz purchase followed by
    // an Alice one delivers Alice.
    engine::Ref<UIPopupChristmassale> self(this);
    // The popup stays open until the stars have landed; the callback then updates the overlay and
    // closes it. The Ref covers a popup that is gone before the flight ends.
    FlyStars(preCount, 10, SaleWorldOf(TransformOf(oz ? _ozPos.Get() : _alicePos.Get())), [self] {
        UIPopupChristmassale* popup = self.Get();
        if (!popup) return;
        if (IngameUIController* overlay = popup->_ingameUIController.Get()) overlay->SetSuperSale();
        popup->Close();
    });
    // The card flight needs the match controller; without one, only the stars fly.
    if (StageManager* stage = Stage()) {
        MatchNeighbours& n = stage->Neighbours();
        n.welcomeCard->Fly(TransformOf(oz ? _ozCardPos.Get() : _aliceCardPos.Get()), n.bottomBar->DeckShopPosition(),
                           oz ? kOzDeck : kAliceDeck, {});
    }
}

engine::FrameTask UIPopupChristmassale::TimeCheckProc() {
    // Started on the popup's first frame, after the opener has set the close handler.
    const std::optional<engine::Ticks> end = ThemeEnd();
    // Covers both no running event theme and one already over, so the popup closes before any time
    // is drawn.
    if (!end || *end < AppManager::Now()) {
        Close();
        co_return;
    }
    float sum = 0;
    // The first pass draws the time at once; later passes wait until a full second has been
    // gathered.
    for (bool first = true;; first = false) {
        sum += engine::Time::deltaTime();
        if (first || sum >= 1.f) {
            // Subtracting keeps the surplus: a sum of 1.02 leaves 0.02 for the next second, where
            // a reset to 0 would let the refresh drift.
            if (!first) sum -= 1.f;
            // Taken from the clock and not from the summed frame times, so slow frames delay a
            // refresh but never falsify the time shown.
            const engine::Ticks left = *end - AppManager::Now();
            // Exactly 0 is still drawn; the popup closes at the first refresh past the end.
            if (left < 0) {
                Close();
                co_return;
            }
            if (_timelabel) _timelabel->SetText(countdown::Days(left));
        }
        co_await engine::NextFrame{};
    }
}
