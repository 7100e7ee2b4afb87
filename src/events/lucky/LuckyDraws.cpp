/*
 * Holds the random choices of the roulette and the lucky cards, with no state kept between calls.
 * Each function turns numbers from the given generator into an index or an angle and clamps them,
 * so a scripted answer outside the range cannot index past a list. DrawDeck first chooses between
 * owned and unowned decks, then leaves the pick to the matching helper.
 */
#include "events/lucky/LuckyDraws.h"

#include <algorithm>
#include <cstdint>

#include "data/tables/ExportRecords.h"
#include "engine/system/Random.h"

namespace lucky {

RangeFn GameRange() {
    return [](int minInclusive, int maxExclusive) { return engine::Random::Range(minInclusive, maxExclusive); };
}

int WeightedIndex(std::span<const int> weights, const RangeFn& range) {
    if (weights.empty()) return -1;
    // Summed in 64 bits, so large weights cannot overflow before the total is capped.
    int64_t total = 0;
    for (int w : weights) total += std::max(w, 0);
    if (total <= 0) return 0;
    // Stored and remote weights are bounded, yet their sum is kept inside the generator's range all the same.
    const int64_t bound = std::min<int64_t>(total, INT32_MAX);
    const int64_t r = std::clamp<int64_t>(range(0, static_cast<int>(bound)), 0, bound - 1);
    int64_t sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += std::max(weights[i], 0);
        // The strict comparison gives each row exactly its weight in numbers. With weights 10, 0
        // and 30, r from 0 to 9 picks row 0, r from 10 to 39 picks row 2, and the zero row is
        // never picked.
        if (sum > r) return static_cast<int>(i);
    }
    return static_cast<int>(weights.size()) - 1;
}

float DrawStopAngle(int segment, const RangeFn& range) {
    segment = std::clamp(segment, 0, kSegments - 1);
    // Works in tenths of a degree: segment 2 starts at 1200, so the draw runs from 1230 to 1699,
    // or 123.0 to 169.9 degrees.
    const int base = segment * static_cast<int>(kSegmentDegrees) * 10;
    const int s = std::clamp(range(base + kStopDepthMinTenths, base + kStopDepthEndTenths), base + kStopDepthMinTenths,
                             base + kStopDepthEndTenths - 1);
    return static_cast<float>(s) * 0.1f;
}

int OwnedDeckChance(std::span<const ExportLuckyCardRate> rates, int ownedCount, int candidateCount, bool isRetry) {
    // The percentage is cut to a whole number: 3 of 8 decks gives 37.
    const int share =
        candidateCount > 0 ? static_cast<int>(static_cast<float>(ownedCount) / candidateCount * 100.0f) : 0;
    int chance = 0;
    for (const ExportLuckyCardRate& row : rates) {
        // The first match wins, so the row order matters: with card_rate 25 then 50, a share of 37
        // takes the second row. Without a match the chance stays 0, or 20 on a retry.
        if (row.card_rate >= share) {
            chance = row.win_rate;
            break;
        }
    }
    return isRetry ? chance + 20 : chance;
}

namespace {

int Pick(const std::vector<int>& indices, const RangeFn& range) {
    if (indices.empty()) return -1;
    const int n = static_cast<int>(indices.size());
    return indices[std::clamp(range(0, n), 0, n - 1)];
}

}  // namespace

namespace {

// Keeps positions in the full candidate list, so what Pick returns can be used there directly.
std::vector<int> Owned(std::span<const DeckCandidate> candidates, bool owned) {
    std::vector<int> indices;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i].owned == owned) indices.push_back(int(i));
    return indices;
}

}  // namespace

int GetUserOwnCardRandomIndex(std::span<const DeckCandidate> candidates, const RangeFn& range) {
    return Pick(Owned(candidates, true), range);
}

int GetUserNotOwnCardRandomIndex(std::span<const DeckCandidate> candidates, const RangeFn& range) {
    const std::vector<int> notOwned = Owned(candidates, false);
    if (notOwned.empty()) return -1;
    const int r2 = range(1, 101);
    if (r2 > 70) return Pick(notOwned, range);
    int cheapest = -1;
    for (int i : notOwned) {
        if (!candidates[i].starPriced) continue;
        // On equal cost the earlier deck stays.
        if (cheapest < 0 || candidates[i].cost < candidates[cheapest].cost) cheapest = i;
    }
    return cheapest >= 0 ? cheapest : Pick(notOwned, range);
}

int DrawDeck(std::span<const DeckCandidate> candidates, int chance, const RangeFn& range) {
    if (candidates.empty()) return -1;
    const bool anyOwned =
        std::any_of(candidates.begin(), candidates.end(), [](const DeckCandidate& c) { return c.owned; });
    const bool anyNotOwned =
        std::any_of(candidates.begin(), candidates.end(), [](const DeckCandidate& c) { return !c.owned; });
    const int r = range(1, 101);
    // When one group is empty the other is used whatever r says, so the helper called here always
    // has a deck to choose from.
    const bool ownedPick = (r <= chance && anyOwned) || !anyNotOwned;
    return ownedPick ? GetUserOwnCardRandomIndex(candidates, range) : GetUserNotOwnCardRandomIndex(candidates, range);
}

}  // namespace lucky
