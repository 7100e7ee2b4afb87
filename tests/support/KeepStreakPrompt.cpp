/*
 * Plays from the lobby into a dealt match and asks for a new game, so that the keep-streak
 * question opens. Each step waits for its state before the next tap.
 */
#include "KeepStreakPrompt.h"

#include <gtest/gtest.h>

#include "GameLaunch.h"
#include "cards/manager/CardManager.h"
#include "engine/objects/GameObject.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"

namespace test {

void OpenKeepStreakPrompt(GameLaunch& game, UIPopupBase*& ask) {
    constexpr const char* kNewGame = "UI Root/BotPanel/ItemIcons/NewGame";
    // A failed ASSERT returns from this function alone, so the caller must check for its failure
    // or for this null before using the popup.
    ask = nullptr;
    TestWorld& world = game.world();
    ASSERT_TRUE(game.RunUntilLobby());
    StageManager* stage = GameLaunch::Stage();
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return stage->CanStart(); }, 900));
    world.RunFrames(30);
    ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
    CardManager* cards = stage->Cards();
    ASSERT_TRUE(world.RunUntil(
        [&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing; }, 1500));
    world.RunFrames(20);

    // The button moves under the panel's backdrop while the panel is open: its choices are found from it.
    engine::GameObject* button = engine::GameObject::Find(kNewGame);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(world.Tap(kNewGame));
    world.RunFrames(15);
    // The path is read from the object after the first tap, because kNewGame may no longer lead to
    // it.
    ASSERT_TRUE(world.Tap(button->Path() + "/NewGame"));
    ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::GetPopupTagName("ui_popup_winsinarow") != nullptr; }, 60));
    UIPopupBase* shown = UIPopupBase::GetPopupTagName("ui_popup_winsinarow");
    ASSERT_TRUE(world.RunUntil([&] { return !shown->IsPopupTweening(); }, 60));
    world.RunFrames(10);
    // Handed over last, once the opening tween has ended.
    ask = shown;
}

}  // namespace test
