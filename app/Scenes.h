#pragma once

// Registers the game's component types and its scenes by build index (intro 0, main 1, loading 2).
void RegisterGameScenes();
