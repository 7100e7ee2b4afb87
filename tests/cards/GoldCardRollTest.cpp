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
// neither wrap nor pick a row out of range, and weights of 0 or below pick the first row still open.
TEST(WeekendGoldCard, HostileRatesAndChancesStillRevealAnOpenCard) {
    struct Case {
        std::string what;
        WeekendEventRate rate;
        int addedK;
        std::set<int> cards;  // the cards it may reveal
    };
    std::set<int> all;
    for (int id = 1; id <= 20; ++id) all.insert(id);
    const std::set<int> rowOne = {1, 2, 3, 4, 5};
    const std::set<int> rowFour = {16, 17, 18, 19, 20};
    for (const auto& c : std::vector<Case>{
             {"the largest weights and chances", Rate(kMax, kMax, kMax, kMax, kMax), kMax, all},
             {"the largest added chance", Rate(7, 10, 20, 30, 40), kMax, all},
             {"no weight anywhere", Rate(100, 0, 0, 0, 0), 0, rowOne},
             {"only negative weights", Rate(100, kMin, -1, kMin, -5), 0, rowOne},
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
            EXPECT_EQ(slot.addedK, 0) << c.what << ": a revealed card resets the added chance";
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

}  // namespace
