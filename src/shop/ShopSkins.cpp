/*
 * Sells decks and tables for stars and gives the link data of the free decks. Both purchases read
 * the price from the live tables, then share Buy, which checks, spends, grants and saves in that
 * order and reports the outcome in a Bought.
 */
#include "shop/ShopSkins.h"

#include <algorithm>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/user/UserItemData.h"

namespace shop_skins {

namespace {

// Spends first and gives back when the skin was not added, so that the grant's own saves (the guest collection of a
// deck) never store a skin without its price.
template <class Add>
Bought Buy(AppManager& app, int cost, bool owned, Add add) {
    UserItemData* item = app.UserItem();
    // Already owned or no records: refused with missingStars at 0, so the caller can tell it from
    // a lack of stars.
    if (!item || owned) return {};
    // A negative table price counts as 0; spending it as it stands would add stars.
    cost = std::max(cost, 0);
    // With 120 stars and a cost of 300 the result carries 180 missing stars, and nothing has been
    // changed.
    if (item->star < cost) return {false, cost - item->star};
    app.SetStarAdd(-cost, false);
    if (!add()) {
        app.SetStarAdd(cost, false);
        return {};
    }
    app.UserInfoSave();
    return {true, 0, cost};
}

}  // namespace

Bought BuyCardDeck(AppManager& app, int sid) {
    DataManager* data = DataManager::Live();
    const ExportCardDeck* deck = data ? data->GetCardDeckData(sid) : nullptr;
    if (!deck) return {};
    return Buy(app, deck->cost, app.IsOwnCard(sid), [&] { return app.PurchaseCardDeckId(sid, true); });
}

Bought BuyTable(AppManager& app, int sid) {
    DataManager* data = DataManager::Live();
    const ExportTable* table = data ? data->GetTableData(sid) : nullptr;
    if (!table) return {};
    return Buy(app, table->cost, app.IsOwnTable(sid), [&] { return app.PurchaseTableId(sid, true); });
}

FreeDeckLink FreeDeckLinkOf(int sid, const AppManager* app) {
    if (!app) return {};
    switch (sid) {
        case 2:
            return {"corvellumcard", app->_corvellumUrl};
        case 15:
            return {"flindlecard", app->_flindleUrl};
        case 23:
            return {"tessaline", app->_tessalineUrl};
        case 30:
            return {"tilvana", app->_tilvana};
        case 38:
            return {"brindlecrest", app->_brindlecrest};
        default:
            return {};
    }
}

}  // namespace shop_skins
