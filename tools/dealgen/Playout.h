#pragma once
#include <cstdint>
#include <vector>

#include "Cards.h"
#include "Table.h"

namespace dealgen {

// The moves the game's hint would show, in the hint's order (the first is the one it shows): Aces home from the
// columns, then from the waste; column tops home, then the waste's; runs between columns that turn a card up or
// empty a column; the waste card onto a column.
std::vector<SolutionMove> HintMoves(const Table& table);

// The share of `playouts` games won by a player who cannot see the face-down cards and follows the hint: half
// the time the hint's first move, otherwise any move the hint could show; the stock when it shows none. A game
// ends when the table offers auto-complete (won), when a pass through the stock brings no move, or when nothing
// can be turned.
double PlayoutWinRate(const Table& start, int playouts, std::uint64_t seed);

}  // namespace dealgen
