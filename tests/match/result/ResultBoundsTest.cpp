// Outside numbers in the result: hostile inputs to the arithmetic, and stored records that pass their check but hold
// what no match can pay. The arithmetic stays within what a match can pay for any input; a damaged record is kept
// aside unpaid, a plausible one is paid once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "data/remote/RemoteConfigFixture.h"
#include "data/saves/CheckedPrefs.h"
#include "data/user/UserItemData.h"
#include "engine/system/PlayerPrefs.h"
#include "match/result/ResultCredit.h"
#include "match/result/ResultInputsOf.h"
#include "match/result/ResultRecord.h"

namespace {

// Feeds extreme, negative and NaN values first to the pay-out functions in memory, then to records
// in the preference store. The arithmetic tests take a plain input, overwrite some fields and
// compare the computed total with an exact figure or a bound. The stored-record tests write
// entries, optionally alter one behind its check, run the start-up reader and then inspect the
// wallet and the copies kept aside. Preferences and wallet carry over from step to step within a
// test, so a loop either resets them or relies on what the previous round left.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

using test::Base;

// Covers the helpers the totals are built from: a product beyond int sticks at the nearer end of
// the range, and NaN counts as 0. Converting such a float to int directly would be undefined
// behaviour in C++.
TEST(ResultArithmetic, FractionsSaturateAndIgnoreWhatIsNotANumber) {
    EXPECT_EQ(ResultRecord::CeilFraction(1e30f, 1000), kIntMax);
    EXPECT_EQ(ResultRecord::CeilFraction(-1e30f, 1000), kIntMin);
    EXPECT_EQ(ResultRecord::CeilFraction(std::numeric_limits<float>::infinity(), 1), kIntMax);
    EXPECT_EQ(ResultRecord::CeilFraction(kNaN, 1000), 0);
    // Both factors are ordinary numbers here; only their product, about 4.29 billion, leaves the
    // int range.
    EXPECT_EQ(ResultRecord::CeilFraction(2.f, kIntMax), kIntMax);
    // 0.5 * 37 is 18.5, which rounds up to 19, so the saturation leaves normal results alone.
    EXPECT_EQ(ResultRecord::CeilFraction(0.5f, 37), 19) << "an ordinary product is as before";
    // The streak bands take any stored streak without wrapping.
    EXPECT_NEAR(ResultRecord::GetWinningStreakPercent(kIntMax), 107375.65f, 1.f);
    // The percentage itself may go below zero; keeping a negative streak from reducing the coins
    // is left to CoinTotal, which the INT_MIN streak case below checks.
    EXPECT_LT(ResultRecord::GetWinningStreakPercent(kIntMin), 0.f);
    EXPECT_EQ(ResultRecord::GetTimeBonus(15, {kIntMax}, {1e30f}), kIntMax);
    // A NaN percent cancels the whole bonus of 2000 instead of leaving it unscaled.
    EXPECT_EQ(ResultRecord::GetTimeBonus(15, {2000}, {kNaN}), 0);
}

TEST(ResultArithmetic, HostileInputsPayNoMoreThanAMatchCan) {
    struct Case {
        const char* what;
        // Changes only the fields the case is about; the rest keep the values Base gave them.
        std::function<void(ResultInputs&)> set;
        // Passed on to CoinTotal: true for a cleared match, false for one left early.
        bool complete;
        int total;  // -1: anything from 0 to the bound
    };
    // Each expected total is the 1000 base coins plus one capped extra. A three-card bonus of 1e30
    // is held at 1000 %, so 1000 + 10 * 1000 = 11000. A streak of INT_MAX adds 6450, far less than
    // the 107375 % the bare streak function returns, so CoinTotal has to limit the streak as well.
    // Negative and NaN extras add 0, leaving 1000.
    const Case cases[] = {
        {"three-card bonus 1e30: at most 1000 %", [](ResultInputs& in) { in.gameMode = 1, in.threeCardBonus = 1e30f; },
         true, 11000},
        {"three-card bonus not a number", [](ResultInputs& in) { in.gameMode = 1, in.threeCardBonus = kNaN; }, true,
         1000},
        {"a negative three-card bonus adds nothing", [](ResultInputs& in) { in.gameMode = 1, in.threeCardBonus = -4; },
         true, 1000},
        {"card collection bonus INT_MAX", [](ResultInputs& in) { in.ownedDecks = 38, in.cardCollectBonus = kIntMax; },
         true, 1000 + 38 * ResultRecord::kMaxCollectBonus},
        {"a negative collection bonus adds nothing",
         [](ResultInputs& in) { in.ownedDecks = 38, in.cardCollectBonus = -50; }, true, 1000},
        {"owned decks INT_MAX", [](ResultInputs& in) { in.ownedDecks = kIntMax; }, true,
         1000 + ResultRecord::kMaxOwnedDecks * 50},
        {"time bonus INT_MAX", [](ResultInputs& in) { in.gameTime = 5, in.timeBonusMin.assign(6, kIntMax); }, true,
         1000 + ResultRecord::kMaxTimeBonus},
        {"a negative time bonus adds nothing", [](ResultInputs& in) { in.gameTime = 5, in.timeBonusMin.assign(6, -9); },
         true, 1000},
        {"a time percent of 1e30 keeps the bonus where it was",
         [](ResultInputs& in) { in.gameTime = 15, in.timeBonusPercent.assign(6, 1e30f); }, true, 3000},
        {"a million time-bonus entries",
         [](ResultInputs& in) { in.gameTime = 3e38f, in.timeBonusMin.assign(1000000, 5); }, true, 1000},
        {"game time 3e38: no time bonus", [](ResultInputs& in) { in.gameTime = 3e38f; }, true, 1000},
        {"lucky coins INT_MAX",
         [](ResultInputs& in) { in.luckyBonus = true, in.luckyKind = LUCKY_CARD_ITEM::Coin, in.luckyCount = kIntMax; },
         true, 1000 + match_limits::kMaxLuckyCount},
        {"negative lucky coins add nothing",
         [](ResultInputs& in) { in.luckyBonus = true, in.luckyKind = LUCKY_CARD_ITEM::Coin, in.luckyCount = -900; },
         true, 1000},
        {"ribbon bonus INT_MAX", [](ResultInputs& in) { in.ribbonBonus = kIntMax; }, true,
         1000 + ResultRecord::kMaxRibbonBonus},
        {"deck effect INT_MAX", [](ResultInputs& in) { in.deckEffect._coin = kIntMax; }, true,
         1000 + ResultRecord::kMaxDeckEffect},
        {"streak INT_MAX", [](ResultInputs& in) { in.winningStreak = kIntMax; }, true, 1000 + 6450},
        {"streak INT_MIN", [](ResultInputs& in) { in.winningStreak = kIntMin; }, true, 1000},
        {"base coins INT_MAX, early", [](ResultInputs& in) { in.baseCoin = kIntMax; }, false,
         match_limits::kMaxMatchCoin},
        {"base coins negative, early", [](ResultInputs& in) { in.baseCoin = -1000000; }, false, 0},
        {"everything at INT_MAX, doubled three times",
         [](ResultInputs& in) {
             // The chain sets every int field to the same value, so the sum of the extras would
             // overflow if they were added in int without caps.
             in.baseCoin = in.winningStreak = in.cardCollectBonus = in.ownedDecks = in.luckyCount = in.ribbonBonus =
                 in.deckEffect._coin = kIntMax;
             in.gameTime = 0, in.gameMode = 1, in.threeCardBonus = 1e30f, in.timeBonusMin.assign(6, kIntMax);
             in.luckyBonus = true, in.luckyKind = LUCKY_CARD_ITEM::Coin;
             // All three flags are set together to push the total as high as it can go; the case
             // has no exact figure and is held only to the general bounds.
             in.hasAdsSkip = in.coinDouble = in.resManager = true;
         },
         true, -1},
    };
    for (const Case& c : cases) {
        // A fresh input for each case keeps one case's extreme values out of the next.
        ResultInputs in = Base(1000);
        c.set(in);
        const int total = ResultRecord::CoinTotal(in, c.complete);
        if (c.total >= 0) EXPECT_EQ(total, c.total) << c.what;
        // The bounds are checked for every case, including those with an exact total, so a new row
        // gets them without further work.
        EXPECT_GE(total, 0) << c.what;
        EXPECT_LE(total, ResultRecord::kMaxResultCoin) << c.what;
    }
    // Each star source is capped before the sum: the combo stars at their match limit, the deck
    // effect at its own, plus 1 star that depends on neither.
    ResultInputs all = Base(kIntMax);
    all.comboStar = all.deckEffect._star = kIntMax;
    EXPECT_EQ(ResultRecord::StarTotal(all), match_limits::kMaxComboStars + 1 + ResultRecord::kMaxDeckEffect);
    // Negative sources count as 0 and cannot eat into the remaining star, so the total is 1 and
    // not a negative number.
    all.comboStar = all.deckEffect._star = kIntMin;
    EXPECT_EQ(ResultRecord::StarTotal(all), 1);
    // Doubling is an addition that can overflow on its own, whatever limits were applied to the
    // coins earlier.
    EXPECT_EQ(ResultRecord::DoubledCoin(kIntMax), kIntMax);
}

// The list is filtered item by item, so one bad item does not discard the others, and the order of
// first appearance is kept.
TEST(ResultArithmetic, AStoredMissionListCountsWhatARecordCanCarryOnce) {
    EXPECT_EQ(ResultRecord::KnownMissions("1,4,17"), "1,4,17");
    EXPECT_EQ(ResultRecord::KnownMissions("1,1,1,1"), "1");
    // Only 1, 40 and 5 survive: "x" and the empty item are not numbers, 18, 0 and 2147483647 are
    // numbers but not accepted missions, and 99999999999 does not fit an int.
    EXPECT_EQ(ResultRecord::KnownMissions("1,x,,40,18,0,5,2147483647,99999999999"), "1,40,5");
    EXPECT_EQ(ResultRecord::KnownMissions(""), "");
}

// ---- Stored records ----

using StoredValues = test::RemoteConfigTest;

// The key is a view and owns no text, so it must refer to something that outlives the entry, such
// as a literal or a ResultRecord constant. The type held in the variant decides how the value is
// stored: 61.f becomes a float entry, 61 would become an int one.
struct Entry {
    std::string_view key;
    std::variant<int, float, std::string> value;
};

// Writes the entries as the game writes them, checks and all: the keys ship with the game, so this is a forgery
// anyone can make.
void Forge(const std::vector<Entry>& entries) {
    // A variant holds one alternative at a time, so exactly one of the three writes runs for each
    // entry.
    for (const Entry& e : entries) {
        if (const int* i = std::get_if<int>(&e.value)) CheckedPrefs::SetInt(e.key, *i);
        if (const float* f = std::get_if<float>(&e.value)) CheckedPrefs::SetFloat(e.key, *f);
        if (const std::string* s = std::get_if<std::string>(&e.value)) CheckedPrefs::SetString(e.key, *s);
    }
}

// The stored value of an entry, whatever its kind.
std::string Raw(const std::string& key) {
    using engine::PlayerPrefs;
    if (!PlayerPrefs::HasKey(key)) return "absent";
    // A getter hands back its default when the entry is of another kind. Asking with two different
    // defaults tells the cases apart: equal answers mean an int is really stored, while 1 and 2
    // mean it is not.
    if (PlayerPrefs::GetInt(key, 1) == PlayerPrefs::GetInt(key, 2))
        return "int " + std::to_string(PlayerPrefs::GetInt(key));
    // NaN never equals itself, so a stored NaN would fail the two-default comparison and be taken
    // for a string; isnan catches it.
    if (PlayerPrefs::GetFloat(key, 1) == PlayerPrefs::GetFloat(key, 2) || std::isnan(PlayerPrefs::GetFloat(key)))
        return "float " + std::to_string(PlayerPrefs::GetFloat(key));
    return "string " + PlayerPrefs::GetString(key);
}

// A cleared match as the result screen writes it, with one entry replaced or added.
std::vector<Entry> ClearedWith(std::vector<Entry> changes) {
    // The starting point pays 500 coins and 3 stars to theme 0, neither early nor doubled. It has
    // no applied serial, so a change to that key is added rather than replaced.
    std::vector<Entry> entries = {{ResultRecord::_N, 500}, {ResultRecord::_R, 3},    {ResultRecord::_M, "1"},
                                  {ResultRecord::_RUN, 2}, {ResultRecord::_E, 61.f}, {ResultRecord::_EARLY, 0},
                                  {ResultRecord::_T, 0},   {ResultRecord::_D, 0},    {ResultRecord::_ID, 7}};
    for (Entry& change : changes) {
        bool replaced = false;
        for (Entry& e : entries)
            if (e.key == change.key) e = change, replaced = true;
        // Appending waits until the search through the entries has ended, since push_back may move
        // the vector's storage and invalidate the loop's iterators.
        if (!replaced) entries.push_back(change);
    }
    return entries;
}

struct StoredCase {
    const char* what;
    std::vector<Entry> entries;
    std::function<void()> damage;  // after the forgery: an entry edited without its check
    // The complete list of keys expected to be set aside; an entry of the case that is missing
    // here must not have a copy.
    std::vector<std::string_view> keptAside;
    // Coins and stars are what the reader adds to the starting wallet, not the final balance.
    int coin = 0;
    int star = 0;
};

// Damage is judged per entry: an unreadable amount pays nothing, while the other entries are still
// honoured.
TEST_F(StoredValues, DamagedEntriesAreKeptAsideUnpaidAndTheRestIsPaidOnce) {
    using namespace ResultRecord;
    // With coins of INT_MAX and the doubling flag set, the coin entry is set aside and 0 is paid,
    // yet the 3 stars still arrive. An unreadable early flag counts as early, which costs the
    // stars but keeps the 500 coins. The coin limit applies before doubling, so a record at
    // kMaxResultCoin is plausible and pays twice that.
    const StoredCase cases[] = {
        {"coins INT_MAX, doubled", ClearedWith({{_N, kIntMax}, {_D, 1}}), nullptr, {_N}, 0, 3},
        {"coins -1000000", ClearedWith({{_N, -1000000}}), nullptr, {_N}, 0, 3},
        {"stars INT_MAX", ClearedWith({{_R, kIntMax}}), nullptr, {_R}, 500, 0},
        {"a theme that does not exist: the coins go to the current one",
         ClearedWith({{_T, kIntMax}}),
         nullptr,
         {_T},
         500,
         3},
        {"an early flag of 7: an early result", ClearedWith({{_EARLY, 7}}), nullptr, {_EARLY}, 500, 0},
        {"a doubling flag of 2: not doubled", ClearedWith({{_D, 2}}), nullptr, {_D}, 500, 3},
        {"game time 3e38", ClearedWith({{_E, 3e38f}}), nullptr, {_E}, 500, 3},
        {"game time not a number", ClearedWith({{_E, kNaN}}), nullptr, {_E}, 500, 3},
        {"combo runs INT_MAX", ClearedWith({{_RUN, kIntMax}}), nullptr, {_RUN}, 500, 3},
        {"a negative serial", ClearedWith({{_ID, -5}}), nullptr, {_ID}, 500, 3},
        {"an applied serial of INT_MAX", ClearedWith({{_APPLIED, kIntMax}}), nullptr, {_APPLIED}, 500, 3},
        {"coins edited past their check",
         ClearedWith({}),
         [] { engine::PlayerPrefs::SetInt("_N", 90000); },
         {_N},
         0,
         3},
        {"the early flag edited past its check: an early result",
         ClearedWith({{_EARLY, 1}}),
         [] { engine::PlayerPrefs::SetInt("_EARLY", 0); },
         {_EARLY},
         500,
         0},
        {"coins stored as text", ClearedWith({}), [] { engine::PlayerPrefs::SetString("_N", "500"); }, {_N}, 0, 3},
        {"a mission counted four times", ClearedWith({{_M, "1,1,1,1"}}), nullptr, {}, 500, 3},
        {"a cleared match", ClearedWith({}), nullptr, {}, 500, 3},
        {"the most a match can pay, doubled",
         ClearedWith({{_N, kMaxResultCoin}, {_R, kMaxResultStar}, {_D, 1}}),
         nullptr,
         {},
         2 * kMaxResultCoin,
         kMaxResultStar},
        {"an early result", ClearedWith({{_EARLY, 1}}), nullptr, {}, 500, 0},
        {"a record of the first six entries only", {{_N, 40}, {_R, 2}, {_M, "1,5"}, {_EARLY, 0}}, nullptr, {}, 40, 2},
    };
    UserItemData* item = app->UserItem();
    ASSERT_NE(item, nullptr);
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies set aside by the previous case must go too, or the next one would take number 2
        // and the lookup of number 1 below would see the old copy.
        engine::PlayerPrefs::DeleteAll();
        // The wallet object lives across cases, and clearing the preferences does not reset what
        // it holds in memory.
        item->SetCoin(1000, 0);
        item->star = 10;
        Forge(c.entries);
        // This has to follow Forge: writing through CheckedPrefs afterwards would renew the check
        // and hide the edit.
        if (c.damage) c.damage();
        // Taken after the damage and before the reader runs, because the reader removes the record
        // and nothing would be left to compare with.
        std::vector<std::string> stored;
        for (const Entry& e : c.entries) stored.push_back(Raw(std::string(e.key)));

        ResultRecordReader().CheckNotSavedResult();

        EXPECT_FALSE(Exists()) << "paid or kept aside, the record is gone";
        EXPECT_EQ(item->GetCoin(0), 1000 + c.coin);
        EXPECT_EQ(item->star, 10 + c.star);
        EXPECT_EQ(item->GetCoin(kIntMax), 0) << "no purse of a theme that does not exist";
        for (size_t i = 0; i < c.entries.size(); ++i) {
            const std::string_view key = c.entries[i].key;
            const std::string aside = CheckedPrefs::AsideName(key, 1);
            const bool damaged = std::find(c.keptAside.begin(), c.keptAside.end(), key) != c.keptAside.end();
            // Checked in both directions: a damaged entry must have a copy, and a sound one must
            // not.
            EXPECT_EQ(engine::PlayerPrefs::HasKey(aside), damaged) << aside;
            if (damaged) {
                // Raw includes the kind as well as the value, so coins stored as text must still
                // be text in the copy.
                EXPECT_EQ(Raw(aside), stored[i]) << "kept as it was stored";
                EXPECT_TRUE(engine::PlayerPrefs::HasKey(aside + "_encryption_check")) << "with its check";
            }
        }
    }
}

// The preferences are deliberately not cleared between rounds: round 1 stores -1 under number 1,
// so round 2 has to find number 2 free for its -2. The differing values show which round a copy
// came from.
TEST_F(StoredValues, ASecondDamagedEntryIsKeptBesideTheFirst) {
    for (int n = 1; n <= 2; ++n) {
        Forge(ClearedWith({{ResultRecord::_N, -n}, {ResultRecord::_ID, -n}}));
        ResultRecordReader().CheckNotSavedResult();
        EXPECT_EQ(CheckedPrefs::ReadInt(CheckedPrefs::AsideName(ResultRecord::_N, n)), -n);
        EXPECT_EQ(CheckedPrefs::ReadInt(CheckedPrefs::AsideName(ResultRecord::_ID, n)), -n);
    }
}

// The steps build on each other, as each write stays in place for the next. An implausible serial
// is ignored rather than incremented, so INT_MAX + 1 is never computed.
TEST_F(StoredValues, TheNextSerialHasRoomWhateverIsStored) {
    CheckedPrefs::SetInt(ResultRecord::_APPLIED, kIntMax);
    EXPECT_EQ(ResultRecord::NextId(), 1);
    CheckedPrefs::SetInt(ResultRecord::_ID, kIntMin);
    EXPECT_EQ(ResultRecord::NextId(), 1);
    // The largest serial is itself valid but has no successor, so numbering wraps to 1.
    CheckedPrefs::SetInt(ResultRecord::_APPLIED, ResultRecord::kMaxRecordId);
    EXPECT_EQ(ResultRecord::NextId(), 1) << "serials start again";
    // The INT_MIN serial from above is still stored and still ignored, so 41 alone decides and the
    // next is 42.
    CheckedPrefs::SetInt(ResultRecord::_APPLIED, 41);
    EXPECT_EQ(ResultRecord::NextId(), 42);
}

// Ties the writer to the reader's plausibility test: if Compute let through a value that
// DamagedEntries rejects, a genuine result would be set aside unpaid.
TEST_F(StoredValues, WhatTheGameWritesFromHostileInputsReadsBackAsPlausible) {
    ResultInputs in = Base(kIntMax);
    in.comboStar = in.comboRun = in.winningStreak = in.ownedDecks = in.cardCollectBonus = kIntMax;
    in.gameTime = 3e38f;
    in.gameMode = 1, in.threeCardBonus = 1e30f;
    in.hasAdsSkip = in.coinDouble = in.resManager = true;
    // Too long, negative and NaN times are each tried for both a cleared and an early match, since
    // all of them end up in the stored record.
    for (float time : {3e38f, -3e38f, kNaN}) {
        in.gameTime = time;
        for (bool complete : {true, false}) {
            engine::PlayerPrefs::DeleteAll();
            StoredResult r = ResultRecord::Compute(in, complete);
            // Forces the largest credit, which is why the limit below is twice kMaxResultCoin.
            r.doubled = true;
            ResultRecord::Write(r);
            const auto read = ResultRecord::Read();
            ASSERT_TRUE(read);
            // The caller supplies which themes exist; here only theme 0 does, so the written theme
            // has to be 0 to pass.
            EXPECT_TRUE(ResultRecord::DamagedEntries([](int theme) { return theme == 0; }).empty());
            const ResultCredit credit = StoredResultCredit(*read, 0);
            EXPECT_LE(credit.coin, 2 * ResultRecord::kMaxResultCoin);
        }
    }
}

TEST_F(StoredValues, ACreditNeverTakesFromTheWalletAndTheWalletSaturates) {
    UserItemData* item = app->UserItem();
    item->SetCoin(100, 0);
    item->star = 10;
    ResultCredit debit;
    // Negative amounts are dropped, not subtracted: a wallet of 100 coins and 10 stars must come
    // out unchanged.
    debit.coin = -1000000;
    debit.star = -50;
    debit.theme = 0;
    ApplyResultCredit(*app, debit);
    EXPECT_EQ(item->GetCoin(0), 100);
    EXPECT_EQ(item->star, 10);

    // With 5 left to the limit, adding 100 would wrap to a negative balance in plain int
    // arithmetic; the wallet has to stop at INT_MAX instead.
    item->SetCoin(kIntMax - 5, 0);
    item->star = kIntMax - 5;
    app->SetCoinAdd(100, false);
    app->SetStarAdd(100, false);
    // The second call adds to a purse that is already full, which is the addition that would
    // overflow.
    item->AddCoin(kIntMax, 1000);
    item->AddCoin(kIntMax, 1000);
    EXPECT_EQ(item->GetCoin(0), kIntMax);
    EXPECT_EQ(item->star, kIntMax);
    EXPECT_EQ(item->GetCoin(1000), kIntMax);
}

}  // namespace
