#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/database/RealtimeDatabase.h"

namespace platform {

struct RestOptions {
    // The database's address ("https://example-db.example.com"); a node is read at <url>/<path>.json.
    std::string url;
    long connectTimeoutMs = 3000;
    // The whole of a one-time read, connection included.
    long readTimeoutMs = 8000;
    // A watch that brings no byte for this long (the server sends a keep-alive every 30 s) is dropped and opened
    // again.
    long streamIdleSeconds = 90;
    // Pause before a dropped watch is opened again.
    double retrySeconds = 5;
    // Replies and single events larger than this are refused.
    size_t maxReplyBytes = RealtimeDatabase::MaxReplyBytes;

    // From the "services.realtimeDatabase*" settings (see RealtimeDatabase::FromSettings).
    static RestOptions FromSettings();
};

// The database's REST interface over HTTP (libcurl). A read is GET <url>/<path>.json; a watch is the same GET
// with "Accept: text/event-stream", whose events a ChangeStream turns into child-changed events (within the bounds
// it sets against a hostile server). A watch that drops is
// opened again after RestOptions::retrySeconds, and the changes made meanwhile are reported once it is back; a
// cancel event from the server ends it with an error event.
//
// All transfers run on one worker thread of the client, started on first use; the destructor stops it at once
// (waking it, not waiting for time-outs) and completes the reads still under way as failed.
class RestRealtimeDatabase final : public RealtimeDatabase {
public:
    explicit RestRealtimeDatabase(RestOptions options);
    ~RestRealtimeDatabase() override;

    std::string_view Kind() const override { return "rest"; }
    void SetDatabaseUrl(std::string url) override;
    void GetValueAsync(std::string path, ReadCallback onComplete) override;
    int SubscribeChildChanged(std::string path, ChildCallback onChanged) override;
    void Unsubscribe(int subscription) override;

    // Watches whose event stream is open now.
    int ConnectedWatches() const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace platform
