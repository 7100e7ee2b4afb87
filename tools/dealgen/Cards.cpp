/*
 * Converts cards, deals and solutions between the small integers the solver works on and the text
 * kept in files, and shuffles new deals. The parsers answer std::nullopt for malformed text, while
 * the writers take their input as valid and check nothing. DecodeSolution reads back what
 * EncodeSolution writes, as both use the same card letters.
 */
#include "Cards.h"

#include <numeric>

#include "cards/klondike/CompleteCardDeckList.h"

namespace dealgen {

namespace {

// Indexed by suit number, so the order must match MakeCard's: 'C' at place 2 is suit 2.
constexpr char kSuitLetters[] = {'S', 'D', 'C', 'H'};

char CardLetter(Card c) {
    return c < 26 ? static_cast<char>('A' + c) : static_cast<char>('a' + (c - 26));
}

std::optional<Card> CardOfLetter(char letter) {
    if (letter >= 'A' && letter <= 'Z') return static_cast<Card>(letter - 'A');
    if (letter >= 'a' && letter <= 'z') return static_cast<Card>(letter - 'a' + 26);
    return std::nullopt;
}

}  // namespace

// Takes off whole rows, each one card shorter than the last, until the rest lies within a row.
// Index 10 loses the 7 cards of row 0, which leaves 3 in row 1; that row starts at column 1, so
// the place is column 4, row 1.
TableauPlace TableauPlaceOf(int index) {
    int row = 0;
    while (index >= kColumns - row) {
        index -= kColumns - row;
        ++row;
    }
    return {row + index, row};
}

// Needs column >= row, as row r starts at column r. Column 4, row 1 gives 7 + 4 - 1 = 10.
int TableauIndexOf(int column, int row) {
    int index = 0;
    for (int r = 0; r < row; ++r) index += kColumns - r;
    return index + column - row;
}

std::string CardText(Card c) {
    return std::string(1, kSuitLetters[SuitOf(c)]) + ":" + std::to_string(RankOf(c));
}

std::optional<Card> CardFromText(std::string_view text) {
    if (text.size() < 3 || text[1] != ':') return std::nullopt;
    int suit = -1;
    for (int s = 0; s < 4; ++s) {
        if (text[0] == kSuitLetters[s]) suit = s;
    }
    int rank = 0;
    for (char c : text.substr(2)) {
        if (c < '0' || c > '9') return std::nullopt;
        rank = rank * 10 + (c - '0');
        // Checked at each digit, so a long run of digits cannot overflow `rank`.
        if (rank > 13) return std::nullopt;
    }
    if (suit < 0 || rank < 1) return std::nullopt;
    return MakeCard(suit, rank);
}

std::string DealText(const Deal& deal) {
    std::string text;
    text.reserve(52 * 5);
    for (int i = 0; i < kCardCount; ++i) {
        if (i > 0) text += i == kTableauCount ? '/' : ',';
        text += CardText(deal[i]);
    }
    return text;
}

std::optional<Deal> DealFromText(std::string_view text) {
    // The game's own parser decides what a deal is; the generator only maps its cards to ours.
    const auto parsed = CompleteCardDeckList::Parse(text);
    if (!parsed) return std::nullopt;
    return DealOf(*parsed);
}

Deal DealOf(const ::CompleteCardDeckList& parsed) {
    Deal deal{};
    for (int i = 0; i < kCardCount; ++i) {
        const auto& info = parsed._dataList[i];
        // The pool kinds of the suits start at 2, which becomes suit 0.
        deal[i] = MakeCard(static_cast<int>(info._poolName) - 2, info._cardNum);
    }
    return deal;
}

std::uint64_t SplitMix64::Next() {
    _state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = _state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t SplitMix64::Below(std::uint32_t n) {
    // The largest multiple of n that fits; n must not be 0. For n = 10 the last six 64-bit values
    // are drawn again, since they would favour the remainders 0 to 5.
    const std::uint64_t limit = (~std::uint64_t{0} / n) * n;
    std::uint64_t v;
    do v = Next();
    while (v >= limit);
    return static_cast<std::uint32_t>(v % n);
}

Deal ShuffledDeal(SplitMix64& rng) {
    Deal deal;
    std::iota(deal.begin(), deal.end(), Card{0});
    // Place i may swap with itself; without that, some orders could never come up.
    for (int i = kCardCount - 1; i > 0; --i) std::swap(deal[i], deal[rng.Below(i + 1)]);
    return deal;
}

// The queen of hearts (card 50) to column 6 becomes "y6".
std::string EncodeSolution(std::span<const SolutionMove> moves) {
    std::string text;
    text.reserve(moves.size() * 2);
    for (const auto& m : moves) {
        text += CardLetter(m.card);
        text += m.to == kToFoundation ? 'f' : static_cast<char>('0' + m.to);
    }
    return text;
}

// Checks the form only; whether the moves are legal shows when they are replayed.
std::optional<std::vector<SolutionMove>> DecodeSolution(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<SolutionMove> moves;
    moves.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto card = CardOfLetter(text[i]);
        const char to = text[i + 1];
        if (!card) return std::nullopt;
        if (to == 'f') {
            moves.push_back({*card, kToFoundation});
        } else if (to >= '0' && to <= '6') {
            moves.push_back({*card, static_cast<std::uint8_t>(to - '0')});
        } else {
            return std::nullopt;
        }
    }
    return moves;
}

}  // namespace dealgen
