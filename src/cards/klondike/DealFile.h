#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "cards/klondike/CompleteCardDeckList.h"

namespace klondike {

// One deal of a deal file with its place among the file's pieces (0 the first), which is its game number.
struct NumberedDeal {
    int number = 0;
    CompleteCardDeckList deal;
};

struct DealFile {
    // A damaged file may hold millions of bad pieces: only the first few are named.
    static constexpr std::size_t kNamedBadPieces = 5;

    std::vector<NumberedDeal> deals;
    // The first kNamedBadPieces pieces that are not a well-formed deal, by place, and how many there are in all;
    // blank pieces (around the separators) are not counted as bad.
    std::vector<int> badPieces;
    int badPieceCount = 0;
};

// Splits a deal file at every '@' and parses each piece; a bad piece is left out and reported, never fatal.
DealFile ParseDealFile(std::string_view text);

}  // namespace klondike
