#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "cards/klondike/CompleteCardDeckList.h"
#include "cards/klondike/Table.h"

// Test helpers that write deals in the deal files' text form ("S:1,H:13,.../D:5,..."), so a test can hand the card
// engine exactly the deal it wants.
namespace test_deals {

// The 28 tableau cards, '/', then the 24 stock cards.
std::string DealText(const CompleteCardDeckList& deal);

// The seeded random deal of the rules core.
CompleteCardDeckList SeededDeal(std::uint64_t seed);

// The first seed (from 1) whose one-card deal, as dealt, is one the test wants; 0 when none is found.
std::uint64_t FirstSeed(const std::function<bool(const klondike::Table&)>& wanted);
// The magic item would take a hidden card that has cards lying on it.
bool BuriesItsMagicCard(const klondike::Table& table);
// The hint finds no move.
bool HasNoHint(const klondike::Table& table);

}  // namespace test_deals
