#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "Canvas.h"

// What the art needs to know from the game's tables (assets/JsonData): the rank-sprite style of each deck, the
// picture names of the shop and the table colours. Every table is optional; a missing or malformed one leaves the
// defaults the game itself falls back to.
namespace artgen {

constexpr int kDeckCount = 38;
constexpr int kTableCount = 16;
// The rank-sprite style the game uses for a deck the property table does not list.
constexpr int kDefaultNumberStyle = 2;
// The style whose rank sprites come in a black and a red version ("{style}_{rank}_B" / "_R").
constexpr int kColoredNumberStyle = 24;

// How the game lays a deck's rank on a card (the property table's px, py, x, y and number) and the colours it tints
// the rank with (rr.. and br..): the card pictures place their corner suits around that rank, in those colours.
// Positions are card units from the card's centre (a card is 90 x 126), y up.
struct CardFace {
    double rankX = -27, rankY = 46;
    double rankW = 28, rankH = 34;
    bool twoNumber = false;
    std::optional<Rgb> red, black;
};

struct Content {
    std::map<int, int> numberStyle;     // deck id -> `nindex`
    std::map<int, CardFace> cardFace;   // deck id -> its rank layout and colours
    std::map<int, std::string> textId;  // deck id -> `text_id` (names the shop pictures)
    std::map<int, Rgb> tableColor;      // table id -> the TABLE colour

    int NumberStyle(int deck) const;
    // The deck's row of the property table, or the default layout with the theme's own colours.
    CardFace FaceOf(int deck) const;
    // The shop-picture stem of a deck: its `text_id`, or "deck_{id}" when the table does not name one.
    std::string ShopName(int deck) const;
    std::optional<Rgb> TableColor(int table) const;
};

// Reads what it can from `jsonDataDir`; problems are reported on stderr and never stop the run.
Content LoadContent(const std::filesystem::path& jsonDataDir);

}  // namespace artgen
