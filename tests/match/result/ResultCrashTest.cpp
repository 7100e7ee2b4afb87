// A won match is paid exactly once, however the app dies between the win and the return to the lobby: each case
// plays a match headless to a kill point, copies the preference file as a kill would leave it (what is committed,
// nothing more), starts the game again from that copy and checks the wallet, the stars and the missions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "WonMatch.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/saves/CheckedPrefs.h"
#include "data/tables/DataManager.h"
#include "engine/objects/Transform.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "match/lobby/popups/UIPopupPause.h"
#include "match/lobby/popups/UIPopupResultDoublecoin.h"
#include "match/lobby/popups/UIPopupWinsinarow.h"
#include "platform/Advertising.h"
#include "platform/Reachability.h"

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

// What a row of the tap table learns on its way to the tap, for the tap and for what a kill is owed.
struct Moment {
    int total = 0;  // the result screen's total when OK is offered
    int star = 0;   // and its stars
    int price = 0;  // the streak keep's price
};

struct TapCase {
    const char* what;
    int streak;  // stored before the match: 1 makes its win the second in a row
    // Plays from a fresh start to the frame of the tap.
    std::function<void(ResultCrash&, test::GameLaunch&, Moment&)> toTap;
    // The object tapped.
    std::function<std::string(const Moment&)> tap;
    // What the tap starts has played out: the last kill is taken in this frame.
    std::function<bool(ResultCrash&, const Moment&)> settled;
    // What a start after a kill must find, from the wallet before the match.
    std::function<Wallet(const Wallet&, const Moment&)> owed;
    bool killBeforeTap = false;  // a kill in the frame before the tap is owed the same
};

// Every popup frame is named "ui_popup_base" and a path names the first one, so a stacked popup's frame is given
// its own name before a tap finds it.
std::string PopupPath(std::string_view tag, const std::string& child) {
    UIPopupBase* popup = UIPopupBase::GetPopupTagName(tag);
    if (!popup) return "(no " + std::string(tag) + ")";
    if (popup->popDepth > 1 && popup->popupRoot) popup->popupRoot->name = "frame_" + std::to_string(popup->popDepth);
    return popup->gameObject().Path() + "/" + child;
}

// A match in play with 320 coins earned (the table counts them as its score: the dealt table is laid again with
// them).
void EarnCoins(ResultCrash& t, test::GameLaunch& game) {
    t.StartMatch(game);
    if (testing::Test::HasFatalFailure()) return;
    StageManager* stage = test::GameLaunch::Stage();
    GameSaveData dealt;
    ASSERT_TRUE(dealt.SaveGamePlayData(*stage->Cards()));
    std::optional<GameSaveData> earned = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(earned);
    earned->_coin = 320;
    ASSERT_TRUE(stage->Cards()->StartSavedGame(*earned));
    stage->SetGameCoin(320);
    ASSERT_LE(FirebaseDatabaseManager::Existing()->GetWinsinarowKeepStarCount(),
              AppManager::Existing()->UserItem()->star)
        << "the player can pay the keep";
}

void ExpectStoredWithItsCoins() {
    const std::optional<GameSaveData> stored = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->_coin, 320) << "the match is stored with its coins";
}

// The match paused by its button and stored by a focus loss while the pause popup is up (as a phone stores it when
// the player looks away), then its exit tapped; with a running streak the streak question is up.
void PauseAndExit(ResultCrash& t, test::GameLaunch& game, Moment& m) {
    EarnCoins(t, game);
    if (testing::Test::HasFatalFailure()) return;
    test::TestWorld& w = game.world();
    ASSERT_TRUE(w.Tap("UI Root/TopPanel/Pause"));
    ASSERT_TRUE(w.RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupPause::kTag) != nullptr; }, 50));
    w.RunFrames(30);  // the opening
    w.LoseFocus();
    w.RunFrames(1);
    w.GainFocus();
    w.RunFrames(1);
    ExpectStoredWithItsCoins();
    if (testing::Test::HasFatalFailure()) return;
    m.price = FirebaseDatabaseManager::Existing()->GetWinsinarowKeepStarCount();
    if (AppManager::Existing()->UserPlay()->winningStreak <= 0) return;
    ASSERT_TRUE(w.Tap(PopupPath(UIPopupPause::kTag, "Bg/btn_exit")));
    ASSERT_TRUE(w.RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupWinsinarow::kTag) != nullptr; }, 50));
    w.RunFrames(30);
}

// The match stored as a focus loss stores it, then the bottom bar's new-game panel and its exit, which asks about
// the running streak.
void PanelExit(ResultCrash& t, test::GameLaunch& game, Moment& m) {
    EarnCoins(t, game);
    if (testing::Test::HasFatalFailure()) return;
    test::TestWorld& w = game.world();
    GameSaveData record;
    ASSERT_TRUE(record.SaveGamePlayData(*test::GameLaunch::Stage()->Cards()));
    ExpectStoredWithItsCoins();
    if (testing::Test::HasFatalFailure()) return;
    m.price = FirebaseDatabaseManager::Existing()->GetWinsinarowKeepStarCount();
    engine::GameObject* button = engine::GameObject::Find("UI Root/BotPanel/ItemIcons/NewGame");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(w.Tap(button->Path()));
    w.RunFrames(15);  // the panel's opening
    ASSERT_TRUE(w.Tap(button->Path() + "/Exit"));
    ASSERT_TRUE(w.RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupWinsinarow::kTag) != nullptr; }, 50));
    w.RunFrames(30);
}

// The popups have closed and the early result screen is up: its record stored, the suspended match gone.
bool EarlyResultUp(ResultCrash& t, const Moment&) {
    return t.Screen()->IsOpen() && ResultRecord::Exists() && !GameSaveData::LoadGamePlayData();
}

Wallet EarlyResultPaid(const Wallet& before) {
    Wallet w = before;
    w.coin += 320;
    w.dailyCoin += 320;
    return w;
}

// The early result paid, and the streak kept for its price in stars.
Wallet StreakKeptPaid(const Wallet& before, const Moment& m) {
    Wallet w = EarlyResultPaid(before);
    w.star -= m.price;
    w.streakKeeps += 1;
    return w;
}

// A won match's pay-out, as the screen showed it: coins (doubled or not), stars, the main and daily missions, and
// this win in the streak.
Wallet WinPaid(const Wallet& before, int coin, int star) {
    Wallet w = before;
    w.coin += coin;
    w.star += star;
    w.mission1 += 1;
    w.dailyCoin += coin;
    w.dailyStar += star;
    w.streak += 1;
    w.missionStreak += 1;
    w.streakKeeps = 0;
    return w;
}

const std::vector<TapCase>& TapCases() {
    static const std::vector<TapCase> cases = {
        {"a second win in a row: the record holds the screen's total and the raised streak", 1,
         [](ResultCrash& t, test::GameLaunch& game, Moment& m) {
             t.PlayToResult(game);
             if (testing::Test::HasFatalFailure()) return;
             ASSERT_TRUE(t.WaitForOk(game.world()));
             m.total = t.Screen()->_totalCoin;
             m.star = t.Screen()->_totalStar;
             const std::optional<StoredResult> stored = ResultRecord::Read();
             ASSERT_TRUE(stored && stored->coin);
             EXPECT_EQ(*stored->coin, m.total) << "the record pays what the screen shows";
             EXPECT_EQ(AppManager::Existing()->UserPlay()->winningStreak, 2);
         },
         [](const Moment&) { return std::string("UI Root/UIResult/UIObject/OkBtn"); },
         [](ResultCrash& t, const Moment&) { return t.Screen()->IsCredited(); },
         [](const Wallet& before, const Moment& m) { return WinPaid(before, m.total, m.star); }, true},
        {"leaving a paused match with its coins", 0, PauseAndExit,
         [](const Moment&) { return PopupPath(UIPopupPause::kTag, "Bg/btn_exit"); }, EarlyResultUp,
         [](const Wallet& before, const Moment&) { return EarlyResultPaid(before); }},
        {"leaving a paused match with its coins, the streak given up", 3, PauseAndExit,
         [](const Moment&) { return PopupPath(UIPopupWinsinarow::kTag, "btn_group/btn_giveup"); }, EarlyResultUp,
         [](const Wallet& before, const Moment&) {
             Wallet w = EarlyResultPaid(before);
             w.streak = 0;
             w.missionStreak = 0;
             return w;
         }},
        {"leaving a paused match with its coins, the streak kept for stars", 3, PauseAndExit,
         [](const Moment&) { return PopupPath(UIPopupWinsinarow::kTag, "btn_group/btn_star"); }, EarlyResultUp,
         StreakKeptPaid},
        {"leaving by the new-game panel with the match's coins, the streak kept for stars", 3, PanelExit,
         [](const Moment&) { return PopupPath(UIPopupWinsinarow::kTag, "btn_group/btn_star"); }, EarlyResultUp,
         StreakKeptPaid},
        {"a video watched for the doubling", 0,
         [](ResultCrash& t, test::GameLaunch& game, Moment& m) {
             auto ads = std::make_shared<platform::FakeAdvertising>();
             ads->rewardedReady = true;
             platform::Advertising::SetCurrent(ads);
             auto online = std::make_shared<platform::FakeReachability>();
             platform::Reachability::SetCurrent(online);
             t.PlayToResult(game);
             if (testing::Test::HasFatalFailure()) return;
             ASSERT_TRUE(t.WaitForOk(game.world()));
             m.total = t.Screen()->_totalCoin;
             m.star = t.Screen()->_totalStar;
             ASSERT_TRUE(game.world().Tap("UI Root/UIResult/UIObject/DoubleAd"));
             ASSERT_TRUE(game.world().RunUntil(
                 [] { return UIPopupBase::GetPopupTagName(UIResult::kDoubleCoinPopupTag) != nullptr; }, 50));
             game.world().RunFrames(30);
         },
         [](const Moment&) { return PopupPath(UIResult::kDoubleCoinPopupTag, "btn_group/btn_ads"); },
         [](ResultCrash& t, const Moment& m) { return t.Screen()->_totalCoin == 2 * m.total; },
         // The video plays for some frames: until its reward has doubled the pay-out (the popup then closes) a kill
         // is owed the single pay-out, from then on the doubled one.
         [](const Wallet& before, const Moment& m) {
             const UIPopupBase* popup = UIPopupBase::GetPopupTagName(UIResult::kDoubleCoinPopupTag);
             const bool doubled = !popup || popup->popupParam.param == UIPopupResultDoublecoin::kDoubled;
             return WinPaid(before, (doubled ? 2 : 1) * m.total, m.star);
         }},
    };
    return cases;
}

TEST_F(ResultCrash, AKillAtAnyPointPaysTheResultOnce) {
    struct DesktopServicesAfter {
        ~DesktopServicesAfter() {
            platform::Advertising::SetCurrent(nullptr);
            platform::Reachability::SetCurrent(nullptr);
        }
    } desktopAfter;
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
        EXPECT_EQ(after.streak, before.streak + 1) << "the win joins the streak once";
        EXPECT_EQ(after.missionStreak, before.missionStreak + 1);
    }

    // Each of these is settled by one tap; the game is killed at every frame from that tap until what it starts
    // has played out (the pay-out saved, the early result's screen up, the doubling counted), and each kill must
    // find what the player is owed for the tap: the whole of it, once, and the match not brought back.
    for (const TapCase& c : TapCases()) {
        SCOPED_TRACE(c.what);
        prepare = [&c](AppManager& app) {
            app.UserPlay()->winningStreak = c.streak;
            app.UserItem()->star = 40;
        };
        std::vector<std::pair<std::unique_ptr<KillCopy>, Wallet>> kills;
        {
            test::GameLaunch game;
            test::TestWorld& w = game.world();
            Moment m;
            c.toTap(*this, game, m);
            if (HasFatalFailure()) return;
            auto kill = [&] {
                kills.emplace_back(std::make_unique<KillCopy>(), c.owed(before, m));
                kills.back().first->Take(w.prefsPath());
            };
            if (c.killBeforeTap) kill();
            ASSERT_TRUE(w.Tap(c.tap(m)));
            for (int frame = 0; frame < 400; ++frame) {
                const bool settled = c.settled(*this, m);
                kill();
                if (settled) break;
                w.RunFrames(1);
            }
            ASSERT_TRUE(c.settled(*this, m)) << "what the tap starts played out in time";
            EXPECT_GE(kills.size(), 5u) << "the kills span the frames the tap's work takes";
        }
        for (size_t k = 0; k < kills.size(); ++k) {
            SCOPED_TRACE("killed " + std::to_string(static_cast<int>(k) - (c.killBeforeTap ? 1 : 0)) +
                         " frames after the tap");
            const Wallet after = Restart(*kills[k].first);
            const Wallet& owed = kills[k].second;
            const bool resumable = GameSaveData::LoadGamePlayData().has_value();
            EXPECT_FALSE(resumable) << "the match left or won is not resumed";
            EXPECT_EQ(after.coin, owed.coin);
            EXPECT_EQ(after.star, owed.star);
            EXPECT_EQ(after.blueStar, owed.blueStar);
            EXPECT_EQ(after.mission1, owed.mission1);
            EXPECT_EQ(after.dailyCoin, owed.dailyCoin);
            EXPECT_EQ(after.dailyStar, owed.dailyStar);
            EXPECT_EQ(after.streak, owed.streak);
            EXPECT_EQ(after.missionStreak, owed.missionStreak);
            EXPECT_EQ(after.streakKeeps, owed.streakKeeps);
            if (resumable || !(after == owed)) break;  // the first frame's report says it; later ones repeat it
        }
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
