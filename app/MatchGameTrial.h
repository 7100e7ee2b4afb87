#pragma once

// --matchgame: once the lobby takes its start tap, the first restaurant's ribbon mini game starts, as the ribbon
// popup will start it. Each result returns to the lobby; the start tap then plays a match as usual.
void StartMatchGameTrial();
