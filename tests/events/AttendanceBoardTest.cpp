// The attendance board: its days, the claim paid with its record in one save for the day of the tap, the claim
// that is gone by the reward step, a group the table holds fewer days of, and kills while the gift shows.
#include <algorithm>

#include "AttendanceFixture.h"
#include "Screenshot.h"
#include "WonMatch.h"
#include "data/tables/DataManager.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"

namespace {

using test::AttendanceBoard;
using State = UIAttendanceItem::RewardState;

constexpr int kDay7Coins = 500;  // group 1, day 7 of the shipped table

TEST_F(AttendanceBoard, ShowsTheGroupsDaysWithTheTakenCheckedAndTodaysPulsing) {
    SetLocal(2026, 5, 20, 12);
    TakenBeforeToday(4);
    UIPopupAttendance* board = Open();
    ASSERT_NE(board, nullptr);
    for (int i = 0; i < UIPopupAttendance::kCells; ++i) {
        const UIAttendanceItem* cell = board->Cell(i);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->rewardData.day, i + 1);
        EXPECT_EQ(cell->state, i < 4 ? State::Done : i == 4 ? State::Waiting : State::None) << i;
        EXPECT_EQ(cell->ShowsCheck(), i < 4) << i;
        const bool fifth = (i + 1) % 5 == 0;
        EXPECT_EQ(cell->Background()->color(), fifth ? UIAttendanceItem::BgColor5Day : UIAttendanceItem::BgColorDefault)
            << i;
    }
    EXPECT_EQ(board->TodayCell(), board->Cell(4));
    EXPECT_TRUE(board->Cell(4)->IsPulsing());
    EXPECT_EQ(board->Cell(4)->Icon()->spriteName(), "dailybluestar");
    EXPECT_EQ(board->Cell(9)->Icon()->spriteName(), "shop_ultimate");
    EXPECT_EQ(board->Cell(0)->CountLabel()->text(), "300");
    EXPECT_EQ(board->Cell(1)->CountLabel()->text(), "x 2");
    EXPECT_FALSE(CloseShown(board)) << "a claim is pending";
    EXPECT_FALSE(board->IsKeyBackUsed());
    test::SaveScreenshot(world(), "attendance_day5.png");
}

TEST_F(AttendanceBoard, TheBackKeyClaimsWhileAClaimIsPendingAndClosesAfter) {
    SetLocal(2026, 5, 20, 12);
    TakenBeforeToday(6);
    const int coins = items().GetCoin(0);
    UIPopupAttendance* board = Open();
    ASSERT_NE(board, nullptr);
    world().Back();
    ASSERT_TRUE(RunClaim(board));
    ASSERT_NE(Gift(), nullptr) << "the gift popup shows the day's reward";
    EXPECT_EQ(event().attendCount, 6) << "nothing is recorded while the gift shows";
    ASSERT_TRUE(GiftOpened());
    world().Back();  // the gift popup's own back key confirms it
    ASSERT_TRUE(world().RunUntil([] { return Gift() == nullptr; }, 100));
    EXPECT_EQ(event().attendCount, 7);
    EXPECT_EQ(items().GetCoin(0), coins + kDay7Coins);
    EXPECT_TRUE(CloseShown(board));
    EXPECT_FALSE(event().IsAttendReward());
    world().Back();
    ASSERT_TRUE(world().RunUntil([] { return Board() == nullptr; }, 100));
    EXPECT_EQ(closedWith.msg, UIPopupMsg::Cancel);
    EXPECT_EQ(items().GetCoin(0), coins + kDay7Coins) << "paid once";
}

// The gift popup stays open over midnight: the claim is the tapped day's, and the new day's stays open.
TEST_F(AttendanceBoard, AClaimWhoseGiftClosesAfterMidnightIsTheTappedDays) {
    PopupOpeners::SetMissions(std::make_shared<test::HeldGiftOpener>());
    SetLocal(2026, 12, 31, 23, 59, 58);
    TakenBeforeToday(6);
    const int coins = items().GetCoin(0);
    UIPopupAttendance* board = Open();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(Claim(board));
    ASSERT_TRUE(RunClaim(board));
    ASSERT_NE(Gift(), nullptr);
    EXPECT_EQ(event().attendCount, 6) << "nothing is recorded while the gift shows";
    EXPECT_EQ(items().GetCoin(0), coins);

    SetLocal(2027, 1, 1, 0, 0, 5);
    Gift()->OnPopupOk();
    ASSERT_TRUE(world().RunUntil([] { return Gift() == nullptr; }, 100));
    EXPECT_EQ(event().attendCount, 7);
    EXPECT_EQ(event().attendLastDate, UserEventData::LocalDate(engine::MakeTicks(2026, 12, 31)));
    EXPECT_EQ(items().GetCoin(0), coins + kDay7Coins);
    EXPECT_TRUE(CloseShown(board));
    EXPECT_TRUE(event().IsAttendReward()) << "the first of January is a day of its own";
}

// The claim was taken elsewhere between the tap and the reward step: nothing is granted and the board closes.
TEST_F(AttendanceBoard, AClaimGoneByTheRewardStepLeavesTheBoardClosable) {
    SetLocal(2026, 5, 20, 12);
    TakenBeforeToday(6);
    const int coins = items().GetCoin(0);
    UIPopupAttendance* board = Open();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(Claim(board));
    event().SetAttendCount(7);
    ASSERT_TRUE(RunClaim(board));
    EXPECT_EQ(Gift(), nullptr);
    EXPECT_EQ(items().GetCoin(0), coins);
    EXPECT_TRUE(CloseShown(board));
    EXPECT_TRUE(board->IsKeyBackUsed());
    world().Back();
    EXPECT_TRUE(world().RunUntil([] { return Board() == nullptr; }, 100));
}

// A row counting 0 or fewer coins shows only its day; claimed, its day is taken and nothing is paid or shown.
TEST_F(AttendanceBoard, ADayThatGivesNothingShowsNothingAndPaysNothing) {
    for (const int count : {0, -5}) {
        SCOPED_TRACE(count);
        for (ExportAttendReward& row : DataManager::Existing()->GetAttendRewardList())
            if (row.gid == 1 && row.day == 7) row.count = count;
        SetLocal(2026, 5, 20 + (count < 0 ? 1 : 0), 12);
        TakenBeforeToday(6);
        const int coins = items().GetCoin(0);
        UIPopupAttendance* board = Open();
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->TodayCell(), board->Cell(6));
        EXPECT_FALSE(board->Cell(6)->Icon()->gameObject().activeSelf());
        EXPECT_FALSE(board->Cell(6)->CountLabel()->gameObject().activeSelf());
        EXPECT_TRUE(board->Cell(5)->CountLabel()->gameObject().activeSelf()) << "a day that gives shows its count";
        ASSERT_TRUE(Claim(board));
        ASSERT_TRUE(RunClaim(board));
        EXPECT_EQ(Gift(), nullptr) << "no gift popup shows an empty bundle";
        EXPECT_EQ(event().attendCount, 7);
        EXPECT_EQ(items().GetCoin(0), coins);
        world().Back();
        ASSERT_TRUE(world().RunUntil([] { return Board() == nullptr; }, 100));
    }
}

// A group whose table lacks a day ends there: the next group starts on a later day.
TEST_F(AttendanceBoard, AMissingDayEndsTheGroup) {
    std::vector<ExportAttendReward>& rows = DataManager::Existing()->GetAttendRewardList();
    std::erase_if(rows, [](const ExportAttendReward& r) { return r.gid == 1 && r.day == 8; });
    SetLocal(2026, 5, 20, 12);
    TakenBeforeToday(7);
    EXPECT_TRUE(event().IsAttendReward());
    EXPECT_EQ(event().attendGroupID, 2);
    EXPECT_EQ(event().attendCount, 0);
    UIPopupAttendance* board = Open();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->TodayCell(), nullptr);
    EXPECT_EQ(board->TodayCell()->rewardData.gid, 2);
    EXPECT_EQ(board->TodayCell()->rewardData.day, 1);
}

// A kill while the gift shows, after a focus-loss save or not: the restart finds the claim open and the reward
// unpaid, so that claiming it again pays it once.
class AttendanceKill : public ::testing::Test {
protected:
    void TearDown() override { PopupOpeners::SetMissions(std::make_shared<MissionOpener>()); }
};

TEST_F(AttendanceKill, AKillWhileTheGiftShowsKeepsNeitherTheClaimNorTheReward) {
    const engine::Ticks noon = engine::MakeTicks(2026, 5, 20, 12);
    for (const bool focusLoss : {false, true}) {
        SCOPED_TRACE(focusLoss ? "after a focus-loss save" : "without a save");
        test::KillCopy copy;
        int coins = 0;
        {
            test::GameLaunch first;
            first.LaunchReturningPlayer();
            ASSERT_NE(first.RunUntilStartTap(), nullptr);
            PopupOpeners::SetMissions(std::make_shared<test::HeldGiftOpener>());
            first.world().clock().SetLocal(noon);
            AppManager& app = *AppManager::Existing();
            app.UserEvent()->attendGroupID = 1;
            app.UserEvent()->SetAttendCountOn(6, UserEventData::LocalDate(noon) - 1);
            app.UserInfoSave();
            coins = app.UserItem()->GetCoin(0);
            UIPopupBase* popup = PopupOpeners::Missions().OpenAttendance();
            ASSERT_NE(popup, nullptr);
            first.world().RunFrames(30);
            test::TowerDriver tap(first);
            engine::Transform* button = popup->transform().Find("ui_bg/btn_reward");
            ASSERT_TRUE(tap.TapObject(button ? &button->gameObject() : nullptr));
            ASSERT_TRUE(first.world().RunUntil(
                [] { return UIPopupBase::GetPopupTagName("ui_popup_pushmessage") != nullptr; }, 300));
            if (focusLoss) {
                first.world().LoseFocus();
                first.world().RunFrames(2);
            }
            copy.Take(first.world().prefsPath());
        }
        test::GameLaunch again;
        copy.Restore(again.world().prefsPath());
        again.world().clock().SetLocal(noon + engine::kTicksPerMinute);
        again.Launch();
        ASSERT_TRUE(
            again.world().RunUntil([] { return AppManager::Existing() && AppManager::Existing()->UserEvent(); }, 300));
        again.SeeTheDaysMissions();  // the lobby then greets the day with the board alone
        test::GameLaunch::TakeTheDaysReward();
        test::GameLaunch::SeeTheUpdateThanks();
        test::GameLaunch::TakeTheWelcomeGift();
        AppManager& app = *AppManager::Existing();
        EXPECT_EQ(app.UserEvent()->attendCount, 6);
        EXPECT_TRUE(app.UserEvent()->IsAttendReward());
        EXPECT_EQ(app.UserItem()->GetCoin(0), coins);

        // The restarted lobby offers the day again; claimed, it is paid once.
        test::TestWorld& world = again.world();
        test::TowerDriver driver(again);
        ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupAttendance::kTag); }, 3000));
        UIPopupBase* board = UIPopupBase::GetPopupTagName(UIPopupAttendance::kTag);
        world.RunFrames(1);  // its opening starts on its first frame
        ASSERT_TRUE(world.RunUntil([board] { return board->IsCanTouch(); }, 100));
        engine::Transform* claim = board->transform().Find("ui_bg/btn_reward");
        ASSERT_TRUE(driver.TapObject(claim ? &claim->gameObject() : nullptr));
        ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::GetPopupTagName(test::TowerDriver::kGiftTag); }, 300));
        UIPopupBase* gift = UIPopupBase::GetPopupTagName(test::TowerDriver::kGiftTag);
        world.RunFrames(1);
        ASSERT_TRUE(world.RunUntil([gift] { return gift->IsCanTouch(); }, 100));
        engine::Transform* confirm = gift->transform().Find("Bg/RewardBtn");
        ASSERT_TRUE(driver.TapObject(confirm ? &confirm->gameObject() : nullptr));
        ASSERT_TRUE(world.RunUntil([] { return !UIPopupBase::GetPopupTagName(test::TowerDriver::kGiftTag); }, 100));
        EXPECT_EQ(app.UserEvent()->attendCount, 7);
        EXPECT_FALSE(app.UserEvent()->IsAttendReward());
        EXPECT_EQ(app.UserItem()->GetCoin(0), coins + kDay7Coins) << "paid once";
    }
}

}  // namespace
