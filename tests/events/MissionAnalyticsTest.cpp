// The reports of the two mission claims: the earned stars with their placement, and the currency log of the kind
// of claim, each once per claim.
#include "LocalSinks.h"
#include "MissionFixture.h"
#include "data/tables/DataManager.h"
#include "data/user/UserMissionData.h"
#include "events/missions/MissionItem.h"

namespace {

using test::MissionPopups;

class MissionClaimReports : public MissionPopups {
protected:
    void SetUp() override {
        MissionPopups::SetUp();
        sinks = std::make_unique<test::LocalSinks>(world().dataDir());
    }
    void TearDown() override { sinks.reset(); }

    // One earn event of `stars` stars at `placement` and one currency log of `kind` showing the total after it.
    void ExpectReported(int stars, const std::string& placement, const std::string& kind) {
        const auto earned = sinks->Analytics("earn_virtual_currency");
        ASSERT_EQ(earned.size(), 1u) << placement;
        EXPECT_EQ(earned[0]["virtual_currency_name"], "star");
        EXPECT_EQ(earned[0]["value"], stars);
        EXPECT_EQ(earned[0]["placement"], placement);
        EXPECT_EQ(earned[0]["source"], "free");
        const auto logged = sinks->Analytics("currency_log");
        ASSERT_EQ(logged.size(), 1u) << kind;
        EXPECT_EQ(logged[0]["in_out"], kind);
        EXPECT_EQ(logged[0]["delta_yellowstar"], stars);
        EXPECT_EQ(logged[0]["delta_bluestar"], 0);
        EXPECT_EQ(logged[0]["cur_yellowstar"], items().star) << "the total after the claim";
    }

    std::unique_ptr<test::LocalSinks> sinks;
};

TEST_F(MissionClaimReports, TheDailyClaimReportsItsStarsOnce) {
    SetLocal(2026, 6, 10, 12);
    DayWithDone(3);
    UIPopupMission* popup = OpenMission(MISSION_KIND::DAILY);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(TapIn(popup, "Bg/DailyMissionObj/RewardBtn"));
    ASSERT_TRUE(ConfirmGift());
    TapIn(popup, "Bg/DailyMissionObj/RewardBtn");  // locked: claims nothing, reports nothing
    world().RunFrames(5);
    ExpectReported(5, "daily_mission", "mission");
}

TEST_F(MissionClaimReports, TheMainClaimReportsItsStarsOnce) {
    UserMainMissionData& missions = *app().UserMission();
    const MainMissionData* step = missions.GetCurrentAppearData(9);  // hints used
    ASSERT_NE(step, nullptr);
    missions.UpdateTotalCount(9, step->descCount);
    app().UserInfoSave();
    const int reward = DataManager::Existing()->GetDataToIdInCategory(9, 0)->reward;
    UIPopupMission* popup = OpenMission(MISSION_KIND::MAIN);
    ASSERT_NE(popup, nullptr);
    engine::GameObject* item = popup->ListView().GetItem(0);
    MissionItem* row = item ? item->GetComponent<MissionItem>() : nullptr;
    ASSERT_TRUE(row && row->Claimable());
    ASSERT_TRUE(driver.TapObject(&row->transform().Find("Reward")->gameObject()));
    ASSERT_TRUE(world().RunUntil([&] { return !popup->_isStarUp; }, 300));
    ExpectReported(reward, "achievement", "achieve");
}

}  // namespace
