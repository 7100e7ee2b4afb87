#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Cards.h"
#include "Solver.h"

namespace dealgen {

// A deal we ship, with the solver's win that proves it and the graded playouts' win rate.
struct ShippedDeal {
    Deal deal{};
    std::vector<SolutionMove> solution;
    double winRate = 0;
};

struct GeneratorOptions {
    std::uint64_t seed = 0x5EEDDEA1ull;
    int files = 50;  // "Deck/OneCard/1" .. and "Deck/ThreeCard/1" ..
    int dealsPerFile = 50;
    int presetRows = 100;               // rows of each preset table: a new player's first 100 matches of a mode
    std::uint64_t maxStates = 400'000;  // per deal: a budget in states, not seconds, so the files reproduce
    int playouts = 64;
    int threads = 8;
};

// Everything the generator writes. A preset row names its deal by game number: file × 10000 + position in file.
struct DealSet {
    std::vector<std::vector<ShippedDeal>> oneCard;    // [file − 1][position]
    std::vector<std::vector<ShippedDeal>> threeCard;  // [file − 1][position]
    ShippedDeal tutorial;
    std::vector<int> easy;  // one-card game numbers, the easiest first
    std::vector<int> hard;  // three-card game numbers
};

// The first `count` deals of a file: random deals from the file's own stream, kept when the solver wins them
// within the budget and the win replays.
std::vector<ShippedDeal> GenerateFile(int drawCount, int file, int count, const GeneratorOptions& options,
                                      Solver& solver);

// The first match's eight moves, as solution steps (the turn of the stock is part of the last one).
std::vector<SolutionMove> TutorialMoves();
ShippedDeal GenerateTutorial(const GeneratorOptions& options, Solver& solver);

DealSet Generate(const GeneratorOptions& options);

// The file texts, exactly as committed.
std::string DealFileText(const std::vector<ShippedDeal>& deals);
std::string SolutionFileText(const std::vector<ShippedDeal>& deals);
std::string PresetTableText(const DealSet& set, const std::vector<int>& gameNumbers, int drawCount);

// Writes the deal files and preset tables under `assets` and the solutions under `solutions`.
bool WriteDealSet(const DealSet& set, const std::string& assets, const std::string& solutions);

}  // namespace dealgen
