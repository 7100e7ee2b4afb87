// The lobby's taps as a player makes them: while the start tap is enabled the tower above the card table still
// takes taps on its floors, and the start tap over the table still starts a match; the table's drop-down arrow
// lowers the table and, seen and touched on the lowered table, raises it again.
#include <gtest/gtest.h>

#include <string>

#include "GameLaunch.h"
#include "Screenshot.h"
#include "TowerDriver.h"
#include "cards/manager/CardManager.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"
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

// How opaque an object shows: its own alpha times those of everything above it.
float SeenAlpha(const engine::GameObject& object) {
    float a = 1;
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        a *= engine::UISystem::ObjectAlpha(t->gameObject());
    return a;
}

// A returning player's lobby, settled with its start tap taking touches.
class LobbyTouch : public ::testing::Test {
protected:
    void SetUp() override {
        game.LaunchReturningPlayer();
        stage = game.RunUntilStartTap();
        ASSERT_NE(stage, nullptr);
        ASSERT_TRUE(world.RunUntil([&] { return StartTapEnabled(stage); }, 900));
        world.RunFrames(30);
    }
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    StageManager* stage = nullptr;
};

TEST_F(LobbyTouch, TheTowerTakesTapsBesideTheStartTap) {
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

// The prompt's words lie over the table's slots: the tap on them is the prompt's, not a slot's.
TEST_F(LobbyTouch, TheStartPromptsWordsStartAMatch) {
    ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart/Label")) << "the words take the finger";
    CardManager* cards = stage->Cards();
    EXPECT_TRUE(world.RunUntil(
        [&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing; }, 1500))
        << "the tap on the words starts a match";
}

TEST_F(LobbyTouch, TheDropDownArrowLowersAndRaisesTheTableAndTheStartTapWorksAgain) {
    CardManager* cards = stage->Cards();
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->CurrentCardParentPos(), CARD_PARENT_POS::MID);
    const std::string arrow = "UI Root/CardParent/DropDown/Arrow";
    auto* arrowSprite =
        engine::GameObject::Find(arrow) ? engine::GameObject::Find(arrow)->GetComponent<engine::UISprite>() : nullptr;
    ASSERT_NE(arrowSprite, nullptr);
    auto settled = [&](CARD_PARENT_POS pos) { return cards->CurrentCardParentPos() == pos && !cards->IsUpDownProc(); };

    ASSERT_TRUE(world.Tap(arrow));
    ASSERT_TRUE(world.RunUntil([&] { return settled(CARD_PARENT_POS::DOWN); }, 300)) << "the tap lowers the table";
    world.RunFrames(20);
    EXPECT_FALSE(StartTapEnabled(stage)) << "nothing to start on a lowered table";
    EXPECT_NEAR(cards->_widget->alpha(), 0, 1e-3) << "the lowered table is see-through";
    EXPECT_GT(SeenAlpha(arrowSprite->gameObject()), 0.99f) << "but its arrow is still seen";
    EXPECT_EQ(arrowSprite->flip(), engine::UISpriteFlip::Nothing) << "pointing up";
    test::WriteScreenshot(world, "lobby_table_lowered.png");

    ASSERT_TRUE(world.Tap(arrow)) << "the arrow takes the finger over the tower";
    ASSERT_TRUE(world.RunUntil([&] { return settled(CARD_PARENT_POS::MID); }, 300)) << "the tap raises it again";
    EXPECT_EQ(arrowSprite->flip(), engine::UISpriteFlip::Vertically) << "pointing down";
    ASSERT_TRUE(world.RunUntil([&] { return StartTapEnabled(stage); }, 300));
    ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
    EXPECT_TRUE(world.RunUntil(
        [&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing; }, 1500))
        << "the start tap on the raised table starts a match";
    world.RunFrames(30);
    EXPECT_LT(SeenAlpha(arrowSprite->gameObject()), 0.01f) << "a match hides the arrow";
}

}  // namespace
