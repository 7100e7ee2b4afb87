/*
 * Checks the searches that propose a move (FindHint, TapTarget, FindMagic), one scoring rule, and
 * Shuffle. Positions are mostly written as faces through Lines and TableBuilder, and CardOf turns
 * a face back into the card index that moves use. A search only proposes a move; the table changes
 * when the test passes it to Apply.
 */
#include "cards/klondike/Search.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TableBuilder.h"
#include "cards/klondike/Shuffle.h"

namespace klondike {
namespace {

using test::CardOf;
using test::TableBuilder;

TableBuilder Lines(std::array<std::vector<std::string>, kLineCount> lines) {
    TableBuilder b;
    b.lines = lines;
    return b;
}

TEST(Hint, FollowsTheOrderOfItsSteps) {
    struct Case {
        const char* what;
        TableBuilder table;
        std::optional<std::pair<std::string, Pile>> hint;
    };
    TableBuilder wasteKing = Lines({{{}, {"S5"}, {"D9"}, {}, {"C2"}, {"S3"}, {"C13"}}});
    wasteKing.waste = {"H13"};
    wasteKing.fillerLine = 1;
    TableBuilder aloneKing = Lines({{{"S13"}, {}, {"D9"}, {"H6"}, {"D5"}, {"C2"}, {"C13"}}});
    aloneKing.fillerLine = 2;
    TableBuilder nothing = Lines({{{"S5"}, {"S9"}, {"D9"}, {"D5"}, {"C2"}, {"S3"}, {"C13"}}});
    // In the twin case the 9 of spades could go from one red 10 to the other, but that would only
    // uncover a 10 already face up. In the Aces case the 8 of hearts fits on the 9 of spades, yet
    // the Ace is shown first.
    for (auto& [what, b, hint] : std::vector<Case>{
             {"a King on hidden cards to the first empty line",
              Lines({{{"h4", "S13"}, {"S5"}, {"D9"}, {"H6"}, {}, {"C2"}, {"C13"}}}),
              std::pair{std::string("S13"), Pile::Line(4)}},
             {"a waste King skips line 0 first", wasteKing, std::pair{std::string("H13"), Pile::Line(3)}},
             {"a King alone on its slot is never moved", aloneKing, std::nullopt},
             {"no gain onto a twin", Lines({{{"h1", "D10", "S9"}, {"H10"}, {"S3"}, {"H6"}, {"D5"}, {"C2"}, {"C13"}}}),
              std::nullopt},
             {"Aces first", Lines({{{"S9"}, {"H8"}, {"D1"}, {"H6"}, {"S5"}, {"C2"}, {"C13"}}}),
              std::pair{std::string("D1"), Pile::Foundation(0)}},
             {"nothing to show", nothing, std::nullopt},
         }) {
        const Table t = b.Build();
        const auto found = FindHint(t);
        // Both sides must agree on having a hint before either is dereferenced; when both are
        // empty there is nothing more to compare.
        ASSERT_EQ(found.has_value(), hint.has_value()) << what;
        if (!found) continue;
        EXPECT_EQ(found->card, CardOf(t, hint->first)) << what;
        EXPECT_EQ(found->to, hint->second) << what;
    }
}

TEST(TapTarget, AcesFillTheFoundationsInOrderAndKingsChangeLines) {
    TableBuilder b = Lines({{{"D1"}, {"H1"}, {"S13"}, {}, {"S5"}, {"C2"}, {"C13"}}});
    b.fillerLine = 4;
    Table t = b.Build();
    auto first = TapTarget(t, CardOf(t, "D1"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->to, Pile::Foundation(0));
    t.Apply(*first);
    EXPECT_EQ(TapTarget(t, CardOf(t, "H1"))->to, Pile::Foundation(1));
    EXPECT_EQ(TapTarget(t, CardOf(t, "S13"))->to, Pile::Line(0)) << "a King alone goes to another empty line";
}

TEST(Score, AKingOnItsSlotEarnsNoLineBonusBackAndForth) {
    TableBuilder b = Lines({{{"S13"}, {}, {"D9"}, {"H6"}, {"D5"}, {"C2"}, {"C13"}}});
    // Spades reach the Queen, so the King can go up and come back.
    b.foundationTops = {12, 0, 0, 0};
    Table t = b.Build();
    const int king = CardOf(t, "S13");
    // Each round goes up before it comes down, so the floor at 0 cannot hide a wrong step. A line
    // bonus on any of the three moves would leave the score above 0.
    for (int round = 0; round < 3; ++round) {
        t.Apply({MoveKind::ToPile, static_cast<std::int8_t>(king), Pile::Line(1)});
        t.Apply({MoveKind::ToPile, static_cast<std::int8_t>(king), Pile::Foundation(0)});
        t.Apply({MoveKind::ToPile, static_cast<std::int8_t>(king), Pile::Line(0)});
    }
    EXPECT_EQ(t.Score(), 0) << "up +coin2 and down -coin2 only";
    Table u = Lines({{{"S10"}, {}, {"D9"}, {"H6"}, {"S5"}, {"C2"}, {"C13"}}}).Build();
    u.Apply({MoveKind::ToPile, static_cast<std::int8_t>(CardOf(u, "D9")), Pile::Line(0)});
    EXPECT_EQ(u.Score(), u.Values().coin1) << "another card emptying its line scores";
}

TEST(Magic, TakesTheFirstNeededCardFromUnderHiddenCards) {
    // No foundation is started, so the needed card is an Ace; the Ace of spades lies under a
    // hidden 7 and a King.
    TableBuilder b = Lines({{{"s1", "h7", "S13"}, {"S9"}, {"D9"}, {"H6"}, {"D4"}, {"C2"}, {"C13"}}});
    Table m = b.Build();
    const auto magic = FindMagic(m);
    ASSERT_TRUE(magic);
    const int ace = magic->card;
    EXPECT_EQ(m.Face(ace)._cardNum, 1);
    // Line and size are read before Apply, because afterwards the Ace belongs to a foundation.
    const int line = m.PileOf(ace);
    const int size = m.LineSize(line);
    m.Apply(*magic);
    EXPECT_EQ(m.ZoneOf(ace), Zone::RESULT);
    EXPECT_EQ(m.LineSize(line), size - 1) << "the cards above slid down";
    EXPECT_TRUE(m.IsFaceUp(m.LineTop(line)));
}

TEST(Shuffle, DealsTheHiddenFacesAgainAndLeavesFaceUpCards) {
    SeededRandom random(7);
    Table t = Table::Deal(RandomDeal(random), DrawMode::One);
    for (int i = 0; i < 5; ++i) t.Apply({MoveKind::Draw});
    std::vector<std::pair<int, CompleteCardInfo>> up;
    std::vector<int> hiddenFaces;
    // Five draws move no line card, so 7 cards are face up in the lines and the other 45 faces,
    // the waste included, are to be dealt again. Suit * 20 + rank is unique because ranks stay
    // below 20: the Queen of hearts gives 5 * 20 + 12 = 112.
    for (int c = 0; c < kCardCount; ++c) {
        if (t.ZoneOf(c) == Zone::BOTTOM && t.IsFaceUp(c)) up.push_back({c, t.Face(c)});
        if (t.ZoneOf(c) == Zone::TOP || !t.IsFaceUp(c))
            hiddenFaces.push_back(static_cast<int>(t.Face(c)._poolName) * 20 + t.Face(c)._cardNum);
    }
    const auto outcome = Shuffle(t, random);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->wasteReturned);
    EXPECT_EQ(t.Turned(), 0);
    for (auto [c, face] : up) EXPECT_EQ(t.Face(c), face);
    std::vector<int> after;
    for (int c = 0; c < kCardCount; ++c)
        if (t.ZoneOf(c) == Zone::TOP || !t.IsFaceUp(c))
            after.push_back(static_cast<int>(t.Face(c)._poolName) * 20 + t.Face(c)._cardNum);
    // The faces change places among the cards, so only the sorted lists can be compared.
    std::sort(hiddenFaces.begin(), hiddenFaces.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, hiddenFaces);
    EXPECT_EQ(outcome->lastStockFace, t.Face(t.StockListCard(t.StockListSize() - 1)));
}

}  // namespace
}  // namespace klondike
