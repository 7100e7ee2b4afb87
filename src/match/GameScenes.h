#pragma once
#include <string>
#include <vector>

// The scenes of the game by build index: intro 0, main 1, loading 2.
inline constexpr int kIntroScene = 0;
inline constexpr int kMainScene = 1;
inline constexpr int kLoadingScene = 2;
std::vector<std::string> GameSceneTemplates();

// Registers the component types the scene templates name (the framework's and the scene controllers), and the
// game's scenes as the build list. Safe to call more than once.
void RegisterGameScenes();
