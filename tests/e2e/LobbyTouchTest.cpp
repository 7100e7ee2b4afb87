// The lobby's taps as a player makes them: while the start tap is enabled the tower above the card table still
// takes taps on its floors, and the start tap over the table still starts a match.
#include <gtest/gtest.h>

#include <string>

#include "GameLaunch.h"
#include "TowerDriver.h"
#include "cards/manager/CardManager.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/input/UICollider.h"
#include "match/StageManager.h"
#include "tower/UICookStore.h"
#include "tower/UIPopupCookMenuInfo.h"
#include "tower/UIVellotide.h"

namespace {

bool StartTapEnabled(StageManager* stage) {
    engine::GameObject* prompt = engine::GameObject::Find("UI Root/IngameUI/TouchToStart");
    auto* collider = prompt ? prompt->GetComponent<engine::UICollider>() : nullptr;
    return stage->CanStart() && collider && collider->enabled() && prompt->activeInHierarchy();
}

TEST(LobbyTouch, TheTowerTakesTapsBesideTheStartTap) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    game.LaunchReturningPlayer();
    ASSERT_TRUE(game.RunUntilLobby());
    StageManager* stage = test::GameLaunch::Stage();
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return StartTapEnabled(stage); }, 900));
    world.RunFrames(30);

    UIVellotide* tower = UIVellotide::Instance();
    ASSERT_TRUE(tower && tower->CurrentCookeStore());
    const std::string slot = tower->CurrentCookeStore()->gameObject().Path() + "/ui_menu_1/ui_menu";
    ASSERT_TRUE(world.Tap(slot)) << "the menu slot is under the finger, not the start tap";
    ASSERT_TRUE(world.RunUntil([] { return test::TowerDriver::MenuInfoPopup() != nullptr; }, 60))
        << "the tap reached the floor: its menu's popup opens";
    test::TowerDriver::MenuInfoPopup()->OnKeyBack();
    ASSERT_TRUE(world.RunUntil([] { return test::TowerDriver::MenuInfoPopup() == nullptr; }, 120));
    ASSERT_TRUE(world.RunUntil([&] { return StartTapEnabled(stage); }, 300));

    ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
    CardManager* cards = stage->Cards();
    EXPECT_TRUE(world.RunUntil(
        [&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing; }, 1500))
        << "the start tap over the table starts a match";
}

}  // namespace
