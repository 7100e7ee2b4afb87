#pragma once
#include <array>
#include <cstdint>

#include "cards/klondike/CompleteCardDeckList.h"

// The vocabulary of the rules core: plain values with the same numbers the card engine stores (places, slot
// codes, draw modes), so records convert field by field.
namespace klondike {

constexpr int kCardCount = 52;
constexpr int kTableauCount = 28;
constexpr int kStockCount = 24;
constexpr int kLineCount = 7;
constexpr int kFoundationCount = 4;
constexpr int kSuitCardCount = 13;
// A line holds at most 6 hidden cards and a run of 13; 20 is the capacity the card engine has always given it.
constexpr int kLineCapacity = 20;

// Where a card lies; the numbers are CARD_POSITION's.
enum class Zone : std::uint8_t {
    TOP = 0,     // stock and waste
    BOTTOM = 1,  // tableau
    RESULT = 2,  // foundation
};

// The number of a pile inside its zone: a line 0 to 6, a foundation 0 to 3, or kNoLine for the stock and waste.
constexpr int kNoLine = 100;

enum class DrawMode : std::uint8_t { One = 0, Three = 1 };

// Slot codes of the undo records (INDEX_KIND): where a card index 0 to 51 would say "it lay on that card".
namespace code {
constexpr int kWaste = 100;
constexpr int kLineSlot = 101;        // + line
constexpr int kFoundationSlot = 108;  // + foundation
constexpr int kStock = 112;
constexpr bool IsCard(int c) {
    return c >= 0 && c < kCardCount;
}
constexpr bool IsLineSlot(int c) {
    return c >= kLineSlot && c < kLineSlot + kLineCount;
}
constexpr bool IsFoundationSlot(int c) {
    return c >= kFoundationSlot && c < kFoundationSlot + kFoundationCount;
}
}  // namespace code

// A pile a card can be dropped on: a tableau line (its top card, or its empty slot) or a foundation.
struct Pile {
    Zone zone = Zone::BOTTOM;  // BOTTOM or RESULT
    std::int8_t index = 0;     // line 0 to 6, foundation 0 to 3

    static constexpr Pile Line(int line) { return {Zone::BOTTOM, static_cast<std::int8_t>(line)}; }
    static constexpr Pile Foundation(int f) { return {Zone::RESULT, static_cast<std::int8_t>(f)}; }
    friend constexpr bool operator==(Pile, Pile) = default;
};

// The score steps of a match (the card engine's _coin1 to _coin5).
struct ScoreValues {
    int coin1 = 2;   // a hidden card turned up, or a line emptied by its bottom card
    int coin2 = 5;   // a card onto a foundation (taken back when it leaves one for the tableau)
    int coin3 = 1;   // a waste card onto the tableau
    int coin4 = -3;  // a recycle after a pass in which no card left the waste
    int coin5 = 7;   // a combo target completed
    friend constexpr bool operator==(const ScoreValues&, const ScoreValues&) = default;
};

enum class MoveKind : std::uint8_t {
    ToPile,             // a card (with the cards on it) onto a pile: drag, tap-to-move, hint, auto-complete
    Draw,               // the stock's top card (three-card mode: up to three) onto the waste
    Recycle,            // the whole waste back into the stock
    Magic,              // the magic item: a card from anywhere onto the foundation that needs it
    StockToFoundation,  // auto-complete: any stock or waste card onto a foundation, turned up first if hidden
};

// A move asked of the table. `card` is unused by Draw and Recycle.
struct Move {
    MoveKind kind = MoveKind::ToPile;
    std::int8_t card = -1;
    Pile to{};
    friend constexpr bool operator==(Move, Move) = default;
};

// What a move changed, enough to take it back exactly. The fields that share a name with the card engine's undo
// record carry the same codes; a draw of several cards is one record here (the card engine writes one record
// per card).
struct MoveRecord {
    MoveKind kind = MoveKind::ToPile;
    std::int8_t card = 0;             // _myIndex: the moved card; a draw's new top waste card; 0 for a recycle
    std::int16_t from = 0;            // _preIndex: the card it lay on, a slot code, kWaste or kStock
    std::int16_t to = 0;              // _resultIndex: the card it went onto, a slot code; kWaste for a draw
    Zone zone = Zone::TOP;            // _position before the move
    std::int8_t line = kNoLine;       // _lineIndex before the move
    bool wasFaceUp = false;           // _status before the move
    bool parentWasDown = false;       // _parentIsBack: the card it lay on was turned up by the move
    std::uint8_t preArrivals = 0;     // _preResultCount
    std::int8_t drawCount = 0;        // a draw: the cards turned (1 to 3)
    std::int8_t wasteCardNumber = 0;  // a magic move out of the waste: its place 1, 2 or 3
    std::int8_t stackIndex = 0;       // ... and out of the waste stack: its position from the stack's top
    std::int16_t prevPassOut = 0;     // a recycle: the waste departures of the pass it closed
    // A three-card draw: the cards it turned under the new top (second and third from the top), -1 for none.
    std::array<std::int8_t, 2> drawnUnder{-1, -1};
    int coin = 0;  // _coin: the score before the move

    friend constexpr bool operator==(const MoveRecord&, const MoveRecord&) = default;
};

constexpr bool IsRed(const CompleteCardInfo& c) {
    return IsRedSuit(c._poolName);
}
constexpr bool OppositeColours(const CompleteCardInfo& a, const CompleteCardInfo& b) {
    return IsRed(a) != IsRed(b);
}
// Onto a tableau card: the other colour and one rank lower.
constexpr bool FitsOnTableau(const CompleteCardInfo& moving, const CompleteCardInfo& target) {
    return OppositeColours(moving, target) && moving._cardNum + 1 == target._cardNum;
}
// Onto a foundation card: the same suit and one rank higher.
constexpr bool FitsOnFoundation(const CompleteCardInfo& moving, const CompleteCardInfo& top) {
    return moving._poolName == top._poolName && moving._cardNum == top._cardNum + 1;
}

}  // namespace klondike
