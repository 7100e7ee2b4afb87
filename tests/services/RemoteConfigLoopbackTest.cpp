// The remote configuration end to end: the game's manager reads the tree from the loopback peer over the REST
// client the settings choose, applies it to the tables, and takes a change the peer makes while frames run.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "data/remote/RemoteConfigFixture.h"
#include "platform/database/RestRealtimeDatabase.h"
#include "services/LoopbackPeer.h"

namespace {

using Manager = FirebaseDatabaseManager;

class RemoteConfigLoopbackTest : public test::RemoteConfigTest {
protected:
    // The settings' choice of client, pointed at the given address.
    Manager& Start(const std::string& url, int readTimeoutMs = 3000) {
        engine::Settings::Set("services.realtimeDatabase", "rest");
        engine::Settings::Set("services.realtimeDatabaseUrl", url);
        engine::Settings::Set("services.realtimeDatabaseConnectTimeoutMs", "1000");
        engine::Settings::Set("services.realtimeDatabaseReadTimeoutMs", std::to_string(readTimeoutMs));
        engine::Settings::Set("services.realtimeDatabaseRetrySeconds", "0.1");
        platform::RealtimeDatabase::SetCurrent(nullptr);
        EXPECT_EQ(platform::RealtimeDatabase::Current()->Kind(), "rest");
        Manager& manager = *Manager::Instance();
        manager.FirebaseDataInit();
        manager.GetConfigData();
        return manager;
    }

    // Frames go on while waiting, as the game's do.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        return test::WaitFor(done, seconds, [this] { world().RunFrames(1); });
    }
};

TEST_F(RemoteConfigLoopbackTest, TheTreeIsReadAppliedAndWatched) {
    test::RealtimeDbPeer peer;
    ASSERT_TRUE(peer.Started());
    Manager& manager = Start(peer.Url());
    ASSERT_TRUE(RunUntil([&] { return manager._getConfigData; }));

    EXPECT_TRUE(manager._successGetFirebaseData);
    EXPECT_EQ(manager._marketUrl, "https://store.example/apps/vellotide-remote");
    EXPECT_EQ(app->MarketUrl, manager._marketUrl);
    EXPECT_EQ(manager._gameCountFullBanner, (std::array<int, 3>{7, 6, 5})) << "an array sent as an object";
    EXPECT_EQ(manager._timeBonusMin, (std::vector<int>{1000, 500, 100}));
    EXPECT_EQ(manager._coin4, -4);
    EXPECT_EQ(manager.AppVersion, std::string("1.5.0"));
    ASSERT_TRUE(manager._isEventAdded) << "the whole tree was read";

    DataManager& data = *DataManager::Instance();
    manager.RefreshData();
    EXPECT_EQ(data.exportCookMenuList[0].cost, 111);
    EXPECT_EQ(data.exportCardDeckDic.get(2)->cost, 2000);

    auto& client = static_cast<platform::RestRealtimeDatabase&>(*platform::RealtimeDatabase::Current());
    // The peer holds the stream before it answers, so the changes below reach it after the first picture.
    ASSERT_TRUE(RunUntil([&] { return client.ConnectedWatches() == 1; }));

    ASSERT_EQ(peer.Request("PUT", "/ConfigData/COMMON/WEEKENDEVENTRATE.json",
                           R"({"k": 13, "fourth": 44, "combination4": {"16": 2}})"),
              200);
    ASSERT_TRUE(RunUntil([&] { return manager._weekendEventRate.k == 13; }));
    EXPECT_EQ(manager._weekendEventRate.fourth, 44);
    EXPECT_EQ(*manager._weekendEventRate.combination4.get(16), 2);
    EXPECT_EQ(*manager._weekendEventRate.combination4.get(17), 1);

    // Only the weekend rate is taken while the game runs.
    ASSERT_EQ(peer.Request("PUT", "/ConfigData/COMMON/DailyMissionReward.json", "99"), 200);
    ASSERT_EQ(peer.Request("PUT", "/ConfigData/COMMON/WEEKENDEVENTRATE/k.json", "14"), 200);
    ASSERT_TRUE(RunUntil([&] { return manager._weekendEventRate.k == 14; }));
    EXPECT_EQ(manager._dailyMissionRewardCount, 6);

    // A rate the game cannot read leaves the one it has, in every frame until a readable one comes (the events
    // of one stream arrive in order, so the readable one comes last).
    ASSERT_EQ(peer.Request("PUT", "/ConfigData/COMMON/WEEKENDEVENTRATE/k.json", R"("many")"), 200);
    ASSERT_EQ(peer.Request("PUT", "/ConfigData/COMMON/WEEKENDEVENTRATE/first.json", "1"), 200);
    ASSERT_EQ(peer.Request("PUT", "/ConfigData/COMMON/WEEKENDEVENTRATE/k.json", "15"), 200);
    bool kept = true;
    ASSERT_TRUE(test::WaitFor([&] { return manager._weekendEventRate.k == 15; }, 10,
                              [&] {
                                  world().RunFrames(1);
                                  const WeekendEventRate& rate = manager._weekendEventRate;
                                  kept = kept && ((rate.k == 14 && rate.first == 10) || rate.k == 15);
                              }));
    EXPECT_TRUE(kept) << "the rate as last taken while the node could not be read";
    EXPECT_EQ(manager._weekendEventRate.first, 1) << "the node as the server now holds it";
    EXPECT_EQ(manager._weekendEventRate.fourth, 44);
}

struct BadServerCase {
    std::string name;
    std::string mode;
    bool down;
};

class RemoteConfigBadServerTest : public RemoteConfigLoopbackTest,
                                  public ::testing::WithParamInterface<BadServerCase> {};

TEST_P(RemoteConfigBadServerTest, TheGameGoesOnWithItsDefaults) {
    const BadServerCase& c = GetParam();
    test::RealtimeDbPeer::Options options;
    options.mode = c.mode;
    options.delaySeconds = 8;
    test::RealtimeDbPeer peer(options);
    ASSERT_TRUE(peer.Started());
    const std::string url = c.down ? "http://127.0.0.1:" + std::to_string(test::ClosedPort()) : peer.Url();
    Manager& manager = Start(url, 500);
    ASSERT_TRUE(RunUntil([&] { return manager._getConfigData; }, 5)) << "the read ends within its time-out";
    EXPECT_FALSE(manager._successGetFirebaseData);
    EXPECT_FALSE(manager._isEventAdded);
    EXPECT_EQ(manager._coin1, 2);
    EXPECT_EQ(manager._marketUrl, engine::Settings::GetString("links.market"));
    EXPECT_FALSE(manager.AppVersion) << "no update is offered";
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoteConfigBadServerTest,
                         ::testing::Values(BadServerCase{"Down", "normal", true}, BadServerCase{"Slow", "slow", false},
                                           BadServerCase{"Garbage", "garbage", false},
                                           BadServerCase{"ServerError", "status", false}),
                         [](const ::testing::TestParamInfo<BadServerCase>& info) { return info.param.name; });

}  // namespace
