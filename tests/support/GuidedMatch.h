#pragma once
#include "GameLaunch.h"

class TutorialManager;

namespace test {

// A new player (or one whose guided match never ended) launched into the guided first match: the intro, the lobby,
// the first restaurant's opening and its deal. The tutorial once it runs, null when it did not come in time.
TutorialManager* StartGuidedMatch(GameLaunch& game);

}  // namespace test
