// The app benchmarks' program. Run with --probe STATE DATA_DIR, it is the child that a memory benchmark measures
// instead: the game brought to that state in a process of its own, so that its high-water mark is the game's.
#include <benchmark/benchmark.h>

#include <string_view>

#include "MemoryProbe.h"

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--probe") return bench::RunProbe(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
