// The automatic cloud save against the loopback game server, played through the game's input: a signed-in player
// with automatic sync on wins matches; after a result the lobby's queue uploads once seven saves and three minutes
// have passed since the last upload, the run's first call goes after the day's retention, and a download reads the
// copy back equal.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "GameLaunch.h"
#include "TowerDriver.h"
#include "WonMatch.h"
#include "account/server/NetworkManager.h"
#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/saves/UserStore.h"
#include "engine/system/Settings.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "services/GameServerPeer.h"

namespace {

// Signed in to the game services as one player.
struct SignedIn : ISignInServices {
    explicit SignedIn(std::string id) : id(std::move(id)) {}
    bool IsLogin() const override { return true; }
    std::string UserID() const override { return id; }
    bool IsAppleLogin() const override { return false; }
    std::string AppleUserID() const override { return {}; }
    bool IsFacebookLogedIn() const override { return false; }
    std::string FacebookUserId() const override { return {}; }
    std::string id;
};

struct NoPurchaseTower : IMatchTower {
    bool IsExistNextRestaurant() const override { return true; }
};

int Uploads(const test::GameServerPeer& peer) {
    const nlohmann::json state = peer.State();
    int n = 0;
    for (const auto& request : state["requests"]) n += request.value("cmd", "") == "UserDataUpload";
    return n;
}

void FirstRun(test::GameLaunch& game, const test::GameServerPeer& peer) {
    test::TestWorld& world = game.world();

    game.LaunchReturningPlayer();
    ASSERT_TRUE(game.RunUntilLobby());
    // The tower is not what this test is about: no menu purchase comes between a result and the lobby's queue.
    test::GameLaunch::Stage()->Neighbours().tower = std::make_shared<NoPurchaseTower>();
    // Nor the card shop the queue offers every few lobby visits.
    if (FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing()) remote->_cardShopOpen = 1 << 20;
    AppManager* app = AppManager::Existing();
    app->UserOption()->autoSync = true;
    app->UserSystem()->syncPlatform = PLATFORM_KIND::GoogleGames;
    app->UserSystem()->syncID = "g-e2e";
    app->UserSystemSave();
    app->UserInfoSave();

    test::TowerDriver driver(game);
    const auto playOne = [&] {
        ASSERT_TRUE(driver.StartMatchByTap());
        ASSERT_TRUE(driver.WinMatchThroughResult());
        ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::StartPromptTakesTouches(); }, 3000))
            << (UIPopupBase::CurrentPopup() ? UIPopupBase::CurrentPopup()->PopupTag() : "no popup") << " status "
            << int(test::GameLaunch::Stage()->GetGameStatus());
    };
    const auto waitUploads = [&](int n) {
        return test::WaitFor([&] { return Uploads(peer) >= n && !app->autoSyncFlag.isSyncing; }, 15,
                             [&] { world.RunFrames(1); });
    };

    // The first result: seven saves have long passed and no upload ever ran, so the queue uploads.
    playOne();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(waitUploads(1));
    EXPECT_EQ(Uploads(peer), 1);
    const auto state = peer.State();
    EXPECT_EQ(state["violations"], nlohmann::json::array()) << state["violations"].dump();
    const auto& requests = state["requests"];
    ASSERT_GE(requests.size(), 2u);
    for (const auto& request : requests) {
        if (request["cmd"] == "UserAnalytics") {
            EXPECT_EQ(request["seed"], 1) << "the day's retention is sent first";
        } else if (request["cmd"] == "UserDataUpload") {
            EXPECT_EQ(request["seed"], 2);
        }
    }
    EXPECT_EQ(state["retention"].begin()->size(), 1u) << "one launch day";

    // The next result comes before three minutes have passed: no upload, whatever the saves.
    world.clock().AdvanceSeconds(60);
    playOne();
    if (::testing::Test::HasFatalFailure()) return;
    world.RunFrames(30);
    EXPECT_EQ(Uploads(peer), 1);

    // Three minutes after the upload, the next result uploads again.
    world.clock().AdvanceSeconds(130);
    playOne();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(waitUploads(2));

    // The copy the server keeps reads back as the record the player has now.
    std::optional<UserInfoData> copy;
    int code = -100;
    NetworkManager::Instance()->UserInfoDownload("g-e2e",
                                                 [&](const ApiResult& r, const std::optional<UserInfoData>& u) {
                                                     code = r.code;
                                                     copy = u;
                                                 });
    ASSERT_TRUE(test::WaitFor([&] { return code != -100; }, 15, [&] { world.RunFrames(1); }));
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->uid, app->UserInfo()->uid);
    EXPECT_EQ(UserStore::ToJson(*copy), UserStore::ToJson(*app->UserInfo()));
}
// A run of the game against the peer: the peer's address, a reachable network and a player signed in.
void PointAt(const test::GameServerPeer& peer) {
    engine::Settings::Set("gameServer.releaseUrl", peer.Endpoint());
    engine::Settings::Set("network.reachable", "true");
    AppServices::SetSignIn(std::make_shared<SignedIn>("g-e2e"));
}

TEST(CloudSync, TheQueueUploadsAfterSevenSavesAndThreeMinutesAndTheCopyReadsBack) {
    engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
    test::GameServerPeer peer;
    ASSERT_TRUE(peer.Started());
    test::KillCopy leftBehind;
    engine::Ticks endOfFirstRun = 0;
    {
        test::GameLaunch game;
        test::TestWorld& world = game.world();
        PointAt(peer);
        FirstRun(game, peer);
        if (::testing::Test::HasFatalFailure()) return;
        leftBehind.Take(world.prefsPath());
        endOfFirstRun = world.clock().NowUtc();
    }

    // Another run the same day, on what the first left: its first upload goes without a retention entry.
    test::GameLaunch again;
    leftBehind.Restore(again.world().prefsPath());
    again.world().clock().SetUtc(endOfFirstRun);
    PointAt(peer);
    again.LaunchReturningPlayer();
    ASSERT_TRUE(again.RunUntilLobby());
    test::GameLaunch::Stage()->Neighbours().tower = std::make_shared<NoPurchaseTower>();
    test::TowerDriver driver(again);
    ASSERT_TRUE(driver.StartMatchByTap());
    ASSERT_TRUE(driver.WinMatchThroughResult());
    ASSERT_TRUE(test::WaitFor([&] { return Uploads(peer) >= 3; }, 15, [&] { again.world().RunFrames(1); }));
    const nlohmann::json after = peer.State();
    int retention = 0;
    for (const auto& request : after["requests"]) retention += request["cmd"] == "UserAnalytics";
    EXPECT_EQ(retention, 1) << "one retention upload for the day";
    EXPECT_TRUE(after["seedsFromOne"]) << "each run counts its seeds from 1";
    EXPECT_EQ(after["violations"], nlohmann::json::array()) << after["violations"].dump();
}

}  // namespace
