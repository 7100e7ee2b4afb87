#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedRange.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserItemData.h"
#include "data/user/UserRecordsFixture.h"
#include "events/lucky/RoulettePrize.h"

namespace test {
namespace {

// Eight prize rows of which the last two are heavy: only the six that fill the wheel's segments are drawn.
TEST_F(UserRecordsTest, OnlyThePrizeRowsThatFillASegmentAreDrawn) {
    std::vector<ExportLuckySpin>& table = data->GetSpinRewardList();
    table.clear();
    for (int i = 0; i < 8; ++i) table.push_back({i + 1, LUCKY_SPIN_REWARD::HINT, 1, i < 6 ? 1 : 1000});
    // Every shuffle step keeps its row where it is.
    std::vector<int> keep;
    for (int i = 7; i > 0; --i) keep.push_back(i);
    ScriptedRange shuffle(keep);
    const std::vector<ExportLuckySpin> segments = lucky::SpinSegments(shuffle.Fn());
    ASSERT_EQ(segments.size(), 6u);
    EXPECT_EQ(segments.back().id, 6);
}

// The blue-star spin: the price and the prize are in the user info together, and nothing moves without the price.
TEST_F(UserRecordsTest, APaidSpinTakesItsPriceAndGrantsItsPrizeAtOnce) {
    const std::vector<ExportLuckySpin> segments{{1, LUCKY_SPIN_REWARD::HINT, 2, 10},
                                                {2, LUCKY_SPIN_REWARD::ITEM_SET, 3, 10}};
    UserItemData& items = *app->UserItem();
    UserLuckySpin& spin = *app->UserLuckySpin();
    spin.firstFree = 1;  // the free spin was taken
    items._blueStar = 4;
    ScriptedRange none({});
    EXPECT_EQ(lucky::PayAndDrawSpin(segments, lucky::SpinPayment::BlueStars, 5, none.Fn()), std::nullopt);
    EXPECT_EQ(items._blueStar, 4);
    EXPECT_EQ(spin.remainCount(), 3);

    items._blueStar = 12;
    const int hints = items.hint, magics = items.magic;
    ScriptedRange draw({15, 600 + 250});  // r = 15: row 1; 25.0 degrees into segment 1
    const auto outcome = lucky::PayAndDrawSpin(segments, lucky::SpinPayment::BlueStars, 5, draw.Fn());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->segment, 1);
    EXPECT_FLOAT_EQ(outcome->target, 85.0f);
    EXPECT_EQ(items._blueStar, 7);
    EXPECT_EQ(items.hint, hints + 3);
    EXPECT_EQ(items.magic, magics + 3);
    EXPECT_EQ(spin.remainCount(), 2);

    // A price below 1 from a broken setting keeps the shipped price.
    ScriptedRange again({0, 30});
    ASSERT_TRUE(lucky::PayAndDrawSpin(segments, lucky::SpinPayment::BlueStars, 0, again.Fn()));
    EXPECT_EQ(items._blueStar, 2);
}

// A wheel none of whose rows can pay: no spin starts, by any payment, and nothing is counted or charged.
TEST_F(UserRecordsTest, AWheelThatCannotPayStartsNoSpinAndTakesNothing) {
    const std::vector<std::vector<ExportLuckySpin>> tables = {
        {{1, LUCKY_SPIN_REWARD::HINT, 2, 0}, {2, LUCKY_SPIN_REWARD::MAGIC, 3, 0}},             // every weight 0
        {{1, LUCKY_SPIN_REWARD::HINT, 2, -5}, {2, LUCKY_SPIN_REWARD::UNDO, 0, 10}},            // below 0; a count of 0
        {{1, static_cast<LUCKY_SPIN_REWARD>(42), 2, 10}, {2, LUCKY_SPIN_REWARD::HINT, 1, 0}},  // an unknown item
    };
    UserItemData& items = *app->UserItem();
    UserLuckySpin& spin = *app->UserLuckySpin();
    for (size_t t = 0; t < tables.size(); ++t) {
        for (const lucky::SpinPayment payment :
             {lucky::SpinPayment::Free, lucky::SpinPayment::BlueStars, lucky::SpinPayment::Video}) {
            SCOPED_TRACE("table " + std::to_string(t) + ", payment " + std::to_string(static_cast<int>(payment)));
            spin.firstFree = payment == lucky::SpinPayment::Free ? 0 : 1;
            items._blueStar = 12;
            const int remain = spin.remainCount(), hints = items.hint, undos = items.undo;
            EXPECT_FALSE(lucky::CanDrawPrize(tables[t]));
            ScriptedRange draw({0, 30});
            EXPECT_EQ(lucky::PayAndDrawSpin(tables[t], payment, 5, draw.Fn()), std::nullopt);
            EXPECT_EQ(items._blueStar, 12) << "nothing charged";
            EXPECT_EQ(spin.remainCount(), remain) << "no spin counted";
            EXPECT_EQ(spin.firstFree, payment == lucky::SpinPayment::Free ? 0 : 1) << "the free spin is kept";
            EXPECT_EQ(items.hint, hints);
            EXPECT_EQ(items.undo, undos);
        }
    }
    // One row that pays is enough, and it is the one drawn.
    const std::vector<ExportLuckySpin> onePays{{1, LUCKY_SPIN_REWARD::HINT, 2, 0}, {2, LUCKY_SPIN_REWARD::UNDO, 4, 7}};
    spin.firstFree = 0;
    const int undos = items.undo;
    ScriptedRange draw({0, 600 + 250});  // r = 0: the only row that weighs; 25.0 degrees into segment 1
    const auto outcome = lucky::PayAndDrawSpin(onePays, lucky::SpinPayment::Free, 5, draw.Fn());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->segment, 1);
    EXPECT_EQ(items.undo, undos + 4);
}

}  // namespace
}  // namespace test
