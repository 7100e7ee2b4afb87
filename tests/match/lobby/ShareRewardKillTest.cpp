// The share reward's stars and its once-only mark are saved together before its gift shows: an app ended while the
// gift shows has paid it once and offers it no more.
#include <gtest/gtest.h>

#include <memory>

#include "GameLaunch.h"
#include "WonMatch.h"
#include "data/app/AppManager.h"
#include "data/user/UserItemData.h"
#include "data/user/UserSystemData.h"
#include "framework/popups/UIPopupBase.h"
#include "match/lobby/IngameUIController.h"
#include "platform/ShareSheet.h"

namespace {

TEST(ShareRewardKill, AKillWhileTheGiftShowsKeepsTheRewardPaidOnce) {
    test::KillCopy copy;
    int stars = 0;
    {
        test::GameLaunch first;
        first.LaunchReturningPlayer();
        ASSERT_NE(first.RunUntilStartTap(), nullptr);
        auto sheet = std::make_shared<platform::FakeShareSheet>();
        sheet->installed = true;
        platform::ShareSheet::SetCurrent(sheet);
        stars = AppManager::Existing()->UserItem()->star;
        IngameUIController* overlay = IngameUIController::Find();
        ASSERT_NE(overlay, nullptr);
        overlay->ClickFbShare();
        first.world().LoseFocus();
        first.world().GainFocus();
        ASSERT_TRUE(
            first.world().RunUntil([] { return UIPopupBase::GetPopupTagName("ui_popup_pushmessage") != nullptr; }, 60));
        copy.Take(first.world().prefsPath());
        platform::ShareSheet::SetCurrent(nullptr);
    }
    test::GameLaunch again;
    copy.Restore(again.world().prefsPath());
    again.LaunchReturningPlayer();
    ASSERT_NE(again.RunUntilStartTap(), nullptr);
    EXPECT_EQ(AppManager::Existing()->UserItem()->star, stars + IngameUIController::kShareRewardStars);
    EXPECT_TRUE(AppManager::Existing()->UserSystem()->fbShare) << "not offered again";
}

}  // namespace
