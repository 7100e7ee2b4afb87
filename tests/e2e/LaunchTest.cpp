// The game launched headless as a player starts it: on a fresh data folder, again on the folder it left, and with
// the remote configuration read from a database file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameLaunch.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/saves/EncryptedPrefs.h"
#include "data/saves/UserStore.h"
#include "data/tables/DataManager.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/system/Settings.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "platform/Reachability.h"

namespace {

TEST(Launch, AFreshDataFolderReachesTheLobbyAndARestartReachesItAgain) {
    test::GameLaunch game;
    ASSERT_FALSE(engine::PlayerPrefs::HasKey(EncryptedPrefs::EntryName(UserStore::UserInfoKey)));
    game.Launch();
    ASSERT_TRUE(game.RunUntilLobby());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(EncryptedPrefs::EntryName(UserStore::UserInfoKey)))
        << "a first start stores its user tree";
    EXPECT_EQ(test::GameLaunch::Intro(), nullptr);

    // As a button would: inside a frame, so the old managers are gone before the intro scene is built again.
    AppManager::ActionPush([] { AppManager::Existing()->AppRestart(true); });
    game.world().RunFrames(1);
    ASSERT_NE(test::GameLaunch::Intro(), nullptr);
    ASSERT_TRUE(game.RunUntilLobby());
    EXPECT_NE(AppManager::Existing(), nullptr);
}

TEST(Launch, TheRemoteConfigurationIsReadAndApplied) {
    test::GameLaunch game;
    platform::Reachability::SetCurrent(std::make_shared<platform::FakeReachability>());
    engine::Settings::Set("services.realtimeDatabase", "file");
    engine::Settings::Set("services.realtimeDatabaseFile",
                          std::string(VT_TEST_DATA_DIR) + "/remoteconfig/database.json");
    game.Launch();
    // The fixture's version is newer than the build's: the offer is closed with the back key.
    ASSERT_TRUE(game.world().RunUntil([] { return UIPopupBase::GetPopupTagName(IntroScene::kAppUpdateTag); }));
    game.world().RunFrames(30);  // past its opening animation, during which the key is ignored
    game.world().Back();
    ASSERT_TRUE(game.RunUntilLobby());

    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    ASSERT_NE(remote, nullptr);
    EXPECT_TRUE(remote->_successGetFirebaseData);
    EXPECT_EQ(remote->AppVersion, std::string("1.5.0"));
    EXPECT_EQ(DataManager::Existing()->exportCookMenuList[0].cost, 111) << "the menu prices reached the tables";
}

}  // namespace
