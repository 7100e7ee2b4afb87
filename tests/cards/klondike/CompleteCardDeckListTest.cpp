/*
 * Checks how CompleteCardDeckList::Parse reads the text of a deal. OrderedItems gives a valid deck
 * as separate items, a test changes some items or the joined text, and Join puts the separators
 * in. Line breaks and tabs must not change the result, a few loose spellings of a card are
 * accepted, and a text that is not one full deck split into 28 and 24 cards must give an empty
 * result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/klondike/CompleteCardDeckList.h"

namespace {

// Every card once: spades, diamonds, clovers, hearts, each Ace to King; the '/' after the 28th item.
std::vector<std::string> OrderedItems() {
    std::vector<std::string> items;
    for (char suit : {'S', 'D', 'C', 'H'})
        for (int rank = 1; rank <= 13; ++rank) items.push_back(std::string(1, suit) + ":" + std::to_string(rank));
    return items;
}

// The slash goes in front of item `split`, so 28 leaves items 0 to 27 before it. A split past the
// last index, such as 99, gives commas only.
std::string Join(const std::vector<std::string>& items, std::size_t split = 28) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i == split ? "/" : ",";
        text += items[i];
    }
    return text;
}

TEST(CompleteCardDeckList, ParsesTableauThenStockInOrder) {
    const auto deal = CompleteCardDeckList::Parse(Join(OrderedItems()));
    ASSERT_TRUE(deal);
    struct Case {
        std::size_t index;
        CompleteCardInfo card;
    };
    // Items come 13 to a suit, so index 27 is 2 * 13 + 1, the second clover.
    for (const auto& [index, card] : std::initializer_list<Case>{
             {0, {CardSuit::SPADE, 1}},
             {13, {CardSuit::DIAMOND, 1}},
             {27, {CardSuit::CLOVER, 2}},  // last tableau card
             {28, {CardSuit::CLOVER, 3}},  // bottom of the stock
             {51, {CardSuit::HEART, 13}},  // top of the stock
         }) {
        EXPECT_EQ(deal->_dataList[index], card) << index;
    }
    // The table tests turn a card number into a suit with number / 13 + 2, which works only while
    // the suits run from 2 to 5.
    EXPECT_EQ(static_cast<int>(CardSuit::SPADE), 2);
    EXPECT_EQ(static_cast<int>(CardSuit::HEART), 5);
    EXPECT_TRUE(IsRedSuit(CardSuit::DIAMOND) && IsRedSuit(CardSuit::HEART) && !IsRedSuit(CardSuit::CLOVER));
}

TEST(CompleteCardDeckList, LineBreaksAndTabsAnywhereParseTheSame) {
    const std::string plain = Join(OrderedItems());
    std::string wrapped;
    // Breaks land inside items too: character 99 is the first digit of "D:11", so a '\n' separates
    // its two digits.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        wrapped += plain[i];
        if (i % 5 == 0) wrapped += "\r\n";
        if (i % 7 == 0) wrapped += '\t';
        if (i % 11 == 0) wrapped += '\n';
    }
    ASSERT_NE(wrapped, plain);
    EXPECT_EQ(CompleteCardDeckList::Parse(wrapped), CompleteCardDeckList::Parse(plain));
    // Two failed parses would also compare equal, so success is checked on its own.
    EXPECT_TRUE(CompleteCardDeckList::Parse(wrapped));
}

TEST(CompleteCardDeckList, KeepsTheFilesLenienciesOnly) {
    auto items = OrderedItems();
    // Each replacement spells the card already at that index, so the deck stays complete and only
    // the spelling is tested.
    items[3] = "S: 4 ";  // spaces around the rank, as the first reader took them
    items[4] = "S:+5";
    items[5] = " S :6";  // items are trimmed of spaces
    items[27] = " C:2 ";
    items[6] = "S:07";  // a leading zero, in two digits
    items[7] = "S : +8";
    EXPECT_TRUE(CompleteCardDeckList::Parse(Join(items)));
    EXPECT_TRUE(CompleteCardDeckList::Parse(Join(OrderedItems()) + "/anything after a second slash"));
}

TEST(CompleteCardDeckList, RejectsWhatIsNotAFullDeck) {
    // Swaps one item and keeps the count at 52, so a refusal comes from the item itself and not
    // from a missing card.
    const auto with = [](std::size_t index, const std::string& item) {
        auto items = OrderedItems();
        items[index] = item;
        return Join(items);
    };
    auto withoutLast = OrderedItems();
    withoutLast.pop_back();
    struct Case {
        const char* what;
        std::string text;
    };
    // Several bad items sit where a looser reading would complete the deck: "S:1 3" replaces the
    // King at index 12, so dropping the space would make the text valid.
    for (const auto& [what, text] : std::initializer_list<Case>{
             {"empty", ""},
             {"no slash", Join(OrderedItems(), 99)},
             {"27 + 25 cards", Join(OrderedItems(), 27)},
             {"29 + 23 cards", Join(OrderedItems(), 29)},
             {"51 cards", Join(withoutLast)},
             {"53 cards", Join(OrderedItems()) + ",S:1"},
             {"a repeated card", with(1, "S:1")},
             {"unknown suit letter", with(0, "X:1")},
             {"lower-case suit", with(0, "s:1")},
             {"two letters", with(0, "SS:1")},
             {"rank 0", with(0, "S:0")},
             {"rank 14", with(0, "S:14")},
             {"rank not a number", with(0, "S:A")},
             {"negative rank", with(0, "S:-1")},
             {"no colon", with(0, "S1")},
             {"two colons", with(0, "S:1:1")},
             {"empty item", with(0, "")},
             {"trailing comma", Join(OrderedItems()) + ","},
             {"a NUL inside", with(0, std::string("S:1\0", 4))},
             {"a colon after the rank", with(0, "S:1:")},
             {"a space inside the rank", with(12, "S:1 3")},
             {"two plus signs", with(4, "S:++5")},
             {"a plus sign after the rank", with(4, "S:5+")},
             {"a plus sign alone", with(0, "S:+")},
             {"three digits", with(12, "S:013")},
             {"a space between the suits' letters", with(0, "S S:1")},
             {"no suit", with(0, ":1")},
             {"only spaces", with(0, "   ")},
             {"a space after the plus sign", with(7, "S:+ 8")},
         }) {
        EXPECT_FALSE(CompleteCardDeckList::Parse(text)) << what;
    }
}

}  // namespace
