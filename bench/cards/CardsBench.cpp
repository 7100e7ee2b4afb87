// The rules core's costs: dealing, checking every move of a position, the hint, stock cycles, undo of a long
// game, auto-complete, and hint-following playouts.
#include <benchmark/benchmark.h>

#include <vector>

#include "cards/klondike/Random.h"
#include "cards/klondike/Search.h"
#include "cards/klondike/Shuffle.h"
#include "cards/klondike/Table.h"

namespace {

using namespace klondike;

// The generator is built afresh from the seed on each call, so nothing carries over from one deal
// to the next and a bench can name its position by a number.
Table Dealt(std::uint64_t seed, DrawMode mode = DrawMode::One) {
    SeededRandom random(seed);
    return Table::Deal(RandomDeal(random), mode);
}

// A player who cannot see the hidden cards: the hint's move, else a draw, else a recycle; at most `limit` moves.
bool HintPlayout(Table& t, std::vector<MoveRecord>* records, int limit = 400) {
    // The win is checked before each step, so a won table takes no further move. The limit is what
    // ends a game with no hint left, where draws and recycles could otherwise follow each other
    // forever.
    for (int step = 0; step < limit && !t.IsWon(); ++step) {
        MoveRecord r;
        if (auto hint = FindHint(t)) {
            r = t.Apply(*hint);
        } else if (t.CanDraw()) {
            r = t.Apply({MoveKind::Draw});
        } else if (t.CanRecycle()) {
            r = t.Apply({MoveKind::Recycle});
        } else {
            break;
        }
        // Records go in as played, first move first, so a caller that wants to undo them has to
        // walk the list backwards.
        if (records) records->push_back(r);
    }
    return t.IsWon();
}

void BM_Deal(benchmark::State& state) {
    // Kept outside the loop so that each iteration shuffles a further deck; the shuffle is timed
    // together with the deal.
    SeededRandom random(1);
    for (auto _ : state) {
        Table t = Table::Deal(RandomDeal(random), DrawMode::One);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_Deal);

void BM_ValidateEveryMove(benchmark::State& state) {
    Table t = Dealt(2);
    std::vector<MoveRecord> played;
    // Up to 40 moves of play first, so that the position checked is one from the middle of a game.
    HintPlayout(t, &played, 40);
    int checked = 0;
    for (auto _ : state) {
        for (int card = 0; card < kCardCount; ++card) {
            for (int line = 0; line < kLineCount; ++line) benchmark::DoNotOptimize(t.CanMoveTo(card, Pile::Line(line)));
            for (int f = 0; f < kFoundationCount; ++f) benchmark::DoNotOptimize(t.CanMoveTo(card, Pile::Foundation(f)));
        }
        // 11 is the 7 lines plus the 4 foundations tried above, so an iteration adds 52 * 11 = 572
        // checks. It has to follow any change to those two loops.
        checked += kCardCount * 11;
    }
    state.counters["drops/s"] = benchmark::Counter(checked, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ValidateEveryMove);

void BM_LegalMoves(benchmark::State& state) {
    Table t = Dealt(2);
    HintPlayout(t, nullptr, 40);
    MoveList moves;
    for (auto _ : state) {
        LegalMoves(t, moves);
        benchmark::DoNotOptimize(moves.size);
    }
}
BENCHMARK(BM_LegalMoves);

void BM_Hint(benchmark::State& state) {
    Table t = Dealt(3);
    HintPlayout(t, nullptr, 40);
    for (auto _ : state) benchmark::DoNotOptimize(FindHint(t));
}
BENCHMARK(BM_Hint);

void BM_DrawRecycleCycle(benchmark::State& state) {
    Table t = Dealt(4, state.range(0) ? DrawMode::Three : DrawMode::One);
    for (auto _ : state) {
        while (t.CanDraw()) t.Apply({MoveKind::Draw});
        // Refills the stock for the next iteration, which would otherwise find nothing to draw.
        // From a fresh deal the stock has 24 cards: 24 draws in draw-one, 8 in draw-three.
        t.Apply({MoveKind::Recycle});
    }
}
BENCHMARK(BM_DrawRecycleCycle)->Arg(0)->Arg(1);

void BM_UndoLongGame(benchmark::State& state) {
    Table start = Dealt(5);
    Table t = start;
    std::vector<MoveRecord> records;
    HintPlayout(t, &records, 400);
    const Table end = t;
    for (auto _ : state) {
        // Undoing uses up the played position, so each iteration starts from a copy of it; the
        // copy is part of the time.
        t = end;
        for (auto it = records.rbegin(); it != records.rend(); ++it) t.Undo(*it);
        benchmark::DoNotOptimize(t);
    }
    state.counters["moves"] = static_cast<double>(records.size());
}
BENCHMARK(BM_UndoLongGame);

void BM_AutoComplete(benchmark::State& state) {
    // Auto-complete from a deal whose stock holds the low cards and whose lines are runs down to the sixes.
    CompleteCardDeckList deal;
    // Each suit and rank pair comes up once, highest ranks first: i = 0 to 3 are the four suits at
    // rank 13, i = 4 starts rank 12, and i = 51 gives suit value 5 and rank 1.
    for (int i = 0; i < kCardCount; ++i) deal._dataList[i] = {static_cast<CardSuit>(i % 4 + 2), 13 - i / 4};
    Table sorted = Table::Deal(deal, DrawMode::One);
    int moves = 0;
    for (auto _ : state) {
        Table t = sorted;
        while (auto m = FindAutoCompleteMove(t)) {
            t.Apply(*m);
            ++moves;
        }
        benchmark::DoNotOptimize(t);
    }
    state.counters["moves/s"] = benchmark::Counter(moves, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoComplete);

void BM_HintPlayouts(benchmark::State& state) {
    const DrawMode mode = state.range(0) ? DrawMode::Three : DrawMode::One;
    // Rises by one with each iteration, so each playout gets another deal and the win share covers
    // as many deals as there were iterations.
    std::uint64_t seed = 100;
    int won = 0;
    int games = 0;
    for (auto _ : state) {
        Table t = Dealt(seed++, mode);
        won += HintPlayout(t, nullptr);
        ++games;
    }
    state.counters["playouts/s"] = benchmark::Counter(games, benchmark::Counter::kIsRate);
    state.counters["win%"] = games ? 100.0 * won / games : 0;
}
BENCHMARK(BM_HintPlayouts)->Arg(0)->Arg(1);

}  // namespace
