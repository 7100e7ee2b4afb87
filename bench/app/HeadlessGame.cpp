#include "HeadlessGame.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "data/app/AppServices.h"
#include "data/app/FrameworkPopupService.h"
#include "data/app/SoundServices.h"
#include "engine/audio/Audio.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/objects/Resources.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/World.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/system/Settings.h"
#include "framework/core/SceneSingleton.h"
#include "match/GameScenes.h"
#include "match/IntroScene.h"
#include "match/StageManager.h"
#include "platform/OutsideServices.h"
#include "platform/database/RealtimeDatabase.h"
#include "tower/TowerNeighbours.h"

namespace fs = std::filesystem;

namespace bench {

TempFolder::TempFolder(std::string_view prefix) {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (temp / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) _path = pattern;
}

TempFolder::~TempFolder() {
    if (!made()) return;
    std::error_code ec;
    fs::remove_all(_path, ec);
}

HeadlessGame::HeadlessGame(const fs::path& dataDir) {
    engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
    engine::Resources::SetRoot(VT_ASSETS_DIR);
    engine::Resources::AddRoot(VT_GENERATED_DIR);
    engine::PlayerPrefs::Open((dataDir / "prefs.db").string());
    platform::ChooseOutsideServices(dataDir);
    engine::SceneManager::Reset();
    SceneSingletons::ResetAll();
    engine::Audio::SetMixer(std::make_shared<engine::VirtualMixer>());
    _world = std::make_unique<engine::World>(std::make_unique<engine::HeadlessBackend>());
    RegisterGameScenes();
    RegisterTowerComponents();
    RegisterFrameworkPopups();
    InstallSoundServices();
    engine::SceneManager::LoadScene(kIntroScene);
}

HeadlessGame::~HeadlessGame() {
    _world.reset();
    engine::Audio::SetMixer(nullptr);
    SceneSingletons::ResetAll();
    engine::SceneManager::Reset();
    engine::PlayerPrefs::Close();
    AppServices::Reset();
    platform::ResetOutsideServices();
    platform::RealtimeDatabase::SetCurrent(nullptr);
    IntroScene::ResetProcessState();
    engine::Settings::Clear();
}

void HeadlessGame::Step() {
    _world->Step(kFrameTime);
}

int HeadlessGame::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return frame;
        Step();
    }
    return -1;
}

bool InLobby() {
    StageManager* stage = engine::FindObjectOfType<StageManager>();
    return stage && stage->GetGameStatus() == GAME_STATUS::LOBBY;
}

}  // namespace bench
