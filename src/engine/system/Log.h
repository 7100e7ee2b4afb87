#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One line per event to stderr (and the log file in the data folder once it is set). Tests can watch the lines.
//
// The file stays bounded: once it passes kFileLimit bytes it is moved to "<path>.1" (replacing the one before)
// and a new file begins, so that the two together never hold much more than twice the limit. A line longer than
// kLineLimit is cut there in the file; stderr and the sinks get it whole.
class Log {
public:
    static constexpr std::size_t kFileLimit = 4 * 1024 * 1024;
    static constexpr std::size_t kLineLimit = 16 * 1024;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    static void SetFile(const std::string& path);
    static void SetQuiet(bool quiet);  // keep stderr quiet (tests of failure paths)
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

}  // namespace engine
