// The deal generator's solver: its rate in states per second, and the share of seeded random deals it decides
// (wins, or proves lost) within one second each, in each draw mode, for the fast search beside the shipped search
// (the one the committed deal files were made with). Runs on request, never in CI.
#include <benchmark/benchmark.h>

#include "Cards.h"
#include "Solver.h"
#include "Table.h"

namespace {

dealgen::Strategy StrategyOf(std::int64_t arg) {
    return arg == 0 ? dealgen::Strategy::SHIPPED : dealgen::Strategy::FAST;
}

dealgen::Deal SeededDeal(std::uint64_t seed) {
    dealgen::SplitMix64 rng(seed);
    return dealgen::ShuffledDeal(rng);
}

// States entered per second over a fixed set of deals, each searched up to 200,000 states.
void BM_SolverStatesPerSecond(benchmark::State& state) {
    const int drawCount = static_cast<int>(state.range(0));
    const dealgen::Strategy strategy = StrategyOf(state.range(1));
    dealgen::Solver solver(22);
    std::uint64_t states = 0;
    std::uint64_t seed = 0x5EED;
    for (auto _ : state) {
        const auto result =
            solver.Solve(dealgen::Table::FromDeal(SeededDeal(seed++), drawCount), {200'000, 0, strategy});
        states += result.states;
        benchmark::DoNotOptimize(result.verdict);
    }
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverStatesPerSecond)
    ->ArgsProduct({{1, 3}, {0, 1}})
    ->ArgNames({"draw", "fast"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5);

// 200 seeded random deals from a first seed, one second each: the share decided, won and proved lost. Two
// samples, so that a change tuned on one is seen on the other. The fast search runs on one thread, and on three.
void BM_SolverDecidedWithinOneSecond(benchmark::State& state) {
    const int drawCount = static_cast<int>(state.range(0));
    const dealgen::Strategy strategy = StrategyOf(state.range(1));
    const auto firstSeed = static_cast<std::uint64_t>(state.range(2));
    const int threads = static_cast<int>(state.range(3));
    constexpr int kDeals = 200;
    dealgen::Solver solver(23);
    for (auto _ : state) {
        int won = 0, lost = 0;
        std::uint64_t states = 0;
        for (int k = 0; k < kDeals; ++k) {
            const auto deal = SeededDeal(firstSeed + k);
            const auto result =
                solver.Solve(dealgen::Table::FromDeal(deal, drawCount), {~std::uint64_t{0}, 1.0, strategy, threads});
            won += result.verdict == dealgen::Verdict::WON;
            lost += result.verdict == dealgen::Verdict::LOST;
            states += result.states;
        }
        state.counters["decided %"] = 100.0 * (won + lost) / kDeals;
        state.counters["won %"] = 100.0 * won / kDeals;
        state.counters["lost %"] = 100.0 * lost / kDeals;
        state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
    }
}
BENCHMARK(BM_SolverDecidedWithinOneSecond)
    ->ArgsProduct({{1, 3}, {0, 1}, {3737, 20000}, {1}})
    ->ArgsProduct({{1, 3}, {1}, {3737, 20000}, {3}})
    ->ArgNames({"draw", "fast", "seed", "threads"})
    ->UseRealTime()  // the states a second on threads are over the wall clock, as the one-second limit is
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
