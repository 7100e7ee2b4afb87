// From the intro scene to the lobby, headless, as the executable starts: on a fresh data folder (a new player) and
// on the folder a first launch left behind (a returning player). The in-process benchmarks step frames by the
// game's 1/50 s step as fast as they can run, with what the process has cached from earlier iterations (decoded
// pictures, templates, fonts) still there, so their wall time is what a start costs beyond its fixed waits and
// caches. The process benchmarks below start the game executable afresh each time, every cache empty.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>

#include "ChildProcess.h"
#include "HeadlessGame.h"
#include "MatchDriver.h"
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

// The whole process as a player starts it, every cache empty: the game executable run for 103 frames (the lobby
// and its first frames) on a data folder, a new process each iteration. The time is the process's, start to exit;
// "peak_MB" is its resident-set high-water mark.
void ProcessToLobby(benchmark::State& state, bool returning) {
#ifdef VT_GAME_EXECUTABLE
    const bench::TempFolder prepared("vellotide-process");
    if (!prepared.made() || (returning && !bench::RunGameOnce(prepared.path()))) {
        state.SkipWithError("no data folder could be prepared");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        std::optional<bench::TempFolder> fresh;
        if (!returning) fresh.emplace("vellotide-process");
        const auto& folder = fresh ? *fresh : prepared;
        const bench::ChildRun run = bench::RunChild(
            {VT_GAME_EXECUTABLE, "--headless", "--frames", "103", "--data-dir", folder.path().string()});
        if (!run.ok) {
            state.SkipWithError("the game did not run to its end");
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
#else
    (void)returning;
    state.SkipWithError("built without the game executable");
#endif
}

void BM_ProcessToLobbyReturningPlayer(benchmark::State& state) {
    ProcessToLobby(state, true);
}
BENCHMARK(BM_ProcessToLobbyReturningPlayer)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ProcessToLobbyNewPlayer(benchmark::State& state) {
    ProcessToLobby(state, false);
}
BENCHMARK(BM_ProcessToLobbyNewPlayer)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Peak memory of the game, headless, in a process of its own (this program run again as a probe) on a returning
// player's folder: in the lobby, in a match, and with every picture of the game decoded at once. "peak_MB" is the
// resident-set high-water mark (VmHWM); the time is the whole probe's.
void PeakMemory(benchmark::State& state, const char* probe) {
    double peak = 0;
    for (auto _ : state) {
        const bench::TempFolder folder("vellotide-memory");
        if (!folder.made() || !bench::RunGameOnce(folder.path())) {
            state.SkipWithError("no data folder could be prepared");
            break;
        }
        const bench::ChildRun run = bench::RunSelf({"--probe", probe, folder.path().string()});
        if (!run.ok) {
            state.SkipWithError("the probe did not reach its state");
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
}

void BM_PeakMemoryLobby(benchmark::State& state) {
    PeakMemory(state, "lobby");
}
BENCHMARK(BM_PeakMemoryLobby)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeakMemoryMatch(benchmark::State& state) {
    PeakMemory(state, "match");
}
BENCHMARK(BM_PeakMemoryMatch)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeakMemoryEveryPicture(benchmark::State& state) {
    PeakMemory(state, "pictures");
}
BENCHMARK(BM_PeakMemoryEveryPicture)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
