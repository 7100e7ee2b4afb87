/*
 * Registers the component types of each part of the game, then hands the scene manager the list
 * whose positions are the build indexes.
 */
#include "Scenes.h"

#include "account/AccountRoom.h"
#include "devtools/DevToolsRoom.h"
#include "engine/objects/SceneManager.h"
#include "events/EventsRoom.h"
#include "match/GameScenes.h"
#include "services/ServicesRoom.h"
#include "shop/ShopRoom.h"
#include "tower/TowerNeighbours.h"

void RegisterAppScenes() {
    RegisterServicesRoom();
    RegisterGameScenes();
    RegisterTowerComponents();
    RegisterShopRoom();
    RegisterEventsRoom();
    RegisterAccountRoom();
    RegisterDevToolsRoom();
    std::vector<std::string> scenes = GameSceneTemplates();
    // Goes last, behind the three game templates, so that its position matches kShowcaseScene.
    scenes.push_back("Scenes/Showcase");
    engine::SceneManager::SetBuildList(std::move(scenes));
}
