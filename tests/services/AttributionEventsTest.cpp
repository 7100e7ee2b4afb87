/*
 * Checks how attribution events get their names from a table and reach a fake attribution service,
 * which keeps what it was sent in a list. The two token tests use static lookups and need no app;
 * the others boot one and read that list. An event goes out only after AppFlyerInit has run and
 * only if its value has a name. Deck and table purchases take the longer way through the app's
 * data code but end in the same table.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <set>
#include <string>
#include <vector>

#include "data/app/AppManagerFixture.h"
#include "data/user/UserItemData.h"
#include "services/AppsFlyerManager.h"

namespace test {
namespace {

// Lets the tests pass plain numbers, including ones no enumerator has, to check the edges of the
// table.
APPSFLYER_EVENT Value(int value) {
    return static_cast<APPSFLYER_EVENT>(value);
}

// A booted AppManager on a new player, with the attribution manager started on the fake attribution service.
class AttributionEventsTest : public AppManagerTest {
protected:
    // The manager is only fetched here, not started. Tests that expect events call AppFlyerInit
    // themselves, which lets one of them check what happens before it.
    void SetUp() override {
        AppManagerTest::SetUp();
        app = &Boot();
        ASSERT_TRUE(world().RunUntil([] { return DataManager::Instance()->IsLoadedData; }));
        flyer = AppsFlyerManager::Instance();
        ASSERT_NE(flyer, nullptr);
    }

    // Keeps the order of sending, so a comparison also catches events that come out in the wrong
    // sequence.
    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const auto& sent : attribution->sent) names.push_back(sent.name);
        return names;
    }

    AppManager* app = nullptr;
    AppsFlyerManager* flyer = nullptr;
};

// Each group's first and last value, the seasonal menus (which sort after the milestones) and a few in between.
TEST(AttributionTokens, EachValueHasItsOwnName) {
    struct Case {
        int value;
        const char* token;
    };
    // The values are not one unbroken run: the main block goes from 1 to 202, and the two seasonal
    // groups sit at 10011 to 10015 and 20011 to 20015. For decks the value is the deck number plus
    // 94, so deck 2 is 96, deck 22 is 116 and deck 38 is 132.
    for (const Case& c : std::initializer_list<Case>{{1, "menu_level_01"},
                                                     {9, "menu_level_09"},
                                                     {95, "menu_level_95"},
                                                     {10011, "halloween_menu_01"},
                                                     {10015, "halloween_menu_05"},
                                                     {20011, "christmas_menu_01"},
                                                     {20015, "christmas_menu_05"},
                                                     {96, "2_crvm_card"},
                                                     {116, "22_skeleton_card"},
                                                     {132, "38_brindlecrest_card"},
                                                     {133, "hint_5"},
                                                     {149, "video_skip"},
                                                     {158, "christmas_package_02"},
                                                     {159, "game_start"},
                                                     {163, "ads_doublecoin"},
                                                     {164, "green_table"},
                                                     {176, "christmas_table"},
                                                     {177, "luckyspin_play"},
                                                     {180, "luckyspin_card_buy"},
                                                     {181, "ribbon_lv1"},
                                                     {184, "ads_ribbon"},
                                                     {187, "ribbon_lv3_clear"},
                                                     {188, "first_open"},
                                                     {202, "stage_clear_7d_50"}}) {
        EXPECT_EQ(AppsFlyerManager::TokenOf(Value(c.value)), c.token) << c.value;
    }
    // These are the values just outside the blocks, where a lookup that is off by one would return
    // a neighbour's name.
    for (int outside : {0, 203, 10010, 10016, 20016, -1})
        EXPECT_EQ(AppsFlyerManager::TokenOf(Value(outside)), "") << outside;
    // The member name is the enumerator's own spelling, which differs from the token: HINT_5 has
    // the token "hint_5".
    EXPECT_EQ(AppsFlyerManager::MemberName(APPSFLYER_EVENT::HINT_5), "HINT_5");
    EXPECT_EQ(AppsFlyerManager::MemberName(APPSFLYER_EVENT::AD_SKIP), "AD_SKIP");
}

TEST(AttributionTokens, TheTableHas212DistinctNames) {
    ASSERT_EQ(AppsFlyerManager::TokenCount(), 212);
    // The set holds views and not copies, so the text behind TokenOf must stay alive after each
    // call.
    std::set<std::string_view> names;
    // The walk covers both gaps and one value past each end. An insert that returns false means
    // two values share a name, and the total of 212 equals 202 plus two groups of 5.
    for (int value = -1; value <= 20016; ++value)
        if (const std::string_view token = AppsFlyerManager::TokenOf(Value(value)); !token.empty())
            EXPECT_TRUE(names.insert(token).second) << token;
    EXPECT_EQ(names.size(), 212u);
}

TEST_F(AttributionEventsTest, NothingIsSentBeforeTheStartOrForAValueWithoutAName) {
    flyer->SendEvent(APPSFLYER_EVENT::GAME_START);
    // Takes away the name lookup that the static sender uses, so FIRST_OPEN has no name here
    // whatever ran earlier in the process.
    AppServices::SetAttributionEventNames(nullptr);
    AppServices::SendAttributionEvent(APPSFLYER_EVENT::FIRST_OPEN);
    EXPECT_TRUE(attribution->sent.empty()) << "before the start";

    flyer->AppFlyerInit();
    EXPECT_EQ(attribution->starts, 1);
    // The customer id given to the service is the device id, not the player's own id.
    EXPECT_EQ(attribution->customerUserId, attribution->deviceId);
    flyer->SendEvent(Value(203));
    flyer->SendEvent(Value(0));
    AppServices::SendAttributionEvent(Value(10016));
    EXPECT_TRUE(attribution->sent.empty()) << "values outside the table";

    flyer->SendEvent(APPSFLYER_EVENT::GAME_START);
    ASSERT_EQ(attribution->sent.size(), 1u);
    EXPECT_EQ(attribution->sent[0].name, "game_start");
    // An event sent without values of its own still carries this one pair.
    EXPECT_EQ(attribution->sent[0].values, (platform::AttributionValues{{"af_param_1", "1"}}));
}

// The data room's senders reach the table once the manager has started: before, every one of their events was
// dropped for want of a name.
TEST_F(AttributionEventsTest, DecksAndTablesBoughtSendTheirNames) {
    flyer->AppFlyerInit();
    // The player starts with only deck 1 and table 1, so the four ids bought below are all new to
    // them.
    app->UserItem()->cardOwnDeck = std::vector<int>{1};
    app->UserItem()->tableOwn = std::vector<int>{1};
    app->PurchaseCardDeckId(2, false);
    app->PurchaseCardDeckId(38, false);
    app->PurchaseTableId(7, false);
    app->PurchaseTableId(16, false);
    // Three names for four purchases: a table without an event is skipped quietly and does not
    // stop the one after it.
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"2_crvm_card", "38_brindlecrest_card", "christmas_table"}))
        << "table 7 sends nothing";
}

TEST_F(AttributionEventsTest, APurchaseAndAnAdNetworkAreReportedInTheirForms) {
    // The revenue is passed as text already formatted by RevenueText, so that number formatting
    // stays in one place.
    flyer->SendInappEvent("solitaire.hint5", "HINT_5", "EUR", AppsFlyerManager::RevenueText(0.99), "1");
    flyer->SendEventAds("AdMobAdapter");
    flyer->SendEventAds("");
    ASSERT_EQ(attribution->sent.size(), 2u) << "an empty network name reports nothing";
    EXPECT_EQ(attribution->sent[0].name, "af_purchase");
    EXPECT_EQ(attribution->sent[0].values, (platform::AttributionValues{{"af_currency", "EUR"},
                                                                        {"af_content_id", "solitaire.hint5"},
                                                                        {"af_content", "HINT_5"},
                                                                        {"af_quantity", "1"},
                                                                        {"af_revenue", "0.99"}}));
    // The network name is put in lower case and given a prefix, so "AdMobAdapter" becomes
    // "af_ads_admobadapter".
    EXPECT_EQ(attribution->sent[1].name, "af_ads_admobadapter");
    EXPECT_EQ(attribution->sent[1].values, (platform::AttributionValues{{"af_param_1", "1"}}));
}

// A language that writes a decimal comma must not change the revenue text the attribution service reads.
TEST_F(AttributionEventsTest, TheRevenueTextKeepsItsPointInEveryLanguage) {
    // Copied into a string because later setlocale calls may overwrite the text the pointer refers
    // to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    for (AppLanguage language : {AppLanguage::GER, AppLanguage::FRA, AppLanguage::RUS, AppLanguage::ENG}) {
        AppManager::SetLanguage(language);
        // A locale that is not installed makes setlocale return null and change nothing, so the
        // last one the machine has stays in force for the checks.
        for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) std::setlocale(LC_ALL, locale);
        EXPECT_EQ(AppsFlyerManager::RevenueText(0.99), "0.99") << int(language);
        // Covers the thousands as well: the text must have neither a grouping mark nor a padded
        // zero.
        EXPECT_EQ(AppsFlyerManager::RevenueText(1200.5), "1200.5") << int(language);
    }
    // The locale belongs to the whole process, so it is put back before other tests format
    // numbers.
    std::setlocale(LC_ALL, before.c_str());
    // Negative amounts and values that are not a number become "0", so the service is always given
    // a readable figure in these cases.
    EXPECT_EQ(AppsFlyerManager::RevenueText(-3), "0");
    EXPECT_EQ(AppsFlyerManager::RevenueText(std::numeric_limits<double>::quiet_NaN()), "0");
}

}  // namespace
}  // namespace test
