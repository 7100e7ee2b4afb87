#pragma once
#include <string>

#include "platform/database/RealtimeDatabase.h"

namespace platform {

// No database: every read fails at once ("offline"), so the game keeps its compiled-in values; watches never
// report anything.
class OfflineRealtimeDatabase final : public RealtimeDatabase {
public:
    std::string_view Kind() const override { return "offline"; }
    void SetDatabaseUrl(std::string) override {}
    void GetValueAsync(std::string path, ReadCallback onComplete) override;
    int SubscribeChildChanged(std::string path, ChildCallback onChanged) override;
    void Unsubscribe(int) override {}

private:
    int _nextSubscription = 0;
};

// The database's root as a JSON file (the form the database exports, {"ConfigData": {...}}), read anew on every
// read, so a developer can edit it between runs. Reads complete before the call returns; a missing file or one
// that is not JSON fails the read, and so does anything at the path that is not a regular file (a named pipe would
// block the frame loop). The file never changes while it is read, so watches report nothing.
class FileRealtimeDatabase final : public RealtimeDatabase {
public:
    // Files larger than this are refused rather than read: the cap of a REST reply.
    static constexpr size_t MaxFileBytes = RealtimeDatabase::MaxReplyBytes;

    explicit FileRealtimeDatabase(std::string path) : _path(std::move(path)) {}
    std::string_view Kind() const override { return "file"; }
    void SetDatabaseUrl(std::string) override {}
    void GetValueAsync(std::string path, ReadCallback onComplete) override;
    int SubscribeChildChanged(std::string path, ChildCallback onChanged) override;
    void Unsubscribe(int) override {}

private:
    std::string _path;
    int _nextSubscription = 0;
};

}  // namespace platform
