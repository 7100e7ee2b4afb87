// A suspended match brought back.
#include <gtest/gtest.h>

#include "cards/CardManagerFixture.h"
#include "cards/klondike/Search.h"
#include "cards/manager/CardManager.h"
#include "data/saves/GameSaveData.h"

namespace {

class CardManagerSaveTest : public test::CardManagerFixture {
protected:
    void SetUp() override {
        CardManagerFixture::SetUp();
        if (HasFatalFailure()) return;
        OneCardDrawOnSeededDeals(3);
    }
};

// The record keeps no arrival counts: every card it shows on a foundation comes back as arrived there once, so
// its next trip home still counts its combo steps; every other card as never arrived.
TEST_F(CardManagerSaveTest, ARestoredFoundationCardHasArrivedOnce) {
    cards->GameStart(false);
    for (int i = 0; i < 80; ++i) {
        if (auto hint = klondike::FindHint(cards->Table())) {
            ASSERT_TRUE(cards->DropCard(hint->card, hint->to));
        } else if (cards->Table().CanDraw()) {
            cards->AppearCardOne();
        } else {
            cards->ResetAppearCard(false);
        }
    }
    int home = 0;
    for (int f = 0; f < 4; ++f) home += cards->Table().FoundationSize(f);
    ASSERT_GT(home, 0) << "no card reached a foundation in this deal";
    GameSaveData saved;
    ASSERT_TRUE(saved.SaveGamePlayData(*cards));
    auto stored = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(stored);
    cards->GameStart(false);
    ASSERT_TRUE(cards->StartSavedGame(*stored));
    for (int c = 0; c < 52; ++c)
        EXPECT_EQ(cards->Table().Arrivals(c), cards->Table().ZoneOf(c) == klondike::Zone::RESULT ? 1 : 0) << c;
}

}  // namespace
