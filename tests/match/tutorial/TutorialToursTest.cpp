// The backup tour the lobby queue runs once a menu above the fifth is cleared: the chef's texts, the settings
// button lifted above the dimmer and tapped; with no settings popup to go on with, the tour ends there.
#include <gtest/gtest.h>

#include "FakePopupOpeners.h"
#include "GameLaunch.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UIPanel.h"
#include "match/StageManager.h"
#include "match/hud/BotUI.h"
#include "match/tutorial/TutorialManager.h"
#include "tower/TowerNeighbours.h"

namespace {

// The tower as it stands once the sixth menu is cleared.
class SixMenusTower : public TowerMatchNeighbour {
public:
    int CurrentClearMenuId() const override { return 6; }
};

TEST(TutorialTours, TheBackupTourPointsAtTheSettingsButtonAndEndsWithoutTheSettingsPopup) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    game.Launch();
    ASSERT_TRUE(world.RunUntil([] { return AppManager::Existing() && AppManager::Existing()->UserPlay(); }));
    AppManager::Existing()->UserPlay()->tutorialIndex = 1;
    // The lobby then opens no pick-a-card, no update thanks, no guest book and no attendance board before the tour.
    test::GameLaunch::TakeTheDaysReward();
    test::GameLaunch::SeeTheUpdateThanks();
    test::GameLaunch::TakeTheWelcomeGift();
    game.SeeMetGuests();
    game.TakeTodaysAttendance();
    game.SeeTheDaysMissions();
    ASSERT_TRUE(game.RunUntilLobby());
    StageManager* stage = test::GameLaunch::Stage();
    ASSERT_TRUE(world.RunUntil([&] { return stage->CanStart(); }, 1500));
    stage->Neighbours().tower = std::make_shared<SixMenusTower>();
    // A build without the upper rooms' popups: the settings button then opens nothing, and the tour ends at its tap.
    test::FakePopupOpeners openers([](std::string_view) -> UIPopupBase* { return nullptr; });
    TutorialManager* tutorial = TutorialManager::Existing();
    ASSERT_NE(tutorial, nullptr);
    BotUI* bar = BotUI::Instance();
    ASSERT_TRUE(bar && bar->_settingTr);
    engine::Transform* settingsParent = bar->_settingTr->parent();
    const bool hadPanel = tutorial->Layer()->gameObject().GetComponent<engine::UIPanel>() != nullptr;
    engine::Transform* ring = tutorial->Layer()->Find("Finger/Sprite");
    ASSERT_NE(ring, nullptr);
    ring->SetLocalPosition({7, 7, 0});

    stage->Neighbours().lobbyQueue->CheckDailyReward(*stage);
    ASSERT_TRUE(world.RunUntil([&] { return tutorial->_isTutorialOn; }, 1500)) << "the queue runs the tour";
    EXPECT_TRUE(tutorial->LayerShown());
    // The group's texts, each tapped on, until the ring stands on the settings button.
    ASSERT_TRUE(world.RunUntil(
        [&] {
            if (tutorial->BubbleTappable()) world.Tap(tutorial->Layer()->gameObject().Path() + "/Bubble");
            return tutorial->FingerShown();
        },
        3000));
    EXPECT_EQ(bar->_settingTr->parent(), tutorial->Layer()) << "the button is lifted above the dimmer";
    EXPECT_EQ(ring->localPosition(), (engine::Vector3{0, 0, 0})) << "the ring sits on the pointer's point";
    EXPECT_NEAR(tutorial->PointerPosition().x, bar->_settingTr->position().x, 1e-4);
    EXPECT_EQ(AppManager::Existing()->UserPlay()->tutorialIndex, 1);
    ASSERT_TRUE(world.Tap(bar->_settingTr->gameObject().Path()));
    ASSERT_TRUE(world.RunUntil([&] { return !tutorial->_isTutorialOn; }, 300));
    EXPECT_FALSE(tutorial->LayerShown());
    EXPECT_EQ(bar->_settingTr->parent(), settingsParent) << "the button goes back to the bar";
    EXPECT_EQ(AppManager::Existing()->UserPlay()->tutorialIndex, 2) << "the ribbon tour is next";
    world.RunFrames(1);
    EXPECT_EQ(tutorial->Layer()->gameObject().GetComponent<engine::UIPanel>() != nullptr, hadPanel)
        << "a panel the tour added goes with it";
}

}  // namespace
