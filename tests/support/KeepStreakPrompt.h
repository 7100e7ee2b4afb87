#pragma once

class UIPopupBase;

namespace test {

class GameLaunch;

// From a launch whose player has a streak running: the lobby, the start tap, the dealt match, then "New game" from
// the bottom bar's panel, until the keep-streak question stands still on screen. `ask` is that popup (a fatal
// failure of the calling test otherwise).
void OpenKeepStreakPrompt(GameLaunch& game, UIPopupBase*& ask);

}  // namespace test
