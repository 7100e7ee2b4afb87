/*
 * Builds the whole set of deals from one seed and writes it out as deal files, solution files and
 * preset tables. Generate hands the files and the tutorial to threads as separate tasks, and each
 * task shuffles, solves, replays and rates its own deals. The presets are picked only after all
 * threads have joined, since they rank the deals of every file. Each task seeds its random numbers
 * from its own mode and file, so they do not depend on the number of threads or on which finishes
 * first.
 */
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Playout.h"
#include "Replay.h"
#include "Table.h"

namespace dealgen {

namespace {

// Puts the mode, the file and the salt in separate bits, so they cannot cancel each other out as
// long as file and salt stay below 2^20. Next then maps different inputs to different, well-spread
// seeds. Salt 0 is a file's shuffle stream, and 1 + position seeds the playouts of one deal.
std::uint64_t StreamSeed(std::uint64_t seed, int drawCount, int file, int salt) {
    SplitMix64 mix(seed ^ (static_cast<std::uint64_t>(drawCount) << 40) ^ (static_cast<std::uint64_t>(file) << 20) ^
                   static_cast<std::uint64_t>(salt));
    return mix.Next();
}

// Game number 30007 is file 3, position 7, so files[2][7]. This holds only while a file has at
// most 10000 deals. The same number names a deal in both modes, so `drawCount` must be the mode
// the number came from.
const ShippedDeal& DealOf(const DealSet& set, int gameNumber, int drawCount) {
    const auto& files = drawCount == 1 ? set.oneCard : set.threeCard;
    return files[gameNumber / 10000 - 1][gameNumber % 10000];
}

// Game numbers of every file deal of a mode with their win rates.
std::vector<std::pair<double, int>> Rated(const std::vector<std::vector<ShippedDeal>>& files) {
    std::vector<std::pair<double, int>> rated;
    for (std::size_t f = 0; f < files.size(); ++f) {
        for (std::size_t p = 0; p < files[f].size(); ++p) {
            rated.emplace_back(files[f][p].winRate, static_cast<int>((f + 1) * 10000 + p));
        }
    }
    return rated;
}

// Binary mode keeps "\n" as one byte on every platform. A folder that cannot be created throws
// instead of answering false.
bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

std::vector<ShippedDeal> GenerateFile(int drawCount, int file, int count, const GeneratorOptions& options,
                                      Solver& solver) {
    // Only the shuffles draw from this stream. The nth shuffle is therefore the same whatever the
    // solver or the playouts do with the deals before it.
    SplitMix64 rng(StreamSeed(options.seed, drawCount, file, 0));
    std::vector<ShippedDeal> deals;
    while (static_cast<int>(deals.size()) < count) {
        ShippedDeal shipped;
        shipped.deal = ShuffledDeal(rng);
        const Table start = Table::FromDeal(shipped.deal, drawCount);
        auto result = solver.Solve(start, {options.maxStates, 0, Strategy::SHIPPED});
        // A deal that ran out of budget is dropped like a lost one, since only a found win gives a
        // solution to ship.
        if (result.verdict != Verdict::WON || !ReplayWins(shipped.deal, drawCount, result.moves)) continue;
        shipped.solution = std::move(result.moves);
        // Seeded by the deal's position in the file, so its playouts do not share random numbers
        // with its neighbours'.
        const auto playoutSeed = StreamSeed(options.seed, drawCount, file, 1 + static_cast<int>(deals.size()));
        shipped.winRate = PlayoutWinRate(start, options.playouts, playoutSeed);
        deals.push_back(std::move(shipped));
    }
    return deals;
}

// The first three steps build a run on the king of spades in column 6 and empty column 0. The king
// then takes the whole run there, which uncovers the ace of diamonds; the queen's move had already
// uncovered the ace of clubs. The nine of spades ends on the ten of diamonds, now the last card of
// column 0.
std::vector<SolutionMove> TutorialMoves() {
    constexpr Card kQueenOfHearts = MakeCard(3, 12), kJackOfClubs = MakeCard(2, 11), kTenOfDiamonds = MakeCard(1, 10);
    constexpr Card kKingOfSpades = MakeCard(0, 13), kAceOfDiamonds = MakeCard(1, 1), kAceOfClubs = MakeCard(2, 1);
    constexpr Card kNineOfSpades = MakeCard(0, 9);
    return {{kQueenOfHearts, 6},
            {kJackOfClubs, 6},
            {kTenOfDiamonds, 6},
            {kKingOfSpades, 0},
            {kAceOfDiamonds, kToFoundation},
            {kAceOfClubs, kToFoundation},
            {kNineOfSpades, 0}};
}

// The tutorial deal: the cards its moves name sit where the moves need them (ten of diamonds alone on column 0,
// jack of clubs on column 1, queen of hearts on column 5 over the ace of clubs, king of spades on column 6 over
// the ace of diamonds, nine of spades on top of the stock); no card that a tap would prefer as a target (king of
// clubs, queen of diamonds, jack of spades, ten of hearts) shows before the tutorial has used the move. The rest
// is shuffled until the solver wins from where the tutorial leaves off; of several, the one the playouts win
// most often.
ShippedDeal GenerateTutorial(const GeneratorOptions& options, Solver& solver) {
    struct Fixed {
        int index;
        Card card;
    };
    const Fixed fixed[] = {{TableauIndexOf(0, 0), MakeCard(1, 10)}, {TableauIndexOf(1, 1), MakeCard(2, 11)},
                           {TableauIndexOf(5, 4), MakeCard(2, 1)},  {TableauIndexOf(5, 5), MakeCard(3, 12)},
                           {TableauIndexOf(6, 5), MakeCard(1, 1)},  {TableauIndexOf(6, 6), MakeCard(0, 13)},
                           {kCardCount - 1, MakeCard(0, 9)}};
    const Card avoided[] = {MakeCard(2, 13), MakeCard(1, 12), MakeCard(0, 11), MakeCard(3, 10)};
    // The cards that show besides the fixed ones: the tops of columns 2 to 4 from the start, and
    // in columns 1, 5 and 6 the card turned up when the fixed cards above it have left.
    const int watched[] = {TableauIndexOf(1, 0), TableauIndexOf(2, 2), TableauIndexOf(3, 3),
                           TableauIndexOf(4, 4), TableauIndexOf(5, 3), TableauIndexOf(6, 4)};
    const auto moves = TutorialMoves();

    // File 0 is used by no deal file, and this salt lies above every value of `tries`, so the
    // shuffles and the playouts below get streams of their own.
    SplitMix64 rng(StreamSeed(options.seed, 1, 0, 0x7070));
    ShippedDeal best;
    best.winRate = -1;
    for (int found = 0, tries = 0; found < 16 && tries < 4000; ++tries) {
        Deal deal = ShuffledDeal(rng);
        for (const auto& f : fixed) {
            // Swapping keeps the deck complete. The places and the cards in `fixed` are all
            // different, so a later swap never moves a card already placed.
            std::swap(deal[f.index], *std::find(deal.begin(), deal.end(), f.card));
        }
        bool clear = true;
        for (int index : watched) {
            clear &= std::find(std::begin(avoided), std::end(avoided), deal[index]) == std::end(avoided);
        }
        bool placed = true;
        for (const auto& f : fixed) placed &= deal[f.index] == f.card;
        if (!clear || !placed) continue;

        Table table = Table::FromDeal(deal, 1);
        bool fits = true;
        for (const auto& m : moves) fits = fits && table.Apply(m);
        if (!fits) continue;
        // Solved from the table after the tutorial's moves, so result.moves holds only what
        // follows them.
        auto result = solver.Solve(table, {options.maxStates, 0, Strategy::SHIPPED});
        if (result.verdict != Verdict::WON) continue;
        ++found;
        std::vector<SolutionMove> solution = moves;
        solution.insert(solution.end(), result.moves.begin(), result.moves.end());
        // The replay starts from the untouched deal, so it needs the tutorial's moves in front of
        // the solver's.
        if (!ReplayWins(deal, 1, solution)) continue;
        const double rate = PlayoutWinRate(table, options.playouts, StreamSeed(options.seed, 1, 0, tries));
        // Strictly greater, so the earliest deal wins a tie. The rate starts at -1 so that even a
        // deal the playouts never win can be taken.
        if (rate > best.winRate) best = {deal, std::move(solution), rate};
    }
    return best;
}

DealSet Generate(const GeneratorOptions& options) {
    DealSet set;
    set.oneCard.resize(options.files);
    set.threeCard.resize(options.files);
    const int tasks = 2 * options.files + 1;
    std::atomic<int> next{0};
    // Each thread has a solver of its own, because Solve clears and refills the solver's tables.
    // The counter hands out each task once, and the file lists were sized before the threads
    // start, so each task fills its own slot without a lock.
    auto work = [&] {
        Solver solver(21);
        for (int task; (task = next++) < tasks;) {
            if (task == 2 * options.files) {
                set.tutorial = GenerateTutorial(options, solver);
                continue;
            }
            // Even tasks are one-card files and odd ones three-card: task 5 is three-card file 3.
            const int drawCount = task % 2 == 0 ? 1 : 3;
            const int file = task / 2 + 1;
            auto& slot = drawCount == 1 ? set.oneCard[file - 1] : set.threeCard[file - 1];
            slot = GenerateFile(drawCount, file, options.dealsPerFile, options, solver);
            std::fprintf(stderr, "%s card file %d done\n", drawCount == 1 ? "one" : "three", file);
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < std::max(1, options.threads); ++i) threads.emplace_back(work);
    for (auto& t : threads) t.join();

    // EASY: the one-card deals the playouts win most often. HARD: three-card deals the playouts rarely win, the
    // ones they win now and then first (middling rather than hopeless for a player), then those they never win.
    auto easy = Rated(set.oneCard);
    // Stable, so equal rates stay in order of game number and the table comes out the same each
    // time.
    std::stable_sort(easy.begin(), easy.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (int i = 0; i < options.presetRows && i < static_cast<int>(easy.size()); ++i)
        set.easy.push_back(easy[i].second);

    auto hard = Rated(set.threeCard);
    // Rates of 0, 0.5 and 0.125 sort as 0.125, 0.5, 0.
    std::stable_sort(hard.begin(), hard.end(), [](const auto& a, const auto& b) {
        const bool aWon = a.first > 0, bWon = b.first > 0;
        if (aWon != bWon) return aWon;
        return a.first < b.first;
    });
    for (int i = 0; i < options.presetRows && i < static_cast<int>(hard.size()); ++i)
        set.hard.push_back(hard[i].second);
    // The sort above chose which deals go in; this one sets their order in the table, from the
    // most often won to the least.
    std::stable_sort(set.hard.begin(), set.hard.end(),
                     [&](int a, int b) { return DealOf(set, a, 3).winRate > DealOf(set, b, 3).winRate; });
    return set;
}

// "@" and a line break stand between deals, not after the last one.
std::string DealFileText(const std::vector<ShippedDeal>& deals) {
    std::string text;
    for (std::size_t i = 0; i < deals.size(); ++i) {
        if (i > 0) text += "@\n";
        text += DealText(deals[i].deal);
    }
    return text + "\n";
}

// One line a deal, in the order of the deal file, so the position in the file links the two.
std::string SolutionFileText(const std::vector<ShippedDeal>& deals) {
    std::string text;
    for (const auto& d : deals) text += EncodeSolution(d.solution) + "\n";
    return text;
}

std::string PresetTableText(const DealSet& set, const std::vector<int>& gameNumbers, int drawCount) {
    std::string text = "[\n";
    for (std::size_t i = 0; i < gameNumbers.size(); ++i) {
        if (i > 0) text += ",\n";
        // The deal text is only letters, digits and ':', ',' or '/', so it needs no escaping in
        // JSON.
        text += "  {\"id\": " + std::to_string(i + 1) + ", \"GameNo\": " + std::to_string(gameNumbers[i]) +
                ", \"Deck\": \"" + DealText(DealOf(set, gameNumbers[i], drawCount).deal) + "\"}";
    }
    return text + "\n]\n";
}

bool WriteDealSet(const DealSet& set, const std::string& assets, const std::string& solutions) {
    namespace fs = std::filesystem;
    // `&=` still runs the call on its right after a failure, so one bad file does not keep the
    // rest from being written.
    bool ok = true;
    for (int drawCount : {1, 3}) {
        const auto& files = drawCount == 1 ? set.oneCard : set.threeCard;
        const char* folder = drawCount == 1 ? "OneCard" : "ThreeCard";
        for (std::size_t f = 0; f < files.size(); ++f) {
            const std::string name = std::to_string(f + 1) + ".txt";
            ok &= WriteText(fs::path(assets) / "Deck" / folder / name, DealFileText(files[f]));
            ok &= WriteText(fs::path(solutions) / folder / name, SolutionFileText(files[f]));
        }
    }
    ok &= WriteText(fs::path(assets) / "Deck" / "Tutorial" / "tutorial.txt", DealFileText({set.tutorial}));
    ok &= WriteText(fs::path(solutions) / "Tutorial" / "tutorial.txt", SolutionFileText({set.tutorial}));
    ok &= WriteText(fs::path(assets) / "JsonData" / "ExportKLONDIKE_EASY.json", PresetTableText(set, set.easy, 1));
    ok &= WriteText(fs::path(assets) / "JsonData" / "ExportKLONDIKE_HARD.json", PresetTableText(set, set.hard, 3));
    return ok;
}

}  // namespace dealgen
