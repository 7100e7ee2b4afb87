/*
 * Draws four daily cards by weight from a table whose row number is the reward kind.
 * LoadDailyTable supplies a bounded table, and a DailyRewardDraw holds it beside a list of the
 * rows still in play, from which drawn rows are struck. Deal makes the four draws and then, if
 * needed, swaps one card for a blue-star card. The list is not refilled, so a fresh deal needs a
 * new object.
 */
#include "events/daily/DailyRewardDraw.h"

#include <algorithm>
#include <cstdint>

#include "data/tables/DataManager.h"
#include "engine/system/Random.h"

namespace {

// Far above any shipped amount or weight; twelve such weights still add up inside an int.
constexpr int kMaxCount = 100'000;
constexpr int kMaxRate = 1'000'000;
// By the built-in order this makes 10 rows the least, JACKPOT to COIN, and 12 the most; the two
// blue-star rows may be absent.
constexpr int kLeastRows = int(DAILY_KIND::COIN) + 1;
constexpr int kMostRows = int(DAILY_KIND::BLUESTAR10) + 1;

// The two sizes of one item; JACKPOT and COIN stand alone.
std::vector<int> PairOf(DAILY_KIND kind) {
    switch (kind) {
        case DAILY_KIND::HINT1:
        case DAILY_KIND::HINT2:
            return {int(DAILY_KIND::HINT1), int(DAILY_KIND::HINT2)};
        case DAILY_KIND::UNDO1:
        case DAILY_KIND::UNDO2:
            return {int(DAILY_KIND::UNDO1), int(DAILY_KIND::UNDO2)};
        case DAILY_KIND::SHUFFLE1:
        case DAILY_KIND::SHUFFLE2:
            return {int(DAILY_KIND::SHUFFLE1), int(DAILY_KIND::SHUFFLE2)};
        case DAILY_KIND::MAGIC1:
        case DAILY_KIND::MAGIC2:
            return {int(DAILY_KIND::MAGIC1), int(DAILY_KIND::MAGIC2)};
        case DAILY_KIND::BLUESTAR5:
        case DAILY_KIND::BLUESTAR10:
            return {int(DAILY_KIND::BLUESTAR5), int(DAILY_KIND::BLUESTAR10)};
        default:
            return {int(kind)};
    }
}

bool IsBlueStar(DAILY_KIND kind) {
    return kind == DAILY_KIND::BLUESTAR5 || kind == DAILY_KIND::BLUESTAR10;
}

}  // namespace

const std::vector<DailyPresentInfo>& BuiltInDailyTable() {
    // The weights add up to 1220, so the jackpot's 20 gives it about 1.6% on the first draw. COIN
    // has count 0 because its amount is not taken from the table.
    static const std::vector<DailyPresentInfo> table = {
        {DAILY_KIND::JACKPOT, 5, 20},  {DAILY_KIND::HINT1, 2, 150},     {DAILY_KIND::HINT2, 5, 100},
        {DAILY_KIND::UNDO1, 2, 200},   {DAILY_KIND::UNDO2, 5, 150},     {DAILY_KIND::SHUFFLE1, 2, 100},
        {DAILY_KIND::SHUFFLE2, 5, 50}, {DAILY_KIND::MAGIC1, 2, 100},    {DAILY_KIND::MAGIC2, 5, 50},
        {DAILY_KIND::COIN, 0, 150},    {DAILY_KIND::BLUESTAR5, 5, 100}, {DAILY_KIND::BLUESTAR10, 10, 50},
    };
    return table;
}

std::vector<DailyPresentInfo> LoadDailyTable(DataManager* data) {
    const int count = data ? data->DailyRewardCount() : 0;
    if (count < kLeastRows) return BuiltInDailyTable();
    std::vector<DailyPresentInfo> table;
    bool anyWeight = false;
    // Rows past the last kind have no meaning here and are left out.
    for (int id = 0; id < std::min(count, kMostRows); ++id) {
        const ExportDailyReward* row = data->GetDailyRewardData(id);
        // One missing id drops the whole shipped table, since skipping it would shift later rows
        // away from position = kind.
        if (!row) return BuiltInDailyTable();
        // A negative weight becomes 0, which keeps the running sum of the draw from falling.
        const int rate = std::clamp(row->rate, 0, kMaxRate);
        anyWeight = anyWeight || rate > 0;
        table.emplace_back(DAILY_KIND(id), std::clamp(row->count, 0, kMaxCount), rate);
    }
    if (!anyWeight) return BuiltInDailyTable();
    return table;
}

DailyRewardDraw::DailyRewardDraw(std::vector<DailyPresentInfo> table) : _presentInfo(std::move(table)) {
    for (int i = 0; i < int(_presentInfo.size()); ++i) _presentIndex.push_back(i);
}

void DailyRewardDraw::RemovePosition(int position) {
    _presentIndex.erase(std::remove(_presentIndex.begin(), _presentIndex.end(), position), _presentIndex.end());
}

DailyPresentInfo DailyRewardDraw::GetSelectItemIndex(bool isFirstCard, const RandomRange& random) {
    // With no weight left among the rows still in the deal (a table where only a few rows weigh), the built-in rows
    // of those kinds are drawn instead, so that no card is dealt that pays nothing; with no row left at all, the
    // whole built-in table.
    const std::vector<DailyPresentInfo>& builtIn = BuiltInDailyTable();
    // A copy, because the fallback below may shorten or refill it without touching the record of
    // what is still in the deal.
    std::vector<int> positions = _presentIndex;
    int64_t total = 0;
    for (int position : positions) total += _presentInfo[std::size_t(position)]._rate;
    const bool fallBack = total <= 0;
    if (fallBack) {
        std::erase_if(positions, [&](int position) { return std::size_t(position) >= builtIn.size(); });
        if (positions.empty())
            for (int i = 0; i < int(builtIn.size()); ++i) positions.push_back(i);
        total = 0;
        for (int position : positions) total += builtIn[std::size_t(position)]._rate;
    }
    const auto row = [&](int position) -> const DailyPresentInfo& {
        return fallBack ? builtIn[std::size_t(position)] : _presentInfo[std::size_t(position)];
    };
    // The clamp keeps a generator that answers out of range inside the weights. With the full
    // built-in table, r from 0 to 19 is the jackpot; at r = 20 its sum of 20 is not above r, so
    // HINT1 wins with a sum of 170.
    const int r = std::clamp(random(0, int(total)), 0, int(total) - 1);
    int64_t sum = 0;
    int picked = positions.back();
    for (int position : positions) {
        sum += row(position)._rate;
        if (sum > r) {
            picked = position;
            break;
        }
    }
    const DailyPresentInfo reward = row(picked);
    // If the first card is HINT1, HINT2 leaves the deal as well. Later cards strike only
    // themselves, so they may still show both sizes of one item.
    if (isFirstCard) {
        for (int position : PairOf(reward._kind)) RemovePosition(position);
    } else {
        RemovePosition(picked);
    }
    return reward;
}

// A 10-row table has no positions 10 and 11, so both blue-star kinds then come from the built-in
// rows.
DailyPresentInfo DailyRewardDraw::BlueStarRow(DAILY_KIND kind) const {
    const std::size_t position = std::size_t(kind);
    return position < _presentInfo.size() ? _presentInfo[position] : BuiltInDailyTable()[position];
}

std::array<DailyPresentInfo, 4> DailyRewardDraw::Deal(const RandomRange& random) {
    std::array<DailyPresentInfo, 4> cards;
    for (std::size_t i = 0; i < cards.size(); ++i) cards[i] = GetSelectItemIndex(i == 0, random);
    const bool hasBlueStar =
        std::any_of(cards.begin(), cards.end(), [](const DailyPresentInfo& c) { return IsBlueStar(c._kind); });
    if (!hasBlueStar) {
        // Swapped after all four draws, so the draws themselves are unaffected. 0 to 3 picks the
        // card, the first one included; then 1 picks the large row and 0 the small.
        const int position = std::clamp(random(0, 4), 0, 3);
        const bool large = random(0, 2) == 1;
        cards[std::size_t(position)] = BlueStarRow(large ? DAILY_KIND::BLUESTAR10 : DAILY_KIND::BLUESTAR5);
    }
    return cards;
}

DailyRewardDraw::RandomRange GameRandomRange() {
    return [](int minInclusive, int maxExclusive) { return engine::Random::Range(minInclusive, maxExclusive); };
}
