#pragma once
#include <array>
#include <optional>

#include "cards/klondike/Table.h"

// The searches of the game over a table: what a tap does, what the hint shows, what the magic item takes, what
// auto-complete plays next, and every legal move for tools. Each answers a Move that Table::Apply takes.
namespace klondike {

// The tap-to-move target of a face-up card: an Ace to the first empty foundation; a card with nothing on it to
// the first foundation it continues; else lines 1 to 7 in order (its own skipped): a King to the first empty
// line, another card onto the first line top it fits. None for foundation cards.
std::optional<Move> TapTarget(const Table& table, int card);

// The hint: the first of tableau Aces, the waste Ace, tableau tops onto foundations, the waste top onto a
// foundation, tableau runs onto other lines, the waste top onto a line. Moves that gain nothing (a King alone on
// its slot to another empty line, a card onto a twin of the card it already lies on) are never hinted.
std::optional<Move> FindHint(const Table& table);

// The magic item's card: the rank the foundations need next (an Ace while one is empty, else one above the
// lowest top), the first such card in the lines (each from its bottom, hidden cards too) or else in the stock
// list, onto its foundation. None once the table is won.
std::optional<Move> FindMagic(const Table& table);

// The next automatic move of auto-complete: tableau Aces, stock and waste Aces, tableau tops onto foundations,
// then stock and waste cards onto foundations. None when no card can go up (the run must then stop).
std::optional<Move> FindAutoCompleteMove(const Table& table);

// Every legal hand move, draw and recycle of a position (an Ace moving between empty foundations aside). A
// position has at most 52 movable cards with 7 targets each.
struct MoveList {
    static constexpr int kCapacity = kCardCount * 7 + 2;
    std::array<Move, kCapacity> moves{};
    int size = 0;

    void Push(const Move& m) { moves[size++] = m; }
    const Move* begin() const { return moves.data(); }
    const Move* end() const { return moves.data() + size; }
};
void LegalMoves(const Table& table, MoveList& out);

}  // namespace klondike
