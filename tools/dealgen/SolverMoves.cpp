#include <cstring>

#include "SolverState.h"

namespace dealgen::solver {

namespace {

// As bits of cards, so that the generator's many questions cost no search of the talon.
std::uint64_t ReachableCards(const State& s, int drawCount) {
    if (drawCount == 1) return s.talonMask;
    std::uint64_t cards = 0;
    for (std::uint32_t mask = Reachable(s, drawCount); mask != 0; mask &= mask - 1) {
        cards |= Bit(s.talon[__builtin_ctz(mask)]);
    }
    return cards;
}

// The moves of a position, in the order the search tries them.
class Generator {
public:
    Generator(const State& s, int drawCount, Pruning pruning, MoveList& out)
        : s(s),
          drawCount(drawCount),
          fast(pruning != Pruning::SHIPPED),
          lean(pruning == Pruning::LEAN),
          out(out),
          reach(ReachableCards(s, drawCount)),
          firstEmpty(FirstEmpty(s)) {
        constexpr std::uint64_t kKings =
            Bit(MakeCard(0, 13)) | Bit(MakeCard(1, 13)) | Bit(MakeCard(2, 13)) | Bit(MakeCard(3, 13));
        kingWaits = (s.talonMask & kKings) != 0;
        layable = s.talonMask;
        for (int suit = 0; suit < 4 && !lean; ++suit) {
            if (s.found[suit] > 0) layable |= Bit(MakeCard(suit, s.found[suit]));
        }
        std::memset(topColumn, kNowhere, sizeof topColumn);
        for (int c = 0; c < kColumns; ++c) {
            const Column& col = s.col[c];
            if (col.size > 0) topColumn[col.card[col.size - 1]] = static_cast<std::uint8_t>(c);
            kingWaits |= col.down > 0 && Rank(col.card[col.down]) == 13;
        }
    }

    void Run() {
        out.Clear();
        FoundationMoves();
        UncoveringMoves();
        if (drawCount != 1) TalonMoves();
        EmptyingMoves();
        if (lean) return;
        PartialRunMoves();
        if (drawCount != 1) FoundationBackMoves();
    }

private:
    const State& s;
    const int drawCount;
    const bool fast;
    const bool lean;
    MoveList& out;
    const std::uint64_t reach;  // the stock and waste cards that turning can bring to the top of the waste
    const int firstEmpty;
    bool kingWaits;
    static constexpr std::uint8_t kNowhere = 0xFF;
    // Where the face-up tableau cards lie (kNowhere for the others), made at the first question: most positions
    // ask none.
    bool placed = false;
    std::uint8_t placeColumn[kCardCount];
    std::uint8_t placeHeight[kCardCount];
    std::uint64_t layable;               // stock, waste and foundation top cards, which one-card draw lays as hosts
    std::uint8_t topColumn[kCardCount];  // the column whose top the card is, kNowhere for the others
    const std::uint64_t tops = s.tops;   // the column tops as bits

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
    bool FindFaceUp(Card card, int& column, int& height) {
        if (!placed) Place();
        if (placeColumn[card] == kNowhere) return false;
        column = placeColumn[card];
        height = placeHeight[card];
        return true;
    }

    void Place() {
        placed = true;
        std::memset(placeColumn, kNowhere, sizeof placeColumn);
        for (int c = 0; c < kColumns; ++c) {
            const Column& col = s.col[c];
            for (int h = col.down; h < col.size; ++h) {
                placeColumn[col.card[h]] = static_cast<std::uint8_t>(c);
                placeHeight[col.card[h]] = static_cast<std::uint8_t>(h);
            }
        }
    }

    bool InReach(Card card) const { return (reach & Bit(card)) != 0; }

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
            Hosts(base, column, chain, 0,
                  [&](int hostCount, int d) { out.AddChain(chain, hostCount, d, MoveOf(T2T, column, 0, height)); });
        }
    }

    // In one-card draw every stock card is always in reach, so a stock card is worth laying on the tableau only
    // for what will lie on it; the same holds for a card off a foundation. The search lays them only as a chain
    // of hosts under a run that moves: `card` needs a host of the other colour one rank higher, which lies on a
    // column top other than `column` (or, a King, on an empty column), or on a further host of its own. Each
    // chain found, `chain[0..hostCount)` with its last host on column d, goes to `add(hostCount, d)`.
    template <typename AddFn>
    void Hosts(Card card, int column, Card* chain, int depth, AddFn& add) {
        // Most cards have no host to lay: the mask answers that before any loop.
        if (!(layable & kCardTables.hostMask[card]) || depth == Step::kMaxHosts) return;
        for (const Card host : kCardTables.host[card]) {
            if (!(layable & Bit(host))) continue;
            chain[depth] = host;
            ForEachTarget(host, column, firstEmpty, [&](int d) { add(depth + 1, d); });
            Hosts(host, column, chain, depth + 1, add);
        }
    }
    template <typename AddFn>
    void Hosts(Card card, int column, Card* chain, int depth, AddFn&& add) {
        Hosts(card, column, chain, depth, add);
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
                // Most parts of runs have nowhere to go: no column top takes them, and no host can be laid.
                const std::uint64_t hosts = kCardTables.hostMask[card];
                if (!(tops & hosts) && !(drawCount == 1 && (layable & hosts))) continue;
                const bool underGoesHome = FitsFoundation(s, col.card[h - 1]);
                const Card twin = TwinOf(card);
                int tc = -1, th = -1;
                const bool twinMoves = FindFaceUp(twin, tc, th) && tc != c && WorthMoving(tc, th);
                const bool twinFromWaste = InReach(twin);
                if (drawCount == 1 && !fast) {
                    Card chain[Step::kMaxHosts];
                    Hosts(card, c, chain, 0,
                          [&](int hostCount, int d) { out.AddChain(chain, hostCount, d, MoveOf(T2T, c, 0, h)); });
                }
                if (drawCount == 1 && fast) HostedPartialRunMoves(c, h, underGoesHome, twinMoves, tc, th);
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

    // One-card draw, the fast search: part of column c's run from height h laid on a chain of hosts. Like the
    // same part moved onto a column top, it is worth making only for the card u it leaves on top: u goes home, or
    // takes the moved card's twin from a run worth moving, or takes the twin off the stock or a foundation and on
    // it a run worth moving. Where every host comes off the stock, the step is made, as that move is, only with
    // its purpose at once in the same step; the positions between are not searched. Why no win is lost: in
    // one-card draw every stock card is in reach at every position, so the hosts are as much in reach later in
    // a line as now. Between the step and the first move that uses u, a line does without those hosts (they lie
    // under the run), without the host column's old top (covered) and with u uncovered but unused; the run's top
    // card is the same top wherever the run lies, and a part of it moved on from the hosts moves as well from u.
    // So the step can be made later, just before that first use, with every move in between still possible; and
    // if the whole run moves on from the hosts first, the line is one that moves it from u then and lays the
    // hosts under what next lies on them. A win that makes the step so has a twin that makes it with its purpose
    // at once, which is one of those above just as for the part of a run moved onto a column top (see
    // PartialRunMoves). A chain with a card off a foundation is laid alone, as before, whenever one of those
    // purposes is at hand: a move in between may need the foundation card under it, which a later step would
    // still cover.
    void HostedPartialRunMoves(int c, int h, bool underGoesHome, bool twinMoves, int tc, int th) {
        const Card card = s.col[c].card[h];
        const Card twin = TwinOf(card);
        const bool twinLayable = (layable & Bit(twin)) != 0;
        if (!underGoesHome && !twinMoves && !twinLayable) return;
        // The twin's move onto c, and the runs worth moving that could follow it there.
        Move twinMove{};
        int takers[2][2];
        int takerCount = 0;
        if (twinLayable && Rank(twin) > 1) {
            twinMove = (s.talonMask & Bit(twin)) != 0 ? MoveOf(W2T, twin, c) : MoveOf(F2T, Suit(twin), c);
            for (const int suit : {(Suit(twin) + 1) & 3, (Suit(twin) + 3) & 3}) {
                int rc, rh;
                if (FindFaceUp(MakeCard(suit, Rank(twin) - 1), rc, rh) && rc != c && WorthMoving(rc, rh)) {
                    takers[takerCount][0] = rc;
                    takers[takerCount++][1] = rh;
                }
            }
        }
        Card chain[Step::kMaxHosts];
        Hosts(card, c, chain, 0, [&](int hostCount, int d) {
            const Move first = MoveOf(T2T, c, 0, h);
            bool fromStock = true;
            for (int i = 0; i < hostCount; ++i) fromStock = fromStock && (s.talonMask & Bit(chain[i])) != 0;
            if (!fromStock) {
                out.AddChain(chain, hostCount, d, first);
                return;
            }
            if (underGoesHome) out.AddChain(chain, hostCount, d, first, {MoveOf(T2F, c, 0)});
            if (twinMoves) out.AddChain(chain, hostCount, d, first, {MoveOf(T2T, tc, c, th)});
            for (int k = 0; k < takerCount; ++k) {
                // The host column's top is higher than the part of the run, so it is never a taker's column.
                if (takers[k][0] == d) continue;
                out.AddChain(chain, hostCount, d, first, {twinMove, MoveOf(T2T, takers[k][0], c, takers[k][1])});
            }
        });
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

}  // namespace

void Generate(const State& s, int drawCount, Pruning pruning, MoveList& out) {
    Generator(s, drawCount, pruning, out).Run();
}

}  // namespace dealgen::solver
