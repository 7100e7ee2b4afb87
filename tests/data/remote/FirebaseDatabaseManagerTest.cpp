/*
 * Checks how FirebaseDatabaseManager reads the remote ConfigData tree into its fields and writes
 * them on into the game's tables. Many tests edit a copy of the fixture tree, let the manager read
 * it from a fake database and run a frame, since results are taken on the frame loop. The fields
 * are then compared with a table of probes kept in reading order. Further tests cover reads that
 * yield nothing, the watch on ConfigData/COMMON that updates the weekend rate, RefreshData and the
 * mailbox. FirebaseDataInit comes before GetConfigData, and RefreshData works from what has been
 * read by then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/remote/RemoteConfigFixture.h"
#include "data/saves/UserStore.h"
#include "engine/objects/GameObject.h"
#include "platform/database/LocalRealtimeDatabase.h"

namespace {

using test::FixtureTree;
using test::RemoteConfigTest;
using Manager = FirebaseDatabaseManager;
using Json = nlohmann::json;

// One value of the tree in reading order: whether the manager holds the fixture's value, and whether it holds
// the compiled-in default.
struct Probe {
    std::string name;
    std::function<bool(const Manager&)> remote;
    // Kept apart from remote instead of being its negation, so a value that is neither the
    // fixture's nor the default fails whichever of the two is expected.
    std::function<bool(const Manager&)> compiled;
};

// The lambdas copy the member pointer and both numbers, so the probe stays valid after this call
// and works on whichever manager it is given. The two numbers have to differ, or the probe could
// not tell a read from a default.
Probe IntProbe(std::string name, int Manager::*field, int remote, int compiled) {
    return {std::move(name), [=](const Manager& m) { return m.*field == remote; },
            [=](const Manager& m) { return m.*field == compiled; }};
}

Probe FloatProbe(std::string name, float Manager::*field, float remote, float compiled) {
    return {std::move(name), [=](const Manager& m) { return m.*field == remote; },
            [=](const Manager& m) { return m.*field == compiled; }};
}

// Covers a single element, because a scalar array is read one element at a time and can stop
// partway, leaving new values in front and defaults behind. T is deduced from the field alone, so
// the two numbers simply convert to its element type. The index must lie within the field.
template <class T>
Probe ElementProbe(std::string name, T Manager::*field, size_t i, typename T::value_type remote,
                   typename T::value_type compiled) {
    return {std::move(name), [=](const Manager& m) { return (m.*field)[i] == remote; },
            [=](const Manager& m) { return (m.*field)[i] == compiled; }};
}

// These fields are optionals whose default is to hold nothing, so there is no default list to
// pass. An empty optional never equals a value, so remote is false until something was read. T is
// deduced from both arguments, so callers have to spell out the vector type.
template <class T>
Probe ListProbe(std::string name, std::optional<T> Manager::*field, T remote) {
    return {std::move(name), [=](const Manager& m) { return m.*field == remote; },
            [=](const Manager& m) { return !(m.*field).has_value(); }};
}

// Built on the first call and then shared. The order is part of the test: it has to match the
// order in which the manager reads, because ReadingRuleTest expects defaults from the stopping
// probe to the end. A probe for a new value belongs at its place in that order.
const std::vector<Probe>& Probes() {
    static const std::vector<Probe> probes = [] {
        std::vector<Probe> p;
        // The default link comes from the settings, and it is looked up when the probe runs, not
        // when the list is built.
        p.push_back({"MarketUrl",
                     [](const Manager& m) { return m._marketUrl == "https://store.example/apps/vellotide-remote"; },
                     [](const Manager& m) { return m._marketUrl == engine::Settings::GetString("links.market"); }});
        // The name is the key in the tree, which may look nothing like the field: UpToResult, for
        // one, ends up in _coin2.
        p.push_back(IntProbe("DailyMissionReward", &Manager::_dailyMissionRewardCount, 6, 5));
        p.push_back(IntProbe("DailyMissionStar", &Manager::_dailyMissionStarCount, 7, 5));
        p.push_back(IntProbe("WInsInARowReward", &Manager::_winsInARowRewardCount, 11, 10));
        p.push_back(IntProbe("RotateOrEmpty", &Manager::_coin1, 3, 2));
        p.push_back(IntProbe("UpToResult", &Manager::_coin2, 6, 5));
        p.push_back(IntProbe("DownFromWaste", &Manager::_coin3, 2, 1));
        // Negative on both sides, so the sign has to survive the reading.
        p.push_back(IntProbe("AppearOneCircle", &Manager::_coin4, -4, -3));
        p.push_back(IntProbe("ComboComplete", &Manager::_coin5, 8, 7));
        p.push_back(IntProbe("UltimateBluestar", &Manager::_ultimateBlueStar, 101, 100));
        p.push_back(IntProbe("SpecialBluestar", &Manager::_specialBlueStar, 51, 50));
        p.push_back(IntProbe("CardPackageBluestar", &Manager::_cardPackageBlueStar, 71, 70));
        p.push_back(IntProbe("BlueStarCost", &Manager::_blueStarCost, 6, 5));
        p.push_back(IntProbe("BlueStarRefund", &Manager::_blueStarRefund, 3, 2));
        p.push_back(IntProbe("FreeBlueStarRewardCount", &Manager::_freeBlueStarRewardCount, 6, 5));
        p.push_back(IntProbe("FreeBlueStarAdsCount", &Manager::_freeBlueStarAdsCount, 7, 5));
        p.push_back(IntProbe("ResultBluestarBonus", &Manager::_resultBluestarBonus, 2, 1));
        p.push_back(IntProbe("BravikTime", &Manager::_bravikTime, 12, 10));
        p.push_back(FloatProbe("ThreeCardBonus", &Manager::_threeCardBonus, 0.75f, 0.5f));
        p.push_back(IntProbe("FirstItemCount", &Manager::_firstItemCount, 4, 5));
        const int banner[] = {7, 6, 5}, bannerDefault[] = {5, 4, 3};
        // The index in the name lets a case stop inside the array. With "GameCountFullBanner/2" as
        // the stop, elements 0 and 1 must be the remote 7 and 6 while element 2 keeps 3.
        for (size_t i = 0; i < 3; ++i) {
            p.push_back(ElementProbe("GameCountFullBanner/" + std::to_string(i), &Manager::_gameCountFullBanner, i,
                                     banner[i], bannerDefault[i]));
        }
        const int coin[] = {310, 510, 710, 910, 1510}, coinDefault[] = {300, 500, 700, 900, 1500};
        for (size_t i = 0; i < 5; ++i) {
            p.push_back(ElementProbe("DailyRewardCoin/" + std::to_string(i), &Manager::_dailyRewardCoin, i, coin[i],
                                     coinDefault[i]));
        }
        const float balloon[] = {80, 70.5f, 60};
        for (size_t i = 0; i < 3; ++i) {
            p.push_back(ElementProbe("BalloonAppearTime/" + std::to_string(i), &Manager::_balloonAppearTime, i,
                                     balloon[i], 90.f));
        }
        p.push_back(FloatProbe("BalloonFirstAppearTime", &Manager::_balloonFirstAppearTime, 40, 45));
        p.push_back(FloatProbe("BalloonStayTime", &Manager::_balloonStayTime, 12.5f, 15));
        p.push_back(IntProbe("BalloonCount", &Manager::_balloonCount, 3, 2));
        p.push_back(
            {"QuenmarkPage",
             [](const Manager& m) { return m._quenmarkPage == "https://store.example/developer/remote"; },
             [](const Manager& m) { return m._quenmarkPage == engine::Settings::GetString("links.moreGamesPage"); }});
        p.push_back(IntProbe("CardShopOpen", &Manager::_cardShopOpen, 4, 3));
        p.push_back(IntProbe("CardCollectBonus", &Manager::_cardCollectBonus, 55, 50));
        p.push_back(IntProbe("MatchHintCount", &Manager::_matchHintCount, 6, 5));
        p.push_back(
            {"FBShareUrl", [](const Manager& m) { return m._fbShareUrl == "https://share.example/remote"; },
             [](const Manager& m) { return m._fbShareUrl == engine::Settings::GetString("links.shareVideo"); }});
        p.push_back(ListProbe("MenuPrice", &Manager::_menuPrice, std::vector<int>{111, 222, 333}));
        p.push_back(ListProbe("CardDeckPrice", &Manager::_cardDeckPrice, std::vector<int>{1000, 2000, 3000}));
        p.push_back(ListProbe("CardDeckCoinBonus", &Manager::_cardDeckCoinBonus, std::vector<int>{9, 8, 7}));
        // Recognised by its number of records; when unread, the optional is empty.
        p.push_back({"RestaurantConfig",
                     [](const Manager& m) { return m._restaurantConfig && m._restaurantConfig->size() == 2; },
                     [](const Manager& m) { return !m._restaurantConfig; }});
        p.push_back({"MailBoxCheck", [](const Manager& m) { return m._mailBoxesCheck; },
                     [](const Manager& m) { return !m._mailBoxesCheck; }});
        // Comes after the flag because the flag decides whether the mails are read at all. With
        // the flag false this stays empty and the reading still goes on to the next value.
        p.push_back({"MailBox", [](const Manager& m) { return m._mailBoxes && m._mailBoxes->size() == 2; },
                     [](const Manager& m) { return !m._mailBoxes; }});
        p.push_back({"Ribbon", [](const Manager& m) { return m._ribbonData && m._ribbonData->size() == 4; },
                     [](const Manager& m) { return !m._ribbonData; }});
        p.push_back(
            {"TimeBonusMin",
             [](const Manager& m) {
                 // The list is replaced as a whole, so three remote entries take the place of six
                 // defaults. Nothing of the longer default may remain behind them.
                 return m._timeBonusMin == std::vector<int>{1000, 500, 100};
             },
             [](const Manager& m) { return m._timeBonusMin == std::vector<int>{2000, 800, 350, 150, 60, 25}; }});
        p.push_back({"TimeBonusPercent",
                     [](const Manager& m) {
                         return m._timeBonusPercent == std::vector<float>{0.9f, 0.8f, 0.7f};
                     },
                     [](const Manager& m) { return m._timeBonusPercent == std::vector<float>(6, 0.85f); }});
        p.push_back(FloatProbe("FullBannerDelay", &Manager::_fullBannerDelay, 20, 15));
        p.push_back(ListProbe("DailyMission", &Manager::_dailyMission, std::vector<std::string>{"4,6,8", "2,3,4,5"}));
        p.push_back({"LuckyCardEnable",
                     [](const Manager& m) {
                         return m._luckyCardDay == std::vector<bool>{true, false, false, false, false, true, true};
                     },
                     [](const Manager& m) { return m._luckyCardDay == std::vector<bool>(7, false); }});
        // Judged by the spin cost alone; the lists inside it are checked where RefreshData writes
        // them to the tables.
        p.push_back({"LuckySetting",
                     [](const Manager& m) { return m._luckySetting && m._luckySetting->SpinCost == 60; },
                     [](const Manager& m) { return !m._luckySetting; }});
        p.push_back({"AppVersion", [](const Manager& m) { return m.AppVersion == std::string("1.5.0"); },
                     [](const Manager& m) { return !m.AppVersion; }});
        // Last in the order. A bad rate therefore costs no other value, yet it still counts as a
        // stop, so _isEventAdded stays false and no watch is started.
        p.push_back({"WEEKENDEVENTRATE", [](const Manager& m) { return m._weekendEventRate.k == 9; },
                     [](const Manager& m) { return m._weekendEventRate == WeekendEventRate{}; }});
        return p;
    }();
    return probes;
}

// Returns a reference into the caller's tree, so edits through it change that tree. The library's
// operator[] adds a missing key, so a misspelt one would make an extra child instead of an error.
Json& Common(Json& tree) {
    return tree["ConfigData"]["COMMON"];
}

// Holds the values sent for one platform, among them MarketUrl, GameCountFullBanner and
// AppVersion. It has the same reference rule as Common.
Json& Aos(Json& tree) {
    return tree["ConfigData"]["AOS"];
}

struct ReadCase {
    std::string name;
    // Edits a fresh copy of the fixture tree, so cases do not affect one another.
    std::function<void(Json&)> change;
    std::string stopsAt;                // the first value left at its default; "" reads to the end
    std::set<std::string> compiledToo;  // values the change itself leaves at their defaults
};

class ReadingRuleTest : public RemoteConfigTest, public ::testing::WithParamInterface<ReadCase> {};

// A read that stops early still counts as successful and complete. What tells a full read apart is
// _isEventAdded and the watch on COMMON, which are expected only when nothing stopped the reading.
TEST_P(ReadingRuleTest, ValuesUpToTheFirstBadOneAreTakenAndTheRestKeepTheirDefaults) {
    const ReadCase& c = GetParam();
    Json tree = FixtureTree();
    c.change(tree);
    const Manager& manager = Read(tree);

    EXPECT_TRUE(manager._successGetFirebaseData);
    EXPECT_TRUE(manager.isCompleteGetConfig);
    bool stopped = false;
    for (const Probe& probe : Probes()) {
        // Stays true once the named probe is met, so that probe and those after it are expected at
        // their defaults. An empty stopsAt matches no name.
        stopped = stopped || probe.name == c.stopsAt;
        // compiledToo names values that stay at their defaults without ending the read: when
        // MenuPrice is left out, the values after it are still taken.
        const bool compiled = stopped || c.compiledToo.count(probe.name) > 0;
        if (compiled) {
            EXPECT_TRUE(probe.compiled(manager)) << probe.name << " should keep its default";
        } else {
            EXPECT_TRUE(probe.remote(manager)) << probe.name << " should be read";
        }
    }
    // Catches a stopsAt that matches no probe, for example after a probe was renamed.
    EXPECT_EQ(stopped, !c.stopsAt.empty()) << "no probe named " << c.stopsAt;
    EXPECT_EQ(manager._isEventAdded, c.stopsAt.empty());
    EXPECT_EQ(database->WatchCount("ConfigData/COMMON"), c.stopsAt.empty() ? 1 : 0);
    // The market link goes to the player's manager as soon as it is read.
    EXPECT_EQ(app->MarketUrl, manager._marketUrl);
}

// Single values may arrive as text: " 7 " reads as 7 and "True" as true. An empty text, a fraction
// such as 2.5, or 99999999999, which is beyond an int, stops the reading. Members of a record are
// held to their type more strictly, so a star sent as "3" refuses RestaurantConfig. The last
// argument turns each case's name into the test's name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingRuleTest,
    ::testing::Values(
        ReadCase{"WholeTree", [](Json&) {}, "", {}},
        ReadCase{"ExtraKeysAreIgnored",
                 [](Json& t) {
                     Common(t)["Surplus"] = {{"a", 1}};
                     Aos(t)["Another"] = 5;
                     t["ConfigData"]["Elsewhere"] = "x";
                 },
                 "",
                 {}},
        ReadCase{"MenuPriceMayBeLeftOut", [](Json& t) { Common(t).erase("MenuPrice"); }, "", {"MenuPrice"}},
        ReadCase{"MissingCardDeckPrice", [](Json& t) { Common(t).erase("CardDeckPrice"); }, "CardDeckPrice", {}},
        ReadCase{"PlatformBranchMissing", [](Json& t) { t["ConfigData"].erase("AOS"); }, "MarketUrl", {}},
        ReadCase{"StructuredMarketUrl",
                 [](Json& t) {
                     // An object where text is expected. MarketUrl is the first value read, so the
                     // whole table of probes stays at its defaults.
                     Aos(t)["MarketUrl"] = {{"a", 1}};
                 },
                 "MarketUrl",
                 {}},
        ReadCase{"MistypedInt", [](Json& t) { Common(t)["UpToResult"] = "five"; }, "UpToResult", {}},
        ReadCase{"IntAsNumberText", [](Json& t) { Common(t)["DailyMissionStar"] = " 7 "; }, "", {}},
        ReadCase{"IntWithFraction", [](Json& t) { Common(t)["BalloonCount"] = 2.5; }, "BalloonCount", {}},
        ReadCase{"IntOutOfRange", [](Json& t) { Common(t)["CardShopOpen"] = 99999999999LL; }, "CardShopOpen", {}},
        ReadCase{"EmptyIntText", [](Json& t) { Common(t)["ComboComplete"] = ""; }, "ComboComplete", {}},
        ReadCase{"NotANumberFloat", [](Json& t) { Common(t)["ThreeCardBonus"] = "NaN"; }, "ThreeCardBonus", {}},
        ReadCase{"NullIsMissing", [](Json& t) { Common(t)["FullBannerDelay"] = nullptr; }, "FullBannerDelay", {}},
        ReadCase{"ShortScalarArray",
                 [](Json& t) {
                     // The first two elements are still taken; the missing third one is where the
                     // reading stops.
                     Aos(t)["GameCountFullBanner"] = {7, 6};
                 },
                 "GameCountFullBanner/2",
                 {}},
        ReadCase{"ScalarArrayWithAGap",
                 [](Json& t) {
                     // Pairs that start with text make the library build an object, here with keys
                     // 0, 1, 3 and 4. Elements 0 and 1 become 310 and 510, the gap at 2 stops the
                     // reading, and elements 3 and 4 keep 900 and 1500 although values for them
                     // were sent.
                     Common(t)["DailyRewardCoin"] = {{"0", 310}, {"1", 510}, {"3", 910}, {"4", 1510}};
                 },
                 "DailyRewardCoin/2",
                 {}},
        ReadCase{"BoolNotTrueOrFalse", [](Json& t) { Common(t)["MailBoxCheck"] = "yes"; }, "MailBoxCheck", {}},
        ReadCase{"BoolAsText", [](Json& t) { Common(t)["MailBoxCheck"] = "True"; }, "", {}},
        ReadCase{"MailBoxCheckedButMissing", [](Json& t) { t["ConfigData"].erase("MailBox"); }, "MailBox", {}},
        ReadCase{
            "MailBoxNotChecked", [](Json& t) { Common(t)["MailBoxCheck"] = false; }, "", {"MailBoxCheck", "MailBox"}},
        ReadCase{"ListElementOfTheWrongType",
                 [](Json& t) {
                     // A list is taken whole or not at all: the good 1000 in front of the bad
                     // entry is not kept, unlike the leading elements of a scalar array.
                     Common(t)["TimeBonusMin"] = {1000, "x", 100};
                 },
                 "TimeBonusMin",
                 {}},
        ReadCase{"ListWithAGapFromNumericKeys",
                 [](Json& t) {
                     // Numeric keys can stand for a list, but key 1 is missing here, so the value
                     // is refused instead of being closed up to two entries.
                     Common(t)["TimeBonusMin"] = {{"0", 1000}, {"2", 100}};
                 },
                 "TimeBonusMin",
                 {}},
        ReadCase{"RibbonLevelsThatAreNotAList",
                 [](Json& t) {
                     // Row 3 becomes a single record where a list of levels belongs. That one row
                     // refuses the whole Ribbon value, including the rows before it.
                     Common(t)["Ribbon"][3] = {{"star", 16}, {"coin", 5}};
                 },
                 "Ribbon",
                 {}},
        ReadCase{"RecordWithAWrongMember",
                 [](Json& t) { Common(t)["RestaurantConfig"][1]["star"] = "3"; },
                 "RestaurantConfig",
                 {}},
        ReadCase{
            "StructuredValueThatIsAScalar", [](Json& t) { Common(t)["DailyMission"] = "4,6,8"; }, "DailyMission", {}},
        ReadCase{
            "MistypedWeekendRate", [](Json& t) { Common(t)["WEEKENDEVENTRATE"]["k"] = "x"; }, "WEEKENDEVENTRATE", {}},
        ReadCase{"AppVersionMissing", [](Json& t) { Aos(t).erase("AppVersion"); }, "AppVersion", {}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// A list may also arrive as an object keyed "0", "1" and so on. The conversion has to work at
// depth as well: inside LuckySetting, and for both the outer and the inner lists of Ribbon.
TEST_F(RemoteConfigTest, RecordListsSentAsObjectsWithNumericKeysReadAsLists) {
    Json tree = FixtureTree();
    Json& common = Common(tree);
    common["LuckySetting"]["BonusList"] = {{"0", {{"id", 1}, {"count", 150}, {"rate", 60}}},
                                           {"1", {{"id", 9}, {"count", 1}, {"rate", 1}}}};
    // Outer keys pick the store and inner keys the level, both from 0, so the coin of 22 must turn
    // up at [0][1].
    common["Ribbon"] = {{"0", {{"0", {{"star", 11}, {"coin", 12}}}, {"1", {{"star", 21}, {"coin", 22}}}}},
                        {"1", {{"0", {{"star", 1}, {"coin", 2}}}}}};
    const Manager& manager = Read(tree);
    EXPECT_TRUE(manager._isEventAdded);
    ASSERT_TRUE(manager._ribbonData);
    ASSERT_EQ(manager._ribbonData->size(), 2u);
    EXPECT_EQ((*manager._ribbonData)[0].size(), 2u);
    EXPECT_EQ((*manager._ribbonData)[0][1].coin, 22);
    ASSERT_TRUE(manager._luckySetting);
    EXPECT_EQ(manager._luckySetting->BonusList.size(), 2u);
}

// A stop does not put defaults back. It only ends the reading, so later fields hold whatever they
// held before.
TEST_F(RemoteConfigTest, ValuesAfterAStopKeepWhatAnEarlierReadGaveThem) {
    // The manager outlives a restart: a second read that stops early leaves the first read's later values.
    Manager& manager = Read(FixtureTree());
    Json tree = FixtureTree();
    Common(tree)["DailyMissionReward"] = 60;
    Common(tree)["WInsInARowReward"] = "bad";
    // Changes what the next read will return. The manager's fields do not move until GetConfigData
    // has asked for it and a frame has run.
    database->SetRoot(tree.dump());
    manager.GetConfigData();
    world().RunFrames(1);
    // DailyMissionReward comes before the bad value and becomes 60. The two fields below it keep
    // 11 and 8 from the first read, not the compiled-in 10 and 7.
    EXPECT_EQ(manager._dailyMissionRewardCount, 60);
    EXPECT_EQ(manager._winsInARowRewardCount, 11);
    EXPECT_EQ(manager._coin5, 8);
    EXPECT_EQ(database->WatchCount("ConfigData/COMMON"), 1) << "one watch, not one per read";
}

// ---- Nothing read: the compiled-in values stay and the game goes on ----

struct OfflineCase {
    std::string name;
    bool reachable;
    // Passed to SetCompleteDependency; while it is false the manager must not ask the database,
    // even with the network up.
    bool dependencyDone;
    // Picks the database the manager will use. It receives the fixture's fake, so a case can hand
    // it back, prepare it to fail, or put another client in its place.
    std::function<std::shared_ptr<platform::RealtimeDatabase>(const std::shared_ptr<platform::FakeRealtimeDatabase>&)>
        client;
    // Whether the fake sees a read. It is false both when the manager never asks and when another
    // client takes the fake's place.
    bool asksTheClient;
};

class OfflineStartTest : public RemoteConfigTest, public ::testing::WithParamInterface<OfflineCase> {};

// A read that gets nothing must still end: _getConfigData is set and the completion callback runs
// once, so a caller waiting on either can go on. The success flags stay false, which is how the
// two outcomes are told apart.
TEST_P(OfflineStartTest, DefaultsStayAndTheReadStillEnds) {
    const OfflineCase& c = GetParam();
    network->reachable = c.reachable;
    app->SetCompleteDependency(c.dependencyDone);
    // The fake holds a full tree, so the defaults found below show that the tree was not used, not
    // that it was empty.
    database->SetRoot(FixtureTree().dump());
    platform::RealtimeDatabase::SetCurrent(c.client(database));

    Manager& manager = *Manager::Instance();
    int completions = 0;
    manager.onCompleteConfigData = [&] { ++completions; };
    manager.FirebaseDataInit();
    manager.GetConfigData();
    // The second frame gives a repeated completion the chance to show up in the count.
    world().RunFrames(2);

    EXPECT_TRUE(manager._getConfigData);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(manager._successGetFirebaseData);
    EXPECT_FALSE(manager.isCompleteGetConfig);
    EXPECT_FALSE(manager._isEventAdded);
    EXPECT_EQ(database->ReadCount(), c.asksTheClient ? 1 : 0);
    for (const Probe& probe : Probes()) EXPECT_TRUE(probe.compiled(manager)) << probe.name;

    // Only the score steps are pushed on; no table changes.
    DataManager& data = *DataManager::Instance();
    // Size and costs are noted before RefreshData runs, to compare the table with itself
    // afterwards.
    const auto menusBefore = data.exportCookMenuList.size();
    std::vector<int> costs;
    for (const auto& menu : data.exportCookMenuList) costs.push_back(menu.cost);
    int scoreRefreshes = 0;
    // The hook refers to a local counter, so it must not be called once this test body has ended.
    Manager::hooks.refreshScoreData = [&] { ++scoreRefreshes; };
    Manager::hooks.refreshCookStoreTime = [] { ADD_FAILURE() << "no store timers change"; };
    manager.RefreshData();
    EXPECT_EQ(scoreRefreshes, 1);
    ASSERT_EQ(data.exportCookMenuList.size(), menusBefore);
    for (size_t i = 0; i < costs.size(); ++i) EXPECT_EQ(data.exportCookMenuList[i].cost, costs[i]);
}

// Converts the fake to the interface pointer that OfflineCase::client returns, for the cases that
// use the fake as it is.
std::shared_ptr<platform::RealtimeDatabase> Fake(const std::shared_ptr<platform::FakeRealtimeDatabase>& fake) {
    return fake;
}

// The first two cases are turned away before a read is made. OfflineClient and MissingDatabaseFile
// replace the fake, so its read count stays 0. FailedRead is the one that reaches the fake, and
// there the count must be 1.
INSTANTIATE_TEST_SUITE_P(Cases, OfflineStartTest,
                         ::testing::Values(OfflineCase{"NoNetwork", false, true, Fake, false},
                                           OfflineCase{"DependencyCheckNotDone", true, false, Fake, false},
                                           OfflineCase{"OfflineClient", true, true,
                                                       [](const std::shared_ptr<platform::FakeRealtimeDatabase>&) {
                                                           return std::make_shared<platform::OfflineRealtimeDatabase>();
                                                       },
                                                       false},
                                           OfflineCase{"FailedRead", true, true,
                                                       [](const std::shared_ptr<platform::FakeRealtimeDatabase>& fake) {
                                                           // Prepares the failure on the fixture's own fake
                                                           // before handing it over, so the read is counted and
                                                           // then fails.
                                                           fake->FailReads("HTTP 503");
                                                           return Fake(fake);
                                                       },
                                                       true},
                                           OfflineCase{"MissingDatabaseFile", true, true,
                                                       [](const std::shared_ptr<platform::FakeRealtimeDatabase>&) {
                                                           // The path names a file that does not exist, which
                                                           // must end like having no network and leave the
                                                           // defaults in place.
                                                           return std::make_shared<platform::FileRealtimeDatabase>(
                                                               std::string(VT_TEST_DATA_DIR) +
                                                               "/remoteconfig/absent.json");
                                                       },
                                                       false}),
                         [](const ::testing::TestParamInfo<OfflineCase>& info) { return info.param.name; });

// Reads the same values from a file on disk, so each probe's remote value has to be in
// database.json. Changing that file calls for the matching change in Probes.
TEST_F(RemoteConfigTest, TheLocalFileServesTheTree) {
    platform::RealtimeDatabase::SetCurrent(std::make_shared<platform::FileRealtimeDatabase>(
        std::string(VT_TEST_DATA_DIR) + "/remoteconfig/database.json"));
    Manager& manager = *Manager::Instance();
    manager.FirebaseDataInit();
    manager.GetConfigData();
    world().RunFrames(1);
    ASSERT_TRUE(manager._getConfigData);
    for (const Probe& probe : Probes()) EXPECT_TRUE(probe.remote(manager)) << probe.name;
}

// The database client may answer on a thread of its own, so its answer has to wait for a frame
// before any field changes or the callback runs.
TEST_F(RemoteConfigTest, TheResultIsTakenOnTheFrameLoopOnly) {
    database->SetRoot(FixtureTree().dump());
    // Keeps the read open until CompletePending, so the test can look at the manager before the
    // answer, after it, and after the next frame.
    database->HoldReads(true);
    Manager& manager = *Manager::Instance();
    bool completed = false;
    manager.onCompleteConfigData = [&] { completed = true; };
    manager.FirebaseDataInit();
    manager.GetConfigData();
    world().RunFrames(3);
    EXPECT_FALSE(manager._getConfigData) << "still waiting for the database";

    ASSERT_EQ(database->CompletePending(), 1);  // on the client's thread
    // The answer has arrived but no frame has run since, so _coin1 still holds its default 2. It
    // becomes 3 in the single frame below.
    EXPECT_FALSE(manager._getConfigData);
    EXPECT_EQ(manager._coin1, 2);
    EXPECT_FALSE(completed);
    world().RunFrames(1);
    EXPECT_TRUE(manager._getConfigData);
    EXPECT_TRUE(completed);
    EXPECT_EQ(manager._coin1, 3);
}

// ---- The watch on COMMON ----

struct ChangeCase {
    std::string name;
    std::string key;
    // The child's new value as JSON text. It describes the whole rate: members left out go back to
    // their defaults, not to what the manager held before.
    std::string json;
    bool error;
    // Called with the manager's rate after the frame; refused changes use IsFixtureRate here.
    std::function<bool(const WeekendEventRate&)> expected;
};

class CommonWatchTest : public RemoteConfigTest, public ::testing::WithParamInterface<ChangeCase> {};

// Read has to succeed to the end first, because the watch on COMMON is started only after a full
// read.
TEST_P(CommonWatchTest, OnlyAReadableWeekendRateIsTaken) {
    const ChangeCase& c = GetParam();
    Manager& manager = Read(FixtureTree());
    // Holds the daily mission reward from the first read. The watch acts on the weekend rate
    // alone, so this number must stay the same even when DailyMissionReward itself is sent as 99.
    const int coinDouble = manager._dailyMissionRewardCount;
    if (c.error) {
        database->NotifyError("ConfigData/COMMON", "permission denied");
    } else {
        ASSERT_TRUE(database->NotifyChildChanged("ConfigData/COMMON", c.key, c.json));
    }
    // The event has only been queued so far; the change is taken when a frame runs.
    world().RunFrames(1);
    EXPECT_TRUE(c.expected(manager._weekendEventRate));
    EXPECT_EQ(manager._dailyMissionRewardCount, coinDouble);
}

// True for the rate of the first read. Its first of 11 and its count of 2 for card 7 differ from
// the defaults 10 and 1, so a rate that was reset is not mistaken for one left alone.
bool IsFixtureRate(const WeekendEventRate& rate) {
    return rate.k == 9 && rate.first == 11 && rate.second == 20 && *rate.combination2.get(7) == 2;
}

// A change is taken or refused as a whole: CardOfAnotherRow and SixCopiesOfACard also send a good
// k of 15, and still the old rate stays. Five copies of a card are accepted and six are not. Row 1
// is different, since sending it is ignored instead of refused; nothing else was sent in that
// case, so the result is a rate made of defaults.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommonWatchTest,
    ::testing::Values(
        ChangeCase{"NewRate", "WEEKENDEVENTRATE", R"({"k": 15, "combination3": {"12": 3, "15": 2}})", false,
                   [](const WeekendEventRate& r) {
                       // first was not sent and falls back to 10, not to the fixture's 11. The
                       // sent cards overwrite entries of the default third row, which still has
                       // five cards with card 12 in second place.
                       return r.k == 15 && r.first == 10 && *r.combination2.get(7) == 1 &&
                              *r.combination3.get(12) == 3 && *r.combination3.get(15) == 2 &&
                              r.combination3.size() == 5 && r.combination3.at_position(1).first == 12;
                   }},
        // A card that never turns up for its row, or a count below 1, would make a prize unwinnable or free.
        ChangeCase{"CardOfAnotherRow", "WEEKENDEVENTRATE", R"({"k": 15, "combination3": {"12": 3, "21": 1}})", false,
                   IsFixtureRate},
        ChangeCase{"CardOfRowOneInRowTwo", "WEEKENDEVENTRATE", R"({"combination2": {"5": 1}})", false, IsFixtureRate},
        ChangeCase{"CountOfZero", "WEEKENDEVENTRATE", R"({"combination4": {"16": 0}})", false, IsFixtureRate},
        ChangeCase{"NegativeCount", "WEEKENDEVENTRATE", R"({"combination2": {"6": -3}})", false, IsFixtureRate},
        ChangeCase{"RowSentAsAnArrayFromCardZero", "WEEKENDEVENTRATE", R"({"combination2": [1, 1]})", false,
                   IsFixtureRate},
        ChangeCase{"RowOneIsNeverTaken", "WEEKENDEVENTRATE", R"({"combination1": {"1": 4, "2": 4}})", false,
                   [](const WeekendEventRate& r) { return r == WeekendEventRate{}; }},
        ChangeCase{"UnreadableRateKeepsTheOld", "WEEKENDEVENTRATE", R"({"k": [1]})", false, IsFixtureRate},
        // Numbers outside their ranges: chances, weights whose sum wraps, a requirement no row could meet.
        ChangeCase{"ChanceAboveAHundred", "WEEKENDEVENTRATE", R"({"k": 2147483647})", false, IsFixtureRate},
        ChangeCase{"NegativeChance", "WEEKENDEVENTRATE", R"({"k": -1})", false, IsFixtureRate},
        ChangeCase{"HugeWeight", "WEEKENDEVENTRATE", R"({"first": 2147483647, "fourth": 99})", false, IsFixtureRate},
        ChangeCase{"NegativeWeight", "WEEKENDEVENTRATE", R"({"second": -2147483648})", false, IsFixtureRate},
        ChangeCase{"SixCopiesOfACard", "WEEKENDEVENTRATE", R"({"k": 15, "combination2": {"8": 6}})", false,
                   IsFixtureRate},
        ChangeCase{"FiveCopiesOfACard", "WEEKENDEVENTRATE", R"({"combination2": {"8": 5}})", false,
                   [](const WeekendEventRate& r) { return *r.combination2.get(8) == 5; }},
        ChangeCase{"HugeRequirement", "WEEKENDEVENTRATE", R"({"combination3": {"12": 2147483647}})", false,
                   IsFixtureRate},
        ChangeCase{"RateThatIsNotAnObject", "WEEKENDEVENTRATE", "17", false, IsFixtureRate},
        ChangeCase{"OtherChildrenAreIgnored", "DailyMissionReward", "99", false, IsFixtureRate},
        ChangeCase{"DatabaseError", "", "", true, IsFixtureRate}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// A server that floods the watch between two frames: the queue stops at its bound, the frame reads only what the
// queue holds, and the log hears of the rest.
TEST_F(RemoteConfigTest, AFloodOfChangesIsBoundedBetweenFrames) {
    Manager& manager = Read(FixtureTree());
    int warnings = 0;
    // Counts warnings from any source while it is registered. It refers to a local, so it has to
    // be removed before the test ends.
    const int sink = engine::Log::AddSink(
        [&](engine::LogLevel level, std::string_view) { warnings += level == engine::LogLevel::Warning; });
    // No frame runs inside the loop, so 4000 events arrive between two frames. Changes are taken
    // in order of arrival: k from 1 to 16 fills the queue and the last of these wins. If the
    // BalloonCount events took room as well, only eight rates would fit and k would end at 8.
    for (int k = 1; k <= 2000; ++k) {
        ASSERT_TRUE(database->NotifyChildChanged("ConfigData/COMMON", "WEEKENDEVENTRATE",
                                                 R"({"k": )" + std::to_string(k) + "}"));
        // Children the manager does not act on take no room.
        ASSERT_TRUE(database->NotifyChildChanged("ConfigData/COMMON", "BalloonCount", std::to_string(k)));
    }
    world().RunFrames(1);
    EXPECT_EQ(manager._weekendEventRate.k, 16) << "the first sixteen were taken, the rest left out";
    // One warning stands for the 1984 rates left out, so a flood cannot fill the log too.
    EXPECT_EQ(warnings, 1);

    ASSERT_TRUE(database->NotifyChildChanged("ConfigData/COMMON", "WEEKENDEVENTRATE", R"({"k": 40})"));
    world().RunFrames(1);
    EXPECT_EQ(manager._weekendEventRate.k, 40) << "the next frame takes changes again";
    // Still one: a frame in which nothing was left out adds no warning.
    EXPECT_EQ(warnings, 1);
    engine::Log::RemoveSink(sink);
}

TEST_F(RemoteConfigTest, TheWatchEndsWithTheManager) {
    Manager& manager = Read(FixtureTree());
    ASSERT_EQ(database->WatchCount("ConfigData/COMMON"), 1);
    // The watch count is checked only after a frame, which gives the destruction time to take
    // effect. From here on the manager reference must not be used.
    engine::GameObject::Destroy(&manager.gameObject());
    world().RunFrames(1);
    EXPECT_EQ(database->WatchCount("ConfigData/COMMON"), 0);
    // A late event finds no one listening.
    EXPECT_TRUE(database->NotifyChildChanged("ConfigData/COMMON", "WEEKENDEVENTRATE", R"({"k": 1})"));
    // Would run anything the late event had queued for the destroyed manager.
    world().RunFrames(1);
}

// ---- Pushing the values into the tables ----

TEST_F(RemoteConfigTest, RefreshDataWritesTheTables) {
    // RefreshData copies fields that are already filled, so Read has to come first. Entries for
    // which nothing was sent must keep the values the tables already had.
    DataManager& data = *DataManager::Instance();
    Manager& manager = Read(FixtureTree());
    int timers = 0, scores = 0;
    Manager::hooks.refreshCookStoreTime = [&] { ++timers; };
    // Goes through Instance() as outside code would, to show that the remote 6 is already in place
    // when the scores are refreshed.
    Manager::hooks.refreshScoreData = [&] {
        ++scores;
        EXPECT_EQ(Manager::Instance()->_coin2, 6);
    };
    manager.RefreshData();
    EXPECT_EQ(timers, 1);
    EXPECT_EQ(scores, 1);

    // Menus by position; the list is shorter than the table.
    ASSERT_GE(data.exportCookMenuList.size(), 4u);
    EXPECT_EQ(data.exportCookMenuList[0].cost, 111);
    EXPECT_EQ(data.exportCookMenuList[2].cost, 333);
    // Three prices were sent, so the fourth menu keeps its 300.
    EXPECT_EQ(data.exportCookMenuList[3].cost, 300);
    // Stores by position.
    EXPECT_EQ(data.exportCookStoreList[1].retype, COOK_STORE_REWARD_TYPE::HINT);
    EXPECT_EQ(data.exportCookStoreList[1].restar, 3);
    EXPECT_EQ(data.exportCookStoreList[1].retime, 45);
    // Two records were sent, so the third store is left alone.
    EXPECT_EQ(data.exportCookStoreList[2].restar, 300);
    // Decks by sid i + 1, whatever their order in the file.
    EXPECT_EQ(data.exportCardDeckDic.get(1)->cost, 1000);
    EXPECT_EQ(data.exportCardDeckDic.get(3)->cost, 3000);
    // The bonuses 9, 8 and 7 belong to sids 1, 2 and 3, so sid 2 gets the 8.
    EXPECT_EQ(data.exportCardDeckDic.get(2)->effect, 8);
    // "4,6,8" on a row of four levels keeps the fourth.
    EXPECT_EQ(data.exportDailyMission[0].level, (std::vector<int>{4, 6, 8, 10}));
    EXPECT_EQ(data.exportDailyMission[1].level, (std::vector<int>{2, 3, 4, 5}));
    // The player's own mission target has to follow the new row, so it is compared at the level
    // the player is on and not at a fixed one.
    const int level = app->UserDailyMission()->_dailyMissionLevel;
    EXPECT_EQ(app->UserDailyMission()->Target(static_cast<DAILY_MISSION>(1)),
              data.exportDailyMission[1].level[static_cast<size_t>(level)]);
    // Lucky rows by id; an id without a row is ignored.
    EXPECT_EQ(UserLuckyCardData::LUCKY_STAR_COST, 60);
    EXPECT_EQ(data.exportLuckBonusList[0].count, 150);
    EXPECT_EQ(data.exportLuckBonusList[0].rate, 60);
    EXPECT_EQ(data.exportLuckBonusList[1].count, 300);
    // The unknown id must not add a row, so the table still has two.
    EXPECT_EQ(data.exportLuckBonusList.size(), 2u);
    EXPECT_EQ(data.exportLuckCardRateList[0].card_rate, 35);
    EXPECT_EQ(data.exportLuckCardRateList[0].win_rate, 55);

    // Ribbons: sid 0 levels 1 to 3 overwritten, level 4 added; store 3's first level overwritten.
    const auto ribbon = [&](int sid, int level) -> const ExportCookRibbon* {
        for (const auto& row : data.exportCookRibbonList) {
            if (row.sid == sid && row.level == level) return &row;
        }
        return nullptr;
    };
    ASSERT_NE(ribbon(0, 4), nullptr);
    EXPECT_EQ(ribbon(0, 4)->cost, 41);
    EXPECT_EQ(ribbon(0, 4)->id, 0);
    EXPECT_EQ(ribbon(0, 1)->bonus, 12);
    EXPECT_EQ(ribbon(3, 1)->cost, 16);
    // Only the first level was sent for store 3, so its second keeps 25.
    EXPECT_EQ(ribbon(3, 2)->cost, 25);
    for (const ExportCookStore& store : data.exportCookStoreList) {
        // Store 3 has ribbon rows of its own, two of them. The other stores share the rows of sid
        // 0, which are four now that level 4 was added.
        const int own = store.sid == 3 ? 3 : 0;
        EXPECT_EQ(store.ribbonDataList.size(), own == 3 ? 2u : 4u) << "store " << store.sid;
        // Adding rows can move the table's storage, so the stores' lists have to be rebuilt after
        // the last row is in; older pointers would refer to freed memory.
        for (const ExportCookRibbon* row : store.ribbonDataList) {
            // Pointers into the table as it is now, not as it was before the rows were added.
            EXPECT_TRUE(row >= data.exportCookRibbonList.data() &&
                        row < data.exportCookRibbonList.data() + data.exportCookRibbonList.size());
            EXPECT_EQ(row->sid, own);
        }
    }
}

// With today's reward taken, RefreshData leaves the mission levels as they were, although the tree
// carries new ones.
TEST_F(RemoteConfigTest, DailyMissionLevelsStayOnceTodaysRewardIsTaken) {
    DataManager& data = *DataManager::Instance();
    // A copy, not a reference, or the comparison at the end would check the table against itself.
    const auto before = data.exportDailyMission[0].level;
    app->UserDailyMission()->_isGetRewardDailyMission = true;
    Read(FixtureTree()).RefreshData();
    EXPECT_EQ(data.exportDailyMission[0].level, before);
}

TEST_F(RemoteConfigTest, BadDailyMissionPartsKeepTheirLevels) {
    DataManager& data = *DataManager::Instance();
    Json tree = FixtureTree();
    // Parts go by position, and an empty part still takes one. 9 and 11 land in the first and
    // fourth places, "x" and the empty part leave 5 and 7, and 12 and 13 lie beyond the four
    // levels and are dropped. The "-" leaves the second row unchanged.
    Common(tree)["DailyMission"] = {"9,x,,11,12,13", "-"};
    Read(tree).RefreshData();
    EXPECT_EQ(data.exportDailyMission[0].level, (std::vector<int>{9, 5, 7, 11}));
    EXPECT_EQ(data.exportDailyMission[1].level, (std::vector<int>{1, 2, 3, 4}));
}

// ---- The mailbox ----

Json Mail(int id, std::vector<std::string> users, std::string start = "2026-03-01T00:00:00",
          std::string end = "2026-03-31T23:59:59") {
    // Ids and counts pair up by position, so item 1 comes 10 times, and that item is the star:
    // each such mail adds 10 to the gift's _star. The times carry no zone and are compared with
    // the local clock.
    return {{"DtStart", start}, {"DtEnd", end},         {"MailBoxId", id},
            {"UserIds", users}, {"ItemIds", {1, 3, 0}}, {"ItemCnt", {10, 2, 100}}};
}

struct MailCase {
    std::string name;
    std::vector<Json> mails;
    // The claimed id before the check. Mails with this id or a lower one are passed over: with 8
    // claimed, mail 7 is skipped and mail 9 is granted.
    int claimed;
    std::string gameServiceId, socialId;
    std::optional<int> stars;  // of the gift; nullopt: no gift
    // The highest id granted, or the old value when there was no gift.
    int claimedAfter;
};

class MailBoxTest : public RemoteConfigTest, public ::testing::WithParamInterface<MailCase> {};

TEST_P(MailBoxTest, ValidMailsAreSummedAndClaimedAtOnce) {
    const MailCase& c = GetParam();
    // Set in memory only, so the store still holds 0 until a gift is claimed. That is why the
    // stored id is expected to be 0 without a gift, even in NothingNew, where the id in memory is
    // 7.
    app->UserSystem()->mailBoxId = c.claimed;
    accounts->userId = c.gameServiceId;
    accounts->facebookUserId = c.socialId;
    Json tree = FixtureTree();
    tree["ConfigData"]["MailBox"] = c.mails;
    Manager& manager = Read(tree);
    // The moment the date cases are built around: BeforeItsStart begins one second later, and
    // StartAndEndAreIncluded has one mail starting and one ending exactly now.
    world().clock().SetLocal(engine::MakeTicks(2026, 3, 2, 10, 0, 0));

    const auto gift = manager.CheckMailBox();
    ASSERT_EQ(gift.has_value(), c.stars.has_value());
    if (gift) EXPECT_EQ(gift->_star, *c.stars);
    EXPECT_EQ(app->UserSystem()->mailBoxId, c.claimedAfter);
    // Stored at once: the claim survives a kill before the player takes the gift.
    EXPECT_EQ(UserStore::LoadUserSystem().userSystem.mailBoxId, gift ? c.claimedAfter : 0);
    EXPECT_FALSE(manager.CheckMailBox()) << "a second check finds nothing new";
}

// A mail reaches the player through "All" or through either of the two account ids; an empty list
// is for no one. Two valid mails of 10 stars add up to 20. A mail that is refused does not raise
// the claimed id, so one that has not started yet can still be granted later.
INSTANTIATE_TEST_SUITE_P(
    Cases, MailBoxTest,
    ::testing::Values(MailCase{"TwoValidMails", {Mail(7, {"All"}), Mail(9, {"All"})}, 5, "", "", 20, 9},
                      MailCase{"AlreadyClaimed", {Mail(7, {"All"}), Mail(9, {"All"})}, 8, "", "", 10, 9},
                      MailCase{"NothingNew", {Mail(7, {"All"})}, 7, "", "", std::nullopt, 7},
                      MailCase{"BeforeItsStart", {Mail(7, {"All"}, "2026-03-02T10:00:01")}, 0, "", "", std::nullopt, 0},
                      MailCase{"StartAndEndAreIncluded",
                               {Mail(7, {"All"}, "2026-03-02T10:00:00"),
                                Mail(8, {"All"}, "2026-01-01T00:00:00", "2026-03-02T10:00:00")},
                               0,
                               "",
                               "",
                               20,
                               8},
                      MailCase{"AfterItsEnd",
                               {Mail(7, {"All"}, "2026-02-01T00:00:00", "2026-03-01T00:00:00")},
                               0,
                               "",
                               "",
                               std::nullopt,
                               0},
                      MailCase{"ForAccountsWhileSignedOut", {Mail(7, {"g-1", "f-1"})}, 0, "", "", std::nullopt, 0},
                      MailCase{"ForTheSocialAccount", {Mail(7, {"g-1", "f-1"})}, 0, "", "f-1", 10, 7},
                      MailCase{"ForTheGameServiceAccount", {Mail(7, {"g-1"})}, 0, "g-1", "", 10, 7},
                      MailCase{"ForSomeoneElse", {Mail(7, {"g-2"})}, 0, "g-1", "f-1", std::nullopt, 0},
                      MailCase{"NoAddressees", {Mail(7, {})}, 0, "g-1", "", std::nullopt, 0}),
    [](const ::testing::TestParamInfo<MailCase>& info) { return info.param.name; });

// The first two ids pair with the two counts: item 6 gives three blue stars and item 4 one
// shuffle. Items 5, 2 and 3 have no count and must add nothing, which comparing the whole gift
// makes sure of.
TEST_F(RemoteConfigTest, AMailGrantsOnlyItemsThatHaveACount) {
    Json tree = FixtureTree();
    Json mail = Mail(7, {"All"});
    mail["ItemIds"] = {6, 4, 5, 2, 3};
    mail["ItemCnt"] = {3, 1};
    tree["ConfigData"]["MailBox"] = {mail};
    const auto gift = Read(tree).CheckMailBox();
    ASSERT_TRUE(gift);
    CRecieveItem expected;
    expected._blueStar = 3;
    expected._shuffle = 1;
    EXPECT_EQ(*gift, expected);
}

// The fixture's mails are still in the tree, but with the flag off they give no gift and the
// claimed id stays 0.
TEST_F(RemoteConfigTest, NoMailboxWithoutTheCheck) {
    Json tree = FixtureTree();
    Common(tree)["MailBoxCheck"] = false;
    EXPECT_FALSE(Read(tree).CheckMailBox());
    EXPECT_EQ(app->UserSystem()->mailBoxId, 0);
}

// ---- Small rules ----

TEST_F(RemoteConfigTest, LuckyCardDaysFollowTheList) {
    Json tree = FixtureTree();
    // Five entries cover Sunday to Thursday. Friday and Saturday lie past the end of the list and
    // count as off.
    Common(tree)["LuckyCardEnable"] = {true, true, false, true, true};
    Manager& manager = Read(tree);
    // 2026-03-01 is a Sunday.
    const bool expected[] = {true, true, false, true, true, false, false};
    for (int day = 0; day < 7; ++day) {
        world().clock().SetLocal(engine::MakeTicks(2026, 3, 1 + day, 12));
        EXPECT_EQ(manager.CheckLuckyCardEnable(), expected[day]) << "day " << day;
    }
}

// The streak sets a base of 25 up to 10 wins, 50 from 11, 75 from 31, 100 at 61 and 125 at 101,
// and each keep doubles it. The cap of 800 applies to the price, not to the number of keeps: a
// streak of 200 kept three times would cost 125 * 8 = 1000 and is cut to 800. Negative keeps count
// as none, and a huge number must reach the cap without overflowing.
TEST(WinsInaRowKeepTest, PriceDoublesPerKeepUpToTheCap) {
    const CWinsInaRowKeep keep;
    struct Case {
        int streak, keeps, price;
    };
    const Case cases[] = {{8, 0, 25},   {10, 1, 50},   {11, 0, 50}, {30, 0, 50},         {31, 0, 75},
                          {61, 0, 100}, {101, 0, 125}, {8, 2, 100}, {8, 4, 400},         {8, 5, 800},
                          {8, 6, 800},  {200, 3, 800}, {0, -3, 25}, {8, 2000000000, 800}};
    for (const Case& c : cases) {
        EXPECT_EQ(keep.GetStartValue(c.streak, c.keeps), c.price) << c.streak << " kept " << c.keeps;
    }
}

}  // namespace
