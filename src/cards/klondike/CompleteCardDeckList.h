#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The suit of a dealt card. The numbers are the pool kinds of the card objects (SPADE 2 .. HEART 5), so the card
// layer hands them to the pool as they are; DIAMOND and HEART are red.
enum class CardSuit : int { SPADE = 2, DIAMOND = 3, CLOVER = 4, HEART = 5 };

constexpr bool IsRedSuit(CardSuit suit) {
    return suit == CardSuit::DIAMOND || suit == CardSuit::HEART;
}

// One card of a deal.
struct CompleteCardInfo {
    CardSuit _poolName = CardSuit::SPADE;
    int _cardNum = 1;  // 1 (Ace) .. 13 (King)

    friend bool operator==(const CompleteCardInfo&, const CompleteCardInfo&) = default;
};

// One parsed deal: entries 0 to 27 are the tableau cards in deal order (row by row), 28 to 51 the stock from the
// bottom of the pile to its top.
//
// Text form: 28 items, '/', 24 items; an item is a suit letter (C, S, D or H), ':' and a rank 1 to 13; items are
// separated by ','. Line breaks and tabs anywhere are ignored, so deal files may wrap freely; text after a second
// '/' is ignored, as the shipped deal files have always been read.
struct CompleteCardDeckList {
    static constexpr std::size_t kTableauCount = 28;
    static constexpr std::size_t kStockCount = 24;
    static constexpr std::size_t kCardCount = kTableauCount + kStockCount;

    std::array<CompleteCardInfo, kCardCount> _dataList{};

    // The deal of the text, or std::nullopt when it is not a full deck of 52 distinct cards in the form above
    // (a wrong item count, an unknown suit letter, a rank outside 1 to 13, a repeated card, stray characters).
    static std::optional<CompleteCardDeckList> Parse(std::string_view text);

    friend bool operator==(const CompleteCardDeckList&, const CompleteCardDeckList&) = default;
};
