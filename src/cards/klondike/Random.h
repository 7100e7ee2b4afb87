#pragma once
#include <cstdint>

namespace klondike {

// Where the rules draw their random numbers: the game hands in its seeded engine generator, tools and tests a
// SeededRandom.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

// SplitMix64: small, fast and the same on every platform, so a seed names one sequence everywhere.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : _state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        const auto span = static_cast<std::uint64_t>(maxExclusive - minInclusive);
        return minInclusive + static_cast<int>(Next() % span);
    }

private:
    std::uint64_t _state;
};

}  // namespace klondike
