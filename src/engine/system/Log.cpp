/*
 * Sends levelled lines to stderr, an optional size-bounded file and registered sinks. They share
 * one state behind one mutex: Write prints and appends while holding it, then calls the sinks
 * after letting go. SetFile chooses the file and carries its present size into the count that
 * decides when Rotate begins a new one.
 */
#include "engine/system/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::ofstream file;
    std::string path;
    std::size_t fileSize = 0;
    bool quiet = false;
    int nextSink = 1;
    std::map<int, Log::Sink> sinks;
};
LogState& State() {
    static LogState state;
    return state;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}
// Moves the full file aside and starts a new one. A file that cannot be moved is started again in place: the
// log loses its older lines rather than growing without end.
void Rotate(LogState& s) {
    // Opening a stream that is still open fails, so the old file is closed first.
    s.file.close();
    std::error_code error;
    std::filesystem::rename(s.path, s.path + ".1", error);
    s.file.open(s.path, error ? std::ios::trunc : std::ios::app);
    s.fileSize = 0;
}

void WriteToFile(LogState& s, LogLevel level, std::string_view message) {
    constexpr std::string_view kCut = " [cut]";
    const bool cut = message.size() > Log::kLineLimit;
    if (cut) message = message.substr(0, Log::kLineLimit);
    const std::string_view name = LevelName(level);
    s.file << '[' << name << "] " << message << (cut ? kCut : std::string_view()) << '\n';
    s.file.flush();
    // The 3 stands for the brackets and space, the 1 for the newline: "info" with a 5-byte message
    // adds 4 + 3 + 5 + 1 = 13.
    s.fileSize += name.size() + 3 + message.size() + (cut ? kCut.size() : 0) + 1;
    if (s.fileSize >= Log::kFileLimit) Rotate(s);
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // Quiet mode affects stderr alone; the file and the sinks still get the line.
        if (!s.quiet || level == LogLevel::Error)
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
        if (s.file.is_open()) WriteToFile(s, level, message);
        sinks = s.sinks;
    }
    // The sinks run from a copy outside the lock, so a sink may log or remove itself without
    // deadlock. One removed by another thread meanwhile can still receive this line.
    for (auto& [id, sink] : sinks) sink(level, message);
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    s.path = path;
    s.fileSize = 0;
    if (path.empty()) return;
    // The file may hold lines of earlier runs: they count towards its limit.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error) s.fileSize = static_cast<std::size_t>(size);
    s.file.open(path, std::ios::app);
    if (s.fileSize >= kFileLimit) Rotate(s);
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(State().mutex);
    State().quiet = quiet;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count upwards and are not handed out again, so removing an old id twice cannot drop a
    // newer sink.
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

}  // namespace engine
