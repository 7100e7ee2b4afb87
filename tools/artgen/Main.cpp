// artgen: draws the game's card decks, interface atlases and table pictures into a generated-assets folder.
//
//   artgen --out <generated dir> [--tables <assets/JsonData>] [--stamp <file>] [--preview <dir>]
//
// --preview also writes contact sheets of every deck into <dir> (not part of the game's assets).
//
// The output depends only on the program and the tables, so a build can treat the stamp as the whole result.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Artgen.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    fs::path out, tables, stamp, preview;
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        if (arg == "--out")
            o.out = argv[++i];
        else if (arg == "--tables")
            o.tables = argv[++i];
        else if (arg == "--stamp")
            o.stamp = argv[++i];
        else if (arg == "--preview")
            o.preview = argv[++i];
        else
            return false;
    }
    return !o.out.empty();
}

// Runs the jobs on a few threads; each job writes its own files, so the result does not depend on the order.
int RunJobs(const std::vector<artgen::Job>& jobs) {
    std::atomic<size_t> next{0};
    std::atomic<int> failed{0};
    std::mutex logMutex;
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            if (jobs[i].run()) continue;
            ++failed;
            std::lock_guard<std::mutex> lock(logMutex);
            std::fprintf(stderr, "artgen: could not write %s\n", jobs[i].name.c_str());
        }
    };
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    return failed;
}

}  // namespace

// Fontconfig keeps its configuration for the life of the process; in a sanitizer build that is not our leak.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: artgen --out <dir> [--tables <JsonData dir>] [--stamp <file>] [--preview <dir>]\n");
        return 2;
    }
    artgen::Context ctx;
    ctx.out = options.out;
    if (!options.tables.empty()) ctx.content = artgen::LoadContent(options.tables);
    ctx.tables = options.tables;
    ctx.preview = options.preview;

    // Start from empty folders so pictures of renamed decks do not linger; the sound folder is not ours.
    for (const char* folder : {"Cards", "CardShop", "UI", "Texture", "Tower"}) {
        std::error_code ec;
        fs::remove_all(ctx.out / folder, ec);
    }

    std::vector<artgen::Job> jobs;
    artgen::AddCardJobs(ctx, jobs);
    artgen::AddUiJobs(ctx, jobs);
    artgen::AddTableJobs(ctx, jobs);
    artgen::AddMatchGameJobs(ctx, jobs);
    artgen::AddTutorialJobs(ctx, jobs);
    artgen::AddTowerJobs(ctx, jobs);
    artgen::AddEffectJobs(ctx, jobs);
    artgen::AddBalloonJobs(ctx, jobs);
    artgen::AddCelebrationJobs(ctx, jobs);
    artgen::AddGuestJobs(ctx, jobs);
    if (RunJobs(jobs) != 0) return 1;
    if (!options.preview.empty() && !artgen::WritePreviewSheets(options.preview, ctx.content)) return 1;

    if (!options.stamp.empty()) {
        std::ofstream stamp(options.stamp, std::ios::trunc);
        stamp << jobs.size() << " art jobs\n";
        if (!stamp) return 1;
    }
    return 0;
}
