#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one source of randomness of the game. Tests seed it so that every draw is repeatable.
class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); answers minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float Value();
    static std::mt19937_64& Generator();
};

}  // namespace engine
