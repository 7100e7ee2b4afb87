// The combo steps a card's own move earns, played through the engine's input on the real card table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CardTableScene.h"
#include "DealText.h"
#include "TestWorld.h"
#include "cards/CCard.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "engine/ui/input/UICamera.h"

namespace {

using klondike::Zone;

// Line 0 holds the spade Two alone, line 1 the spade Ace over the heart Nine, line 2 tops out with the spade Ten.
// Every other card keeps the seeded deal's order.
CompleteCardDeckList ComboDeal() {
    const std::vector<std::pair<int, CompleteCardInfo>> placed = {
        {0, {CardSuit::SPADE, 2}}, {7, {CardSuit::SPADE, 1}}, {1, {CardSuit::HEART, 9}}, {13, {CardSuit::SPADE, 10}}};
    CompleteCardDeckList deal = test_deals::SeededDeal(5);
    for (const auto& [at, face] : placed) {
        auto* it = std::find(std::begin(deal._dataList), std::end(deal._dataList), face);
        std::swap(*it, deal._dataList[at]);
    }
    return deal;
}

class CCardInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        AppManager* app = AppManager::Instance();
        test::PastTheFirstDeals(*app);
        app->UserOption()->game_mode = GameMode::One;
        app->UserOption()->card_pos = CardPos::Right;
        cards = test::BuildCardTable(world);
        ASSERT_NE(cards, nullptr);
        const std::string deal = test_deals::DealText(ComboDeal());
        cards->LoadCompleteDeckTexts(deal, 1, deal, 1, deal);
        cards->GameStart(false);
        Settle();
        ASSERT_EQ(cards->Table().Face(0), (CompleteCardInfo{CardSuit::SPADE, 2}));
    }
    void TearDown() override { engine::Log::SetQuiet(false); }

    void Settle() {
        const bool settled = world.RunUntil(
            [&] {
                if (cards->_isCardProcessing || !CardManager::_canCardClick) return false;
                for (CCard* card : cards->_wholeCardList)
                    if (card && (card->IsMovingBack() || card->_depth >= CCard::CARD_UP_DEPTH)) return false;
                return cards->Match().GetGameStatus() == IMatchController::kGAMEPLAY;
            },
            1000);
        ASSERT_TRUE(settled) << "the table never came to rest";
        world.RunFrames(20);
    }
    CCard* Card(int i) const { return cards->_wholeCardList[i]; }
    engine::Vector2 Screen(engine::Vector3 at) const {
        return engine::UICamera::FindCameraForLayer(0)->WorldToScreenPoint(at);
    }
    // Near a card's top edge, the strip a card lying on it leaves uncovered.
    engine::Vector3 GrabWorld(int card) const { return Card(card)->transform().TransformPoint({0, 55, 0}); }
    void Tap(int card) {
        const engine::Vector2 at = Screen(GrabWorld(card));
        world.TouchDown(at);
        world.RunFrames(1);
        world.TouchUp(at);
        Settle();
    }
    // Lays the card's centre on the other card's centre.
    void DragOnto(int card, int target) {
        const engine::Vector3 grab = GrabWorld(card);
        const engine::Vector3 end = Card(target)->transform().position() + (grab - Card(card)->transform().position());
        world.Drag(Screen(grab), Screen(end), 12);
        Settle();
    }

    test::TestWorld world;
    CardManager* cards = nullptr;
};

// Each mark counts one step: a foundation reached, a card turned up, a line emptied onto a tableau card or an empty
// foundation. A lone card laid on a foundation card earns the foundation's step and no more.
TEST_F(CCardInputTest, EachMoveCountsTheStepsOfItsMarks) {
    struct Step {
        const char* what;
        int card;
        Zone to;
        int steps;
    };
    for (const Step& s : std::initializer_list<Step>{
             {"the Ace home from line 1, turning up the Nine", 7, Zone::RESULT, 2},
             {"the lone Two onto the Ace: its line empties onto a foundation card", 0, Zone::RESULT, 1},
             {"the lone Nine onto the Ten: its line empties onto a tableau card", 1, Zone::BOTTOM, 1},
         }) {
        const int before = cards->Match().Combo();
        Tap(s.card);
        ASSERT_EQ(cards->Table().ZoneOf(s.card), s.to) << s.what;
        EXPECT_EQ(cards->Match().Combo() - before, s.steps) << s.what;
    }
}

// The combo target laid on a tableau card by hand neither counts a step nor breaks the chain: its wait goes on.
TEST_F(CCardInputTest, TheComboTargetDroppedOnATableauCardLeavesTheChain) {
    Tap(7);  // the Ace home: two steps, and the Nine lies alone on line 1
    const int chain = cards->Match().Combo();
    ASSERT_EQ(chain, 2);
    Card(1)->_isComboCard = true;
    DragOnto(1, 13);
    ASSERT_EQ(cards->Table().CardBelow(1), 13) << "the Nine lies on the Ten";
    EXPECT_EQ(cards->Match().Combo(), chain);
    Card(1)->_isComboCard = false;
}

}  // namespace
