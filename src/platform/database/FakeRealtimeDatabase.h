#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/database/RealtimeDatabase.h"

namespace platform {

// A database held in memory for tests. Reads complete at once from the root set last, or wait until
// CompletePending when held; completions and events come from a thread of their own, as a real client's do.
class FakeRealtimeDatabase final : public RealtimeDatabase {
public:
    std::string_view Kind() const override { return "fake"; }
    void SetDatabaseUrl(std::string url) override;
    void GetValueAsync(std::string path, ReadCallback onComplete) override;
    int SubscribeChildChanged(std::string path, ChildCallback onChanged) override;
    void Unsubscribe(int subscription) override;

    // The database's root as JSON text; false (and nothing changed) when the text is not JSON.
    bool SetRoot(std::string_view json);
    // Every read fails with this error from now on; an empty text lets reads succeed again.
    void FailReads(std::string error);
    void HoldReads(bool hold);
    // Completes the held reads, in order, on another thread; answers how many.
    int CompletePending();

    // Reports to the watches of `path` that its child `key` now holds the JSON value; false when the text is
    // not JSON. The events arrive on another thread before this returns.
    bool NotifyChildChanged(const std::string& path, const std::string& key, std::string_view json);
    // Reports a database error to the watches of `path`.
    void NotifyError(const std::string& path, std::string error);

    int ReadCount() const;
    int WatchCount(const std::string& path) const;
    std::string Url() const;

private:
    ReadResult Answer(const std::string& path) const;
    void OnOtherThread(const std::function<void()>& work);

    mutable std::mutex _mutex;
    std::string _url;
    std::optional<DataSnapshot> _root;
    std::string _failure;
    bool _hold = false;
    int _reads = 0;
    std::vector<std::pair<std::string, ReadCallback>> _pending;
    int _nextSubscription = 0;
    std::map<int, std::pair<std::string, ChildCallback>> _watches;
};

}  // namespace platform
