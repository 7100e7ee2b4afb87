/*
 * Fills the super sale popup from one event package row and carries it from purchase to the end of
 * the offer. OnAwake binds the widgets by path; Init, which relies on those bindings, copies the
 * row, picks one of two layouts and fills slots, discount and price. The buy button later works
 * from that copy. PurchaseComplete flies the stars and then calls Finish, and a missing row
 * reaches the same Finish a frame later. The close button and the back key take the cancel path
 * instead, which does not call Finish.
 */
#include "shop/UIPopupSupersale.h"

#include <algorithm>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/user/UserEventRecords.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "match/lobby/IngameUIController.h"
#include "shop/ShopStore.h"
#include "shop/ShopWidgets.h"

using namespace shop_ui;

using ITEM = ExportIABEventItem::Item;

namespace {

// The first layout ("Set2") shows packages 1, 2 and 5; the second ("Set3", with a card) packages 3 and 4.
bool SecondLayout(EVENT_PACKAGE_ID id) {
    return id == EVENT_PACKAGE_ID::ID_03 || id == EVENT_PACKAGE_ID::ID_04;
}

// The null answer matters to Init: it hides the slot and sends a card item down the texture
// branch. An item kind added here gets a visible slot with no other change.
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

void ShowPart(engine::Component* part, bool on) {
    if (part) part->gameObject().SetActive(on);
}

// Null when the path does not resolve, so a layout lacking that child leaves an empty reference,
// which Init tests before use.
engine::GameObject* ObjectAt(engine::Component& owner, std::string_view path) {
    engine::Transform* t = owner.BindChild(path);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupSupersale::PopupHandlers() const {
    // Static because the returned span only points at the table, which has to outlive this call.
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupSupersale, OnClickBuy),
        VT_HANDLER(UIPopupSupersale, OnClickClose),
    };
    return table;
}

void UIPopupSupersale::OnAwake() {
    UIPopupSaleBase::OnAwake();
    _setItems = {ObjectAt(*this, "Set2"), ObjectAt(*this, "Set3")};
    for (size_t i = 0; i < kSlots; ++i) {
        // Slots are numbered from 1 in the layout: index 0 binds "Set2/Item1/icon" and
        // "Set3/Item1/icon".
        const std::string slot = "/Item" + std::to_string(i + 1);
        _item1Icon[i] = Bind<engine::UISprite>("Set2" + slot + "/icon");
        _item1Count[i] = Bind<engine::UILabel>("Set2" + slot + "/Label");
        _item2Icon[i] = Bind<engine::UISprite>("Set3" + slot + "/icon");
        _item2Count[i] = Bind<engine::UILabel>("Set3" + slot + "/Label");
    }
    _frontTex = Bind<engine::UITexture>("Set3/Card/Front");
    _backTex = Bind<engine::UITexture>("Set3/Card/Back");
    _noAdsInfoLabel = Bind<engine::UILabel>("ui_bg/Info");
    _salePercent = Bind<engine::UILabel>("ui_bg/SaleSpr/Percent");
    _priceBtn = ObjectAt(*this, "ui_bg/PriceBtn");
    _finalPrice = Bind<engine::UILabel>("ui_bg/PriceBtn/FinalPrice");
    _closeBtn = ObjectAt(*this, "ui_bg/Close");
    _ingameUIController = IngameUIController::Find();
}

void UIPopupSupersale::RefreshLobbyButton() {
    // Looked up again when the reference is empty, since the overlay may not have existed when
    // OnAwake ran.
    if (!_ingameUIController) _ingameUIController = IngameUIController::Find();
    if (IngameUIController* overlay = _ingameUIController.Get()) overlay->SetSuperSale();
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
    // A copy, so that OnClickBuy does not depend on the table row later. The flag beside it keeps
    // a popup without a row from buying with an empty product id.
    iabEventData = *row;
    _hasRow = true;
    ShowPart(_noAdsInfoLabel.Get(), row->eid <= EVENT_PACKAGE_ID::ID_01);
    const bool second = SecondLayout(row->eid);
    if (_setItems[0]) _setItems[0]->SetActive(!second);
    if (_setItems[1]) _setItems[1]->SetActive(second);
    const auto& icons = second ? _item2Icon : _item1Icon;
    const auto& counts = second ? _item2Count : _item1Count;

    // A row of more than three items shows the first three; the grant gives them all.
    // A slot with nothing to show (a card, which the card above shows, a table, or no item) stays hidden.
    for (size_t i = 0; i < kSlots; ++i) {
        // A slot past the end of the list and a null entry are treated alike: both hide the slot.
        const ExportIABEventItem* item = i < row->itemList.size() ? row->itemList[i] : nullptr;
        engine::UISprite* icon = icons[i].Get();
        // Only the icon is bound, so the slot object is reached as its parent. Hiding it takes the
        // count label along.
        if (engine::Transform* slot = icon ? icon->transform().parent() : nullptr)
            slot->gameObject().SetActive(item && IconOf(item->item));
        if (!item) continue;
        if (const char* name = IconOf(item->item)) {
            if (icon) icon->SetSpriteName(name);
            if (engine::UILabel* count = counts[i].Get())
                count->SetText("x" + Format::Number(std::max(0, item->count)));
        } else if (item->item == ITEM::Card) {
            // Here data cannot be null, because the row came from it. A deck with text_id "A"
            // loads "CardShop/A_F" and "CardShop/A_B"; an unknown deck leaves both textures as
            // they were.
            const ExportCardDeck* deck = data->GetCardDeckData(item->item_id);
            if (!deck) continue;
            if (_frontTex) _frontTex->SetTexture("CardShop/" + deck->text_id + "_F");
            if (_backTex) _backTex->SetTexture("CardShop/" + deck->text_id + "_B");
        }
    }
    // Clamped for display only: a row with 130 shows "100%", and a negative one "0%".
    if (_salePercent) _salePercent->SetText(Format::Number(std::clamp(row->discount_percent, 0, 100)) + "%");
    const IShopStore& store = ShopStore::Get();
    // The store's own price text wins once it is initialized and lists the product; otherwise the
    // label falls back to the string made from the row.
    const std::optional<ShopPrice> listed = store.IsInitialized() ? store.Price(row->iab_id) : std::nullopt;
    if (_finalPrice) _finalPrice->SetText(listed ? listed->_priceString : DataManager::GetSuperSalePriceString(*row));
    RefreshLobbyButton();
}

// Only starts the purchase. The popup stays open, and the offer is ended by PurchaseComplete, not
// here.
void UIPopupSupersale::OnClickBuy() {
    if (Flying() || !_hasRow) return;
    ShopStore::Get().InappPurchase(iabEventData.iab_id);
}

void UIPopupSupersale::OnClickClose() {
    if (Flying()) return;
    OnPopupCancel();
}

bool UIPopupSupersale::OnKeyBack() {
    if (!isKeyBackUsed || Flying()) return false;
    OnClickClose();
    return true;
}

// Picks the star count and the starting icon by package, then leaves Finish to the end of the
// flight. With a preCount of zero or less there is no flight and the offer ends at once.
void UIPopupSupersale::PurchaseComplete(int preCount, PURCHASE_KIND kind) {
    if (preCount <= 0) {
        Finish();
        return;
    }
    using K = PURCHASE_KIND;
    int count = 0;
    engine::UISprite* from = _item1Icon[0].Get();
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
            // Packages 3 and 4 use the second layout, so their stars must start from its first
            // icon; the first layout is hidden then.
            from = _item2Icon[0].Get();
            break;
        default:
            // Any other purchase kind leaves the popup open and the offer running.
            return;
    }
    // The flight may outlast the popup, so the callback holds a reference it can test instead of a
    // bare pointer.
    engine::Ref<UIPopupSupersale> self(this);
    FlyStars(preCount, count, SaleWorldOf(from ? &from->transform() : nullptr), [self] {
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
        // Cleared before the save and the button refresh, so that both see the offer as ended.
        // Without user event data nothing is saved, but the popup still closes.
        event->eventPackage_CurrentId = EVENT_PACKAGE_ID::NONE;
        app->UserInfoSave();
    }
    RefreshLobbyButton();
    CloseCancel();
}
