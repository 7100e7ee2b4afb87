// What the analytics sink hears of stars bought in the store and of skins bought with stars: the earn event, the
// purchase's buy and currency records, and the spend event and currency record of a deck or a table.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameLaunch.h"
#include "InappTestSupport.h"
#include "LocalSinks.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "engine/system/Settings.h"
#include "match/PopupOpeners.h"
#include "platform/Analytics.h"
#include "platform/OutsideServices.h"
#include "platform/SandboxStore.h"
#include "shop/UIPopupShop.h"

namespace {

using nlohmann::ordered_json;

// Runs the whole game with the sandbox store and reads the events back from the file the local
// sink writes, so the path from purchase to record is covered.
class ShopAnalytics : public ::testing::Test {
protected:
    void SetUp() override {
        // The setting must stand before the services are chosen, and they are chosen before the
        // launch, so that the game starts with the sandbox store.
        engine::Settings::Set("services.store", "sandbox");
        platform::ChooseOutsideServices(world().dataDir());
        game.LaunchReturningPlayer();
        ASSERT_NE(game.RunUntilStartTap(), nullptr);
        world().RunFrames(10);
        // Drops the popups the start has opened, so each test begins with none.
        UIPopupBase::Clear();
    }

    test::TestWorld& world() { return game.world(); }

    // The sink's events of that name, in the order sent.
    std::vector<ordered_json> Events(const std::string& name) {
        // Events may still be waiting in memory, so they are flushed before the file is read.
        platform::Analytics::Current().Flush();
        return test::LocalSinks::Named(std::filesystem::path(world().dataDir()) / "analytics.jsonl", name,
                                       "parameters");
    }

    static ordered_json Pick(const ordered_json& parameters, const std::vector<std::string>& keys) {
        ordered_json picked = ordered_json::object();
        // A missing key is picked as null, so the comparison fails instead of passing over it. The
        // picked object keeps the order of the keys, which must match that of the expected object.
        for (const std::string& key : keys) picked[key] = parameters.value(key, ordered_json());
        return picked;
    }

    UIPopupShop* OpenSkinShop() {
        PopupOpeners::Shop().OpenShop(SHOP_KIND::CARD, false, ITEM_SCROLL_FOCUS::PACKAGE);
        world().RunFrames(30);
        return dynamic_cast<UIPopupShop*>(UIPopupBase::GetPopupTagName(UIPopupShop::kTag));
    }

    test::GameLaunch game;
};

TEST_F(ShopAnalytics, BoughtStarsAreEarnedFromThePurchaseAndLoggedAsItsCurrencyChange) {
    platform::SandboxStore* sandbox = platform::Store::Current().Sandbox();
    ASSERT_NE(sandbox, nullptr);
    struct Case {
        const char* storeId;
        const char* currency;
        const char* yellowKey;
        int stars, blueStars;
        double price;
    };
    // The amounts come from the product data; each case fills one colour of star and leaves the
    // other at 0, so their sum is the amount bought.
    const int star100 = InappManager::Existing()->PresentCount(PURCHASE_KIND::STAR100);
    const int blue500 = InappManager::Existing()->PresentCount(PURCHASE_KIND::BLUESTAR500);
    for (const Case c : {Case{"vl_star100", "star", "delta_yellowstar", star100, 0, 1.99},
                         Case{"vl_bluestar500", "bluestar", "delta_bluestar", 0, blue500, 7.99}}) {
        SCOPED_TRACE(c.storeId);
        // The file keeps the events of the whole run, so each case counts what was there before
        // and expects exactly one more.
        const size_t earnedBefore = Events("earn_virtual_currency").size();
        const size_t currencyBefore = Events("currency_log").size();
        ASSERT_TRUE(sandbox->Purchase(c.storeId));
        ASSERT_TRUE(sandbox->Answer(platform::SandboxAnswer::Complete));
        // Gives the delivery a few frames to be granted and reported, after which any notices it
        // opened are cleared away for the next case.
        world().RunFrames(3);
        UIPopupBase::Clear();

        const std::vector<ordered_json> earned = Events("earn_virtual_currency");
        ASSERT_EQ(earned.size(), earnedBefore + 1);
        EXPECT_EQ(earned.back(), (ordered_json{{"virtual_currency_name", c.currency},
                                               {"value", c.stars + c.blueStars},
                                               {"placement", "item_shop"},
                                               {"source", "iap"},
                                               {"currency", "USD"}}));
        const std::vector<ordered_json> currency = Events("currency_log");
        ASSERT_EQ(currency.size(), currencyBefore + 1);
        EXPECT_EQ(Pick(currency.back(), {"delta_bluestar", "delta_yellowstar", "in_out"}),
                  (ordered_json{{"delta_bluestar", c.blueStars}, {"delta_yellowstar", c.stars}, {"in_out", "inapp"}}));
        const std::vector<ordered_json> bought = Events("buy_log");
        ASSERT_FALSE(bought.empty());
        EXPECT_EQ(bought.back()["inapp_id"], c.storeId);
        // Compared with a small tolerance, as the price is a fraction that may lose digits on its
        // way to the file.
        EXPECT_NEAR(bought.back()["price"].get<double>(), c.price, 1e-4);
    }
}

TEST_F(ShopAnalytics, ASkinBoughtWithStarsIsSpentUnderItsEnglishName) {
    DataManager& data = *DataManager::Existing();
    AppManager& app = *AppManager::Existing();
    const ExportTable* table = nullptr;
    // Takes the first table that is sold for stars, costs something and is not owned yet. A free
    // or owned one would give no spending to check.
    for (const ExportTable* row : data.GetAllTableDataToList())
        if (row && row->costkind == CARD_COST_KIND::STAR && row->cost > 0 && !app.IsOwnTable(row->sid)) {
            table = row;
            break;
        }
    ASSERT_NE(table, nullptr);
    const int deckCost = data.GetCardDeckData(3)->cost;
    // Exactly enough for both purchases. With costs of 300 and 200 the balance runs 500, 200, 0,
    // which is why the deck's record below must show the table's cost as what is left.
    app.UserItem()->star = deckCost + table->cost;
    UIPopupShop* shop = OpenSkinShop();
    ASSERT_NE(shop, nullptr);
    const size_t spentBefore = Events("spend_virtual_currency").size();
    const size_t currencyBefore = Events("currency_log").size();

    shop->PurchaseCard(3, false);
    shop->PurchaseTable(table->sid, false);
    // Owned already: nothing is spent, nothing is reported.
    shop->PurchaseCard(3, false);
    ASSERT_EQ(app.UserItem()->star, 0);

    std::vector<ordered_json> spent = Events("spend_virtual_currency");
    // Cuts off the events from before the purchases. Exactly two must remain, one for each skin,
    // so the repeated purchase of deck 3 has reported nothing.
    spent.erase(spent.begin(), spent.begin() + std::ptrdiff_t(spentBefore));
    ASSERT_EQ(spent.size(), 2u);
    EXPECT_EQ(spent[0], (ordered_json{{"virtual_currency_name", "star"},
                                      {"value", deckCost},
                                      {"item_name", "Card_" + data.GetCardNameEn(3)},
                                      {"currency", "USD"}}));
    // The item name is a prefix for the kind of skin followed by its English name, so the reports
    // do not change with the player's language.
    EXPECT_EQ(spent[1]["item_name"], "Table_" + data.GetTableNameEn(table->sid));
    EXPECT_EQ(spent[1]["value"], table->cost);
    std::vector<ordered_json> currency = Events("currency_log");
    currency.erase(currency.begin(), currency.begin() + std::ptrdiff_t(currencyBefore));
    ASSERT_EQ(currency.size(), 2u);
    // The current balance is the one after the spending, and the change is negative because stars
    // went out.
    EXPECT_EQ(Pick(currency[0], {"cur_yellowstar", "delta_bluestar", "delta_yellowstar", "in_out"}),
              (ordered_json{{"cur_yellowstar", table->cost},
                            {"delta_bluestar", 0},
                            {"delta_yellowstar", -deckCost},
                            {"in_out", "deck"}}));
    EXPECT_EQ(Pick(currency[1], {"delta_yellowstar", "in_out"}),
              (ordered_json{{"delta_yellowstar", -table->cost}, {"in_out", "table"}}));
}

}  // namespace
