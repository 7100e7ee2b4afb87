#include <gtest/gtest.h>

#include <vector>

#include "ScriptedRange.h"
#include "data/tables/ExportRecords.h"
#include "events/lucky/LuckyDraws.h"
#include "events/lucky/RouletteMotion.h"

namespace test {
namespace {

TEST(LuckyDraws, WeightedDrawPicksEachRowWithItsWeightOutOfTheTotal) {
    struct Case {
        std::vector<int> weights;
        int r;         // the generator's answer in [0, total)
        int expected;  // row
    };
    for (const Case& c : std::vector<Case>{
             {{25, 25, 15, 10, 10, 15}, 0, 0},
             {{25, 25, 15, 10, 10, 15}, 24, 0},
             {{25, 25, 15, 10, 10, 15}, 25, 1},
             {{25, 25, 15, 10, 10, 15}, 99, 5},  // the last row is reachable
             {{0, 10, 0}, 0, 1},                 // a row of weight 0 never wins, first or last
             {{0, 10, 0}, 9, 1},
             {{-5, 10, 4}, 0, 1},  // a weight below 0 counts as 0
             {{-5, 10, 4}, 10, 2},
             {{3, 1}, 3, 1},  // the last row of two
             {{1}, 0, 0},
         }) {
        ScriptedRange script({c.r});
        EXPECT_EQ(lucky::WeightedIndex(c.weights, script.Fn()), c.expected) << "r = " << c.r;
        int total = 0;
        for (int w : c.weights) total += w > 0 ? w : 0;
        ASSERT_EQ(script.asked.size(), 1u);
        EXPECT_EQ(script.asked[0], std::make_pair(0, total));
    }
}

TEST(LuckyDraws, WeightedDrawWithoutWeightsTakesTheFirstRowAndWithoutRowsNone) {
    ScriptedRange script({});
    const std::vector<int> zeros{0, 0, 0};
    EXPECT_EQ(lucky::WeightedIndex(zeros, script.Fn()), 0);
    EXPECT_EQ(lucky::WeightedIndex(std::vector<int>{}, script.Fn()), -1);
    EXPECT_TRUE(script.asked.empty());
}

TEST(LuckyDraws, EveryStopAngleTheRouletteCanDrawSettlesInTheDrawnSegment) {
    // Each depth the draw can answer, in every segment, braked and settled as the wheel does it.
    for (int segment = 0; segment < lucky::kSegments; ++segment) {
        const int base = segment * 600;
        for (int s = base + lucky::kStopDepthMinTenths; s < base + lucky::kStopDepthEndTenths; s += 7) {
            ScriptedRange script({s});
            const float target = lucky::DrawStopAngle(segment, script.Fn());
            ASSERT_EQ(script.asked[0], std::make_pair(base + 30, base + 500));
            lucky::RouletteMotion motion;
            motion.Start(25, target);
            int frames = 0;
            while (!motion.Step(0.02f) && ++frames < 5000) {
            }
            ASSERT_LT(frames, 5000);
            EXPECT_EQ(lucky::SegmentAt(motion.Angle(), -1), segment) << "target " << target;
        }
    }
}

TEST(LuckyDraws, DeckDrawLandsAnOwnedDeckWhenRIsWithinTheChanceOutOf100) {
    const std::vector<lucky::DeckCandidate> decks{{.sid = 1, .owned = true},
                                                  {.sid = 2, .owned = false, .starPriced = true, .cost = 300},
                                                  {.sid = 3, .owned = false, .starPriced = true, .cost = 100},
                                                  {.sid = 4, .owned = false},
                                                  {.sid = 5, .owned = true}};
    struct Case {
        int chance;
        std::vector<int> answers;  // r (1..100), then the pick's numbers
        int expected;              // index among the candidates
    };
    for (const Case& c : std::vector<Case>{
             {50, {50, 1}, 4},      // r = chance: owned, the second owned deck
             {50, {51, 70}, 2},     // not owned, r2 <= 70: the cheapest star-priced deck
             {50, {51, 71, 0}, 1},  // r2 > 70: a random unowned deck
             {100, {100, 0}, 0},    // a chance of 100 always lands an owned deck
             {0, {1, 1}, 2},        // a chance of 0 never does
         }) {
        ScriptedRange script(c.answers);
        EXPECT_EQ(lucky::DrawDeck(decks, c.chance, script.Fn()), c.expected) << c.chance;
        EXPECT_EQ(script.asked[0], std::make_pair(1, 101));
    }
}

TEST(LuckyDraws, DeckDrawFallsBackWhenOneSideHasNoCandidate) {
    const std::vector<lucky::DeckCandidate> allOwned{{.sid = 1, .owned = true}, {.sid = 2, .owned = true}};
    ScriptedRange owned({100, 1});  // the unowned side wins r, but there is no unowned deck
    EXPECT_EQ(lucky::DrawDeck(allOwned, 0, owned.Fn()), 1);

    // An owned deck that is not a candidate never comes up: the owned side is empty, so an unowned deck is drawn.
    const std::vector<lucky::DeckCandidate> noneOwned{{.sid = 2, .owned = false}, {.sid = 3, .owned = false}};
    ScriptedRange unowned({1, 80, 1});
    EXPECT_EQ(lucky::DrawDeck(noneOwned, 100, unowned.Fn()), 1);

    ScriptedRange none({});
    EXPECT_EQ(lucky::DrawDeck(std::vector<lucky::DeckCandidate>{}, 50, none.Fn()), -1);
}

TEST(LuckyDraws, OwnedChanceFollowsTheShareOfDecksOwned) {
    const std::vector<ExportLuckyCardRate> rates{{1, 20, 10}, {2, 50, 30}, {3, 100, 60}};
    EXPECT_EQ(lucky::OwnedDeckChance(rates, 1, 10, false), 10);   // 10 %
    EXPECT_EQ(lucky::OwnedDeckChance(rates, 3, 10, false), 30);   // 30 %
    EXPECT_EQ(lucky::OwnedDeckChance(rates, 10, 10, false), 60);  // all owned
    EXPECT_EQ(lucky::OwnedDeckChance(rates, 3, 10, true), 50);    // the retry: 20 more
    EXPECT_EQ(lucky::OwnedDeckChance({}, 3, 10, false), 0);
}

}  // namespace
}  // namespace test
