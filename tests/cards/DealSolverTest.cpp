// The deal generator's solver: its fast search wins only by lines the game's rules core accepts, and proves lost
// only deals the shipped search, which the committed deal files were made with, proves lost too.
#include <gtest/gtest.h>

#include <cstdint>

#include "Cards.h"
#include "Replay.h"
#include "Solver.h"
#include "Table.h"

namespace {

using dealgen::Strategy;
using dealgen::Verdict;

dealgen::Deal SeededDeal(std::uint64_t seed) {
    dealgen::SplitMix64 rng(seed);
    return dealgen::ShuffledDeal(rng);
}

dealgen::SolveResult Solve(dealgen::Solver& solver, std::uint64_t seed, int drawCount, Strategy strategy,
                           std::uint64_t maxStates) {
    return solver.Solve(dealgen::Table::FromDeal(SeededDeal(seed), drawCount), {maxStates, 0, strategy});
}

const char* Name(Verdict verdict) {
    return verdict == Verdict::WON ? "won" : verdict == Verdict::LOST ? "lost" : "undecided";
}

// Seeded random deals in both modes, each searched by both strategies within a budget of states: every win of the
// fast search replays to a win through the rules core, and where both decide, they agree.
TEST(DealSolver, FastWinsReplayAndAgreeWithTheShippedSearch) {
    dealgen::Solver solver(20);
    for (const int drawCount : {1, 3}) {
        int fastWon = 0, bothDecided = 0;
        for (std::uint64_t seed = 500; seed < 530; ++seed) {
            const auto fast = Solve(solver, seed, drawCount, Strategy::FAST, 40'000);
            if (fast.verdict == Verdict::WON) {
                ++fastWon;
                EXPECT_TRUE(dealgen::ReplayWins(SeededDeal(seed), drawCount, fast.moves))
                    << "draw " << drawCount << " seed " << seed;
            }
            const auto shipped = Solve(solver, seed, drawCount, Strategy::SHIPPED, 40'000);
            if (fast.verdict == Verdict::UNKNOWN || shipped.verdict == Verdict::UNKNOWN) continue;
            ++bothDecided;
            EXPECT_EQ(Name(fast.verdict), Name(shipped.verdict)) << "draw " << drawCount << " seed " << seed;
        }
        // The sample must hold wins and decisions enough to mean something.
        EXPECT_GE(fastWon, 20) << "draw " << drawCount;
        EXPECT_GE(bothDecided, 20) << "draw " << drawCount;
    }
}

// Deals the shipped search proves lost only after a real search (not by the face-down check before it): the fast
// search proves them lost as well, never won.
TEST(DealSolver, FastProvesLostWhatTheShippedSearchProvesLost) {
    struct Case {
        int drawCount;
        std::uint64_t seed;
    };
    const Case cases[] = {{1, 3741}, {1, 3814}, {1, 1311}, {3, 3746}, {3, 3758}, {3, 3780}, {3, 3903}};
    dealgen::Solver solver(20);
    for (const auto& c : cases) {
        const auto shipped = Solve(solver, c.seed, c.drawCount, Strategy::SHIPPED, 200'000);
        ASSERT_EQ(Name(shipped.verdict), Name(Verdict::LOST)) << "draw " << c.drawCount << " seed " << c.seed;
        ASSERT_GT(shipped.states, 1000u) << "draw " << c.drawCount << " seed " << c.seed;
        const auto fast = Solve(solver, c.seed, c.drawCount, Strategy::FAST, 200'000);
        EXPECT_EQ(Name(fast.verdict), Name(Verdict::LOST)) << "draw " << c.drawCount << " seed " << c.seed;
    }
}

// The fast search decides within a budget of states a deal the shipped search cannot: it is lost, and the shipped
// search needs some 250,000 states to prove it where the fast one needs a quarter of that.
TEST(DealSolver, FastProvesLostWithinABudgetTheShippedSearchRunsOutOf) {
    dealgen::Solver solver(20);
    EXPECT_EQ(Name(Solve(solver, 3908, 1, Strategy::SHIPPED, 100'000).verdict), Name(Verdict::UNKNOWN));
    EXPECT_EQ(Name(Solve(solver, 3908, 1, Strategy::FAST, 100'000).verdict), Name(Verdict::LOST));
}

// In three-card draw the fast search takes a position as searched when the same position with its stock turned less
// far on the pass was searched: lost deals it so proves lost within budgets it would otherwise run out of.
TEST(DealSolver, FastProvesThreeCardDealsLostSoonerBySkippingStocksTurnedFurther) {
    struct Case {
        std::uint64_t seed;
        std::uint64_t maxStates;  // some 5 % under what the search needs when it enters those positions too
    };
    dealgen::Solver solver(20);
    for (const Case c : {Case{3780, 21'000}, Case{3746, 36'500}}) {
        EXPECT_STREQ(Name(Solve(solver, c.seed, 3, Strategy::FAST, c.maxStates).verdict), Name(Verdict::LOST))
            << "seed " << c.seed;
    }
}

// In one-card draw the fast search lays stock cards under part of a run only together with what that part was moved
// for: lost deals it so proves lost within budgets it would otherwise run out of (it needed 79,000, 63,000 and
// 61,000 states for these when it entered the positions between).
TEST(DealSolver, FastProvesOneCardDealsLostSoonerByMovingPartsOfRunsOntoStockCardsWithTheirPurpose) {
    struct Case {
        std::uint64_t seed;
        std::uint64_t maxStates;
    };
    dealgen::Solver solver(20);
    for (const Case c : {Case{3990, 30'000}, Case{4023, 35'000}, Case{3908, 30'000}}) {
        EXPECT_STREQ(Name(Solve(solver, c.seed, 1, Strategy::FAST, c.maxStates).verdict), Name(Verdict::LOST))
            << "seed " << c.seed;
    }
}

// The fast search on several threads reaches the verdicts it reaches on one: the same deals lost, and wins that
// replay through the rules core.
TEST(DealSolver, FastOnThreadsAgreesWithOneThread) {
    struct Case {
        int drawCount;
        std::uint64_t seed;
    };
    const Case cases[] = {{1, 3741}, {1, 3814}, {1, 3990}, {3, 3746}, {3, 3780},
                          {1, 3739}, {1, 3764}, {3, 3738}, {3, 3769}};
    dealgen::Solver solver(20);
    for (const auto& c : cases) {
        const auto deal = dealgen::Table::FromDeal(SeededDeal(c.seed), c.drawCount);
        const auto alone = solver.Solve(deal, {400'000, 0, Strategy::FAST});
        ASSERT_NE(Name(alone.verdict), Name(Verdict::UNKNOWN)) << "draw " << c.drawCount << " seed " << c.seed;
        for (const int threads : {2, 4}) {
            const auto shared = solver.Solve(deal, {400'000, 0, Strategy::FAST, threads});
            EXPECT_EQ(Name(shared.verdict), Name(alone.verdict))
                << "draw " << c.drawCount << " seed " << c.seed << " threads " << threads;
            if (shared.verdict == Verdict::WON) {
                EXPECT_TRUE(dealgen::ReplayWins(SeededDeal(c.seed), c.drawCount, shared.moves))
                    << "draw " << c.drawCount << " seed " << c.seed << " threads " << threads;
            }
        }
    }
}

// A solve starts afresh: the same deal gives the same answer after other deals, in either order of strategies.
TEST(DealSolver, RepeatedSolvesAnswerAlike) {
    dealgen::Solver solver(18);
    const auto first = Solve(solver, 3737, 3, Strategy::FAST, 50'000);
    Solve(solver, 3738, 1, Strategy::SHIPPED, 50'000);
    Solve(solver, 3739, 3, Strategy::FAST, 50'000);
    const auto again = Solve(solver, 3737, 3, Strategy::FAST, 50'000);
    EXPECT_EQ(Name(first.verdict), Name(again.verdict));
    EXPECT_EQ(first.states, again.states);
    EXPECT_EQ(dealgen::EncodeSolution(first.moves), dealgen::EncodeSolution(again.moves));
}

// Threads note the keys they enter in blocks of their own; the next solve still starts from an empty table, so a
// solve on one thread after solves on threads counts and wins as it does on a solver that ran nothing before.
TEST(DealSolver, SolveAfterSolvesOnThreadsStartsAfresh) {
    dealgen::Solver fresh(20);
    const auto expected = Solve(fresh, 3737, 3, Strategy::FAST, 50'000);
    dealgen::Solver used(20);
    for (const std::uint64_t seed : {3738, 3739, 3740}) {
        for (const int drawCount : {1, 3}) {
            const auto deal = dealgen::Table::FromDeal(SeededDeal(seed), drawCount);
            used.Solve(deal, {60'000, 0, Strategy::FAST, 3});
        }
    }
    const auto again = Solve(used, 3737, 3, Strategy::FAST, 50'000);
    EXPECT_EQ(Name(again.verdict), Name(expected.verdict));
    EXPECT_EQ(again.states, expected.states);
    EXPECT_EQ(dealgen::EncodeSolution(again.moves), dealgen::EncodeSolution(expected.moves));
}

}  // namespace
