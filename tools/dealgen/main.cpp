// dealgen: writes the shipped deal files, preset deal tables and their solutions, and measures the solver.
//
//   dealgen write [--seed N] [--assets DIR] [--solutions DIR] [--threads N]
//   dealgen decide [--draw 1|3] [--deals N] [--seconds S] [--states N] [--seed N] [--list yes] [--search fast|shipped]
//                [--table-bits N] [--threads N]
//
// `write` with the default seed reproduces the committed files byte for byte (it takes several minutes);
// `decide` solves seeded random deals with a time limit each and prints the share decided and the state rate.
// `--table-bits` sizes the transposition table (2^N keys of 8 bytes, 16 to 28); `--threads` runs the fast search's
// workers on up to four threads.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Cards.h"
#include "Generator.h"
#include "Replay.h"
#include "Solver.h"
#include "Table.h"

using namespace dealgen;

namespace {

struct Args {
    int argc;
    char** argv;
    const char* Get(std::string_view name, const char* fallback) const {
        for (int i = 2; i + 1 < argc; ++i) {
            if (name == argv[i]) return argv[i + 1];
        }
        return fallback;
    }
};

int Decide(int drawCount, int count, double seconds, std::uint64_t seed, std::uint64_t maxStates, bool list,
           Strategy strategy, int tableBits, int threads) {
    Solver solver(tableBits);
    int won = 0, lost = 0, bad = 0;
    std::uint64_t states = 0;
    double time = 0, worst = 0;
    for (int k = 0; k < count; ++k) {
        SplitMix64 rng(seed + k);
        const Deal deal = ShuffledDeal(rng);
        const auto result = solver.Solve(Table::FromDeal(deal, drawCount), {maxStates, seconds, strategy, threads});
        states += result.states;
        time += result.seconds;
        worst = std::max(worst, result.seconds);
        if (result.verdict == Verdict::WON) {
            ++won;
            bad += ReplayWins(deal, drawCount, result.moves) ? 0 : 1;
        } else if (result.verdict == Verdict::LOST) {
            ++lost;
        }
        if (list) {
            const char* verdict = result.verdict == Verdict::WON    ? "won"
                                  : result.verdict == Verdict::LOST ? "lost"
                                                                    : "undecided";
            std::printf("%llu %s %llu %.3f\n", static_cast<unsigned long long>(seed + k), verdict,
                        static_cast<unsigned long long>(result.states), result.seconds);
        }
    }
    std::printf("draw %d: %d deals, %d won, %d proved lost, %d undecided within %.2f s: %.1f %% decided\n", drawCount,
                count, won, lost, count - won - lost, seconds, 100.0 * (won + lost) / count);
    std::printf("  %.0f states/s; %.4f s a deal on average; %d wins that did not replay\n", states / time, time / count,
                bad);
    return bad == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const Args args{argc, argv};
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "decide") {
        return Decide(std::atoi(args.Get("--draw", "1")), std::atoi(args.Get("--deals", "1000")),
                      std::atof(args.Get("--seconds", "1")), std::strtoull(args.Get("--seed", "3737"), nullptr, 0),
                      std::strtoull(args.Get("--states", "0"), nullptr, 0) == 0
                          ? ~std::uint64_t{0}
                          : std::strtoull(args.Get("--states", "0"), nullptr, 0),
                      std::string_view(args.Get("--list", "no")) == "yes",
                      std::string_view(args.Get("--search", "fast")) == "shipped" ? Strategy::SHIPPED : Strategy::FAST,
                      std::clamp(std::atoi(args.Get("--table-bits", "23")), 16, 28),
                      std::atoi(args.Get("--threads", "1")));
    }
    if (command == "write") {
        GeneratorOptions options;
        options.seed = std::strtoull(args.Get("--seed", std::to_string(options.seed).c_str()), nullptr, 0);
        options.threads = std::atoi(args.Get("--threads", "8"));
        const DealSet set = Generate(options);
        auto rate = [&](int gameNo, int draw) {
            const auto& files = draw == 1 ? set.oneCard : set.threeCard;
            return files[gameNo / 10000 - 1][gameNo % 10000].winRate;
        };
        std::fprintf(stderr, "easy rows: win rate %.2f to %.2f; hard rows: %.2f to %.2f; tutorial: %.2f\n",
                     rate(set.easy.back(), 1), rate(set.easy.front(), 1), rate(set.hard.back(), 3),
                     rate(set.hard.front(), 3), set.tutorial.winRate);
        const bool ok =
            WriteDealSet(set, args.Get("--assets", "assets"), args.Get("--solutions", "tests/fixtures/deals"));
        std::fprintf(stderr, "%s\n", ok ? "written" : "could not write every file");
        return ok ? 0 : 1;
    }
    std::fprintf(stderr,
                 "usage: dealgen write [--seed N] [--assets DIR] [--solutions DIR] [--threads N]\n"
                 "       dealgen decide [--draw 1|3] [--deals N] [--seconds S] [--states N] [--seed N] [--list yes]"
                 " [--search fast|shipped]\n"
                 "                     [--table-bits N] [--threads N]\n");
    return 2;
}
