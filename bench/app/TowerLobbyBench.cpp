// One lobby frame with a 19-floor tower, headless: the tower at rest, and the tower while its camera moves (each
// frame then redoes the culling of the floors).
#include <benchmark/benchmark.h>

#include <optional>

#include "HeadlessGame.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "tower/UIVellotide.h"

namespace {

constexpr int kFloors = 19;

// The game in a fresh data folder, in the lobby, with every base restaurant but the last one bought.
class TowerLobby {
public:
    bool Prepare() {
        if (!_folder.made()) return false;
        _game.emplace(_folder.path());
        _game->RunUntil([] { return bench::InLobby() && UIVellotide::Instance(); }, 5000);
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
        for (int i = 0; i < 200; ++i) _game->Step();
        return int(tower->Floors().size()) == kFloors;
    }

    void Step() {
        if (_game) _game->Step();
    }

private:
    // Declared first so that it goes last, after the game has closed its files in it.
    bench::TempFolder _folder{"vellotide-tower"};
    std::optional<bench::HeadlessGame> _game;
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
