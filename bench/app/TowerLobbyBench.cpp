// One lobby frame with a 19-floor tower, headless: the tower at rest, and the tower while its camera moves (each
// frame then redoes the culling of the floors).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/app/FrameworkPopupService.h"
#include "data/app/SoundServices.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserPlayData.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Transform.h"
#include "engine/VirtualMixer.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "framework/core/SceneSingleton.h"
#include "match/GameScenes.h"
#include "match/IntroScene.h"
#include "match/StageManager.h"
#include "platform/OutsideServices.h"
#include "platform/RealtimeDatabase.h"
#include "tower/TowerNeighbours.h"
#include "tower/UIVellotide.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrameTime = 1.0f / 50.0f;
constexpr int kFloors = 19;

// The game in a fresh data folder, in the lobby, with every base restaurant but the last one bought.
class TowerLobby {
public:
    TowerLobby() {
        std::string pattern = (fs::temp_directory_path() / "vellotide-tower-XXXXXX").string();
        _dir = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path() / "vellotide-tower";
        engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
        engine::Resources::SetRoot(VT_ASSETS_DIR);
        engine::Resources::AddRoot(VT_GENERATED_DIR);
        engine::PlayerPrefs::Open((_dir / "prefs.db").string());
        platform::ChooseOutsideServices(_dir);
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
    ~TowerLobby() {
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
        fs::remove_all(_dir);
    }

    bool Prepare() {
        for (int frame = 0; frame < 5000; ++frame) {
            StageManager* stage = engine::FindObjectOfType<StageManager>();
            if (stage && stage->GetGameStatus() == GAME_STATUS::LOBBY && UIVellotide::Instance()) break;
            _world->Step(kFrameTime);
        }
        AppManager* app = AppManager::Existing();
        UIVellotide* tower = UIVellotide::Instance();
        if (!app || !tower) return false;
        app->UserPlay()->tutorialIndex = 1;
        for (ExportCookMenu& menu : DataManager::Existing()->exportCookMenuList)
            if (menu.sid < kFloors) {
                app->UserCook()->AddMenuClear(menu.mid);
                menu.SetIsClear(true);
            }
        tower->LoadCookStore(true);
        tower->SetCameraZoomIn(false, true, 0);
        for (int i = 0; i < 200; ++i) _world->Step(kFrameTime);
        return int(tower->Floors().size()) == kFloors;
    }

    void Step() { _world->Step(kFrameTime); }

private:
    fs::path _dir;
    std::unique_ptr<engine::World> _world;
};

void BM_LobbyFrameTowerAtRest(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    TowerLobby lobby;
    if (!lobby.Prepare()) state.SkipWithError("no 19-floor tower in the lobby");
    for (auto _ : state) lobby.Step();
}
BENCHMARK(BM_LobbyFrameTowerAtRest)->Unit(benchmark::kMicrosecond);

void BM_LobbyFrameTowerScrolling(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    TowerLobby lobby;
    if (!lobby.Prepare()) state.SkipWithError("no 19-floor tower in the lobby");
    UIVellotide* tower = UIVellotide::Instance();
    float dir = 1;
    int frame = 0;
    for (auto _ : state) {
        if (tower && tower->trans_camera) {
            engine::Vector3 p = tower->trans_camera->localPosition();
            if (++frame % 200 == 0) dir = -dir;
            tower->trans_camera->SetLocalPosition({p.x, p.y + dir * 20, p.z});
        }
        lobby.Step();
    }
}
BENCHMARK(BM_LobbyFrameTowerScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace
