// The solver's three-card stock dominance: a position whose stock stands part way through a pass, at a place no
// whole number of turns from the start, offers every step that the same position turned further on that pass
// offers, and each such step leads to the same child or to one that dominates the other's in the same way.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "SolverState.h"

namespace {

using namespace dealgen;
using namespace dealgen::solver;

constexpr int kDraw = 3;

// The places the stock of `s` reaches by turning alone, as values of CanonicalTurned; empty when it stands at the
// start of a pass.
std::vector<int> FurtherPlaces(const State& s) {
    const int turned = s.talonPos;
    if (turned % kDraw == 0 || turned == s.talonSize) return {};
    std::vector<int> places{0};
    for (int further = turned + kDraw; further < s.talonSize; further += kDraw) places.push_back(further);
    return places;
}

bool SameStep(const Step& a, const Step& b) {
    if (a.count != b.count || a.hostCount != b.hostCount || (a.hostCount > 0 && a.hostColumn != b.hostColumn))
        return false;
    for (int i = 0; i < a.count; ++i) {
        const Move& x = a.moves[i];
        const Move& y = b.moves[i];
        if (x.kind != y.kind || x.from != y.from || x.to != y.to || x.height != y.height) return false;
    }
    for (int i = 0; i < a.hostCount; ++i) {
        if (a.hosts[i] != b.hosts[i]) return false;
    }
    return true;
}

// `dominator` is `dominated`, or the same position with its stock turned less far on the pass.
bool Covers(const State& dominator, const State& dominated) {
    const std::uint64_t key = KeyOf(dominated, kDraw);
    if (KeyOf(dominator, kDraw) == key) return true;
    for (const int place : FurtherPlaces(dominator)) {
        if (KeyAt(dominator, place) == key) return true;
    }
    return false;
}

State Child(const State& s, const Step& step) {
    State child = s;
    ApplyStep(child, step, nullptr);
    AutoPlay(child, kDraw, nullptr);
    return child;
}

// Seeded walks through three-card deals, checked at every position of the walk whose stock stands part way.
TEST(SolverStockDominance, APositionTurnedLessFarOffersEveryStepOfOneTurnedFurther) {
    int compared = 0;
    for (std::uint64_t seed = 100; seed < 130; ++seed) {
        SplitMix64 rng(seed);
        const Deal deal = ShuffledDeal(rng);
        State s = StateOf(Table::FromDeal(deal, kDraw));
        AutoPlay(s, kDraw, nullptr);
        MoveList steps, furtherSteps;
        for (int ply = 0; ply < 80; ++ply) {
            Generate(s, kDraw, Pruning::FAST, steps);
            if (steps.Size() == 0) break;
            for (const int place : FurtherPlaces(s)) {
                State further = s;
                further.talonPos = static_cast<std::uint8_t>(place);
                Generate(further, kDraw, Pruning::FAST, furtherSteps);
                for (int i = 0; i < furtherSteps.Size(); ++i) {
                    int match = -1;
                    for (int j = 0; j < steps.Size() && match < 0; ++j) {
                        if (SameStep(steps[j], furtherSteps[i])) match = j;
                    }
                    ASSERT_GE(match, 0) << "seed " << seed << " ply " << ply << " place " << place;
                    EXPECT_TRUE(Covers(Child(s, steps[match]), Child(further, furtherSteps[i])))
                        << "seed " << seed << " ply " << ply << " place " << place;
                    ++compared;
                }
            }
            s = Child(s, steps[static_cast<int>(rng.Below(static_cast<std::uint32_t>(steps.Size())))]);
        }
    }
    // The walks must meet positions turned part way often enough to mean something.
    EXPECT_GE(compared, 500);
}

// Turning further never brings a card in reach that was not in reach before.
TEST(SolverStockDominance, TurningFurtherOnlyLosesCardsInReach) {
    for (std::uint64_t seed = 200; seed < 230; ++seed) {
        SplitMix64 rng(seed);
        State s = StateOf(Table::FromDeal(ShuffledDeal(rng), kDraw));
        // Take out some stock cards, as play does, to vary the stock's length and the place it stands at.
        const int taken = static_cast<int>(rng.Below(12));
        for (int k = 0; k < taken && s.talonSize > 1; ++k) TakeTalon(s, static_cast<int>(rng.Below(s.talonSize)));
        for (const int place : FurtherPlaces(s)) {
            State further = s;
            further.talonPos = static_cast<std::uint8_t>(place);
            auto cards = [](const State& t) {
                std::uint64_t bits = 0;
                for (std::uint32_t mask = Reachable(t, kDraw); mask != 0; mask &= mask - 1)
                    bits |= Bit(t.talon[__builtin_ctz(mask)]);
                return bits;
            };
            EXPECT_EQ(cards(further) & ~cards(s), 0u) << "seed " << seed << " place " << place;
        }
    }
}

}  // namespace
