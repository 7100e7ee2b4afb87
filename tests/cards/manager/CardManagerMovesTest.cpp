// What the match counts as its moves.
#include <gtest/gtest.h>

#include "DealText.h"
#include "cards/CardManagerFixture.h"
#include "cards/manager/CardManager.h"

namespace {

using test_deals::DealText;
using test_deals::SeededDeal;

class CardManagerMovesTest : public test::CardManagerFixture {
protected:
    void SetUp() override {
        CardManagerFixture::SetUp();
        if (HasFatalFailure()) return;
        cards = CardManager::Instance();
        LoadDeals(DealText(SeededDeal(1)) + "@" + DealText(SeededDeal(2)));
    }
};

// Every card a draw turns is a move: a three-card draw counts three, a one-card draw one.
TEST_F(CardManagerMovesTest, ADrawCountsEachCardItTurns) {
    struct Case {
        GameMode mode;
        int moves;
    };
    for (const Case& c : {Case{GameMode::One, 1}, Case{GameMode::Three, 3}}) {
        app->UserOption()->game_mode = c.mode;
        cards->GameStart(false);
        ASSERT_EQ(cards->_moveCount, 0);
        c.mode == GameMode::One ? cards->AppearCardOne() : cards->ClickAppearCardThree();
        ASSERT_EQ(cards->Table().Turned(), c.moves);
        EXPECT_EQ(cards->_moveCount, c.moves) << static_cast<int>(c.mode);
    }
}

}  // namespace
