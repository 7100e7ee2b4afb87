// The game started on stored values no match can leave: a forged result, a forged suspended match. Each start
// reaches the lobby with the damaged entry kept aside, and the next match plays to its win and pays what it earned,
// never more than a match can pay (the tests run under the sanitizers, so an overflow on the way stops them).
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "WonMatch.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/saves/CheckedPrefs.h"
#include "framework/serial/ConvertData.h"
#include "platform/database/LocalRealtimeDatabase.h"

namespace {

using namespace test;
using StoredValuesStart = WonMatch;

constexpr int kIntMax = std::numeric_limits<int>::max();

struct HostileStart {
    const char* what;
    bool inAMatch;  // the forgery is made of a match in play
    std::function<void()> forge;
    std::string_view keptAside;  // the entry kept aside at the next start
};

// The suspended match of the match in play, with its counters changed, written as the game writes it: the keys
// ship with the game.
std::function<void()> ForgedMatch(std::function<void(GameSaveData&)> change) {
    return [change] {
        GameSaveData saved;
        ASSERT_TRUE(saved.SaveGamePlayData(*GameLaunch::Stage()->Cards()));
        auto record = GameSaveData::LoadGamePlayData();
        ASSERT_TRUE(record);
        change(*record);
        const auto text = ConvertData::SaveData(*record);
        ASSERT_TRUE(text);
        CheckedPrefs::SetString(GameSaveData::_saveFileName, *text);
    };
}

TEST_F(StoredValuesStart, EachHostileStoredValueIsKeptAsideAndTheNextWinPaysWhatAMatchCan) {
    const HostileStart cases[] = {
        {"a result of INT_MAX coins, doubled", false,
         [] {
             CheckedPrefs::SetInt(ResultRecord::_N, kIntMax);
             CheckedPrefs::SetInt(ResultRecord::_D, 1);
             CheckedPrefs::SetInt(ResultRecord::_R, 3);
             CheckedPrefs::SetString(ResultRecord::_M, "1");
             CheckedPrefs::SetInt(ResultRecord::_EARLY, 0);
             CheckedPrefs::SetInt(ResultRecord::_ID, 9);
         },
         ResultRecord::_N},
        {"a suspended match with INT_MAX counters", true, ForgedMatch([](GameSaveData& r) {
             r._coin = 2147480000;
             r._comboStar = kIntMax;
             r._isLuckyCardBonus = true;
             r._luckyCardKind = LUCKY_CARD_ITEM::Coin;
             r._luckyCardCount = kIntMax;
         }),
         GameSaveData::_saveFileName},
        {"a suspended match with a clock of 3e38 seconds", true,
         ForgedMatch([](GameSaveData& r) { r._gameTime = 3e38f; }), GameSaveData::_saveFileName},
    };
    for (const HostileStart& c : cases) {
        SCOPED_TRACE(c.what);
        KillCopy copy;
        {
            GameLaunch game;
            if (c.inAMatch) {
                StartMatch(game);
            } else {
                game.LaunchReturningPlayer();
                ASSERT_TRUE(game.RunUntilLobby());
            }
            if (HasFatalFailure()) return;
            c.forge();
            if (HasFatalFailure()) return;
            copy.Take(game.world().prefsPath());
        }
        GameLaunch game;
        copy.Restore(game.world().prefsPath());
        // Starts and reaches the lobby (a resumed match would never show it), then wins a match.
        PlayToResult(game);
        if (HasFatalFailure()) return;
        const std::string aside = CheckedPrefs::AsideName(c.keptAside, 1);
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(aside)) << "the damaged entry is kept aside as " << aside;

        const std::optional<StoredResult> record = ResultRecord::Read();
        ASSERT_TRUE(record && record->coin);
        EXPECT_GT(*record->coin, 0);
        EXPECT_LE(*record->coin, ResultRecord::kMaxResultCoin);
        ASSERT_TRUE(WaitForOk(game.world()));
        ASSERT_TRUE(game.world().Tap("UI Root/UIResult/UIObject/OkBtn"));
        ASSERT_TRUE(game.world().RunUntil([] { return GameLaunch::InState(GAME_STATUS::LOBBY); }, 900));
        const Wallet after = Wallet::Now();
        EXPECT_EQ(after.coin - before.coin, *record->coin) << "the win pays what it earned";
        EXPECT_EQ(after.star - before.star, record->star.value_or(0));
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(aside)) << "and the kept entry stays";
    }
}

// The remote configuration at its worst (bonuses of 1e30, INT_MAX score steps and collection bonus, a menu priced
// INT_MIN), served as a start reads it: the match plays to its win and pays within what a match can.
TEST_F(StoredValuesStart, AHostileRemoteConfigurationPaysNoMoreThanAMatchCan) {
    GameLaunch game;
    platform::RealtimeDatabase::SetCurrent(
        std::make_shared<platform::FileRealtimeDatabase>(std::string(VT_TEST_DATA_DIR) + "/remoteconfig/hostile.json"));
    PlayToResult(game);
    if (HasFatalFailure()) return;
    FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Instance();
    ASSERT_TRUE(remote && remote->_getConfigData) << "the configuration was read";
    EXPECT_EQ(remote->_threeCardBonus, 0.5f);

    const std::optional<StoredResult> record = ResultRecord::Read();
    ASSERT_TRUE(record && record->coin);
    EXPECT_GT(*record->coin, 0);
    EXPECT_LE(*record->coin, ResultRecord::kMaxResultCoin);
    ASSERT_TRUE(WaitForOk(game.world()));
    EXPECT_EQ(Screen()->_totalCoin, *record->coin) << "the screen pays what the record holds";
    ASSERT_TRUE(game.world().Tap("UI Root/UIResult/UIObject/OkBtn"));
    ASSERT_TRUE(game.world().RunUntil([] { return GameLaunch::InState(GAME_STATUS::LOBBY); }, 900));
    EXPECT_EQ(Wallet::Now().coin - before.coin, *record->coin);
}

}  // namespace
