// A won match is paid exactly once, however the app dies between the win and the return to the lobby: each case
// plays a match headless to a kill point, copies the preference file as a kill would leave it (what is committed,
// nothing more), starts the game again from that copy and checks the wallet, the stars and the missions.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "WonMatch.h"
#include "data/saves/CheckedPrefs.h"
#include "data/tables/DataManager.h"
#include "engine/objects/Transform.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"

namespace {

using namespace test;
using ResultCrash = WonMatch;

struct KillCase {
    const char* point;
    // Runs after the result screen has opened (the match is at RESULT); takes the copy itself or leaves it to
    // the caller, who takes it when this returns.
    std::function<void(ResultCrash&, test::TestWorld&, KillCopy&)> reach;
    bool doubled;
};

TEST_F(ResultCrash, AKillAtAnyPointPaysTheResultOnce) {
    const KillCase cases[] = {
        {"in the frame the record is written, before the screen opens", nullptr, false},
        {"during the count-up", [](ResultCrash&, test::TestWorld& w, KillCopy&) { w.RunFrames(25); }, false},
        {"after a focus-loss save on the result screen",
         [](ResultCrash&, test::TestWorld& w, KillCopy&) {
             w.RunFrames(40);
             w.LoseFocus();
             w.RunFrames(2);
         },
         false},
        {"after OK",
         [](ResultCrash& t, test::TestWorld& w, KillCopy&) {
             ASSERT_TRUE(t.WaitForOk(w));
             ASSERT_TRUE(w.Tap("UI Root/UIResult/UIObject/OkBtn"));
         },
         false},
        {"during the coin flight",
         [](ResultCrash& t, test::TestWorld& w, KillCopy&) {
             ASSERT_TRUE(t.WaitForOk(w));
             ASSERT_TRUE(w.Tap("UI Root/UIResult/UIObject/OkBtn"));
             w.RunFrames(12);
             ASSERT_FALSE(t.Screen()->IsCredited());
         },
         false},
        {"after paying blue stars for the doubling",
         [](ResultCrash& t, test::TestWorld& w, KillCopy& copy) {
             ASSERT_TRUE(t.WaitForOk(w));
             // The double-coin popup as it pays: blue stars taken, the user record saved, the reply later.
             std::function<void(int)> reply;
             t.Screen()->openDoubleCoin = [&](int, std::function<void(int)> onReply) {
                 AppManager* app = AppManager::Existing();
                 app->SetBlueStarAdd(-5, true);
                 app->UserInfoSave();
                 reply = std::move(onReply);
             };
             ASSERT_TRUE(w.Tap("UI Root/UIResult/UIObject/DoubleAd"));
             w.RunFrames(1);
             copy.Take(w.prefsPath());
             reply(1);
         },
         true},
        {"after the doubling, during the coin flight",
         [](ResultCrash& t, test::TestWorld& w, KillCopy&) {
             ASSERT_TRUE(t.WaitForOk(w));
             t.Screen()->openDoubleCoin = [](int, std::function<void(int)> onReply) {
                 AppManager::Existing()->SetBlueStarAdd(-5, true);
                 AppManager::Existing()->UserInfoSave();
                 onReply(1);
             };
             ASSERT_TRUE(w.Tap("UI Root/UIResult/UIObject/DoubleAd"));
             ASSERT_TRUE(t.WaitForOk(w));
             ASSERT_TRUE(w.Tap("UI Root/UIResult/UIObject/OkBtn"));
             w.RunFrames(10);
         },
         true},
        {"between the pay-out's save and the end of the record",
         [](ResultCrash& t, test::TestWorld& w, KillCopy& copy) {
             ResultRecord::SetCommitProbe([&](std::string_view step) {
                 if (step == "credit-saved") copy.Take(w.prefsPath());
             });
             ASSERT_TRUE(t.WaitForOk(w));
             ASSERT_TRUE(w.Tap("UI Root/UIResult/UIObject/OkBtn"));
             ASSERT_TRUE(w.RunUntil([&] { return t.Screen()->IsCredited(); }, 600));
             ResultRecord::SetCommitProbe(nullptr);
         },
         false},
        {"after the return to the lobby",
         [](ResultCrash& t, test::TestWorld& w, KillCopy&) {
             ASSERT_TRUE(t.WaitForOk(w));
             ASSERT_TRUE(w.Tap("UI Root/UIResult/UIObject/OkBtn"));
             ASSERT_TRUE(w.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::LOBBY); }, 600));
         },
         false},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.point);
        KillCopy copy;
        int paidCoin = 0, paidStar = 0;
        {
            test::GameLaunch game;
            PlayToResult(game);
            if (HasFatalFailure()) return;
            const std::optional<StoredResult> stored = ResultRecord::Read();
            ASSERT_TRUE(stored) << "the record is written as the result begins";
            ASSERT_TRUE(stored->coin);
            EXPECT_EQ(GameSaveData::LoadGamePlayData(), std::nullopt) << "and the finished match is gone with it";
            paidCoin = *stored->coin * (c.doubled ? 2 : 1);
            paidStar = stored->star.value_or(0);
            if (c.reach) c.reach(*this, game.world(), copy);
            if (HasFatalFailure()) return;
            if (!copy.taken) copy.Take(game.world().prefsPath());
        }
        const Wallet after = Restart(copy);
        EXPECT_GT(paidCoin, 0);
        EXPECT_EQ(after.coin, before.coin + paidCoin);
        EXPECT_EQ(after.star, before.star + paidStar);
        EXPECT_EQ(after.mission1, before.mission1 + 1);
        EXPECT_EQ(after.blueStar, before.blueStar - (c.doubled ? 5 : 0));
        EXPECT_EQ(after.dailyCoin, before.dailyCoin + paidCoin) << "the daily coin mission counts the pay-out once";
        EXPECT_EQ(after.dailyStar, before.dailyStar + paidStar);
    }
}

// Killed in the win celebration, before any result is stored: the match comes back as it was saved when the
// auto-complete began, and winning it again pays once.
TEST_F(ResultCrash, AKillInTheCelebrationResumesTheMatchAndItsWinPaysOnce) {
    KillCopy copy;
    {
        test::GameLaunch game;
        PlayToCelebration(game);
        if (HasFatalFailure()) return;
        EXPECT_FALSE(ResultRecord::Exists());
        copy.Take(game.world().prefsPath());
    }
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    copy.Restore(world.prefsPath());
    game.LaunchReturningPlayer();
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::GAMEPLAY); }, 3000))
        << "the suspended match resumes";
    StageManager* stage = test::GameLaunch::Stage();
    stage->Neighbours().tower = std::make_shared<NextRestaurantTower>();
    CardManager* cards = stage->Cards();
    ASSERT_TRUE(world.RunUntil([&] { return !cards->_isCardProcessing; }, 600));
    ASSERT_TRUE(cards->AutoCompleteCheck());
    cards->OkAutoComplete();
    ASSERT_TRUE(RunCelebrationToResult(world, *stage, *cards));
    ASSERT_TRUE(WaitForOk(world));
    const int coin = Screen()->_totalCoin, star = Screen()->_totalStar;
    ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/OkBtn"));
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::LOBBY); }, 600));
    const Wallet after = Wallet::Now();
    EXPECT_EQ(after.coin, before.coin + coin);
    EXPECT_EQ(after.star, before.star + star);
    EXPECT_EQ(after.mission1, before.mission1 + 1);
}

// The commits that a kill could split: inside the record's write and inside the start-up reader.
TEST_F(ResultCrash, AKillInsideACommitLeavesTheWholeOrNothing) {
    for (const char* step : {"user-info-saved", "entry-written"}) {
        SCOPED_TRACE(step);
        KillCopy copy;
        {
            test::GameLaunch game;
            ResultRecord::SetCommitProbe([&](std::string_view s) {
                if (s == step && !copy.taken) copy.Take(game.world().prefsPath());
            });
            PlayToResult(game);
            if (HasFatalFailure()) return;
            ResultRecord::SetCommitProbe(nullptr);
            ASSERT_TRUE(copy.taken);
        }
        // Killed half-way through writing: the match is still suspended and no part of the record is stored.
        test::GameLaunch game;
        copy.Restore(game.world().prefsPath());
        EXPECT_FALSE(ResultRecord::Exists());
        EXPECT_NE(GameSaveData::LoadGamePlayData(), std::nullopt) << "the match resumes instead";
    }

    // A first start pays the record and is killed between its save and its deletes; the next start pays once.
    KillCopy atResult, inReader;
    {
        test::GameLaunch game;
        PlayToResult(game);
        if (HasFatalFailure()) return;
        game.world().RunFrames(20);
        atResult.Take(game.world().prefsPath());
    }
    const int coin = [&] {
        test::GameLaunch game;
        atResult.Restore(game.world().prefsPath());
        const int n = ResultRecord::Read()->coin.value_or(0);
        ResultRecord::SetCommitProbe([&](std::string_view s) {
            if (s == "credit-saved") inReader.Take(game.world().prefsPath());
        });
        game.LaunchReturningPlayer();
        EXPECT_TRUE(game.RunUntilLobby());
        ResultRecord::SetCommitProbe(nullptr);
        return n;
    }();
    ASSERT_TRUE(inReader.taken);
    const Wallet after = Restart(inReader);
    EXPECT_EQ(after.coin, before.coin + coin);
    EXPECT_EQ(after.mission1, before.mission1 + 1);
}

// The coins go to the theme the match was played in, whatever theme the next start is in.
TEST_F(ResultCrash, TheReaderPaysTheRecordedTheme) {
    KillCopy copy;
    int coin = 0;
    {
        test::GameLaunch game;
        PlayToResult(game);
        if (HasFatalFailure()) return;
        coin = ResultRecord::Read()->coin.value_or(0);
        CheckedPrefs::SetInt(ResultRecord::_T, 1000);
        copy.Take(game.world().prefsPath());
    }
    const Wallet after = Restart(copy);
    EXPECT_EQ(after.coin, before.coin);
    EXPECT_EQ(after.coin1000, before.coin1000 + coin);
}

// Confirmed by a tap on OK after the count-up: the lobby comes back and the wallet holds the screen's totals.

// Records as a start finds them, whole, partial or damaged: each pays what it can read, once.
TEST(ResultReader, PaysWhatTheStoredRecordHolds) {
    struct Entry {
        std::string_view key;
        std::variant<int, float, std::string> value;
    };
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        int coin, star, mission1, mission4, mission17, mission40;
        bool damageN = false;
    };
    using S = std::string;
    const Case cases[] = {
        {"a cleared match",
         {{"_N", 500}, {"_R", 4}, {"_M", S("1,4,17")}, {"_RUN", 2}, {"_E", 31.5f}, {"_EARLY", 0}},
         500,
         4,
         1,
         1,
         1,
         0},
        {"an early result pays its coins only",
         {{"_N", 300}, {"_R", 4}, {"_M", S("1")}, {"_EARLY", 1}},
         300,
         0,
         0,
         0,
         0,
         0},
        {"a record cut short before \"_EARLY\" counts as early",
         {{"_N", 300}, {"_R", 4}, {"_M", S("1")}},
         300,
         0,
         0,
         0,
         0,
         0},
        {"a damaged \"_N\" pays no coins",
         {{"_N", 500}, {"_R", 4}, {"_M", S("1")}, {"_EARLY", 0}},
         0,
         4,
         1,
         0,
         0,
         0,
         true},
        {"no next restaurant: no \"_N\"", {{"_R", 3}, {"_M", S("1")}, {"_EARLY", 0}}, 0, 3, 1, 0, 0, 0},
        {"a paid doubling", {{"_N", 500}, {"_R", 1}, {"_M", S("1")}, {"_EARLY", 0}, {"_D", 1}}, 1000, 1, 1, 0, 0, 0},
        {"already credited", {{"_N", 500}, {"_R", 1}, {"_EARLY", 0}, {"_ID", 7}, {"_APPLIED", 7}}, 0, 0, 0, 0, 0, 0},
        {"mission text with junk", {{"_R", 1}, {"_M", S("1,x,,40,")}, {"_EARLY", 0}}, 0, 1, 1, 0, 0, 1},
    };
    Wallet fresh;
    int fresh4 = 0, fresh17 = 0, fresh40 = 0;
    {
        test::GameLaunch game;
        game.LaunchReturningPlayer();
        ASSERT_TRUE(game.RunUntilLobby());
        fresh = Wallet::Now();
        UserMainMissionData* m = AppManager::Existing()->UserMission();
        fresh4 = m->GetCurrentCount(4), fresh17 = m->GetCurrentCount(17), fresh40 = m->GetCurrentCount(40);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::GameLaunch game;
        for (const Entry& e : c.entries) {
            if (auto* i = std::get_if<int>(&e.value)) CheckedPrefs::SetInt(e.key, *i);
            if (auto* f = std::get_if<float>(&e.value)) CheckedPrefs::SetFloat(e.key, *f);
            if (auto* s = std::get_if<std::string>(&e.value)) CheckedPrefs::SetString(e.key, *s);
        }
        if (c.damageN) engine::PlayerPrefs::SetInt("_N", 900000);
        game.LaunchReturningPlayer();
        ASSERT_TRUE(game.RunUntilLobby());
        EXPECT_FALSE(ResultRecord::Exists());
        const Wallet after = Wallet::Now();
        UserMainMissionData* m = AppManager::Existing()->UserMission();
        EXPECT_EQ(after.coin - fresh.coin, c.coin);
        EXPECT_EQ(after.star - fresh.star, c.star);
        EXPECT_EQ(after.mission1 - fresh.mission1, c.mission1);
        EXPECT_EQ(m->GetCurrentCount(4) - fresh4, c.mission4);
        EXPECT_EQ(m->GetCurrentCount(17) - fresh17, c.mission17);
        EXPECT_EQ(m->GetCurrentCount(40) - fresh40, c.mission40);
    }
}

}  // namespace
