// From the intro scene to the lobby, headless, as the executable starts: on a fresh data folder (a new player) and
// on the folder a first launch left behind (a returning player). Frames advance by the game's 1/50 s step as fast
// as they can run, so the wall time is what the start costs beyond its fixed waits.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/app/AppServices.h"
#include "data/app/FrameworkPopupService.h"
#include "data/app/SoundServices.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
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

namespace {

namespace fs = std::filesystem;

constexpr float kFrameTime = 1.0f / 50.0f;
constexpr int kMaxFrames = 5000;

fs::path MakeDataDir() {
    std::string pattern = (fs::temp_directory_path() / "vellotide-launch-XXXXXX").string();
    return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
}

// One run of the game in a data folder: the steps of the executable's start, without a window.
class GameRun {
public:
    explicit GameRun(const fs::path& dataDir) {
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
    ~GameRun() {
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

    // Frames until the lobby; -1 when it never came.
    int RunToLobby() {
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            StageManager* stage = engine::FindObjectOfType<StageManager>();
            if (stage && stage->GetGameStatus() == GAME_STATUS::LOBBY) return frame;
            _world->Step(kFrameTime);
        }
        return -1;
    }

private:
    std::unique_ptr<engine::World> _world;
};

void Report(benchmark::State& state, int frames) {
    if (frames < 0) state.SkipWithError("the lobby was never reached");
    state.counters["frames"] = frames;
    state.counters["game_seconds"] = frames * kFrameTime;
}

void BM_LaunchToLobbyFreshFolder(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = MakeDataDir();
        state.ResumeTiming();
        {
            GameRun run(dir);
            frames = run.RunToLobby();
        }
        state.PauseTiming();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    Report(state, frames);
}
BENCHMARK(BM_LaunchToLobbyFreshFolder)->Unit(benchmark::kMillisecond);

void BM_LaunchToLobbyExistingFolder(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const fs::path dir = MakeDataDir();
    {
        GameRun first(dir);
        first.RunToLobby();
    }
    int frames = 0;
    for (auto _ : state) {
        GameRun run(dir);
        frames = run.RunToLobby();
    }
    Report(state, frames);
    fs::remove_all(dir);
}
BENCHMARK(BM_LaunchToLobbyExistingFolder)->Unit(benchmark::kMillisecond);

}  // namespace
