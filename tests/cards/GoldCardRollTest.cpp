#include "cards/GoldCardRoll.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "data/remote/WeekendEventRate.h"
#include "data/user/UserWeekendEvent.h"
#include "engine/system/Random.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// The card the eighth first arrival on a foundation reveals, or -1; the seven before it never reveal one.
int EighthArrival(WeekendEvent& roller, WeekendEventData& slot, const WeekendEventRate& rate) {
    for (int i = 0; i < 7; ++i) EXPECT_EQ(roller.CheckAppearGoldCard(&slot, rate), -1);
    return roller.CheckAppearGoldCard(&slot, rate);
}

WeekendEventRate Rate(int k, int first, int second, int third, int fourth) {
    WeekendEventRate rate;
    rate.k = k;
    rate.first = first;
    rate.second = second;
    rate.third = third;
    rate.fourth = fourth;
    return rate;
}

// The rate and the added chance come from outside (the remote configuration, the stored slot): sums of them
// neither wrap nor pick a row out of range, and open rows that weigh 0 or below in all reveal no card.
TEST(WeekendGoldCard, HostileRatesAndChancesStillRevealAnOpenCard) {
    struct Case {
        std::string what;
        WeekendEventRate rate;
        int addedK;
        std::set<int> cards;  // the cards it may reveal
    };
    std::set<int> all;
    for (int id = 1; id <= 20; ++id) all.insert(id);
    const std::set<int> rowFour = {16, 17, 18, 19, 20};
    for (const auto& c : std::vector<Case>{
             {"the largest weights and chances", Rate(kMax, kMax, kMax, kMax, kMax), kMax, all},
             {"the largest added chance", Rate(7, 10, 20, 30, 40), kMax, all},
             {"no weight anywhere", Rate(100, 0, 0, 0, 0), 0, {-1}},
             {"only negative weights", Rate(100, kMin, -1, kMin, -5), 0, {-1}},
             {"one row weighs", Rate(100, kMin, 0, -3, kMax), 0, rowFour},
             {"the largest row beside small ones", Rate(100, 1, 1, 1, kMax), 0, all},
         }) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            engine::Random::Seed(seed);
            WeekendEventData slot;
            slot.addedK = c.addedK;
            WeekendEvent roller;
            const int card = EighthArrival(roller, slot, c.rate);
            EXPECT_TRUE(c.cards.count(card)) << c.what << ", seed " << seed << ": card " << card;
            if (card > 0) {
                EXPECT_EQ(slot.addedK, 0) << c.what << ": a revealed card resets the added chance";
            }
        }
    }
}

TEST(WeekendGoldCard, NoChanceRevealsNothing) {
    for (const int addedK : {0, kMin, -100}) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            engine::Random::Seed(seed);
            WeekendEventData slot;
            slot.addedK = addedK;
            WeekendEvent roller;
            EXPECT_EQ(EighthArrival(roller, slot, Rate(0, 10, 20, 30, 40)), -1) << addedK;
        }
    }
}

// The chance is drawn at every first arrival, not only at those that may reveal a card: the draws that follow a
// match's arrivals are the same whichever of them counted.
TEST(WeekendGoldCard, EveryArrivalDrawsItsChance) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        engine::Random::Seed(seed);
        WeekendEventData slot;
        WeekendEvent roller;
        for (int i = 0; i < 7; ++i) EXPECT_EQ(roller.CheckAppearGoldCard(&slot, Rate(100, 10, 20, 30, 40)), -1);
        const int after = engine::Random::Range(0, 1'000'000);

        engine::Random::Seed(seed);
        for (int i = 0; i < 7; ++i) engine::Random::Range(0, 100);
        EXPECT_EQ(after, engine::Random::Range(0, 1'000'000)) << seed;
    }
}

// With every other row complete, the one card still missing is the one an eighth arrival reveals, at any draw.
TEST(WeekendGoldCard, TheLastMissingCardIsTheOneRevealed) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        engine::Random::Seed(seed);
        WeekendEventData slot;
        for (int id = 1; id <= 20; ++id)
            if (id != 13) slot.SetGoldCard(id);
        WeekendEvent roller;
        EXPECT_EQ(EighthArrival(roller, slot, Rate(100, 10, 20, 30, 40)), 13) << seed;
        slot.SetGoldCard(13);
        EXPECT_EQ(EighthArrival(roller, slot, Rate(100, 10, 20, 30, 40)), -1) << "every row is complete";
    }
}

}  // namespace
