#include "match/lobby/GoldCardSlot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

WeekCardInfo DishOf(int id) {
    return {"dish" + std::to_string(id), 40 + id, 30 + id, 0};
}

// "dish6+" a filled cell of dish 6, "dish6-" an empty one, "." a cell the rule does not reach.
std::string Cells(const OrderedMap<int, int>& rule, const OrderedMap<int, int>& owned) {
    std::string shown;
    for (const auto& cell : GoldCardCells(rule, owned, DishOf)) {
        if (!shown.empty()) shown += ' ';
        shown += cell ? cell->dish.sprName + (cell->filled ? "+" : "-") : ".";
    }
    return shown;
}

TEST(GoldCardSlot, CellsFollowTheRuleAndTheCollection) {
    struct Case {
        OrderedMap<int, int> rule;
        OrderedMap<int, int> owned;
        const char* shown;
    };
    const OrderedMap<int, int> band1 = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
    for (const auto& [rule, owned, shown] : std::initializer_list<Case>{
             // The default rule with ids 1 and 3 held: cells 0 and 2 filled, the others show their grey dishes.
             {band1, {{1, 1}, {3, 1}}, "dish1+ dish2- dish3+ dish4- dish5-"},
             // A card held up to its requirement shows filled; a count above it changes nothing.
             {band1, {{2, 1}, {4, 7}}, "dish1- dish2+ dish3- dish4+ dish5-"},
             // Counts of more than one take as many cells, the held ones first.
             {{{6, 2}, {7, 1}, {8, 2}}, {{6, 1}, {8, 2}}, "dish6+ dish6- dish7- dish8+ dish8+"},
             // Entries below one are skipped; cells the rule does not reach keep what they showed.
             {{{11, 0}, {12, 1}, {13, -2}, {14, 1}}, {}, "dish12- dish14- . . ."},
         }) {
        EXPECT_EQ(Cells(rule, owned), shown);
    }
}

// The remote rule may ask a band for more than five cards: the slot stops at its fifth cell instead of writing past
// its band.
TEST(GoldCardSlot, ARuleAskingForMoreThanFiveCardsStopsAtTheFifthCell) {
    struct Case {
        OrderedMap<int, int> rule;
        OrderedMap<int, int> owned;
        const char* shown;
    };
    for (const auto& [rule, owned, shown] : std::initializer_list<Case>{
             {{{6, 3}, {7, 2}, {8, 2}, {9, 1}}, {{6, 3}, {7, 1}, {9, 1}}, "dish6+ dish6+ dish6+ dish7+ dish7-"},
             {{{16, 9}}, {{16, 4}}, "dish16+ dish16+ dish16+ dish16+ dish16-"},
             {{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}, {}, "dish1- dish1- dish2- dish2- dish3-"},
         }) {
        EXPECT_EQ(Cells(rule, owned), shown);
    }
}

}  // namespace
