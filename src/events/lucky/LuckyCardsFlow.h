#pragma once
#include <optional>
#include <vector>

#include "data/tables/ExportRecords.h"
#include "events/lucky/LuckyDraws.h"

struct ExportCardDeck;

// What a lucky-card spin decides and keeps. The reels draw the result; it is recorded, and a retry's stars taken, in
// one save before the reels move: a kill while they turn loses neither the stars nor the card.
namespace lucky {

struct LuckyCardsResult {
    int deckIndex = -1;   // among the candidate decks
    int bonusIndex = -1;  // among the bonus rows
};

// The candidate decks of the deck reel (every owned deck, and the unowned ones on sale), in the order given.
std::vector<ExportCardDeck*> LuckyDeckCandidates();

// The deck reel's draw among the candidate decks: the index of the deck to stop on, an owned one by the owned-deck
// chance (the better one for the retry); -1 without a candidate or the records to weigh them.
int DrawLuckyDeck(const std::vector<ExportCardDeck*>& decks, bool retry, const RangeFn& range);
// The bonus reel's draw: each row with probability rate / total; -1 without a row.
int DrawLuckyBonus(const std::vector<ExportLuckyBonus>& bonuses, const RangeFn& range);

// Records a spin the reels have drawn: free while the day's free spin is open, else the retry for
// UserLuckyCardData::LUCKY_STAR_COST stars. nullopt, with nothing spent, when that spin is not open, the stars are
// too few, or a drawn index is no entry of its reel.
std::optional<LuckyCardsResult> PayAndRecordLuckyCards(const std::vector<ExportCardDeck*>& decks,
                                                       const std::vector<ExportLuckyBonus>& bonuses, bool retry,
                                                       LuckyCardsResult drawn);

// The retry's price: the remote setting when it is at least 1, else the shipped one.
int LuckyRetryCost();
inline constexpr int kShippedRetryCost = 50;

}  // namespace lucky
