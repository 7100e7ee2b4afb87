/*
 * Checks what the platform popup records when a player links a game account: the account id and
 * kind, the automatic-upload option and what of these reaches the saved data. Start installs fake
 * reachability and game services, launches to the lobby and fills the fixture's app and services.
 * Tests then put the link into a known state, push the popup and either call its handlers directly
 * or tap its buttons. Direct calls test the linking itself; taps also test whether the popup
 * accepts input yet.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameLaunch.h"
#include "account/link/UIPopupPlatform.h"
#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/saves/UserStore.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "platform/GameServices.h"
#include "platform/Reachability.h"

namespace test {
namespace {

// Both members are filled by Start and replaced when it runs again, so a test that launches
// several games works with the current one.
class AccountLinkTest : public ::testing::Test {
protected:
    void Start(GameLaunch& game) {
        auto reach = std::make_shared<platform::FakeReachability>();
        reach->reachable = true;
        // The fakes are made current before the launch, so the game finds them from its first
        // frame.
        platform::Reachability::SetCurrent(reach);
        services = std::make_shared<platform::FakeGameServices>();
        // The id of the signed-in account, and so the one that a successful link writes to syncID.
        services->userId = "play-2";
        platform::GameServices::SetCurrent(services);
        game.LaunchReturningPlayer();
        ASSERT_TRUE(game.RunUntilLobby());
        app = AppManager::Existing();
        ASSERT_TRUE(app && app->UserSystem() && app->UserOption());
    }
    // Empty both when no popup is open and when the top one has no text.
    static std::string TopText() {
        UIPopupBase* top = UIPopupBase::CurrentPopup();
        return top && top->PopupText() ? *top->PopupText() : std::string();
    }

    std::shared_ptr<platform::FakeGameServices> services;
    AppManager* app = nullptr;
};

TEST_F(AccountLinkTest, LinkingAnotherAccountReplacesTheLinkAndSwitchesTheAutomaticUploadOff) {
    struct Case {
        const char* what;
        std::string earlierId;
        bool autoSyncAfter;
    };
    // The signed-in account is "play-2". An earlier link to "play-1" is therefore replaced and the
    // upload goes off, while an earlier "play-2" is the same account and leaves it on.
    for (const Case& c : {Case{"another account", "play-1", false}, Case{"the same account again", "play-2", true}}) {
        SCOPED_TRACE(c.what);
        GameLaunch game;
        Start(game);
        if (HasFatalFailure()) return;
        app->UserSystem()->syncPlatform = PLATFORM_KIND::GoogleGames;
        app->UserSystem()->syncID = c.earlierId;
        // Switched on and saved first, so that a false value afterwards can come only from the
        // linking.
        app->SetAutoDataSync(true);
        app->UserInfoSave();
        auto* popup = dynamic_cast<UIPopupPlatform*>(UIPopupBase::Push(UIPopupPlatform::kTag));
        ASSERT_TRUE(popup);
        game.world().RunFrames(30);
        popup->OnClickGoogleGames();
        EXPECT_EQ(services->signIns, 0) << "already signed in: linked at once";
        EXPECT_EQ(app->UserSystem()->syncID, "play-2");
        EXPECT_EQ(app->UserSystem()->syncPlatform, PLATFORM_KIND::GoogleGames);
        EXPECT_EQ(app->UserOption()->autoSync, c.autoSyncAfter);
        // Loaded again from the store, because the checks above see just the copy in memory. The
        // option and the link are read through two separate loads, so each is checked in its own
        // record.
        const UserStore::UserInfoLoad stored = UserStore::LoadUserInfo(AppLanguage::ENG);
        ASSERT_FALSE(stored.isNewUser);
        ASSERT_TRUE(stored.userInfo.option);
        EXPECT_EQ(stored.userInfo.option->autoSync, c.autoSyncAfter) << "and that is saved";
        EXPECT_EQ(UserStore::LoadUserSystem().userSystem.syncID, "play-2");
    }
}

TEST_F(AccountLinkTest, AnAccountButtonTakesTapsOnlyOnceThePopupHasOpened) {
    GameLaunch game;
    Start(game);
    if (HasFatalFailure()) return;
    // With no link to begin with, a non-empty syncID is proof that a tap was taken.
    app->UserSystem()->syncID.clear();
    app->UserSystem()->syncPlatform = PLATFORM_KIND::NONE;
    auto* popup = dynamic_cast<UIPopupPlatform*>(UIPopupBase::Push(UIPopupPlatform::kTag));
    ASSERT_TRUE(popup);
    // Pops the popup when it sends its message; without a handler here the test would leave that
    // message unanswered.
    popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
    // Few enough frames that the opening tween is still running, which the next assertion makes
    // sure of.
    game.world().RunFrames(2);
    ASSERT_TRUE(popup->IsPopupTweening()) << "still opening";
    engine::Transform* google = popup->transform().Find("UIGrid/GoogleGames");
    ASSERT_TRUE(google);
    // A tap while it opens would link an account the popup could not close on: it is not taken.
    ASSERT_TRUE(game.world().Tap(google->gameObject()));
    EXPECT_TRUE(app->UserSystem()->syncID.empty());

    // The Ref is tested before use in the wait below, so a popup destroyed meanwhile makes the
    // wait fail instead of being read.
    engine::Ref<UIPopupPlatform> ref(popup);
    ASSERT_TRUE(game.world().RunUntil([&] { return ref && ref->IsCanTouch(); }, 200));
    // The same button and the same tap as before; the popup's readiness is what has changed.
    ASSERT_TRUE(game.world().Tap(google->gameObject()));
    EXPECT_EQ(app->UserSystem()->syncID, "play-2");
    EXPECT_TRUE(game.world().RunUntil([] { return UIPopupBase::GetPopupTagName("ui_popup_datasync") != nullptr; }, 200))
        << "the link leads on to the data sync";
}

// A second account button tapped while the first one's sign-in runs starts nothing and leaves the kind being
// linked alone: the running sign-in's answer records the account kind it was started for.
TEST_F(AccountLinkTest, ASecondAccountTapDuringASignInLeavesTheKindBeingLinked) {
    GameLaunch game;
    Start(game);
    if (HasFatalFailure()) return;
    app->UserSystem()->syncID.clear();
    app->UserSystem()->syncPlatform = PLATFORM_KIND::NONE;
    // Signed out, the popup has to start a sign-in instead of linking at once, and holdSignIn
    // keeps it unanswered until Answer() is called. That opens the gap in which the other buttons
    // are pressed.
    services->signedIn = false;
    services->holdSignIn = true;
    auto* popup = dynamic_cast<UIPopupPlatform*>(UIPopupBase::Push(UIPopupPlatform::kTag));
    ASSERT_TRUE(popup);
    popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
    engine::Ref<UIPopupPlatform> ref(popup);
    ASSERT_TRUE(game.world().RunUntil([&] { return ref && ref->IsCanTouch(); }, 200));

    popup->OnClickGoogleGames();
    ASSERT_EQ(services->signIns, 1) << "the game-services sign-in runs";
    // Called directly rather than tapped, so the handlers themselves have to turn the second
    // account down.
    popup->OnClickFacebook();
    popup->OnClickAppleLogin();
    EXPECT_EQ(popup->platformKind, PLATFORM_KIND::GoogleGames);

    // No frame runs between the answer and the checks, so the link must be recorded and saved
    // within this call.
    services->Answer();
    EXPECT_EQ(app->UserSystem()->syncPlatform, PLATFORM_KIND::GoogleGames);
    EXPECT_EQ(app->UserSystem()->syncID, "play-2");
    EXPECT_EQ(UserStore::LoadUserSystem().userSystem.syncPlatform, PLATFORM_KIND::GoogleGames);
}

TEST_F(AccountLinkTest, TheOnSwitchOnlyExplainsWhileTheUploadIsOff) {
    GameLaunch game;
    Start(game);
    if (HasFatalFailure()) return;
    // Upload off is the state under test: pressing the on switch then shows a text and leaves the
    // option false.
    app->SetAutoDataSync(false);
    auto* popup = dynamic_cast<UIPopupPlatform*>(UIPopupBase::Push(UIPopupPlatform::kTag));
    ASSERT_TRUE(popup);
    game.world().RunFrames(30);
    popup->OnClickAutoSyncEnable();
    game.world().RunFrames(2);
    EXPECT_EQ(TopText(), app_data::GameText("auto_account_link"));
    EXPECT_FALSE(app->UserOption()->autoSync);
}

}  // namespace
}  // namespace test
