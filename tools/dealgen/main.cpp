#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Cards.h"
#include "Replay.h"
#include "Solver.h"
#include "Table.h"

using namespace dealgen;

namespace {

int Decide(int drawCount, int count, double seconds, std::uint64_t seed) {
    Solver solver(23);
    int won = 0, lost = 0, unknown = 0, bad = 0;
    std::uint64_t states = 0;
    double time = 0, worst = 0;
    for (int k = 0; k < count; ++k) {
        SplitMix64 rng(seed + k);
        const Deal deal = ShuffledDeal(rng);
        const auto result = solver.Solve(Table::FromDeal(deal, drawCount), {~std::uint64_t{0}, seconds});
        states += result.states;
        time += result.seconds;
        worst = std::max(worst, result.seconds);
        if (result.verdict != Verdict::WON) std::printf("  %s: seed %#llx\n", result.verdict == Verdict::LOST ? "lost" : "undecided", (unsigned long long)(seed + k));
        if (result.verdict == Verdict::WON) {
            ++won;
            if (!ReplayWins(deal, drawCount, result.moves)) ++bad;
        } else if (result.verdict == Verdict::LOST) {
            ++lost;
        } else {
            ++unknown;
        }
    }
    std::printf("draw %d: %d deals, won %d, lost %d, undecided %d (decided %.1f %%), bad replays %d\n", drawCount,
                count, won, lost, unknown, 100.0 * (won + lost) / count, bad);
    std::printf("  %.0f states/s, %.3f s in all, %.4f s a deal on average\n", states / time, time, time / count);
    return bad == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "decide") {
        const int draw = argc > 2 ? std::atoi(argv[2]) : 1;
        const int count = argc > 3 ? std::atoi(argv[3]) : 1000;
        const double seconds = argc > 4 ? std::atof(argv[4]) : 1.0;
        return Decide(draw, count, seconds, 0xDEC1DE00ull);
    }
    if (command == "one") {
        const int draw = std::atoi(argv[2]);
        const std::uint64_t seed = std::strtoull(argv[3], nullptr, 0);
        const double seconds = std::atof(argv[4]);
        SplitMix64 rng(seed);
        const Deal deal = ShuffledDeal(rng);
        Solver solver(std::atoi(argv[5]));
        const auto r = solver.Solve(Table::FromDeal(deal, draw), {~std::uint64_t{0}, seconds});
        if (std::getenv("SHOW")) {
            Table t = Table::FromDeal(deal, draw);
            for (const auto& m : r.moves) {
                const auto at = t.Find(m.card);
                const char* from = at.kind == Table::Place::COLUMN ? "col" : at.kind == Table::Place::FOUNDATION ? "found" : "talon";
                std::printf("%s %s%d -> %d%s\n", CardText(m.card).c_str(), from, at.column, m.to,
                            at.kind == Table::Place::COLUMN && at.height == t.down[at.column] && at.height > 0 ? " (uncovers)" : "");
                t.Apply(m);
            }
        }
        std::printf("%s verdict %d states %llu seconds %.3f moves %zu\n", DealText(deal).c_str(), int(r.verdict),
                    (unsigned long long)r.states, r.seconds, r.moves.size());
        return 0;
    }
    std::fprintf(stderr, "usage: dealgen decide [draw] [count] [seconds]\n");
    return 2;
}
