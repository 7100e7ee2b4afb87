// The doubling of a won match's coins by a video, as the player taps it: without a video the no-video toast shows
// over the double-coin popup and goes by itself, and nothing is doubled; with a network, the doubling follows the
// reward the network reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "ScreenPicture.h"
#include "Screenshot.h"
#include "WonMatch.h"
#include "data/tables/DataManager.h"
#include "engine/objects/Transform.h"
#include "engine/system/Settings.h"
#include "engine/timing/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/popups/UIPopupNoads.h"
#include "match/lobby/popups/UIPopupResultDoublecoin.h"
#include "platform/Advertising.h"
#include "services/AdsManager.h"

namespace {

using NoAdsNotice = test::WonMatch;

// Looked up by tag on each call and not kept, because the popup opens and closes within one test;
// null means that it is not open.
UIPopupBase* DoubleCoinPopup() {
    return UIPopupBase::GetPopupTagName(UIResult::kDoubleCoinPopupTag);
}

// Null both when nothing carries the toast's tag and when the popup found is of another type, so a
// null result serves as the check that the toast is gone.
UIPopupNoads* Toast() {
    return dynamic_cast<UIPopupNoads*>(UIPopupBase::GetPopupTagName(UIPopupNoads::kTag));
}

// From the won match's result: the double button, then the double-coin popup's video button.
void TapDoubleThenVideo(test::TestWorld& world) {
    // After a video without a reward the popup is still open, so a second call skips the result
    // screen's button and goes straight to the video button.
    if (!DoubleCoinPopup()) {
        ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/DoubleAd"));
        ASSERT_TRUE(world.RunUntil([] { return DoubleCoinPopup() != nullptr; }, 50));
        // Its first frame starts the opening, which takes no touches.
        world.RunFrames(1);
        // The condition dereferences the popup unchecked, which relies on the wait above having
        // found it.
        ASSERT_TRUE(world.RunUntil([] { return DoubleCoinPopup()->IsCanTouch(); }, 60));
    }
    // The path is built from the popup's own object, so it holds wherever the popup hangs in the
    // scene. A failed ASSERT leaves only this helper, which is why callers test HasFatalFailure()
    // after it.
    ASSERT_TRUE(world.Tap(DoubleCoinPopup()->gameObject().Path() + "/btn_group/btn_ads"));
}

TEST_F(NoAdsNotice, WithoutAVideoTheToastShowsOverTheDoublingAndGoesByItself) {
    test::GameLaunch game;
    engine::Settings::Set("network.reachable", "true");
    test::TestWorld& world = game.world();
    PlayToResult(game);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForOk(world));
    const int total = Screen()->_totalCoin;
    // With a total of 0 the later check for an unchanged total would pass even after a doubling,
    // since 2 * 0 is 0.
    ASSERT_GT(total, 0);

    TapDoubleThenVideo(world);
    if (HasFatalFailure()) return;
    UIPopupNoads* toast = Toast();
    ASSERT_NE(toast, nullptr) << "no video on the desktop: the notice stands in";
    // Unscaled time runs on whatever the time scale is. The span checked at the end starts here,
    // so it includes the frames run for the opening and the back key.
    const double opened = engine::Time::unscaledTime();
    EXPECT_EQ(UIPopupBase::CurrentPopup(), toast) << "above the double-coin popup";
    ASSERT_TRUE(toast->_objTr);
    EXPECT_FLOAT_EQ(toast->_objTr->transform().localPosition().y, 49) << "over the video button";
    world.RunFrames(20);  // its opening
    world.Back();         // ignored while it shows
    world.RunFrames(2);
    ASSERT_EQ(Toast(), toast);

    test::WriteScreenshot(world, "noads_result.png");
    const engine::DrawList& drawn = world.world().drawList();
    engine::Transform* lbl = toast->_objTr->transform().Find("lbl");
    engine::Transform* bg = toast->_objTr->transform().Find("bg");
    ASSERT_TRUE(lbl && bg);
    auto* label = lbl->gameObject().GetComponent<engine::UILabel>();
    auto* panel = bg->gameObject().GetComponent<engine::UIWidget>();
    const std::optional<engine::Rect> text = test::DrawnBounds(drawn, *label);
    const std::optional<engine::Rect> box = test::DrawnBounds(drawn, *panel);
    ASSERT_TRUE(text && box) << "the toast is drawn";
    EXPECT_EQ(label->text(), DataManager::Instance()->GetGameText("resultnovideo"));
    // Only the horizontal extent is compared: a box at x 100 with width 200 needs the text within
    // 100 to 300.
    EXPECT_TRUE(text->x >= box->x && text->x + text->width <= box->x + box->width) << "the message fits its box";
    // The video button it sits over is still seen around it: the toast does not dim the popup behind it.
    const auto* button = engine::GameObject::Find(DoubleCoinPopup()->gameObject().Path() + "/btn_group/btn_ads");
    const std::optional<engine::Rect> under = test::DrawnBounds(drawn, *button->GetComponent<engine::UIWidget>());
    ASSERT_TRUE(under.has_value());
    const test::ScreenPicture picture = test::TakeScreenPicture(world);
    // A strip just inside the button's left edge, with the sample point within it. For a button at
    // (100, 50) of height 40 the strip covers x 102 to 108 and y 52 to 88, and the sample is (104,
    // 70).
    const engine::Rect left{under->x + 2, under->y + 2, 6, under->height - 4};
    const engine::Color buttonColour = picture.At(int(under->x + 4), int(under->y + under->height / 2));
    EXPECT_LT(picture.ShareUnlike(left, buttonColour), 0.5f);
    // Dimming would darken strip and sample alike and still pass the likeness check, so brightness
    // is tested separately.
    EXPECT_GT(std::max({buttonColour.r, buttonColour.g, buttonColour.b}), 0.5f) << "a lit button, not a dimmed one";

    ASSERT_TRUE(world.RunUntil([] { return Toast() == nullptr; }, 200)) << "it closes by itself";
    const double shown = engine::Time::unscaledTime() - opened;
    EXPECT_GT(shown, 1.6);
    EXPECT_LT(shown, 2.0);
    ASSERT_NE(DoubleCoinPopup(), nullptr) << "the double-coin popup stays for another choice";
    // A late doubling gets these frames to show up before the total is compared.
    world.RunFrames(30);
    EXPECT_EQ(Screen()->_totalCoin, total) << "nothing doubled";
    EXPECT_FALSE(AppManager::Existing()->ShowProgress());
}

TEST_F(NoAdsNotice, WithAVideoTheCoinsDoubleOnlyWhenTheNetworkReportsTheReward) {
    test::GameLaunch game;
    engine::Settings::Set("network.reachable", "true");
    // The test keeps its own shared handle so that it can read the show counts while the platform
    // uses the same object.
    auto ads = std::make_shared<platform::ScriptedAdvertising>();
    // The first video is closed before its reward; the second earns it just after its close.
    ads->plays = {{false, 2.0f, std::nullopt}, {false, 2.0f, 2.4f}};
    ads->adapterName[int(platform::AdPlacement::Rewarded)] = "com.google.ads.mediation.unity.UnityAdapter";
    platform::Advertising::SetCurrent(ads);
    // The destructor runs on every way out, a failed ASSERT included, so the scripted network does
    // not leak into the next test.
    struct Restore {
        ~Restore() { platform::Advertising::SetCurrent(nullptr); }
    } restore;
    test::TestWorld& world = game.world();
    PlayToResult(game);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForOk(world));
    const int total = Screen()->_totalCoin;
    // The count is cumulative over the test, and it tells only that a show was asked for; the
    // progress condition is what makes the wait last beyond that.
    const auto videoDone = [&](int shows) {
        return ads->showsAsked[int(platform::AdPlacement::Rewarded)] == shows &&
               !AppManager::Existing()->ShowProgress();
    };

    TapDoubleThenVideo(world);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Toast(), nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return videoDone(1); }, 300));
    world.RunFrames(30);
    EXPECT_EQ(Screen()->_totalCoin, total) << "closed before its reward";
    ASSERT_NE(DoubleCoinPopup(), nullptr);

    ASSERT_TRUE(world.RunUntil([] { return AdsManager::Existing()->GetAdReady(); }, 50));
    TapDoubleThenVideo(world);
    if (HasFatalFailure()) return;
    // The total dates from before the first video, so 120 must become exactly 240, and coins added
    // by the unrewarded video would break the match.
    ASSERT_TRUE(world.RunUntil([&] { return Screen()->_totalCoin == 2 * total; }, 300)) << "rewarded: doubled";
    ASSERT_TRUE(world.RunUntil([] { return DoubleCoinPopup() == nullptr; }, 60));
    EXPECT_FALSE(AppManager::Existing()->ShowProgress());
}

}  // namespace
