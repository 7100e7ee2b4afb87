/*
 * Holds one position and changes it through Apply and Undo. A card lies in a line, on a foundation
 * or in the stock list, and _pile and _height mirror the pile arrays, so both sides must change
 * together in the helpers at the end. The stock list is sorted by card id; its last _turned cards
 * are the waste, and the first of those is the waste top. Apply does not test legality, so IsLegal
 * comes first. It returns a MoveRecord of the state before the move, and Undo takes records back
 * newest first, checking each with CanUndo.
 */
#include "cards/klondike/Table.h"

#include <algorithm>
#include <bitset>
#include <limits>

namespace klondike {

namespace {

// Suit values run from 2 to 5, so keys run from 0 to 51: suit 3 with rank 5 gives 13 + 4 = 17. The
// face must have passed IsValidFace, or the key can leave that range.
int FaceKey(const CompleteCardInfo& c) {
    return (static_cast<int>(c._poolName) - 2) * kSuitCardCount + c._cardNum - 1;
}

bool IsValidFace(const CompleteCardInfo& c) {
    const int suit = static_cast<int>(c._poolName);
    return suit >= 2 && suit <= 5 && c._cardNum >= 1 && c._cardNum <= kSuitCardCount;
}

constexpr int kKing = 13;

// A face-up card lying on a face-up card of a line got there as a run builds, down by one in the other colour,
// or by the magic item taking cards out from between them (the cards above slide down). Either way it is lower,
// and of the other colour exactly when the ranks between them are an odd count apart.
bool CanLieOnInARun(const CompleteCardInfo& upper, const CompleteCardInfo& lower) {
    // With the 7 and 6 gone, a 5 lies on an 8: gap 3, so the colours differ. A 6 on an 8 has gap
    // 2, so the colours match.
    const int gap = lower._cardNum - upper._cardNum;
    return gap > 0 && OppositeColours(upper, lower) == (gap % 2 == 1);
}

}  // namespace

// ---- Building ----

Table Table::Deal(const CompleteCardDeckList& deal, DrawMode mode, const ScoreValues& values) {
    Table t;
    t._mode = mode;
    t._values = values;
    for (int i = 0; i < kCardCount; ++i) t._faces[i] = deal._dataList[i];
    // Row r deals one card to each line r to 6, so the deal index runs row by row.
    int index = 0;
    // Row 0 takes deal cards 0 to 6, row 1 cards 7 to 12, and so on up to 28 cards. The first card
    // of each row is the last one its line gets, which is why it lies face up.
    for (int row = 0; row < kLineCount; ++row) {
        for (int line = row; line < kLineCount; ++line, ++index) {
            t.PushPile(static_cast<std::uint8_t>(line), index);
            t._up[index] = (line == row);
        }
    }
    // The rest goes in by rising id, the order StockInsert keeps when a card comes back.
    for (; index < kCardCount; ++index) t.PushPile(kStockPile, index);
    return t;
}

// Gives up at the first broken rule. The table being built is a local, so the caller gets a full
// position or std::nullopt, nothing in between.
std::optional<Table> Table::FromLayout(const TableLayout& layout, DrawMode mode, const ScoreValues& values) {
    std::bitset<kCardCount> faces;
    for (const auto& face : layout.faces) {
        // IsValidFace must be asked first, because std::bitset::test throws on a position out of
        // range.
        if (!IsValidFace(face) || faces.test(FaceKey(face))) return std::nullopt;
        faces.set(FaceKey(face));
    }
    Table t;
    t._mode = mode;
    t._values = values;
    t._faces = layout.faces;
    t._arrivals = layout.arrivals;
    std::bitset<kCardCount> placed;
    // Accepts each id once, so a repeated or invalid one fails here; placed.all() at the end
    // catches an id that was left out.
    auto take = [&](int card) {
        if (!code::IsCard(card) || placed.test(card)) return false;
        placed.set(card);
        return true;
    };
    for (int line = 0; line < kLineCount; ++line) {
        const auto& cards = layout.lines[line];
        if (cards.size() > kLineCapacity) return std::nullopt;
        int below = -1;  // the face-up card under this one, if any
        for (int card : cards) {
            if (!take(card)) return std::nullopt;
            const bool up = layout.faceUp[card];
            if (below >= 0 && !up) return std::nullopt;  // a hidden card above a face-up one
            if (below >= 0 && !CanLieOnInARun(layout.faces[card], layout.faces[below])) return std::nullopt;
            // A hidden card above a face-up one has been refused by now, so once set this is the
            // card directly beneath the next one.
            if (up) below = card;
            t.PushPile(static_cast<std::uint8_t>(line), card);
        }
        // A line top must be face up; ApplyToPile and the magic move keep this by turning the card
        // they uncover.
        if (!cards.empty() && !layout.faceUp[cards.back()]) return std::nullopt;
    }
    for (int f = 0; f < kFoundationCount; ++f) {
        const auto& cards = layout.foundations[f];
        if (cards.size() > kSuitCardCount) return std::nullopt;
        for (std::size_t h = 0; h < cards.size(); ++h) {
            const int card = cards[h];
            if (!take(card) || !layout.faceUp[card]) return std::nullopt;
            // A foundation starts with its Ace and has no gaps: height 0 holds rank 1, height 4
            // holds rank 5.
            if (layout.faces[card]._cardNum != static_cast<int>(h) + 1) return std::nullopt;
            if (layout.faces[card]._poolName != layout.faces[cards[0]]._poolName) return std::nullopt;
            t.PushPile(static_cast<std::uint8_t>(FoundationPile(f)), card);
        }
    }
    if (layout.stock.size() > kStockCount || layout.turned < 0 || layout.turned > static_cast<int>(layout.stock.size()))
        return std::nullopt;
    // With 10 stock cards and 3 turned, positions 0 to 6 must be hidden and 7 to 9 face up.
    const int hidden = static_cast<int>(layout.stock.size()) - layout.turned;
    for (std::size_t p = 0; p < layout.stock.size(); ++p) {
        const int card = layout.stock[p];
        if (!take(card)) return std::nullopt;
        // Ids must rise strictly, because StockInsert finds the place of a returning card by its
        // id.
        if (p > 0 && card <= layout.stock[p - 1]) return std::nullopt;
        if (layout.faceUp[card] != (static_cast<int>(p) >= hidden)) return std::nullopt;
        t.PushPile(kStockPile, card);
    }
    if (!placed.all() || layout.score < 0 || layout.passOut < 0) return std::nullopt;
    for (int card = 0; card < kCardCount; ++card) t._up[card] = layout.faceUp[card];
    t._turned = static_cast<std::uint8_t>(layout.turned);
    t._score = layout.score;
    t._passOut = layout.passOut;
    return t;
}

// ---- Queries ----

Zone Table::ZoneOf(int card) const {
    // Piles are numbered lines first, then foundations from kLineCount on. kStockPile is tested
    // before either and stands for stock and waste alike.
    const int pile = _pile[card];
    if (pile == kStockPile) return Zone::TOP;
    return pile < kLineCount ? Zone::BOTTOM : Zone::RESULT;
}

int Table::PileOf(int card) const {
    const int pile = _pile[card];
    if (pile == kStockPile) return kNoLine;
    return pile < kLineCount ? pile : pile - kLineCount;
}

int Table::CardBelow(int card) const {
    if (_pile[card] == kStockPile || _height[card] == 0) return -1;
    const int pile = _pile[card];
    return pile < kLineCount ? _lines[pile][_height[card] - 1] : _found[pile - kLineCount][_height[card] - 1];
}

// Answers -1 for a stock-list card wherever it lies, even one covered in the waste, so this alone
// does not show that a card is free to move; IsMovable does.
int Table::CardAbove(int card) const {
    const int pile = _pile[card];
    const int h = _height[card] + 1;
    if (pile == kStockPile) return -1;
    if (pile < kLineCount) return h < _lineSize[pile] ? _lines[pile][h] : -1;
    return h < _foundSize[pile - kLineCount] ? _found[pile - kLineCount][h] : -1;
}

// A face-up line card can be taken from any height, with the cards on it; in the waste and on a
// foundation it must be the top one.
bool Table::IsMovable(int card) const {
    switch (ZoneOf(card)) {
        case Zone::TOP:
            return card == WasteTop();
        case Zone::BOTTOM:
            return _up[card];
        case Zone::RESULT:
            return card == FoundationTop(PileOf(card));
    }
    return false;
}

bool Table::IsWon() const {
    for (int f = 0; f < kFoundationCount; ++f) {
        if (_foundSize[f] != kSuitCardCount) return false;
    }
    return true;
}

// Three-card mode also wants at most one card left in the stock list, waste included.
bool Table::AutoCompleteReady() const {
    for (int line = 0; line < kLineCount; ++line) {
        for (int h = 0; h < _lineSize[line]; ++h) {
            if (!_up[_lines[line][h]]) return false;
        }
    }
    return _mode == DrawMode::One || _stockSize <= 1;
}

// ---- Rules ----

bool Table::CanMoveTo(int card, Pile to) const {
    if (!code::IsCard(card) || !IsMovable(card)) return false;
    const Zone from = ZoneOf(card);
    const CompleteCardInfo& face = _faces[card];
    if (to.zone == Zone::BOTTOM) {
        if (to.index < 0 || to.index >= kLineCount) return false;
        // ApplyToPile relies on this: it reads the run from its old line while pushing it onto the
        // target.
        if (from == Zone::BOTTOM && PileOf(card) == to.index) return false;
        const int top = LineTop(to.index);
        if (top < 0) return face._cardNum == kKing;
        return FitsOnTableau(face, _faces[top]);
    }
    if (to.zone != Zone::RESULT || to.index < 0 || to.index >= kFoundationCount) return false;
    if (CardAbove(card) >= 0) return false;
    if (from == Zone::RESULT && PileOf(card) == to.index) return false;
    const int top = FoundationTop(to.index);
    // An Ace may also pass from its own foundation to another empty one.
    if (top < 0) return face._cardNum == 1;
    return FitsOnFoundation(face, _faces[top]);
}

// Unlike CanMoveTo, this takes hidden and covered cards as well. The card must be off the
// foundations and be the next one for f.
bool Table::CanMagic(int card, int f) const {
    if (!code::IsCard(card) || f < 0 || f >= kFoundationCount || ZoneOf(card) == Zone::RESULT) return false;
    const int top = FoundationTop(f);
    return top < 0 ? _faces[card]._cardNum == 1 : FitsOnFoundation(_faces[card], _faces[top]);
}

bool Table::CanStockToFoundation(int card, int f) const {
    return code::IsCard(card) && ZoneOf(card) == Zone::TOP && CanMagic(card, f);
}

bool Table::IsLegal(const Move& move) const {
    switch (move.kind) {
        case MoveKind::ToPile:
            return CanMoveTo(move.card, move.to);
        case MoveKind::Draw:
            return CanDraw();
        case MoveKind::Recycle:
            return CanRecycle();
        case MoveKind::Magic:
            return move.to.zone == Zone::RESULT && CanMagic(move.card, move.to.index);
        case MoveKind::StockToFoundation:
            return move.to.zone == Zone::RESULT && CanStockToFoundation(move.card, move.to.index);
    }
    return false;
}

MoveRecord Table::Apply(const Move& move) {
    switch (move.kind) {
        case MoveKind::ToPile:
            return ApplyToPile(move.card, move.to);
        case MoveKind::Draw:
            return ApplyDraw();
        case MoveKind::Recycle:
            return ApplyRecycle();
        case MoveKind::Magic:
        case MoveKind::StockToFoundation:
            return ApplyToFoundationFromAnywhere(move.card, move.to.index, move.kind);
    }
    return {};
}

// ---- Applying ----

int Table::SupportCode(int card) const {
    // Names what the card lies on: the id of the card beneath, the slot code when there is none,
    // or the waste code for any stock-list card.
    const int pile = _pile[card];
    if (pile == kStockPile) return code::kWaste;
    const int below = CardBelow(card);
    if (below >= 0) return below;
    return pile < kLineCount ? code::kLineSlot + pile : code::kFoundationSlot + (pile - kLineCount);
}

int Table::PileTopCode(Pile to) const {
    if (to.zone == Zone::BOTTOM) {
        const int top = LineTop(to.index);
        return top >= 0 ? top : code::kLineSlot + to.index;
    }
    const int top = FoundationTop(to.index);
    return top >= 0 ? top : code::kFoundationSlot + to.index;
}

void Table::AddScore(long long delta) {
    // Added up in long long so that a large score cannot overflow before the clamp. Points can be
    // lost at the floor, as 5 less 10 gives 0, so Undo restores the saved score instead of
    // reversing the sum.
    const long long sum = static_cast<long long>(_score) + delta;
    _score = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

// What undoing a placement needs to know of the card before it moves.
MoveRecord Table::PlacementRecord(MoveKind kind, int card) const {
    MoveRecord r;
    r.kind = kind;
    r.card = static_cast<std::int8_t>(card);
    r.coin = _score;
    r.zone = ZoneOf(card);
    r.line = static_cast<std::int8_t>(PileOf(card));
    r.wasFaceUp = _up[card];
    r.preArrivals = _arrivals[card];
    return r;
}

// The record and both codes are read before the switch, because moving the card changes what they
// are read from.
MoveRecord Table::ApplyToPile(int card, Pile to) {
    MoveRecord r = PlacementRecord(MoveKind::ToPile, card);
    r.from = static_cast<std::int16_t>(SupportCode(card));
    r.to = static_cast<std::int16_t>(PileTopCode(to));
    const std::uint8_t target = to.zone == Zone::BOTTOM ? to.index : FoundationPile(to.index);

    switch (r.zone) {
        case Zone::TOP:
            // Must run before PushPile, which overwrites the stock position in _height.
            // StockRemove leaves _turned alone, so it is lowered here.
            StockRemove(_height[card]);
            --_turned;
            ++_passOut;
            PushPile(target, card);
            AddScore(to.zone == Zone::RESULT ? _values.coin2 : _values.coin3);
            break;
        case Zone::BOTTOM: {
            const int line = r.line;
            const int h = _height[card];
            const int size = _lineSize[line];
            // The lowest card goes first so that the run keeps its order. The old cells stay
            // readable until the line is cut to h.
            for (int i = h; i < size; ++i) PushPile(target, _lines[line][i]);
            _lineSize[line] = static_cast<std::uint8_t>(h);
            // A King lying on its own slot empties no line that a player could not fill again with it.
            if (h == 0 && _faces[card]._cardNum != kKing) AddScore(_values.coin1);
            // Uncovering a hidden card earns coin1, as emptying the line does. The flag makes
            // UndoPlacement turn the card face down again.
            if (h > 0 && !_up[_lines[line][h - 1]]) {
                _up[_lines[line][h - 1]] = true;
                r.parentWasDown = true;
                AddScore(_values.coin1);
            }
            if (to.zone == Zone::RESULT) AddScore(_values.coin2);
            break;
        }
        case Zone::RESULT:
            PopPile(_pile[card]);
            PushPile(target, card);
            // Takes off again what an arrival earns. A move between foundations leaves the score
            // alone.
            if (to.zone == Zone::BOTTOM) AddScore(-static_cast<long long>(_values.coin2));
            break;
    }
    _up[card] = true;
    // Counts arrivals from outside the foundations, so an Ace passed between two of them is not
    // counted again.
    if (to.zone == Zone::RESULT && r.zone != Zone::RESULT) ++_arrivals[card];
    return r;
}

MoveRecord Table::ApplyDraw() {
    MoveRecord r;
    r.kind = MoveKind::Draw;
    r.coin = _score;
    r.from = code::kStock;
    r.to = code::kWaste;
    r.zone = Zone::TOP;
    r.line = kNoLine;
    const int hidden = HiddenStockCount();
    const int count = _mode == DrawMode::One ? 1 : (hidden < 3 ? hidden : 3);
    // Turns cards from the end of the hidden part: with 10 hidden in three-card mode, positions 9,
    // 8 and 7 turn and 7 becomes the waste top.
    for (int i = 0; i < count; ++i) _up[_stock[hidden - 1 - i]] = true;
    _turned = static_cast<std::uint8_t>(_turned + count);
    r.drawCount = static_cast<std::int8_t>(count);
    // WasteTop and WasteCard depend on _turned, so they are read after it has grown.
    r.card = static_cast<std::int8_t>(WasteTop());
    for (int k = 1; k < count; ++k) r.drawnUnder[k - 1] = static_cast<std::int8_t>(WasteCard(k));
    return r;
}

MoveRecord Table::ApplyRecycle() {
    MoveRecord r;
    r.kind = MoveKind::Recycle;
    r.coin = _score;
    r.card = 0;
    r.from = code::kWaste;
    r.to = code::kStock;
    r.zone = Zone::TOP;
    r.line = kNoLine;
    // Saved before it is cleared below, because Undo has no other way to get it back.
    r.prevPassOut = static_cast<std::int16_t>(_passOut);
    // _passOut counts the cards that have left the stock list during this pass; coin4 applies when
    // none has.
    if (_passOut == 0) AddScore(_values.coin4);
    // The list order stays as it is, so the next pass turns the remaining cards up in the same
    // order.
    for (int p = 0; p < _stockSize; ++p) _up[_stock[p]] = false;
    _turned = 0;
    _passOut = 0;
    return r;
}

MoveRecord Table::ApplyToFoundationFromAnywhere(int card, int f, MoveKind kind) {
    MoveRecord r = PlacementRecord(kind, card);
    r.to = static_cast<std::int16_t>(PileTopCode(Pile::Foundation(f)));
    if (r.zone == Zone::TOP) {
        const int p = _height[card];
        const int hidden = HiddenStockCount();
        if (p >= hidden) {
            // Counts from the waste top. The first two cards get numbers 1 and 2 with stackIndex
            // 0; deeper ones share number 3, so k = 5 gives stackIndex 3.
            const int k = p - hidden;
            r.from = code::kWaste;
            r.wasteCardNumber = static_cast<std::int8_t>(k < 2 ? k + 1 : 3);
            r.stackIndex = static_cast<std::int8_t>(k < 2 ? 0 : k - 2);
            --_turned;
        } else {
            // _turned stays as it is for a hidden card; the hidden part shrinks with _stockSize.
            r.from = code::kStock;
        }
        StockRemove(p);
        ++_passOut;
        // Has to read _up before it is set below. The magic item earns nothing extra for a hidden
        // stock card.
        if (kind == MoveKind::StockToFoundation && !_up[card]) AddScore(_values.coin1);
    } else {
        // The cards above it close the gap, laid on the card beneath.
        const int line = r.line;
        const int h = _height[card];
        r.from = static_cast<std::int16_t>(SupportCode(card));
        // Read before LineErase changes the size. Taking height 3 of 6 cards slides heights 4 and
        // 5 down and turns nothing; taking height 5 uncovers height 4.
        const bool topCard = h + 1 == _lineSize[line];
        LineErase(line, h);
        if (topCard && h > 0 && !_up[_lines[line][h - 1]]) {
            _up[_lines[line][h - 1]] = true;
            r.parentWasDown = true;
            AddScore(_values.coin1);
        }
    }
    _up[card] = true;
    PushPile(static_cast<std::uint8_t>(FoundationPile(f)), card);
    ++_arrivals[card];
    AddScore(_values.coin2);
    return r;
}

// Does what a recycle does to the cards, but without coin4 and without a record, so Undo cannot
// take it back.
void Table::ReturnWasteForShuffle() {
    for (int p = 0; p < _stockSize; ++p) _up[_stock[p]] = false;
    _turned = 0;
    _passOut = 0;
}

// ---- Undo ----

bool Table::CanUndo(const MoveRecord& r) const {
    switch (r.kind) {
        case MoveKind::Recycle:
            // A recycle can be taken back as long as no card has been turned since.
            return _stockSize > 0 && _turned == 0 && r.prevPassOut >= 0;
        case MoveKind::Draw:
            // The cards of this draw must still be the front of the waste, with the recorded card
            // on top.
            return r.drawCount >= 1 && r.drawCount <= (_mode == DrawMode::One ? 1 : 3) && r.drawCount <= _turned &&
                   r.card == WasteTop();
        case MoveKind::ToPile:
        case MoveKind::Magic:
        case MoveKind::StockToFoundation:
            return CanUndoPlacement(r);
    }
    return false;
}

bool Table::CanUndoPlacement(const MoveRecord& r) const {
    const int card = r.card;
    // The card must still lie on what the move laid it on.
    if (!code::IsCard(card) || ZoneOf(card) == Zone::TOP || SupportCode(card) != r.to) return false;
    const bool single = CardAbove(card) < 0;
    const bool anywhere = r.kind != MoveKind::ToPile;
    if (anywhere && (ZoneOf(card) != Zone::RESULT || !single)) return false;
    switch (r.zone) {
        case Zone::TOP:
            // StockInsert needs room in the list, and the move raised _passOut, so a count of 0
            // cannot belong to this record.
            if (!single || _stockSize >= kStockCount || _passOut <= 0) return false;
            if (r.from == code::kWaste) return anywhere || r.wasFaceUp;
            return anywhere && r.from == code::kStock;
        case Zone::BOTTOM: {
            if (r.line < 0 || r.line >= kLineCount) return false;
            int run = 0;
            for (int c = card; c >= 0; c = CardAbove(c)) ++run;
            if (_lineSize[r.line] + run > kLineCapacity) return false;
            // A run moved by hand left its slot bare, so the line must be empty. After a magic
            // move the cards above slid down, and the card goes back in under them.
            if (r.from == code::kLineSlot + r.line) return anywhere || _lineSize[r.line] == 0;
            if (!code::IsCard(r.from) || ZoneOf(r.from) != Zone::BOTTOM || PileOf(r.from) != r.line) return false;
            const bool fromIsTop = LineTop(r.line) == r.from;
            // The move turned this card as it became the line top, so it must still be the top and
            // face up before it can be hidden again.
            if (r.parentWasDown && (!fromIsTop || !_up[r.from] || _height[r.from] + 1 != _lineSize[r.line]))
                return false;
            return anywhere || fromIsTop;
        }
        case Zone::RESULT: {
            if (anywhere || !single || r.line < 0 || r.line >= kFoundationCount) return false;
            if (ZoneOf(card) == Zone::RESULT && PileOf(card) == r.line) return false;
            const int top = FoundationTop(r.line);
            // A card that lay on the bare slot must be an Ace returning to an empty foundation;
            // otherwise the recorded card must be the top and still fit.
            if (r.from == code::kFoundationSlot + r.line) return top < 0 && _faces[card]._cardNum == 1;
            return top >= 0 && top == r.from && FitsOnFoundation(_faces[card], _faces[top]);
        }
    }
    return false;
}

// Answers false and leaves the table as it is when the record does not match the position.
bool Table::Undo(const MoveRecord& r) {
    if (!CanUndo(r)) return false;
    switch (r.kind) {
        case MoveKind::Recycle:
            // The record holds no turned count, so the whole list goes back to the waste.
            for (int p = 0; p < _stockSize; ++p) _up[_stock[p]] = true;
            _turned = _stockSize;
            _passOut = r.prevPassOut;
            break;
        case MoveKind::Draw:
            // Runs before _turned drops, because WasteCard(k) counts from the present waste top.
            for (int k = 0; k < r.drawCount; ++k) _up[WasteCard(k)] = false;
            _turned = static_cast<std::uint8_t>(_turned - r.drawCount);
            break;
        default:
            UndoPlacement(r);
            break;
    }
    // Puts back the whole score from before the move; a negative one in the record becomes 0.
    _score = r.coin < 0 ? 0 : r.coin;
    return true;
}

void Table::UndoPlacement(const MoveRecord& r) {
    const int card = r.card;
    // The moved card and whatever has been laid on it since (only cards that came with it: newer moves are
    // taken back first).
    std::array<std::int8_t, kLineCapacity> run{};
    int count = 0;
    const std::uint8_t pile = _pile[card];
    const int h = _height[card];
    // The cards are lifted off before anything is put back. A magic or stock move always takes the
    // other branch, since CanUndoPlacement wants its card on top of a foundation.
    if (pile < kLineCount) {
        for (int i = h; i < _lineSize[pile]; ++i) run[count++] = _lines[pile][i];
        _lineSize[pile] = static_cast<std::uint8_t>(h);
    } else {
        run[count++] = static_cast<std::int8_t>(PopPile(pile));
    }
    switch (r.zone) {
        case Zone::TOP:
            // Sorting by id brings the card back to its old position. A former waste card lands
            // just where the waste begins or inside it, and the larger _turned covers it again.
            StockInsert(card);
            if (r.from == code::kWaste) ++_turned;
            --_passOut;
            break;
        case Zone::BOTTOM: {
            const int line = r.line;
            if (r.parentWasDown) _up[r.from] = false;
            if (r.kind == MoveKind::ToPile) {
                for (int i = 0; i < count; ++i) PushPile(static_cast<std::uint8_t>(line), run[i]);
            } else {
                // Lands one above the recorded card, or at height 0 on the slot: with that card at
                // height 2, it goes in at 3 and the cards from 3 up move up by one.
                LineInsert(line, code::IsCard(r.from) ? _height[r.from] + 1 : 0, card);
            }
            break;
        }
        case Zone::RESULT:
            PushPile(static_cast<std::uint8_t>(FoundationPile(r.line)), card);
            break;
    }
    // A magic or stock move may have taken a hidden card, so the old side is restored rather than
    // assumed to be face up.
    _up[card] = r.wasFaceUp;
    _arrivals[card] = r.preArrivals;
}

bool operator==(const Table& a, const Table& b) {
    if (a._faces != b._faces || a._pile != b._pile || a._height != b._height || a._up != b._up ||
        a._arrivals != b._arrivals || a._lineSize != b._lineSize || a._foundSize != b._foundSize ||
        a._stockSize != b._stockSize || a._turned != b._turned || a._mode != b._mode || a._score != b._score ||
        a._passOut != b._passOut || !(a._values == b._values))
        return false;
    // Where each card lies says all the rest: the piles are the inverse of _pile and _height.
    return true;
}

// ---- Pile bookkeeping ----

void Table::Place(int card, std::uint8_t pile, int height) {
    _pile[card] = pile;
    _height[card] = static_cast<std::uint8_t>(height);
}

// Place gets the size before it grows, which is the height of the new card. Room is not tested, so
// callers must not go past the capacity of the pile.
void Table::PushPile(std::uint8_t pile, int card) {
    if (pile < kLineCount) {
        Place(card, pile, _lineSize[pile]);
        _lines[pile][_lineSize[pile]++] = static_cast<std::int8_t>(card);
    } else if (pile == kStockPile) {
        Place(card, pile, _stockSize);
        _stock[_stockSize++] = static_cast<std::int8_t>(card);
    } else {
        const int f = pile - kLineCount;
        Place(card, pile, _foundSize[f]);
        _found[f][_foundSize[f]++] = static_cast<std::int8_t>(card);
    }
}

// For lines and foundations, not the stock list, and not for an empty pile. The card keeps its old
// _pile and _height until it is placed again.
int Table::PopPile(std::uint8_t pile) {
    if (pile < kLineCount) return _lines[pile][--_lineSize[pile]];
    const int f = pile - kLineCount;
    return _found[f][--_foundSize[f]];
}

// Closes the gap and renumbers the cards behind it. Adjusting _turned is left to the caller, who
// knows whether the card was in the waste.
void Table::StockRemove(int position) {
    for (int p = position; p + 1 < _stockSize; ++p) {
        _stock[p] = _stock[p + 1];
        _height[_stock[p]] = static_cast<std::uint8_t>(p);
    }
    --_stockSize;
}

void Table::StockInsert(int card) {
    int p = _stockSize;
    // Moves larger ids up by one until the place is found: 30 going into 28, 29, 33 shifts 33 to
    // position 3 and lands at 2.
    while (p > 0 && _stock[p - 1] > card) {
        _stock[p] = _stock[p - 1];
        _height[_stock[p]] = static_cast<std::uint8_t>(p);
        --p;
    }
    _stock[p] = static_cast<std::int8_t>(card);
    Place(card, kStockPile, p);
    ++_stockSize;
}

void Table::LineInsert(int line, int height, int card) {
    // Goes from the top down so that no card is overwritten before it has moved. The line must
    // have room for one more.
    for (int i = _lineSize[line]; i > height; --i) {
        _lines[line][i] = _lines[line][i - 1];
        _height[_lines[line][i]] = static_cast<std::uint8_t>(i);
    }
    _lines[line][height] = static_cast<std::int8_t>(card);
    Place(card, static_cast<std::uint8_t>(line), height);
    ++_lineSize[line];
}

void Table::LineErase(int line, int height) {
    // Erasing height 1 of four cards moves heights 2 and 3 to 1 and 2. The erased card has to be
    // placed elsewhere by the caller.
    for (int i = height; i + 1 < _lineSize[line]; ++i) {
        _lines[line][i] = _lines[line][i + 1];
        _height[_lines[line][i]] = static_cast<std::uint8_t>(i);
    }
    --_lineSize[line];
}

}  // namespace klondike
