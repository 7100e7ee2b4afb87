#pragma once

// Registers the game's component types and its scenes by build index (intro 0, main 1, loading 2, and the
// showcase 3 that only the --showcase option loads).
void RegisterAppScenes();

inline constexpr int kShowcaseScene = 3;
