#pragma once
#include <array>
#include <filesystem>
#include <vector>

#include "cards/klondike/CompleteCardDeckList.h"

class CardManager;

namespace bench {

class HeadlessGame;

// A table to lay out: each tableau line and foundation from its bottom card up, and the face-down stock.
struct PlacedCard {
    CardSuit suit = CardSuit::SPADE;
    int rank = 1;
    bool faceUp = true;
};
struct TableLayout {
    std::array<std::vector<PlacedCard>, 7> lines;
    std::array<std::vector<PlacedCard>, 4> foundations;
    std::vector<PlacedCard> stock;
};

// Every card on the tableau: four lines, each a face-up run from a King down to its Ace.
TableLayout FourLinesOf13();
// One line of `cards` cards (7 to 19): a face-up run from the King down of at most 13, on the rest face down; the
// clubs and diamonds on their foundations, the other cards in the stock.
TableLayout OneLine(int cards);

// Runs the game executable on the folder for `frames` frames, as a player's first start leaves it.
bool RunGameOnce(const std::filesystem::path& folder, int frames = 103);

// The lobby as a player past the tutorials reaches it, waiting for the start tap; false when it never came.
bool ReachLobbyAsReturningPlayer(HeadlessGame& game);
// The start tap through the engine's input and the deal, until every card has landed; null when it never did.
CardManager* TapStartUntilDealt(HeadlessGame& game);
// The layout set through the game's own stored-match record and restore, as a resumed match is laid out, then
// steps until the table is at rest.
bool LayOut(HeadlessGame& game, CardManager& cards, const TableLayout& layout);
// The cards each tableau line holds now.
std::array<int, 7> LineSizes(const CardManager& cards);

}  // namespace bench
