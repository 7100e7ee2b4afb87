#include "DealText.h"

#include "cards/klondike/Random.h"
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
        if (i > 0) text += i == 28 ? "/" : ",";
        text += std::string(1, suit) + ":" + std::to_string(c._cardNum);
    }
    return text;
}

CompleteCardDeckList SeededDeal(std::uint64_t seed) {
    klondike::SeededRandom random(seed);
    return klondike::RandomDeal(random);
}

}  // namespace test_deals
