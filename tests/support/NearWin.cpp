#include "NearWin.h"

#include <gtest/gtest.h>

#include "cards/manager/CardManager.h"
#include "data/saves/GameSaveData.h"

namespace test {

void WinNow(CardManager& cards) {
    GameSaveData record;
    ASSERT_TRUE(record.SaveGamePlayData(cards));
    auto stored = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(stored);
    stored->_moveInfoStack.clear();
    for (auto& line : stored->_lineCardList) line.clear();
    const CardSuit suits[] = {CardSuit::SPADE, CardSuit::HEART, CardSuit::CLOVER, CardSuit::DIAMOND};
    for (int card = 0; card < 28; ++card) {
        // Runs as play builds them: lines 0 and 1 alternate spades and hearts, lines 2 and 3 clubs and diamonds.
        const int line = card % 4, row = card / 4;
        auto& info = stored->_wholeCardInfo[card];
        info._poolName = static_cast<POOL_NAME>(suits[line / 2 * 2 + (line + row) % 2]);
        info._cardNum = 13 - row;
        info._status = CARD_STATUS::FRONT;
        stored->_lineCardList[line].push_back(card);
    }
    for (int card = 28; card < 52; ++card) {
        auto& info = stored->_wholeCardInfo[card];
        const int k = card - 28;
        info._poolName = static_cast<POOL_NAME>(suits[k % 4]);
        info._cardNum = 6 - k / 4;
        info._status = CARD_STATUS::BACK;
    }
    ASSERT_TRUE(cards.StartSavedGame(*stored));
    cards.OkAutoComplete();
}

}  // namespace test
