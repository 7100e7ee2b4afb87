/*
 * Parses the process arguments, then prints the usage or runs the game from the executable's
 * folder.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Game.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine cl = CommandLine::Parse(args);
    // Help comes before the error: --help --bogus returns 0, while --bogus --help stops at its
    // first argument and returns 2.
    if (cl.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (!cl.error.empty()) {
        std::fprintf(stderr, "vellotide: %s\n%s", cl.error.c_str(), CommandLine::Usage());
        return 2;
    }
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    return RunGame(cl, ec ? std::filesystem::current_path() : exe.parent_path());
}
