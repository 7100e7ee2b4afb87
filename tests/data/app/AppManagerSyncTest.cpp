/*
 * Tests AppManager's automatic cloud save, its rule for when the linked sync account counts as in
 * use, and its static helpers for version, colour and number text. The auto-save tests boot a
 * manager whose linked id matches the signed-in one, then drive it by counting saves, moving a
 * fake clock and completing uploads by hand. AutoSyncUserDataProc does nothing until a test calls
 * it, so the outcome is read after that call from the recorded uploads, the popups and
 * autoSyncFlag.
 */
#include <string>
#include <vector>

#include "data/app/AppManagerFixture.h"

namespace test {
namespace {

class AutoSyncTest : public AppManagerTest {
protected:
    // Links the account and signs in under the same id, so a test starts with an upload allowed
    // and then takes away the condition it is about.
    void SetUp() override {
        AppManagerTest::SetUp();
        app = &Boot();
        app->UserOption()->autoSync = true;
        app->UserSystem()->syncPlatform = PLATFORM_KIND::GoogleGames;
        app->UserSystem()->syncID = "g-7";
        accounts->login = true;
        accounts->userId = "g-7";
    }

    void Saves(int n) {
        for (int i = 0; i < n; ++i) app->UserInfoSave();
    }

    AppManager* app = nullptr;
};

// Seven saves and three minutes between uploads; only a success restarts the thresholds.
TEST_F(AutoSyncTest, UploadsAfterSevenSavesAndThreeMinutes) {
    struct Step {
        const char* what;
        int saves;
        double minutes;
        int completeWith;  // -2: leave any upload in flight
        int uploadsAfter;
    };
    // Differs from the codes used for an upload's end: 0 for success, 500 for the failure, and the
    // -1 that means there is no server.
    constexpr int kLeave = -2;
    for (const Step& s : std::initializer_list<Step>{
             {"a fresh process after six saves", 6, 0, kLeave, 0},
             {"the seventh save", 1, 0, kLeave, 1},
             {"seven more saves while it is in flight", 7, 0, kLeave, 1},
             {"it fails: nothing moves, so the next chance tries again", 0, 0, 500, 2},
             {"that one succeeds; two saves", 2, 0, 0, 2},
             {"seven saves since it started, but only 2.9 minutes", 5, 2.9, kLeave, 2},
             {"three minutes after the success", 0, 0.2, kLeave, 3},
         }) {
        // The order inside a step matters: time moves before the upload completes, so a success is
        // stamped with the advanced clock. After the success in the fifth step, 2.9 minutes are
        // 174 seconds and hold the upload back; 0.2 more make 186, past the 180 needed.
        Saves(s.saves);
        world().clock().AdvanceSeconds(s.minutes * 60);
        if (s.completeWith != kLeave) accounts->Complete(s.completeWith);
        app->AutoSyncUserDataProc(false);
        EXPECT_EQ(int(accounts->uploads.size()), s.uploadsAfter) << s.what;
    }
    EXPECT_EQ(accounts->uploads.back(), "g-7") << "the linked account's id";
}

// The two thresholds restart at different moments: saves count from the start of the upload, time
// from its success. Of the 14 saves made here, the success takes off the first seven and leaves
// seven.
TEST_F(AutoSyncTest, CountsFromTheStartOfTheUpload) {
    Saves(7);
    app->AutoSyncUserDataProc(false);
    ASSERT_EQ(accounts->uploads.size(), 1u);
    Saves(7);
    world().clock().AdvanceSeconds(200);
    accounts->Complete(0);
    EXPECT_FALSE(app->autoSyncFlag.isSyncing);
    EXPECT_EQ(app->autoSyncFlag.syncCount, 7);
    EXPECT_EQ(app->autoSyncFlag.syncTime, AppManager::NowUTC());
    // The 200 seconds spent uploading do not help, because the success has just set syncTime to
    // now.
    world().clock().AdvanceSeconds(181);
    app->AutoSyncUserDataProc(false);
    EXPECT_EQ(accounts->uploads.size(), 2u) << "the saves made during the upload are enough";
}

// The argument decides what a mismatch between the linked and the signed-in id does. With false
// the upload is just withheld; with true the option is also switched off and saved, and a notice
// is shown.
TEST_F(AutoSyncTest, AnUnlinkedAccountSwitchesAutoSyncOffOnlyWhenAsked) {
    Saves(7);
    accounts->userId = "someone-else";
    app->AutoSyncUserDataProc(false);
    EXPECT_TRUE(app->UserOption()->autoSync);
    EXPECT_TRUE(popups->messages.empty());

    const int changes = app->autoSyncFlag.changeCount;
    app->AutoSyncUserDataProc(true);
    EXPECT_FALSE(app->UserOption()->autoSync);
    EXPECT_EQ(app->autoSyncFlag.changeCount, changes + 1) << "the switch is saved";
    EXPECT_EQ(popups->messages, std::vector<std::string>{"Notice: Sign in again to keep auto save on."});
    EXPECT_TRUE(accounts->uploads.empty());
}

// The network has to be checked before the account: offline, the sign-in cannot be judged, and the
// unlinked rule would switch the option off.
TEST_F(AutoSyncTest, OfflineOrSwitchedOffDoesNothing) {
    Saves(7);
    network->reachable = false;
    accounts->login = false;
    app->AutoSyncUserDataProc(true);
    EXPECT_TRUE(app->UserOption()->autoSync) << "offline: not even the unlinked notice";
    EXPECT_TRUE(popups->messages.empty());

    network->reachable = true;
    accounts->login = true;
    app->UserOption()->autoSync = false;
    app->AutoSyncUserDataProc(true);
    EXPECT_TRUE(accounts->uploads.empty());
}

// GoogleGames and GameCenter both go by the game-service sign-in, while FACEBOOK and AppleLogin
// each need their own. No platform or an empty id never counts as used.
TEST_F(AppManagerTest, SyncAccountMustBeSignedInWithTheSameId) {
    AppManager& app = Boot();
    struct Case {
        PLATFORM_KIND platform;
        const char* syncID;
        bool gameServices, apple, facebook;  // which sign-ins are active, each with the id "u-1"
        bool used;
    };
    for (const Case& c : std::initializer_list<Case>{
             {PLATFORM_KIND::NONE, "u-1", true, true, true, false},
             {PLATFORM_KIND::GoogleGames, "", true, true, true, false},
             {PLATFORM_KIND::GoogleGames, "u-1", true, false, false, true},
             {PLATFORM_KIND::GoogleGames, "u-2", true, false, false, false},
             {PLATFORM_KIND::GoogleGames, "u-1", false, true, true, false},
             {PLATFORM_KIND::GameCenter, "u-1", true, false, false, true},
             {PLATFORM_KIND::FACEBOOK, "u-1", false, false, true, true},
             {PLATFORM_KIND::FACEBOOK, "u-1", true, false, false, false},
             {PLATFORM_KIND::AppleLogin, "u-1", false, true, false, true},
             {PLATFORM_KIND::AppleLogin, "u-1", true, false, true, false},
         }) {
        app.UserSystem()->syncPlatform = c.platform;
        app.UserSystem()->syncID = c.syncID;
        accounts->login = c.gameServices;
        accounts->appleLogin = c.apple;
        accounts->facebookLogin = c.facebook;
        // The id goes to the signed-out services too, so matching ids alone are not enough:
        // GoogleGames with just Apple and Facebook active still expects false.
        accounts->userId = accounts->appleUserId = accounts->facebookUserId =
            c.gameServices || c.apple || c.facebook ? "u-1" : "";
        EXPECT_EQ(app.IsDataSyncPlatformUsed(), c.used)
            << int(c.platform) << " " << c.syncID << " " << c.gameServices << c.apple << c.facebook;
    }
}

// Parts compare as numbers, so 1.10.0 is newer than 1.4.8, and a missing part ranks below a zero,
// so 1.4.0 is newer than 1.4. Text without two to four non-negative numbers on either side means
// no update.
TEST(AppManagerVersion, ComparesDottedVersions) {
    struct Case {
        const char* current;
        const char* store;
        bool update;
    };
    for (auto [current, store, update] : std::initializer_list<Case>{
             {"1.4.8", "1.4.9", true},
             {"1.4.8", "1.4.8", false},
             {"1.4.8", "1.4.7", false},
             {"1.4.8", "1.10.0", true},
             {"1.4.8", "2.0", true},
             {"1.4", "1.4.0", true},
             {"1.4.8", "1.4.8.1", true},
             {" 1.4.8 ", "1.4.9", true},
             {"1.4.8", "", false},
             {"1.4.8", "1", false},
             {"1.4.8", "1.4.x", false},
             {"1.4.8", "1..4", false},
             {"1.4.8", "1.4.9.1.2", false},
             {"1.4.8", "1.-4.9", false},
             {"beta", "1.4.9", false},
         }) {
        EXPECT_EQ(AppManager::IsAppUpdateCheck(current, store), update) << current << " -> " << store;
    }
}

// A colour index of 3 gives an empty string, not the plain message. A number that cannot be parsed
// gives nullopt instead of a partial value.
TEST(AppManagerText, DebugColoursAndInvariantNumbers) {
    EXPECT_EQ(AppManager::GetDebugMessageWithColor("x", 0), "<color=red>x</color>");
    EXPECT_EQ(AppManager::GetDebugMessageWithColor("x", 2), "<color=green>x</color>");
    EXPECT_EQ(AppManager::GetDebugMessageWithColor("x", 3), "");
    EXPECT_EQ(AppManager::CultureNumericFloat("1.5"), 1.5f);
    EXPECT_EQ(AppManager::CultureNumericFloat("1,5"), std::nullopt) << "invariant: the comma is no decimal point";
    EXPECT_EQ(AppManager::CultureNumericInt("-42"), -42);
}

}  // namespace
}  // namespace test
