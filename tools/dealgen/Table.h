#pragma once
#include <array>
#include <vector>

#include "Cards.h"

namespace dealgen {

// A plain, slow and obviously right model of a Klondike table under this game's rules. It starts the solver,
// checks the solver's answers, and plays the graded playouts; the solver itself runs on its own compact state.
struct Table {
    int drawCount = 1;  // 1 or 3 cards turned by a tap on the stock
    // Each column bottom to top; its first `down[c]` cards are face down.
    std::array<std::vector<Card>, kColumns> columns;
    std::array<int, kColumns> down{};
    std::vector<Card> stock;  // face down; back() is the next card turned
    std::vector<Card> waste;  // back() is the top waste card, the only one that can be played
    // Foundation slots as the game has them: any Ace starts any empty slot; -1 is an empty slot.
    std::array<int, 4> slotSuit{-1, -1, -1, -1};
    std::array<int, 4> slotCount{};

    static Table FromDeal(const Deal& deal, int drawCount);

    int FoundationCount() const;
    int FoundationRank(int suit) const;  // 0 when the suit has not been started
    bool Won() const { return FoundationCount() == kCardCount; }
    bool AllFaceUp() const;

    // A tap on the stock: turns up to drawCount cards, or turns the waste back into the stock when the stock is
    // empty. False when there is nothing to turn or recycle.
    bool TapStock();

    // Plays one solution step: turns the stock until the card is the top waste card when it lies in stock or
    // waste, then moves it (with the cards on it) to its target. False, with the table unspecified, when the step
    // is not legal.
    bool Apply(const SolutionMove& move);

    // The single moves, without turning the stock. Each answers false and changes nothing when illegal.
    bool MoveToFoundation(Card card);
    bool MoveToColumn(Card card, int column);

    // Where a card lies: column and height in it, or -1.
    struct Place {
        enum Kind { COLUMN, WASTE_TOP, TALON, FOUNDATION } kind;
        int column = -1;
        int height = -1;
    };
    Place Find(Card card) const;

private:
    void TurnUpTop(int column);
    int SlotFor(Card card) const;  // the slot the card may go to, or -1
};

}  // namespace dealgen
