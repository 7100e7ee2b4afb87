/*
 * Spins lucky::ReelMotion frame by frame and checks where it comes to rest. A test sets the reel's
 * fields first, then calls Start, which answers false when there is no valid entry to stop on, and
 * then Step at 0.02 s a frame until it answers true. X and CentreIndex are read after that, and
 * Wrap turns the unbounded centre index into an entry number.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "events/lucky/ReelMotion.h"

namespace test {
namespace {

TEST(ReelMotion, ASpinEndsCentredOnAnItemShowingTheChosenEntry) {
    // Entry counts, spacings, start positions, speeds in both directions and constant phases.
    for (int count : {1, 4, 6, 13}) {
        for (float spacing : {120.0f, 200.0f, 333.0f}) {
            for (float start : {0.0f, 77.0f, -1234.5f}) {
                for (float speed : {-100.0f, 50.0f, -37.5f}) {
                    for (float duration : {0.0f, 1.0f, 3.5f}) {
                        for (int select = 0; select < count; select += 3) {
                            lucky::ReelMotion reel;
                            reel.itemCount = count;
                            reel.itemSize = spacing;
                            reel.speedStart = speed;
                            ASSERT_TRUE(reel.Start(start, select, duration, 0));
                            int frames = 0;
                            float before = 0;
                            while (true) {
                                before = reel.X();
                                // Step is asked first, so on the frame that ends the spin `before`
                                // still holds the position one step earlier; the cap of 2000 ends
                                // a reel that never stops.
                                if (reel.Step(0.02f) || ++frames > 2000) break;
                            }
                            ASSERT_LE(frames, 2000);
                            // The last braking step is 0: the reel stood where it ends, within float error.
                            EXPECT_NEAR(before, reel.X(), spacing * 1e-3f + std::abs(start) * 1e-5f);
                            EXPECT_EQ(lucky::Wrap(reel.CentreIndex(), count), select)
                                << count << " " << spacing << " " << start << " " << speed << " " << duration;
                        }
                    }
                }
            }
        }
    }
}

TEST(ReelMotion, AReelWithoutEntriesDoesNotSpin) {
    lucky::ReelMotion reel;
    reel.itemCount = 0;
    EXPECT_FALSE(reel.Start(0, 0, 1, 0));
    EXPECT_FALSE(reel.Running());
    reel.itemCount = 3;
    // Valid entries run from 0 to itemCount - 1: with 3 entries, both 3 and -1 are refused.
    EXPECT_FALSE(reel.Start(0, 3, 1, 0));
    EXPECT_FALSE(reel.Start(0, -1, 1, 0));
}

TEST(ReelMotion, TheDelayHoldsTheReelStill) {
    lucky::ReelMotion reel;
    reel.itemCount = 4;
    ASSERT_TRUE(reel.Start(0, 2, 1, 1));
    // 49 frames make 0.98 s, just short of the 1 s delay; the three after them reach 1.04 s.
    for (int i = 0; i < 49; ++i) reel.Step(0.02f);
    EXPECT_FLOAT_EQ(reel.X(), 0);
    for (int i = 0; i < 3; ++i) reel.Step(0.02f);
    EXPECT_GE(reel.X(), 100);  // -100 per frame moves x up
}

TEST(ReelMotion, WrapBringsNegativeIndicesIntoRange) {
    EXPECT_EQ(lucky::Wrap(-1, 4), 3);
    EXPECT_EQ(lucky::Wrap(-8, 4), 0);
    EXPECT_EQ(lucky::Wrap(9, 4), 1);
    EXPECT_EQ(lucky::Wrap(5, 0), 0);
}

}  // namespace
}  // namespace test
