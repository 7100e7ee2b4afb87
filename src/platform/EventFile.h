#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

// A file of JSON lines that the local analytics and attribution sinks append to. The frame thread only hands a
// line over; a thread of the file's own writes it, so a slow or failing disk never holds a frame. A line is written
// whole or not at all; a file that cannot be written, or a queue that the disk cannot keep up with, drops lines.
class EventFile {
public:
    // Lines waiting beyond this are dropped rather than kept in memory.
    static constexpr std::size_t kMaxQueued = 4096;

    explicit EventFile(std::filesystem::path file);
    // Writes what is still queued, then stops the writer.
    ~EventFile();
    EventFile(const EventFile&) = delete;
    EventFile& operator=(const EventFile&) = delete;

    // Queues one line (without its line break); never waits for the disk.
    void Append(std::string line);
    // Blocks until every line queued so far has been written or dropped (tests, and the end of a run).
    void Flush();
    // Queues the line and, on the caller's thread, says once in the log (as `service`) that lines are being
    // dropped if any could not be written.
    void AppendReported(std::string line, const char* service);
    const std::filesystem::path& File() const { return _file; }

private:
    void Run();

    std::filesystem::path _file;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::string> _queue;
    bool _writing = false;
    bool _stop = false;
    std::atomic<bool> _failed{false};
    bool _reported = false;
    std::thread _thread;
};

}  // namespace platform
