/*
 * Turns the argument list into a CommandLine, reading from left to right and stopping at the first
 * argument it cannot use. Parse reports a problem only through error, so a caller looks there
 * before it trusts the other fields, which keep what was read up to that point. An option given
 * twice keeps its last value.
 */
#include "CommandLine.h"

#include <cstdlib>

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the next argument and returns it, so that the loop does not read the value
        // as an option as well.
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                cl.error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--frames") {
            auto v = value("--frames");
            if (!v) break;
            char* end = nullptr;
            long n = std::strtol(v->c_str(), &end, 10);
            // Text left over after the digits is refused, as in 12x. The upper limit is checked
            // while n is still a long, so the conversion to int below loses nothing.
            if (!end || *end != '\0' || n < 0 || n > 100'000'000) {
                cl.error = "--frames needs a whole number of frames";
                break;
            }
            cl.frames = int(n);
        } else if (a == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) break;
            cl.dataDir = *v;
        } else if (a == "--settings") {
            auto v = value("--settings");
            if (!v) break;
            cl.settingsFile = *v;
        } else if (a == "--screenshot") {
            auto v = value("--screenshot");
            if (!v) break;
            cl.screenshotFile = *v;
        } else if (a == "--showcase") {
            cl.showcase = true;
        } else if (a == "--language") {
            auto v = value("--language");
            if (!v) break;
            cl.language = *v;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else {
            cl.error = "unknown option " + a;
            break;
        }
    }
    return cl;
}

const char* CommandLine::Usage() {
    return "usage: vellotide [--headless] [--frames N] [--data-dir DIR] [--settings FILE] [--screenshot FILE]\n"
           "                 [--showcase] [--language CODE]\n";
}
