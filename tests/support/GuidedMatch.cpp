/*
 * Launches the game and drives it through the first restaurant's opening until the guided match is
 * in play.
 */
#include "GuidedMatch.h"

#include "TowerDriver.h"
#include "match/tutorial/TutorialManager.h"

namespace test {

TutorialManager* StartGuidedMatch(GameLaunch& game) {
    TowerDriver driver(game);
    game.Launch();
    if (!game.RunUntilLobby() || !driver.PassFirstRestaurantOpening()) return nullptr;
    TutorialManager* tutorial = nullptr;
    const bool on = game.world().RunUntil(
        [&] {
            // Looked up again on each check, since the manager may not exist when the wait begins.
            tutorial = TutorialManager::Existing();
            return GameLaunch::InState(GAME_STATUS::GAMEPLAY) && tutorial && tutorial->_isTutorialOn;
        },
        1500);
    return on ? tutorial : nullptr;
}

}  // namespace test
