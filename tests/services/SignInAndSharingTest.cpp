/*
 * Drives sign-in, leaderboard, score posting, social login, profile reads and screenshot sharing
 * against fake platform services that record what they are asked. A test sets what a fake will
 * answer, calls the manager or the app, then checks the answer passed back, the calls the fake
 * counted and the user's stored flags. The managers, the user's record and the fakes live on
 * through a test, so the loops over cases put the state they depend on back at the start of a
 * round. Where timing matters, a fake holds its answer until the test releases it, which makes it
 * possible to check the state in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/app/AppManagerFixture.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserSystemData.h"
#include "platform/GameServices.h"
#include "platform/PlatformSdk.h"
#include "services/FacebookManager.h"
#include "services/ServicesRoom.h"
#include "services/ShareManager.h"
#include "services/SocialManager.h"

namespace test {
namespace {

// A booted AppManager with the services registered on the fake game services and social network.
class SignInAndSharingTest : public AppManagerTest {
protected:
    // The order counts: frames run until the tables report loaded, and only then are the services
    // registered and the fakes put in place. If loading never ends, the fatal assertion leaves the
    // set-up there and the test body does not run.
    void SetUp() override {
        AppManagerTest::SetUp();
        app = &Boot();
        ASSERT_TRUE(world().RunUntil([] { return DataManager::Instance()->IsLoadedData; }));
        RegisterServicesRoom();
        platform::GameServices::SetCurrent(games);
        platform::SocialNetwork::SetCurrent(social);
    }

    // The stored mark that the automatic sign-in has been put to the player. It sits in the user's
    // system data, not in the manager, so tests clear it there.
    bool Asked() const { return app->UserSystem()->isGpgsSingInNo; }

    // Not owned: it points at the app that Boot returns.
    AppManager* app = nullptr;
    // Shared with the platform layer, so the counters read here are those of the object the
    // managers call.
    std::shared_ptr<platform::FakeGameServices> games = std::make_shared<platform::FakeGameServices>();
    std::shared_ptr<platform::FakeSocialNetwork> social = std::make_shared<platform::FakeSocialNetwork>();
};

// Whatever a sign-in answers, once it has run the lobby does not ask again; offline nothing is asked or marked.
TEST_F(SignInAndSharingTest, ASignInMarksTheAutomaticSignInAsAskedOnlyWhenItRan) {
    // The first two fields are the situation, the other three what must come of it: the answer,
    // the stored mark and how many sign-ins reached the platform.
    struct Case {
        bool online;
        bool accepted;
        bool result;
        bool asked;
        int platformSignIns;
    };
    // The offline row has a platform that would accept, so its false answer and zero sign-ins can
    // only come from the missing network. The second row is refused online and still ends up
    // marked as asked.
    for (const Case& c : std::initializer_list<Case>{
             {false, true, false, false, 0}, {true, false, false, true, 1}, {true, true, true, true, 1}}) {
        // The mark, the login and the counter all outlast a round; without this the accepted
        // sign-in or the mark of one row would show up in the next.
        app->UserSystem()->isGpgsSingInNo = false;
        network->reachable = c.online;
        games->signedIn = false;
        games->signInResult = c.accepted;
        games->signIns = 0;
        // Empty until the callback runs, which keeps "no answer" apart from "answered false". The
        // fatal check below also guards the dereference after it.
        std::optional<bool> answer;
        SocialManager::Instance()->SignIn([&](bool ok) { answer = ok; });
        ASSERT_TRUE(answer.has_value()) << "answered at once";
        EXPECT_EQ(*answer, c.result);
        EXPECT_EQ(Asked(), c.asked) << c.online << c.accepted;
        EXPECT_EQ(games->signIns, c.platformSignIns);
        EXPECT_EQ(SocialManager::IsLogin(), c.result);
    }
}

// The start leaves the mark alone in the first lobby of a run and for a player already signed in;
// it sets it only when neither holds.
TEST_F(SignInAndSharingTest, TheStartMarksTheSignInAskedOnlyAfterTheRunsFirstLobby) {
    struct Case {
        bool firstLobby;
        bool signedIn;
        bool asked;
    };
    // Each of the first two rows has one reason to leave the mark unset, and the last has none.
    // The first is signed out as well, so there it is the first lobby alone that holds the mark
    // back.
    for (const Case& c :
         std::initializer_list<Case>{{true, false, false}, {false, true, false}, {false, false, true}}) {
        app->UserSystem()->isGpgsSingInNo = false;
        app->_isFirstCallLobby = c.firstLobby;
        games->signedIn = c.signedIn;
        SocialManager::Instance()->PlayGameInit();
        EXPECT_EQ(Asked(), c.asked) << c.firstLobby << c.signedIn;
    }
    // One activation and one silent sign-in for each of the three starts, the signed-in one
    // included: the conditions above decide the mark, not these calls.
    EXPECT_EQ(games->activations, 3);
    EXPECT_EQ(games->silentSignIns, 3);

    // This local hides the fixture's fake of the same name for the rest of the test; the fake game
    // services are still reached through games.
    SocialManager* social = SocialManager::Instance();
    // With the flag cleared the first call runs the start and the second finds it done, so the
    // count goes from 3 to 4 and not to 5.
    social->_isInit = false;
    social->InitSocialManager();
    social->InitSocialManager();
    EXPECT_EQ(games->activations, 4) << "once per process";
}

// Three openings in a row on one fake: refused (1 sign-in, 0 boards), accepted (2 sign-ins, 1
// board), then already signed in (still 2 sign-ins, 2 boards). The third relies on the login the
// second one left behind.
TEST_F(SignInAndSharingTest, TheLeaderboardOpensOnlyAfterASuccessfulSignIn) {
    games->signedIn = false;
    games->signInResult = false;
    SocialManager::Instance()->ShowLeaderBoard();
    EXPECT_EQ(games->leaderboardShows, 0);
    games->signInResult = true;
    SocialManager::Instance()->ShowLeaderBoard();
    EXPECT_EQ(games->signIns, 2);
    EXPECT_EQ(games->leaderboardShows, 1);
    SocialManager::Instance()->ShowLeaderBoard();
    EXPECT_EQ(games->signIns, 2) << "signed in: straight to the board";
    EXPECT_EQ(games->leaderboardShows, 2);
}

TEST_F(SignInAndSharingTest, ScoresArePostedOnlyOnlineAndSignedIn) {
    struct Case {
        bool online;
        bool signedIn;
        size_t posted;
    };
    // The first two rows lack one condition each and the last has both, so neither the network nor
    // the login is enough alone.
    for (const Case& c : std::initializer_list<Case>{{false, true, 0}, {true, false, 0}, {true, true, 1}}) {
        games->scores.clear();
        network->reachable = c.online;
        games->signedIn = c.signedIn;
        // Goes through the registered service instead of the manager, which also checks that the
        // registration in the set-up leads to the fakes.
        AppServices::SignIn().ReportScore(500, "best_coin");
        EXPECT_EQ(games->scores.size(), c.posted) << c.online << c.signedIn;
    }
    EXPECT_EQ(AppServices::SignIn().UserID(), "fake-player");
}

TEST_F(SignInAndSharingTest, TheDormantAccountSignInAnswersFalseAndHashesItsId) {
    SocialManager* manager = SocialManager::Instance();
    std::optional<bool> answer;
    manager->AppleSignIn([&](bool ok) { answer = ok; }, true);
    // Comparing the optional itself checks two things: an unanswered call would be empty, and
    // empty does not equal false.
    EXPECT_EQ(answer, false);
    EXPECT_EQ(manager->AppleSignInMessage, "AppleSignIn false");
    // The id handed on is not the raw one but the prefix SA_ followed by 32 hexadecimal digits
    // worked out from it.
    manager->SetAppleUserID("abc");
    EXPECT_EQ(manager->AppleUserHashID(), "SA_900150983cd24fb0d6963f7d28e17f72");
    manager->SetAppleUserID("");
    EXPECT_EQ(manager->AppleUserHashID(), "");
}

// The social client's start that ends in failure still lets the intro go on; before, only a successful start
// ever set the flag.
TEST_F(SignInAndSharingTest, TheSocialClientIsReadyHoweverItsStartEnds) {
    // The manager is a single instance, so both flags are cleared to let its start run again in
    // the second round.
    for (bool usable : {true, false}) {
        FacebookManager* facebook = FacebookManager::Instance();
        facebook->isInit = false;
        facebook->_isStarted = false;
        social->loggedIn = usable;
        facebook->FacebookManagerInit();
        // The fake does not finish its start until CompleteInit is called, so at this point the
        // flag must still be down.
        EXPECT_FALSE(facebook->isInit);
        social->CompleteInit(usable);
        EXPECT_TRUE(facebook->isInit) << usable;
        EXPECT_EQ(facebook->_userId, usable ? "fake-social-user" : "");
        // Without this the id of the successful round would still be there when the failed round
        // expects none.
        facebook->_userId.clear();
    }
}

// Three logins share one list of answers: already logged in, accepted, refused. Comparing the
// whole list at the end proves that each answered once and in order.
TEST_F(SignInAndSharingTest, ALoginAnswersOnceAndKeepsTheUserId) {
    FacebookManager* facebook = FacebookManager::Instance();
    std::vector<bool> answers;
    social->loggedIn = true;
    facebook->Login([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(social->logins, 0) << "already logged in: the client is not asked";
    EXPECT_TRUE(app->ShowProgress()) << "the caller turns the busy indicator off";

    social->loggedIn = false;
    // The login stays pending until AnswerLogin, so the permissions asked for can be read before
    // the outcome is known.
    social->holdLogin = true;
    social->loginResult = true;
    facebook->Login([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(social->askedPermissions, (std::vector<std::string>{"public_profile", "email"}));
    social->AnswerLogin();
    EXPECT_EQ(facebook->_userId, "fake-social-user");
    EXPECT_EQ(AppServices::SignIn().FacebookUserId(), "fake-social-user");

    // Logged out again by hand, or the third login would take the short way of the first and
    // answer true without asking the client.
    social->loggedIn = false;
    social->loginResult = false;
    facebook->Login([&](bool ok) { answers.push_back(ok); });
    social->AnswerLogin();
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(facebook->_userId, "fake-social-user") << "a failed login keeps the last id";
}

// The profile read keeps the user's name and token only when it was read; signed out, the client is not asked.
TEST_F(SignInAndSharingTest, TheProfileReadKeepsTheNameAndTokenOfARead) {
    struct Case {
        const char* what;
        bool loggedIn, readable;
        bool answer;
        int reads;
        const char* name;
        const char* token;
    };
    // The signed-out row has a readable profile, so its false answer comes from the login state.
    // The failed read follows a good one, which is why the name and token are cleared in each
    // round.
    for (const Case c : {Case{"signed out", false, true, false, 0, "", ""},
                         Case{"read", true, true, true, 1, "Fake Social User", "fake-access-token"},
                         Case{"failed read", true, false, false, 1, "", ""}}) {
        SCOPED_TRACE(c.what);
        FacebookManager* facebook = FacebookManager::Instance();
        facebook->_userName.clear();
        facebook->_accessToken.clear();
        social->profileReads = 0;
        social->loggedIn = c.loggedIn;
        social->profileResult = c.readable;
        std::vector<bool> answers;
        facebook->GetProfile([&](bool ok) { answers.push_back(ok); });
        // Comparing with a list of one also fails when the callback runs twice.
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_EQ(social->profileReads, c.reads);
        EXPECT_EQ(facebook->_userName, c.name);
        EXPECT_EQ(facebook->_accessToken, c.token);
    }
    // The desktop's client reads nothing.
    platform::SocialNetwork::SetCurrent(std::make_shared<platform::SignedOutSocialNetwork>());
    std::vector<bool> answers;
    FacebookManager::Instance()->GetProfile([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// A read overtaken by a later one never answers; the later one answers once, whatever the client repeats.
TEST_F(SignInAndSharingTest, AnOvertakenProfileReadNeverAnswers) {
    FacebookManager* facebook = FacebookManager::Instance();
    social->loggedIn = true;
    // The fake parks the completion in pendingProfile instead of calling it, so the test decides
    // the order in which the two reads end.
    social->holdProfile = true;
    std::vector<std::string> answers;
    facebook->GetProfile([&](bool ok) { answers.push_back(std::string("first ") + (ok ? "true" : "false")); });
    // Taken out and the slot emptied, so what is found there after the second read starts is
    // certain to be the second read's completion.
    platform::SocialNetwork::ProfileDone first = std::exchange(social->pendingProfile, nullptr);
    facebook->GetProfile([&](bool ok) { answers.push_back(std::string("second ") + (ok ? "true" : "false")); });
    platform::SocialNetwork::ProfileDone second = social->pendingProfile;
    // The first read ends successfully but too late: it must neither answer nor store its name,
    // even though the second has not ended yet.
    first(true, {"Old Name", "old-token"});
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(facebook->_userName, "");
    second(true, {"New Name", "new-token"});
    // The same completion called again, now as a failure: it must not answer a second time or wipe
    // the name and token just stored.
    second(false, {});
    EXPECT_EQ(answers, std::vector<std::string>{"second true"});
    EXPECT_EQ(facebook->_userName, "New Name");
    EXPECT_EQ(facebook->_accessToken, "new-token");
}

// Sharing credits the daily share mission of its screen as it starts (the guest book none); an app that is not
// installed answers (false, 1) once and credits nothing.
TEST_F(SignInAndSharingTest, ASharingScreenCreditsItsDailyMission) {
    struct Case {
        SHARE_KIND kind;
        SHARE_CALL call;
        bool installed;
        int menu, tower, stat;
    };
    UserDailyMissionData& daily = *app->UserDailyMission();
    // The first three rows each use a different screen and network, so a credit put on the wrong
    // screen shows. The guest book row shares without credit, and the last row asks for a missing
    // app.
    for (const Case& c : std::initializer_list<Case>{{SHARE_KIND::TWITTER, SHARE_CALL::MENU, true, 1, 0, 0},
                                                     {SHARE_KIND::FACEBOOK, SHARE_CALL::TOWER, true, 0, 1, 0},
                                                     {SHARE_KIND::INSTA, SHARE_CALL::STAT, true, 0, 0, 1},
                                                     {SHARE_KIND::TWITTER, SHARE_CALL::GUEST, true, 0, 0, 0},
                                                     {SHARE_KIND::TWITTER, SHARE_CALL::STAT, false, 0, 0, 0}}) {
        // A reference into the user's own record, so this assignment resets the counters the app
        // itself will raise.
        daily = UserDailyMissionData{};
        // The three missions are set up alike, so only the screen passed to the share can make
        // their counters differ.
        daily._dailyMenuShare = daily._dailyTowerShare = daily._dailyStatShare = true;
        daily._descDailyMenuShare = daily._descDailyTowerShare = daily._descDailyStatShare = 5;
        share->installed = c.installed;
        share->shares.clear();
        std::vector<std::pair<bool, int>> answers;
        app->ShareScreenshot(c.kind, nullptr, c.call, [&](bool ok) { answers.push_back({ok, 0}); });
        EXPECT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers.at(0).first, c.installed);
        EXPECT_EQ(share->shares.size(), c.installed ? 1u : 0u);
        EXPECT_EQ(daily._currentDailyMenuShare, c.menu) << int(c.call);
        EXPECT_EQ(daily._currentDailyTowerShare, c.tower) << int(c.call);
        EXPECT_EQ(daily._currentDailyStatShare, c.stat) << int(c.call);
    }
    EXPECT_FALSE(popups->messages.empty()) << "the missing app's install hint";
}

TEST_F(SignInAndSharingTest, ATwitterShareCarriesTheDownloadLinkTheOthersOnlyThePicture) {
    share->installed = true;
    // The guest book screen credits no mission, and no callback is passed: a share must work
    // without one.
    app->ShareScreenshot(SHARE_KIND::TWITTER, nullptr, SHARE_CALL::GUEST, nullptr);
    app->ShareScreenshot(SHARE_KIND::INSTA, nullptr, SHARE_CALL::GUEST, nullptr);
    ASSERT_EQ(share->shares.size(), 2u);
    // Built from the same setting the share reads, so a changed link does not break the test; the
    // wording around it is fixed here.
    EXPECT_EQ(share->shares[0].content,
              "Download : " + engine::Settings::GetString("share.downloadLink") + "\n#vellotide");
    EXPECT_EQ(share->shares[1].content, "");
    EXPECT_TRUE(ShareManager::IsAppInstalled(SHARE_KIND::NONE));
}

}  // namespace
}  // namespace test
