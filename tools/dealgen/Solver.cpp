#include "Solver.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace dealgen {

namespace {

constexpr int kMaxHeight = 20;  // 6 face-down cards under a King-to-Ace run is 19
constexpr int kMaxMoves = 192;
constexpr int kMaxDepth = 3000;

struct Zobrist {
    std::uint64_t column[kMaxHeight][kCardCount];
    std::uint64_t down[kColumns];
    std::uint64_t talon[kCardCount];
    std::uint64_t turned[kStockCount + 1];

    Zobrist() {
        SplitMix64 rng(0x7A0B1E57AB1Eull);
        for (auto& row : column)
            for (auto& v : row) v = rng.Next();
        for (auto& v : down) v = rng.Next();
        for (auto& v : talon) v = rng.Next();
        for (auto& v : turned) v = rng.Next();
    }
};

// At namespace scope rather than a function's static: the hashing runs on every move of the search, and a guarded
// static costs a call and a check each time.
const Zobrist kKeys;

const Zobrist& Keys() {
    return kKeys;
}

// Rank and suit by table: the move generator asks for them more than for anything else, and a division by 13
// costs several instructions each time.
struct CardTables {
    std::uint8_t rank[kCardCount];
    std::uint8_t suit[kCardCount];
    Card host[kCardCount][2];            // the two cards of the other colour one rank higher (unused for Kings)
    std::uint64_t hostMask[kCardCount];  // the same as bits, 0 for Kings

    constexpr CardTables() : rank{}, suit{}, host{}, hostMask{} {
        for (int c = 0; c < kCardCount; ++c) {
            rank[c] = static_cast<std::uint8_t>(c % 13 + 1);
            suit[c] = static_cast<std::uint8_t>(c / 13);
            const int up = c % 13 + 2 > 13 ? 13 : c % 13 + 2;
            host[c][0] = static_cast<Card>(((c / 13 + 1) & 3) * 13 + up - 1);
            host[c][1] = static_cast<Card>(((c / 13 + 3) & 3) * 13 + up - 1);
            if (c % 13 != 12) hostMask[c] = std::uint64_t{1} << host[c][0] | std::uint64_t{1} << host[c][1];
        }
    }
};
constexpr CardTables kCardTables;

constexpr int Rank(Card c) {
    return kCardTables.rank[c];
}
constexpr int Suit(Card c) {
    return kCardTables.suit[c];
}

struct Column {
    std::uint8_t size;
    std::uint8_t down;
    Card card[kMaxHeight];
};

// Stock and waste are one sequence in turning order: the first `talonPos` cards are the waste (the last of them
// its top), the rest the stock (the next one turned first). Recycling only sets talonPos back to 0.
struct State {
    Column col[kColumns];
    Card talon[kStockCount];
    std::uint8_t talonSize;
    std::uint8_t talonPos;
    std::uint8_t found[4];  // rank on each suit's foundation
    std::uint8_t downTotal;
    std::uint8_t foundTotal;
    // Per-column hashes are summed, not mixed with the column number: columns that trade places are the same
    // position to the solver.
    std::uint64_t colHash[kColumns];
    std::uint64_t talonHash;
    std::uint64_t talonMask;  // bit per card in stock or waste
};

enum MoveKind : std::uint8_t { T2F, W2F, T2T, W2T, F2T };

struct Move {
    MoveKind kind;
    std::uint8_t from;    // column, stock or waste card, or suit
    std::uint8_t to;      // column
    std::uint8_t height;  // T2T: height of the moved run's first card
};

constexpr std::uint64_t Bit(Card c) {
    return std::uint64_t{1} << c;
}

bool FitsFoundation(const State& s, Card c) {
    return s.found[Suit(c)] == Rank(c) - 1;
}

// No card can still want to lie on `c`: the cards of the other colour one rank lower are home, and so are the
// cards of c's colour two ranks lower, which are all that could have lain on those.
bool SafeHome(const State& s, Card c) {
    const int rank = Rank(c);
    if (rank <= 2) return true;
    const int suit = Suit(c);
    return s.found[(suit + 1) & 3] >= rank - 1 && s.found[(suit + 3) & 3] >= rank - 1 && s.found[suit ^ 2] >= rank - 2;
}

void PushCard(State& s, int c, Card card) {
    Column& col = s.col[c];
    s.colHash[c] ^= Keys().column[col.size][card];
    col.card[col.size++] = card;
}

void TurnUpTop(State& s, int c) {
    Column& col = s.col[c];
    if (col.down == 0 || col.down != col.size) return;
    s.colHash[c] ^= Keys().down[col.down] ^ Keys().down[col.down - 1];
    --col.down;
    --s.downTotal;
}

void CutColumn(State& s, int c, int height) {
    Column& col = s.col[c];
    for (int h = height; h < col.size; ++h) s.colHash[c] ^= Keys().column[h][col.card[h]];
    col.size = static_cast<std::uint8_t>(height);
    TurnUpTop(s, c);
}

Card TakeTalon(State& s, int index) {
    const Card card = s.talon[index];
    std::memmove(s.talon + index, s.talon + index + 1, s.talonSize - index - 1);
    --s.talonSize;
    s.talonPos = static_cast<std::uint8_t>(index);
    s.talonHash ^= Keys().talon[card];
    s.talonMask &= ~(std::uint64_t{1} << card);
    return card;
}

int TalonIndexOf(const State& s, Card card) {
    return static_cast<int>(static_cast<const Card*>(std::memchr(s.talon, card, s.talonSize)) - s.talon);
}

void ToFoundation(State& s, Card card) {
    ++s.found[Suit(card)];
    ++s.foundTotal;
}

SolutionMove Apply(State& s, const Move& m) {
    switch (m.kind) {
        case T2F: {
            Column& col = s.col[m.from];
            const Card card = col.card[col.size - 1];
            CutColumn(s, m.from, col.size - 1);
            ToFoundation(s, card);
            return {card, kToFoundation};
        }
        case W2F: {
            const Card card = TakeTalon(s, TalonIndexOf(s, m.from));
            ToFoundation(s, card);
            return {card, kToFoundation};
        }
        case T2T: {
            const Column& col = s.col[m.from];
            const Card first = col.card[m.height];
            for (int h = m.height; h < col.size; ++h) PushCard(s, m.to, col.card[h]);
            CutColumn(s, m.from, m.height);
            return {first, m.to};
        }
        case W2T: {
            const Card card = TakeTalon(s, TalonIndexOf(s, m.from));
            PushCard(s, m.to, card);
            return {card, m.to};
        }
        case F2T: {
            const Card card = MakeCard(m.from, s.found[m.from]);
            --s.found[m.from];
            --s.foundTotal;
            PushCard(s, m.to, card);
            return {card, m.to};
        }
    }
    return {};
}

// The column whose top is `card`, or -1.
int ColumnWithTop(const State& s, Card card) {
    for (int c = 0; c < kColumns; ++c) {
        const Column& col = s.col[c];
        if (col.size > 0 && col.card[col.size - 1] == card) return c;
    }
    return -1;
}

// The talon indices whose card turning can bring to the top of the waste, as a bit mask.
std::uint32_t Reachable(const State& s, int drawCount) {
    const int n = s.talonSize;
    if (n == 0) return 0;
    if (drawCount == 1) return (std::uint32_t{1} << n) - 1;
    std::uint32_t mask = std::uint32_t{1} << (n - 1);
    const int p = s.talonPos;
    if (p > 0) mask |= std::uint32_t{1} << (p - 1);
    for (int q = p + drawCount; q < n; q += drawCount) mask |= std::uint32_t{1} << (q - 1);
    for (int q = drawCount; q < n; q += drawCount) mask |= std::uint32_t{1} << (q - 1);
    return mask;
}

// Positions that differ only in how far the stock has been turned, but reach the same waste cards, are one.
int CanonicalTurned(const State& s, int drawCount) {
    if (drawCount == 1) return 0;
    const int p = s.talonPos;
    return (p % drawCount == 0 || p == s.talonSize) ? 0 : p;
}

std::uint64_t KeyOf(const State& s, int drawCount) {
    std::uint64_t sum = s.talonHash ^ Keys().turned[CanonicalTurned(s, drawCount)];
    for (int c = 0; c < kColumns; ++c) sum += s.colHash[c];
    sum ^= sum >> 29;
    sum *= 0xBF58476D1CE4E5B9ull;
    sum ^= sum >> 32;
    return sum == 0 ? 1 : sum;
}

// A move of the search: one move, or two when the first is worth making only for the second; in one-card draw
// it may first lay a chain of hosts (stock or foundation cards, the deepest first) on column `hostColumn`.
struct Step {
    static constexpr int kMaxHosts = 12;
    Move moves[3];
    std::uint8_t count;
    std::uint8_t hostCount;
    std::uint8_t hostColumn;
    Card hosts[kMaxHosts];
};

Move MoveOf(MoveKind kind, int from, int to, int height = 0) {
    return {kind, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(height)};
}

class MoveList {
public:
    void Add(MoveKind kind, int from, int to, int height = 0) { Add(MoveOf(kind, from, to, height)); }
    void Add(const Move& first) {
        if (Step* step = Next()) step->moves[0] = first;
    }
    void Add(const Move& first, const Move& second) {
        if (Step* step = Next()) {
            step->moves[0] = first;
            step->moves[1] = second;
            step->count = 2;
        }
    }
    void Add(const Move& first, const Move& second, const Move& third) {
        if (Step* step = Next()) {
            step->moves[0] = first;
            step->moves[1] = second;
            step->moves[2] = third;
            step->count = 3;
        }
    }
    // `hosts` (the one that takes `last`'s card first) laid on column `column`, then `last` onto them.
    void AddChain(const Card* hosts, int hostCount, int column, const Move& last) {
        Step* step = Next();
        if (step == nullptr) return;
        step->moves[0] = last;
        step->moves[0].to = static_cast<std::uint8_t>(column);
        step->hostCount = static_cast<std::uint8_t>(hostCount);
        step->hostColumn = static_cast<std::uint8_t>(column);
        for (int i = 0; i < hostCount; ++i) step->hosts[i] = hosts[hostCount - 1 - i];
    }
    int Size() const { return _size; }
    const Step& operator[](int i) const { return _steps[i]; }
    void Clear() { _size = 0; }

private:
    Step* Next() {
        if (_size == kMaxMoves) return nullptr;
        Step* step = &_steps[_size++];
        step->count = 1;
        step->hostCount = 0;
        return step;
    }

    Step _steps[kMaxMoves];
    int _size = 0;
};

// Plays a step; `path`, when given, receives its moves.
void ApplyStep(State& s, const Step& step, std::vector<SolutionMove>* path) {
    for (int i = 0; i < step.hostCount; ++i) {
        const Card host = step.hosts[i];
        const bool inTalon = (s.talonMask >> host & 1) != 0;
        const auto move = Apply(s, MoveOf(inTalon ? W2T : F2T, inTalon ? host : Suit(host), step.hostColumn));
        if (path) path->push_back(move);
    }
    for (int i = 0; i < step.count; ++i) {
        const auto move = Apply(s, step.moves[i]);
        if (path) path->push_back(move);
    }
}

int FirstEmpty(const State& s) {
    for (int c = 0; c < kColumns; ++c) {
        if (s.col[c].size == 0) return c;
    }
    return -1;
}

// The moves of a position, in the order the search tries them.
class Generator {
public:
    Generator(const State& s, int drawCount, MoveList& out)
        : s(s), drawCount(drawCount), out(out), reach(Reachable(s, drawCount)), firstEmpty(FirstEmpty(s)) {
        constexpr std::uint64_t kKings =
            Bit(MakeCard(0, 13)) | Bit(MakeCard(1, 13)) | Bit(MakeCard(2, 13)) | Bit(MakeCard(3, 13));
        kingWaits = (s.talonMask & kKings) != 0;
        layable = s.talonMask;
        for (int suit = 0; suit < 4; ++suit) {
            if (s.found[suit] > 0) layable |= Bit(MakeCard(suit, s.found[suit]));
        }
        std::memset(placeColumn, kNowhere, sizeof placeColumn);
        std::memset(topColumn, kNowhere, sizeof topColumn);
        for (int c = 0; c < kColumns; ++c) {
            const Column& col = s.col[c];
            if (col.size > 0) topColumn[col.card[col.size - 1]] = static_cast<std::uint8_t>(c);
            kingWaits |= col.down > 0 && Rank(col.card[col.down]) == 13;
            for (int h = col.down; h < col.size; ++h) {
                placeColumn[col.card[h]] = static_cast<std::uint8_t>(c);
                placeHeight[col.card[h]] = static_cast<std::uint8_t>(h);
            }
        }
    }

    void Run() {
        out.Clear();
        FoundationMoves();
        UncoveringMoves();
        if (drawCount != 1) TalonMoves();
        EmptyingMoves();
        PartialRunMoves();
        if (drawCount != 1) FoundationBackMoves();
    }

private:
    const State& s;
    const int drawCount;
    MoveList& out;
    const std::uint32_t reach;
    const int firstEmpty;
    bool kingWaits;
    static constexpr std::uint8_t kNowhere = 0xFF;
    std::uint8_t placeColumn[kCardCount];  // of the face-up tableau cards, kNowhere for the others
    std::uint8_t placeHeight[kCardCount];
    std::uint64_t layable;               // stock, waste and foundation top cards, which one-card draw lays as hosts
    std::uint8_t topColumn[kCardCount];  // the column whose top the card is, kNowhere for the others

    // Adds the moves of `card` onto column tops (or the first empty column for a King), except onto column
    // `skip`, in column order.
    template <typename AddFn>
    void ForEachTarget(Card card, int skip, int empty, AddFn add) const {
        if (Rank(card) == 13) {
            if (empty >= 0 && empty != skip) add(empty);
            return;
        }
        int a = topColumn[kCardTables.host[card][0]];
        int b = topColumn[kCardTables.host[card][1]];
        if (a == skip) a = kNowhere;
        if (b == skip) b = kNowhere;
        if (b < a) std::swap(a, b);
        if (a != kNowhere) add(a);
        if (b != kNowhere) add(b);
    }

    // Where a face-up tableau card lies; false when it is not face up on the tableau.
    bool FindFaceUp(Card card, int& column, int& height) const {
        if (placeColumn[card] == kNowhere) return false;
        column = placeColumn[card];
        height = placeHeight[card];
        return true;
    }

    bool InReach(Card card) const {
        if (!(s.talonMask & Bit(card))) return false;
        return drawCount == 1 || (reach >> TalonIndexOf(s, card) & 1) != 0;
    }

    // A move of a run that is worth making for itself: it turns a card up, or empties a column for a King.
    bool WorthMoving(int column, int height) const {
        const Column& col = s.col[column];
        if (height != col.down) return false;
        return height > 0 || (kingWaits && Rank(col.card[0]) != 13);
    }

    void FoundationMoves() {
        for (int c = 0; c < kColumns; ++c) {
            const Column& col = s.col[c];
            if (col.size > 0 && FitsFoundation(s, col.card[col.size - 1])) out.Add(T2F, c, 0);
        }
        for (int suit = 0; suit < 4; ++suit) {
            if (s.found[suit] == 13) continue;
            const Card card = MakeCard(suit, s.found[suit] + 1);
            if (InReach(card)) out.Add(W2F, card, 0);
        }
    }

    // Moves `column`'s run from `height` onto every column top that takes it, and, in one-card draw, onto
    // cards brought from stock, waste or foundations to take it.
    void RunMoves(int column, int height) {
        const Card base = s.col[column].card[height];
        ForEachTarget(base, column, firstEmpty, [&](int d) { out.Add(T2T, column, d, height); });
        if (drawCount == 1) {
            Card chain[Step::kMaxHosts];
            Hosts(base, MoveOf(T2T, column, 0, height), column, chain, 0);
        }
    }

    // In one-card draw every stock card is always in reach, so a stock card is worth laying on the tableau only
    // for what will lie on it; the same holds for a card off a foundation. The search lays them only as a chain
    // of hosts under a run that moves: `card` needs a host of the other colour one rank higher, which lies on a
    // column top other than `column` (or, a King, on an empty column), or on a further host of its own.
    void Hosts(Card card, const Move& last, int column, Card* chain, int depth) {
        // Most cards have no host to lay: the mask answers that before any loop.
        if (!(layable & kCardTables.hostMask[card]) || depth == Step::kMaxHosts) return;
        for (const Card host : kCardTables.host[card]) {
            if (!(layable & Bit(host))) continue;
            chain[depth] = host;
            ForEachTarget(host, column, firstEmpty, [&](int d) { out.AddChain(chain, depth + 1, d, last); });
            Hosts(host, last, column, chain, depth + 1);
        }
    }

    // Runs that uncover a face-down card, the columns with most face-down cards first.
    void UncoveringMoves() {
        int order[kColumns];
        int n = 0;
        for (int c = 0; c < kColumns; ++c) {
            if (s.col[c].down == 0) continue;
            int i = n++;
            for (; i > 0 && s.col[order[i - 1]].down < s.col[c].down; --i) order[i] = order[i - 1];
            order[i] = c;
        }
        for (int k = 0; k < n; ++k) RunMoves(order[k], s.col[order[k]].down);
    }

    // Stock and waste cards onto the tableau (three-card draw: taking a card out also changes what the stock
    // reaches next).
    void TalonMoves() {
        if (s.talonMask == 0) return;
        for (int d = 0; d < kColumns; ++d) {
            const Column& col = s.col[d];
            if (col.size == 0) continue;
            const Card top = col.card[col.size - 1];
            const int rank = Rank(top);
            if (rank == 1) continue;
            for (int suit : {(Suit(top) + 1) & 3, (Suit(top) + 3) & 3}) {
                if (InReach(MakeCard(suit, rank - 1))) out.Add(W2T, MakeCard(suit, rank - 1), d);
            }
        }
        if (firstEmpty < 0) return;
        for (int suit = 0; suit < 4; ++suit) {
            if (InReach(MakeCard(suit, 13))) out.Add(W2T, MakeCard(suit, 13), firstEmpty);
        }
    }

    // Whole columns without face-down cards: worth it only to empty the column for a King that waits elsewhere,
    // which a King-led column never does.
    void EmptyingMoves() {
        if (!kingWaits) return;
        for (int c = 0; c < kColumns; ++c) {
            const Column& col = s.col[c];
            if (col.down == 0 && col.size > 0 && Rank(col.card[0]) != 13) RunMoves(c, 0);
        }
    }

    // Part of a run, only for the face-up card it leaves on top: that card goes home, or the moved card's twin
    // takes the moved card's place by a move worth making for itself, or off the waste (in one-card draw only to
    // take at once a run worth moving).
    void PartialRunMoves() {
        for (int c = 0; c < kColumns; ++c) {
            const Column& col = s.col[c];
            for (int h = col.down + 1; h < col.size; ++h) {
                const Card card = col.card[h];
                const bool underGoesHome = FitsFoundation(s, col.card[h - 1]);
                const Card twin = TwinOf(card);
                int tc = -1, th = -1;
                const bool twinMoves = FindFaceUp(twin, tc, th) && tc != c && WorthMoving(tc, th);
                const bool twinFromWaste = InReach(twin);
                if (drawCount == 1) {
                    Card chain[Step::kMaxHosts];
                    Hosts(card, MoveOf(T2T, c, 0, h), c, chain, 0);
                }
                if (!underGoesHome && !twinMoves && !twinFromWaste) continue;
                ForEachTarget(card, c, -1, [&](int d) {
                    const Move first = MoveOf(T2T, c, d, h);
                    if (underGoesHome) out.Add(first, MoveOf(T2F, c, 0));
                    if (twinMoves) out.Add(first, MoveOf(T2T, tc, c, th));
                    if (!twinFromWaste) return;
                    if (drawCount != 1) {
                        out.Add(first, MoveOf(W2T, twin, c));
                        return;
                    }
                    for (const int suit : {(Suit(twin) + 1) & 3, (Suit(twin) + 3) & 3}) {
                        int rc, rh;
                        if (Rank(twin) > 1 && FindFaceUp(MakeCard(suit, Rank(twin) - 1), rc, rh) && rc != c &&
                            rc != d && WorthMoving(rc, rh)) {
                            out.Add(first, MoveOf(W2T, twin, c), MoveOf(T2T, rc, c, rh));
                        }
                    }
                });
            }
        }
    }

    // Three-card draw: back off a foundation, only to take a card of the other colour one rank lower at once, by
    // a move worth making for itself or off the waste. (One-card draw lays such cards only as hosts.)
    void FoundationBackMoves() {
        for (int suit = 0; suit < 4; ++suit) {
            const int rank = s.found[suit];
            if (rank < 2) continue;
            const Card card = MakeCard(suit, rank);
            if (SafeHome(s, card)) continue;
            ForEachTarget(card, -1, firstEmpty, [&](int d) {
                const Move first = MoveOf(F2T, suit, d);
                for (const Card follower : {MakeCard((suit + 1) & 3, rank - 1), MakeCard((suit + 3) & 3, rank - 1)}) {
                    int fc, fh;
                    if (FindFaceUp(follower, fc, fh) && fc != d && WorthMoving(fc, fh)) {
                        out.Add(first, MoveOf(T2T, fc, d, fh));
                    }
                    if (InReach(follower)) out.Add(first, MoveOf(W2T, follower, d));
                }
            });
        }
    }
};

void Generate(const State& s, int drawCount, MoveList& out) {
    Generator(s, drawCount, out).Run();
}

// Plays every safe foundation move; in one-card draw the whole stock is in reach, so its cards count too.
void AutoPlay(State& s, int drawCount, std::vector<SolutionMove>* path) {
    // Cards that could go home now, refreshed after each move: most calls find none, and they find it fastest.
    auto homeward = [&] {
        std::uint64_t mask = drawCount == 1 ? s.talonMask : 0;
        for (int c = 0; c < kColumns; ++c) {
            if (s.col[c].size > 0) mask |= Bit(s.col[c].card[s.col[c].size - 1]);
        }
        return mask;
    };
    std::uint64_t candidates = homeward();
    for (bool again = true; again;) {
        again = false;
        for (int suit = 0; suit < 4; ++suit) {
            if (s.found[suit] == 13) continue;
            const Card card = MakeCard(suit, s.found[suit] + 1);
            if (!(candidates & Bit(card)) || !SafeHome(s, card)) continue;
            Move move;
            if (const int c = ColumnWithTop(s, card); c >= 0) {
                move = MoveOf(T2F, c, 0);
            } else if (drawCount == 1 && (s.talonMask & Bit(card))) {
                move = MoveOf(W2F, card, 0);
            } else {
                continue;
            }
            const auto played = Apply(s, move);
            if (path) path->push_back(played);
            candidates = homeward();
            again = true;
        }
    }
}

// One-card draw with every tableau card face up is won: the lowest card not home is always a column top or in
// reach in the stock. Plays that finish out.
void FinishOut(State& s, std::vector<SolutionMove>& path) {  // NOLINT
    while (s.foundTotal < kCardCount) {
        const int before = s.foundTotal;
        for (int c = 0; c < kColumns; ++c) {
            const Column& col = s.col[c];
            if (col.size > 0 && FitsFoundation(s, col.card[col.size - 1])) {
                path.push_back(Apply(s, {T2F, static_cast<std::uint8_t>(c), 0, 0}));
            }
        }
        for (int i = 0; i < s.talonSize; ++i) {
            if (FitsFoundation(s, s.talon[i])) {
                path.push_back(Apply(s, {W2F, s.talon[i], 0, 0}));
                --i;
            }
        }
        if (s.foundTotal == before) return;
    }
}

// Open addressing over 64-bit keys (0 marks a free slot). The slots sit on huge pages where the system offers
// them: the probes are random, and page-table walks would otherwise cost as much as the cache misses.
class TranspositionTable {
public:
    explicit TranspositionTable(int bits) : _size(std::size_t{1} << bits), _mask(_size - 1) {
        constexpr std::size_t kHugePage = std::size_t{2} << 20;
        const std::size_t bytes = std::max(_size * sizeof(std::uint64_t), kHugePage);
        _slots = static_cast<std::uint64_t*>(std::aligned_alloc(kHugePage, bytes));
        if (_slots == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(_slots, bytes, MADV_HUGEPAGE);
#endif
        std::memset(_slots, 0, bytes);
    }
    ~TranspositionTable() {
        std::free(_slots);
    }
    TranspositionTable(const TranspositionTable&) = delete;
    TranspositionTable& operator=(const TranspositionTable&) = delete;

    void Prefetch(std::uint64_t key) const {
        __builtin_prefetch(_slots + (key & _mask));
    }

    // True when the key was not there before.
    bool Insert(std::uint64_t key) {
        std::size_t i = key & _mask;
        while (_slots[i] != 0) {
            if (_slots[i] == key) return false;
            i = (i + 1) & _mask;
        }
        _slots[i] = key;
        _used.push_back(static_cast<std::uint32_t>(i));
        return true;
    }
    bool Full() const {
        return _used.size() * 4 >= _size * 3;
    }

    void Clear() {
        if (_used.size() * 8 < _size) {
            for (std::uint32_t i : _used) _slots[i] = 0;
        } else {
            std::memset(_slots, 0, _size * sizeof(std::uint64_t));
        }
        _used.clear();
    }

private:
    std::size_t _size;
    std::size_t _mask;
    std::uint64_t* _slots;
    std::vector<std::uint32_t> _used;  // where keys went, so a small search clears cheaply
};

// Whether some face-down card can never be turned up. A card `z` that lies on a face-down card must leave it while
// everything under it stays put: to its foundation (every lower card of its suit home first, so none of them may lie
// under z), onto a card of the other colour one rank higher (which must not lie under z), or, a King, to an empty
// column. A card that is face down itself first needs the card on it gone. The possible departures are found as a
// least fixpoint, taking every other need as met (a face-up card counts as reachable, a stock card as playable), so
// a departure left out can happen in no game: the deal is lost. Departures only lose needs as play goes on, so the
// answer for a position holds for all that follow it.
bool Unreachable(const State& s) {
    constexpr std::uint8_t kNone = 0xFF;
    std::uint8_t column[kCardCount], height[kCardCount];
    std::memset(column, kNone, sizeof column);
    int pending = 0;
    for (int c = 0; c < kColumns; ++c) {
        const Column& col = s.col[c];
        for (int h = 0; h < col.size; ++h) {
            column[col.card[h]] = static_cast<std::uint8_t>(c);
            height[col.card[h]] = static_cast<std::uint8_t>(h);
        }
        pending += col.down;
    }
    if (pending == 0) return false;
    // leaves[c][h]: the card at height h of column c can leave the face-down card under it.
    bool leaves[kColumns][kMaxHeight + 1] = {};
    // A card other than the departing one at (c, h) can be face up at that time.
    auto canShow = [&](Card card, int c, int h) {
        const int d = column[card];
        if (d == kNone) return true;
        if (d == c && height[card] < h) return false;
        return height[card] >= s.col[d].down || leaves[d][height[card] + 1];
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (int c = 0; c < kColumns; ++c) {
            const Column& col = s.col[c];
            for (int h = col.down; h >= 1; --h) {
                if (leaves[c][h]) continue;
                if (h < col.down && !leaves[c][h + 1]) break;
                const Card z = col.card[h];
                bool can = Rank(z) == 13;
                for (const Card host : kCardTables.host[z]) can = can || (Rank(z) < 13 && canShow(host, c, h));
                if (!can) {
                    can = true;
                    for (int r = s.found[Suit(z)] + 1; r < Rank(z) && can; ++r)
                        can = canShow(MakeCard(Suit(z), r), c, h);
                }
                if (!can) break;
                leaves[c][h] = true;
                grew = true;
            }
        }
    }
    for (int c = 0; c < kColumns; ++c) {
        if (s.col[c].down > 0 && !leaves[c][1]) return true;
    }
    return false;
}

State StateOf(const Table& table) {
    State s{};
    const Zobrist& keys = Keys();
    for (int c = 0; c < kColumns; ++c) {
        Column& col = s.col[c];
        col.down = static_cast<std::uint8_t>(table.down[c]);
        s.downTotal += col.down;
        s.colHash[c] = keys.down[col.down];
        for (Card card : table.columns[c]) PushCard(s, c, card);
    }
    for (Card card : table.waste) s.talon[s.talonSize++] = card;
    for (auto it = table.stock.rbegin(); it != table.stock.rend(); ++it) s.talon[s.talonSize++] = *it;
    s.talonPos = static_cast<std::uint8_t>(table.waste.size());
    for (int i = 0; i < s.talonSize; ++i) {
        s.talonHash ^= keys.talon[s.talon[i]];
        s.talonMask |= std::uint64_t{1} << s.talon[i];
    }
    for (int suit = 0; suit < 4; ++suit) {
        s.found[suit] = static_cast<std::uint8_t>(table.FoundationRank(suit));
        s.foundTotal += s.found[suit];
    }
    return s;
}

}  // namespace

struct Solver::Impl {
    struct Frame {
        MoveList moves;
        std::uint64_t keys[kMaxMoves];
        State child;
    };

    explicit Impl(int bits) : table(bits) {}

    TranspositionTable table;
    std::vector<std::unique_ptr<Frame>> frames;  // grown as deep as a search goes
    std::vector<std::uint8_t> chosen;            // the step taken at each depth of the current line
    int drawCount = 1;
    SolveLimits limits;
    std::uint64_t states = 0;
    bool aborted = false;
    int wonDepth = 0;
    std::chrono::steady_clock::time_point start;

    bool OutOfBudget() {
        if (states >= limits.maxStates || table.Full()) return true;
        if (limits.maxSeconds > 0 && (states & 1023) == 0) {
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            return spent.count() >= limits.maxSeconds;
        }
        return false;
    }

    static bool Won(const State& s, int drawCount) {
        return s.foundTotal == kCardCount || (drawCount == 1 && s.downTotal == 0);
    }

    // Whether `here`, already entered in the table, leads to a win; the steps taken are in `chosen`.
    bool Search(const State& here, int depth) {
        if (Won(here, drawCount)) {
            wonDepth = depth;
            return true;
        }
        if (depth + 1 >= kMaxDepth) {
            aborted = true;
            return false;
        }
        if (static_cast<int>(frames.size()) == depth) frames.push_back(std::make_unique<Frame>());
        if (static_cast<int>(chosen.size()) == depth) chosen.push_back(0);
        Frame& frame = *frames[depth];
        Generate(here, drawCount, frame.moves);
        // Every child and its key first, with the key's slot prefetched, so the table's cache misses overlap.
        const int n = frame.moves.Size();
        // Playing a step again is cheaper than keeping every child.
        State& child = frame.child;
        for (int i = 0; i < n; ++i) {
            child = here;
            ApplyStep(child, frame.moves[i], nullptr);
            AutoPlay(child, drawCount, nullptr);
            frame.keys[i] = KeyOf(child, drawCount);
            table.Prefetch(frame.keys[i]);
        }
        for (int i = 0; i < n; ++i) {
            if (!table.Insert(frame.keys[i])) continue;
            ++states;
            if (OutOfBudget()) {
                aborted = true;
                return false;
            }
            chosen[depth] = static_cast<std::uint8_t>(i);
            child = here;
            ApplyStep(child, frame.moves[i], nullptr);
            AutoPlay(child, drawCount, nullptr);
            if (Search(child, depth + 1)) return true;
            if (aborted) return false;
        }
        return false;
    }

    // The moves of the line that won, played again from the start.
    std::vector<SolutionMove> WinningMoves(const Table& start) const {
        std::vector<SolutionMove> path;
        State s = StateOf(start);
        AutoPlay(s, drawCount, &path);
        MoveList moves;
        for (int depth = 0; depth < wonDepth; ++depth) {
            Generate(s, drawCount, moves);
            ApplyStep(s, moves[chosen[depth]], &path);
            AutoPlay(s, drawCount, &path);
        }
        if (s.foundTotal < kCardCount) FinishOut(s, path);
        return path;
    }
};

Solver::Solver(int tableBits) : _impl(std::make_unique<Impl>(tableBits)) {}
Solver::~Solver() = default;

SolveResult Solver::Solve(const Table& start, const SolveLimits& limits) {
    Impl& impl = *_impl;
    impl.table.Clear();
    impl.drawCount = start.drawCount;
    impl.limits = limits;
    impl.states = 1;
    impl.aborted = false;
    impl.wonDepth = 0;
    impl.start = std::chrono::steady_clock::now();

    State root = StateOf(start);
    AutoPlay(root, impl.drawCount, nullptr);
    impl.table.Insert(KeyOf(root, impl.drawCount));
    const bool won = !Unreachable(root) && impl.Search(root, 0);

    SolveResult result;
    result.verdict = won ? Verdict::WON : impl.aborted ? Verdict::UNKNOWN : Verdict::LOST;
    if (won) result.moves = impl.WinningMoves(start);
    result.states = impl.states;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - impl.start).count();
    return result;
}

}  // namespace dealgen
