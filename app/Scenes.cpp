#include "Scenes.h"

#include "cards/CardComponents.h"
#include "engine/SceneManager.h"
#include "framework/core/FrameworkComponents.h"

void RegisterGameScenes() {
    RegisterFrameworkComponents();
    RegisterCardComponents();
    engine::SceneManager::SetBuildList({"Scenes/Intro", "Scenes/Main", "Scenes/Loading", "Scenes/Showcase"});
}
