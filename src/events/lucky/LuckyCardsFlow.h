#pragma once
#include <optional>
#include <vector>

#include "data/tables/ExportRecords.h"
#include "events/lucky/LuckyDraws.h"

struct ExportCardDeck;

// What a lucky-card spin decides and keeps. The result is drawn and recorded, and a retry's stars taken, in one
// save before the reels move: a kill while they turn loses neither the stars nor the card.
namespace lucky {

struct LuckyCardsResult {
    int deckIndex = -1;   // among the candidate decks
    int bonusIndex = -1;  // among the bonus rows
};

// The candidate decks of the deck reel (every owned deck, and the unowned ones on sale), in the order given.
std::vector<ExportCardDeck*> LuckyDeckCandidates();

// Draws and records a spin over the reels' entries: free while the day's free spin is open, else the retry for
// UserLuckyCardData::LUCKY_STAR_COST stars. nullopt, with nothing spent, when that spin is not open, the stars are
// too few, or a reel has no entry.
std::optional<LuckyCardsResult> PayAndDrawLuckyCards(const std::vector<ExportCardDeck*>& decks,
                                                     const std::vector<ExportLuckyBonus>& bonuses, bool retry,
                                                     const RangeFn& range);

// The retry's price: the remote setting when it is at least 1, else the shipped one.
int LuckyRetryCost();
inline constexpr int kShippedRetryCost = 50;

}  // namespace lucky
