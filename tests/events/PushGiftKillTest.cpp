// A push message's gift is paid in one commit as its popup opens: the message lives in memory only, so a kill while
// the popup shows must find the gift stored, and a restart pays nothing again.
#include <gtest/gtest.h>

#include "GameLaunch.h"
#include "WonMatch.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseMessageManager.h"
#include "data/user/UserItemData.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "platform/PushMessaging.h"

namespace {

constexpr int kStars = 9;
constexpr int kUndos = 3;

TEST(PushGiftKill, AKillWhileItsPopupShowsNeitherLosesNorDoublesTheGift) {
    test::KillCopy copy;
    int stars = 0, undos = 0;
    {
        test::GameLaunch first;
        first.LaunchReturningPlayer();
        StageManager* stage = first.RunUntilStartTap();
        ASSERT_NE(stage, nullptr);
        AppManager& app = *AppManager::Existing();
        stars = app.UserItem()->star;
        undos = app.UserItem()->undo;
        FirebaseMessageManager::Instance()->OnMessageReceived(
            platform::PushMessage{{{"star", std::to_string(kStars)}, {"u", std::to_string(kUndos)}}});
        // The next pass of the lobby's queue reaches its push-gift step.
        stage->SetCanStart(false);
        stage->Neighbours().lobbyQueue->CheckDailyReward(*stage);
        ASSERT_TRUE(first.world().RunUntil([] { return UIPopupBase::GetPopupTagName("ui_popup_pushmessage"); }, 600));
        EXPECT_EQ(app.UserItem()->star, stars + kStars) << "paid as the popup opened";
        copy.Take(first.world().prefsPath());
    }
    test::GameLaunch again;
    copy.Restore(again.world().prefsPath());
    again.LaunchReturningPlayer();
    ASSERT_NE(again.RunUntilStartTap(), nullptr);
    again.world().RunFrames(30);
    AppManager& app = *AppManager::Existing();
    EXPECT_EQ(app.UserItem()->star, stars + kStars) << "not lost, not paid twice";
    EXPECT_EQ(app.UserItem()->undo, undos + kUndos);
    EXPECT_EQ(UIPopupBase::GetPopupTagName("ui_popup_pushmessage"), nullptr) << "nothing left to show";
}

}  // namespace
