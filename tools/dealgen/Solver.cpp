#include "Solver.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "SolverState.h"

namespace dealgen {

namespace solver {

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

}  // namespace solver

using namespace solver;

struct Solver::Impl {
    // One position on a worker's line: its steps, their children's keys and the order they are tried in.
    struct Frame {
        // The position itself: one of the parent frame's children, which stay put while this frame is on the line,
        // so it is pointed at rather than copied (the root lies in the worker).
        const State* here = nullptr;
        MoveList moves;
        std::uint64_t keys[kMaxMoves];
        std::uint8_t order[kMaxMoves];
        int score[kMaxMoves];
        // The children themselves, kept from making their keys so that the one searched next is only copied:
        // as long as the longest list of steps seen at this depth.
        std::vector<State> children;
        int next = 0;  // of `order`, the first not tried yet
    };

    // A depth-first search, resumable between slices of states. Several complete workers, each trying the steps in
    // an order of its own, take turns over one shared table: a win is heavy-tailed in the order its moves are
    // tried, and the first worker to a win ends the solve. A position entered by one worker is skipped by the
    // others, so the table ends up holding each reachable position once, as a single search would, and the deal is
    // lost when every complete worker has run out of positions. A lean worker, on a table of its own, only hunts
    // for wins.
    // Each on cache lines of its own, as its thread writes its fields at every state.
    struct alignas(64) Worker {
        // The generator's own order; the children that look closest to a win first; an order that follows no
        // plan (by the children's keys), so that the portfolio does not share one blind spot.
        enum Order { GENERATED, PROMISING, SHUFFLED };
        Order order = GENERATED;
        Pruning pruning = Pruning::SHIPPED;
        TranspositionTable* table = nullptr;         // where the worker enters its positions
        std::vector<std::unique_ptr<Frame>> frames;  // grown as deep as the search goes
        State root{};                                // the position its line starts from
        std::vector<std::uint8_t> chosen;            // the step taken at each depth of the current line
        int depth = -1;                              // of the frame on top; -1 when the worker has run out
        std::uint64_t pending = 0;                   // states it entered and has not added to the shared count
        int wonDepth = 0;                            // the length of its line, when it won
        TranspositionTable::Block block;             // its part of the shared table's list of used slots
    };

    explicit Impl(int bits) : table(bits), leanTable(std::min(bits, 20)) {}

    TranspositionTable table;
    // The lean worker's own: it skips moves, so the positions it enters are not searched in full, and the
    // complete workers must not take them as done.
    TranspositionTable leanTable;
    // FAST runs a complete worker of each order and a lean one; SHIPPED only the first complete one.
    static constexpr int kComplete = 3;
    Worker workers[kComplete + 1];
    int drawCount = 1;
    bool fast = false;      // the strategy is FAST
    bool threaded = false;  // the workers run on threads of their own
    SolveLimits limits;
    // The states entered, but for each worker's `pending`: on one thread each worker adds its own before it hands
    // over, so the sum is exact whenever a worker looks at it; threads add theirs every kFlush states.
    // On a cache line of its own: threads add to it every kFlush states and read the flags after it every state.
    alignas(64) std::atomic<std::uint64_t> states{0};
    static constexpr std::uint64_t kFlush = 256;
    alignas(64) std::atomic<bool> aborted{false};
    std::atomic<bool> stop{false};  // a worker won or the budget ran out: every thread ends its search
    std::atomic<const Worker*> winner{nullptr};
    std::chrono::steady_clock::time_point start;

    std::uint64_t Entered(const Worker& w) const { return states.load(std::memory_order_relaxed) + w.pending; }
    void Flush(Worker& w) {
        states.fetch_add(w.pending, std::memory_order_relaxed);
        w.pending = 0;
    }

    bool OutOfBudget(const Worker& w) {
        const std::uint64_t entered = Entered(w);
        if (entered >= limits.maxStates || table.Full()) return true;
        // On threads the clock is read at each flush, as the shared count passes no given multiple.
        if (limits.maxSeconds > 0 && (threaded ? w.pending == 0 : (entered & 1023) == 0)) {
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            return spent.count() >= limits.maxSeconds;
        }
        return false;
    }

    // Enters a key in the worker's table; true when it was not there.
    bool Enter(Worker& w, std::uint64_t key) {
        return threaded && w.table == &table ? table.InsertShared(key, w.block) : w.table->Insert(key);
    }

    void Abort() {
        aborted.store(true, std::memory_order_relaxed);
        stop.store(true, std::memory_order_relaxed);
    }

    // How close a position looks to a win, for the order of its siblings: cards turned up count most, then cards
    // home and columns emptied.
    static int Promise(const State& s) {
        int empty = 0;
        for (const Column& col : s.col) empty += col.size == 0;
        return -8 * s.downTotal + 2 * s.foundTotal + 3 * empty - s.talonSize;
    }

    static bool Won(const State& s, int drawCount) {
        return s.foundTotal == kCardCount || (drawCount == 1 && s.downTotal == 0);
    }

    Frame& FrameAt(Worker& w, int depth) {
        if (static_cast<int>(w.frames.size()) == depth) w.frames.push_back(std::make_unique<Frame>());
        if (static_cast<int>(w.chosen.size()) == depth) w.chosen.push_back(0);
        return *w.frames[depth];
    }

    // Makes the position in the worker's frame at `depth`, already entered in the table, the top of its line, with
    // its steps. False when it is too deep to search.
    bool Expand(Worker& w, int depth) {
        if (depth + 1 >= kMaxDepth) {
            Abort();
            return false;
        }
        w.depth = depth;
        Frame& frame = *w.frames[depth];
        const State& here = *frame.here;
        frame.next = 0;
        Generate(here, drawCount, w.pruning, frame.moves);
        // Every child and its key first, with the key's slot prefetched, so the table's cache misses overlap.
        const int n = frame.moves.Size();
        if (static_cast<int>(frame.children.size()) < n) frame.children.resize(n);
        for (int i = 0; i < n; ++i) {
            State& child = frame.children[i];
            child = here;
            ApplyStep(child, frame.moves[i], nullptr);
            AutoPlay(child, drawCount, nullptr, w.pruning == Pruning::LEAN);
            frame.keys[i] = KeyOf(child, drawCount);
            w.table->Prefetch(frame.keys[i]);
            frame.order[i] = static_cast<std::uint8_t>(i);
            if (w.order == Worker::PROMISING) frame.score[i] = Promise(child);
            if (w.order == Worker::SHUFFLED) frame.score[i] = static_cast<int>(frame.keys[i] >> 40);
        }
        if (w.order != Worker::GENERATED) {
            // Highest score first, ties in the generator's order; an insertion sort, as the lists are short and a
            // library sort that keeps ties in order would take memory for each position.
            for (int i = 1; i < n; ++i) {
                const std::uint8_t step = frame.order[i];
                int j = i;
                for (; j > 0 && frame.score[frame.order[j - 1]] < frame.score[step]; --j)
                    frame.order[j] = frame.order[j - 1];
                frame.order[j] = step;
            }
        }
        return true;
    }

    // Three-card draw. Let P be a position whose stock stands at a place that is no whole number of turns into the
    // pass, and Q the same position with the stock further on: some more turns on, or turned to the end and
    // recycled (every place a whole number of turns in is that one, see CanonicalTurned). Turning alone takes P to
    // Q, and P brings to the waste every card that Q does (Reachable). The move generator looks at the stock only
    // through its set of cards, which P and Q share, and the cards in reach, and only adds moves as more come in
    // reach, so every step of Q is a step of P. One that takes a card off the talon leaves both at that card's
    // place, so their children are the same; any other leaves the stock as it was, so P's child stands to Q's as P
    // to Q. Whether a position is won does not hang on where its stock stands, so by induction on the steps to a
    // win, a win from Q is no nearer than one from P.
    // Entering P therefore enters each such Q as searched. If the search then runs out without a win, take among
    // the positions it entered one from which a win is nearest: the next position on that win's way was entered,
    // or is a Q marked by an entered P no farther from the win; both are nearer, a contradiction. So LOST still
    // means that no win exists.
    // The keys of the positions `s` dominates, into `out` (room for kMaxDominated); answers how many.
    int DominatedKeys(const State& s, std::uint64_t* out) const {
        const int turned = s.talonPos;
        const int n = s.talonSize;
        if (drawCount == 1 || CanonicalTurned(s, drawCount) == 0) return 0;
        int count = 0;
        out[count++] = KeyAt(s, 0);  // turned to the end and recycled: every place a whole number of turns in
        for (int further = turned + drawCount; further < n; further += drawCount) out[count++] = KeyAt(s, further);
        return count;
    }
    // One for the recycled stock, and one for each further place in three-card turns of a stock of at most 24.
    static constexpr int kMaxDominated = 1 + kStockCount / 3;

    // Runs the worker until it has entered `slice` positions more, wins, runs out or the budget ends. True on a win.
    bool Run(Worker& w, std::uint64_t slice) {
        const bool won = Advance(w, slice);
        Flush(w);
        return won;
    }
    bool Advance(Worker& w, std::uint64_t slice) {
        const std::uint64_t entered = Entered(w);
        const std::uint64_t until = slice > ~entered ? ~std::uint64_t{0} : entered + slice;
        while (w.depth >= 0) {
            Frame& frame = *w.frames[w.depth];
            const int n = frame.moves.Size();
            while (frame.next < n && !Enter(w, frame.keys[frame.order[frame.next]])) ++frame.next;
            if (frame.next == n) {
                --w.depth;
                continue;
            }
            const int i = frame.order[frame.next++];
            ++w.pending;
            if (threaded && w.pending == kFlush) Flush(w);
            if (stop.load(std::memory_order_relaxed)) return false;
            if (OutOfBudget(w)) {
                Abort();
                return false;
            }
            if (w.table != &table && w.table->Full()) {
                w.depth = -1;  // the lean worker gives up alone
                return false;
            }
            // The dominated positions' slots are fetched while the child is expanded, and entered after.
            std::uint64_t dominated[kMaxDominated];
            const int dominatedCount = fast && w.table == &table ? DominatedKeys(frame.children[i], dominated) : 0;
            for (int k = 0; k < dominatedCount; ++k) table.Prefetch(dominated[k]);
            w.chosen[w.depth] = static_cast<std::uint8_t>(i);
            const int depth = w.depth + 1;
            const State& child = frame.children[i];
            FrameAt(w, depth).here = &child;
            if (Won(child, drawCount)) {
                const Worker* none = nullptr;
                if (winner.compare_exchange_strong(none, &w)) w.wonDepth = depth;
                stop.store(true, std::memory_order_relaxed);
                return true;
            }
            if (!Expand(w, depth)) return false;
            for (int k = 0; k < dominatedCount; ++k) Enter(w, dominated[k]);
            if (Entered(w) >= until) return false;
        }
        return false;
    }

    // Whether the root, already entered in the table, leads to a win.
    bool Search(const State& root) {
        if (Won(root, drawCount)) {
            workers[0].wonDepth = 0;
            winner = &workers[0];
            return true;
        }
        const int count = fast ? kComplete + 1 : 1;
        for (int k = 0; k < count; ++k) {
            Worker& w = workers[k];
            const bool complete = k < kComplete;
            w.order = complete ? static_cast<Worker::Order>(k) : Worker::PROMISING;
            w.pruning = !fast ? Pruning::SHIPPED : complete ? Pruning::FAST : Pruning::LEAN;
            w.table = complete ? &table : &leanTable;
            w.depth = -1;
            w.block = {};
            w.root = root;
            FrameAt(w, 0).here = &w.root;
            if (!Expand(w, 0)) return false;
        }
        const int threadCount = std::clamp(limits.threads, 1, count);
        threaded = threadCount > 1;
        if (!threaded) return Take(0, 1, count);
        // Thread t takes the workers t, t + threadCount, ... in turns. Lost once every complete worker has run
        // out, so the threads with one are waited for first; then the others (the lean worker alone) are told to
        // stop.
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t)
            threads.emplace_back([this, t, threadCount, count] { Take(t, threadCount, count); });
        for (int t = 0; t < threadCount; ++t) {
            if (t == kComplete) stop.store(true, std::memory_order_relaxed);
            threads[t].join();
        }
        return winner.load() != nullptr;
    }

    // Runs the workers `first`, `first + every`, ... below `count` in turns until one wins, the budget ends or
    // each complete one among them has run out (a thread with none runs until told to stop). True on a win.
    bool Take(int first, int every, int count) {
        // Long enough that a worker's line stays in the cache, short enough that a worker lost in a hopeless
        // part of the tree soon hands over.
        constexpr std::uint64_t kSlice = 4096;
        const bool ownsComplete = first < kComplete;
        for (bool running = true; running && !stop.load(std::memory_order_relaxed);) {
            running = false;
            for (int k = first; k < count && !stop.load(std::memory_order_relaxed); k += every) {
                Worker& w = workers[k];
                if (w.depth < 0) continue;
                running |= k < kComplete || !ownsComplete;
                // On one thread the lean worker gets as many states as the complete ones together.
                const std::uint64_t slice = !fast ? ~std::uint64_t{0} : k < kComplete ? kSlice : kComplete * kSlice;
                if (Run(w, slice)) return true;
            }
        }
        return false;
    }

    // The moves of the line that won, played again from the start.
    std::vector<SolutionMove> WinningMoves(const Table& start) const {
        const Worker* winner = this->winner.load();
        const int wonDepth = winner->wonDepth;
        std::vector<SolutionMove> path;
        State s = StateOf(start);
        AutoPlay(s, drawCount, &path);
        MoveList moves;
        for (int depth = 0; depth < wonDepth; ++depth) {
            Generate(s, drawCount, winner->pruning, moves);
            ApplyStep(s, moves[winner->chosen[depth]], &path);
            AutoPlay(s, drawCount, &path, winner->pruning == Pruning::LEAN);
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
    impl.fast = limits.strategy == Strategy::FAST;
    impl.states = 1;
    impl.aborted = false;
    impl.stop = false;
    impl.threaded = false;
    impl.winner = nullptr;
    impl.start = std::chrono::steady_clock::now();

    State root = StateOf(start);
    AutoPlay(root, impl.drawCount, nullptr);
    impl.table.Insert(KeyOf(root, impl.drawCount));
    impl.leanTable.Clear();
    impl.leanTable.Insert(KeyOf(root, impl.drawCount));
    const bool won = !Unreachable(root) && impl.Search(root);

    SolveResult result;
    result.verdict = won ? Verdict::WON : impl.aborted ? Verdict::UNKNOWN : Verdict::LOST;
    if (won) result.moves = impl.WinningMoves(start);
    result.states = impl.states.load();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - impl.start).count();
    return result;
}

}  // namespace dealgen
