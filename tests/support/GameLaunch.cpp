#include "GameLaunch.h"

#include <string>

#include "data/app/AppServices.h"
#include "data/app/FrameworkPopupService.h"
#include "data/app/SoundServices.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "match/GameScenes.h"
#include "match/StageManager.h"
#include "platform/OutsideServices.h"
#include "platform/RealtimeDatabase.h"
#include "tower/TowerNeighbours.h"

namespace test {

namespace {
void ResetServices() {
    AppServices::Reset();
    platform::ResetOutsideServices();
    platform::RealtimeDatabase::SetCurrent(nullptr);
    IntroScene::ResetProcessState();
}
}  // namespace

GameLaunch::GameLaunch() : GameLaunch(TestWorld::Options{}) {}

GameLaunch::GameLaunch(TestWorld::Options options) {
    engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
    ResetServices();
    _world = std::make_unique<TestWorld>(std::move(options));
    Prepare();
}

GameLaunch::~GameLaunch() {
    _world.reset();
    ResetServices();
    engine::Settings::Clear();
}

void GameLaunch::Prepare() {
    RegisterGameScenes();
    RegisterTowerComponents();
    RegisterFrameworkPopups();
    InstallSoundServices();
}

void GameLaunch::Launch() {
    engine::SceneManager::LoadScene(kIntroScene);
}

IntroScene* GameLaunch::Intro() {
    return engine::FindObjectOfType<IntroScene>();
}

StageManager* GameLaunch::Stage() {
    return engine::FindObjectOfType<StageManager>();
}

bool GameLaunch::InState(GAME_STATUS status) {
    StageManager* stage = Stage();
    return stage && stage->GetGameStatus() == status;
}

bool GameLaunch::RunUntilLobby(int maxFrames) {
    return _world->RunUntil([] { return InState(GAME_STATUS::LOBBY); }, maxFrames);
}

}  // namespace test
