#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "events/lucky/RouletteMotion.h"

namespace test {
namespace {

// Runs a spin to its rest at 50 frames per second; the frames it took.
int SpinToRest(lucky::RouletteMotion& motion, float start, float target) {
    motion.Start(start, target);
    int frames = 0;
    while (!motion.Step(0.02f)) {
        if (++frames > 5000) break;
    }
    return frames;
}

TEST(RouletteMotion, BrakingEndsOnTheTargetFromAnyStartAngle) {
    for (float start : {10.0f, 33.0f, 50.0f, 359.5f}) {
        for (float target : {20.0f, 95.5f, 200.0f, 333.3f}) {
            lucky::RouletteMotion motion;
            motion.Start(start, target);
            while (motion.CurrentPhase() != lucky::RouletteMotion::Phase::Settling &&
                   motion.CurrentPhase() != lucky::RouletteMotion::Phase::Stopped)
                motion.Step(0.02f);
            EXPECT_NEAR(motion.Angle(), target, 0.05f) << start << " -> " << target;
            EXPECT_EQ(motion.Plan().stopFrameCount, 210);
            EXPECT_TRUE(motion.Slow());
        }
    }
}

TEST(RouletteMotion, SettlingPaysTheSegmentThePinFreesTheWheelIn) {
    // Target depth into segment 2 (degrees past 120) to the segment the wheel rests in. Shallow and mid depths
    // stay; 45 to 50 creep on off the peg; past 50 the peg knocks the wheel back over the border into segment 3.
    struct Case {
        float depth;
        int paid;
        bool turnedBack;  // the wheel rests at a higher angle than the target
    };
    for (const Case& c : std::vector<Case>{{3.0f, 2, true},
                                           {5.5f, 2, true},
                                           {20.0f, 2, false},
                                           {45.5f, 2, false},
                                           {49.9f, 2, false},
                                           {50.5f, 3, true},
                                           {56.9f, 3, true}}) {
        lucky::RouletteMotion motion;
        const float target = 120.0f + c.depth;
        ASSERT_LT(SpinToRest(motion, 30, target), 5000);
        EXPECT_EQ(lucky::SegmentAt(motion.Angle(), -1), c.paid) << c.depth;
        EXPECT_EQ(motion.Angle() > target + 0.3f, c.turnedBack) << c.depth << " rests at " << motion.Angle();
        EXPECT_LT(lucky::PinDeflection(motion.Angle()), 2.0f);
    }
}

TEST(RouletteMotion, SegmentZeroSettlesLikeEveryOther) {
    for (float depth : {3.5f, 6.5f}) {
        lucky::RouletteMotion motion;
        SpinToRest(motion, 40, depth);
        EXPECT_EQ(lucky::SegmentAt(motion.Angle(), -1), 0) << depth;
    }
}

TEST(RouletteMotion, BrakingOnAFrameTimeOfZeroStillTakesAFrame) {
    const lucky::BrakingPlan plan = lucky::PlanBraking(4.2f, 0.0f, -15, 0);
    EXPECT_EQ(plan.stopFrameCount, 1);
    EXPECT_FLOAT_EQ(plan.finalDistance, -15.0f);
    EXPECT_EQ(lucky::PlanBraking(4.2f, 0.02f, -15, 0).stopFrameCount, 210);
    EXPECT_EQ(lucky::PlanBraking(3.5f, 0.02f, -100, 0).stopFrameCount, 175);
}

TEST(RouletteMotion, PinDeflectsByThePegsDepth) {
    int window = -1, depth = -1;
    EXPECT_FLOAT_EQ(lucky::PinDeflection(30), -1);
    EXPECT_FLOAT_EQ(lucky::PinDeflection(67, &window), 0);  // entering W1 at its upper edge
    EXPECT_EQ(window, 1);
    EXPECT_FLOAT_EQ(lucky::PinDeflection(60.5f, &window, &depth), 22);  // 6.5 deep: the 7th step
    EXPECT_EQ(depth, 7);
    EXPECT_FLOAT_EQ(lucky::PinDeflection(45), 42);
    EXPECT_FLOAT_EQ(lucky::PinDeflection(6.5f), 2);  // segment 0's part of W0 is drawn smoothly
    EXPECT_FLOAT_EQ(lucky::PinDeflection(350, &window), 40);
    EXPECT_EQ(window, 0);
}

}  // namespace
}  // namespace test
