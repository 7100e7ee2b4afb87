#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/app/AppItemRecords.h"
#include "data/saves/MatchLimits.h"
#include "data/tables/CardRecords.h"
#include "data/tables/TableEnums.h"

// The crash-safe result: what a finished match pays, written before the result screen counts it up, so that a
// kill or a crash before the player confirms neither loses nor repeats the pay-out.
//
// The six entries "_N" (coins), "_R" (stars), "_M" (main-mission categories), "_RUN" (combo runs), "_E" (game
// time) and "_EARLY" (1 for an early result) keep their meaning for any reader. Beside them:
//   "_T"       the theme the match was played in; its coins go there, whatever theme is current at the next start;
//   "_D"       1 once the player has paid (blue stars or a video) for doubling the coins;
//   "_ID"      the serial of this result; "_APPLIED" holds the serial of the last result credited.
// Writing, crediting and deleting each happen in one commit of the preference store, together with the user
// record they go with, so a kill finds either the whole record or none of it, and never a credited record.
//
// The inputs come from the match, the user record and the remote configuration, and the record is read back from
// a store whose integrity keys ship with the game: both are outside input. The arithmetic takes every input within
// its plausible range (Bounded) and saturates, so that no input can overflow it, and a stored entry that fails its
// check or lies outside what a match can pay is damaged: kept aside, never paid (KeepAsideDamaged).
struct ResultInputs {
    int baseCoin = 0;
    int comboStar = 0;
    int comboRun = 0;
    float gameTime = 0;
    int winningStreak = 0;  // as stored with the record: a clear counts its own win in it
    int gameMode = static_cast<int>(GameMode::One);
    bool hasAdsSkip = false;
    int currentDeck = 0;
    int ownedDecks = 0;
    ResultCoinStar deckEffect;
    int localHour = 0;
    float threeCardBonus = 0.5f;
    int cardCollectBonus = 50;
    std::vector<int> timeBonusMin = {2000, 800, 350, 150, 60, 25};
    std::vector<float> timeBonusPercent = {0.85f, 0.85f, 0.85f, 0.85f, 0.85f, 0.85f};
    bool luckyBonus = false;
    LUCKY_CARD_ITEM luckyKind = LUCKY_CARD_ITEM::None;
    int luckyCount = 0;
    bool coinDouble = false;
    bool resManager = false;
    bool nextRestaurant = false;
    int ribbonBonus = 0;
    int theme = 0;
};

// The record as stored or about to be stored.
struct StoredResult {
    std::optional<int> coin;  // "_N": absent without a next restaurant
    std::optional<int> star;
    std::optional<std::string> missions;
    int runs = 0;
    float time = 0;
    bool cleared = false;  // "_EARLY" present and 0
    std::optional<int> theme;
    bool doubled = false;
    int id = 0;
};

namespace ResultRecord {

// ---- What a match can pay ----

// The bonus inputs, beside the match's own bounds (MatchLimits.h). Each is far above its shipped value.
inline constexpr int kMaxTimeBonus = 100'000;  // an entry of TimeBonusMin (2000 at most as shipped)
inline constexpr int kMaxTimeBonusEntries = 100;
inline constexpr float kMaxTimeBonusPercent = 1.f;  // an entry of TimeBonusPercent takes the bonus down step by step
inline constexpr int kMaxWinningStreak = 100'000;
inline constexpr int kMaxStreakPercent = 645;      // the streak percent of kMaxWinningStreak
inline constexpr int kMaxDrawBonusPercent = 1000;  // ThreeCardBonus as a percent (50 as shipped)
inline constexpr int kMaxDeckEffect = 100'000;     // the equipped deck's coin or star effect
inline constexpr int kMaxOwnedDecks = 64;
inline constexpr int kMaxCollectBonus = 10'000;  // CardCollectBonus (50 as shipped)
inline constexpr int kMaxRibbonBonus = 100'000;

// The most a cleared match can pay: every bonus at its bound (a rounded-up fraction one or two above its exact
// product), doubled three times; doubled once more by video it still fits in an int.
inline constexpr int64_t kMaxResultCoin64 =
    8 * (int64_t{match_limits::kMaxMatchCoin} + kMaxTimeBonus +
         int64_t{kMaxStreakPercent} * match_limits::kMaxMatchCoin / 100 + 2 +
         int64_t{kMaxDrawBonusPercent} * match_limits::kMaxMatchCoin / 100 + 2 + kMaxDeckEffect +
         int64_t{kMaxOwnedDecks} * kMaxCollectBonus + match_limits::kMaxLuckyCount + kMaxRibbonBonus);
static_assert(2 * kMaxResultCoin64 <= 0x7fffffff);
inline constexpr int kMaxResultCoin = static_cast<int>(kMaxResultCoin64);
inline constexpr int kMaxResultStar = match_limits::kMaxComboStars + 2 + kMaxDeckEffect;
// Serials run from 1 to this and start again at 1: a record is applied when its serial is the last one applied.
inline constexpr int kMaxRecordId = 1 << 30;

inline constexpr std::string_view _N = "_N";
inline constexpr std::string_view _R = "_R";
inline constexpr std::string_view _M = "_M";
inline constexpr std::string_view _RUN = "_RUN";
inline constexpr std::string_view _E = "_E";
inline constexpr std::string_view _EARLY = "_EARLY";
inline constexpr std::string_view _T = "_T";
inline constexpr std::string_view _D = "_D";
inline constexpr std::string_view _ID = "_ID";
inline constexpr std::string_view _APPLIED = "_APPLIED";

// ceiling(fraction x base), the product taken in single precision; past the int range it saturates, and a
// fraction that is not a number gives 0.
int CeilFraction(float fraction, int base);
// The time bonus of a match of gameTime seconds: 2000 up to 10 s, then each 10 s step multiplies by the entry's
// percent (rounded up), a new entry every six steps, nothing past the end of the lists.
int GetTimeBonus(float gameTime, const std::vector<int>& mins, const std::vector<float>& percents);
// The streak bonus as a fraction (0.10 for 10 %) of a stored streak.
float GetWinningStreakPercent(int streak);
// The main-mission category of an equipped deck; 0 for a deck without one.
int DeckCategory(int deck);
// "1", then ",4" (06:00-08:59), ",5" (00:00-02:59) and ",<deck category>".
std::string MissionList(int localHour, int deck);
int BaseStars(int gameMode);
// Every input within its plausible range: counts and bonuses from 0 to their bound (a bonus never takes coins
// away), what is not a number as 0, the time-bonus lists cut to kMaxTimeBonusEntries.
ResultInputs Bounded(const ResultInputs& in);
// "_N" of a cleared match (isComplete) or an early result, from the bounded inputs: 0 to kMaxResultCoin.
int CoinTotal(const ResultInputs& in, bool isComplete);
// From the bounded inputs: 0 to kMaxResultStar.
int StarTotal(const ResultInputs& in);
// The coins of a record whose doubling was bought: twice its coins, saturating.
int DoubledCoin(int coin);

StoredResult Compute(const ResultInputs& in, bool isComplete);
// Writes every entry in one commit (the caller may widen the commit with its own batch).
void Write(const StoredResult& result);
// Any entry of a record is stored.
bool Exists();
// What is stored, read as a reader of the six entries reads it; nullopt when nothing is.
std::optional<StoredResult> Read();
// The stored entries of the record that are damaged: whose check fails, that hold another kind of value, or
// whose value lies outside what a match can pay (coins 0 to kMaxResultCoin, stars 0 to kMaxResultStar, runs and
// time within the match's bounds, "_EARLY" and "_D" 0 or 1, a theme isTheme knows, a serial 0 to kMaxRecordId).
// "_APPLIED" is among them when it is damaged.
std::vector<std::string_view> DamagedEntries(const std::function<bool(int theme)>& isTheme);
// Moves the damaged entries, in one commit, to "<key>.unreadable.<n>" (CheckedPrefs::KeepAside), so that the
// record reads as one cut short of them: a damaged "_N" pays no coins, a damaged "_EARLY" makes an early result.
// Answers n, 0 when nothing was damaged.
int KeepAsideDamaged(const std::function<bool(int theme)>& isTheme);
// A category "_M" can carry: 1, 4, 5 or an equipped deck's.
bool IsMissionCategory(int category);
// The categories of a stored "_M" that it can carry, each once, in their order ("1,x,1,40" gives "1,40").
std::string KnownMissions(std::string_view list);
// The record has already been credited (its serial is the last one applied).
bool IsApplied(const StoredResult& result);
// Deletes "_N", "_R", "_M", "_RUN", "_E", "_EARLY" (in that order), then the added entries, and notes the serial
// as applied; in one commit.
void DeletePreCalc(int appliedId);
void MarkDoubled();
// The serial the next record takes: one past the last written or applied (a serial out of range counts as none),
// 1 again past kMaxRecordId.
int NextId();

// Called inside the commits at the steps where a kill would split them ("user-info-saved" before the record's
// entries, "entry-written" after "_N", "credit-saved" after the pay-out's save and before the record's end), so a
// test can copy the store there and start again from what a kill would leave.
void SetCommitProbe(std::function<void(std::string_view step)> probe);
void Probe(std::string_view step);

}  // namespace ResultRecord
