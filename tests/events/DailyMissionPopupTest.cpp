// The daily tab of the mission popup: the claim through the gift popup, the day boundary while the popup is open,
// and a kill after the claim's tap.
#include "MissionFixture.h"
#include "WonMatch.h"
#include "engine/system/PlayerPrefs.h"
#include "events/missions/DailyMissionReward.h"
#include "match/hud/TopUI.h"

namespace {

using test::MissionPopups;

constexpr int kReward = 5;  // each item and the stars, the remote defaults

TEST_F(MissionPopups, ThreeDoneMissionsPayOnceAtTheTapAndTheGiftShowsTheBundle) {
    SetLocal(2026, 6, 10, 12);
    DayWithDone(3);
    const int stars = items().star, hints = items().hint, magic = items().magic;
    UIPopupMission* popup = OpenMission(MISSION_KIND::DAILY);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->MissionCount(), 3);
    EXPECT_TRUE(popup->RewardButtonOn());
    test::SaveScreenshot(world(), "mission_daily.png");

    ASSERT_TRUE(TapIn(popup, "Bg/DailyMissionObj/RewardBtn"));
    EXPECT_TRUE(daily()._isGetRewardDailyMission) << "flagged at the tap";
    EXPECT_EQ(items().star, stars + kReward) << "paid at the tap";
    EXPECT_EQ(items().hint, hints + kReward);
    EXPECT_EQ(items().magic, magic + kReward);
    EXPECT_FALSE(popup->RewardButtonOn()) << "locked at the tap";
    ASSERT_TRUE(world().RunUntil([] { return Gift() != nullptr; }, 10));
    using Shown = UIPopupPushMessage::Shown;
    EXPECT_EQ(UIPopupPushMessage::SlotsOf(DailyMissionRewardBundle()), (std::vector<Shown>{{"star_effect", "star", 5},
                                                                                           {"shuffle", "shuffle", 5},
                                                                                           {"hint", "hint", 5},
                                                                                           {"undo", "undo", 5},
                                                                                           {"magic", "magic", 5}}));
    EXPECT_TRUE(Gift()->transform().Find("Bg/Items/item5")->gameObject().activeSelf());
    EXPECT_FALSE(Gift()->transform().Find("Bg/Items/item6")->gameObject().activeSelf());

    ASSERT_TRUE(ConfirmGift());
    EXPECT_TRUE(IsOpen(kMissionTag));
    EXPECT_EQ(items().star, stars + kReward) << "the gift popup's close pays nothing more";
    EXPECT_EQ(items().hint, hints + kReward);
    EXPECT_FALSE(popup->RewardButtonOn());
    world().RunUntil([] { return TopUI::Instance()->ShownStar() == AppManager::Existing()->UserItem()->star; }, 200);
    EXPECT_EQ(TopUI::Instance()->ShownStar(), stars + kReward) << "the top bar shows the stars";
}

TEST_F(MissionPopups, FewerThanThreeDoneLeaveTheRewardLocked) {
    SetLocal(2026, 6, 10, 12);
    DayWithDone(2);
    const int stars = items().star;
    UIPopupMission* popup = OpenMission(MISSION_KIND::DAILY);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->MissionCount(), 2);
    EXPECT_FALSE(popup->RewardButtonOn());
    TapIn(popup, "Bg/DailyMissionObj/RewardBtn");
    world().RunFrames(5);
    EXPECT_FALSE(IsOpen(kGiftTag));
    EXPECT_EQ(items().star, stars);
}

// Open across 31 December's midnight: the countdown draws 1 January in place, and that day's reward waits for
// three missions of its own.
TEST_F(MissionPopups, APopupOpenAcrossMidnightStartsTheNewDayWithNoSlotSeenDone) {
    SetLocal(2026, 12, 31, 23, 59, 57);
    DayWithDone(3);
    UIPopupMission* popup = OpenMission(MISSION_KIND::DAILY);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->RewardButtonOn());
    EXPECT_EQ(popup->TimeText(), "00:00:03");

    world().clock().AdvanceSeconds(5);
    world().RunSeconds(1.5f);
    EXPECT_EQ(daily()._dailyMissionTime, engine::MakeTicks(2027, 1, 2)) << "the countdown drew the new day";
    EXPECT_EQ(popup->MissionCount(), 0);
    EXPECT_FALSE(popup->RewardButtonOn()) << "the old day's marks do not unlock the new day's reward";

    // Two of the new day's three: still locked; the third unlocks it.
    int done = 0;
    for (int id = 0; id < DAILY_MISSION_COUNT; ++id) {
        const auto kind = static_cast<DAILY_MISSION>(id);
        if (!daily().Active(kind)) continue;
        daily().Progress(kind) =
            kind == DAILY_MISSION::TIMEATTACK ? UserDailyMissionData::kTimeAttackWins : daily().Target(kind);
        popup->RefreshDailyMissionValue();
        EXPECT_EQ(popup->RewardButtonOn(), ++done == 3) << done << " done";
    }
}

// The claim's gift popup is still open when midnight draws a new day: the reward paid belongs to the old day, and
// closing the gift marks nothing on the new one.
TEST_F(MissionPopups, AClaimInFlightAcrossMidnightLeavesTheNewDaysRewardOpen) {
    SetLocal(2026, 12, 31, 23, 59, 58);
    DayWithDone(3);
    const int stars = items().star;
    UIPopupMission* popup = OpenMission(MISSION_KIND::DAILY);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(TapIn(popup, "Bg/DailyMissionObj/RewardBtn"));
    ASSERT_TRUE(world().RunUntil([] { return Gift() != nullptr; }, 10));

    world().clock().AdvanceSeconds(5);
    world().RunSeconds(1.5f);
    ASSERT_EQ(daily()._dailyMissionTime, engine::MakeTicks(2027, 1, 2));
    ASSERT_TRUE(ConfirmGift());
    EXPECT_FALSE(daily()._isGetRewardDailyMission) << "1 January's reward is still to win";
    EXPECT_EQ(items().star, stars + kReward) << "31 December's reward, once";
    EXPECT_FALSE(popup->RewardButtonOn());
}

// Dropping the world right after the claim's tap, as a kill would leave the store, with and without the focus
// loss that a phone sends first: the restart has paid the reward once and offers it no more.
TEST(DailyClaimKill, AKillAfterTheClaimTapRestartsPaidOnce) {
    auto gift = [] { return UIPopupBase::GetPopupTagName("ui_popup_pushmessage"); };
    for (bool focusLoss : {false, true}) {
        SCOPED_TRACE(focusLoss ? "focus lost before the kill" : "killed outright");
        test::KillCopy copy;
        int stars = 0, undos = 0;
        {
            test::GameLaunch first;
            first.world().clock().SetLocal(engine::MakeTicks(2026, 6, 10, 12));
            first.LaunchReturningPlayer();
            ASSERT_NE(first.RunUntilStartTap(), nullptr);
            AppManager& app = *AppManager::Existing();
            UserDailyMissionData& day = *app.UserDailyMission();
            day._dailyMissionTime = 0;
            day.InitDailyMission();
            for (int id = 0; id < DAILY_MISSION_COUNT; ++id) {
                const auto kind = static_cast<DAILY_MISSION>(id);
                if (day.Active(kind)) day.Progress(kind) = std::max(day.Target(kind), 3);
            }
            app.UserInfoSave();
            stars = app.UserItem()->star;
            undos = app.UserItem()->undo;
            UIPopupBase* popup = PopupOpeners::Missions().OpenMission(MISSION_KIND::DAILY, true);
            ASSERT_NE(popup, nullptr);
            first.world().RunFrames(30);
            test::TowerDriver driver(first);
            ASSERT_TRUE(driver.TapObject(&popup->transform().Find("Bg/DailyMissionObj/RewardBtn")->gameObject()));
            ASSERT_TRUE(first.world().RunUntil([&] { return gift() != nullptr; }, 10));
            if (focusLoss) first.world().LoseFocus();
            copy.Take(first.world().prefsPath());
        }
        test::GameLaunch again;
        copy.Restore(again.world().prefsPath());
        again.world().clock().SetLocal(engine::MakeTicks(2026, 6, 10, 12, 1));
        again.LaunchReturningPlayer();
        ASSERT_NE(again.RunUntilStartTap(), nullptr);
        AppManager& restarted = *AppManager::Existing();
        EXPECT_EQ(restarted.UserItem()->star, stars + kReward);
        EXPECT_EQ(restarted.UserItem()->undo, undos + kReward);
        EXPECT_TRUE(restarted.UserDailyMission()->_isGetRewardDailyMission);
        EXPECT_FALSE(restarted.UserDailyMission()->CanRewardDailyMission()) << "nothing left to claim twice";
    }
}

}  // namespace
