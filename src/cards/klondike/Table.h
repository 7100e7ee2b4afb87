#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "cards/klondike/KlondikeTypes.h"

namespace klondike {

// Every pile of a table as lists of card indices (bottom first), for building a table from a stored match.
struct TableLayout {
    std::array<CompleteCardInfo, kCardCount> faces{};
    std::array<bool, kCardCount> faceUp{};
    std::array<std::uint8_t, kCardCount> arrivals{};
    std::array<std::vector<int>, kLineCount> lines;
    std::array<std::vector<int>, kFoundationCount> foundations;
    std::vector<int> stock;  // stock and waste, by ascending index; the last `turned` entries are the waste
    int turned = 0;
    int score = 0;
    int passOut = 0;
};

// A Klondike table: where each of the 52 cards lies, its face, the score of the match and the draw mode. The
// only truth of the game about the cards; scene objects mirror it.
//
// A card is known by its index 0 to 51, its place in the deal; the shuffle item changes what a hidden index
// shows (Face), never where it lies. The stock and the waste are one list ordered by index, as the card engine
// has always kept them: the face-down stock is its front part (its top is the last of them) and the waste is its
// last Turned() entries, the first of those on top. Undo records live with the caller: Apply answers one, Undo
// takes it back. Nothing here allocates.
class Table {
public:
    Table() = default;
    static Table Deal(const CompleteCardDeckList& deal, DrawMode mode, const ScoreValues& values = {});
    // The table a stored match describes, or std::nullopt when it is not one a game can reach: 52 distinct
    // cards each in one pile, foundations built up by suit from the Ace, lines hidden cards first with a face-up
    // top and face-up runs that descend as play and the magic item leave them, the stock list ordered with its
    // hidden part face down and its waste face up.
    static std::optional<Table> FromLayout(const TableLayout& layout, DrawMode mode, const ScoreValues& values);

    // ---- Cards ----
    const CompleteCardInfo& Face(int card) const { return _faces[card]; }
    bool IsFaceUp(int card) const { return _up[card]; }
    Zone ZoneOf(int card) const;
    // The line (BOTTOM) or foundation (RESULT) the card lies in; kNoLine in the stock and waste.
    int PileOf(int card) const;
    // Its place in its line or foundation from the bottom, or in the stock list.
    int HeightOf(int card) const { return _height[card]; }
    std::uint8_t Arrivals(int card) const { return _arrivals[card]; }
    // The card lying directly under / on it in a line or foundation; -1 when none.
    int CardBelow(int card) const;
    int CardAbove(int card) const;
    // Whether the player may pick the card up: a face-up line card, the top waste card, a foundation top.
    bool IsMovable(int card) const;

    // ---- Piles ----
    int LineSize(int line) const { return _lineSize[line]; }
    int LineCard(int line, int height) const { return _lines[line][height]; }
    int LineTop(int line) const { return _lineSize[line] ? _lines[line][_lineSize[line] - 1] : -1; }
    int FoundationSize(int f) const { return _foundSize[f]; }
    int FoundationCard(int f, int height) const { return _found[f][height]; }
    int FoundationTop(int f) const { return _foundSize[f] ? _found[f][_foundSize[f] - 1] : -1; }
    int StockListSize() const { return _stockSize; }
    int StockListCard(int position) const { return _stock[position]; }
    int Turned() const { return _turned; }
    int HiddenStockCount() const { return _stockSize - _turned; }
    int StockTop() const { return HiddenStockCount() > 0 ? _stock[HiddenStockCount() - 1] : -1; }
    // The k-th waste card from the top (0 the top); -1 past the end.
    int WasteCard(int k) const { return k < _turned ? _stock[HiddenStockCount() + k] : -1; }
    int WasteTop() const { return WasteCard(0); }

    // ---- Match ----
    DrawMode Mode() const { return _mode; }
    void SetMode(DrawMode mode) { _mode = mode; }
    const ScoreValues& Values() const { return _values; }
    void SetValues(const ScoreValues& values) { _values = values; }
    int Score() const { return _score; }
    void SetScore(int score) { _score = score < 0 ? 0 : score; }
    // The score never drops below 0 and stops at the largest int rather than wrapping: score steps come from
    // outside.
    void AddScore(long long delta);
    // Cards that left the stock or waste in the current pass through the stock.
    int PassOut() const { return _passOut; }

    // ---- Rules ----
    // The drop rule of a hand move: the moving card (with what lies on it) onto a line's top card or empty slot,
    // or onto a foundation.
    bool CanMoveTo(int card, Pile to) const;
    bool CanDraw() const { return HiddenStockCount() > 0; }
    // Only an empty stock with a waste is turned back.
    bool CanRecycle() const { return _stockSize > 0 && _turned == _stockSize; }
    bool IsLegal(const Move& move) const;
    // Applies a legal move (IsLegal); answers the record that takes it back.
    MoveRecord Apply(const Move& move);
    // Takes back the newest move; false, and nothing changed, when the record does not describe this table's
    // newest move.
    bool CanUndo(const MoveRecord& record) const;
    bool Undo(const MoveRecord& record);

    bool IsWon() const;
    // Auto-complete may be offered: every line card face up and, in three-card mode, at most one card left in the
    // stock and waste.
    bool AutoCompleteReady() const;

    // The shuffle item's change of what a card shows (only hidden cards are ever given new faces).
    void SetFace(int card, const CompleteCardInfo& face) { _faces[card] = face; }
    // The shuffle item's return of the waste to the stock: a new pass without a score.
    void ReturnWasteForShuffle();

    // The same cards in the same places with the same faces, score and passes (unused capacity aside).
    friend bool operator==(const Table& a, const Table& b);

private:
    static constexpr std::uint8_t kStockPile = 11;
    static constexpr int FoundationPile(int f) { return kLineCount + f; }

    MoveRecord PlacementRecord(MoveKind kind, int card) const;
    MoveRecord ApplyToPile(int card, Pile to);
    MoveRecord ApplyDraw();
    MoveRecord ApplyRecycle();
    MoveRecord ApplyToFoundationFromAnywhere(int card, int f, MoveKind kind);
    bool CanMagic(int card, int f) const;
    bool CanStockToFoundation(int card, int f) const;
    bool CanUndoPlacement(const MoveRecord& r) const;
    void UndoPlacement(const MoveRecord& r);

    int SupportCode(int card) const;
    int PileTopCode(Pile to) const;
    void StockRemove(int position);
    void StockInsert(int card);
    void LineInsert(int line, int height, int card);
    void LineErase(int line, int height);
    void PushPile(std::uint8_t pile, int card);
    int PopPile(std::uint8_t pile);
    void Place(int card, std::uint8_t pile, int height);

    std::array<CompleteCardInfo, kCardCount> _faces{};
    std::array<std::uint8_t, kCardCount> _pile{};    // 0-6 a line, 7-10 a foundation, 11 the stock list
    std::array<std::uint8_t, kCardCount> _height{};  // place in that pile from its bottom
    std::array<bool, kCardCount> _up{};
    std::array<std::uint8_t, kCardCount> _arrivals{};
    std::array<std::array<std::int8_t, kLineCapacity>, kLineCount> _lines{};
    std::array<std::uint8_t, kLineCount> _lineSize{};
    std::array<std::array<std::int8_t, kSuitCardCount>, kFoundationCount> _found{};
    std::array<std::uint8_t, kFoundationCount> _foundSize{};
    std::array<std::int8_t, kStockCount> _stock{};
    std::uint8_t _stockSize = 0;
    std::uint8_t _turned = 0;
    DrawMode _mode = DrawMode::One;
    int _score = 0;
    int _passOut = 0;
    ScoreValues _values{};
};

}  // namespace klondike
