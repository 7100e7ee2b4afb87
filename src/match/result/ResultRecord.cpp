/*
 * Turns the figures of a finished match into a pay-out and holds it in checked preference entries
 * until it is credited. Compute limits the inputs, totals coins and stars, lists the missions and
 * takes a serial; Write stores the outcome. A later start goes through Exists and Read, while
 * DamagedEntries and KnownMissions sort out values that cannot be paid. DeletePreCalc ends the
 * record but leaves its serial behind, and IsApplied and NextId compare against that. The stored
 * entries are the state these functions share, so the order of the calls matters more than any
 * object's lifetime.
 */
#include "match/result/ResultRecord.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "data/saves/CheckedPrefs.h"
#include "data/user/UserRecordSupport.h"
#include "engine/system/PlayerPrefs.h"

namespace ResultRecord {

namespace {

// One list entry covers 6 x 10 s = 60 s, so six entries carry the time bonus up to and including
// 360 s.
constexpr int kStepsPerEntry = 6;
constexpr float kStepSeconds = 10.f;

// Equipped deck to main-mission category; decks not listed have none.
constexpr std::array<std::pair<int, int>, 29> kDeckCategories{{
    {3, 11},  {4, 12},  {5, 13},  {6, 14},  {7, 15},  {8, 16},  {9, 17},  {10, 19}, {11, 20}, {13, 21},
    {14, 22}, {17, 23}, {18, 24}, {19, 25}, {20, 26}, {21, 27}, {22, 28}, {24, 29}, {25, 30}, {26, 31},
    {27, 32}, {28, 33}, {29, 34}, {31, 35}, {32, 36}, {33, 37}, {34, 38}, {35, 39}, {37, 40},
}};

// The percent starts at base for a streak of first and gains 5 for each full step after it. A
// streak of 20 gives 10 + 5 x (19 / 5) = 25, and 21 opens the next band at 30.
struct StreakBand {
    int last;  // the band holds streaks up to this one
    int base;
    int first;
    int step;
};
// Ascending by last, because the first band that fits is taken. The final band ends at the largest
// int, so every streak finds one.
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

// A function-local static is built on first use; the reference lets SetCommitProbe replace it.
std::function<void(std::string_view)>& CommitProbe() {
    static std::function<void(std::string_view)> probe;
    return probe;
}

// Widened: a stored streak may be anything, and streak - first must not wrap.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    // Integer division truncates toward zero, so a negative quotient with a remainder goes down by
    // one. A streak of 0 gives -1 / 5 = -1 here, hence 10 - 5 = 5 percent.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

constexpr int64_t StreakPercent(int streak) {
    for (const StreakBand& band : kStreakBands) {
        if (streak > band.last) continue;
        return band.base + 5 * FloorDiv(int64_t{streak} - band.first, band.step);
    }
    return 0;
}
// Ties the bound in the header to the table: 200 + 5 x (89999 / 1000) = 200 + 445 = 645. A change
// to the bands that moves this figure stops the build, since kMaxResultCoin is derived from it.
static_assert(StreakPercent(kMaxWinningStreak) == kMaxStreakPercent);

// For the integer bounds; two floats go to the overload below, which wins over a template on an
// equal match.
template <class T>
T Clamp(T value, T max) {
    return std::clamp(value, T{0}, max);
}

// NaN is outside every range: it is taken as 0.
float Clamp(float value, float max) {
    return value > 0 ? std::min(value, max) : 0.f;
}

// "_APPLIED" is left out on purpose: it outlives the record, so it must neither make Exists true
// nor be deleted with the rest.
constexpr std::array<std::string_view, 9> kRecordKeys{_N, _R, _M, _RUN, _E, _EARLY, _T, _D, _ID};

bool InRange(int value, int max) {
    return value >= 0 && value <= max;
}

// The serial in an entry, or 0 when it is absent, damaged or out of range.
int StoredSerial(std::string_view key) {
    const std::optional<int> id = CheckedPrefs::ReadInt(key);
    return id && InRange(*id, kMaxRecordId) ? *id : 0;
}

}  // namespace

// The range tests come before the cast because converting a float outside the int range is
// undefined. 0.5 x 101 = 50.5 gives 51.
int CeilFraction(float fraction, int base) {
    const float product = std::ceil(fraction * static_cast<float>(base));
    if (std::isnan(product)) return 0;
    // 2^31 is a float; the largest int is not.
    if (product >= 2147483648.f) return std::numeric_limits<int>::max();
    if (product <= -2147483648.f) return std::numeric_limits<int>::min();
    return static_cast<int>(product);
}

// At 25 s with the default lists the loop counts two steps, so 2000 becomes 1700 and then 1445. At
// 65 s it counts six, which selects the second entry and gives its 800 unreduced.
int GetTimeBonus(float gameTime, const std::vector<int>& mins, const std::vector<float>& percents) {
    // Six steps per entry: with lists of another length the range ends with the shorter list, so the entry index
    // never passes either end.
    const int entries = static_cast<int>(std::min(mins.size(), percents.size()));
    const int range = entries * kStepsPerEntry;
    int steps = 0;
    float limit = kStepSeconds;
    // The comparison is strict, so exactly 10 s still earns the full first entry. The step limit
    // also ends the loop for an infinite time.
    while (gameTime > limit && steps < range) {
        ++steps;
        limit += kStepSeconds;
    }
    // Empty lists make the range 0 and leave here, before anything is indexed.
    if (steps >= range) return 0;
    const int entry = steps / kStepsPerEntry;
    int value = mins[entry];
    // Rounding up happens at each step, so the steps cannot be merged into one power of the
    // percent.
    for (int i = steps - kStepsPerEntry * entry; i > 0; --i) value = CeilFraction(percents[entry], value);
    return value;
}

float GetWinningStreakPercent(int streak) {
    return static_cast<float>(StreakPercent(streak)) * 0.01f;
}

// A deck missing from the table, such as 12, gives 0, which MissionList takes as nothing to
// append.
int DeckCategory(int deck) {
    for (const auto& [d, category] : kDeckCategories)
        if (d == deck) return category;
    return 0;
}

// Category 1 is in every list. Hour 7 with deck 3 gives "1,4,11".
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

// Works on a copy and can be applied twice without changing the outcome, which Compute relies on
// when it hands bounded inputs to CoinTotal. The mode, hour, deck, theme, flags and lucky kind
// pass through as they are.
ResultInputs Bounded(const ResultInputs& in) {
    using namespace match_limits;
    ResultInputs b = in;
    b.baseCoin = Clamp(in.baseCoin, kMaxMatchCoin);
    b.comboStar = Clamp(in.comboStar, kMaxComboStars);
    b.comboRun = Clamp(in.comboRun, kMaxComboRuns);
    b.gameTime = Clamp(in.gameTime, kMaxGameTime);
    b.winningStreak = Clamp(in.winningStreak, kMaxWinningStreak);
    b.ownedDecks = Clamp(in.ownedDecks, kMaxOwnedDecks);
    b.deckEffect._coin = Clamp(in.deckEffect._coin, kMaxDeckEffect);
    b.deckEffect._star = Clamp(in.deckEffect._star, kMaxDeckEffect);
    b.threeCardBonus = Clamp(in.threeCardBonus, static_cast<float>(kMaxDrawBonusPercent) / 100.f);
    b.cardCollectBonus = Clamp(in.cardCollectBonus, kMaxCollectBonus);
    // Shortens a long list only; a short one is not padded, and GetTimeBonus copes with unequal
    // lengths.
    if (b.timeBonusMin.size() > kMaxTimeBonusEntries) b.timeBonusMin.resize(kMaxTimeBonusEntries);
    if (b.timeBonusPercent.size() > kMaxTimeBonusEntries) b.timeBonusPercent.resize(kMaxTimeBonusEntries);
    for (int& min : b.timeBonusMin) min = Clamp(min, kMaxTimeBonus);
    for (float& percent : b.timeBonusPercent) percent = Clamp(percent, kMaxTimeBonusPercent);
    b.luckyCount = Clamp(in.luckyCount, kMaxLuckyCount);
    b.ribbonBonus = Clamp(in.ribbonBonus, kMaxRibbonBonus);
    return b;
}

int CoinTotal(const ResultInputs& raw, bool isComplete) {
    using user_records::SaturatingAdd;
    const ResultInputs in = Bounded(raw);
    const int b = in.baseCoin;
    // An early result keeps its base coins and gets no bonus and no doubling.
    if (!isComplete) return b;
    // Within the bounds no step can pass kMaxResultCoin; the saturating sums keep it so for any bounds.
    int n = b;
    n = SaturatingAdd(n, std::max(GetTimeBonus(in.gameTime, in.timeBonusMin, in.timeBonusPercent), 0));
    if (in.winningStreak >= 2) n = SaturatingAdd(n, CeilFraction(GetWinningStreakPercent(in.winningStreak), b));
    // Fractions are taken of the base coins, not of the running total, so the order of the bonuses
    // does not change the sum.
    if (in.gameMode == static_cast<int>(GameMode::Three)) n = SaturatingAdd(n, CeilFraction(in.threeCardBonus, b));
    n = SaturatingAdd(n, in.deckEffect._coin);
    if (in.ownedDecks >= 1) n = SaturatingAdd(n, int64_t{in.ownedDecks} * in.cardCollectBonus);
    if (in.luckyBonus && in.luckyKind == LUCKY_CARD_ITEM::Coin) n = SaturatingAdd(n, in.luckyCount);
    if (in.ribbonBonus >= 1) n = SaturatingAdd(n, in.ribbonBonus);
    // Doublings come last so that they cover the bonuses too. Each active flag doubles the running
    // total: 1000 coins with all three become 8000.
    for (bool doubles : {in.hasAdsSkip, in.coinDouble, in.resManager})
        if (doubles) n = SaturatingAdd(n, n);
    return std::clamp(n, 0, kMaxResultCoin);
}

int StarTotal(const ResultInputs& raw) {
    const ResultInputs in = Bounded(raw);
    return in.comboStar + BaseStars(in.gameMode) + in.deckEffect._star;
}

int DoubledCoin(int coin) {
    return user_records::SaturatingAdd(coin, coin);
}

StoredResult Compute(const ResultInputs& raw, bool isComplete) {
    const ResultInputs in = Bounded(raw);
    StoredResult r;
    // Without a next restaurant the coins stay unset, which is different from 0: Write then stores
    // no "_N".
    if (in.nextRestaurant) r.coin = CoinTotal(in, isComplete);
    r.star = StarTotal(in);
    r.missions = MissionList(in.localHour, in.currentDeck);
    r.runs = in.comboRun;
    r.time = in.gameTime;
    r.cleared = isComplete;
    r.theme = in.theme;
    // NextId reads the store without reserving anything, so a second Compute before Write would
    // get the same serial.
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
    // Stored inverted: a cleared match writes 0, and Read needs the entry to be present as well as
    // 0.
    CheckedPrefs::SetInt(_EARLY, r.cleared ? 0 : 1);
    if (r.theme) CheckedPrefs::SetInt(_T, *r.theme);
    CheckedPrefs::SetInt(_D, r.doubled ? 1 : 0);
    CheckedPrefs::SetInt(_ID, r.id);
}

bool Exists() {
    for (std::string_view key : kRecordKeys)
        if (CheckedPrefs::HasKey(key)) return true;
    return false;
}

std::optional<StoredResult> Read() {
    if (!Exists()) return std::nullopt;
    StoredResult r;
    // A damaged "_EARLY" that still exists reads 0 and so counts as a cleared match; a missing one as early.
    r.cleared = CheckedPrefs::HasKey(_EARLY) && CheckedPrefs::GetInt(_EARLY) == 0;
    // A missing entry leaves its optional empty, while a stored zero gives 0.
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

std::vector<std::string_view> DamagedEntries(const std::function<bool(int theme)>& isTheme) {
    using namespace match_limits;
    std::vector<std::string_view> damaged;
    // An absent entry is not damaged; one that is present must both read as an int and fit its
    // range.
    const auto intIn = [&damaged](std::string_view key, const std::function<bool(int)>& fits) {
        if (!CheckedPrefs::HasKey(key)) return;
        const std::optional<int> value = CheckedPrefs::ReadInt(key);
        if (!value || !fits(*value)) damaged.push_back(key);
    };
    const auto upTo = [](int max) { return [max](int value) { return InRange(value, max); }; };
    intIn(_N, upTo(kMaxResultCoin));
    intIn(_R, upTo(kMaxResultStar));
    // Only readability is tested here; the categories inside the text are filtered by
    // KnownMissions.
    if (CheckedPrefs::HasKey(_M) && !CheckedPrefs::ReadString(_M)) damaged.push_back(_M);
    intIn(_RUN, upTo(kMaxComboRuns));
    if (CheckedPrefs::HasKey(_E)) {
        const std::optional<float> time = CheckedPrefs::ReadFloat(_E);
        // Written as a test that NaN fails.
        if (!time || !(*time >= 0 && *time <= kMaxGameTime)) damaged.push_back(_E);
    }
    intIn(_EARLY, upTo(1));
    // With an empty isTheme no theme can be confirmed, so a stored one counts as damaged.
    intIn(_T, [&isTheme](int theme) { return isTheme && isTheme(theme); });
    intIn(_D, upTo(1));
    intIn(_ID, upTo(kMaxRecordId));
    intIn(_APPLIED, upTo(kMaxRecordId));
    return damaged;
}

int KeepAsideDamaged(const std::function<bool(int theme)>& isTheme) {
    const std::vector<std::string_view> damaged = DamagedEntries(isTheme);
    return damaged.empty() ? 0 : CheckedPrefs::KeepAside(damaged);
}

bool IsMissionCategory(int category) {
    if (category == 1 || category == 4 || category == 5) return true;
    return std::any_of(kDeckCategories.begin(), kDeckCategories.end(),
                       [category](const auto& deck) { return deck.second == category; });
}

std::string KnownMissions(std::string_view list) {
    std::string known;
    std::vector<int> seen;
    while (!list.empty()) {
        const size_t comma = list.find(',');
        const std::string_view part = list.substr(0, comma);
        int category = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), category);
        // The number must fill the whole part, so "4x" and an empty part are dropped. The list is
        // rebuilt from the parsed values, which turns "04" into "4".
        if (error == std::errc() && end == part.data() + part.size() && IsMissionCategory(category) &&
            std::find(seen.begin(), seen.end(), category) == seen.end()) {
            seen.push_back(category);
            if (!known.empty()) known += ',';
            known += std::to_string(category);
        }
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return known;
}

bool IsApplied(const StoredResult& r) {
    // StoredSerial answers 0 for a missing "_APPLIED"; without the test for a positive id, a
    // record without a serial would match it and count as paid.
    return r.id > 0 && StoredSerial(_APPLIED) == r.id;
}

void DeletePreCalc(int appliedId) {
    engine::PlayerPrefs::Batch batch;
    for (std::string_view key : kRecordKeys)
        if (CheckedPrefs::HasKey(key)) CheckedPrefs::DeleteKey(key);
    // An appliedId of 0 or less removes the record and leaves the last applied serial as it was.
    if (appliedId > 0) CheckedPrefs::SetInt(_APPLIED, appliedId);
}

// Call it while a record is stored: "_D" alone is enough to make Exists true.
void MarkDoubled() {
    CheckedPrefs::SetInt(_D, 1);
}

int NextId() {
    // With 7 applied and 8 still waiting the next is 9. Starting again at 1 works because
    // IsApplied tests for equality, not order.
    const int last = std::max(StoredSerial(_APPLIED), StoredSerial(_ID));
    return last >= kMaxRecordId ? 1 : last + 1;
}

void SetCommitProbe(std::function<void(std::string_view step)> probe) {
    CommitProbe() = std::move(probe);
}

void Probe(std::string_view step) {
    if (CommitProbe()) CommitProbe()(step);
}

}  // namespace ResultRecord
