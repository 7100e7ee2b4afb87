#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Cards.h"
#include "Table.h"

namespace dealgen {

enum class Verdict { WON, LOST, UNKNOWN };

// Which search a solve runs.
enum class Strategy {
    // The search the committed deal files were made with, kept move for move so that `dealgen write` reproduces
    // them byte for byte.
    SHIPPED,
    // The same rules of play, with its positions tried in a better order and more of them pruned: it decides more
    // deals in less time, and its wins differ from the shipped search's.
    FAST,
};

struct SolveLimits {
    std::uint64_t maxStates = 2'000'000;  // states entered in the transposition table
    double maxSeconds = 0;                // 0: no time limit (the generator uses states only, so it reproduces)
    Strategy strategy = Strategy::FAST;
    // FAST only: threads the workers run on, at most one each (4). With more than one, the solve is no longer the
    // same from run to run: which worker wins first, the win and the count of states all depend on timing, the
    // verdict when one is reached does not.
    int threads = 1;
};

struct SolveResult {
    Verdict verdict = Verdict::UNKNOWN;
    std::vector<SolutionMove> moves;  // the win, from the position solved, when verdict is WON
    std::uint64_t states = 0;
    double seconds = 0;
};

// A depth-first Klondike solver for this game's rules: any face-up part of a column moves, cards come back off the
// foundations, the waste is recycled without limit, one or three cards are turned at a time. It knows the
// face-down cards. LOST means every position reachable under its pruning was tried.
//
// Pruning, each of which only drops moves that a solution never needs:
// - a card goes to its foundation at once when no card could still want to lie on it (both foundations of the
//   other colour hold its rank − 1 and the other one of its colour its rank − 2; Aces and twos always);
// - the stock is one move: "turn until this card is on the waste, then play it", for the cards turning can reach;
// - a King goes only to the first empty column, and a column that holds only a King-led run does not move it to
//   another empty column;
// - part of a run moves off a face-up card only when that card can then go to its foundation or the moved card's
//   twin could take its place;
// - a card comes off a foundation only when a card that could lie on it is in sight.
// Before searching, a deal in which some face-down card can never be turned up (the card on it has nowhere to go
// while the cards under it stay put) is LOST at once.
//
// The FAST strategy adds to that:
// - in one-card draw, stock and foundation cards are laid under part of a run only when the card that part leaves
//   on top can go home, can take its twin from a run worth moving, or can take its twin off the stock or a
//   foundation: the same purposes as part of a run moved onto a column top; where every such card comes off the
//   stock, the purpose is made at once in the same step, as it is for that move (twin off the stock or a
//   foundation: with a run worth moving onto it);
// - in three-card draw, a position whose stock stands part way through a pass (no whole number of turns in) is at
//   least as good as the same position with the stock turned further, or to the end and recycled, which turning
//   alone reaches: entering it enters those as searched too;
// - three workers search at once, taking turns over the one transposition table: one tries the moves in the order
//   above, one the positions that look closest to a win first, one in an order of no plan. The first win ends the
//   solve; LOST still means every position was tried, by one worker or another, or was no better than one tried;
// - on several threads (SolveLimits::threads), the workers search at once, entering their positions in the one
//   table by compare-and-swap, so that each position is still searched by one worker alone;
// - beside them, for as many states as the three together, a lean worker with a table of its own searches only the
//   moves most wins are made of (no part of a run, nothing back off a foundation, every card home that can go)
//   and so often finds a win far sooner; it never decides LOST.
class Solver {
public:
    // The transposition table holds 2^tableBits keys; the search gives up (UNKNOWN) when it is 3/4 full. The lean
    // worker's table holds 2^min(tableBits, 20).
    explicit Solver(int tableBits = 22);
    ~Solver();

    SolveResult Solve(const Table& start, const SolveLimits& limits);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace dealgen
