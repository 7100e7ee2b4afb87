#pragma once
#include <functional>
#include <span>
#include <vector>

struct ExportCardDeck;
struct ExportLuckyCardRate;

// The draws of the lucky games. Each takes the generator as a function, so that a test can script the numbers it
// answers; the game passes engine::Random::Range.
namespace lucky {

// A uniform integer in [minInclusive, maxExclusive).
using RangeFn = std::function<int(int minInclusive, int maxExclusive)>;
RangeFn GameRange();

// Row i with probability weight[i] / total; a weight below 0 counts as 0. -1 when there is no row; row 0 when
// every weight is 0.
int WeightedIndex(std::span<const int> weights, const RangeFn& range);

// ---- Roulette ----
inline constexpr int kSegments = 6;
inline constexpr float kSegmentDegrees = 360.0f / kSegments;
// The stop angle, in degrees of wheel angle, drawn inside `segment`: from 3.0 to 49.9 degrees into it in steps of
// 0.1. Deeper than 50 degrees the border's peg still presses the pin when the wheel stops and knocks the wheel
// back into the next segment, so the drawn prize would not be the one shown.
float DrawStopAngle(int segment, const RangeFn& range);
inline constexpr int kStopDepthMinTenths = 30;
inline constexpr int kStopDepthEndTenths = 500;  // exclusive

// ---- Lucky cards ----
// A candidate deck as the deck draw sees it.
struct DeckCandidate {
    int sid = 0;
    bool owned = false;
    bool starPriced = false;  // bought with stars
    int cost = 0;
};
// The chance, in percent, of landing a deck the player owns: the win_rate of the first rate row whose card_rate
// is at least the share of decks owned; 20 more for the paid retry.
int OwnedDeckChance(std::span<const ExportLuckyCardRate> rates, int ownedCount, int candidateCount, bool isRetry);
// The index among the candidates of the deck to stop on; -1 when there is no candidate. `chance` is out of 100:
// r from 1 to 100 lands an owned deck when r <= chance. An unowned deck is a random one three times in ten, else
// the cheapest of those bought with stars (a random one when there are none).
int DrawDeck(std::span<const DeckCandidate> candidates, int chance, const RangeFn& range);
// The two halves of that draw: a uniform owned deck; an unowned one (random three times in ten, else the cheapest
// bought with stars). -1 when there is no such candidate.
int GetUserOwnCardRandomIndex(std::span<const DeckCandidate> candidates, const RangeFn& range);
int GetUserNotOwnCardRandomIndex(std::span<const DeckCandidate> candidates, const RangeFn& range);

}  // namespace lucky
