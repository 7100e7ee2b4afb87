#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine/motion/Spring.h"

using namespace engine;

namespace {

TEST(Spring, StepTable) {
    // value = s + (e - s) * (1 - (1 - min(0.001 k, 1))^n), n = 1000 * min(t, 1) rounded half to even.
    struct Case {
        float s, e, k, t;
        float value;
    };
    for (auto c : std::initializer_list<Case>{
             {0, 1, 4, 0.02f, 0.0770317354f},    // n = 20
             {0, 1, 4, 0.5f, 0.865206419f},      // n = 500
             {0, 1, 8, 0.125f, 0.633597001f},    // n = 125
             {10, -10, 10, 0.1f, -2.67935317f},  // n = 100, moving down
             {0, 100, 4, 0.0025f, 0.7984f},      // 2.5 ms: n = 2 (rounding half up would make 3: 1.1952)
             {0, 100, 4, 0.0005f, 0},            // 0.5 ms: n = 0, not 1
             {0, 100, 4, 0.0015f, 0.7984f},      // 1.5 ms: n = 2
             {0, 100, 4, 0.0035f, 1.59042557f},  // 3.5 ms: n = 4
             {0, 1, 4, 1, 0.98183069f},          // n = 1000
             {0, 1, 4, 7, 0.98183069f},          // progress beyond 1 counts as 1
             {5, 6, 1000, 0.001f, 6},            // full strength reaches the end in one millisecond
             {5, 6, 2000, 0.3f, 6},              // and more than full strength is full strength
             {3, 3, 4, 0.5f, 3},                 // nowhere to go
             {2, 9, 4, 0, 2},                    // no time, no move
             {2, 9, 4, -0.5f, 2},                // a negative progress does not move backwards
             {2, 9, -50, 0.5f, 2},               // nor does a negative strength
             {2, 9, 4, std::nanf(""), 2},        // a broken time moves nothing (and is not turned into an int)
             {2, 9, 4, -3e38f, 2},
             {2, 9, std::nanf(""), 0.5f, 2},    // nor does a broken strength
             {0, 1, 4, INFINITY, 0.98183069f},  // an endless time counts as 1
         }) {
        EXPECT_NEAR(SpringStep(c.s, c.e, c.k, c.t), c.value, 2e-6f * std::max(1.0f, std::abs(c.value)))
            << "s=" << c.s << " e=" << c.e << " k=" << c.k << " t=" << c.t;
    }
}

TEST(Spring, VectorsStepEachCoordinateAlike) {
    Vector3 s{0, 10, -4}, e{1, -10, 4};
    Vector3 v = SpringStep(s, e, 4, 0.02f);
    float f = SpringFactor(4, 0.02f);
    EXPECT_NEAR(f, 0.0770317354f, 1e-7f);
    EXPECT_FLOAT_EQ(v.x, 0 + 1 * f);
    EXPECT_FLOAT_EQ(v.y, 10 - 20 * f);
    EXPECT_FLOAT_EQ(v.z, -4 + 8 * f);
    EXPECT_EQ(SpringStep(s, e, 4, 0.0005f), s) << "0.5 ms rounds to no step at all";
    Vector2 w = SpringStep(Vector2{0, 0}, Vector2{2, -2}, 8, 0.125f);
    EXPECT_NEAR(w.x, 2 * 0.633597001f, 1e-6f);
    EXPECT_NEAR(w.y, -2 * 0.633597001f, 1e-6f);
}

TEST(Spring, LerpIsOneFrameOfTheSameStep) {
    // A spring panel moving by SpringLerp each frame covers the same ground whatever the frame rate.
    auto run = [](float dt, int frames) {
        float x = 0;
        for (int i = 0; i < frames; ++i) x = SpringLerp(x, 100.0f, 8, dt);
        return x;
    };
    float at50 = run(0.02f, 50), at100 = run(0.01f, 100), at25 = run(0.04f, 25);
    EXPECT_NEAR(at50, at100, 1e-3f);
    EXPECT_NEAR(at50, at25, 1e-3f);
    EXPECT_NEAR(at50, 100 * SpringFactor(8, 1), 1e-3f);
    EXPECT_EQ(SpringLerp(Vector3{1, 2, 3}, Vector3{4, 5, 6}, 8, 0.125f),
              SpringStep(Vector3{1, 2, 3}, Vector3{4, 5, 6}, 8, 0.125f));
    EXPECT_EQ(SpringLerp(3.0f, 9.0f, 8, 5.0f), SpringLerp(3.0f, 9.0f, 8, 1.0f)) << "a long stall is one second";
}

}  // namespace
