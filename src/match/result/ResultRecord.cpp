#include "match/result/ResultRecord.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "data/saves/CheckedPrefs.h"
#include "engine/system/PlayerPrefs.h"

namespace ResultRecord {

namespace {

constexpr int kStepsPerEntry = 6;
constexpr float kStepSeconds = 10.f;

// Equipped deck to main-mission category; decks not listed have none.
constexpr std::array<std::pair<int, int>, 29> kDeckCategories{{
    {3, 11},  {4, 12},  {5, 13},  {6, 14},  {7, 15},  {8, 16},  {9, 17},  {10, 19}, {11, 20}, {13, 21},
    {14, 22}, {17, 23}, {18, 24}, {19, 25}, {20, 26}, {21, 27}, {22, 28}, {24, 29}, {25, 30}, {26, 31},
    {27, 32}, {28, 33}, {29, 34}, {31, 35}, {32, 36}, {33, 37}, {34, 38}, {35, 39}, {37, 40},
}};

struct StreakBand {
    int last;  // the band holds streaks up to this one
    int base;
    int first;
    int step;
};
constexpr std::array<StreakBand, 9> kStreakBands{{
    {20, 10, 1, 5},
    {50, 30, 21, 10},
    {90, 45, 51, 20},
    {150, 55, 91, 30},
    {250, 65, 151, 50},
    {850, 75, 251, 100},
    {1000, 105, 851, 150},
    {10000, 110, 1001, 500},
    {0x7fffffff, 200, 10001, 1000},
}};

std::function<void(std::string_view)>& CommitProbe() {
    static std::function<void(std::string_view)> probe;
    return probe;
}

int FloorDiv(int a, int b) {
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

int CeilFraction(float fraction, int base) {
    const float product = fraction * static_cast<float>(base);
    return static_cast<int>(std::ceil(product));
}

int GetTimeBonus(float gameTime, const std::vector<int>& mins, const std::vector<float>& percents) {
    // Six steps per entry: with lists of another length the range ends with the shorter list, so the entry index
    // never passes either end.
    const int entries = static_cast<int>(std::min(mins.size(), percents.size()));
    const int range = entries * kStepsPerEntry;
    int steps = 0;
    float limit = kStepSeconds;
    while (gameTime > limit && steps < range) {
        ++steps;
        limit += kStepSeconds;
    }
    if (steps >= range) return 0;
    const int entry = steps / kStepsPerEntry;
    int value = mins[entry];
    for (int i = steps - kStepsPerEntry * entry; i > 0; --i) value = CeilFraction(percents[entry], value);
    return value;
}

float GetWinningStreakPercent(int streak) {
    for (const StreakBand& band : kStreakBands) {
        if (streak > band.last) continue;
        const int percent = band.base + 5 * FloorDiv(streak - band.first, band.step);
        return static_cast<float>(percent) * 0.01f;
    }
    return 0.f;
}

int DeckCategory(int deck) {
    for (const auto& [d, category] : kDeckCategories)
        if (d == deck) return category;
    return 0;
}

std::string MissionList(int localHour, int deck) {
    std::string list = "1";
    if (localHour >= 6 && localHour <= 8) list += ",4";
    if (localHour >= 0 && localHour <= 2) list += ",5";
    if (const int category = DeckCategory(deck)) list += "," + std::to_string(category);
    return list;
}

int BaseStars(int gameMode) {
    if (gameMode == static_cast<int>(GameMode::One)) return 1;
    if (gameMode == static_cast<int>(GameMode::Three)) return 2;
    return 0;
}

int CoinTotal(const ResultInputs& in, bool isComplete) {
    const int b = in.baseCoin;
    if (!isComplete) return b;
    int n = b;
    n += std::max(GetTimeBonus(in.gameTime, in.timeBonusMin, in.timeBonusPercent), 0);
    if (in.winningStreak >= 2) n += CeilFraction(GetWinningStreakPercent(in.winningStreak), b);
    if (in.gameMode == static_cast<int>(GameMode::Three)) n += CeilFraction(in.threeCardBonus, b);
    n += std::max(in.deckEffect._coin, 0);
    if (in.ownedDecks >= 1) n += in.ownedDecks * in.cardCollectBonus;
    if (in.luckyBonus && in.luckyKind == LUCKY_CARD_ITEM::Coin) n += in.luckyCount;
    if (in.ribbonBonus >= 1) n += in.ribbonBonus;
    for (bool doubles : {in.hasAdsSkip, in.coinDouble, in.resManager})
        if (doubles) n *= 2;
    return n;
}

int StarTotal(const ResultInputs& in) {
    return std::max(in.comboStar, 0) + BaseStars(in.gameMode) + std::max(in.deckEffect._star, 0);
}

StoredResult Compute(const ResultInputs& in, bool isComplete) {
    StoredResult r;
    if (in.nextRestaurant) r.coin = CoinTotal(in, isComplete);
    r.star = StarTotal(in);
    r.missions = MissionList(in.localHour, in.currentDeck);
    r.runs = in.comboRun;
    r.time = in.gameTime;
    r.cleared = isComplete;
    r.theme = in.theme;
    r.id = NextId();
    return r;
}

void Write(const StoredResult& r) {
    engine::PlayerPrefs::Batch batch;
    if (r.coin) CheckedPrefs::SetInt(_N, *r.coin);
    Probe("entry-written");
    CheckedPrefs::SetInt(_R, r.star.value_or(0));
    CheckedPrefs::SetString(_M, r.missions.value_or("1"));
    CheckedPrefs::SetInt(_RUN, r.runs);
    CheckedPrefs::SetFloat(_E, r.time);
    CheckedPrefs::SetInt(_EARLY, r.cleared ? 0 : 1);
    if (r.theme) CheckedPrefs::SetInt(_T, *r.theme);
    CheckedPrefs::SetInt(_D, r.doubled ? 1 : 0);
    CheckedPrefs::SetInt(_ID, r.id);
}

bool Exists() {
    for (std::string_view key : {_N, _R, _M, _RUN, _E, _EARLY, _T, _D, _ID})
        if (CheckedPrefs::HasKey(key)) return true;
    return false;
}

std::optional<StoredResult> Read() {
    if (!Exists()) return std::nullopt;
    StoredResult r;
    // A damaged "_EARLY" that still exists reads 0 and so counts as a cleared match; a missing one as early.
    r.cleared = CheckedPrefs::HasKey(_EARLY) && CheckedPrefs::GetInt(_EARLY) == 0;
    if (CheckedPrefs::HasKey(_N)) r.coin = CheckedPrefs::GetInt(_N);
    if (CheckedPrefs::HasKey(_R)) r.star = CheckedPrefs::GetInt(_R);
    if (CheckedPrefs::HasKey(_M)) r.missions = CheckedPrefs::GetString(_M);
    r.runs = CheckedPrefs::GetInt(_RUN);
    r.time = CheckedPrefs::GetFloat(_E);
    if (CheckedPrefs::HasKey(_T)) r.theme = CheckedPrefs::GetInt(_T);
    r.doubled = CheckedPrefs::GetInt(_D) == 1;
    r.id = CheckedPrefs::GetInt(_ID);
    return r;
}

bool IsApplied(const StoredResult& r) {
    return r.id > 0 && CheckedPrefs::GetInt(_APPLIED) == r.id;
}

void DeletePreCalc(int appliedId) {
    engine::PlayerPrefs::Batch batch;
    for (std::string_view key : {_N, _R, _M, _RUN, _E, _EARLY, _T, _D, _ID})
        if (CheckedPrefs::HasKey(key)) CheckedPrefs::DeleteKey(key);
    if (appliedId > 0) CheckedPrefs::SetInt(_APPLIED, appliedId);
}

void MarkDoubled() {
    CheckedPrefs::SetInt(_D, 1);
}

int NextId() {
    return std::max(CheckedPrefs::GetInt(_APPLIED), CheckedPrefs::GetInt(_ID)) + 1;
}

void SetCommitProbe(std::function<void(std::string_view step)> probe) {
    CommitProbe() = std::move(probe);
}

void Probe(std::string_view step) {
    if (CommitProbe()) CommitProbe()(step);
}

}  // namespace ResultRecord
