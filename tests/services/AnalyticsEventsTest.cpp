/*
 * Runs the analytics senders against a booted game and checks the JSON lines they leave in a local
 * file. A test puts values into the player's records through app, calls a sender, then reads the
 * file back with Lines(), which flushes the sink first and returns all lines in the file, old and
 * new. Keys() gives the parameter names in the order they were written, so a changed order fails
 * as surely as a missing name. The current sink and the new-player flag are shared static state,
 * which the fixture sets before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/app/AppManagerFixture.h"
#include "data/user/UserInfoData.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "data/user/UserPlayData.h"
#include "data/user/UserSystemData.h"
#include "engine/system/Random.h"
#include "engine/timing/Clock.h"
#include "platform/Analytics.h"
#include "services/FireBaseAnalyticsManager.h"

namespace test {
namespace {

using nlohmann::ordered_json;

// A booted AppManager whose analytics go to a local sink in the test's data folder, read back line by line.
class AnalyticsEventsTest : public AppManagerTest {
protected:
    // The sink is installed only after booting and loading, so whatever start-up reports does not
    // land in sinkFile and the exact line counts in the tests hold.
    void SetUp() override {
        AppManagerTest::SetUp();
        app = &Boot();
        // The tests write straight into the player's records, so loading must be over before they
        // begin.
        ASSERT_TRUE(world().RunUntil([] { return DataManager::Instance()->IsLoadedData; }));
        sinkFile = std::filesystem::path(world().dataDir()) / "analytics.jsonl";
        sink = std::make_shared<platform::LocalAnalytics>(sinkFile);
        platform::Analytics::SetCurrent(sink);
        // The flag is static and outlives a single test, so it is cleared here and again in
        // TearDown. Left set, it would let a sign_up line into tests that count their events.
        FireBaseAnalyticsManager::SetIsNewUser(false);
    }
    // The flag is cleared before the base class takes the app down, so a test that set it and
    // failed halfway does not pass it on.
    void TearDown() override {
        FireBaseAnalyticsManager::SetIsNewUser(false);
        AppManagerTest::TearDown();
    }

    // Flushing first matters because the file is read through a separate stream. The result is
    // cumulative, so a caller that reads twice must skip what it has already seen. When the file
    // cannot be opened the result is empty, and a line that is not valid JSON throws and fails the
    // test.
    std::vector<ordered_json> Lines() {
        sink->Flush();
        std::vector<ordered_json> lines;
        std::ifstream in(sinkFile);
        for (std::string line; std::getline(in, line);) lines.push_back(ordered_json::parse(line));
        return lines;
    }
    // ordered_json keeps keys as they stood in the text, where the plain json type would sort them
    // and hide a changed order. The line must hold "parameters", since reading a missing key from
    // a const object is not allowed.
    static std::vector<std::string> Keys(const ordered_json& line) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : line["parameters"].items()) keys.push_back(key);
        return keys;
    }

    AppManager* app = nullptr;
    std::filesystem::path sinkFile;
    // Kept under its concrete type so that Lines() can flush it, and so that a test which installs
    // another sink can put this one back.
    std::shared_ptr<platform::LocalAnalytics> sink;
};

TEST_F(AnalyticsEventsTest, GameStartCarriesItsTenParametersInOrder) {
    // The fields are filled by position, and that is not the order of the event: "player-7" is
    // second here but user_id comes first when sent, and the start time is third here but second
    // there.
    Firebase_Game_Start_Log log{"key-1", "player-7", "2024-01-31 09:05:00 UTC", 3, 2, 1234, 17, 3, 990, "R"};
    FireBaseAnalyticsManager::SendGameStartLog(&log);
    FireBaseAnalyticsManager::SendGameStartLog(nullptr);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << "a missing record sends nothing";
    EXPECT_EQ(lines[0]["event"], "game_start");
    // The comparison covers names, count and order together, so a parameter added to the event has
    // to be added here in its place.
    EXPECT_EQ(Keys(lines[0]), (std::vector<std::string>{"user_id", "start_dt", "play_key", "era", "stage", "Deck_No",
                                                        "PS", "game_mode", "point_own", "hand"}));
    const ordered_json& p = lines[0]["parameters"];
    EXPECT_EQ(p["user_id"], "player-7");
    EXPECT_EQ(p["start_dt"], "2024-01-31 09:05:00 UTC");
    // Only the type is checked here: a number sent as text would read the same to a person but
    // fail this line.
    EXPECT_TRUE(p["era"].is_number_integer());
    EXPECT_EQ(p["Deck_No"], 1234);
    EXPECT_EQ(p["hand"], "R");
}

// A three-card match given up after 75 seconds.
TEST_F(AnalyticsEventsTest, GameEndCarriesItsTwentyOneParametersInOrder) {
    // The two counts differ so that the test shows which one PS takes: a match in GameMode::Three
    // must report 42, the three-card count, and not the 5 of the total.
    app->UserPlay()->total3CardGameCount = 42;
    app->UserPlay()->totalGameCount = 5;
    // The hand is not part of the match data. It comes from the player's option, and Left is sent
    // as "L".
    app->UserOption()->card_pos = CardPos::Left;
    Firebase_Game_Data data;
    data.play_key = "key-2";
    // The end time is held as ticks and sent as text, so this value must come out as "2024-01-31
    // 09:05:00 UTC".
    data.end_dt = engine::MakeTicks(2024, 1, 31, 9, 5, 0);
    data.game_no = 77;
    data.play_time = 75;
    // Flags are not all sent alike: this one becomes the text "F" under complete, while ad_double
    // below becomes the number 1 under Ad_pointdouble.
    data.game_win = false;
    data.game_mode = GameMode::Three;
    data.get_point = 120;
    data.own_point = 4000;
    data.item_hint = 2;
    data.item_undo = 1;
    data.ad_double = true;
    // This sender reports whether it had a record to send. The null call must return false and add
    // no line, which the count of one below confirms.
    EXPECT_TRUE(FireBaseAnalyticsManager::SendGameEndLog(&data));
    EXPECT_FALSE(FireBaseAnalyticsManager::SendGameEndLog(nullptr));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "game_end");
    EXPECT_EQ(Keys(lines[0]),
              (std::vector<std::string>{
                  "user_id", "end_dt",   "play_key",  "era",       "stage",     "Deck_No",        "PS",
                  "TS",      "complete", "game_mode", "get_point", "point_own", "get_star",       "total_action",
                  "Item_M",  "Item_S",   "Item_H",    "Item_U",    "Ad_gift",   "Ad_pointdouble", "hand"}));
    const ordered_json& p = lines[0]["parameters"];
    EXPECT_EQ(p["user_id"], app->UserInfo()->uid) << "no account: the player's own id";
    EXPECT_EQ(p["end_dt"], "2024-01-31 09:05:00 UTC");
    EXPECT_EQ(p["TS"], 75);
    EXPECT_EQ(p["complete"], "F");
    // The mode goes out as a number, 3 for GameMode::Three, and not as the enumerator's name.
    EXPECT_EQ(p["game_mode"], 3);
    EXPECT_EQ(p["PS"], 42);
    EXPECT_EQ(p["Deck_No"], 77);
    EXPECT_EQ(p["Item_H"], 2);
    EXPECT_EQ(p["Ad_pointdouble"], 1);
    EXPECT_EQ(p["hand"], "L");
}

// The sender does not apply the change itself: with a blue balance of 12 and a change of -5 it
// still reports 12. A caller therefore has to update the balance first and report afterwards.
TEST_F(AnalyticsEventsTest, ACurrencyChangeCarriesTheBalancesAfterIt) {
    app->UserItem()->star = 30;
    app->UserItem()->_blueStar = 12;
    // The yellow change is the second argument and the blue change the third, while the event
    // lists blue before yellow. Swapping 0 and -5 here would still compile and would report the
    // wrong currency.
    FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::bear, 0, -5);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "currency_log");
    EXPECT_EQ(Keys(lines[0]),
              (std::vector<std::string>{"user_id", "delta_dt", "era", "stage", "cur_bluestar", "delta_bluestar",
                                        "cur_yellowstar", "delta_yellowstar", "in_out"}));
    const ordered_json& p = lines[0]["parameters"];
    EXPECT_EQ(p["delta_bluestar"], -5);
    EXPECT_EQ(p["delta_yellowstar"], 0);
    EXPECT_EQ(p["cur_bluestar"], 12);
    EXPECT_EQ(p["cur_yellowstar"], 30);
    EXPECT_EQ(p["in_out"], "bear");
    EXPECT_EQ(p["delta_dt"], FireBaseAnalyticsManager::GetNowUTCString());
}

TEST_F(AnalyticsEventsTest, APurchaseCarriesItsSevenParametersInOrder) {
    // 2.5 has an exact binary form, so it survives the step from float to double unchanged. A
    // price such as 0.99f would not equal 0.99 after that step.
    FireBaseAnalyticsManager::SendBuyLog("solitaire.star100", 2.5f);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "buy_log");
    EXPECT_EQ(Keys(lines[0]),
              (std::vector<std::string>{"user_id", "crt_dt", "store_cd", "inapp_id", "price", "era", "stage"}));
    const ordered_json& p = lines[0]["parameters"];
    EXPECT_EQ(p["inapp_id"], "solitaire.star100");
    EXPECT_TRUE(p["price"].is_number_float());
    EXPECT_DOUBLE_EQ(p["price"].get<double>(), 2.5);
    EXPECT_TRUE(p["era"].is_number_integer());
}

// The linked account's id while signed in to it, else the first signed-in service's in a fixed order, else the
// player's own id.
TEST_F(AnalyticsEventsTest, TheUserIdFallsBackInItsOrder) {
    // The linked kind is an int so that a row can hold 9, which no enumerator has.
    struct Case {
        int linked;
        bool facebook, apple, games;
        const char* expected;  // null: the player's own id
    };
    // With nothing linked, the order is Facebook, then Apple, then the game services. Linked to
    // Facebook but signed out of it, with the other two signed in, the result is "a-1", which puts
    // Apple ahead of the games. GoogleGames and GameCenter both read the one game-services login.
    for (const Case& c : std::initializer_list<Case>{
             {int(PLATFORM_KIND::NONE), false, false, false, nullptr},
             {int(PLATFORM_KIND::NONE), false, false, true, "g-1"},
             {int(PLATFORM_KIND::NONE), true, true, true, "f-1"},
             {int(PLATFORM_KIND::FACEBOOK), true, false, true, "f-1"},
             {int(PLATFORM_KIND::FACEBOOK), false, false, true, "g-1"},
             {int(PLATFORM_KIND::FACEBOOK), false, true, true, "a-1"},
             {int(PLATFORM_KIND::GoogleGames), true, false, true, "g-1"},
             {int(PLATFORM_KIND::GoogleGames), true, false, false, "f-1"},
             {int(PLATFORM_KIND::GameCenter), true, false, true, "g-1"},
             {int(PLATFORM_KIND::AppleLogin), true, true, true, "a-1"},
             {int(PLATFORM_KIND::AppleLogin), false, false, false, nullptr},
             {9, true, false, true, "g-1"},  // a stored value outside the kinds counts as the game services
         }) {
        app->UserSystem()->syncPlatform = static_cast<PLATFORM_KIND>(c.linked);
        // Every row sets all the logins and ids again, so no row depends on the one before it. The
        // ids are present even when signed out, which shows that the login flag decides and not
        // the id alone.
        accounts->facebookLogin = c.facebook;
        accounts->facebookUserId = "f-1";
        accounts->appleLogin = c.apple;
        accounts->appleUserId = "a-1";
        accounts->login = c.games;
        accounts->userId = "g-1";
        EXPECT_EQ(FireBaseAnalyticsManager::GetUserId(), c.expected ? c.expected : app->UserInfo()->uid)
            << c.linked << c.facebook << c.apple << c.games;
    }
    // Signed in, but with no id to give: the next one is taken.
    app->UserSystem()->syncPlatform = PLATFORM_KIND::FACEBOOK;
    accounts->facebookLogin = true;
    accounts->facebookUserId = "";
    accounts->appleLogin = false;
    accounts->login = true;
    EXPECT_EQ(FireBaseAnalyticsManager::GetUserId(), "g-1");
}

TEST_F(AnalyticsEventsTest, ANewPlayerSignsUpOnceAtTheStart) {
    FireBaseAnalyticsManager::SetIsNewUser(true);
    FireBaseAnalyticsManager* analytics = FireBaseAnalyticsManager::Instance();
    // The first start writes sign_up and then login. The second start and the direct SendSignupLog
    // call must add nothing, so the file ends with two lines.
    analytics->FirebaseAnalyticeInit();
    analytics->FirebaseAnalyticeInit();
    FireBaseAnalyticsManager::SendSignupLog();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "sign_up");
    EXPECT_EQ(Keys(lines[0]), (std::vector<std::string>{"user_id", "reg_dt", "method"}));
    EXPECT_EQ(lines[0]["parameters"]["method"], "Google");
    EXPECT_EQ(lines[1]["event"], "login");
    // Sending the sign-up clears the flag, which is what keeps the later calls from repeating it.
    EXPECT_FALSE(FireBaseAnalyticsManager::IsNewUser());
}

TEST_F(AnalyticsEventsTest, NamedEventsWaitForTheStartAndEnumsGoByName) {
    // SendLog and SetPurchaseLog drop their events until FirebaseAnalyticeInit has run. They are
    // not queued: the later count has no room for these two.
    FireBaseAnalyticsManager::SendLog(FireBaseAnalyticsManager::EVENT_WEEKEND_FIRST, {{"value", int64_t{1}}});
    FireBaseAnalyticsManager::SetPurchaseLog("solitaire.hint5", 0.99, "USD", "t-1");
    EXPECT_TRUE(Lines().empty()) << "before the start";
    FireBaseAnalyticsManager::Instance()->FirebaseAnalyticeInit();
    FireBaseAnalyticsManager::SendLog(FireBaseAnalyticsManager::EVENT_WEEKEND_FIRST, {{"value", int64_t{1}}});
    FireBaseAnalyticsManager::SendEarnVirtualCurrencyBlueStar(3, VIRTUALCURRENCY_PLACEMENT::resmanager_refund,
                                                              VIRTUALCURRENCY_SOURCE::free);
    // The item name can be given as an enumerator or as text. The enumerator is sent under its own
    // spelling, so renaming it in the code would change the reported data.
    FireBaseAnalyticsManager::SendSpendVirtualCurrencyStar(40, VIRTUALCURRENCY_SPEND_DESCRIPTION::keep_winsinarow);
    FireBaseAnalyticsManager::SendSpendVirtualCurrencyStar(40, "Card_Classic");
    const auto lines = Lines();
    // One line comes from the start itself and four from the calls after it, so the first named
    // event is at index 1.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1]["event"], "WEEKEND_FIRST");
    EXPECT_EQ(lines[2]["parameters"]["placement"], "resmanager_refund");
    EXPECT_EQ(lines[2]["parameters"]["source"], "free");
    EXPECT_EQ(lines[2]["parameters"]["virtual_currency_name"], "bluestar");
    EXPECT_EQ(lines[3]["parameters"]["item_name"], "keep_winsinarow");
    EXPECT_EQ(lines[4]["parameters"]["item_name"], "Card_Classic");
    EXPECT_EQ(EnumName(Firebase_Currency_Type::weekend), std::string("weekend"));
    // A value with no enumerator gives empty text, so a bad cast does not end in a made-up name.
    EXPECT_EQ(EnumName(static_cast<Firebase_Currency_Type>(23)), std::string());
    EXPECT_EQ(EnumName(VIRTUALCURRENCY_PLACEMENT::ultimate_package), std::string("ultimate_package"));
}

TEST_F(AnalyticsEventsTest, AMatchKeyIsARandomUuid) {
    const std::string a = FireBaseAnalyticsManager::GetPlayGameKey();
    const std::string b = FireBaseAnalyticsManager::GetPlayGameKey();
    EXPECT_NE(a, b);
    // The length is 32 hexadecimal digits plus 4 hyphens. It is asserted because the lines below
    // index into the string.
    ASSERT_EQ(a.size(), 36u);
    for (size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(a[i], '-');
    // Position 14 is the first digit of the third group, where a UUID carries its version; 4 is
    // the random kind.
    EXPECT_EQ(a[14], '4');
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef-"), std::string::npos);
}

// The match key comes from a source of its own: drawing it leaves the game's seeded sequence (the deals, the
// prizes) where it was, and a seed does not make the key predictable.
TEST_F(AnalyticsEventsTest, AMatchKeyLeavesTheGamesSequenceAlone) {
    engine::Random::Seed(1234);
    const std::string first = FireBaseAnalyticsManager::GetPlayGameKey();
    // Had the key drawn from this generator, this would be a later number than the first one after
    // seeding, and the fresh draw after the second Seed would not match it.
    const uint64_t next = engine::Random::Generator()();
    engine::Random::Seed(1234);
    EXPECT_EQ(engine::Random::Generator()(), next);
    EXPECT_NE(FireBaseAnalyticsManager::GetPlayGameKey(), first);
}

// A file that cannot be written loses its events, not the game, and the next sink works.
TEST_F(AnalyticsEventsTest, ASinkThatCannotBeWrittenDropsTheEvent) {
    // Opening a folder for writing fails, which gives an unwritable sink without touching file
    // permissions.
    auto blocked = std::make_shared<platform::LocalAnalytics>(world().dataDir());  // a folder, not a file
    platform::Analytics::SetCurrent(blocked);
    for (int i = 0; i < 3; ++i) FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::stage, 1, 0);
    // Flushing makes the blocked sink deal with its three events before it is replaced, and this
    // call has to return even though nothing can be written.
    blocked->Flush();
    platform::Analytics::SetCurrent(sink);
    FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::stage, 1, 0);
    // Only the event sent after the switch is in the file; the three lost ones are not carried
    // over to the new sink.
    EXPECT_EQ(Lines().size(), 1u);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// The reports of the features that pay or spend stars as they call the senders: each row's events, in order,
// with their names, their parameters' order and types, and the values the feature gives.
TEST_F(AnalyticsEventsTest, TheStarFeaturesReportsCarryTheirNamesOrderAndTypes) {
    using Keys = std::vector<std::string>;
    // These lists are the expected order as well as the expected names, and they are shared by all
    // rows that use the same event.
    const Keys currencyKeys{"user_id",        "delta_dt",         "era",   "stage", "cur_bluestar", "delta_bluestar",
                            "cur_yellowstar", "delta_yellowstar", "in_out"};
    const Keys earnKeys{"virtual_currency_name", "value", "placement", "source", "currency"};
    const Keys spendKeys{"virtual_currency_name", "value", "item_name", "currency"};
    // The integer parameters of each event; every other one is text.
    const auto integers = [](const std::string& event) {
        // Both the earn and the spend event have value as their one integer, so they share the
        // last return.
        if (event == "currency_log")
            return Keys{"era", "stage", "cur_bluestar", "delta_bluestar", "cur_yellowstar", "delta_yellowstar"};
        return Keys{"value"};
    };
    // The values need not cover every key. Keys left out are still checked for name, order and
    // type, which suits the time and the user id.
    struct Expected {
        std::string event;
        Keys keys;
        ordered_json values;
    };
    struct Row {
        const char* feature;
        std::function<void()> report;
        std::vector<Expected> events;
    };
    using F = FireBaseAnalyticsManager;
    // The currency log carries a signed change while the spend event carries a plain amount: five
    // blue stars paid appear as -5 in the first and as 5 in the second.
    const std::vector<Row> rows = {
        {"result doubling paid in blue stars",
         [] {
             F::SendCurrencyLog(Firebase_Currency_Type::double_coin, 0, -5);
             F::SendSpendVirtualCurrencyBlueStar(5, VIRTUALCURRENCY_SPEND_DESCRIPTION::result_double);
         },
         {{"currency_log", currencyKeys, {{"delta_bluestar", -5}, {"delta_yellowstar", 0}, {"in_out", "double_coin"}}},
          {"spend_virtual_currency",
           spendKeys,
           {{"virtual_currency_name", "bluestar"},
            {"value", 5},
            {"item_name", "result_double"},
            {"currency", "USD"}}}}},
        {"wins in a row kept for stars",
         [] {
             F::SendCurrencyLog(Firebase_Currency_Type::continue_win, -40, 0);
             F::SendSpendVirtualCurrencyStar(40, VIRTUALCURRENCY_SPEND_DESCRIPTION::keep_winsinarow);
         },
         {{"currency_log", currencyKeys, {{"delta_yellowstar", -40}, {"in_out", "continue_win"}}},
          {"spend_virtual_currency",
           spendKeys,
           {{"virtual_currency_name", "star"}, {"value", 40}, {"item_name", "keep_winsinarow"}}}}},
        {"share reward",
         [] { F::SendCurrencyLog(Firebase_Currency_Type::share_fb, 3, 0); },
         {{"currency_log", currencyKeys, {{"delta_yellowstar", 3}, {"delta_bluestar", 0}, {"in_out", "share_fb"}}}}},
        {"manager hired and refunded",
         [] {
             // One report can send several events, and their order counts: the hire of 30 and its
             // spend event come before the refund of 6 and its earn event.
             F::SendCurrencyLog(Firebase_Currency_Type::bravik, 0, -30);
             F::SendSpendVirtualCurrencyBlueStar(30, VIRTUALCURRENCY_SPEND_DESCRIPTION::hire_manager);
             F::SendCurrencyLog(Firebase_Currency_Type::bravik, 0, 6);
             F::SendEarnVirtualCurrencyBlueStar(6, VIRTUALCURRENCY_PLACEMENT::resmanager_refund,
                                                VIRTUALCURRENCY_SOURCE::free);
         },
         {{"currency_log", currencyKeys, {{"delta_bluestar", -30}, {"in_out", "bravik"}}},
          {"spend_virtual_currency", spendKeys, {{"value", 30}, {"item_name", "hire_manager"}}},
          {"currency_log", currencyKeys, {{"delta_bluestar", 6}, {"in_out", "bravik"}}},
          {"earn_virtual_currency",
           earnKeys,
           {{"virtual_currency_name", "bluestar"},
            {"value", 6},
            {"placement", "resmanager_refund"},
            {"source", "free"}}}}},
        {"tower star reward",
         [] {
             F::SendCurrencyLog(Firebase_Currency_Type::restaurant_reward, 2, 0);
             F::SendEarnVirtualCurrencyStar(2, VIRTUALCURRENCY_PLACEMENT::restaurant, VIRTUALCURRENCY_SOURCE::free);
         },
         {{"currency_log", currencyKeys, {{"delta_yellowstar", 2}, {"in_out", "restaurant_reward"}}},
          {"earn_virtual_currency",
           earnKeys,
           {{"virtual_currency_name", "star"}, {"value", 2}, {"placement", "restaurant"}, {"currency", "USD"}}}}},
    };
    // Lines() returns the whole file each time, so this marks where the current row's events
    // begin. The first row writes two lines, the second is then checked at indexes 2 and 3, and
    // the third at index 4.
    size_t seen = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.feature);
        row.report();
        const std::vector<ordered_json> lines = Lines();
        // An event too many fails here as well as one too few, and stopping at once keeps the
        // indexing below within range.
        ASSERT_EQ(lines.size(), seen + row.events.size());
        for (size_t i = 0; i < row.events.size(); ++i) {
            const Expected& want = row.events[i];
            const ordered_json& line = lines[seen + i];
            EXPECT_EQ(line["event"], want.event);
            // The local alias Keys hides the fixture's function of that name, so the call has to
            // be qualified.
            EXPECT_EQ(AnalyticsEventsTest::Keys(line), want.keys);
            const ordered_json& p = line["parameters"];
            const Keys whole = integers(want.event);
            for (const std::string& key : want.keys) {
                // Each parameter must be exactly one of integer or text, so a fraction or a
                // boolean fails under either expectation.
                const bool integer = std::find(whole.begin(), whole.end(), key) != whole.end();
                EXPECT_EQ(p[key].is_number_integer(), integer) << key;
                EXPECT_EQ(p[key].is_string(), !integer) << key;
            }
            for (const auto& [key, value] : want.values.items()) EXPECT_EQ(p[key], value) << want.event << " " << key;
        }
        seen = lines.size();
    }
}

}  // namespace
}  // namespace test
