// The shop's card-deck and table tabs: the two lists, buying with stars, the free decks of sibling products,
// equipping, the counts and the benefit panel.
#include <algorithm>

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/user/UserItemData.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "match/StageManager.h"
#include "match/hud/TopUI.h"
#include "platform/AddressOpener.h"
#include "services/FireBaseAnalyticsManager.h"
#include "shop/CDetailCardDeck.h"
#include "shop/ShopSkinItems.h"
#include "shop/ShopSkins.h"
#include "shop/ShopWidgets.h"
#include "shop/UIPopupPurchase.h"
#include "shop/UIPopupShop.h"

using namespace shop_ui;

namespace {

template <class Row>
void SortBySortThenSid(std::vector<Row*>& rows) {
    // Orders by the sort value and settles ties by sid, so rows given as (sort 2, sid 1), (1, 9),
    // (1, 4) come out as sids 4, 9, 1. The rows are read without a check, so none may be null.
    std::stable_sort(rows.begin(), rows.end(), [](const Row* a, const Row* b) {
        return a->sort != b->sort ? a->sort < b->sort : a->sid < b->sid;
    });
}

// Gives the position of a sid in the displayed order, or -1 when the list does not show it;
// callers must test for that before focusing.
template <class Row>
int IndexOf(const std::vector<Row*>& rows, int sid) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && rows[i]->sid == sid) return int(i);
    return -1;
}

void RefreshBottomBarDots() {
    StageManager* stage = Stage();
    if (!stage) return;
    stage->Neighbours().bottomBar->CheckCardNoti();
    stage->Neighbours().bottomBar->CheckMissionNoti();
}

// The stars a skin took: the spend event under the skin's English name, and the currency change of its kind.
void ReportSkinSpend(const char* itemFormat, const std::string& englishName, Firebase_Currency_Type kind, int paid) {
    // The same amount goes out with two signs: a skin bought for 300 stars is reported as 300
    // spent and as a change of -300.
    FireBaseAnalyticsManager::SendSpendVirtualCurrencyStar(paid, Format::Text(itemFormat, {englishName}));
    FireBaseAnalyticsManager::SendCurrencyLog(kind, -paid, 0);
}

}  // namespace

// Has to run before either list is shown, since it gives them the templates and callbacks they are
// made from. It also forgets the deck ids gathered for SetViewNewCard.
void UIPopupShop::BindSkins() {
    _currentCardCount = Bind<engine::UILabel>("Bg/CardDeckShop/Count");
    _currentTableCount = Bind<engine::UILabel>("Bg/BackgroundShop/Count");
    if (engine::Transform* t = BindChild("Bg/BgBtnObj/BgBtn/NewSpr")) _tableNewSpr = &t->gameObject();
    if (engine::Transform* t = BindChild("Bg/CardDeckShop/MyInfo")) _myInfo = &t->gameObject();
    if (engine::Transform* t = BindChild("Bg/CardDeckShop/CardScrollObj")) _cardScroll = &t->gameObject();
    _focusedCardId.clear();
    BindBenefit();
    BindDetail();

    BindList(_gridVisible, BindChild("Bg/CardDeckShop/CardScrollObj/Scroll View"), kCardDeckTemplate,
             &UIPopupShop::OnGetItemCount, &UIPopupShop::OnUpdateItem);
    BindList(_tableList, BindChild("Bg/BackgroundShop/TableScrollObj/Scroll View"), kTableTemplate,
             &UIPopupShop::OnGetTableCount, &UIPopupShop::OnUpdateTableItem);
}

void UIPopupShop::BindBenefit() {
    constexpr std::string_view kBg = "Bg/CardDeckShop/MyInfo/Bg/";
    auto at = [kBg](std::string_view path) { return std::string(kBg) + std::string(path); };
    _bonusCoinValue = Bind<engine::UILabel>(at("BonusCoin/value"));
    _bonusStarValue = Bind<engine::UILabel>(at("BonusStar/value"));
    _cardCollectionDeck = Bind<engine::UILabel>(at("Collection/Sprite/Label"));
    _cardCollectionValue = Bind<engine::UILabel>(at("Collection/value"));
    _menuDiscountValue = Bind<engine::UILabel>(at("MenuDiscount/value"));
    _bonusCoinIcon = Bind<engine::UISprite>(at("BonusCoin/icon"));
    _cardCollectionTitleIcon = Bind<engine::UISprite>(at("Collection/Sprite"));
    _cardCollectionIcon = Bind<engine::UISprite>(at("Collection/icon"));
}

void UIPopupShop::BindList(CUIListView& list, engine::Transform* view, const char* itemTemplate, ListCount count,
                           ListUpdate update) {
    // Without a scroll view the list gets no template here; InitCardDeck and RefreshTableList test
    // the template before they make their list.
    if (!view) return;
    list.m_scItemList = &view->gameObject();
    list.m_pfItem = engine::Resources::LoadTemplate(itemTemplate);
    // The list keeps these callbacks, so they hold a weak handle; once the shop is gone the list
    // counts as empty and updates do nothing.
    engine::Ref<UIPopupShop> self(this);
    list.OnGetItemCount = [self, count] {
        UIPopupShop* shop = self.Get();
        return shop ? (shop->*count)() : 0;
    };
    list.OnUpdateItem = [self, count, update](int index, engine::GameObject* object) {
        UIPopupShop* shop = self.Get();
        // The index is checked against the count of this moment, because the rows behind the list
        // can be reloaded between layout and update.
        if (shop && object && index >= 0 && index < (shop->*count)()) (shop->*update)(index, object);
    };
}

void UIPopupShop::OnUpdateItem(int index, engine::GameObject* item) {
    if (index < 0 || index >= OnGetItemCount() || !item) return;
    if (auto* deck = item->GetComponent<CCardDeck>()) deck->Init(userViewCardList[size_t(index)]);
}

void UIPopupShop::OnUpdateItemDetail(int index, engine::GameObject* item) {
    // The detail carousel draws from the same sorted decks as the grid, so one index means the
    // same deck in both.
    if (index < 0 || index >= OnGetItemCountDetail() || !item) return;
    if (auto* card = item->GetComponent<CDetailCardDeck>()) card->Init(userViewCardList[size_t(index)]);
}

void UIPopupShop::OnUpdateTableItem(int index, engine::GameObject* item) {
    if (index < 0 || index >= OnGetTableCount() || !item) return;
    if (auto* table = item->GetComponent<CTable>()) table->Init(userViewTableList[size_t(index)]);
}

// ---- Lists ----

void UIPopupShop::LoadUserViewCardList() {
    // Without table data the list becomes empty, not stale. Loading replaces and sorts the rows
    // anew, so an index found earlier must be looked up again.
    DataManager* data = DataManager::Live();
    userViewCardList = data ? data->GetUserCardDeckList() : std::vector<ExportCardDeck*>{};
    SortBySortThenSid(userViewCardList);
}

void UIPopupShop::LoadUserViewTableList() {
    DataManager* data = DataManager::Live();
    userViewTableList = data ? data->GetUserTableList() : std::vector<ExportTable*>{};
    SortBySortThenSid(userViewTableList);
}

// The index is a position in the sorted list and holds only until the next LoadUserViewCardList.
int UIPopupShop::GetUserViewCardIndex(int sid) const {
    return IndexOf(userViewCardList, sid);
}

int UIPopupShop::GetUserViewTableIndex(int sid) const {
    return IndexOf(userViewTableList, sid);
}

// Makes the grid on its first call and refreshes it on later ones; either way it ends by moving to
// the equipped deck. It does nothing outside the deck tab.
void UIPopupShop::InitCardDeck() {
    if (_shopKind != SHOP_KIND::CARD || !_gridVisible.m_pfItem) return;
    if (!_cardListMade) {
        _cardListMade = true;
        _gridVisible.Init();
    } else {
        _gridVisible.Refresh();
    }
    const UserItemData* item = Items();
    // An equipped deck that is not in the list gives -1, and the focus is then left alone.
    const int index = item ? GetUserViewCardIndex(item->currentCardDeck) : -1;
    if (index >= 0) _gridVisible.SetFocus(index);
}

void UIPopupShop::RefreshCardList() {
    // Once the grid exists it is refreshed without touching the focus, so buying or equipping a
    // deck does not jump the list to the equipped one.
    if (_cardListMade) {
        _gridVisible.Refresh();
        return;
    }
    // The first showing of the deck tab makes the list, on the equipped deck.
    if (_shopKind == SHOP_KIND::CARD) InitCardDeck();
}

void UIPopupShop::RefreshTableList() {
    if (!_tableList.m_pfItem) return;
    // Only the first call makes the list and focuses the equipped table; later calls redraw it and
    // return before the focus step.
    if (_tableListMade) {
        _tableList.Refresh();
        return;
    }
    _tableListMade = true;
    _tableList.Init();
    const UserItemData* item = Items();
    // An equipped table the list does not show leaves the list at its start.
    const int index = item ? GetUserViewTableIndex(item->currentTable) : -1;
    if (index >= 0) _tableList.SetFocus(index);
}

void UIPopupShop::RefreshLimited01CardGrid() {
    RefreshCardList();
    // The carousel is refreshed only if it was ever made. The item counters below are redrawn from
    // the balance and pulse as they do after a landing.
    if (_detailListMade) _detailGridVisible.Refresh();
    for (ITEM_KIND kind : {ITEM_KIND::HINT, ITEM_KIND::UNDO, ITEM_KIND::SHUFFLE, ITEM_KIND::MAGIC})
        ShowItemCounter(kind);
}

void UIPopupShop::SetTableNewIcon(bool value) {
    Show(_tableNewSpr.Get(), value);
}

// ---- Buying and equipping ----

void UIPopupShop::ShowTooFewStars(int missing) {
    engine::Ref<UIPopupShop> self(this);
    // A negative shortfall is shown as 0. OK leads the player on to the item tab, scrolled to the
    // stars for sale.
    MessageOk(Format::Text(app_data::GameText("starnotenough"), {Format::Number(std::max(missing, 0))}), [self] {
        UIPopupShop* shop = self.Get();
        if (!shop) return;
        shop->OnClickItemButton();
        shop->FocusItemScroll(ITEM_SCROLL_FOCUS::STAR);
    });
}

// Checks the price and asks for confirmation, but takes nothing; the stars are spent in
// PurchaseCard after OK. A deck costing 500 with 420 stars in hand stops here with 80 missing.
void UIPopupShop::PurchaseProcess(int sid, bool isDetail) {
    DataManager* data = DataManager::Live();
    const ExportCardDeck* deck = data ? data->GetCardDeckData(sid) : nullptr;
    const UserItemData* item = Items();
    if (!deck || !item) return;
    if (item->star < deck->cost) {
        ShowTooFewStars(deck->cost - item->star);
        return;
    }
    auto* confirm = dynamic_cast<UIPopupPurchase*>(UIPopupBase::Push(UIPopupPurchase::kTag, true));
    if (!confirm) return;
    confirm->Init(*deck);
    confirm->onPopupMessage = [sid, isDetail](UIPopupBase* p) {
        // The answer is read before the pop, while the popup is still certain to exist.
        const bool ok = p->popupParam.msg == UIPopupMsg::Ok;
        UIPopupBase::Pop(p);
        // The shop is looked up afresh, so if it was closed under the confirmation nothing is
        // bought.
        if (UIPopupShop* shop = OpenShop(); ok && shop) shop->PurchaseCard(sid, isDetail);
    };
}

void UIPopupShop::FreeDeckProcess(int sid, bool isDetail) {
    AppManager* app = AppManager::Existing();
    const shop_skins::FreeDeckLink link = shop_skins::FreeDeckLinkOf(sid, app);
    engine::Ref<UIPopupShop> self(this);
    MessageOkCancel(link.textKey.empty() ? std::string() : app_data::GameText(link.textKey),
                    [self, sid, isDetail, link] {
                        UIPopupShop* shop = self.Get();
                        // With no text key there is no link for this deck, so OK neither opens
                        // anything nor grants a deck.
                        if (!shop || link.textKey.empty()) return;
                        platform::AddressOpener::Current().Open(link.url);
                        // The deck confirmed is the deck granted, whatever the carousel centres meanwhile.
                        shop->StartTask(shop->DelayCardPurchase(sid, isDetail));
                    });
}

// Lets the frame that handled the OK click finish before the deck is added and the lists are
// redrawn. Both arguments are plain values, so they outlive the callback that started the task.
engine::FrameTask UIPopupShop::DelayCardPurchase(int sid, bool isDetail) {
    co_await engine::EndOfFrame{};
    PurchaseCard(sid, isDetail);
}

// The common end of the paid and the free route. BuyCardDeck settles price and ownership itself,
// and everything after it only reports and redraws.
void UIPopupShop::PurchaseCard(int sid, bool isDetail) {
    AppManager* app = AppManager::Existing();
    UserItemData* item = Items();
    if (!app || !item) return;
    // Kept from before the purchase so the top bar can count down from it; with 500 stars and a
    // price of 300 it runs from 500 to 200.
    const int before = item->star;
    const shop_skins::Bought result = shop_skins::BuyCardDeck(*app, sid);
    // The balance is judged again here, as it may have changed while the confirmation was open.
    if (result.missingStars > 0) {
        ShowTooFewStars(result.missingStars);
        return;
    }
    // If no deck was added, nothing is reported or redrawn.
    if (!result.added) return;
    if (TopUI* top = TopUI::Instance()) top->RefreshStarLerp(before, item->star);
    // The report uses the stars really taken, not the deck's listed cost.
    ReportSkinSpend("Card_{0}", DataManager::Live() ? DataManager::Live()->GetCardNameEn(sid) : std::string(),
                    Firebase_Currency_Type::deck, result.paid);
    RefreshCardList();
    if (isDetail) RefreshDetailAfterChange();
    RefreshBottomBarDots();
    // The count and the benefit panel both depend on the number of decks owned, so they are
    // redrawn after the purchase has gone through.
    RefreshCardCount();
    RefreshMyBenefit();
}

// The table's counterpart of PurchaseProcess, with a plain OK and Cancel message that names the
// price and the table.
void UIPopupShop::TablePurchaseProcess(int sid) {
    DataManager* data = DataManager::Live();
    const ExportTable* table = data ? data->GetTableData(sid) : nullptr;
    const UserItemData* item = Items();
    // Only tables priced in stars can be bought this way; any other cost kind ends here without a
    // message.
    if (!table || !item || table->costkind != CARD_COST_KIND::STAR) return;
    if (item->star < table->cost) {
        ShowTooFewStars(table->cost - item->star);
        return;
    }
    engine::Ref<UIPopupShop> self(this);
    MessageOkCancel(
        Format::Text(app_data::GameText("tablepurchase"), {Format::Number(table->cost), data->GetTableName(sid)}),
        [self, sid] {
            if (UIPopupShop* shop = self.Get()) shop->PurchaseTable(sid, false);
        });
}

// Follows PurchaseCard step by step. The second parameter is unused, as tables have no detail view
// to refresh here.
void UIPopupShop::PurchaseTable(int sid, bool) {
    AppManager* app = AppManager::Existing();
    UserItemData* item = Items();
    if (!app || !item) return;
    const int before = item->star;
    const shop_skins::Bought result = shop_skins::BuyTable(*app, sid);
    if (result.missingStars > 0) {
        ShowTooFewStars(result.missingStars);
        return;
    }
    if (!result.added) return;
    if (TopUI* top = TopUI::Instance()) top->RefreshStarLerp(before, item->star);
    ReportSkinSpend("Table_{0}", DataManager::Live() ? DataManager::Live()->GetTableNameEn(sid) : std::string(),
                    Firebase_Currency_Type::table, result.paid);
    RefreshTableList();
    // A table can only affect the mission dot here; the card dot is checked after deck purchases.
    if (StageManager* stage = Stage()) stage->Neighbours().bottomBar->CheckMissionNoti();
    RefreshTableCount();
    RefreshMyBenefit();
}

void UIPopupShop::EquipCard(int sid, bool isDetail) {
    AppManager* app = AppManager::Existing();
    // A deck must be owned before it is equipped, so a stale or wrong sid changes nothing and
    // saves nothing.
    if (!app || !app->IsOwnCard(sid)) return;
    app->SetEquipCardDeckId(sid);
    // Saved before the redraw, so the choice is stored before any widget shows it.
    app->UserInfoSave();
    RefreshCardList();
    if (isDetail) RefreshDetailAfterChange();
    if (StageManager* stage = Stage()) stage->Neighbours().table->SwitchBgColor();
}

void UIPopupShop::EquipTable(int sid, bool) {
    AppManager* app = AppManager::Existing();
    if (!app || !app->IsOwnTable(sid)) return;
    app->SetEquipTableId(sid);
    app->UserInfoSave();
    // The list is redrawn before the table switches its background, and both steps need the new id
    // set above.
    RefreshTableList();
    if (StageManager* stage = Stage()) stage->Neighbours().table->SwitchBgColor();
}

// ---- Counts and benefit ----

void UIPopupShop::RefreshCardCount() {
    const UserItemData* item = Items();
    if (!_currentCardCount) return;
    // The tag colours only the owned number and [-] ends the colour: 7 owned of 30 listed gives
    // "[A0D468]7[-]/30". The total is the number of decks in the view list, so the list has to be
    // loaded first.
    _currentCardCount->SetText(Format::Text("[A0D468]{0}[-]/{1}", {Format::Number(item ? item->CardDeckOwnCount() : 0),
                                                                   Format::Number(int64_t(userViewCardList.size()))}));
}

void UIPopupShop::RefreshTableCount() {
    const UserItemData* item = Items();
    // Without user data the label still shows the total, with 0 owned.
    if (!_currentTableCount) return;
    _currentTableCount->SetText(Format::Text(
        "[A0D468]{0}[-]/{1}",
        {Format::Number(item ? item->TableOwnCount() : 0), Format::Number(int64_t(userViewTableList.size()))}));
}

void UIPopupShop::RefreshMyBenefit() {
    AppManager* app = AppManager::Existing();
    const UserItemData* item = Items();
    if (!app) return;
    const ResultCoinStar bonus = app->GetResultCardEffect();
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    // Each owned deck adds this bonus, 50 when no remote manager exists.
    const int perDeck = remote ? remote->_cardCollectBonus : 50;
    // Held in 64 bits so the product below is too: 12 decks at 50 each show 600.
    const int64_t owned = item ? item->CardDeckOwnCount() : 0;
    // Labels that were not found when binding are passed over, so a layout without one of them
    // still fills the rest.
    auto put = [](const engine::Ref<engine::UILabel>& label, const std::string& text) {
        if (engine::UILabel* l = label.Get()) l->SetText(text);
    };
    put(_bonusCoinValue, Format::Number(bonus._coin));
    put(_bonusStarValue, Format::Number(bonus._star));
    put(_cardCollectionDeck, Format::Text("{0} / {1} )", {Format::Number(perDeck), app_data::GameText("deck")}));
    put(_cardCollectionValue, Format::Number(owned * perDeck));
    put(_menuDiscountValue, std::to_string(DataManager::GetCookMenuSale()) + "%");
    // The coin icons show the current theme's result coin (a bell or a candy in the seasonal restaurants).
    if (const std::string coin(AppManager::GetCoinSprNames(COIN_SPR_KIND::RESULT)); !coin.empty())
        for (const auto* icon : {&_bonusCoinIcon, &_cardCollectionTitleIcon, &_cardCollectionIcon})
            if (engine::UISprite* sprite = icon->Get()) sprite->SetSpriteName(coin);
}

// ---- New badges and the carousel ----

void UIPopupShop::SetViewNewCard() {
    AppManager* app = AppManager::Existing();
    if (!app) return;
    // Reports every collected deck id as seen. The collection is not emptied here, so a second
    // call reports the same ids again until BindSkins clears them.
    for (int sid : _focusedCardId) app->ViewNewCard(sid);
}
