// Saving the user tree runs after almost every change the player makes; this measures the whole path of a
// long-running player's tree: JSON, AES, Base64, the preference write and its flush.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/saves/UserStore.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/system/Settings.h"
#include "engine/timing/Clock.h"

namespace {

// Builds a large save tree and times writing it to, and reading it from, a preference database in
// a temporary directory. SeasonedPlayer starts from the default record and fills its item, cook
// and mission parts; the fixture keeps the result in _info. The save benchmark writes that tree
// over and over, while the load benchmark writes it once and then reads it back repeatedly.
UserInfoData SeasonedPlayer() {
    UserInfoData info = UserStore::UserInfoDefault(AppLanguage::ENG);
    info.VersionCheck();
    UserItemData& item = *info.item;
    for (int deck = 2; deck <= 24; ++deck) item.cardOwnDeck->push_back(deck);
    for (int table = 2; table <= 12; ++table) item.tableOwn->push_back(table);
    item.eventCoin->insert_or_assign(1000, 48'250);
    item.eventCoin->insert_or_assign(2000, 7'300);
    info.option->bgmList = std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

    UserCookData& cook = *info.cookData;
    for (int menu = 1; menu <= 90; ++menu) cook.clearMenu->insert_or_assign(menu, true);
    for (int store = 1; store <= 15; ++store) {
        // Clear times lie one hour apart, so store 15 is fifteen hours past the base tick value.
        cook.clearStoreTime->insert_or_assign(store, 638'700'000'000'000'000 + store * engine::kTicksPerHour);
        cook.storeData->insert_or_assign(store, UserStoreData{.storeId = store, .ribbonLevel = store % 4});
    }
    for (int guest = 1; guest <= 120; ++guest) {
        // Every third guest stays uncollected, which leaves 80 of the 120 collected, while param
        // cycles through 0 to 6.
        cook.collectGuest->insert_or_assign(guest,
                                            UserGuestCollectData{.collected = guest % 3 != 0, .param = guest % 7});
    }

    for (int category = 0; category <= 41; ++category) {
        CMainMissionData mission{.category = category, .count = category * 13};
        for (int step = 0; step < 10; ++step) {
            MainMissionData data(category, category * 100 + step, (step + 1) * 10);
            data.isComplete = mission.count >= data.descCount;
            // A reward needs a complete step with an even number, so an odd step can be complete
            // and still unrewarded.
            data.isReward = data.isComplete && step % 2 == 0;
            mission.missionData.push_back(data);
        }
        info.mainMission->missionData->insert_or_assign(category, std::move(mission));
    }
    return info;
}

class SaveFixture : public benchmark::Fixture {
public:
    // The library may run a benchmark several times to settle its iteration count and calls this
    // before each run, so star increments do not carry over.
    void SetUp(const benchmark::State&) override {
        engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
        engine::Clock::SetCurrent(std::make_shared<engine::FakeClock>(engine::MakeTicks(2026, 3, 2, 1)));
        _dir = std::filesystem::temp_directory_path() / ("vellotide-bench-" + std::to_string(::getpid()));
        // The directory has to exist before the database file is opened inside it.
        std::filesystem::create_directories(_dir);
        engine::PlayerPrefs::Open((_dir / "prefs.db").string());
        _info = SeasonedPlayer();
    }
    void TearDown(const benchmark::State&) override {
        // The database closes first, so its file is no longer in use when the directory goes.
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(_dir);
        engine::Clock::SetCurrent(nullptr);
    }

protected:
    std::filesystem::path _dir;
    UserInfoData _info;
};

BENCHMARK_F(SaveFixture, SaveUserInfo)(benchmark::State& state) {
    for (auto _ : state) {
        ++_info.item->star;  // a change, as every real save follows one
        benchmark::DoNotOptimize(UserStore::SaveUserInfo(_info));
    }
    // Taken after the loop, so this extra serialisation is not timed.
    state.counters["json_bytes"] = static_cast<double>(UserStore::ToJson(_info).size());
}

BENCHMARK_F(SaveFixture, LoadUserInfo)(benchmark::State& state) {
    UserStore::SaveUserInfo(_info);
    for (auto _ : state) {
        benchmark::DoNotOptimize(UserStore::LoadUserInfo(AppLanguage::ENG));
    }
}

}  // namespace
