// The no-video toast as AppManager opens it for each calling feature: its height over the caller's button, and its
// own close after a hold and a fade, whatever the back key and the time scale do.
#include <gtest/gtest.h>

#include <utility>

#include "GameLaunch.h"
#include "data/app/AppManager.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "engine/timing/Time.h"
#include "engine/ui/UIWidget.h"
#include "framework/popups/UIPopupNoads.h"

namespace {

UIPopupNoads* Toast() {
    return dynamic_cast<UIPopupNoads*>(UIPopupBase::GetPopupTagName(UIPopupNoads::kTag));
}

class NoAdsToast : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        game.LaunchReturningPlayer();
        ASSERT_TRUE(game.RunUntilLobby());
        world.RunFrames(100);
        UIPopupBase::Clear();
        app = AppManager::Existing();
        ASSERT_NE(app, nullptr);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::Log::SetQuiet(false);
    }

    test::GameLaunch game;
    test::TestWorld& world = game.world();
    AppManager* app = nullptr;
};

TEST_F(NoAdsToast, ItSitsOverTheCallersButton) {
    const std::pair<int, float> cases[] = {{0, 110}, {1, 49}, {2, 116}, {3, -182}, {4, 110}, {5, 310}, {6, 0}, {-1, 0}};
    for (const auto& [where, y] : cases) {
        SCOPED_TRACE(where);
        app->OpenNoAds(static_cast<NOADS_CALL_FROM>(where));
        UIPopupNoads* toast = Toast();
        ASSERT_NE(toast, nullptr);
        ASSERT_TRUE(toast->_objTr);
        const engine::Vector3 at = toast->_objTr->transform().localPosition();
        EXPECT_FLOAT_EQ(at.y, y);
        EXPECT_FLOAT_EQ(at.x, 0) << "x stays as laid out";
        UIPopupBase::Clear();
    }
}

// It holds about 1.33 s, fades about 0.4 s and closes itself; the back key does nothing meanwhile, and a paused game
// (time scale 0) does not keep it.
TEST_F(NoAdsToast, ItClosesItselfAfterItsHoldAndFade) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::SetTimeScale(timeScale);
        app->OpenNoAds(NOADS_CALL_FROM::SHOP_FREE_BLUESTAR);
        UIPopupNoads* toast = Toast();
        ASSERT_NE(toast, nullptr);
        const double opened = engine::Time::unscaledTime();
        world.RunFrames(2);
        EXPECT_LT(toast->BGAlpha(), 0.05f) << "the screen behind is not dimmed";
        world.Back();
        world.RunSeconds(1.2f);
        ASSERT_EQ(Toast(), toast) << "still holding";
        EXPECT_FLOAT_EQ(toast->_widget->alpha(), 1);
        world.RunSeconds(0.3f);
        ASSERT_EQ(Toast(), toast) << "fading";
        EXPECT_LT(toast->_widget->alpha(), 1);
        ASSERT_TRUE(world.RunUntil([] { return Toast() == nullptr; }, 50));
        const double shown = engine::Time::unscaledTime() - opened;
        EXPECT_GT(shown, 1.6);
        EXPECT_LT(shown, 2.0);
        EXPECT_EQ(UIPopupBase::PopupCount(), 0) << "popped by its close handler";
    }
}

}  // namespace
