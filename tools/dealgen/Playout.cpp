/*
 * Rates a deal by playing it many times with random choices among the hinted moves. HintMoves
 * lists the moves for a table, and PlayoutWinRate applies one of them at a time to its own copy of
 * the start, tapping the stock when the list is empty. All games of a call draw from one
 * generator, so the same table, count and seed give the same rate.
 */
#include "Playout.h"

namespace dealgen {

namespace {

int FirstEmptyColumn(const Table& t, int except) {
    for (int c = 0; c < kColumns; ++c) {
        if (c != except && t.columns[c].empty()) return c;
    }
    return -1;
}

bool FitsHome(const Table& t, Card card) {
    return t.FoundationRank(SuitOf(card)) == RankOf(card) - 1;
}

// The table offers auto-complete: every column card face up and, in three-card draw, at most one card left in
// stock and waste.
bool OffersAutoComplete(const Table& t) {
    return t.AllFaceUp() && (t.drawCount == 1 || t.stock.size() + t.waste.size() <= 1);
}

}  // namespace

// The order matters beyond display: the playouts favour the first move, so reordering the list
// changes the win rates and with them the preset tables.
std::vector<SolutionMove> HintMoves(const Table& t) {
    std::vector<SolutionMove> moves;
    const bool hasWaste = !t.waste.empty();
    const Card waste = hasWaste ? t.waste.back() : 0;
    for (int pass = 0; pass < 2; ++pass) {  // Aces first, then the other cards that go home
        for (int c = 0; c < kColumns; ++c) {
            if (t.columns[c].empty()) continue;
            const Card top = t.columns[c].back();
            // Pass 0 takes only Aces and pass 1 only the other ranks, so no card is listed twice
            // for the foundation.
            if ((RankOf(top) == 1) == (pass == 0) && FitsHome(t, top)) moves.push_back({top, kToFoundation});
        }
        if (hasWaste && (RankOf(waste) == 1) == (pass == 0) && FitsHome(t, waste)) {
            moves.push_back({waste, kToFoundation});
        }
    }
    for (int c = 0; c < kColumns; ++c) {
        const auto& col = t.columns[c];
        // A card lying on a face-up card could only move onto that card's twin, which gains nothing.
        if (col.empty()) continue;
        // The count of face-down cards is also the index of the lowest face-up card, the one that
        // carries the whole run with it.
        const int h = t.down[c];
        const Card card = col[h];
        if (RankOf(card) == 13) {
            const int empty = FirstEmptyColumn(t, c);
            // A King already at the bottom of its column stays, as moving it would only swap one
            // empty column for another.
            if (h > 0 && empty >= 0) moves.push_back({card, static_cast<std::uint8_t>(empty)});
            continue;
        }
        for (int d = 0; d < kColumns; ++d) {
            if (d != c && !t.columns[d].empty() && Stacks(card, t.columns[d].back())) {
                moves.push_back({card, static_cast<std::uint8_t>(d)});
            }
        }
    }
    if (hasWaste) {
        for (int c = 0; c < kColumns; ++c) {
            if (RankOf(waste) == 13) {
                const int empty = FirstEmptyColumn(t, c);
                if (empty >= 0) {
                    moves.push_back({waste, static_cast<std::uint8_t>(empty)});
                    // One empty column is as good as another, so a King from the waste is listed
                    // once.
                    break;
                }
            } else if (!t.columns[c].empty() && Stacks(waste, t.columns[c].back())) {
                moves.push_back({waste, static_cast<std::uint8_t>(c)});
            }
        }
    }
    return moves;
}

double PlayoutWinRate(const Table& start, int playouts, std::uint64_t seed) {
    SplitMix64 rng(seed);
    int won = 0;
    for (int game = 0; game < playouts; ++game) {
        Table t = start;
        bool movedThisPass = true;
        // The cap ends a game that keeps moving cards without getting anywhere; it counts as not
        // won.
        for (int action = 0; action < 3000; ++action) {
            if (OffersAutoComplete(t)) {
                ++won;
                break;
            }
            const auto moves = HintMoves(t);
            if (!moves.empty()) {
                // With four moves the first is played 62.5% of the time (1/2 + 1/8) and each other
                // one 12.5%.
                const auto& move = rng.Below(2) == 0 ? moves.front() : moves[rng.Below(moves.size())];
                if (!t.Apply(move)) break;  // cannot happen: every hint move is legal
                movedThisPass = true;
                continue;
            }
            // The stock has run out, so the next tap starts a new pass. That is allowed only if a
            // move was made since the last time; the flag starts true, so the first pass always
            // gets its successor.
            if (t.stock.empty()) {
                if (!movedThisPass) break;
                movedThisPass = false;
            }
            if (!t.TapStock()) break;
        }
    }
    return playouts > 0 ? static_cast<double>(won) / playouts : 0;
}

}  // namespace dealgen
