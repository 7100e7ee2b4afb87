/*
 * Turns the text of a deal into 52 checked cards or nothing. Parse strips line breaks and tabs,
 * cuts the text at the slashes, has ParseHalf fill each part of the list through ParseItem, and
 * last rejects repeated cards.
 */
#include "cards/klondike/CompleteCardDeckList.h"

#include <bitset>
#include <string>

namespace {

// Spaces are not dropped here: ParseItem allows them only around the letter and rank, so "1 2" is
// not read as 12.
bool IsIgnored(char c) {
    return c == '\n' || c == '\r' || c == '\t';
}

std::optional<CardSuit> SuitOfLetter(char letter) {
    switch (letter) {
        case 'C':
            return CardSuit::CLOVER;
        case 'S':
            return CardSuit::SPADE;
        case 'D':
            return CardSuit::DIAMOND;
        case 'H':
            return CardSuit::HEART;
        default:
            return std::nullopt;
    }
}

// One item, a suit letter and a rank with spaces around either and a '+' before the rank: " S : +12 ". The rank
// is one or two digits, 1 to 13 ("01" is 1), as the deal files' first reader took it.
std::optional<CompleteCardInfo> ParseItem(std::string_view item) {
    const char* p = item.data();
    const char* const end = p + item.size();
    const auto skipSpaces = [&] {
        while (p < end && *p == ' ') ++p;
    };
    const auto digit = [&] { return p < end && *p >= '0' && *p <= '9'; };
    skipSpaces();
    if (p == end) return std::nullopt;
    const auto suit = SuitOfLetter(*p++);
    skipSpaces();
    if (!suit || p == end || *p++ != ':') return std::nullopt;
    skipSpaces();
    if (p < end && *p == '+') ++p;
    if (!digit()) return std::nullopt;
    int rank = *p++ - '0';
    if (digit()) rank = rank * 10 + (*p++ - '0');
    skipSpaces();
    // Leftover characters fail the item, so a third digit as in "S:123" is rejected.
    if (p != end || rank < 1 || rank > 13) return std::nullopt;
    return CompleteCardInfo{*suit, rank};
}

// Parses one half of a deal into out[first, first + count); false unless it holds exactly `count` good items.
bool ParseHalf(std::string_view half, CompleteCardDeckList& deal, std::size_t first, std::size_t count) {
    std::size_t n = 0;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= half.size(); ++at) {
        // The end of the text closes the last item as a comma would. An empty half or a trailing
        // comma therefore yields an empty item, which fails.
        if (at < half.size() && half[at] != ',') continue;
        const auto item = ParseItem(half.substr(start, at - start));
        // Checked before the write, so a surplus item cannot spill past this half's share of the
        // list.
        if (!item || n == count) return false;
        deal._dataList[first + n++] = *item;
        start = at + 1;
    }
    return n == count;
}

// Numbers the cards 0 to 51 by suit, then rank: the ace of spades is 0, the five of clovers 2 * 13
// + 4 = 30, the king of hearts 51.
int CardKey(const CompleteCardInfo& card) {
    return (static_cast<int>(card._poolName) - 2) * 13 + card._cardNum - 1;
}

}  // namespace

std::optional<CompleteCardDeckList> CompleteCardDeckList::Parse(std::string_view text) {
    std::string clean(text.size(), '\0');
    std::size_t kept = 0;
    for (char c : text) {
        clean[kept] = c;
        // Advances only past kept characters, so the next one overwrites an ignored one.
        kept += !IsIgnored(c);
    }
    const std::string_view all(clean.data(), kept);
    const auto slash = all.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto tableau = all.substr(0, slash);
    // Without a second slash the length becomes huge and substr cuts it to the end of the text.
    const auto stock = all.substr(slash + 1, all.find('/', slash + 1) - (slash + 1));

    CompleteCardDeckList deal;
    if (!ParseHalf(tableau, deal, 0, kTableauCount)) return std::nullopt;
    if (!ParseHalf(stock, deal, kTableauCount, kStockCount)) return std::nullopt;

    // With 52 cards read and only 52 possible, no repeat means a full deck.
    std::bitset<kCardCount> seen;
    for (const auto& card : deal._dataList) {
        const int key = CardKey(card);
        if (seen.test(key)) return std::nullopt;
        seen.set(key);
    }
    return deal;
}
