// The statistics popup's leaderboard button, tapped through the engine's input: it reaches the game services'
// leaderboard screen, signing in first when nobody is, and answers a screen that cannot come up with a notice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameLaunch.h"
#include "account/settings/UIPopupRecord.h"
#include "data/app/AppTexts.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "platform/GameServices.h"
#include "platform/Reachability.h"

namespace {

struct Case {
    const char* what;
    bool online;
    bool fake;  // false: the desktop's signed-out services
    bool signedIn;
    bool signInResult;
    int shows;
    int signIns;
    const char* notice;  // empty: none
};

TEST(RecordLeaderboard, TheRankingButtonShowsTheBoardsOrSaysWhyNot) {
    const Case cases[] = {
        {"desktop, signed out", true, false, false, false, 0, 0, "login_fail"},
        {"signed in", true, true, true, true, 1, 0, ""},
        {"signed out, the sign-in accepted", true, true, false, true, 1, 1, ""},
        {"signed out, the sign-in declined", true, true, false, false, 0, 1, "login_fail"},
        {"offline", false, true, true, true, 0, 0, "checkinternet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::GameLaunch game;  // first: a launch starts from the settings' services
        auto reach = std::make_shared<platform::FakeReachability>();
        reach->reachable = c.online;
        platform::Reachability::SetCurrent(reach);
        auto fake = std::make_shared<platform::FakeGameServices>();
        fake->signInResult = c.signInResult;
        if (c.fake)
            platform::GameServices::SetCurrent(fake);
        else
            platform::GameServices::SetCurrent(std::make_shared<platform::SignedOutGameServices>());
        game.LaunchReturningPlayer();
        ASSERT_NE(game.RunUntilStartTap(), nullptr);
        ASSERT_TRUE(game.world().Tap("UI Root/BotPanel/LobbyIcons/Record"));
        UIPopupBase* record = nullptr;
        ASSERT_TRUE(game.world().RunUntil(
            [&] {
                auto* popup = dynamic_cast<UIPopupRecord*>(UIPopupBase::GetPopupTagName(UIPopupRecord::kTag));
                record = popup;
                return popup && popup->IsCanTouch() && UIPopupBase::CurrentPopup() == popup && !popup->GraphRunning();
            },
            200));
        // The lobby may have signed in on its own; the case's state is what the tap meets.
        fake->signedIn = c.signedIn;
        const int signInsBefore = fake->signIns;

        ASSERT_TRUE(game.world().Tap(record->gameObject().Path() + "/Bg/Ranking"));
        game.world().RunFrames(20);

        EXPECT_EQ(fake->leaderboardShows, c.shows);
        EXPECT_EQ(fake->signIns - signInsBefore, c.signIns);
        UIPopupBase* top = UIPopupBase::CurrentPopup();
        if (*c.notice) {
            EXPECT_NE(top, record) << "a notice answers";
            EXPECT_EQ(top && top->popupText ? top->popupText->text() : std::string(), app_data::GameText(c.notice));
        } else {
            EXPECT_EQ(top, record) << "nothing covers the statistics";
        }
    }
}

}  // namespace
