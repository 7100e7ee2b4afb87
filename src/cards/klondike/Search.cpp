/*
 * Picks moves by scanning a const Table in a fixed order and answering the first match, so the
 * order of the loops is the priority of the moves. Hint, tap and auto-complete share the two
 * foundation helpers, which read the -1 of an empty pile as no card, so callers can pass LineTop
 * or WasteTop unchecked. FindMagic starts from the rank the foundations need instead, and
 * LegalMoves collects every hand move it offers through Table::CanMoveTo, the rule Table::IsLegal
 * asks too. A Move found here has no effect until it is handed to Table::Apply.
 */
#include "cards/klondike/Search.h"

namespace klondike {

namespace {

constexpr int kKing = 13;

Move ToPile(int card, Pile to) {
    return {MoveKind::ToPile, static_cast<std::int8_t>(card), to};
}

// Answers -1 once each foundation has its Ace, which FindMagic takes as leave to read all the
// tops.
int FirstEmptyFoundation(const Table& t) {
    for (int f = 0; f < kFoundationCount; ++f) {
        if (t.FoundationSize(f) == 0) return f;
    }
    return -1;
}

// The first foundation (in order) whose top the card continues.
int FoundationFor(const Table& t, int card) {
    const auto& face = t.Face(card);
    // An Ace continues no card, so it needs an empty foundation rather than a fitting top.
    if (face._cardNum == 1) return FirstEmptyFoundation(t);
    for (int f = 0; f < kFoundationCount; ++f) {
        const int top = t.FoundationTop(f);
        if (top >= 0 && FitsOnFoundation(face, t.Face(top))) return f;
    }
    return -1;
}

int FirstEmptyLineExcept(const Table& t, int except) {
    for (int line = 0; line < kLineCount; ++line) {
        if (line != except && t.LineSize(line) == 0) return line;
    }
    return -1;
}

// False on an empty line whatever the card, so callers must handle a King and an empty line
// themselves.
bool FitsOnLineTop(const Table& t, int card, int line) {
    const int top = t.LineTop(line);
    return top >= 0 && FitsOnTableau(t.Face(card), t.Face(top));
}

std::optional<Move> AceToEmptyFoundation(const Table& t, int card) {
    if (card < 0 || t.Face(card)._cardNum != 1) return std::nullopt;
    const int f = FirstEmptyFoundation(t);
    if (f < 0) return std::nullopt;
    return ToPile(card, Pile::Foundation(f));
}

// A card with nothing on it onto a foundation holding its suit one rank lower (not an Ace onto an empty one).
std::optional<Move> OntoFoundationTop(const Table& t, int card) {
    if (card < 0) return std::nullopt;
    for (int f = 0; f < kFoundationCount; ++f) {
        const int top = t.FoundationTop(f);
        if (top >= 0 && FitsOnFoundation(t.Face(card), t.Face(top))) return ToPile(card, Pile::Foundation(f));
    }
    return std::nullopt;
}

// Goes down from the top through the face-up cards, each standing for itself and the cards on it,
// so the shortest run that fits is hinted first: with 9, 8, 7 face up it tries the 7, then the 8
// with the 7, then the 9 with both.
std::optional<Move> HintTableauRun(const Table& t, int line) {
    for (int h = t.LineSize(line) - 1; h >= 0; --h) {
        const int card = t.LineCard(line, h);
        if (!t.IsFaceUp(card)) break;
        if (t.Face(card)._cardNum == kKing) {
            if (h == 0) continue;
            const int empty = FirstEmptyLineExcept(t, line);
            if (empty >= 0) return ToPile(card, Pile::Line(empty));
            continue;
        }
        // On a bare slot or a hidden card the twin test below does not apply, because the move
        // then empties the line or uncovers a card.
        const int below = h > 0 ? t.LineCard(line, h - 1) : -1;
        for (int other = 0; other < kLineCount; ++other) {
            if (other == line || !FitsOnLineTop(t, card, other)) continue;
            const int target = t.LineTop(other);
            // Moving onto a twin of the card it already lies on changes nothing.
            if (below >= 0 && t.IsFaceUp(below) && t.Face(below)._cardNum == t.Face(target)._cardNum) continue;
            return ToPile(card, Pile::Line(other));
        }
    }
    return std::nullopt;
}

std::optional<Move> HintWasteToLine(const Table& t) {
    const int waste = t.WasteTop();
    if (waste < 0) return std::nullopt;
    for (int line = 0; line < kLineCount; ++line) {
        if (t.Face(waste)._cardNum == kKing) {
            // Line i itself is skipped while line i is looked at, so line 0 comes last.
            const int empty = FirstEmptyLineExcept(t, line);
            if (empty >= 0) return ToPile(waste, Pile::Line(empty));
        } else if (FitsOnLineTop(t, waste, line)) {
            return ToPile(waste, Pile::Line(line));
        }
    }
    return std::nullopt;
}

// A kind of its own, because ToPile accepts nothing from the stock list but the waste top, while
// this move may name a covered or hidden card.
Move StockToFoundation(int card, int f) {
    return {MoveKind::StockToFoundation, static_cast<std::int8_t>(card), Pile::Foundation(f)};
}

}  // namespace

std::optional<Move> TapTarget(const Table& t, int card) {
    // The range test comes first because the calls after it use the card as an index. A foundation
    // top passes IsMovable, hence the separate zone test.
    if (card < 0 || card >= kCardCount || !t.IsMovable(card) || t.ZoneOf(card) == Zone::RESULT) return std::nullopt;
    const bool single = t.CardAbove(card) < 0;
    if (single) {
        if (auto m = AceToEmptyFoundation(t, card)) return m;
        if (auto m = OntoFoundationTop(t, card)) return m;
    }
    const int own = t.ZoneOf(card) == Zone::BOTTOM ? t.PileOf(card) : -1;
    for (int line = 0; line < kLineCount; ++line) {
        if (line == own) continue;
        // A King alone on its slot still moves to another empty line here; it is the hint that
        // leaves this move out.
        if (t.Face(card)._cardNum == kKing ? t.LineSize(line) == 0 : FitsOnLineTop(t, card, line))
            return ToPile(card, Pile::Line(line));
    }
    return std::nullopt;
}

// No hint does not mean the player is stuck: drawing, recycling and taking a card back off a
// foundation are not looked at.
std::optional<Move> FindHint(const Table& t) {
    for (int line = 0; line < kLineCount; ++line) {
        if (auto m = AceToEmptyFoundation(t, t.LineTop(line))) return m;
    }
    if (auto m = AceToEmptyFoundation(t, t.WasteTop())) return m;
    for (int line = 0; line < kLineCount; ++line) {
        if (auto m = OntoFoundationTop(t, t.LineTop(line))) return m;
    }
    if (auto m = OntoFoundationTop(t, t.WasteTop())) return m;
    for (int line = 0; line < kLineCount; ++line) {
        if (auto m = HintTableauRun(t, line)) return m;
    }
    return HintWasteToLine(t);
}

std::optional<Move> FindMagic(const Table& t) {
    int rank = 1;
    const int empty = FirstEmptyFoundation(t);
    if (empty < 0) {
        // Starts one above the King, so that finished foundations leave 14 and end the search.
        // Tops of 3, 5, 3 and 7 give rank 4.
        rank = kKing + 1;
        for (int f = 0; f < kFoundationCount; ++f) {
            const int top = t.Face(t.FoundationTop(f))._cardNum;
            if (top + 1 < rank) rank = top + 1;
        }
        if (rank > kKing) return std::nullopt;
    }
    // The first card of the rank found in the lines or stock list has a place: a foundation with a
    // higher top already holds its own card of that rank, so this one continues a foundation
    // standing just below it.
    auto pick = [&](int card) -> std::optional<Move> {
        const int f = FoundationFor(t, card);
        if (f < 0) return std::nullopt;
        return Move{MoveKind::Magic, static_cast<std::int8_t>(card), Pile::Foundation(f)};
    };
    for (int line = 0; line < kLineCount; ++line) {
        for (int h = 0; h < t.LineSize(line); ++h) {
            const int card = t.LineCard(line, h);
            if (t.Face(card)._cardNum == rank) return pick(card);
        }
    }
    for (int p = 0; p < t.StockListSize(); ++p) {
        const int card = t.StockListCard(p);
        if (t.Face(card)._cardNum == rank) return pick(card);
    }
    return std::nullopt;
}

// Plays one card per call, so a run applies the move and asks again. Cards of the stock list go up
// from wherever they lie, without any draw in between.
std::optional<Move> FindAutoCompleteMove(const Table& t) {
    for (int line = 0; line < kLineCount; ++line) {
        if (auto m = AceToEmptyFoundation(t, t.LineTop(line))) return m;
    }
    const int empty = FirstEmptyFoundation(t);
    for (int p = 0; empty >= 0 && p < t.StockListSize(); ++p) {
        const int card = t.StockListCard(p);
        if (t.Face(card)._cardNum == 1) return StockToFoundation(card, empty);
    }
    for (int line = 0; line < kLineCount; ++line) {
        if (auto m = OntoFoundationTop(t, t.LineTop(line))) return m;
    }
    // Foundation order decides here, not list order: the first foundation that some stock-list
    // card continues gets its card.
    for (int f = 0; f < kFoundationCount; ++f) {
        const int top = t.FoundationTop(f);
        if (top < 0) continue;
        for (int p = 0; p < t.StockListSize(); ++p) {
            const int card = t.StockListCard(p);
            if (FitsOnFoundation(t.Face(card), t.Face(top))) return StockToFoundation(card, f);
        }
    }
    return std::nullopt;
}

void LegalMoves(const Table& t, MoveList& out) {
    // Resets just the count; old entries stay in the array past size, where begin and end do not
    // reach.
    out.size = 0;
    // The flag is set for cards with nothing on them. It is off for foundation tops, which keeps
    // out an Ace passing to another empty foundation, a move CanMoveTo would allow.
    auto targets = [&](int card, bool toFoundations) {
        for (int line = 0; line < kLineCount; ++line) {
            if (t.CanMoveTo(card, Pile::Line(line))) out.Push(ToPile(card, Pile::Line(line)));
        }
        if (!toFoundations) return;
        for (int f = 0; f < kFoundationCount; ++f) {
            if (t.CanMoveTo(card, Pile::Foundation(f))) {
                out.Push(ToPile(card, Pile::Foundation(f)));
                if (t.Face(card)._cardNum == 1) break;  // the empty foundations are all alike
            }
        }
    };
    for (int line = 0; line < kLineCount; ++line) {
        for (int h = t.LineSize(line) - 1; h >= 0 && t.IsFaceUp(t.LineCard(line, h)); --h) {
            targets(t.LineCard(line, h), h == t.LineSize(line) - 1);
        }
    }
    if (t.WasteTop() >= 0) targets(t.WasteTop(), true);
    for (int f = 0; f < kFoundationCount; ++f) {
        if (t.FoundationTop(f) >= 0) targets(t.FoundationTop(f), false);
    }
    if (t.CanDraw()) out.Push({MoveKind::Draw, -1, {}});
    if (t.CanRecycle()) out.Push({MoveKind::Recycle, -1, {}});
}

}  // namespace klondike
