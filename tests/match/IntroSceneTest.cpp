// The intro scene's start-up on the fixed frame clock of the test world: the order of its steps, the update offer
// and the wait for the remote configuration.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameLaunch.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/remote/FirebaseMessageManager.h"
#include "data/tables/DataManager.h"
#include "engine/objects/SceneManager.h"
#include "engine/system/Settings.h"
#include "engine/timing/Time.h"
#include "framework/core/ObjectPool.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "platform/PlatformSdk.h"
#include "platform/Reachability.h"
#include "platform/database/FakeRealtimeDatabase.h"
#include "services/AdsManager.h"
#include "services/AppsFlyerManager.h"
#include "services/FacebookManager.h"
#include "services/FireBaseAnalyticsManager.h"
#include "services/FirebaseCrashlyticsManager.h"
#include "services/LocalNotiManager.h"

namespace {

using State = IntroScene::State;

class IntroSceneTest : public ::testing::Test {
protected:
    IntroScene& Intro() {
        IntroScene* intro = test::GameLaunch::Intro();
        EXPECT_NE(intro, nullptr);
        return *intro;
    }
    // Frames run until the intro is in that state (or gone, for ExitState's hand-over); answers the frames run.
    int FramesUntil(State state, int maxFrames = 2000) {
        for (int frames = 0; frames <= maxFrames; ++frames) {
            IntroScene* intro = test::GameLaunch::Intro();
            if (intro && intro->CurrentState() == state) return frames;
            game.world().RunFrames(1);
        }
        ADD_FAILURE() << "never reached state " << static_cast<int>(state);
        return -1;
    }
    static bool Started(auto* manager) { return manager && manager->_isInit; }

    // A reachable network and the remote configuration from the fixture's database file.
    void UseFixtureDatabase() {
        auto reach = std::make_shared<platform::FakeReachability>();
        platform::Reachability::SetCurrent(reach);
        engine::Settings::Set("network.reachable", "true");
        engine::Settings::Set("services.realtimeDatabase", "file");
        engine::Settings::Set("services.realtimeDatabaseFile",
                              std::string(VT_TEST_DATA_DIR) + "/remoteconfig/database.json");
    }

    test::GameLaunch game;
};

TEST_F(IntroSceneTest, StartUpStepsRunInOrder) {
    auto dependencies = std::make_shared<platform::FakeServiceDependencies>();
    auto social = std::make_shared<platform::FakeSocialNetwork>();
    platform::ServiceDependencies::SetCurrent(dependencies);
    platform::SocialNetwork::SetCurrent(social);
    game.Launch();

    // Awaking: the user records and the tables come first.
    ASSERT_NE(AppManager::Existing(), nullptr);
    ASSERT_NE(DataManager::Existing(), nullptr);
    EXPECT_EQ(Intro().CurrentState(), State::StartState);
    EXPECT_EQ(FramesUntil(State::InitState), 1) << "the tables are loaded by the first test, one frame in";

    // Steps 1 to 3 in the entry frame; then the intro waits for the social client.
    EXPECT_TRUE(Started(AppsFlyerManager::Existing()));
    EXPECT_EQ(social->inits, 1);
    EXPECT_EQ(dependencies->checks, 1);
    EXPECT_TRUE(Started(LocalNotiManager::Existing()));
    EXPECT_NE(ObjectPool::Existing(), nullptr);
    game.world().RunFrames(10);
    EXPECT_FALSE(social->limitedDataUse);
    EXPECT_FALSE(Started(FirebaseCrashlyticsManager::Existing()));

    social->CompleteInit();
    game.world().RunFrames(1);
    EXPECT_TRUE(social->limitedDataUse);
    EXPECT_FALSE(Started(FirebaseCrashlyticsManager::Existing())) << "the dependency check has not answered";
    EXPECT_FALSE(Started(AdsManager::Existing()));
    EXPECT_EQ(Intro()._op, nullptr);

    // The answer releases step 6 and advertising in the very next frame.
    dependencies->Respond(true);
    game.world().RunFrames(1);
    EXPECT_TRUE(AppManager::Existing()->_isCompleteDependency);
    EXPECT_TRUE(Started(AdsManager::Existing()));
    EXPECT_TRUE(Started(FirebaseCrashlyticsManager::Existing()));
    EXPECT_FALSE(FirebaseCrashlyticsManager::Existing()->_isAvailable) << "no crash reporting on the desktop";
    EXPECT_NE(FirebaseMessageManager::Existing(), nullptr);
    EXPECT_TRUE(FirebaseDatabaseManager::Existing()->_getConfigData) << "offline: the read completed at once";
    EXPECT_TRUE(Started(FireBaseAnalyticsManager::Existing()));
    ASSERT_NE(Intro()._op, nullptr);
    EXPECT_FALSE(Intro()._op->allowSceneActivation);
    EXPECT_EQ(Intro().CurrentState(), State::InitState);

    // The timed wait of 2 s, then LoginState; offline it goes on to ExitState in that same frame.
    const int framesToExit = FramesUntil(State::ExitState) + 1;
    EXPECT_NEAR(framesToExit * game.world().frameTime(), IntroScene::kInitWaitSeconds, 0.03)
        << "the offline configuration costs no wait";
    EXPECT_FALSE(Intro().is_app_update);

    EXPECT_TRUE(game.world().RunUntil([] { return test::GameLaunch::Intro() == nullptr; }, 5));
    EXPECT_NE(test::GameLaunch::Stage(), nullptr) << "the main scene took over";
    EXPECT_NE(AppManager::Existing(), nullptr) << "the managers live on";
}

// A social client that never reports the end of its start holds the intro for a bounded time only; before, the
// start waited for it for ever.
TEST_F(IntroSceneTest, ASilentSocialClientHoldsTheStartForABoundedTime) {
    auto social = std::make_shared<platform::FakeSocialNetwork>();
    platform::SocialNetwork::SetCurrent(social);
    game.Launch();
    FramesUntil(State::InitState);
    // Offline, LoginState goes on to ExitState in its entry frame.
    const int frames = FramesUntil(State::ExitState) + 1;
    EXPECT_NEAR(frames * game.world().frameTime(), IntroScene::kSocialInitWaitSeconds + IntroScene::kInitWaitSeconds,
                0.1);
    EXPECT_TRUE(FacebookManager::Existing()->isInit);
    EXPECT_FALSE(FacebookManager::Existing()->_isInitialized);
    EXPECT_TRUE(social->limitedDataUse);
}

TEST_F(IntroSceneTest, AFailedDependencyCheckKeepsTheDefaults) {
    auto dependencies = std::make_shared<platform::FakeServiceDependencies>();
    dependencies->canStart = false;
    platform::ServiceDependencies::SetCurrent(dependencies);
    UseFixtureDatabase();
    game.Launch();
    EXPECT_GE(FramesUntil(State::ExitState), 0);
    EXPECT_FALSE(AppManager::Existing()->_isCompleteDependency);
    EXPECT_FALSE(FirebaseDatabaseManager::Existing()->_successGetFirebaseData);
    EXPECT_FALSE(Started(AdsManager::Existing())) << "advertising waits for an answer that never came";
}

TEST_F(IntroSceneTest, TheBackKeyClosesTheUpdateOfferAndTheStartGoesOn) {
    UseFixtureDatabase();  // its AppVersion is "1.5.0"
    game.Launch();
    ASSERT_GE(FramesUntil(State::LoginState), 0);
    game.world().RunFrames(30);  // past the offer's opening animation, during which the key is ignored
    ASSERT_TRUE(Intro().is_app_update);
    ASSERT_NE(UIPopupBase::GetPopupTagName(IntroScene::kAppUpdateTag), nullptr);
    game.world().RunFrames(300);
    EXPECT_EQ(Intro().CurrentState(), State::LoginState) << "the start waits while the offer is open";

    game.world().Back();
    EXPECT_GE(FramesUntil(State::ExitState, 30), 0);
    EXPECT_EQ(UIPopupBase::PopupCount(), 0);
    EXPECT_TRUE(game.RunUntilLobby());
}

TEST_F(IntroSceneTest, AConfigurationThatNeverArrivesCostsTheWaitOnce) {
    UseFixtureDatabase();
    auto database = std::make_shared<platform::FakeRealtimeDatabase>();
    database->HoldReads(true);
    platform::RealtimeDatabase::SetCurrent(database);
    game.Launch();
    ASSERT_GE(FramesUntil(State::LoginState), 0);
    const int waited = FramesUntil(State::ExitState);
    EXPECT_NEAR(waited * game.world().frameTime(), IntroScene::kConfigWaitSeconds, 0.05);
    EXPECT_FALSE(Intro().is_app_update);
    ASSERT_TRUE(game.RunUntilLobby());

    // A restart in the same process asks again and does not wait for the silent database a second time.
    // As a button would: inside a frame, so the old managers are gone before the intro scene is built again.
    AppManager::ActionPush([] { AppManager::Existing()->AppRestart(true); });
    game.world().RunFrames(1);
    ASSERT_NE(test::GameLaunch::Intro(), nullptr);
    const int restartFrames = FramesUntil(State::ExitState);
    EXPECT_NEAR(restartFrames * game.world().frameTime(), IntroScene::kInitWaitSeconds, 0.1);
    EXPECT_GE(database->ReadCount(), 2);
}

}  // namespace
