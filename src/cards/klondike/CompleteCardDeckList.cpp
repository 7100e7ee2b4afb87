#include "cards/klondike/CompleteCardDeckList.h"

#include <bitset>
#include <string>

namespace {

bool IsIgnored(char c) {
    return c == '\n' || c == '\r' || c == '\t';
}

std::optional<CardSuit> SuitOfLetter(std::string_view letter) {
    if (letter.size() != 1) return std::nullopt;
    switch (letter[0]) {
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

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A decimal rank 1 to 13; surrounding spaces and a leading '+' are accepted, as the deal files' first reader did.
std::optional<int> ParseRank(std::string_view text) {
    text = TrimSpaces(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.size() > 2) return std::nullopt;
    int rank = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        rank = rank * 10 + (c - '0');
    }
    if (rank < 1 || rank > 13) return std::nullopt;
    return rank;
}

std::optional<CompleteCardInfo> ParseItem(std::string_view item) {
    item = TrimSpaces(item);
    const auto colon = item.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto rankText = item.substr(colon + 1);
    if (rankText.find(':') != std::string_view::npos) return std::nullopt;
    const auto suit = SuitOfLetter(TrimSpaces(item.substr(0, colon)));
    const auto rank = ParseRank(rankText);
    if (!suit || !rank) return std::nullopt;
    return CompleteCardInfo{*suit, *rank};
}

// Parses one half of a deal into out[first, first + count); false unless it holds exactly `count` good items.
bool ParseHalf(std::string_view half, CompleteCardDeckList& deal, std::size_t first, std::size_t count) {
    std::size_t n = 0;
    while (true) {
        const auto comma = half.find(',');
        const auto item = ParseItem(half.substr(0, comma));
        if (!item || n == count) return false;
        deal._dataList[first + n++] = *item;
        if (comma == std::string_view::npos) break;
        half.remove_prefix(comma + 1);
    }
    return n == count;
}

int CardKey(const CompleteCardInfo& card) {
    return (static_cast<int>(card._poolName) - 2) * 13 + card._cardNum - 1;
}

}  // namespace

std::optional<CompleteCardDeckList> CompleteCardDeckList::Parse(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (!IsIgnored(c)) clean.push_back(c);
    }
    const std::string_view all(clean);
    const auto slash = all.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto tableau = all.substr(0, slash);
    const auto stock = all.substr(slash + 1, all.find('/', slash + 1) - (slash + 1));

    CompleteCardDeckList deal;
    if (!ParseHalf(tableau, deal, 0, kTableauCount)) return std::nullopt;
    if (!ParseHalf(stock, deal, kTableauCount, kStockCount)) return std::nullopt;

    std::bitset<kCardCount> seen;
    for (const auto& card : deal._dataList) {
        const int key = CardKey(card);
        if (seen.test(key)) return std::nullopt;
        seen.set(key);
    }
    return deal;
}
