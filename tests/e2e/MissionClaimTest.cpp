// A saved player whose three daily missions are done claims the reward in the lobby's mission popup, all by taps;
// the top bar's stars and the bottom bar's item counters show it, and a restart keeps it paid once.
#include <gtest/gtest.h>

#include "GameLaunch.h"
#include "TowerDriver.h"
#include "WonMatch.h"
#include "data/app/AppManager.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserItemData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "match/hud/TopUI.h"

namespace {

constexpr int kReward = 5;

std::string LabelText(const std::string& path) {
    engine::GameObject* obj = engine::GameObject::Find(path);
    auto* label = obj ? obj->GetComponent<engine::UILabel>() : nullptr;
    return label ? label->text() : std::string("<none>");
}

UIPopupBase* Open(const char* tag) {
    UIPopupBase* popup = UIPopupBase::GetPopupTagName(tag);
    return popup && popup->IsCanTouch() ? popup : nullptr;
}

engine::GameObject* In(UIPopupBase* popup, const std::string& child) {
    engine::Transform* t = popup ? popup->transform().Find(child) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

TEST(MissionClaimE2E, ASavedPlayerWithThreeMissionsDoneClaimsInTheLobbyAndBothBarsShowIt) {
    const engine::Ticks noon = engine::MakeTicks(2026, 6, 10, 12);
    test::KillCopy saved;
    {
        test::GameLaunch first;
        first.world().clock().SetLocal(noon);
        first.LaunchReturningPlayer();
        ASSERT_NE(first.RunUntilStartTap(), nullptr);
        AppManager& app = *AppManager::Existing();
        UserDailyMissionData& day = *app.UserDailyMission();
        for (int id = 0; id < DAILY_MISSION_COUNT; ++id) {
            const auto kind = static_cast<DAILY_MISSION>(id);
            if (day.Active(kind)) day.Progress(kind) = std::max(day.Target(kind), 3);
        }
        ASSERT_TRUE(day.CanRewardDailyMission());
        app.UserInfoSave();
        saved.Take(first.world().prefsPath());
    }

    test::GameLaunch game;
    saved.Restore(game.world().prefsPath());
    game.world().clock().SetLocal(noon + engine::kTicksPerHour);
    game.LaunchReturningPlayer();
    test::TestWorld& world = game.world();
    // Taps land where each button shows on screen: two popup frames stand side by side under the interface root.
    test::TowerDriver driver(game);
    // The lobby's queue opens the day's missions for a reward that waits.
    ASSERT_TRUE(world.RunUntil([] { return Open("ui_popup_mission") != nullptr; }, 3000));
    world.RunFrames(30);  // its opening
    AppManager& app = *AppManager::Existing();
    const int stars = app.UserItem()->star, hints = app.UserItem()->hint;

    ASSERT_TRUE(driver.TapObject(In(Open("ui_popup_mission"), "Bg/DailyMissionObj/RewardBtn")));
    ASSERT_TRUE(world.RunUntil([] { return Open("ui_popup_pushmessage") != nullptr; }, 100));
    world.RunFrames(30);
    ASSERT_TRUE(driver.TapObject(In(Open("ui_popup_pushmessage"), "Bg/RewardBtn")));
    ASSERT_TRUE(world.RunUntil([] { return !UIPopupBase::GetPopupTagName("ui_popup_pushmessage"); }, 100));
    ASSERT_TRUE(world.RunUntil([] { return Open("ui_popup_mission") != nullptr; }, 100));
    ASSERT_TRUE(driver.TapObject(In(Open("ui_popup_mission"), "CloseBtn")));
    ASSERT_TRUE(world.RunUntil([] { return !UIPopupBase::GetPopupTagName("ui_popup_mission"); }, 100));

    EXPECT_EQ(app.UserItem()->star, stars + kReward);
    EXPECT_EQ(app.UserItem()->hint, hints + kReward);
    EXPECT_TRUE(app.UserDailyMission()->_isGetRewardDailyMission);
    ASSERT_TRUE(world.RunUntil([&] { return TopUI::Instance()->ShownStar() == stars + kReward; }, 300))
        << "the top bar counts the stars in";
    EXPECT_EQ(LabelText("UI Root/BotPanel/ItemIcons/Hint/Label"), std::to_string(hints + kReward))
        << "the bottom bar's hint counter follows";
    ASSERT_NE(game.RunUntilStartTap(), nullptr) << "the lobby goes on to its start tap";
}

}  // namespace
