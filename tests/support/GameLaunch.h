#pragma once
#include <memory>

#include "TestWorld.h"
#include "match/GameStatus.h"
#include "match/IntroScene.h"

class CardManager;
class StageManager;

namespace test {

// The whole game headless as the executable starts it: the shipped settings, the game's scenes and services,
// a fresh data folder; Launch loads the intro scene. Outside services stay the desktop's unless a test sets its
// own before launching.
class GameLaunch {
public:
    GameLaunch();
    explicit GameLaunch(TestWorld::Options options);
    ~GameLaunch();

    TestWorld& world() { return *_world; }
    void Launch();
    // Launches as a player who has finished every tutorial: their first lobby runs the popup queue and waits for
    // the start tap, instead of opening the first restaurant and the guided first match.
    void LaunchReturningPlayer();
    // The guests met so far are collected and looked at in the guest book, as by a player who has opened it.
    void SeeMetGuests();
    // Today's attendance day is taken, as by a player who has claimed it today.
    void TakeTodaysAttendance();
    // Today's missions are drawn and seen, as by a player who has opened them today.
    void SeeTheDaysMissions();
    // Today's daily reward is taken, as by a player who picked a card today; a test of that reward clears the mark.
    static void TakeTheDaysReward();
    // The update thanks is seen and its gift taken, as by any player past their first lobby; a test of it clears
    // the mark.
    static void SeeTheUpdateThanks();
    // The welcome deck is taken, as by a player who has won a match before; a test of that gift leaves it out.
    static void TakeTheWelcomeGift();

    // The intro's controller while the intro scene is loaded, else null.
    static IntroScene* Intro();
    // The match controller of the main scene, null before it.
    static StageManager* Stage();
    static bool InState(GAME_STATUS status);
    // The lobby's start prompt takes a touch: its collider is there and enabled.
    static bool StartPromptTakesTouches();
    // The match is in play and its deal has landed: no card is still raised in flight above the table.
    static bool Dealt(StageManager* stage, CardManager* cards);
    // Runs frames until the lobby is reached; false when maxFrames ran out first.
    bool RunUntilLobby(int maxFrames = 3000);
    // Runs frames until the lobby takes its start tap (its popup queue done): the match controller, or null when
    // the lobby or the tap did not come in time.
    StageManager* RunUntilStartTap();

private:
    void Prepare();

    std::unique_ptr<TestWorld> _world;
};

}  // namespace test
