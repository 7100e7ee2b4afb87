#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One line per event to stderr (and the log file in the data folder once it is set). Tests can watch the lines.
class Log {
public:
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
