#pragma once
#include <cstdint>

class AppManager;
class CardManager;

namespace test {

class TestWorld;

// A player past the tutorial and the newcomer's preset deals: a match deals from the deal files the test loads.
void PastTheFirstDeals(AppManager& app);

// The card table scene's objects built and active, two frames run: the scene's card manager, or null (the test
// failed) when the scene cannot be loaded.
CardManager* BuildCardTable(TestWorld& world);

// The rules core's seeded random deal as every deal file of both modes and the tutorial's.
void LoadSeededDeal(CardManager& cards, std::uint64_t seed);

}  // namespace test
