#pragma once
#include <span>

#include "Cards.h"

namespace dealgen {

// Plays a solution from the deal's first position under the game's rules and answers whether it ends with all 52
// cards on the foundations. Every step must be legal where it is played: a stock or waste card is first brought
// to the top of the waste by tapping the stock.
bool ReplayWins(const Deal& deal, int drawCount, std::span<const SolutionMove> moves);

}  // namespace dealgen
