// Tables rebuilt from a stored match: what play and the items can leave is rebuilt, what no game can reach is not.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TableBuilder.h"
#include "cards/klondike/Table.h"

namespace klondike {
namespace {

using test::CardOf;
using test::FaceOf;
using test::TableBuilder;

// Card i shows face i: suits in CardSuit order, Ace to King.
int Card(const std::string& face) {
    // The Queen of hearts gives (5 - 2) * 13 + 12 - 1 = 50. Restore fills `faces` with the inverse
    // of this formula, so the two must change together.
    const CompleteCardInfo f = FaceOf(face);
    return (static_cast<int>(f._poolName) - 2) * kSuitCardCount + f._cardNum - 1;
}

// Line 0 holds `run` face up on nothing; the foundations hold `foundations`; of the other cards 24 lie face down
// in the stock and the rest in lines 1 to 6, face down under one face-up card each.
std::optional<Table> Restore(const std::vector<std::string>& run,
                             const std::array<std::vector<std::string>, kFoundationCount>& foundations = {}) {
    TableLayout layout;
    std::vector<bool> placed(kCardCount, false);
    for (int c = 0; c < kCardCount; ++c)
        layout.faces[c] = {static_cast<CardSuit>(c / kSuitCardCount + 2), c % kSuitCardCount + 1};
    for (const std::string& face : run) {
        layout.lines[0].push_back(Card(face));
        layout.faceUp[Card(face)] = true;
        placed[Card(face)] = true;
    }
    for (int f = 0; f < kFoundationCount; ++f)
        for (const std::string& face : foundations[f]) {
            layout.foundations[f].push_back(Card(face));
            layout.faceUp[Card(face)] = true;
            placed[Card(face)] = true;
        }
    int line = 1;
    for (int c = 0; c < kCardCount; ++c) {
        if (placed[c]) continue;
        if (layout.stock.size() < static_cast<size_t>(kStockCount)) {
            layout.stock.push_back(c);
            continue;
        }
        layout.lines[line].push_back(c);
        line = line % (kLineCount - 1) + 1;
    }
    // Only the last card of each line is turned up, so these lines hold no face-up run that could
    // decide the result. back() needs a line that is not empty.
    for (int l = 1; l < kLineCount; ++l)
        if (!layout.lines[l].empty()) layout.faceUp[layout.lines[l].back()] = true;
    return Table::FromLayout(layout, DrawMode::One, ScoreValues{});
}

// The cases fit one rule: ranks fall, and colours differ after an odd step and match after an even
// one. Each card taken out of a run skips one change of colour, so King of spades to Jack of
// clovers is possible but King of spades to Jack of hearts is not.
TEST(TableRestore, AFaceUpRunDescendsAsPlayAndTheMagicItemLeaveIt) {
    const struct {
        const char* what;
        std::vector<std::string> run;
        bool restores;
    } cases[] = {
        {"a run built by play", {"S13", "H12", "C11", "D10"}, true},
        {"a run with a gap the magic item left (one card taken)", {"S13", "C11", "D10"}, true},
        {"a run with a gap of two cards taken", {"S13", "H10"}, true},
        {"a lone card of any rank", {"H5"}, true},
        {"Ace to King of spades ascending",
         {"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11", "S12", "S13"},
         false},
        {"one rank up", {"S5", "H6"}, false},
        {"the same rank twice", {"S5", "H5"}, false},
        {"one rank down in the same colour", {"S13", "C12"}, false},
        {"one rank down in the same suit", {"S13", "S12"}, false},
        {"two ranks down in the other colour", {"S13", "H11"}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Restore(c.run).has_value(), c.restores) << c.what;
}

TEST(TableRestore, FoundationsAscendBySuitFromTheAce) {
    const struct {
        const char* what;
        std::vector<std::string> foundation;
        bool restores;
    } cases[] = {
        {"Ace, 2, 3 of hearts", {"H1", "H2", "H3"}, true},
        {"starting with the 2", {"H2", "H3"}, false},
        {"a 2 of another suit on the Ace", {"H1", "D2"}, false},
        {"descending", {"H3", "H2", "H1"}, false},
        {"a rank left out", {"H1", "H3"}, false},
    };
    // The lone King is a run that restores, so the foundation decides the result. Hearts stand in
    // foundation 0 here: a foundation's place does not fix its suit.
    for (const auto& c : cases)
        EXPECT_EQ(Restore({"S13"}, {c.foundation, {}, {}, {}}).has_value(), c.restores) << c.what;
}

TEST(TableRestore, TheMagicItemLeavesSuchAGap) {
    TableBuilder b;
    b.lines[0] = {"S13", "H12", "C11", "D10"};
    b.foundationTops = {0, 0, 0, 11};  // hearts to the Jack: the Queen is next
    Table t = b.Build();
    Move magic;
    magic.kind = MoveKind::Magic;
    magic.card = static_cast<std::int8_t>(CardOf(t, "H12"));
    magic.to = Pile::Foundation(3);
    ASSERT_TRUE(t.IsLegal(magic));
    t.Apply(magic);
    // Positions are counted from the end of the line because of the hidden cards at its start; the
    // check on the size keeps size - 3 from going negative.
    const int size = t.LineSize(0);
    ASSERT_GE(size, 3);
    // King of spades then Jack of clovers is the gap that the restore cases above accept.
    EXPECT_EQ(t.LineCard(0, size - 3), CardOf(t, "S13"));
    EXPECT_EQ(t.LineCard(0, size - 2), CardOf(t, "C11")) << "the cards above slid down onto the King";
    EXPECT_EQ(t.LineCard(0, size - 1), CardOf(t, "D10"));
}

}  // namespace
}  // namespace klondike
