// The busy indicator behind AppManager::ShowProgress: one indicator however often it is asked for, its label's
// dots every 0.4 s, and gone with the flag.
#include <gtest/gtest.h>

#include "GameLaunch.h"
#include "account/settings/NoticePopups.h"
#include "data/app/AppManager.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"

namespace {

TEST(BusyIndicator, OneIndicatorWhoseLabelStepsEveryFourTenthsOfASecond) {
    test::TestWorld::Options options;
    options.frameTime = 0.02f;
    test::GameLaunch game(options);
    game.LaunchReturningPlayer();
    ASSERT_NE(game.RunUntilStartTap(), nullptr);
    AppManager* app = AppManager::Existing();
    const int before = UIPopupBase::PopupCount();

    app->SetShowProgress(true);
    app->SetShowProgress(true);
    EXPECT_EQ(UIPopupBase::PopupCount(), before + 1) << "two calls open one indicator";
    auto* busy = dynamic_cast<UIPopupProgress*>(UIPopupBase::GetPopupTagName(UIPopupProgress::kTag));
    ASSERT_NE(busy, nullptr);
    ASSERT_NE(busy->Label(), nullptr);
    EXPECT_EQ(app->popupProgress.Get(), busy);

    // Read half a step after each change, so the frame sums never sit on a boundary.
    const char* expected[] = {"Loading", "Loading.", "Loading..", "Loading...", "Loading", "Loading."};
    game.world().RunFrames(10);
    for (const char* text : expected) {
        EXPECT_EQ(busy->Label()->text(), text);
        game.world().RunFrames(20);
    }
    app->SetShowProgress(false);
    game.world().RunFrames(2);
    EXPECT_EQ(UIPopupBase::GetPopupTagName(UIPopupProgress::kTag), nullptr);
    EXPECT_EQ(UIPopupBase::PopupCount(), before);
    EXPECT_EQ(app->popupProgress.Get(), nullptr);
}

}  // namespace
