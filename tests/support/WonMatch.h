#pragma once
// A won match for the result's tests: the game launched headless on a fresh data folder, a match started by the
// start tap and won by auto-complete, the wallet read before and after, and copies of the preference file as a
// kill would leave it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "GameLaunch.h"
#include "NearWin.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/saves/GameSaveData.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserMissionData.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/ui/input/UICollider.h"
#include "match/StageManager.h"
#include "match/result/ResultRecord.h"
#include "match/result/UIResult.h"

namespace test {

namespace fs = std::filesystem;

class NextRestaurantTower : public IMatchTower {
public:
    bool IsExistNextRestaurant() const override { return true; }
};

struct Wallet {
    int coin = 0;  // theme 0
    int coin1000 = 0;
    int star = 0;
    int blueStar = 0;
    int mission1 = 0;  // main-mission category 1: every cleared match
    int dailyCoin = 0;
    int dailyStar = 0;
    int streak = 0;
    int missionStreak = 0;  // main-mission category 0: wins in a row
    int streakKeeps = 0;    // keeps of the streak paid since the last win

    bool operator==(const Wallet&) const = default;

    static Wallet Now() {
        Wallet w;
        AppManager* app = AppManager::Existing();
        if (!app || !app->UserItem()) return w;
        w.coin = app->UserItem()->GetCoin(0);
        w.coin1000 = app->UserItem()->GetCoin(1000);
        w.star = app->UserItem()->star;
        w.blueStar = app->UserItem()->_blueStar;
        w.mission1 = app->UserMission() ? app->UserMission()->GetCurrentCount(1) : 0;
        w.missionStreak = app->UserMission() ? app->UserMission()->GetCurrentCount(0) : 0;
        if (const UserPlayData* play = app->UserPlay()) {
            w.streak = play->winningStreak;
            w.streakKeeps = play->winsinarowKeepCount;
        }
        if (const UserDailyMissionData* daily = app->UserDailyMission()) {
            w.dailyCoin = daily->_currentDailyCoin;
            w.dailyStar = daily->_currentDailyGetStar;
        }
        return w;
    }
};

// What a kill leaves of the store: the database and its write-ahead log as committed.
class KillCopy {
public:
    KillCopy() {
        // A folder of its own: named after nothing another test process could also hold (the sanitizers lay
        // out the heap alike in every process, so an object's address is no name).
        std::string pattern = (fs::temp_directory_path() / "vt_kill_XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no folder for the kill copy";
        _dir = pattern;
    }
    ~KillCopy() {
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    void Take(const std::string& prefsPath) {
        for (const char* suffix : {"", "-wal"}) {
            const fs::path from = prefsPath + suffix;
            const fs::path to = _dir / (std::string("prefs.db") + suffix);
            fs::remove(to);
            if (fs::exists(from)) fs::copy_file(from, to);
        }
        taken = true;
    }
    void Restore(const std::string& prefsPath) const {
        engine::PlayerPrefs::Close();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(prefsPath + suffix);
        for (const char* suffix : {"", "-wal"}) {
            const fs::path from = _dir / (std::string("prefs.db") + suffix);
            if (fs::exists(from)) fs::copy_file(from, prefsPath + suffix);
        }
        engine::PlayerPrefs::Open(prefsPath);
    }
    bool taken = false;

private:
    fs::path _dir;
};

// Runs a won match's celebration out until the result screen opens; false when it did not open in time. The
// celebration is another room's: the table's completion check stands in for its end.
inline bool RunCelebrationToResult(TestWorld& world, StageManager& stage, CardManager& cards) {
    return world.RunUntil(
        [&] {
            if (stage.GetGameStatus() == GAME_STATUS::CARD_DIRECT) cards.CheckDirectComplete();
            return stage.GetGameStatus() == GAME_STATUS::RESULT;
        },
        3000);
}

class WonMatch : public ::testing::Test {
public:
    void TearDown() override { ResultRecord::SetCommitProbe(nullptr); }

    // A first start to the lobby, a match started by the start tap and won by auto-complete, up to the frame in
    // which the result screen opens.
    void PlayToResult(test::GameLaunch& game) {
        PlayToCelebration(game);
        if (HasFatalFailure()) return;
        StageManager* stage = test::GameLaunch::Stage();
        ASSERT_TRUE(RunCelebrationToResult(game.world(), *stage, *stage->Cards()));
    }

    void PlayToCelebration(test::GameLaunch& game) {
        StartMatch(game);
        if (HasFatalFailure()) return;
        StageManager* stage = test::GameLaunch::Stage();
        stage->SetGameCoin(320);
        WinNow(*stage->Cards());
        ASSERT_TRUE(game.world().RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::CARD_DIRECT; }, 3000));
    }

    void StartMatch(test::GameLaunch& game) {
        test::TestWorld& world = game.world();
        game.LaunchReturningPlayer();
        ASSERT_TRUE(game.RunUntilLobby());
        StageManager* stage = test::GameLaunch::Stage();
        ASSERT_NE(stage, nullptr);
        stage->Neighbours().tower = std::make_shared<NextRestaurantTower>();
        if (AppManager* app = AppManager::Existing()) {
            app->UserItem()->_blueStar = 12;
            // The day's coin and star missions run, far from their targets, and the day does not change.
            UserDailyMissionData* daily = app->UserDailyMission();
            daily->_dailyCoin = daily->_dailyGetStar = true;
            daily->_descDailyCoin = daily->_descDailyGetStar = 1000000;
            daily->_isGetRewardDailyMission = false;
            daily->_dailyMissionTime = AppManager::Now() + engine::kTicksPerDay;
            if (prepare) prepare(*app);
            app->UserInfoSave();
        }
        before = Wallet::Now();
        viewedBefore = UIResult::ViewResultCount;
        ASSERT_TRUE(
            world.RunUntil([&] { return stage->CanStart() && test::GameLaunch::StartPromptTakesTouches(); }, 600));
        ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
        CardManager* cards = stage->Cards();
        ASSERT_TRUE(world.RunUntil(
            [&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing; }, 1500));
        world.RunFrames(5);
    }

    UIResult* Screen() { return UIResult::Existing(); }

    bool WaitForOk(test::TestWorld& world) {
        return world.RunUntil(
            [&] {
                engine::GameObject* ok = engine::GameObject::Find("UI Root/UIResult/UIObject/OkBtn");
                auto* collider = ok ? ok->GetComponent<engine::UICollider>() : nullptr;
                return ok && ok->activeInHierarchy() && collider && collider->enabled();
            },
            1500);
    }

    // Starts again from the copy and answers the wallet in the lobby.
    Wallet Restart(const KillCopy& copy) {
        test::GameLaunch game;
        copy.Restore(game.world().prefsPath());
        game.LaunchReturningPlayer();
        EXPECT_TRUE(game.RunUntilLobby());
        game.world().RunFrames(5);
        EXPECT_FALSE(ResultRecord::Exists()) << "the record is gone once paid";
        return Wallet::Now();
    }

    Wallet before;
    int viewedBefore = 0;
    // The player's records as the match finds them (a running streak, stars), set before the match starts.
    std::function<void(AppManager&)> prepare;
};

}  // namespace test
