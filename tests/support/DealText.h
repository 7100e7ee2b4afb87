#pragma once
#include <cstdint>
#include <string>

#include "cards/klondike/CompleteCardDeckList.h"

// Test helpers that write deals in the deal files' text form ("S:1,H:13,.../D:5,..."), so a test can hand the card
// engine exactly the deal it wants.
namespace test_deals {

// The 28 tableau cards, '/', then the 24 stock cards.
std::string DealText(const CompleteCardDeckList& deal);

// The seeded random deal of the rules core.
CompleteCardDeckList SeededDeal(std::uint64_t seed);

}  // namespace test_deals
