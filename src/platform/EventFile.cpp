/*
 * Appends lines to a file on a thread of its own, so callers do not wait for the disk. Append
 * queues a line under the mutex and wakes Run, which takes the whole queue as a batch and writes
 * it unlocked.
 */
#include "platform/EventFile.h"

#include <fstream>
#include <utility>

#include "engine/system/Log.h"

namespace platform {

EventFile::EventFile(std::filesystem::path file) : _file(std::move(file)), _thread([this] { Run(); }) {}

EventFile::~EventFile() {
    {
        // Set under the lock, so the stop cannot slip in between Run's test and its wait and be
        // missed.
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    // Run leaves its loop only with an empty queue, so lines still waiting are tried before the
    // join returns.
    _thread.join();
}

void EventFile::Append(std::string line) {
    {
        std::lock_guard lock(_mutex);
        // When the queue is full the new line is dropped and the older ones stay.
        if (_queue.size() >= kMaxQueued) {
            _failed = true;
            return;
        }
        _queue.push_back(std::move(line));
    }
    _wake.notify_one();
}

void EventFile::AppendReported(std::string line, const char* service) {
    Append(std::move(line));
    // The writer sets the flag later, so a failure may be reported by a following call.
    if (!_failed.exchange(false) || _reported) return;
    engine::Log::Warning(std::string(service) + ": cannot write " + _file.string() + "; events are dropped");
    _reported = true;
}

void EventFile::Flush() {
    std::unique_lock lock(_mutex);
    // An empty queue is not enough: Run empties it before the batch is written.
    _idle.wait(lock, [this] { return _queue.empty() && !_writing; });
}

void EventFile::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
        if (_queue.empty()) break;  // stopping, and nothing left to write
        std::deque<std::string> batch;
        batch.swap(_queue);
        _writing = true;
        lock.unlock();
        std::ofstream out(_file, std::ios::binary | std::ios::app);
        for (std::string& line : batch) {
            line += '\n';
            // One write per line, so an interrupted run leaves whole lines behind.
            if (out) out.write(line.data(), static_cast<std::streamsize>(line.size()));
            // A failed stream stays failed, so the rest of this batch is dropped; the next batch
            // opens the file anew.
            if (!out || !out.flush()) _failed = true;
        }
        lock.lock();
        _writing = false;
        _idle.notify_all();
    }
    _writing = false;
    _idle.notify_all();
}

}  // namespace platform
