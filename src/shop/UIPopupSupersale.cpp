#include "shop/UIPopupSupersale.h"

#include <algorithm>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/user/UserEventRecords.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "framework/core/Culture.h"
#include "match/lobby/IngameUIController.h"
#include "shop/ShopStore.h"
#include "shop/ShopWidgets.h"

using namespace shop_ui;

using ITEM = ExportIABEventItem::Item;

namespace {

constexpr int kSlots = 3;

// The first layout ("Set2") shows packages 1, 2 and 5; the second ("Set3", with a card) packages 3 and 4.
bool SecondLayout(EVENT_PACKAGE_ID id) {
    return id == EVENT_PACKAGE_ID::ID_03 || id == EVENT_PACKAGE_ID::ID_04;
}

const char* IconOf(ITEM item) {
    switch (item) {
        case ITEM::Coin:
            return "resultCoin";
        case ITEM::Star:
            return "shopstar";
        case ITEM::Hint:
            return "shophint";
        case ITEM::Undo:
            return "shopundo";
        case ITEM::Shuffle:
            return "shopshuffle";
        case ITEM::Magic:
            return "shopmagic";
        default:
            return nullptr;
    }
}

void RefreshLobbyButton() {
    if (IngameUIController* overlay = IngameUIController::Find()) overlay->SetSuperSale();
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupSupersale::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupSupersale, OnClickBuy),
        VT_HANDLER(UIPopupSupersale, OnClickClose),
    };
    return table;
}

void UIPopupSupersale::Init(int eventId) {
    DataManager* data = DataManager::Live();
    const ExportIABEvent* row =
        data && eventId > 0 ? data->GetIabEvent(static_cast<EVENT_PACKAGE_ID>(eventId)) : nullptr;
    if (!row) {
        // Closed on a later frame, once the opener has set the close handler.
        StartTask(FinishNextFrame());
        return;
    }
    iabEventData = *row;
    _hasRow = true;
    engine::Transform* root = &transform();
    Show(Child(root, "ui_bg/Info"), row->eid <= EVENT_PACKAGE_ID::ID_01);
    const bool second = SecondLayout(row->eid);
    Show(Child(root, "Set2"), !second);
    Show(Child(root, "Set3"), second);
    engine::Transform* set = Child(root, second ? "Set3" : "Set2");

    // A row of more than three items shows the first three; the grant gives them all.
    // A slot with nothing to show (a card, which the card above shows, a table, or no item) stays hidden.
    for (size_t i = 0; i < kSlots; ++i) {
        const ExportIABEventItem* item = i < row->itemList.size() ? row->itemList[i] : nullptr;
        const std::string slot = "Item" + std::to_string(i + 1);
        Show(Child(set, slot), item && IconOf(item->item));
        if (!item) continue;
        if (const char* icon = IconOf(item->item)) {
            if (engine::UISprite* sprite = Sprite(set, slot + "/icon")) sprite->SetSpriteName(icon);
            SetText(set, slot + "/Label", "x" + Format::Number(std::max(0, item->count)));
        } else if (item->item == ITEM::Card) {
            const ExportCardDeck* deck = data->GetCardDeckData(item->item_id);
            if (!deck) continue;
            for (const auto& [path, side] : {std::pair{"Card/Front", "_F"}, std::pair{"Card/Back", "_B"}}) {
                engine::Transform* t = Child(set, path);
                auto* texture = t ? t->gameObject().GetComponent<engine::UITexture>() : nullptr;
                if (texture) texture->SetTexture("CardShop/" + deck->text_id + side);
            }
        }
    }
    SetText(root, "ui_bg/SaleSpr/Percent", Format::Number(std::clamp(row->discount_percent, 0, 100)) + "%");
    const IShopStore& store = ShopStore::Get();
    const std::optional<ShopPrice> listed = store.IsInitialized() ? store.Price(row->iab_id) : std::nullopt;
    SetText(root, "ui_bg/PriceBtn/FinalPrice",
            listed ? listed->_priceString : DataManager::GetSuperSalePriceString(*row));
    RefreshLobbyButton();
}

void UIPopupSupersale::OnClickBuy() {
    if (Flying() || !_hasRow) return;
    ShopStore::Get().InappPurchase(iabEventData.iab_id);
}

void UIPopupSupersale::PurchaseComplete(int preCount, PURCHASE_KIND kind) {
    if (preCount <= 0) {
        Finish();
        return;
    }
    using K = PURCHASE_KIND;
    int count = 0;
    const char* from = "Set2/Item1/icon";
    switch (kind) {
        case K::EVENTPACKAGE_01:
            count = 10;
            break;
        case K::EVENTPACKAGE_02:
            count = 20;
            break;
        case K::EVENTPACKAGE_05:
            count = 30;
            break;
        case K::EVENTPACKAGE_03:
        case K::EVENTPACKAGE_04:
            count = 10;
            from = "Set3/Item1/icon";
            break;
        default:
            return;
    }
    engine::Ref<UIPopupSupersale> self(this);
    FlyStars(preCount, count, SaleWorldOf(Child(&transform(), from)), [self] {
        if (UIPopupSupersale* popup = self.Get()) popup->Finish();
    });
}

engine::FrameTask UIPopupSupersale::FinishNextFrame() {
    co_await engine::NextFrame{};
    Finish();
}

void UIPopupSupersale::Finish() {
    AppManager* app = AppManager::Existing();
    if (UserEventData* event = app ? app->UserEvent() : nullptr) {
        event->eventPackage_CurrentId = EVENT_PACKAGE_ID::NONE;
        app->UserInfoSave();
    }
    RefreshLobbyButton();
    CloseCancel();
}
