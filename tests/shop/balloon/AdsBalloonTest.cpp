// The bear balloon of a match: when the play clock brings it out, the tower dimmed behind it, the tap through the
// bear bonus popup or the ads skip, and the earned item kept until its claim credits it once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "FakePopupOpeners.h"
#include "GameLaunch.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "TapOn.h"
#include "WonMatch.h"
#include "cards/CCard.h"
#include "cards/klondike/Table.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/saves/CheckedPrefs.h"
#include "data/tables/DataManager.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/input/UIInput.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "shop/balloon/AdsBalloon.h"
#include "tower/TowerNeighbours.h"

namespace {

// The real tower, with a record of its dimming.
class RecordingTower : public TowerMatchNeighbour {
public:
    void SetTowerBlockOut(bool on, bool immediate, float seconds) override {
        calls.push_back(on);
        TowerMatchNeighbour::SetTowerBlockOut(on, immediate, seconds);
    }
    std::vector<bool> calls;
};

class AdsBalloonTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdsBalloon::randomRange = [](int lo, int) { return lo; };  // one hint
    }
    void TearDown() override { AdsBalloon::randomRange = nullptr; }

    test::TestWorld& world() { return game.world(); }

    // A returning player's match, with its first move made so that the play clock runs.
    void StartMatch(const std::function<void(AppManager&)>& prepare = {}) {
        game.LaunchReturningPlayer();
        stage = game.RunUntilStartTap();
        ASSERT_NE(stage, nullptr);
        ASSERT_TRUE(
            world().RunUntil([&] { return stage->CanStart() && test::GameLaunch::StartPromptTakesTouches(); }, 600));
        tower = std::make_shared<RecordingTower>();
        stage->Neighbours().tower = tower;
        if (prepare) prepare(*AppManager::Existing());
        ASSERT_TRUE(world().Tap("UI Root/IngameUI/TouchToStart"));
        cards = stage->Cards();
        ASSERT_TRUE(world().RunUntil(
            [&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing; }, 1500));
        world().RunFrames(5);
        balloon = AdsBalloon::Existing();
        ASSERT_NE(balloon, nullptr);
        engine::UICamera* camera = engine::UICamera::FindCameraForLayer(cards->gameObject().layer);
        const int stock = cards->Table().StockTop();
        ASSERT_GE(stock, 0);
        const engine::Vector2 at =
            camera->WorldToScreenPoint(cards->_wholeCardList[stock]->transform().TransformPoint({0, 50, 0}));
        world().TouchDown(at);
        world().RunFrames(1);
        world().TouchUp(at);
        ASSERT_TRUE(world().RunUntil([&] { return cards->_moveCount >= 1 && !cards->_isCardProcessing; }, 300));
    }
    bool RunUntilShown(int maxFrames = 60 * 200) {
        return world().RunUntil([&] { return balloon->IsShown(); }, maxFrames);
    }
    // The walk starts out of sight: the bear is tapped once it has come in by its own width.
    bool RunUntilInSight() {
        engine::Transform* bear = balloon->transform().Find("Balloon");
        return world().RunUntil(
            [&] { return bear->position().x >= balloon->StartPos().x + 2 * AdsBalloon::kEdgeMargin; }, 60 * 10);
    }
    bool TapBear() { return test::TapOn(world(), balloon->transform().Find("Balloon"), 1, 2); }
    // Closes the top popup as its own buttons would: msg and param.
    void CloseTop(UIPopupMsg msg, int param) {
        UIPopupBase* top = UIPopupBase::CurrentPopup();
        ASSERT_NE(top, nullptr);
        top->OnMessageParam(msg, param);
        ASSERT_TRUE(world().RunUntil([top] { return UIPopupBase::CurrentPopup() != top; }, 120));
    }

    test::GameLaunch game;
    StageManager* stage = nullptr;
    CardManager* cards = nullptr;
    AdsBalloon* balloon = nullptr;
    std::shared_ptr<RecordingTower> tower;
};

TEST_F(AdsBalloonTest, WithTheDefaultsTheBearComesAfter45SecondsThen90AfterItLeftAndNoThirdTime) {
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    EXPECT_EQ(balloon->FirstTime(), 45);
    EXPECT_EQ(balloon->LimitTime(), 90);
    EXPECT_EQ(balloon->LimitCount(), 2);
    const int start = stage->GameSeconds();
    ASSERT_TRUE(RunUntilShown());
    EXPECT_EQ(stage->GameSeconds() - start, 45);
    EXPECT_EQ(balloon->State(), AdsBalloon::AniState::Walk);
    ASSERT_EQ(tower->calls, std::vector<bool>{true}) << "the tower dims behind the walking bear";

    // Walk in, jump, walk out: 9.375 + 7.5 + 0.8 + 9.375 seconds with the default stay.
    ASSERT_TRUE(world().RunUntil([&] { return balloon->State() == AdsBalloon::AniState::Jump; }, 60 * 15));
    ASSERT_TRUE(world().RunUntil([&] { return !balloon->IsShown(); }, 60 * 30));
    EXPECT_EQ(tower->calls.back(), false);
    const int gone = stage->GameSeconds();
    ASSERT_TRUE(RunUntilShown());
    // Counted from the second of the play clock it left in.
    EXPECT_NEAR(stage->GameSeconds() - gone, 90, 1);
    EXPECT_EQ(balloon->AppearCount(), 2);
    ASSERT_TRUE(world().RunUntil([&] { return !balloon->IsShown(); }, 60 * 30));
    EXPECT_FALSE(RunUntilShown(60 * 200)) << "no third bear in the same match";
}

TEST_F(AdsBalloonTest, RemoteValuesThatAreNoTimesKeepTheDefaultsAndANegativeCountBringsNoBear) {
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    ASSERT_NE(remote, nullptr);
    remote->_balloonFirstAppearTime = std::numeric_limits<float>::quiet_NaN();
    remote->_balloonStayTime = -3;
    remote->_balloonAppearTime = {0, -1, std::numeric_limits<float>::infinity()};
    remote->_balloonCount = -1;
    balloon->RefreshCheckTime();
    EXPECT_EQ(balloon->FirstTime(), 45);
    EXPECT_EQ(balloon->LimitTime(), 90);
    EXPECT_EQ(balloon->LimitCount(), 0);
    balloon->CheckTime(1000);
    EXPECT_FALSE(balloon->IsShown());
}

// On a window wider than the design the walk still starts beyond the window's left edge and ends beyond its right
// one, so the bear is never seen popping up or vanishing.
TEST_F(AdsBalloonTest, OnAWideWindowTheWalkStartsAndEndsOutOfSight) {
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    const engine::Vector2 screen{1600, 960};
    world().backend().SetScreenSize(screen);
    world().RunFrames(3);
    engine::UICamera* camera = engine::UICamera::FindCameraForLayer(balloon->gameObject().layer);
    ASSERT_NE(camera, nullptr);
    engine::Transform* bear = balloon->transform().Find("Balloon");
    const auto* widget = bear->gameObject().GetComponent<engine::UIWidget>();
    ASSERT_NE(widget, nullptr);
    // The screen x of the bear's left and right sides.
    const auto sides = [&] {
        const float half = widget->width() / 2.f;
        return std::pair{camera->WorldToScreenPoint(bear->TransformPoint({-half, 0, 0})).x,
                         camera->WorldToScreenPoint(bear->TransformPoint({half, 0, 0})).x};
    };
    ASSERT_TRUE(RunUntilShown());
    EXPECT_NEAR(balloon->StartPos().x + AdsBalloon::kEdgeMargin, camera->ScreenToWorldPoint({0, 0}).x, 1e-4);
    EXPECT_NEAR(balloon->EndPos().x - AdsBalloon::kEdgeMargin, camera->ScreenToWorldPoint({screen.x, 0}).x, 1e-4);
    EXPECT_LE(sides().second, 0.5f) << "out of sight at the start";
    float lastLeft = 0;
    ASSERT_TRUE(world().RunUntil(
        [&] {
            if (!balloon->IsShown()) return true;
            lastLeft = sides().first;
            return false;
        },
        60 * 40));
    EXPECT_GE(lastLeft, screen.x - 0.5f) << "out of sight at the end";
}

TEST(AdsBalloonGap, EachRestaurantReadsItsGapAndNoneReadsTheFirst) {
    for (const auto& [id, index] :
         std::initializer_list<std::pair<int, size_t>>{{0, 0}, {1, 0}, {2, 1}, {3, 2}, {12, 2}, {-4, 0}}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(BalloonGapIndex(id), index);
    }
}

// The bear popup pays and grants the item in one commit; the balloon then only shows it, granting nothing more.
TEST_F(AdsBalloonTest, ATapPaysThroughTheBearPopupAndTheClaimGrantsNothingMore) {
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    test::FakePopupOpeners openers;
    ASSERT_TRUE(RunUntilShown());
    ASSERT_TRUE(RunUntilInSight());
    test::SaveScreenshot(world(), "ad_balloon.png");
    ASSERT_TRUE(TapBear());
    EXPECT_EQ(openers.Last(), "OpenBearBonus 0");
    ASSERT_EQ(openers.Gifts().back()._hint, 1);
    EXPECT_TRUE(balloon->IsAdsBalloonComplete()) << "the bear waits while its offer is handled";

    // Declined: the walk goes on and the bear can be tapped again.
    ASSERT_NO_FATAL_FAILURE(CloseTop(UIPopupMsg::Cancel, 0));
    EXPECT_FALSE(balloon->IsAdsBalloonComplete());
    EXPECT_TRUE(balloon->IsShown());
    ASSERT_TRUE(TapBear());
    EXPECT_EQ(openers.Last(), "OpenBearBonus 0");

    const int hints = AppManager::Existing()->UserItem()->hint;
    ASSERT_NO_FATAL_FAILURE(CloseTop(UIPopupMsg::Ok, 1));
    EXPECT_EQ(openers.Last(), "OpenBonusItem");
    EXPECT_FALSE(balloon->IsShown()) << "earned: the bear leaves";
    EXPECT_FALSE(CheckedPrefs::HasKey(AdsBalloon::kPendingKey)) << "the popup's own commit holds the item";

    ASSERT_NO_FATAL_FAILURE(CloseTop(UIPopupMsg::Custom, 1));
    EXPECT_EQ(AppManager::Existing()->UserItem()->hint, hints) << "not granted a second time";
    EXPECT_FALSE(CheckedPrefs::HasKey(AdsBalloon::kPendingKey));
    EXPECT_FALSE(balloon->IsAdsBalloonComplete());
}

TEST_F(AdsBalloonTest, WithTheAdsSkipATapShowsTheItemAtOnce) {
    ASSERT_NO_FATAL_FAILURE(StartMatch([](AppManager& app) { app.UserOption()->hasAdsSkip = true; }));
    test::FakePopupOpeners openers;
    ASSERT_TRUE(RunUntilShown());
    ASSERT_TRUE(RunUntilInSight());
    ASSERT_TRUE(TapBear());
    EXPECT_EQ(openers.Calls().back(), "OpenBonusItem");
    for (const std::string& call : openers.Calls()) EXPECT_NE(call.rfind("OpenBearBonus", 0), 0u);
}

// The game dropped while the bonus-item popup shows an item the ads skip earned: the next start credits it, once.
TEST(AdsBalloonKillTest, AnItemEarnedButNotClaimedIsCreditedOnceAtTheNextStart) {
    test::KillCopy copy;
    int undos = 0;
    {
        AdsBalloon::randomRange = [](int lo, int hi) { return lo == 0 ? 1 : hi; };  // two undos
        test::GameLaunch first;
        first.LaunchReturningPlayer();
        StageManager* stage = first.RunUntilStartTap();
        ASSERT_NE(stage, nullptr);
        ASSERT_TRUE(first.world().RunUntil(
            [&] { return stage->CanStart() && test::GameLaunch::StartPromptTakesTouches(); }, 600));
        ASSERT_TRUE(first.world().Tap("UI Root/IngameUI/TouchToStart"));
        ASSERT_TRUE(first.world().RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY; }, 1500));
        test::FakePopupOpeners openers;
        AdsBalloon* balloon = AdsBalloon::Existing();
        undos = AppManager::Existing()->UserItem()->undo;
        AppManager::Existing()->UserOption()->hasAdsSkip = true;
        balloon->RefreshCheckTime();
        balloon->CheckTime(45);
        ASSERT_TRUE(balloon->IsShown());
        balloon->OnClickBalloon();
        ASSERT_TRUE(first.world().RunUntil([&] { return openers.Last() == "OpenBonusItem"; }, 120));
        copy.Take(first.world().prefsPath());
        AdsBalloon::randomRange = nullptr;
    }
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        test::GameLaunch again;
        copy.Restore(again.world().prefsPath());
        again.LaunchReturningPlayer();
        ASSERT_TRUE(again.RunUntilLobby());
        EXPECT_EQ(AppManager::Existing()->UserItem()->undo, undos + 2) << "credited once, not again";
        EXPECT_FALSE(CheckedPrefs::HasKey(AdsBalloon::kPendingKey));
        copy.Take(again.world().prefsPath());
    }
}

}  // namespace
