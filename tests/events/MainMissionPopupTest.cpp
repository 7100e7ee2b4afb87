// The main tab of the mission popup: the rows in QuestItemCompare's order, a claim with its star fly-in, and the
// interstitial forced at the close of a popup in which a step was claimed.
#include <memory>

#include "MissionFixture.h"
#include "data/tables/DataManager.h"
#include "data/user/UserMissionData.h"
#include "events/missions/MissionItem.h"
#include "match/hud/TopUI.h"
#include "platform/Advertising.h"

namespace {

using test::MissionPopups;

// Puts a FakeAdvertising in place of the real one so that a test can compare `fullBannerRequests`
// before and after a close. The fake is installed after the base SetUp has brought the game to the
// lobby, and TearDown sets the current advertising back to null so that the next test does not
// meet it.
class MainMissionPopup : public MissionPopups {
protected:
    void SetUp() override {
        MissionPopups::SetUp();
        ads = std::make_shared<platform::FakeAdvertising>();
        platform::Advertising::SetCurrent(ads);
    }
    void TearDown() override { platform::Advertising::SetCurrent(nullptr); }
    UserMainMissionData& missions() { return *app().UserMission(); }

    // The category's first step reached.
    int Reach(int category) {
        // A category with no current step gives 0 and changes nothing. The callers assert a result
        // above 0, so such a category fails there and not later at a missing row. Call this before
        // opening the popup, which then lists the step as reached.
        const MainMissionData* step = missions().GetCurrentAppearData(category);
        if (!step) return 0;
        missions().UpdateTotalCount(category, step->descCount);
        app().UserInfoSave();
        return step->descCount;
    }
    // Gives null both when the list has no object at `index` and when that object carries no
    // MissionItem, so check the result before use.
    MissionItem* Row(UIPopupMission* popup, int index) {
        engine::GameObject* item = popup->ListView().GetItem(index);
        return item ? item->GetComponent<MissionItem>() : nullptr;
    }

    std::shared_ptr<platform::FakeAdvertising> ads;
};

TEST_F(MainMissionPopup, AReachedStepLeadsTheListAndItsClaimFliesTheStarsInOnce) {
    ASSERT_GT(Reach(9), 0);  // hints used
    UIPopupMission* popup = OpenMission(MISSION_KIND::MAIN);
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->ListData().empty());
    EXPECT_EQ(popup->ListData().front().category, 9) << "the reached step comes first";
    // The list is as long as the number of categories, so the reached step moves to the front
    // without adding a row.
    EXPECT_EQ(int(popup->ListData().size()), DataManager::Existing()->CategoryCount());
    MissionItem* row = Row(popup, 0);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->Claimable());
    test::SaveScreenshot(world(), "mission_main.png");

    // Balance and reward are read before the tap, because the tap itself pays. Read afterwards,
    // the balance would already hold the reward.
    const int stars = items().star;
    const int reward = DataManager::Existing()->GetDataToIdInCategory(9, 0)->reward;
    ASSERT_GT(reward, 0);
    ASSERT_TRUE(driver.TapObject(&row->transform().Find("Reward")->gameObject()));
    EXPECT_EQ(items().star, stars + reward) << "paid and saved at the tap";
    EXPECT_TRUE(popup->_isStarUp);
    EXPECT_FALSE(popup->isKeyBackUsed) << "the close waits for the stars";
    // The back key is pressed while the stars are still flying. Two frames let it be handled, and
    // the popup must still be open after them.
    world().Back();
    world().RunFrames(2);
    EXPECT_TRUE(IsOpen(kMissionTag));
    ASSERT_TRUE(world().RunUntil([&] { return !popup->_isStarUp; }, 200));
    // The popup's flag and the top bar's counter are waited for separately, since the flag falling
    // does not show that the counter has reached the new total.
    ASSERT_TRUE(world().RunUntil([&] { return TopUI::Instance()->ShownStar() == stars + reward; }, 300));
    EXPECT_NE(popup->ListData().front().category, 9) << "the claimed step's next one waits at 0";
    EXPECT_EQ(missions().GetReward(9, 0), 0) << "a step pays once";

    // The advertising manager asks for an interstitial of its own when it starts; the claim's is the one after.
    const int asked = ads->fullBannerRequests;
    // The same popup that refused the back key now closes by its button, because the stars have
    // arrived.
    ASSERT_TRUE(TapIn(popup, "CloseBtn"));
    ASSERT_TRUE(world().RunUntil([] { return !IsOpen(kMissionTag); }, 100));
    EXPECT_EQ(lastClose.msg, UIPopupMsg::Custom);
    EXPECT_EQ(lastClose.param, 1) << "a claim closes with 1";
    EXPECT_EQ(ads->fullBannerRequests, asked + 1) << "and forces an interstitial";
    EXPECT_EQ(items().star, stars + reward);
}

// Only the reward button of a step that can be claimed pulses; once claimed, the row that shows it stops at its size.
TEST_F(MainMissionPopup, OnlyAClaimableStepsRewardButtonPulses) {
    ASSERT_GT(Reach(9), 0);
    UIPopupMission* popup = OpenMission(MISSION_KIND::MAIN);
    ASSERT_NE(popup, nullptr);
    MissionItem* claimable = Row(popup, 0);
    // Row 0 shows the reached step and row 1 a step of another category that cannot be claimed
    // yet, which gives one pulsing and one still button to compare.
    MissionItem* open = Row(popup, 1);
    ASSERT_TRUE(claimable && claimable->Claimable());
    ASSERT_TRUE(open && !open->Claimable());
    engine::Transform& button = *claimable->transform().Find("Reward");
    EXPECT_TRUE(claimable->RewardPulsing());
    EXPECT_FALSE(open->RewardPulsing());
    // The scale is polled for up to 60 frames, since a pulse passes through 1 and a single look
    // could catch it there. The second row is then read at that same moment and must be exactly 1.
    EXPECT_TRUE(world().RunUntil([&] { return button.localScale().x > 1.03f; }, 60)) << "it grows and shrinks";
    EXPECT_EQ(open->transform().Find("Reward")->localScale().x, 1.f);

    ASSERT_TRUE(driver.TapObject(&button.gameObject()));
    world().RunFrames(2);
    // The claim changes the order of the list, so all indices are gone through instead of
    // following the old row. Pulsing must match claimable on each, and a row left over from the
    // claimed step must be back at scale 1. Indices without a row object are skipped.
    for (int i = 0; i < int(popup->ListData().size()); ++i) {
        MissionItem* row = Row(popup, i);
        if (!row) continue;
        EXPECT_EQ(row->RewardPulsing(), row->Claimable()) << i;
        if (!row->Claimable()) EXPECT_EQ(row->transform().Find("Reward")->localScale().x, 1.f) << i;
    }
}

TEST_F(MainMissionPopup, ClosingWithoutAClaimAsksForNoInterstitial) {
    UIPopupMission* popup = OpenMission(MISSION_KIND::MAIN);
    ASSERT_NE(popup, nullptr);
    // The tab is switched first, so the test also shows that moving between the two kinds does not
    // count as a claim.
    ASSERT_TRUE(TapIn(popup, "Bg/DailyBtnObj/DailyBtn"));
    EXPECT_EQ(popup->Kind(), MISSION_KIND::DAILY);
    // Taken just before the close, so requests made while the game started or the popup opened are
    // left out of the comparison.
    const int asked = ads->fullBannerRequests;
    world().Back();
    ASSERT_TRUE(world().RunUntil([] { return !IsOpen(kMissionTag); }, 100));
    EXPECT_EQ(lastClose.msg, UIPopupMsg::Cancel);
    EXPECT_EQ(lastClose.param, 0);
    EXPECT_EQ(ads->fullBannerRequests, asked);
}

}  // namespace
