// The guided first match answered as its words ask, through the table's own input: the move a talk step names
// ("Try the Queen of Hearts!", "Move the glowing Ace of Clubs!") is made at once, without the bubble's arrow, and
// the demo card stops sliding while the player's finger is on the card.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "GameLaunch.h"
#include "GuidedMatch.h"
#include "cards/CCard.h"
#include "cards/klondike/Table.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/input/UICamera.h"
#include "match/tutorial/TutorialManager.h"

namespace {

class TutorialPrompts : public ::testing::Test {
protected:
    void SetUp() override {
        tutorial = test::StartGuidedMatch(game);
        ASSERT_NE(tutorial, nullptr);
        cards = CardManager::Existing();
        data = DataManager::Existing();
        ASSERT_TRUE(cards && data);
    }
    test::TestWorld& world() { return game.world(); }

    engine::Vector2 Screen(engine::Vector3 at) const {
        return engine::UICamera::FindCameraForLayer(cards->gameObject().layer)->WorldToScreenPoint(at);
    }
    CCard* MoveCard() const {
        const TutorialCard move = tutorial->CurrentMoveCard();
        return cards->GetTutorialCardPos(move._poolName, move._cardNum);
    }
    // Near the card's top edge: the strip a card lying on it leaves uncovered.
    static engine::Vector3 Grab(CCard* card) { return card->transform().TransformPoint({0, 55, 0}); }
    // Where the current move's card goes: onto its target card, the empty line's base or the foundation slot.
    engine::Vector3 Target(int move) const {
        static const struct {
            POOL_NAME suit;
            int rank;
            int kind;  // 0 a card, 1 a line's base, 2 a foundation
            int line;
        } kTargets[] = {{POOL_NAME::SPADE, 13, 0, 0}, {POOL_NAME::HEART, 12, 0, 0},  {POOL_NAME::CLOVER, 11, 0, 0},
                        {POOL_NAME::SPADE, 13, 1, 0}, {POOL_NAME::DIAMOND, 1, 2, 0}, {POOL_NAME::CLOVER, 1, 2, 1},
                        {POOL_NAME::SPADE, 9, 0, 0},  {POOL_NAME::DIAMOND, 10, 0, 0}};
        const auto& t = kTargets[move];
        if (t.kind == 1) return cards->GetBasePos(t.line);
        if (t.kind == 2) return cards->GetAPos(t.line);
        return cards->GetTutorialCardPos(t.suit, t.rank)->transform().position();
    }
    // The current move by the player's finger: the stock card's tap for the seventh, a drag for the others.
    void MakeMove() {
        const int move = tutorial->CurrentMoveIndex();
        // The last move's cards land and the card it uncovered turns over first: a card taken while others still
        // fly or turn is refused, as in any match.
        ASSERT_TRUE(world().RunUntil(
            [&] {
                return test::GameLaunch::Dealt(test::GameLaunch::Stage(), cards) && CardManager::_canCardClick &&
                       cards->_clickCardIndex == -1 && (move == 6 || MoveCard()->_isActiveCard);
            },
            300));
        CCard* card = MoveCard();
        ASSERT_NE(card, nullptr);
        const engine::Vector3 grab = Grab(card);
        if (move == 6) {
            world().TouchDown(Screen(grab));
            world().RunFrames(1);
            world().TouchUp(Screen(grab));
            world().RunFrames(1);
        } else {
            world().Drag(Screen(grab), Screen(Target(move) + (grab - card->transform().position())), 12);
        }
        ASSERT_TRUE(world().RunUntil([&] { return tutorial->CurrentMoveIndex() != move; }, 300))
            << "move " << move + 1 << " was not taken";
    }

    test::GameLaunch game;
    TutorialManager* tutorial = nullptr;
    CardManager* cards = nullptr;
    DataManager* data = nullptr;
};

// Every move is made as soon as its card may be pressed, and the arrow is tapped only where no move is asked for:
// the talk steps that name a move take it at once, the move's own words never need to show.
TEST_F(TutorialPrompts, EveryMoveATalkStepNamesIsTakenAtOnceAndTheGhostWaitsForTheDrag) {
    int arrowTaps = 0, movesOnTalkSteps = 0;
    bool ghostChecked = false;
    for (int frame = 0; frame < 20000 && tutorial->_isTutorialOn; ++frame) {
        if (tutorial->_canClickTutorialCard) {
            const int move = tutorial->CurrentMoveIndex();
            SCOPED_TRACE("move " + std::to_string(move + 1));
            // The talk steps that name a move, by the move they name: the words they show when it is made.
            static const std::pair<int, int> kNamedBy[] = {{0, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}};
            for (auto [named, category] : kNamedBy) {
                if (move != named) continue;
                ASSERT_TRUE(world().RunUntil([&] { return !tutorial->BubbleText().empty(); }, 10));
                const std::string talk = data->GetTutorialDesc(category, 0);
                EXPECT_EQ(talk.rfind(tutorial->BubbleText(), 0), 0u)
                    << "the move is open on the talk step \"" << talk << "\", not on \"" << tutorial->BubbleText()
                    << "\"";
                EXPECT_FALSE(tutorial->AwaitsMoveStep());
                ++movesOnTalkSteps;
            }
            if (move == 0) {
                // The demo card slides until the finger goes down on the Queen, and stays away while it drags.
                ASSERT_TRUE(world().RunUntil([&] { return tutorial->GhostSliding(); }, 200));
                CCard* queen = MoveCard();
                const engine::Vector2 from = Screen(Grab(queen));
                const engine::Vector2 to = Screen(Target(0) + (Grab(queen) - queen->transform().position()));
                world().TouchDown(from);
                world().RunFrames(1);
                int slidingFrames = 0;
                for (int step = 1; step <= 40; ++step) {
                    const float t = float(step) / 40;
                    world().TouchMove(from + (to - from) * (t * 0.5f));
                    world().RunFrames(1);
                    if (tutorial->GhostSliding()) ++slidingFrames;
                }
                EXPECT_EQ(slidingFrames, 0) << "frames of 40 in which the demo card slid under the drag";
                EXPECT_TRUE(queen->IsOnDrag());
                EXPECT_TRUE(tutorial->GhostOn()) << "the move is still shown once the card is let go";
                world().TouchMove(to);
                world().RunFrames(1);
                world().TouchUp(to);
                world().RunFrames(1);
                ASSERT_TRUE(world().RunUntil([&] { return tutorial->CurrentMoveIndex() != 0; }, 300))
                    << "the Queen's drag made the first move";
                ghostChecked = true;
                continue;
            }
            MakeMove();
            if (HasFatalFailure()) return;
            continue;
        }
        if (tutorial->BubbleTappable()) {
            ASSERT_TRUE(world().Tap(tutorial->Layer()->gameObject().Path() + "/Bubble"));
            ++arrowTaps;
            continue;
        }
        world().RunFrames(1);
    }
    ASSERT_FALSE(tutorial->_isTutorialOn);
    EXPECT_TRUE(ghostChecked);
    EXPECT_EQ(AppManager::Existing()->UserPlay()->tutorialIndex, 1);
    // "Try the Queen of Hearts!", "An empty line can only take a King.", "Aces start ...", "Move the glowing Ace
    // of Clubs!", "Stuck? Tap the stock ...": five moves taken on the talk step that asks for them.
    EXPECT_EQ(movesOnTalkSteps, 5);
    // The arrow only on the talk steps that ask for no move: the welcome, the goal, the items and the goodbye.
    EXPECT_EQ(arrowTaps, 4);
}

}  // namespace
