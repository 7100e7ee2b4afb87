#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/app/AppItemRecords.h"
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

// ceiling(fraction x base), the product taken in single precision.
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
// "_N" of a cleared match (isComplete) or an early result.
int CoinTotal(const ResultInputs& in, bool isComplete);
int StarTotal(const ResultInputs& in);

StoredResult Compute(const ResultInputs& in, bool isComplete);
// Writes every entry in one commit (the caller may widen the commit with its own batch).
void Write(const StoredResult& result);
// Any entry of a record is stored.
bool Exists();
// What is stored, read as a reader of the six entries reads it; nullopt when nothing is.
std::optional<StoredResult> Read();
// The record has already been credited (its serial is the last one applied).
bool IsApplied(const StoredResult& result);
// Deletes "_N", "_R", "_M", "_RUN", "_E", "_EARLY" (in that order), then the added entries, and notes the serial
// as applied; in one commit.
void DeletePreCalc(int appliedId);
void MarkDoubled();
// The serial the next record takes.
int NextId();

// Called inside the commits at the steps where a kill would split them ("user-info-saved" before the record's
// entries, "entry-written" after "_N", "credit-saved" after the pay-out's save and before the record's end), so a
// test can copy the store there and start again from what a kill would leave.
void SetCommitProbe(std::function<void(std::string_view step)> probe);
void Probe(std::string_view step);

}  // namespace ResultRecord
