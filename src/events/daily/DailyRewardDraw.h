#pragma once
#include <array>
#include <functional>
#include <vector>

#include "data/tables/DataRecords.h"

class DataManager;

// The rewards of the daily pick-a-card: four face-down cards, each hiding a row of the daily-reward table drawn by
// weight. Kept apart from the popup so that the deal can be checked on a scripted generator.

// Twelve rows, one per kind in kind order: used when the shipped table cannot be read as a whole.
const std::vector<DailyPresentInfo>& BuiltInDailyTable();

// The table as the draw reads it (position = kind). The shipped rows are taken only when they hold every id from 0
// to count - 1 without a gap, at least JACKPOT to COIN, and some row can win; otherwise the built-in table. Counts
// and weights are bounded, so that a broken row can neither overflow the draw nor grant a huge amount.
std::vector<DailyPresentInfo> LoadDailyTable(DataManager* data);

class DailyRewardDraw {
public:
    // Answers a uniform integer in [minInclusive, maxExclusive).
    using RandomRange = std::function<int(int minInclusive, int maxExclusive)>;

    explicit DailyRewardDraw(std::vector<DailyPresentInfo> table);

    // One card. r is drawn from 0 to total - 1 and the first row whose running sum of weights exceeds it wins, so a
    // row wins with weight / total and a weight-0 row never does. The first card takes its item's pair out of the
    // rest of the deal, the other cards only their own row. With no weight left among the rows still in the deal,
    // the built-in rows of those kinds are drawn in their stead (the whole built-in table when no row is left).
    DailyPresentInfo GetSelectItemIndex(bool isFirstCard, const RandomRange& random);

    // The four cards. When none holds blue stars, one uniform position becomes a blue-star card (a coin flip between
    // the large and small row, the built-in values where the table lacks them).
    std::array<DailyPresentInfo, 4> Deal(const RandomRange& random);

    const std::vector<DailyPresentInfo>& Table() const { return _presentInfo; }

private:
    void RemovePosition(int position);
    DailyPresentInfo BlueStarRow(DAILY_KIND kind) const;

    std::vector<DailyPresentInfo> _presentInfo;
    std::vector<int> _presentIndex;
};

// The game's generator, for the popup.
DailyRewardDraw::RandomRange GameRandomRange();
