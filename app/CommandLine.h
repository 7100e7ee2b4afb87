#pragma once
#include <optional>
#include <string>
#include <vector>

// The options of the vellotide executable.
struct CommandLine {
    bool headless = false;
    std::optional<int> frames;   // run this many frames, then quit cleanly
    std::string dataDir;         // preference database and logs; default: the user's data folder
    std::string settingsFile;    // a user settings file over the shipped one
    std::string screenshotFile;  // PNG of the last frame
    bool showcase = false;       // the showcase scene with a message box instead of the intro
    std::string language;        // culture code ("en", "ko") for this run's texts; empty: the player's
    bool help = false;
    std::string error;  // set when the arguments cannot be used

    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};
