#include "Scenes.h"

#include "engine/objects/SceneManager.h"
#include "match/GameScenes.h"
#include "tower/TowerNeighbours.h"

void RegisterAppScenes() {
    RegisterGameScenes();
    RegisterTowerComponents();
    std::vector<std::string> scenes = GameSceneTemplates();
    scenes.push_back("Scenes/Showcase");
    engine::SceneManager::SetBuildList(std::move(scenes));
}
