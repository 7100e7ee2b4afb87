// Hostile numbers in the remote configuration: each is refused where it is read, its field keeps the value it had
// (the compiled-in default on a first read), one log line names it, and the rest of the tree is still read.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "data/remote/RemoteConfigFixture.h"
#include "data/remote/RemoteConfigRanges.h"
#include "platform/database/LocalRealtimeDatabase.h"

namespace {

using test::FixtureTree;
using test::RemoteConfigTest;
using Manager = FirebaseDatabaseManager;
using Json = nlohmann::json;

// The ends of int are used as inputs because any sum, product or negation made with them before a
// range check would overflow.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Returns a reference into the given tree, so writes through it change that tree. The json index
// operator creates missing children, so a misspelt key adds a new entry instead of failing.
Json& Common(Json& tree) {
    return tree["ConfigData"]["COMMON"];
}

// One refused value: change plants it in the fixture tree, used checks the field afterwards, and
// named is the path that the log line must contain.
struct HostileCase {
    std::string name;
    std::function<void(Json&)> change;
    std::function<bool(const Manager&)> used;  // what the game reads afterwards
    std::string named;                         // the child path the one log line names

    // Lets the test framework print the case by its name instead of as raw bytes.
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

class HostileValueTest : public RemoteConfigTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileValueTest, KeepsItsValueWithOneLineAndTheReadGoesOn) {
    const HostileCase& c = GetParam();
    Json tree = FixtureTree();
    c.change(tree);
    std::vector<std::string> lines;
    // Only lines about the remote configuration are kept, so other logging cannot disturb the
    // count. The text is copied because a string_view need not outlive the call.
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view line) {
        if (line.find("remote configuration") != std::string_view::npos) lines.emplace_back(line);
    });
    const Manager& manager = Read(tree);
    // The sink writes to a local vector, so it is removed as soon as the read is over.
    engine::Log::RemoveSink(sink);

    EXPECT_TRUE(c.used(manager));
    // Exactly one line is wanted: none would hide the refusal, and two would mean the same value
    // was reported twice. It must be an ASSERT because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
    EXPECT_TRUE(manager._isEventAdded) << "the read went to its end";
    // The version comes from the tree, so finding it shows that one refused value did not discard
    // the others.
    EXPECT_EQ(manager.AppVersion, std::string("1.5.0"));
}

// Builds a case for a child directly under COMMON; the value may also be a whole array. Key and
// value are captured by copy because the change runs long after this call has returned. The
// expected path follows from the key, so "UpToResult" gives "COMMON/UpToResult".
HostileCase Scalar(std::string name, std::string key, Json value, std::function<bool(const Manager&)> used) {
    return {std::move(name), [key, value](Json& t) { Common(t)[key] = value; }, std::move(used), "COMMON/" + key};
}

// At 5000 characters it is far longer than a link or a mission text needs to be.
const std::string kLongText(5000, 'x');

// The numbers in the checks are the defaults: UpToResult at the int limit leaves _coin2 at 5.
// Optional fields have no default and stay empty. A list such as MenuPrice is refused whole for
// one bad entry, so 111 is lost along with -1. The refund case differs: the price of 6 is read
// from the tree, and a refund of 500 ends at 6, no higher than the price.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileValueTest,
    ::testing::Values(
        Scalar("HugeThreeCardBonus", "ThreeCardBonus", 1e30,
               [](const Manager& m) { return m._threeCardBonus == 0.5f; }),
        Scalar("NegativeThreeCardBonus", "ThreeCardBonus", -0.5,
               [](const Manager& m) { return m._threeCardBonus == 0.5f; }),
        Scalar("HugeCardCollectBonus", "CardCollectBonus", kMax,
               [](const Manager& m) { return m._cardCollectBonus == 50; }),
        Scalar("HugeScoreStep", "UpToResult", kMax, [](const Manager& m) { return m._coin2 == 5; }),
        Scalar("SmallestScoreStep", "UpToResult", kMin, [](const Manager& m) { return m._coin2 == 5; }),
        Scalar("LargePenalty", "AppearOneCircle", -100000, [](const Manager& m) { return m._coin4 == -3; }),
        Scalar("NegativeBlueStarPrice", "BlueStarCost", kMin, [](const Manager& m) { return m._blueStarCost == 5; }),
        Scalar("FreeBlueStarPrice", "BlueStarCost", 0, [](const Manager& m) { return m._blueStarCost == 5; }),
        Scalar("RefundAboveThePrice", "BlueStarRefund", 500,
               [](const Manager& m) { return m._blueStarCost == 6 && m._blueStarRefund == 6; }),
        Scalar("EndlessHire", "BravikTime", kMax, [](const Manager& m) { return m._bravikTime == 10; }),
        Scalar("EndlessFreeVideos", "FreeBlueStarAdsCount", kMax,
               [](const Manager& m) { return m._freeBlueStarAdsCount == 5; }),
        Scalar("NegativeItemGrant", "FirstItemCount", -5, [](const Manager& m) { return m._firstItemCount == 5; }),
        Scalar("HugeBalloonStay", "BalloonStayTime", 1e9, [](const Manager& m) { return m._balloonStayTime == 15; }),
        HostileCase{"InterstitialEveryGame", [](Json& t) { t["ConfigData"]["AOS"]["GameCountFullBanner"]["1"] = 0; },
                    [](const Manager& m) {
                        // This array is checked entry by entry: the 0 at index 1 is refused and
                        // the default 4 stays, while 7 and 5 are read from the tree.
                        return m._gameCountFullBanner == std::array<int, 3>{7, 4, 5};
                    },
                    "AOS/GameCountFullBanner/1"},
        HostileCase{"HugeDailyReward", [](Json& t) { Common(t)["DailyRewardCoin"][4] = kMax; },
                    [](const Manager& m) {
                        // Here too only the bad entry falls back: index 4 keeps 1500 and the four
                        // rewards before it come from the tree.
                        return m._dailyRewardCoin == std::array<int, 5>{310, 510, 710, 910, 1500};
                    },
                    "COMMON/DailyRewardCoin/4"},
        Scalar("SmallestMenuPrice", "MenuPrice", Json::array({kMin, 222, 333}),
               [](const Manager& m) { return !m._menuPrice; }),
        Scalar("NegativeMenuPrice", "MenuPrice", Json::array({111, -1}),
               [](const Manager& m) { return !m._menuPrice; }),
        Scalar("NegativeDeckPrice", "CardDeckPrice", Json::array({1000, -5}),
               [](const Manager& m) { return !m._cardDeckPrice; }),
        Scalar("HugeDeckBonus", "CardDeckCoinBonus", Json::array({kMax}),
               [](const Manager& m) { return !m._cardDeckCoinBonus; }),
        HostileCase{"RestaurantTimerOfZero", [](Json& t) { Common(t)["RestaurantConfig"][1]["time"] = 0; },
                    [](const Manager& m) { return !m._restaurantConfig; }, "COMMON/RestaurantConfig"},
        HostileCase{"UnknownRestaurantReward", [](Json& t) { Common(t)["RestaurantConfig"][0]["type"] = 99; },
                    [](const Manager& m) { return !m._restaurantConfig; }, "COMMON/RestaurantConfig"},
        HostileCase{"HugeRestaurantReward", [](Json& t) { Common(t)["RestaurantConfig"][0]["star"] = kMax; },
                    [](const Manager& m) { return !m._restaurantConfig; }, "COMMON/RestaurantConfig"},
        HostileCase{"NegativeRibbonPrice", [](Json& t) { Common(t)["Ribbon"][0][1]["star"] = -1; },
                    [](const Manager& m) { return !m._ribbonData; }, "COMMON/Ribbon"},
        Scalar("HugeTimeBonus", "TimeBonusMin", Json::array({kMax, 500, 100}),
               [](const Manager& m) { return m._timeBonusMin == std::vector<int>{2000, 800, 350, 150, 60, 25}; }),
        Scalar("EndlessTimeBonusList", "TimeBonusMin", Json(std::vector<int>(5000, 1)),
               [](const Manager& m) { return m._timeBonusMin == std::vector<int>{2000, 800, 350, 150, 60, 25}; }),
        Scalar("GrowingTimeBonus", "TimeBonusPercent", Json::array({1e30, 0.8, 0.7}),
               [](const Manager& m) { return m._timeBonusPercent == std::vector<float>(6, 0.85f); }),
        HostileCase{"NegativeLuckySpinCost", [](Json& t) { Common(t)["LuckySetting"]["SpinCost"] = kMin; },
                    [](const Manager& m) { return !m._luckySetting; }, "COMMON/LuckySetting"},
        HostileCase{"LuckyRateAboveAHundred", [](Json& t) { Common(t)["LuckySetting"]["BonusList"][0]["rate"] = 1000; },
                    [](const Manager& m) { return !m._luckySetting; }, "COMMON/LuckySetting"},
        HostileCase{"MailThatTakesAway",
                    [](Json& t) {
                        // The braces make a json array of two numbers. One negative count in the
                        // second mail is enough to refuse the whole list, so no mail from this
                        // tree is used.
                        t["ConfigData"]["MailBox"][1]["ItemCnt"] = {-1000000, 3};
                    },
                    [](const Manager& m) { return !m._mailBoxes; }, "MailBox"},
        HostileCase{"CertainGoldCards", [](Json& t) { Common(t)["WEEKENDEVENTRATE"]["k"] = kMax; },
                    [](const Manager& m) { return m._weekendEventRate == WeekendEventRate{}; },
                    "COMMON/WEEKENDEVENTRATE"},
        HostileCase{"WrappingWeights", [](Json& t) { Common(t)["WEEKENDEVENTRATE"]["first"] = kMax; },
                    [](const Manager& m) { return m._weekendEventRate == WeekendEventRate{}; },
                    "COMMON/WEEKENDEVENTRATE"},
        HostileCase{"EndlessMarketLink", [](Json& t) { t["ConfigData"]["AOS"]["MarketUrl"] = kLongText; },
                    [](const Manager& m) { return m._marketUrl == engine::Settings::GetString("links.market"); },
                    "AOS/MarketUrl"},
        Scalar("EndlessMissionText", "DailyMission", Json::array({"4,6,8", kLongText}),
               [](const Manager& m) { return !m._dailyMission; }),
        Scalar("EndlessLuckyDays", "LuckyCardEnable", Json(std::vector<bool>(2000, true)),
               [](const Manager& m) { return m._luckyCardDay == std::vector<bool>(7, false); })),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// The worst of these values together, served from a database file as a start would read them: each keeps its
// default, every other value is read, and nothing of them reaches the tables.
TEST_F(RemoteConfigTest, AHostileDatabaseFileLeavesEveryNumberInRange) {
    // Replaces the fake database from SetUp, and has to happen before FirebaseDataInit. Read
    // cannot be used here because it loads its tree into that fake, so the same calls are made by
    // hand below.
    platform::RealtimeDatabase::SetCurrent(
        std::make_shared<platform::FileRealtimeDatabase>(std::string(VT_TEST_DATA_DIR) + "/remoteconfig/hostile.json"));
    DataManager& data = *DataManager::Instance();
    // The prices are copied before anything is read, as a baseline for the comparison after
    // RefreshData.
    std::vector<int> costs;
    for (const auto& menu : data.exportCookMenuList) costs.push_back(menu.cost);
    int lines = 0;
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view line) {
        // The comparison yields 0 or 1, so this counts the matching lines.
        lines += line.find("remote configuration") != std::string_view::npos;
    });
    Manager& manager = *Manager::Instance();
    manager.FirebaseDataInit();
    manager.GetConfigData();
    world().RunFrames(1);
    engine::Log::RemoveSink(sink);
    // Without a finished read, the checks for defaults below would pass for the wrong reason, so
    // the test stops here.
    ASSERT_TRUE(manager._getConfigData);
    EXPECT_TRUE(manager._isEventAdded);

    EXPECT_EQ(manager._threeCardBonus, 0.5f);
    EXPECT_EQ(manager._cardCollectBonus, 50);
    EXPECT_EQ(manager._coin2, 5);
    EXPECT_EQ(manager._timeBonusMin, (std::vector<int>{2000, 800, 350, 150, 60, 25}));
    EXPECT_FALSE(manager._menuPrice);
    EXPECT_EQ(manager._weekendEventRate, WeekendEventRate{});
    // The six fields checked above account for the six lines; a value refused twice, or a further
    // one refused, would change the count.
    EXPECT_EQ(lines, 6) << "one line for each hostile value";
    // The values beside them are the file's.
    EXPECT_EQ(manager._coin1, 3);
    EXPECT_EQ(manager._dailyMissionRewardCount, 6);

    // Passes the configuration on to the game tables. The menu price list was refused and is
    // empty, so each cost must still equal its copy.
    manager.RefreshData();
    // The sizes must match before the loop uses one index for both lists.
    ASSERT_EQ(data.exportCookMenuList.size(), costs.size());
    for (size_t i = 0; i < costs.size(); ++i) EXPECT_EQ(data.exportCookMenuList[i].cost, costs[i]) << i;
}

// The appliers hold their own ranges too: a price list handed to the tables directly keeps the table's price
// where an entry is no price, and a mission target that no mission could ask keeps its level.
TEST_F(RemoteConfigTest, TheTablesTakeOnlyPricesAndTargetsInRange) {
    DataManager& data = *DataManager::Instance();
    // Three entries are needed because the list passed below sets the first three prices.
    ASSERT_GE(data.exportCookMenuList.size(), 3u);
    const int second = data.exportCookMenuList[1].cost;
    const int third = data.exportCookMenuList[2].cost;
    // Unlike the reader, which refuses a whole list, the table decides entry by entry: 120 is
    // taken, while the int minimum and one above the highest cost leave the second and third
    // prices as they were.
    data.SetMenuPriceData({120, kMin, ExportCookMenu::kMaxCost + 1});
    EXPECT_EQ(data.exportCookMenuList[0].cost, 120);
    EXPECT_EQ(data.exportCookMenuList[1].cost, second);
    EXPECT_EQ(data.exportCookMenuList[2].cost, third);

    ASSERT_FALSE(data.exportDailyMission.empty());
    // This is a reference into the table, so it shows the values after the refresh; the copy below
    // keeps the old ones.
    std::vector<int>& levels = data.exportDailyMission[0].level;
    ASSERT_GE(levels.size(), 3u);
    const std::vector<int> before = levels;
    // Each string belongs to one mission and holds its targets by level, separated by commas. Of
    // 0, 2147483647 and 7 only the last is in range, so levels 0 and 1 keep their targets and
    // level 2 becomes 7.
    data.RefreshDailyMissionDescValue(std::vector<std::string>{"0,2147483647,7"});
    EXPECT_EQ(levels[0], before[0]) << "a target of 0 is met before the mission starts";
    EXPECT_EQ(levels[1], before[1]);
    EXPECT_EQ(levels[2], 7);
}

// The table skins' remote prices and bonuses follow the decks' rule: an entry that is no amount (below 0, or
// beyond what a price or a bonus can be) keeps the table's value, entry by entry.
TEST_F(RemoteConfigTest, RemoteTablePricesAndBonusesTakeOnlyAmounts) {
    DataManager& data = *DataManager::Instance();
    // The lists passed below have a single entry, and that first entry belongs to the table with
    // id 1.
    ExportTable* table = data.GetTableData(1);
    ASSERT_NE(table, nullptr);
    // One amount and whether the table should take it; a refused one leaves the value set just
    // before the call.
    struct Case {
        int value;
        bool taken;
    };
    // The cases sit on both sides of each limit: 0 and the maximum are taken, while -1 and the
    // maximum plus one are refused. A price of 0 is allowed for a table skin, unlike the blue star
    // price, where 0 is refused.
    const Case prices[] = {{-1, false},
                           {kMin, false},
                           {0, true},
                           {250, true},
                           {remote_range::kStarPrice.max, true},
                           {remote_range::kStarPrice.max + 1, false}};
    for (const Case& c : prices) {
        // Set again in each round, so a refused price is compared with 333 and not with whatever
        // the round before left behind.
        table->cost = 333;
        data.RefreshTablePrice({c.value});
        EXPECT_EQ(table->cost, c.taken ? c.value : 333) << c.value;
    }
    // Bonuses have a limit of their own, the one used for the decks, so their upper edge is tested
    // apart from the price's.
    const Case bonuses[] = {{-1, false},
                            {kMin, false},
                            {0, true},
                            {40, true},
                            {remote_range::kDeckBonus.max, true},
                            {remote_range::kDeckBonus.max + 1, false}};
    for (const Case& c : bonuses) {
        // As with the price, a known start value makes a refusal visible: after -1 the effect must
        // still be 7, and after 40 it must be 40.
        table->effect = 7;
        data.RefreshTableCoinBonus({c.value});
        EXPECT_EQ(table->effect, c.taken ? c.value : 7) << c.value;
    }
}

}  // namespace
