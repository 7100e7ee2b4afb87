#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CompleteCardDeckList;

// The deal generator's own card vocabulary: small integers that index tables, so the solver's inner loop never
// touches a string or an enum of the game.
namespace dealgen {

// suit × 13 + rank − 1, suits in the order of the game's pool kinds: 0 spades, 1 diamonds, 2 clovers, 3 hearts.
// Odd suits are red.
using Card = std::uint8_t;
constexpr int kCardCount = 52;
constexpr int kTableauCount = 28;
constexpr int kStockCount = 24;
constexpr int kColumns = 7;

constexpr int SuitOf(Card c) {
    return c / 13;
}
constexpr int RankOf(Card c) {
    return c % 13 + 1;
}
constexpr bool IsRed(Card c) {
    return (SuitOf(c) & 1) != 0;
}
constexpr Card MakeCard(int suit, int rank) {
    return static_cast<Card>(suit * 13 + rank - 1);
}
// The one other card of the same rank and colour.
constexpr Card TwinOf(Card c) {
    return MakeCard(SuitOf(c) ^ 2, RankOf(c));
}
// Whether `card` may lie on `onto` in the tableau: one rank lower, the other colour.
constexpr bool Stacks(Card card, Card onto) {
    return RankOf(onto) == RankOf(card) + 1 && IsRed(card) != IsRed(onto);
}

// 52 cards in the deal files' order: 0 to 27 the tableau row by row (row r deals one card to each column r to 6),
// 28 to 51 the stock from the bottom of the pile to its top.
using Deal = std::array<Card, kCardCount>;

// Where deal index `index` (0 to 27) lies: its column and its row (0 the bottom card of the column).
struct TableauPlace {
    int column;
    int row;
};
TableauPlace TableauPlaceOf(int index);
int TableauIndexOf(int column, int row);

// "C:11" and its reverse; the reverse answers std::nullopt for anything but a well-formed item.
std::string CardText(Card c);
std::optional<Card> CardFromText(std::string_view text);

// The deal text of the deal files: 28 items, '/', 24 items, separated by ','.
std::string DealText(const Deal& deal);
std::optional<Deal> DealFromText(std::string_view text);
Deal DealOf(const ::CompleteCardDeckList& parsed);

// A small generator of our own (SplitMix64), so the deals do not depend on the standard library's engines.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : _state(seed) {}
    std::uint64_t Next();
    // Uniform in [0, n), by rejection so that no value is favoured.
    std::uint32_t Below(std::uint32_t n);
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t _state;
};

// A uniformly shuffled deck (Fisher-Yates over the ordered deck).
Deal ShuffledDeal(SplitMix64& rng);

// One step of a solution: move `card` (with every card stacked on it, or first turning the stock until it is the
// top waste card) to column `to` (0 to 6) or, with kToFoundation, to its foundation.
struct SolutionMove {
    Card card;
    std::uint8_t to;
    friend bool operator==(const SolutionMove&, const SolutionMove&) = default;
};
constexpr std::uint8_t kToFoundation = 7;

// Two characters a move: the card as a letter ('A'..'Z' for 0 to 25, 'a'..'z' for 26 to 51) and '0'..'6' or 'f'.
std::string EncodeSolution(std::span<const SolutionMove> moves);
std::optional<std::vector<SolutionMove>> DecodeSolution(std::string_view text);

}  // namespace dealgen
