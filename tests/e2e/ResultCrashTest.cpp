// A won match is paid exactly once, however the app dies between the win and the return to the lobby: each case
// plays a match headless to a kill point, copies the preference file as a kill would leave it (what is committed,
// nothing more), starts the game again from that copy and checks the wallet, the stars and the missions.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "GameLaunch.h"
#include "cards/CardManager.h"
#include "data/app/AppManager.h"
#include "data/saves/CheckedPrefs.h"
#include "data/saves/GameSaveData.h"
#include "data/tables/DataManager.h"
#include "data/user/UserMissionData.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/result/ResultRecord.h"
#include "match/result/UIResult.h"

namespace {

namespace fs = std::filesystem;

// Gives the match a tower neighbour that reports a next restaurant. The record holds a coin entry
// only when there is one, and the tests that use this class go on to read the stored coins.
class NextRestaurantTower : public IMatchTower {
public:
    bool IsExistNextRestaurant() const override { return true; }
};

// A snapshot of the amounts a pay-out can change. The tests compare two snapshots, so what matters
// is the difference and not the starting amounts.
struct Wallet {
    int coin = 0;  // theme 0
    int coin1000 = 0;
    int star = 0;
    int blueStar = 0;
    int mission1 = 0;  // main-mission category 1: every cleared match

    // Answers all zeros while there is no app or no user item record, and a zero mission count
    // while there is no mission record. Call it once the lobby is reached, or the zeros pass for
    // an empty wallet.
    static Wallet Now() {
        Wallet w;
        AppManager* app = AppManager::Existing();
        if (!app || !app->UserItem()) return w;
        w.coin = app->UserItem()->GetCoin(0);
        w.coin1000 = app->UserItem()->GetCoin(1000);
        w.star = app->UserItem()->star;
        w.blueStar = app->UserItem()->_blueStar;
        w.mission1 = app->UserMission() ? app->UserMission()->GetCurrentCount(1) : 0;
        return w;
    }
};

// VT_GENERATED_DIR has to be a string literal set by the build. The directory is made on demand,
// and making it again when it exists does nothing.
std::string ScreenshotPath(const std::string& name) {
    const std::string dir = std::string(VT_GENERATED_DIR) + "/../screenshots";
    fs::create_directories(dir);
    return dir + "/" + name;
}

// What a kill leaves of the store: the database and its write-ahead log as committed.
class KillCopy {
public:
    // The object's own address goes into the directory name, so two copies alive at once, such as
    // atResult and inReader below, never share files.
    KillCopy() {
        _dir = fs::temp_directory_path() / ("vt_kill_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(_dir);
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~KillCopy() {
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    // May be called again: the later copy replaces the earlier one. Reading the files beside the
    // running game, without closing the store, is what makes this a kill and not an orderly exit.
    // The "-shm" file is left out because SQLite rebuilds it from the log.
    void Take(const std::string& prefsPath) {
        for (const char* suffix : {"", "-wal"}) {
            const fs::path from = prefsPath + suffix;
            const fs::path to = _dir / (std::string("prefs.db") + suffix);
            // Removed even when there is no new file to copy. Otherwise a log from an earlier Take
            // would stay beside a newer database.
            fs::remove(to);
            if (fs::exists(from)) fs::copy_file(from, to);
        }
        // Set last, so it is true only when both files have been dealt with; a copy that fails
        // throws before this. The kill-point loop reads it to see whether a case has already
        // chosen its own moment.
        taken = true;
    }
    // Call this after the GameLaunch that owns the path exists and before its Launch(), so that
    // start-up reads the copied store.
    void Restore(const std::string& prefsPath) const {
        // The connection must be closed before its files are replaced; an open one would still
        // hold the old database and could write to it.
        engine::PlayerPrefs::Close();
        // All three files go, including the "-shm" that is never copied. A leftover log or index
        // belongs to the old database and must not be applied to the restored one.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(prefsPath + suffix);
        for (const char* suffix : {"", "-wal"}) {
            const fs::path from = _dir / (std::string("prefs.db") + suffix);
            if (fs::exists(from)) fs::copy_file(from, prefsPath + suffix);
        }
        // Opening is the step in which SQLite recovers what the copied log holds, just as the
        // first start after a real kill would.
        engine::PlayerPrefs::Open(prefsPath);
    }
    bool taken = false;

private:
    fs::path _dir;
};

// Lines each suit from its King down to 6 on the tableau and 5 to Ace in the stock: auto-complete wins it.
void WinNow(CardManager& cards) {
    // A save and load round trip yields a complete, valid save of the current match. Only the card
    // layout is then rewritten, so the other fields keep values the loader accepts.
    GameSaveData record;
    ASSERT_TRUE(record.SaveGamePlayData(cards));
    auto stored = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(stored);
    // The recorded moves describe the layout that is being replaced, so they are dropped with it.
    stored->_moveInfoStack.clear();
    for (auto& line : stored->_lineCardList) line.clear();
    const CardSuit suits[] = {CardSuit::SPADE, CardSuit::HEART, CardSuit::CLOVER, CardSuit::DIAMOND};
    for (int card = 0; card < 28; ++card) {
        auto& info = stored->_wholeCardInfo[card];
        info._poolName = static_cast<POOL_NAME>(suits[card % 4]);
        info._cardNum = 13 - card / 4;
        info._status = CARD_STATUS::FRONT;
        stored->_lineCardList[card % 4].push_back(card);
    }
    // The remaining 24 cards are in no line, which leaves them to the stock. Here k runs from 0 to
    // 23, so card 28 is a 6 and card 51 is a 1; together with the lines above, each suit has each
    // rank once.
    for (int card = 28; card < 52; ++card) {
        auto& info = stored->_wholeCardInfo[card];
        const int k = card - 28;
        info._poolName = static_cast<POOL_NAME>(suits[k % 4]);
        info._cardNum = 6 - k / 4;
        info._status = CARD_STATUS::BACK;
    }
    ASSERT_TRUE(cards.StartSavedGame(*stored));
    cards.OkAutoComplete();
}

class ResultCrash : public ::testing::Test {
public:
    // The probe is static and the tests install lambdas that refer to their own locals. A failed
    // ASSERT can return before a test clears the probe itself, so it is cleared here as well,
    // before the next test runs.
    void TearDown() override { ResultRecord::SetCommitProbe(nullptr); }

    // A first start to the lobby, a match started by the start tap and won by auto-complete, up to the frame in
    // which the result screen opens.
    void PlayToResult(test::GameLaunch& game) {
        PlayToCelebration(game);
        // A failed ASSERT returns only from the function it stands in. Each caller of these
        // helpers has to ask for the failure itself, or it would go on with a match that never got
        // this far.
        if (HasFatalFailure()) return;
        StageManager* stage = test::GameLaunch::Stage();
        CardManager* cards = stage->Cards();
        // The celebration is another room's; its end is what hands over to the result.
        ASSERT_TRUE(game.world().RunUntil(
            [&] {
                // Asked again on each check for as long as the celebration lasts, since a single
                // call may come before it can end.
                if (stage->GetGameStatus() == GAME_STATUS::CARD_DIRECT) cards->CheckDirectComplete();
                return stage->GetGameStatus() == GAME_STATUS::RESULT;
            },
            3000));
    }

    void PlayToCelebration(test::GameLaunch& game) {
        StartMatch(game);
        if (HasFatalFailure()) return;
        StageManager* stage = test::GameLaunch::Stage();
        // Sets the base coins to a known amount, so that a test can put a lower bound on the
        // total: 320 plus the bonus.
        stage->SetGameCoin(320);
        WinNow(*stage->Cards());
        ASSERT_TRUE(game.world().RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::CARD_DIRECT; }, 3000));
    }

    // Also sets the baseline of each test: the tower, the blue stars and the snapshot are all in
    // place before the match starts, so the later differences come from the match and its result
    // alone.
    void StartMatch(test::GameLaunch& game) {
        test::TestWorld& world = game.world();
        game.Launch();
        ASSERT_TRUE(game.RunUntilLobby());
        StageManager* stage = test::GameLaunch::Stage();
        ASSERT_NE(stage, nullptr);
        stage->Neighbours().tower = std::make_shared<NextRestaurantTower>();
        // Enough for one doubling at 5 blue stars, which leaves 7. It has to come before the
        // snapshot below, or the 12 would show up as a gain.
        if (AppManager* app = AppManager::Existing()) app->UserItem()->_blueStar = 12;
        before = Wallet::Now();
        viewedBefore = UIResult::ViewResultCount;
        // All three conditions are needed: the tap lands only on an existing prompt with an
        // enabled collider, and the stage must also be willing to start.
        ASSERT_TRUE(world.RunUntil(
            [&] {
                engine::GameObject* prompt = engine::GameObject::Find("UI Root/IngameUI/TouchToStart");
                auto* collider = prompt ? prompt->GetComponent<engine::UICollider>() : nullptr;
                return stage->CanStart() && collider && collider->enabled();
            },
            600));
        ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
        CardManager* cards = stage->Cards();
        // Being in GAMEPLAY is not enough, because cards may still be moving. WinNow saves and
        // replaces the layout, so it needs the cards at rest.
        ASSERT_TRUE(world.RunUntil(
            [&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing; }, 1500));
        world.RunFrames(5);
    }

    UIResult* Screen() { return UIResult::Existing(); }

    // The button can exist while it is hidden or while its collider is off, and a tap would then
    // miss. Answers false when the limit runs out, so callers assert on it.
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
        // The previous GameLaunch has to be destroyed first, which is why callers play the first
        // run in a scope of its own. The checks here are EXPECTs because ASSERT cannot be used in
        // a function that returns a value.
        test::GameLaunch game;
        copy.Restore(game.world().prefsPath());
        game.Launch();
        EXPECT_TRUE(game.RunUntilLobby());
        game.world().RunFrames(5);
        EXPECT_FALSE(ResultRecord::Exists()) << "the record is gone once paid";
        return Wallet::Now();
    }

    // Taken anew by each StartMatch, so in a test that plays several matches it belongs to the
    // latest one.
    Wallet before;
    // The view count is static and carries over between tests in one process, so only its growth
    // since this value means anything.
    int viewedBefore = 0;
};

// One moment at which the app dies. A null reach means the copy is taken as soon as the result
// begins.
struct KillCase {
    const char* point;
    // Runs after the result screen has opened (the match is at RESULT); takes the copy itself or leaves it to
    // the caller, who takes it when this returns.
    std::function<void(ResultCrash&, test::TestWorld&, KillCopy&)> reach;
    // The stored coins are then expected twice and 5 blue stars fewer. For 2500 stored coins the
    // restart must add 5000.
    bool doubled;
};

TEST_F(ResultCrash, AKillAtAnyPointPaysTheResultOnce) {
    const KillCase cases[] = {
        {"in the frame the record is written, before the screen opens", nullptr, false},
        {"during the count-up", [](ResultCrash&, test::TestWorld& w, KillCopy&) { w.RunFrames(25); }, false},
        {"after a focus-loss save on the result screen",
         [](ResultCrash&, test::TestWorld& w, KillCopy&) {
             // The focus loss makes the game save while the result is still unpaid. That save must
             // neither pay the result nor lose the record.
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
             // Makes sure that the kill really falls before the pay-out. Without it a faster
             // flight would quietly turn this into the case of a finished payment.
             ASSERT_FALSE(t.Screen()->IsCredited());
         },
         false},
        {"after paying blue stars for the doubling",
         [](ResultCrash& t, test::TestWorld& w, KillCopy& copy) {
             ASSERT_TRUE(t.WaitForOk(w));
             // The double-coin popup as it pays: blue stars taken, the user record saved, the reply later.
             std::function<void(int)> reply;
             // Replaces the popup and holds its reply back, which opens the gap under test: the
             // blue stars are spent and saved, but the screen has not yet been told. The restart
             // must still pay double, so the purchase has to be on record by then.
             t.Screen()->openDoubleCoin = [&](int, std::function<void(int)> onReply) {
                 AppManager* app = AppManager::Existing();
                 app->SetBlueStarAdd(-5, true);
                 app->UserInfoSave();
                 reply = std::move(onReply);
             };
             ASSERT_TRUE(w.Tap("UI Root/UIResult/UIObject/DoubleAd"));
             w.RunFrames(1);
             // Taken here and not by the caller, because the reply on the next line would close
             // the gap.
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
             // A second wait, because the doubling starts the coin count again and OK has to
             // become ready once more.
             ASSERT_TRUE(t.WaitForOk(w));
             ASSERT_TRUE(w.Tap("UI Root/UIResult/UIObject/OkBtn"));
             w.RunFrames(10);
         },
         true},
        {"between the pay-out's save and the end of the record",
         [](ResultCrash& t, test::TestWorld& w, KillCopy& copy) {
             // The copy is made from inside the commit, at the step where the credit is saved and
             // the record still stands. By the time IsCredited() can be seen from outside, that
             // state may have passed. The restart finds both and must not pay a second time.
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
            // The inner scope ends this run before Restart begins the next one; the copy outlives
            // it.
            test::GameLaunch game;
            PlayToResult(game);
            if (HasFatalFailure()) return;
            // Read before the kill point is reached, since a case that gets as far as the pay-out
            // removes the record. What it holds now is what the restart is measured against.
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
        // Guards the comparison below: with zero coins, paying never, once or twice would look the
        // same.
        EXPECT_GT(paidCoin, 0);
        EXPECT_EQ(after.coin, before.coin + paidCoin);
        EXPECT_EQ(after.star, before.star + paidStar);
        EXPECT_EQ(after.mission1, before.mission1 + 1);
        EXPECT_EQ(after.blueStar, before.blueStar - (c.doubled ? 5 : 0));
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
        // Establishes that the kill comes before the result, so that the restart has only the
        // suspended match to go by.
        EXPECT_FALSE(ResultRecord::Exists());
        copy.Take(game.world().prefsPath());
    }
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    copy.Restore(world.prefsPath());
    game.Launch();
    // This start goes to the match and not to the lobby, so RunUntilLobby() cannot be used here.
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::GAMEPLAY); }, 3000))
        << "the suspended match resumes";
    StageManager* stage = test::GameLaunch::Stage();
    // The tower is not part of the copied store, so the new stage has to be given it again.
    stage->Neighbours().tower = std::make_shared<NextRestaurantTower>();
    CardManager* cards = stage->Cards();
    ASSERT_TRUE(world.RunUntil([&] { return !cards->_isCardProcessing; }, 600));
    // Shows that the resumed layout still qualifies for auto-complete before it is confirmed,
    // rather than relying on what the first run set up.
    ASSERT_TRUE(cards->AutoCompleteCheck());
    cards->OkAutoComplete();
    ASSERT_TRUE(world.RunUntil(
        [&] {
            if (stage->GetGameStatus() == GAME_STATUS::CARD_DIRECT) cards->CheckDirectComplete();
            return stage->GetGameStatus() == GAME_STATUS::RESULT;
        },
        3000));
    ASSERT_TRUE(WaitForOk(world));
    // Read before OK is tapped, while the screen still shows this result. The snapshot from the
    // first run remains the baseline, because that run paid nothing.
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
                // Keeps the first time the step is reached; a later pass through the same step
                // would overwrite the copy with a newer state.
                if (s == step && !copy.taken) copy.Take(game.world().prefsPath());
            });
            PlayToResult(game);
            if (HasFatalFailure()) return;
            ResultRecord::SetCommitProbe(nullptr);
            // Without this check a step name that is never reported would leave an empty copy, and
            // the checks on it would say nothing about the commit.
            ASSERT_TRUE(copy.taken);
        }
        // Killed half-way through writing: the match is still suspended and no part of the record is stored.
        test::GameLaunch game;
        // The game is deliberately not launched here: the checks look at the store itself, before
        // start-up can change it.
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
    // A lambda called on the spot, so that this run is over before the next one starts and only
    // the coin amount gets out.
    const int coin = [&] {
        test::GameLaunch game;
        atResult.Restore(game.world().prefsPath());
        // Must come before Launch(), because start-up pays the record and deletes it.
        const int n = ResultRecord::Read()->coin.value_or(0);
        ResultRecord::SetCommitProbe([&](std::string_view s) {
            if (s == "credit-saved") inReader.Take(game.world().prefsPath());
        });
        game.Launch();
        EXPECT_TRUE(game.RunUntilLobby());
        ResultRecord::SetCommitProbe(nullptr);
        return n;
    }();
    ASSERT_TRUE(inReader.taken);
    // The copy already contains the saved credit along with the record. The total must therefore
    // still be the baseline plus one payment: with 2500 coins recorded, 2500 more and not 5000.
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
        // Written through CheckedPrefs so that the entry still passes its check. The match was
        // played in theme 0, so theme 1000 can only have come from the record.
        CheckedPrefs::SetInt(ResultRecord::_T, 1000);
        copy.Take(game.world().prefsPath());
    }
    const Wallet after = Restart(copy);
    // The theme 0 coins must stay as they were; a reader that paid the current theme would raise
    // these instead.
    EXPECT_EQ(after.coin, before.coin);
    EXPECT_EQ(after.coin1000, before.coin1000 + coin);
}

// Confirmed by a tap on OK after the count-up: the lobby comes back and the wallet holds the screen's totals.
TEST_F(ResultCrash, OkByTapPaysTheScreenTotalsAndReturnsToTheLobby) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    PlayToResult(game);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForOk(world));
    UIResult* screen = Screen();
    const int coin = screen->_totalCoin, star = screen->_totalStar;
    EXPECT_GE(coin, 320 + 2000) << "base coins and the time bonus of a quick win";
    world.RunFrames(1);
    const engine::Vector2 size = world.backend().ScreenSize();
    EXPECT_TRUE(engine::RenderDrawListToPng(world.world().drawList(), int(size.x), int(size.y),
                                            ScreenshotPath("result_screen.png")));
    ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/OkBtn"));
    world.Back();  // a second confirmation during the pay-out starts nothing
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::LOBBY); }, 600));
    world.RunFrames(5);
    const Wallet after = Wallet::Now();
    EXPECT_EQ(after.coin, before.coin + coin);
    EXPECT_EQ(after.star, before.star + star);
    EXPECT_EQ(after.mission1, before.mission1 + 1);
    EXPECT_FALSE(ResultRecord::Exists());
    EXPECT_FALSE(screen->IsOpen());
}

}  // namespace

namespace {

// Records as a start finds them, whole, partial or damaged: each pays what it can read, once.
TEST(ResultReader, PaysWhatTheStoredRecordHolds) {
    // The type held by the variant decides which setter stores the entry, so the value must have
    // the type the reader expects for that key.
    struct Entry {
        std::string_view key;
        std::variant<int, float, std::string> value;
    };
    // The numbers are gains over a fresh start, not absolute amounts. The mission fields are named
    // after their category.
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        int coin, star, mission1, mission4, mission17, mission40;
        // Stays last with a default, so that only the damaged case has to name it.
        bool damageN = false;
    };
    using S = std::string;
    // Some results to trace: "1,4,17" raises three categories by one each; "_D" turns 500 coins
    // into 1000; equal "_ID" and "_APPLIED" mean the record was paid before, so nothing is added;
    // and "1,x,,40," skips the letter and the empty parts but still counts 1 and 40.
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
    // Measured on a start without a record. The comparison relies on each new GameLaunch beginning
    // from this same state, so gains do not add up from case to case.
    Wallet fresh;
    int fresh4 = 0, fresh17 = 0, fresh40 = 0;
    {
        test::GameLaunch game;
        game.Launch();
        ASSERT_TRUE(game.RunUntilLobby());
        fresh = Wallet::Now();
        UserMainMissionData* m = AppManager::Existing()->UserMission();
        fresh4 = m->GetCurrentCount(4), fresh17 = m->GetCurrentCount(17), fresh40 = m->GetCurrentCount(40);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::GameLaunch game;
        // The entries have to be stored before Launch(), since the record is read and paid during
        // start-up. Exactly one of the three get_if calls matches for each entry.
        for (const Entry& e : c.entries) {
            if (auto* i = std::get_if<int>(&e.value)) CheckedPrefs::SetInt(e.key, *i);
            if (auto* f = std::get_if<float>(&e.value)) CheckedPrefs::SetFloat(e.key, *f);
            if (auto* s = std::get_if<std::string>(&e.value)) CheckedPrefs::SetString(e.key, *s);
        }
        // Goes around CheckedPrefs, so the value changes while its check does not. It must follow
        // the loop above, which would otherwise store a valid "_N" over it.
        if (c.damageN) engine::PlayerPrefs::SetInt("_N", 900000);
        game.Launch();
        ASSERT_TRUE(game.RunUntilLobby());
        // Holds for the unpaid cases too: a damaged or already credited record is removed like any
        // other, so it is not met again at the next start.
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

namespace {

// The screen by the player's input: the background tap skips the count-up only once the opening has played, the
// back key confirms only in the end state, and the doubling is paid for before the back key can confirm.
TEST_F(ResultCrash, TheScreenByTapAndBackKey) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    PlayToResult(game);
    if (HasFatalFailure()) return;
    world.RunFrames(1);
    UIResult* screen = Screen();
    ASSERT_TRUE(screen->IsOpen());
    // The assertion covers only that the tap was delivered; whether the screen acted on it is the
    // next check.
    ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/BgClick"));
    EXPECT_FALSE(screen->_isBgClick) << "a tap during the opening does nothing";
    world.Back();
    world.RunFrames(1);
    EXPECT_FALSE(screen->IsCredited());
    ASSERT_TRUE(world.RunUntil([&] { return screen->_canBgClick; }, 300));
    world.RunFrames(3);
    ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/BgClick"));
    EXPECT_TRUE(screen->_isBgClick);
    // The limit of 3 is the point of the check: the normal count-up takes far longer, so only a
    // skip can finish in time.
    ASSERT_TRUE(world.RunUntil([&] { return screen->_canEscBtn; }, 3)) << "every row completes at once";
    // Read once the rows are complete; during the count it would be a partial sum and the doubled
    // total below would not match.
    const int total = screen->_totalCoin;
    EXPECT_GT(total, 2000);

    // Doubling through the popup's reply: the back key waits for the count, which takes a second.
    screen->openDoubleCoin = [](int, std::function<void(int)> onReply) {
        AppManager::Existing()->SetBlueStarAdd(-5, true);
        AppManager::Existing()->UserInfoSave();
        onReply(1);
    };
    ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/DoubleAd"));
    // The reply has already run inside the tap, so the back key must be shut out at once and not
    // from the next frame on.
    EXPECT_FALSE(screen->_canEscBtn);
    world.Back();
    world.RunFrames(1);
    EXPECT_FALSE(screen->IsCredited()) << "the back key cannot pay out half a doubling";
    world.RunSeconds(0.5f);
    // Half-way through the count the total is still below its target, which is what a confirmation
    // at this moment would have to be kept from paying.
    EXPECT_LT(screen->_totalCoin, 2 * total);
    ASSERT_TRUE(world.RunUntil([&] { return screen->_canEscBtn; }, 60));
    EXPECT_EQ(screen->_totalCoin, 2 * total);
    world.Back();
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::LOBBY); }, 600));
    const Wallet after = Wallet::Now();
    EXPECT_EQ(after.coin, before.coin + 2 * total);
    EXPECT_EQ(after.blueStar, before.blueStar - 5);
    // The doubling continues on the same screen, so the whole sequence counts as one view.
    EXPECT_EQ(UIResult::ViewResultCount, 1 + viewedBefore);
}

}  // namespace

namespace {

// Climbs from the object to its root and puts each name in front, so a button "b" in "a" under "UI
// Root" gives "UI Root/a/b". A null transform gives an empty path.
std::string PathOf(engine::Transform* t) {
    std::string path;
    for (; t; t = t->parent()) path = t->gameObject().name + (path.empty() ? "" : "/" + path);
    return path;
}

// Leaving a match with coins earned shows the early result: every row a dash, OK alone, the base coins paid and
// no stars, and the action that continues leaving is handed back.
TEST_F(ResultCrash, AnEarlyResultPaysItsBaseCoinsAndHandsBack) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    StartMatch(game);
    if (HasFatalFailure()) return;
    StageManager* stage = test::GameLaunch::Stage();
    // The early result needs coins to pay, so some are set before leaving.
    stage->SetGameCoin(300);
    stage->SetGameStatus(GAME_STATUS::PAUSE);
    UIPopupBase* pause = UIPopupBase::GetPopupTagName(StageManager::kPausePopupTag);
    ASSERT_NE(pause, nullptr);
    world.RunFrames(30);  // the opening tween
    // The popup is found by its tag, so its place in the tree is worked out here instead of being
    // written down.
    ASSERT_TRUE(world.Tap(PathOf(&pause->transform()) + "/btn_exit"));
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::EALRYRESULT); }, 300));
    ASSERT_TRUE(WaitForOk(world));
    UIResult* screen = Screen();
    EXPECT_FALSE(screen->isgameclear);
    EXPECT_EQ(screen->_totalCoin, 300);
    EXPECT_EQ(screen->_totalStar, 0);
    engine::GameObject* dbl = engine::GameObject::Find("UI Root/UIResult/UIObject/DoubleAd");
    // Passes both when the button is missing and when it is switched off.
    EXPECT_FALSE(dbl && dbl->activeSelf()) << "no doubling for an early result";
    const std::optional<StoredResult> stored = ResultRecord::Read();
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->cleared);
    // An absent amount is not equal to 300, so this also checks that the coins were stored.
    EXPECT_EQ(stored->coin, 300);
    ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/OkBtn"));
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::LOBBY); }, 600))
        << "the handed-back action leaves the match";
    world.RunFrames(3);
    const Wallet after = Wallet::Now();
    EXPECT_EQ(after.coin, before.coin + 300);
    EXPECT_EQ(after.star, before.star);
    EXPECT_EQ(after.mission1, before.mission1);
    EXPECT_FALSE(ResultRecord::Exists());
    EXPECT_FALSE(screen->IsOpen());
}

}  // namespace

namespace {

// Needs no match: the lobby is enough, since the caption and the position come from the theme and
// the tower alone.
TEST(ResultLook, DoubleButtonCaptionAndAmountByTheme) {
    test::GameLaunch game;
    game.Launch();
    ASSERT_TRUE(game.RunUntilLobby());
    UIResult* screen = UIResult::Existing();
    ASSERT_NE(screen, nullptr);
    StageManager* stage = test::GameLaunch::Stage();
    // The next restaurant is varied only for theme 0, where it changes both caption and position;
    // the amount sits at 0 instead of 29 only when theme 0 has no next restaurant.
    const struct {
        int theme;
        bool next;
        const char* key;
        float labelX;
    } cases[] = {{2000, true, "getdoublecoin4", 29},
                 {1000, false, "getdoublecoin3", 29},
                 {0, true, "getdoublecoin1", 29},
                 {0, false, "getdoublecoin2", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        AppManager::Existing()->SetThemeID(c.theme);
        // The plain IMatchTower serves as the tower without a next restaurant.
        stage->Neighbours().tower = c.next ? std::shared_ptr<IMatchTower>(std::make_shared<NextRestaurantTower>())
                                           : std::make_shared<IMatchTower>();
        // Theme and tower have to be set before this call, which applies them to the button; the
        // labels would otherwise still show the previous case.
        screen->RefreshCoinIcon();
        auto* caption = engine::GameObject::Find("UI Root/UIResult/UIObject/DoubleAd/AdObj/adLabel");
        auto* amount = engine::GameObject::Find("UI Root/UIResult/UIObject/DoubleAd/Label");
        ASSERT_TRUE(caption && amount);
        EXPECT_EQ(caption->GetComponent<engine::UILabel>()->text(), DataManager::Instance()->GetGameText(c.key));
        EXPECT_EQ(amount->transform().localPosition().x, c.labelX);
    }
}

}  // namespace
