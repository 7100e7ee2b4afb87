#include "Scenes.h"

#include "engine/SceneManager.h"
#include "framework/core/FrameworkComponents.h"

void RegisterGameScenes() {
    RegisterFrameworkComponents();
    engine::SceneManager::SetBuildList({"Scenes/Intro", "Scenes/Main", "Scenes/Loading", "Scenes/Showcase"});
}
