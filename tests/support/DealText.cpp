/*
 * Turns a deal into deal-file text and searches seeded deals for one with a wanted property.
 * FirstSeed builds a table from each SeededDeal and hands it to a predicate such as
 * BuriesItsMagicCard or HasNoHint.
 */
#include "DealText.h"

#include "cards/klondike/Random.h"
#include "cards/klondike/Search.h"
#include "cards/klondike/Shuffle.h"

namespace test_deals {

std::string DealText(const CompleteCardDeckList& deal) {
    std::string text;
    for (int i = 0; i < 52; ++i) {
        const auto& c = deal._dataList[i];
        const char suit = c._poolName == CardSuit::CLOVER    ? 'C'
                          : c._poolName == CardSuit::SPADE   ? 'S'
                          : c._poolName == CardSuit::DIAMOND ? 'D'
                                                             : 'H';
        // The separator goes before each card but the first: card 27 ends the tableau, so card 28
        // is preceded by "/".
        if (i > 0) text += i == 28 ? "/" : ",";
        text += std::string(1, suit) + ":" + std::to_string(c._cardNum);
    }
    return text;
}

CompleteCardDeckList SeededDeal(std::uint64_t seed) {
    klondike::SeededRandom random(seed);
    return klondike::RandomDeal(random);
}

std::uint64_t FirstSeed(const std::function<bool(const klondike::Table&)>& wanted) {
    // Tries seeds 1 to 4999; 0 is never tried, so it can mean failure.
    for (std::uint64_t seed = 1; seed < 5000; ++seed)
        if (wanted(klondike::Table::Deal(SeededDeal(seed), klondike::DrawMode::One))) return seed;
    return 0;
}

bool BuriesItsMagicCard(const klondike::Table& table) {
    const auto magic = klondike::FindMagic(table);
    if (!magic || table.ZoneOf(magic->card) != klondike::Zone::BOTTOM || table.IsFaceUp(magic->card)) return false;
    const int height = table.HeightOf(magic->card);
    // Neither the line's first card nor its last passes: in a line of four, heights 1 and 2 do.
    return height > 0 && height + 1 < table.LineSize(table.PileOf(magic->card));
}

bool HasNoHint(const klondike::Table& table) {
    return !klondike::FindHint(table);
}

}  // namespace test_deals
