// The card animations on a real table: the deal, the draws and the recycle, undo, and a table interrupted mid-way.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AnimatedTable.h"
#include "CardTableScene.h"
#include "TestWorld.h"
#include "cards/CCard.h"
#include "cards/CardTableView.h"
#include "cards/klondike/Search.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"

namespace {

using klondike::Zone;
using test::AnimatedTable;

}  // namespace

// Three frames in, the deal must still be under way, with card 0 raised to at least CARD_UP_DEPTH
// and the status short of kGAMEPLAY. A deal that put its cards down at once would fail here,
// although it would pass the checks at rest further down.
TEST(CardAnimation, TheDealFliesEveryTableauCardAndReachesPlay) {
    AnimatedTable t(GameMode::One);
    t.Deal();
    t.world.RunFrames(3);
    EXPECT_GE(t.Card(0)->_depth, CCard::CARD_UP_DEPTH) << "a dealt card flies over everything";
    EXPECT_NE(t.cards->Match().GetGameStatus(), IMatchController::kGAMEPLAY);
    ASSERT_TRUE(t.world.RunUntil([&] { return t.cards->Match().GetGameStatus() == IMatchController::kGAMEPLAY; }));
    // The extra frames after play begins give a late or repeated landing report time to show up in
    // the count below.
    t.world.RunFrames(30);
    // Seven lines of 1 to 7 cards make 1+2+...+7 = 28 landings.
    EXPECT_EQ(t.cards->_firstCardEventCount, 28) << "each of the 28 landings reported once";
    t.ExpectAtRest();
}

TEST(CardAnimation, ARetryDuringTheDealStillEndsInPlayAtRest) {
    AnimatedTable t(GameMode::Three);
    t.Deal();
    t.world.RunFrames(20);
    t.cards->Match().SetGameStatus(IMatchController::kCARDMOVING);
    t.cards->ReTry();
    ASSERT_TRUE(t.world.RunUntil([&] { return t.cards->Match().GetGameStatus() == IMatchController::kGAMEPLAY; }));
    ASSERT_TRUE(t.Settle());
    // The count has to start again with the retry. A landing left over from the first deal would
    // push it past 28.
    EXPECT_EQ(t.cards->_firstCardEventCount, 28) << "no landing of the first deal counted in the second";
    t.ExpectAtRest();
}

class DrawModes : public ::testing::TestWithParam<GameMode> {};

TEST_P(DrawModes, DrawsAndTheRecycleEndInPlace) {
    AnimatedTable t(GetParam());
    t.Deal();
    ASSERT_TRUE(t.Settle());
    const bool three = GetParam() == GameMode::Three;
    // The deal leaves 52 - 28 = 24 cards in the stock, so one-card mode takes 24 draws and
    // three-card mode 8. The limit of 30 only stops the loop if the stock never empties.
    for (int i = 0; i < 30 && t.table().CanDraw(); ++i) {
        three ? t.cards->ClickAppearCardThree() : t.cards->AppearCardOne();
        // The table already holds the result when the draw call returns, so the new waste top can
        // be read while its card is still to fly.
        const int top = t.table().WasteTop();
        t.world.RunFrames(1);
        EXPECT_EQ(t.Card(top)->_status, CARD_STATUS::FRONT) << "a drawn card is face up from its first frame";
        EXPECT_TRUE(t.Busy()) << "the draw holds the table while it flies";
        ASSERT_TRUE(t.Settle());
        t.ExpectAtRest();
    }
    ASSERT_TRUE(t.table().CanRecycle());
    t.cards->ResetAppearCard(false);
    t.world.RunFrames(2);
    EXPECT_TRUE(t.Busy());
    ASSERT_TRUE(t.Settle());
    t.ExpectAtRest();
    // ... and the recycle undone flies every card back to the waste.
    t.cards->ClickUndo();
    ASSERT_TRUE(t.Settle());
    t.ExpectAtRest();
}

TEST_P(DrawModes, AnUndoFliesBackAndEndsOncePerCard) {
    AnimatedTable t(GetParam());
    t.Deal();
    ASSERT_TRUE(t.Settle());
    GetParam() == GameMode::Three ? t.cards->ClickAppearCardThree() : t.cards->AppearCardOne();
    ASSERT_TRUE(t.Settle());
    // Read before the undo, while the draw's record is still the newest one.
    const int drawn = t.cards->MoveRecords().back().drawCount;
    const int top = t.table().WasteTop();
    t.cards->ClickUndo();
    // Checked before any frame runs: the count is set by the undo call itself, and must be back to
    // 0 once the flights have landed.
    EXPECT_EQ(t.cards->_canUndoCount, drawn) << "one undo flight per card drawn";
    t.world.RunFrames(2);
    EXPECT_TRUE(t.cards->_isCardProcessing);
    // The table has already taken the draw back, so RestPosition gives the place the card is
    // flying to, not the one it left. The small tolerance keeps float rounding from passing as
    // distance.
    const engine::Vector3 rest = t.view->RestPosition(top), now = t.Card(top)->transform().position();
    EXPECT_GT(std::fabs(rest.x - now.x) + std::fabs(rest.y - now.y), 1e-3f) << "the card is on its way back";
    ASSERT_TRUE(t.Settle());
    EXPECT_EQ(t.cards->_canUndoCount, 0);
    t.ExpectAtRest();
}

INSTANTIATE_TEST_SUITE_P(OneAndThree, DrawModes, ::testing::Values(GameMode::One, GameMode::Three));

TEST(CardAnimation, ACardSwitchedOffInFlightLeavesTheTableAtRest) {
    AnimatedTable t(GameMode::One);
    t.Deal();
    ASSERT_TRUE(t.Settle());
    // A tap-to-move somewhere, else a draw: either way a card in flight, switched off half way.
    int moving = -1;
    // CheckAutoMove makes the move as well as finding it, so the loop must stop at the first
    // success or a second card would fly too.
    for (int l = 0; l < 7 && moving < 0; ++l) {
        const int top = t.table().LineTop(l);
        if (top >= 0 && t.cards->CheckAutoMove(top)) moving = top;
    }
    if (moving < 0) {
        t.cards->AppearCardOne();
        moving = t.table().WasteTop();
    }
    t.world.RunFrames(2);
    ASSERT_TRUE(t.Busy());
    // One frame switched off is enough to stop the flight before it lands. The table must still be
    // released, or Busy would hold and Settle would fail.
    t.Card(moving)->gameObject().SetActive(false);
    t.world.RunFrames(1);
    t.Card(moving)->gameObject().SetActive(true);
    ASSERT_TRUE(t.Settle(50)) << "the engine heard the end of the stopped flight";
    t.ExpectAtRest();
}

// The table switched off mid-deal (early, half way, with the last cards in flight): its deal task ends with it, and
// the deal is finished when the table is shown again, playable and at rest, rather than leaving input blocked.
class DealCutShort : public ::testing::TestWithParam<int> {};

TEST_P(DealCutShort, TheTableShownAgainIsInPlayAtRest) {
    AnimatedTable t(GameMode::One);
    t.Deal();
    // With a parameter of 0 no frame runs, so the table is hidden right after the deal is asked
    // for.
    t.world.RunFrames(GetParam());
    t.cards->gameObject().SetActive(false);
    t.world.RunFrames(5);
    EXPECT_NE(t.cards->Match().GetGameStatus(), IMatchController::kGAMEPLAY) << "nothing plays on a hidden table";
    t.cards->gameObject().SetActive(true);
    // No frame runs between showing the table and this check, so the deal has to be finished
    // inside the SetActive call.
    EXPECT_EQ(t.cards->Match().GetGameStatus(), IMatchController::kGAMEPLAY);
    ASSERT_TRUE(t.Settle());
    EXPECT_EQ(t.cards->_firstCardEventCount, 28);
    t.ExpectAtRest();
}

INSTANTIATE_TEST_SUITE_P(Frames, DealCutShort, ::testing::Values(0, 1, 30, 80));

TEST(CardAnimation, ATableDestroyedMidDealLeavesCardInputFree) {
    AnimatedTable t(GameMode::One);
    t.Deal();
    t.world.RunFrames(10);
    // The flag is static and outlives the manager. If a destroyed table left it false, card input
    // would stay blocked for the next table.
    EXPECT_FALSE(CardManager::_canCardClick);
    engine::GameObject::Destroy(&t.cards->gameObject());
    t.world.RunFrames(3);
    EXPECT_TRUE(CardManager::_canCardClick);
}

TEST(CardAnimation, ARetryDuringTheDealCountsOneMoreGame) {
    AnimatedTable t(GameMode::One);
    t.Deal();
    t.world.RunFrames(20);
    // Taken while the first deal is still flying. If that deal also ran on into play, the count
    // would rise by 2 instead of 1.
    const auto before = t.app->UserPlay()->totalGameCount;
    t.cards->Match().SetGameStatus(IMatchController::kCARDMOVING);
    t.cards->ReTry();
    ASSERT_TRUE(t.Settle());
    EXPECT_EQ(t.app->UserPlay()->totalGameCount, before + 1) << "only the retry's deal reaches play";
}
