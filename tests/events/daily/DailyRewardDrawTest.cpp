#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "events/daily/DailyRewardDraw.h"

namespace {

// Answers the queued values in turn; past the queue, the low end of the range.
struct ScriptedRandom {
    std::deque<int> values;
    DailyRewardDraw::RandomRange Fn() {
        return [this](int lo, int) {
            if (values.empty()) return lo;
            const int v = values.front();
            values.pop_front();
            return v;
        };
    }
};

std::vector<DailyPresentInfo> Table(const std::vector<int>& rates) {
    std::vector<DailyPresentInfo> table;
    for (int i = 0; i < int(rates.size()); ++i) table.emplace_back(DAILY_KIND(i), i + 1, rates[std::size_t(i)]);
    return table;
}

TEST(DailyRewardDraw, EachRowWinsExactlyItsShareOfTheDraw) {
    // Weights of the built-in table's first rows, with HINT1 switched off.
    const std::vector<int> rates = {20, 0, 100, 200, 150, 100, 50, 100, 50, 150};
    const int total = 920;
    struct Case {
        int r;
        DAILY_KIND row;
    };
    const std::vector<Case> cases = {
        {0, DAILY_KIND::JACKPOT},                                  // the first row
        {19, DAILY_KIND::JACKPOT},       {20, DAILY_KIND::HINT2},  // the weight-0 row between them never wins
        {119, DAILY_KIND::HINT2},        {120, DAILY_KIND::UNDO1},      {total - 151, DAILY_KIND::MAGIC2},
        {total - 150, DAILY_KIND::COIN}, {total - 1, DAILY_KIND::COIN},  // the last row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("r = " + std::to_string(c.r));
        DailyRewardDraw draw(Table(rates));
        ScriptedRandom random{{c.r}};
        EXPECT_EQ(draw.GetSelectItemIndex(false, random.Fn())._kind, c.row);
    }
}

TEST(DailyRewardDraw, ALastRowOfWeightZeroNeverWins) {
    DailyRewardDraw draw(Table({10, 10, 0}));
    ScriptedRandom random{{19}};
    EXPECT_EQ(draw.GetSelectItemIndex(false, random.Fn())._kind, DAILY_KIND::HINT1);
}

TEST(DailyRewardDraw, FirstCardTakesItsPairOutOfTheRestOfTheDeal) {
    DailyRewardDraw draw(Table({0, 10, 10, 10}));  // JACKPOT off, HINT1 and HINT2 one pair
    ScriptedRandom random;
    EXPECT_EQ(draw.GetSelectItemIndex(true, random.Fn())._kind, DAILY_KIND::HINT1);
    EXPECT_EQ(draw.GetSelectItemIndex(false, random.Fn())._kind, DAILY_KIND::UNDO1) << "HINT2 went with its pair";
}

// The rows still in the deal weigh nothing: their built-in rows are drawn by the built-in weights, and no card pays
// nothing.
TEST(DailyRewardDraw, WithNoWeightLeftTheBuiltInRowsOfTheRemainingKindsAreDrawn) {
    std::vector<int> blueStarsOnly(12, 0);
    blueStarsOnly[10] = blueStarsOnly[11] = 10;
    // The built-in weights of JACKPOT to COIN, the rows left once the blue stars are dealt.
    const int restTotal = 20 + 150 + 100 + 200 + 150 + 100 + 50 + 100 + 50 + 150;
    struct Case {
        const char* what;
        std::vector<int> rates;
        std::deque<int> r;  // the first card's draw, then the card drawn with no weight left
        DAILY_KIND row;
        int count;
    };
    const std::vector<Case> cases = {
        {"one weight-0 row left", {0, 10, 10}, {0, 0}, DAILY_KIND::JACKPOT, 5},
        {"first of the rest", blueStarsOnly, {0, 0}, DAILY_KIND::JACKPOT, 5},
        {"past the first built-in weight", blueStarsOnly, {0, 20}, DAILY_KIND::HINT1, 2},
        {"last of the rest", blueStarsOnly, {0, restTotal - 1}, DAILY_KIND::COIN, 0},
        {"no row left: the whole built-in table", {10}, {0, 0}, DAILY_KIND::JACKPOT, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DailyRewardDraw draw(Table(c.rates));
        ScriptedRandom random{c.r};
        draw.GetSelectItemIndex(true, random.Fn());
        const DailyPresentInfo card = draw.GetSelectItemIndex(false, random.Fn());
        EXPECT_EQ(card._kind, c.row);
        EXPECT_EQ(card._count, c.count);
        EXPECT_GT(card._rate, 0) << "a row that can win";
    }
}

bool SamePair(DAILY_KIND a, DAILY_KIND b) {
    const int x = int(a), y = int(b);
    if (x == 0 || x == 9 || y == 0 || y == 9) return x == y;
    return (x - 1) / 2 == (y - 1) / 2;
}

TEST(DailyRewardDraw, FourDistinctCardsWithABlueStarOverManySeeds) {
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937_64 generator(seed);
        const DailyRewardDraw::RandomRange random = [&](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi - 1)(generator);
        };
        DailyRewardDraw draw(BuiltInDailyTable());
        const auto cards = draw.Deal(random);
        std::set<int> rows;
        int blueStars = 0;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            rows.insert(int(cards[i]._kind));
            if (cards[i]._kind == DAILY_KIND::BLUESTAR5 || cards[i]._kind == DAILY_KIND::BLUESTAR10) ++blueStars;
            if (i > 0 && cards[i]._kind != cards[0]._kind) {
                EXPECT_FALSE(SamePair(cards[0]._kind, cards[i]._kind)) << "card " << i;
            }
        }
        EXPECT_EQ(rows.size(), 4u);
        EXPECT_GE(blueStars, 1);
    }
}

TEST(DailyRewardDraw, ATableWithoutBlueStarRowsDealsTheBuiltInBlueStarCard) {
    DailyRewardDraw draw(Table({10, 10, 10, 10, 10, 10, 10, 10, 10, 10}));
    // Four draws at the low end, then position 2 and the large size.
    ScriptedRandom random{{0, 0, 0, 0, 2, 1}};
    const auto cards = draw.Deal(random.Fn());
    EXPECT_EQ(cards[2]._kind, DAILY_KIND::BLUESTAR10);
    EXPECT_EQ(cards[2]._count, 10);
    EXPECT_EQ(cards[2]._rate, 50);
}

}  // namespace
