// Real cards on a real table, driven through the engine's input: presses, drags and releases at screen points.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "CardFaceReading.h"
#include "CardTableFixture.h"
#include "CardTableScene.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "TestWorld.h"
#include "cards/CCard.h"
#include "cards/CardBasePos.h"
#include "cards/CardTableView.h"
#include "cards/klondike/Search.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICamera.h"

namespace {

using klondike::Pile;
using klondike::Zone;
using test::CardTableFixture;

using Setup = std::tuple<GameMode, CardPos>;

class CardTableTest : public ::testing::TestWithParam<Setup> {
protected:
    CardTableFixture f{std::get<0>(GetParam()), std::get<1>(GetParam())};
};

TEST_P(CardTableTest, ADealtTableRestsWhereTheRulesPutIt) {
    ASSERT_EQ(f.cards->Match().GetGameStatus(), IMatchController::kGAMEPLAY);
    f.ExpectAtRest();
    for (int l = 0; l < 7; ++l) {
        const int top = f.table().LineTop(l);
        EXPECT_TRUE(f.Card(top)->_isActiveCard) << "a line's top card is face up and movable";
        EXPECT_EQ(f.Card(top)->_cardLine, static_cast<CARD_LINE>(l));
    }
}

TEST_P(CardTableTest, ALegalDragRelinksScoresAndUndoes) {
    const auto move = f.NextDragMove();
    ASSERT_TRUE(move) << "no playable move found in this deal";
    const int before = static_cast<int>(f.cards->MoveRecords().size());
    const int card = move->card;
    const engine::Vector3 target = f.PileWorld(move->to);
    const int targetTop =
        move->to.zone == Zone::BOTTOM ? f.table().LineTop(move->to.index) : f.table().FoundationTop(move->to.index);
    klondike::Table expected = f.table();
    expected.Apply(*move);
    f.world.Drag(f.Grab(card), f.DropAt(card, target), 12);
    f.Settle();
    EXPECT_EQ(f.table().ZoneOf(card), move->to.zone);
    EXPECT_EQ(f.table().PileOf(card), move->to.index);
    EXPECT_EQ(f.table().Score(), expected.Score()) << "the drop scored as the rules do";
    EXPECT_EQ(f.cards->Match().GetGameCoin(), expected.Score());
    EXPECT_EQ(static_cast<int>(f.cards->MoveRecords().size()), before + 1);
    if (targetTop >= 0) EXPECT_EQ(f.Card(card)->ParentCard(), f.Card(targetTop)) << "laid on the target card";
    f.ExpectAtRest();

    f.cards->ClickUndo();
    f.Settle();
    EXPECT_EQ(static_cast<int>(f.cards->MoveRecords().size()), before);
    f.ExpectAtRest();
}

TEST_P(CardTableTest, AnIllegalDragOrAReleaseFarFromEverySlotFliesBack) {
    // A line's top card dropped on a line it does not fit, then let go over the empty felt.
    int card = -1, wrong = -1;
    for (int l = 0; l < 7 && card < 0; ++l)
        for (int m = 0; m < 7; ++m)
            if (m != l && !f.table().CanMoveTo(f.table().LineTop(l), Pile::Line(m))) {
                card = f.table().LineTop(l);
                wrong = m;
                break;
            }
    ASSERT_GE(card, 0);
    const klondike::Table before = f.table();
    f.world.Drag(f.Grab(card), f.DropAt(card, f.PileWorld(Pile::Line(wrong))), 12);
    EXPECT_TRUE(f.cards->_isCardProcessing) << "springing back";
    f.Settle();
    EXPECT_TRUE(f.table() == before);
    f.ExpectAtRest();

    f.world.Drag(f.Grab(card), f.Screen(f.Card(card)->transform().position() + engine::Vector3{0, -0.9f, 0}), 12);
    f.Settle();
    EXPECT_TRUE(f.table() == before);
    f.ExpectAtRest();
}

// The seeded deal's taps, written out: its line tops, left to right, are H10, HA, CK, C6, S8, D10 and S5, the stock
// untouched. An Ace goes to the first empty foundation; a card goes onto the first line top it fits, its own
// line skipped and an empty line refused; a King goes to the first empty line.
TEST_P(CardTableTest, ATapMovesTheCardToItsTapTarget) {
    struct Tap {
        CardSuit suit;
        int rank;
        Pile to;
        const char* what;
    };
    auto cardOf = [&](CardSuit suit, int rank) {
        for (int c = 0; c < 52; ++c)
            if (f.table().Face(c)._poolName == suit && f.table().Face(c)._cardNum == rank) return c;
        return -1;
    };
    for (const auto& [suit, rank, to, what] : std::initializer_list<Tap>{
             {CardSuit::HEART, 1, Pile::Foundation(0), "the Ace of hearts to the first empty foundation"},
             {CardSuit::SPADE, 9, Pile::Line(0), "the 9 it uncovered onto the first 10 it fits, not the empty line"},
             {CardSuit::SPADE, 9, Pile::Line(5), "the same 9 again: its own line skipped, onto the next 10"},
             {CardSuit::CLOVER, 13, Pile::Line(1), "the King of clubs to the first empty line"},
         }) {
        const int card = cardOf(suit, rank);
        ASSERT_GE(card, 0) << what;
        ASSERT_TRUE(f.table().IsMovable(card)) << what;
        klondike::Table expected = f.table();
        expected.Apply({klondike::MoveKind::ToPile, static_cast<std::int8_t>(card), to});
        const engine::Vector2 at = f.Grab(card);
        f.world.TouchDown(at);
        f.world.RunFrames(1);
        f.world.TouchUp(at);
        f.Settle();
        EXPECT_EQ(f.table().ZoneOf(card), to.zone) << what;
        EXPECT_EQ(f.table().PileOf(card), to.index) << what;
        EXPECT_TRUE(f.table() == expected) << what;
        f.ExpectAtRest();
    }
}

// A tap earns the combo steps a drop earns: a card sent home to its foundation counts, whether a finger dragged it
// there or a tap sent it.
TEST_P(CardTableTest, ATapToAFoundationCountsAComboStep) {
    std::optional<klondike::Move> tap;
    for (int i = 0; i < 80 && !tap; ++i) {
        for (int c = 0; c < 52 && !tap; ++c)
            if (f.table().IsMovable(c) && f.table().ZoneOf(c) != Zone::RESULT)
                if (auto t = klondike::TapTarget(f.table(), c); t && t->to.zone == Zone::RESULT) tap = t;
        if (!tap) f.TapStock();
    }
    ASSERT_TRUE(tap);
    const int before = f.cards->Match().Combo();
    const engine::Vector2 at = f.Grab(tap->card);
    f.world.TouchDown(at);
    f.world.RunFrames(1);
    f.world.TouchUp(at);
    f.Settle();
    ASSERT_EQ(f.table().ZoneOf(tap->card), Zone::RESULT);
    EXPECT_GT(f.cards->Match().Combo(), before) << "the tapped card reached its foundation";
}

TEST_P(CardTableTest, TheStockDrawsAndRecycles) {
    const bool three = std::get<0>(GetParam()) == GameMode::Three;
    const int stock = f.table().StockListSize();
    int taps = 0;
    while (f.table().HiddenStockCount() > 0 && taps < 30) {
        const int hidden = f.table().HiddenStockCount();
        f.TapStock();
        ++taps;
        EXPECT_EQ(f.table().HiddenStockCount(), std::max(0, hidden - (three ? 3 : 1)));
        f.ExpectAtRest();
    }
    EXPECT_EQ(f.table().Turned(), stock);
    f.TapStock();  // the empty stock's slot turns the waste back
    EXPECT_EQ(f.table().Turned(), 0);
    EXPECT_EQ(f.table().HiddenStockCount(), stock);
    f.ExpectAtRest();
}

TEST_P(CardTableTest, AReleaseRefusedMidAnimationOrASecondTouchLeavesNoCardInFlight) {
    const int card = f.table().LineTop(6);
    const engine::Vector2 from = f.Grab(card);
    // Held, and a move starts playing before the finger comes up: the release is refused and the card goes home.
    f.world.TouchDown(from);
    f.world.RunFrames(1);
    f.world.TouchMove(from + engine::Vector2{-40, 80});
    f.world.RunFrames(1);
    ASSERT_TRUE(f.Card(card)->IsOnPress());
    f.cards->SetCardProcessing(true);
    f.world.TouchUp(from + engine::Vector2{-40, 80});
    f.world.RunFrames(1);
    f.cards->SetCardProcessing(false);
    f.Settle();
    f.ExpectAtRest();

    // A second finger on the held card, and on another card, comes and goes; the first one still owns the drag.
    const int other = f.table().LineTop(0);
    f.world.TouchDown(from, 0);
    f.world.RunFrames(1);
    f.world.TouchMove(from + engine::Vector2{-60, 60}, 0);
    f.world.RunFrames(1);
    f.world.TouchDown(f.Grab(other), 1);
    f.world.RunFrames(1);
    f.world.TouchUp(f.Grab(other), 1);
    f.world.RunFrames(1);
    EXPECT_TRUE(f.Card(card)->IsOnPress()) << "the first finger still holds it";
    EXPECT_FALSE(f.Card(other)->IsOnPress());
    f.world.TouchUp(from + engine::Vector2{-60, 60}, 0);
    f.Settle();
    f.ExpectAtRest();
}

INSTANTIATE_TEST_SUITE_P(ModesAndHands, CardTableTest,
                         ::testing::Combine(::testing::Values(GameMode::One, GameMode::Three),
                                            ::testing::Values(CardPos::Left, CardPos::Right)));

// A card of a deck whose atlas is missing still shows: every sprite draws the labelled placeholder.
TEST(CardSkin, AMissingDeckAtlasDrawsPlaceholders) {
    CardTableFixture f(GameMode::One, CardPos::Right, 999);
    f.world.RunFrames(2);
    const CCard* card = f.Card(f.table().LineTop(6));
    ASSERT_NE(card, nullptr);
    int quads = 0;
    for (const auto& q : f.world.world().drawList().quads)
        if (q.sourceId == card->_frontSpr->GetInstanceID()) ++quads;
    EXPECT_GT(quads, 1) << "the placeholder box and its label";
}

// The picture is a table, not one flat colour.
void ExpectNotFlat(const test::ScreenPicture& picture, const char* name) {
    EXPECT_LT(picture.LargestColourShare(), 0.85f) << name << " is mostly one colour";
}

TEST(CardScreens, DealtDragAndLeftHandedTables) {
    {
        CardTableFixture f(GameMode::One, CardPos::Right);
        f.SaveScreenshot("table_dealt.png");
        const test::ScreenPicture dealt = test::TakeScreenPicture(f.world);
        ExpectNotFlat(dealt, "table_dealt.png");
        for (int l = 0; l < 7; ++l) {
            const CCard& top = *f.Card(f.table().LineTop(l));
            test::ExpectReadsWhole(dealt, top, test::TopStrip(f, top, nullptr),
                                   "on top of line " + std::to_string(l + 1));
        }
        const int card = f.table().LineTop(3);
        const engine::Vector2 from = f.Grab(card), rest = f.Screen(f.Card(card)->transform().position());
        f.world.TouchDown(from);
        f.world.RunFrames(1);
        for (int i = 1; i <= 6; ++i) {
            f.world.TouchMove(from + engine::Vector2{20.f * i, 25.f * i});
            f.world.RunFrames(1);
        }
        f.SaveScreenshot("table_drag.png");
        // The held card follows the finger and lies over everything it passes: its face shows whole, nothing of
        // another colour on it.
        const test::ScreenPicture drag = test::TakeScreenPicture(f.world);
        ExpectNotFlat(drag, "table_drag.png");
        const CCard& held = *f.Card(card);
        const engine::Vector2 moved = f.Screen(held.transform().position()) - rest;
        EXPECT_NEAR(moved.x, 120, 8) << "the held card is at the finger";
        EXPECT_NEAR(moved.y, 150, 8) << "the held card is at the finger";
        test::ExpectReadsWhole(drag, held, test::TopStrip(f, held, nullptr), "held");
        const test::StripReading face = test::ReadStrip(drag, test::FaceBox(f, held), test::CardInk(held), 8);
        EXPECT_GE(face.whole, test::ShapesOfRankAndSuit(held) + 1)
            << "the held card's picture too: " << face.Describe();
        EXPECT_LE(face.opposite, 2) << "nothing lies on the held card: " << face.Describe();
        f.world.TouchUp(from + engine::Vector2{120, 150});
        f.Settle();
    }
    {
        CardTableFixture f(GameMode::Three, CardPos::Left);
        f.TapStock();
        f.TapStock();
        f.SaveScreenshot("table_left_handed.png");
        const test::ScreenPicture left = test::TakeScreenPicture(f.world);
        ExpectNotFlat(left, "table_left_handed.png");
        // The left hand's table: the stock on the left, the waste fanned out to its right, each card readable.
        const klondike::Table& table = f.table();
        ASSERT_GE(table.Turned(), 3);
        ASSERT_GE(table.StockTop(), 0);
        const float stock = f.Screen(f.Card(table.StockTop())->transform().position()).x;
        EXPECT_LT(stock, f.Screen(f.Card(table.WasteCard(2))->transform().position()).x);
        EXPECT_LT(stock, 270) << "the stock lies on the left half";
        const CCard& wasteTop = *f.Card(table.WasteCard(0));
        test::ExpectReadsWhole(left, wasteTop, test::TopStrip(f, wasteTop, nullptr), "on top of the waste");
        for (int k = 1; k < 3; ++k) {
            const CCard& under = *f.Card(table.WasteCard(k));
            test::ExpectReadsWhole(left, under, test::LeftStrip(f, under, *f.Card(table.WasteCard(k - 1))),
                                   "under the waste's top");
        }
    }
}

}  // namespace
