#include "NearWin.h"

#include <gtest/gtest.h>

#include "cards/manager/CardManager.h"
#include "data/saves/GameSaveData.h"

#include <algorithm>
#include <optional>

namespace test {

namespace {

const CardSuit kSuits[] = {CardSuit::SPADE, CardSuit::HEART, CardSuit::CLOVER, CardSuit::DIAMOND};

void SetCard(GameSaveData& stored, int card, CardSuit suit, int number, CARD_STATUS status) {
    auto& info = stored._wholeCardInfo[card];
    info._poolName = static_cast<POOL_NAME>(suit);
    info._cardNum = number;
    info._status = status;
}

// The stored match with its lines emptied and the four King-to-7 runs laid on lines 0 to 3 (cards 0 to 27).
std::optional<GameSaveData> RunsRecord(CardManager& cards) {
    GameSaveData record;
    if (!record.SaveGamePlayData(cards)) return std::nullopt;
    auto stored = GameSaveData::LoadGamePlayData();
    if (!stored) return std::nullopt;
    stored->_moveInfoStack.clear();
    for (auto& line : stored->_lineCardList) line.clear();
    for (int card = 0; card < 28; ++card) {
        // Runs as play builds them: lines 0 and 1 alternate spades and hearts, lines 2 and 3 clubs and diamonds.
        const int line = card % 4, row = card / 4;
        SetCard(*stored, card, kSuits[line / 2 * 2 + (line + row) % 2], 13 - row, CARD_STATUS::FRONT);
        stored->_lineCardList[line].push_back(card);
    }
    return stored;
}

}  // namespace

void WinNow(CardManager& cards) {
    auto stored = RunsRecord(cards);
    ASSERT_TRUE(stored);
    for (int card = 28; card < 52; ++card) {
        const int k = card - 28;
        SetCard(*stored, card, kSuits[k % 4], 6 - k / 4, CARD_STATUS::BACK);
    }
    ASSERT_TRUE(cards.StartSavedGame(*stored));
    cards.OkAutoComplete();
}

std::vector<int> LayLowCardsUp(CardManager& cards) {
    auto stored = RunsRecord(cards);
    EXPECT_TRUE(stored);
    if (!stored) return {};
    // Cards 43 to 51, three to a line on lines 4 to 6: spades, hearts and clubs, each a Three and a Two face down
    // under its Ace.
    const CardSuit lowSuits[] = {CardSuit::SPADE, CardSuit::HEART, CardSuit::CLOVER};
    std::vector<int> order;
    for (int s = 0; s < 3; ++s) {
        const int line = 4 + s;
        for (int number = 3; number >= 1; --number) {
            const int card = 43 + 3 * s + (3 - number);
            SetCard(*stored, card, lowSuits[s], number, number == 1 ? CARD_STATUS::FRONT : CARD_STATUS::BACK);
            stored->_lineCardList[line].push_back(card);
        }
        for (int number = 1; number <= 3; ++number) order.push_back(43 + 3 * s + (3 - number));
    }
    // The stock, face down: the three suits' 4s to 6s and the Diamonds' Ace to 6.
    int card = 28;
    for (int s = 0; s < 3; ++s)
        for (int number = 4; number <= 6; ++number) SetCard(*stored, card++, lowSuits[s], number, CARD_STATUS::BACK);
    for (int number = 1; number <= 6; ++number) SetCard(*stored, card++, CardSuit::DIAMOND, number, CARD_STATUS::BACK);
    // The line cards leave the stock for the tableau.
    std::erase_if(stored->_appearCardList, [](int c) { return c >= 43; });
    for (int c = 43; c < 52; ++c)
        if (std::find(stored->_cardBaseList.begin(), stored->_cardBaseList.end(), c) == stored->_cardBaseList.end())
            stored->_cardBaseList.push_back(c);
    EXPECT_TRUE(cards.StartSavedGame(*stored));
    return order;
}

}  // namespace test
