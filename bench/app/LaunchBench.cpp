// From the intro scene to the lobby, headless, as the executable starts: on a fresh data folder (a new player) and
// on the folder a first launch left behind (a returning player). Frames advance by the game's 1/50 s step as fast
// as they can run, so the wall time is what the start costs beyond its fixed waits.
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "engine/system/Log.h"

namespace {

constexpr int kMaxFrames = 5000;

// Frames until the lobby in one run of the game on a data folder; -1 when it never came.
int LaunchToLobby(const bench::TempFolder& folder) {
    bench::HeadlessGame game(folder.path());
    return game.RunUntil(bench::InLobby, kMaxFrames);
}

void Report(benchmark::State& state, int frames) {
    if (frames < 0) state.SkipWithError("the lobby was never reached");
    state.counters["frames"] = frames;
    state.counters["game_seconds"] = frames * bench::kFrameTime;
}

void BM_LaunchToLobbyFreshFolder(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            const bench::TempFolder folder("vellotide-launch");
            state.ResumeTiming();
            if (!folder.made()) {
                state.SkipWithError("no data folder could be made");
                break;
            }
            frames = LaunchToLobby(folder);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    Report(state, frames);
}
BENCHMARK(BM_LaunchToLobbyFreshFolder)->Unit(benchmark::kMillisecond);

void BM_LaunchToLobbyExistingFolder(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const bench::TempFolder folder("vellotide-launch");
    if (!folder.made()) {
        state.SkipWithError("no data folder could be made");
        return;
    }
    LaunchToLobby(folder);
    int frames = 0;
    for (auto _ : state) frames = LaunchToLobby(folder);
    Report(state, frames);
}
BENCHMARK(BM_LaunchToLobbyExistingFolder)->Unit(benchmark::kMillisecond);

}  // namespace
