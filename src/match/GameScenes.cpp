/*
 * Ties the scene templates to the code: it registers the component types under their names and
 * sets the list of scenes that can be loaded by index.
 */
#include "match/GameScenes.h"

#include "cards/CardComponents.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/Template.h"
#include "framework/core/FrameworkComponents.h"
#include "match/IntroScene.h"
#include "match/LoadingScene.h"
#include "match/MainScene.h"
#include "match/StageManager.h"
#include "match/StartCheck.h"
#include "match/hud/MatchBars.h"
#include "match/lobby/LobbyWiring.h"
#include "match/result/UIResult.h"
#include "match/tutorial/TutorialWiring.h"

// The position in this list is the build index, so the order must match kIntroScene, kMainScene
// and kLoadingScene; IntroScene and LoadingScene also carry their own copy of the main scene's
// index.
std::vector<std::string> GameSceneTemplates() {
    return {"Scenes/Intro", "Scenes/Main", "Scenes/Loading"};
}

void RegisterGameScenes() {
    RegisterFrameworkComponents();
    RegisterCardComponents();
    // The string is the name the scene templates use, so it must change together with them.
    engine::ComponentRegistry::Register<IntroScene>("IntroScene");
    engine::ComponentRegistry::Register<MainScene>("MainScene");
    engine::ComponentRegistry::Register<LoadingScene>("LoadingScene");
    engine::ComponentRegistry::Register<StageManager>("StageManager");
    engine::ComponentRegistry::Register<StartCheck>("StartCheck");
    engine::ComponentRegistry::Register<UIResult>("UIResult");
    RegisterHudComponents();
    RegisterLobbyComponents();
    RegisterTutorialComponents();
    engine::SceneManager::SetBuildList(GameSceneTemplates());
}
