/*
 * Answers reads from a JSON tree held in memory and plays the server's part for watches when told
 * to. A read is counted, then either queued with its callback or answered by Answer, which chooses
 * between the set failure and the tree at the moment it runs. The notify calls copy the matching
 * callbacks and send each one its event. One plain mutex guards the fields; callbacks run with it
 * released, each on a short-lived thread that is joined before the call goes on.
 */
#include "platform/database/FakeRealtimeDatabase.h"

#include <thread>

namespace platform {

void FakeRealtimeDatabase::SetDatabaseUrl(std::string url) {
    std::lock_guard lock(_mutex);
    _url = std::move(url);
}

// A set failure wins over the root. With no root, or nothing at the path, the read succeeds with a
// snapshot that does not exist. It takes the mutex itself, so callers must have released it.
ReadResult FakeRealtimeDatabase::Answer(const std::string& path) const {
    std::lock_guard lock(_mutex);
    ReadResult result;
    if (!_failure.empty()) {
        result.faulted = true;
        result.error = _failure;
    } else if (_root) {
        result.snapshot = _root->Child(path);
    }
    return result;
}

void FakeRealtimeDatabase::OnOtherThread(const std::function<void()>& work) {
    // The join lets the callers capture their locals by reference and makes the callback's effects
    // visible once the call returns.
    std::thread(work).join();
}

void FakeRealtimeDatabase::GetValueAsync(std::string path, ReadCallback onComplete) {
    if (!onComplete) return;
    {
        std::lock_guard lock(_mutex);
        // Held reads are counted when asked for, not when completed.
        ++_reads;
        if (_hold) {
            _pending.emplace_back(std::move(path), std::move(onComplete));
            return;
        }
    }
    ReadResult result = Answer(path);
    OnOtherThread([&] { onComplete(std::move(result)); });
}

int FakeRealtimeDatabase::SubscribeChildChanged(std::string path, ChildCallback onChanged) {
    std::lock_guard lock(_mutex);
    const int id = ++_nextSubscription;
    _watches[id] = {std::move(path), std::move(onChanged)};
    return id;
}

void FakeRealtimeDatabase::Unsubscribe(int subscription) {
    std::lock_guard lock(_mutex);
    _watches.erase(subscription);
}

bool FakeRealtimeDatabase::SetRoot(std::string_view json) {
    auto root = DataSnapshot::FromJson("", json);
    if (!root) return false;
    std::lock_guard lock(_mutex);
    _root = std::move(root);
    return true;
}

void FakeRealtimeDatabase::FailReads(std::string error) {
    std::lock_guard lock(_mutex);
    _failure = std::move(error);
}

void FakeRealtimeDatabase::HoldReads(bool hold) {
    std::lock_guard lock(_mutex);
    _hold = hold;
}

int FakeRealtimeDatabase::CompletePending() {
    std::vector<std::pair<std::string, ReadCallback>> pending;
    {
        std::lock_guard lock(_mutex);
        // The swap empties the queue under the lock, so a read held while these complete waits for
        // the next CompletePending.
        pending.swap(_pending);
    }
    for (auto& read : pending) {
        // The answer is made now, not when the read was asked for, so a SetRoot or FailReads in
        // between decides it.
        ReadResult result = Answer(read.first);
        ReadCallback& onComplete = read.second;
        OnOtherThread([&] { onComplete(std::move(result)); });
    }
    return static_cast<int>(pending.size());
}

bool FakeRealtimeDatabase::NotifyChildChanged(const std::string& path, const std::string& key, std::string_view json) {
    auto child = DataSnapshot::FromJson(key, json);
    if (!child) return false;
    std::vector<ChildCallback> targets;
    {
        std::lock_guard lock(_mutex);
        for (const auto& [id, watch] : _watches) {
            // Paths are compared as text: a watch of "/a/b" does not hear about "a/b".
            if (watch.first == path) targets.push_back(watch.second);
        }
    }
    for (const ChildCallback& target : targets) {
        OnOtherThread([&] { target(ChildEvent{{}, *child}); });
    }
    return true;
}

void FakeRealtimeDatabase::NotifyError(const std::string& path, std::string error) {
    std::vector<ChildCallback> targets;
    {
        std::lock_guard lock(_mutex);
        for (const auto& [id, watch] : _watches) {
            if (watch.first == path) targets.push_back(watch.second);
        }
    }
    for (const ChildCallback& target : targets) {
        OnOtherThread([&] { target(ChildEvent{error, DataSnapshot()}); });
    }
}

int FakeRealtimeDatabase::ReadCount() const {
    std::lock_guard lock(_mutex);
    return _reads;
}

int FakeRealtimeDatabase::WatchCount(const std::string& path) const {
    std::lock_guard lock(_mutex);
    int count = 0;
    for (const auto& [id, watch] : _watches) count += watch.first == path;
    return count;
}

std::string FakeRealtimeDatabase::Url() const {
    std::lock_guard lock(_mutex);
    return _url;
}

}  // namespace platform
