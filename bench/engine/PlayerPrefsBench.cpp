#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/system/PlayerPrefs.h"

namespace {

using engine::PlayerPrefs;

// A store in a fresh temporary folder for the length of one benchmark, removed afterwards.
class TempStore {
public:
    TempStore() {
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/prefs-bench-XXXXXX";
        if (mkdtemp(pattern.data())) _dir = pattern;
        PlayerPrefs::Open(_dir + "/prefs.db");
    }
    ~TempStore() {
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

private:
    std::string _dir;
};

// Each Set is one committed, synced transaction; the value changes every time so that no write is skipped.
void BM_SetString4K(benchmark::State& state) {
    TempStore store;
    std::string value(4096, 'v');
    for (auto _ : state) {
        ++value[0];
        PlayerPrefs::SetString("UserInfo", value);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(value.size()));
}
BENCHMARK(BM_SetString4K);

void BM_GetString4K(benchmark::State& state) {
    TempStore store;
    PlayerPrefs::SetString("UserInfo", std::string(4096, 'v'));
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetString("UserInfo"));
}
BENCHMARK(BM_GetString4K);

}  // namespace
