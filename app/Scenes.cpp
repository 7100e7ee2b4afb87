#include "Scenes.h"

#include "engine/SceneManager.h"

void RegisterGameScenes() { engine::SceneManager::SetBuildList({"Scenes/Intro", "Scenes/Main", "Scenes/Loading"}); }
