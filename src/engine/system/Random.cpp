/*
 * Draws integers and floats from one 64-bit Mersenne Twister, created on first use and seeded from
 * the random device until Seed restarts its sequence.
 */
#include "engine/system/Random.h"

namespace engine {

namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, so Range(0, 3) asks for 0 to 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(Engine());
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

std::mt19937_64& Random::Generator() {
    return Engine();
}

}  // namespace engine
