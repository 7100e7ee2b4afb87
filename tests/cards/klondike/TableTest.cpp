/*
 * Checks the rules of Table: the deal, which drops are allowed, the score of draws, passes and
 * foundation moves, and undo. Fixed positions come from OrderedDeal or TableBuilder, while the
 * undo test plays seeded random games. Moves go through Apply, which changes the table and returns
 * a record; Undo takes such a record back, so records must be undone newest first.
 */
#include "cards/klondike/Table.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "TableBuilder.h"
#include "cards/klondike/Random.h"
#include "cards/klondike/Search.h"
#include "cards/klondike/Shuffle.h"

namespace klondike {
namespace {

using test::CardOf;
using test::TableBuilder;

// Card i has the suit i / 13 + 2 and the rank i % 13 + 1, so a card's index tells its face: 51 is
// the King of hearts.
CompleteCardDeckList OrderedDeal() {
    CompleteCardDeckList deal;
    for (int i = 0; i < kCardCount; ++i) deal._dataList[i] = {static_cast<CardSuit>(i / 13 + 2), i % 13 + 1};
    return deal;
}

TEST(TableDeal, LinesGrowByOneWithOnlyTheirLastCardFaceUp) {
    const Table t = Table::Deal(OrderedDeal(), DrawMode::One);
    int index = 0;
    for (int row = 0; row < kLineCount; ++row)
        for (int line = row; line < kLineCount; ++line, ++index) {
            EXPECT_EQ(t.LineCard(line, row), index);
            EXPECT_EQ(t.IsFaceUp(index), line == row) << index;
        }
    for (int line = 0; line < kLineCount; ++line) EXPECT_EQ(t.LineSize(line), line + 1);
    EXPECT_EQ(t.StockListSize(), kStockCount);
    // The stock holds cards 28 to 51 and is turned from the end, so the last card of the deal
    // comes first.
    EXPECT_EQ(t.StockTop(), 51);
    EXPECT_EQ(t.Turned(), 0);
    EXPECT_EQ(t.Score(), 0);
}

// One drop to try: `card` is a face, looked up after the table is built, and `ok` tells whether
// the table must allow the move.
struct DropCase {
    const char* what;
    TableBuilder table;
    std::string card;
    Pile to;
    bool ok;
};

TEST(TableRules, DropBySourceAndTarget) {
    auto lines = [](std::array<std::vector<std::string>, kLineCount> l) {
        TableBuilder b;
        b.lines = l;
        return b;
    };
    // The tables below are copies of this one with a few piles changed, so a change here reaches
    // their cases too.
    TableBuilder withFoundations = lines({{{"S9"}, {"H10"}, {"D8"}, {}, {"K13"}, {"h2", "S13"}, {"C4"}}});
    withFoundations.foundationTops = {3, 0, 0, 0};  // spades to 3
    TableBuilder withWaste = withFoundations;
    // The waste is listed top first: the 4 of spades can be played and the 9 of diamonds lies
    // under it.
    withWaste.waste = {"S4", "D9"};
    TableBuilder fromFoundation = withFoundations;
    // Fills the empty line with a red 4, the target that the 3 of spades from the foundation
    // needs.
    fromFoundation.lines[3] = {"H4"};
    TableBuilder spadeFour = withFoundations;
    spadeFour.lines[3] = {"S4"};
    spadeFour.foundationTops = {3, 3, 0, 0};  // spades and diamonds to 3
    TableBuilder diamondAce = lines({{{"D2", "C1"}, {}, {}, {}, {}, {}, {"C13"}}});
    diamondAce.foundationTops = {0, 1, 0, 0};  // the 2 of diamonds would go up but for the Ace on it
    // Cases that name fewer than seven lines leave the others empty. Unnamed cards lie face down
    // under the named ones, so a moved card may have hidden cards below it.
    for (auto& [what, b, card, to, ok] : std::vector<DropCase>{
             {"red on black one higher", lines({{{"S9"}, {"H8"}}}), "H8", Pile::Line(0), true},
             {"same colour", lines({{{"S9"}, {"C8"}}}), "C8", Pile::Line(0), false},
             {"two lower", lines({{{"S9"}, {"H7"}}}), "H7", Pile::Line(0), false},
             {"a run moves by its bottom card", lines({{{"S9"}, {"h1", "H8", "C7"}}}), "H8", Pile::Line(0), true},
             {"a hidden card never moves", lines({{{"S9"}, {"h8", "C7"}}}), "H8", Pile::Line(0), false},
             {"King to an empty line", withFoundations, "S13", Pile::Line(3), true},
             {"Queen to an empty line", lines({{{"H12"}, {}, {}, {}, {}, {}, {"C13"}}}), "H12", Pile::Line(1), false},
             {"onto its own line", lines({{{"S9", "H8"}, {}, {}, {}, {}, {}, {"C13"}}}), "H8", Pile::Line(0), false},
             {"line top onto its foundation", withFoundations, "C4", Pile::Foundation(0), false},
             {"spade 4 onto spade 3", spadeFour, "S4", Pile::Foundation(0), true},
             {"spade 4 onto diamond 3", spadeFour, "S4", Pile::Foundation(1), false},
             {"spade 9 onto spade 3", spadeFour, "S9", Pile::Foundation(0), false},
             {"a 4 onto an empty foundation", lines({{{"S4"}, {}, {}, {}, {}, {}, {"C13"}}}), "S4", Pile::Foundation(0),
              false},
             {"Ace to an empty foundation", lines({{{"D1"}, {}, {}, {}, {}, {}, {"C13"}}}), "D1", Pile::Foundation(2),
              true},
             {"a run never goes up", diamondAce, "D2", Pile::Foundation(1), false},
             {"waste top onto a line", withWaste, "S4", Pile::Line(2), false},
             {"waste top onto its foundation", withWaste, "S4", Pile::Foundation(0), true},
             {"only the waste top moves", withWaste, "D9", Pile::Line(0), false},
             {"foundation top back to a line", fromFoundation, "S3", Pile::Line(3), true},
             {"foundation top onto the wrong colour", fromFoundation, "S3", Pile::Line(6), false},
             {"a card under a foundation top", fromFoundation, "S2", Pile::Line(3), false},
         }) {
        const Table t = b.Build();
        // The lookup compares faces only, so the hidden card laid out as "h8" is found as "H8".
        // The letter's case matters only when the table is built.
        EXPECT_EQ(t.CanMoveTo(CardOf(t, card), to), ok) << what;
    }
}

TEST(TableScore, DrawAndRecycleInBothModes) {
    for (const DrawMode mode : {DrawMode::One, DrawMode::Three}) {
        Table t = Table::Deal(OrderedDeal(), mode);
        // Starts above 0 so that the cost of a pass shows; at 0 the floor would hide it.
        t.SetScore(10);
        int draws = 0;
        while (t.CanDraw()) {
            const auto r = t.Apply({MoveKind::Draw});
            // The 24 stock cards divide evenly by three, so no draw of this first pass comes up
            // short.
            EXPECT_EQ(r.drawCount, mode == DrawMode::One ? 1 : 3);
            ++draws;
        }
        EXPECT_EQ(draws, mode == DrawMode::One ? 24 : 8);
        // Cards are turned from 51 down to 28 in both modes, so 28 ends on top of the waste.
        EXPECT_EQ(t.WasteTop(), 28);
        ASSERT_TRUE(t.CanRecycle());
        t.Apply({MoveKind::Recycle});
        EXPECT_EQ(t.Score(), 7) << "a pass with nothing played costs coin4";
        EXPECT_EQ(t.StockTop(), 51) << "the next pass turns the same order";
        t.Apply({MoveKind::Draw});
        const int top = t.WasteTop();
        // The top is 51 after a single draw and 49 after a draw of three, a King or a Jack of
        // hearts. It takes one card out of the waste, which is what makes this pass free.
        t.Apply({MoveKind::Magic, static_cast<std::int8_t>(top), Pile::Foundation(0)});  // any card may leave
        while (t.CanDraw()) t.Apply({MoveKind::Draw});
        t.Apply({MoveKind::Recycle});
        // The card sent up earned 5, and 7 + 5 = 12 remains because the recycle costs nothing.
        EXPECT_EQ(t.Score(), 12) << "a pass in which a card left the waste is free";
        while (t.CanDraw()) t.Apply({MoveKind::Draw});
        // Nothing left the waste in this pass, so it costs 3 again and the score falls to 9.
        t.Apply({MoveKind::Recycle});
        t.Apply({MoveKind::Draw});
        while (t.CanDraw()) t.Apply({MoveKind::Draw});
        // Four more passes at 3 each give 6, 3, 0 and 0: the last would reach -3 without the
        // floor.
        for (int i = 0; i < 4; ++i) {
            t.Apply({MoveKind::Recycle});
            while (t.CanDraw()) t.Apply({MoveKind::Draw});
        }
        EXPECT_EQ(t.Score(), 0) << "never below 0";
    }
}

TEST(TableScore, ThreeCardDrawTakesWhatIsLeft) {
    TableBuilder b;
    b.mode = DrawMode::Three;
    // Keeps unnamed cards out of the stock, so it holds only the one or two cards named in the
    // loop. The seven lines take the rest.
    b.stockFiller = 0;
    b.lines = {{{"S13"}, {"H13"}, {"D13"}, {"C13"}, {"S12"}, {"H12"}, {"D12"}}};
    for (int hidden : {2, 1}) {
        b.stock = hidden == 2 ? std::vector<std::string>{"h1", "h2"} : std::vector<std::string>{"h1"};
        Table t = b.Build();
        EXPECT_EQ(t.Apply({MoveKind::Draw}).drawCount, hidden);
        EXPECT_FALSE(t.CanDraw());
    }
}

// The score steps come from the remote configuration: a sum past either end of int stops there instead of
// wrapping, and the score stays at 0 or more.
TEST(TableScore, StepsFromOutsideSaturateTheScore) {
    TableBuilder b;
    b.lines = {{{"S9"}, {"H10"}, {"D8"}, {"H4"}, {"K13"}, {"h2", "S13"}, {"C4"}}};
    b.foundationTops = {3, 0, 0, 0};  // spades to 3
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int coin2;
        int before;  // the score before each move
        int afterDown;
        int afterUp;
    };
    // coin2 is subtracted on the way down and added on the way up. With kMin and a score of 10,
    // going down gives 10 + 2147483648, which is past the end of int and stops at kMax; going up
    // gives a negative sum and stops at 0.
    for (const auto& [coin2, before, afterDown, afterUp] : std::vector<Case>{
             {5, 10, 5, 15},
             {kMax, 10, 0, kMax},
             {kMax, kMax, 0, kMax},
             {kMin, 10, kMax, 0},
             {kMin, kMax, kMax, 0},
         }) {
        Table t = b.Build();
        ScoreValues values;
        values.coin2 = coin2;
        t.SetValues(values);
        const auto card = static_cast<std::int8_t>(CardOf(t, "S3"));
        t.SetScore(before);
        t.Apply({MoveKind::ToPile, card, Pile::Line(3)});
        EXPECT_EQ(t.Score(), afterDown) << "coin2 " << coin2 << " from " << before << ", off the foundation";
        // The score is set again so that both moves start from `before`; otherwise the second
        // result would depend on the first.
        t.SetScore(before);
        t.Apply({MoveKind::ToPile, card, Pile::Foundation(0)});
        EXPECT_EQ(t.Score(), afterUp) << "coin2 " << coin2 << " from " << before << ", onto the foundation";
    }
    Table t = b.Build();
    t.AddScore(kMax);
    // The first call already fills the score, so the second must leave it at kMax and not wrap.
    t.AddScore(kMax);
    EXPECT_EQ(t.Score(), kMax) << "a combo bonus on a full score";
}

// Random legal play and undo of all of it returns the very table, score and passes included.
TEST(TableUndo, RoundTripOverSeededPlay) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // The seed fixes the deal and every choice after it, so a seed named in a failure message
        // replays the same game. Odd seeds draw one card and even seeds three.
        SeededRandom random(seed);
        const DrawMode mode = seed % 2 ? DrawMode::One : DrawMode::Three;
        Table t = Table::Deal(RandomDeal(random), mode);
        std::vector<Table> before;
        std::vector<MoveRecord> records;
        MoveList moves;
        for (int step = 0; step < 300; ++step) {
            LegalMoves(t, moves);
            std::vector<Move> all(moves.begin(), moves.end());
            // Magic and auto-complete moves are added to the list from LegalMoves only now and
            // then, so that they are undone too without crowding out ordinary play.
            if (auto m = FindMagic(t); m && random.Range(0, 20) == 0) all.push_back(*m);
            if (auto m = FindAutoCompleteMove(t); m && random.Range(0, 10) == 0) all.push_back(*m);
            if (all.empty()) break;
            // Range must leave out its upper bound here, as size() itself would index past the
            // end.
            const Move m = all[random.Range(0, int(all.size()))];
            ASSERT_TRUE(t.IsLegal(m));
            // The copy is taken before Apply, so before[i] is the table that undoing records[i]
            // must give back.
            before.push_back(t);
            records.push_back(t.Apply(m));
        }
        // Newest first, with both lists shortened together. A refused undo ends the test, because
        // each earlier record fits only the table left by undoing the later ones.
        while (!records.empty()) {
            ASSERT_TRUE(t.Undo(records.back())) << "seed " << seed << " move " << records.size();
            EXPECT_EQ(t, before.back()) << "seed " << seed << " move " << records.size();
            records.pop_back();
            before.pop_back();
        }
    }
}

TEST(TableUndo, RefusesARecordOfAnotherTable) {
    Table t = Table::Deal(OrderedDeal(), DrawMode::One);
    const Table start = t;
    auto r = t.Apply({MoveKind::Draw});
    ASSERT_TRUE(t.Undo(r));
    // After the first undo the waste is empty again, so the record no longer fits the table. The
    // refusal must also leave the table unchanged, which the comparison with `start` checks.
    EXPECT_FALSE(t.Undo(r)) << "the same draw twice";
    EXPECT_EQ(t, start);
}

}  // namespace
}  // namespace klondike
