#pragma once
#include <optional>

#include "cards/klondike/Random.h"
#include "cards/klondike/Table.h"

namespace klondike {

// A fully random deal: each of the 52 cards exactly once. The draw is the game's own (a position in the list
// 0..51 picks the suit by value / 13 in the order HEART, SPADE, DIAMOND, CLOVER, then a position in that suit's
// ranks), so a seeded generator deals the same deal as it always has.
CompleteCardDeckList RandomDeal(RandomSource& random);

struct ShuffleOutcome {
    bool wasteReturned = false;  // the waste went back to the stock first (a new pass)
    // What the last card of the stock list shows now (the card engine remembers it).
    CompleteCardInfo lastStockFace{};
};

// The shuffle item: only with cards in the stock or waste (std::nullopt and nothing changed otherwise). The waste
// goes back into the stock; the faces of the stock cards (list order) and of the hidden line cards (lines 0 to
// 6, bottom up) are dealt out again by one random permutation, stock cards first; then, when the stock holds more
// than one card, the first hidden line card that became an Ace swaps faces with the first stock card. Face-up
// cards never change. The caller empties its undo stack: no earlier move can be taken back after a shuffle.
std::optional<ShuffleOutcome> Shuffle(Table& table, RandomSource& random);

}  // namespace klondike
