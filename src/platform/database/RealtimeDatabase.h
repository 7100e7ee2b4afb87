#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// One node of a realtime JSON database as read at one moment: its key, its value and its children. A snapshot
// is an immutable view; copies share the data.
//
// The node follows the database's data model: there are no null values (a member that is null is absent), and
// an object whose keys are all array indexes ("0", "1", ...) and which fills more than half of the range from 0
// to its largest key is an array, the gaps being null elements. So a tree sent with its arrays as objects with
// numeric keys reads exactly as one sent with arrays.
class DataSnapshot {
public:
    // No data: Exists() is false.
    DataSnapshot() = default;

    // The node named `key` whose value is the JSON text. std::nullopt when the text is not JSON or nests deeper
    // than MaxDepth.
    static std::optional<DataSnapshot> FromJson(std::string key, std::string_view json);
    static constexpr int MaxDepth = 256;

    bool Exists() const { return _node != nullptr; }
    // The last segment of the node's path; empty for the root.
    const std::string& Key() const { return _key; }
    // The node below this one at a relative path of '/'-separated keys ("AOS/GameCountFullBanner/0"); array
    // elements are named by their index. A snapshot that does not exist when any part is missing.
    DataSnapshot Child(std::string_view path) const;
    bool HasChildren() const;

    // A scalar's value in its text form: a string as it stands, an integer (or a whole floating number) in
    // decimal, another number in the shortest form that reads back the same ("0.85"), true and false as "true"
    // and "false". std::nullopt for a node that does not exist, an object or an array.
    std::optional<std::string> ValueText() const;
    // The node's value as compact JSON text; std::nullopt when the node does not exist.
    std::optional<std::string> GetRawJsonValue() const;

    struct Tree;  // the parsed value; defined where snapshots are made

private:
    friend struct SnapshotAccess;
    DataSnapshot(std::shared_ptr<const Tree> tree, const void* node, std::string key)
        : _tree(std::move(tree)), _node(node), _key(std::move(key)) {}

    std::shared_ptr<const Tree> _tree;
    const void* _node = nullptr;  // a value inside _tree, or null
    std::string _key;
};

// The outcome of a one-time read.
struct ReadResult {
    // The request failed (no connection, time-out, an HTTP error, a reply that is not JSON, an offline client).
    bool faulted = false;
    std::string error;
    // The node read; it may not exist (nothing is stored at the path) even when the read succeeded.
    DataSnapshot snapshot;

    // A failed read, with what went wrong.
    static ReadResult Failed(std::string why) {
        ReadResult result;
        result.faulted = true;
        result.error = std::move(why);
        return result;
    }
};

// A child-changed event: one direct child of the watched node now holds a different value.
struct ChildEvent {
    // Empty unless the database reported an error (the watch was cancelled, for example); then the snapshot is
    // empty and no further events follow.
    std::string error;
    // The child with its whole new value.
    DataSnapshot snapshot;
};

// A client of a realtime JSON database: reads a node once and reports changes of a node's children.
//
// Threads: the callbacks run on a thread of the client, which may be the caller's own thread before the call
// returns. They must be quick and must not call back into the client; the game's handlers only hand the result
// to the frame loop. Every read completes exactly once, also when the client is destroyed while it is under way.
// After Unsubscribe returns, its callback neither runs nor will run.
class RealtimeDatabase {
public:
    using ReadCallback = std::function<void(ReadResult)>;
    using ChildCallback = std::function<void(ChildEvent)>;

    virtual ~RealtimeDatabase() = default;

    // The most a client takes in one piece: a reply, a file, one event of a watch, the kept copy of a watched node.
    static constexpr size_t MaxReplyBytes = 8u << 20;

    // "offline", "file", "rest", "fake".
    virtual std::string_view Kind() const = 0;
    // The database's address; clients that have none ignore it.
    virtual void SetDatabaseUrl(std::string url) = 0;
    // Reads the node at a '/'-separated path from the root.
    virtual void GetValueAsync(std::string path, ReadCallback onComplete) = 0;
    // Watches the direct children of the node at the path. The answer names the subscription (never 0).
    virtual int SubscribeChildChanged(std::string path, ChildCallback onChanged) = 0;
    virtual void Unsubscribe(int subscription) = 0;

    // The client the game uses: the one set last, or else the one the settings choose (made on first use).
    static std::shared_ptr<RealtimeDatabase> Current();
    // Null puts the settings' choice back (made again on next use).
    static void SetCurrent(std::shared_ptr<RealtimeDatabase> client);

    // The client the settings choose. "services.realtimeDatabase" is "offline" (the default: every read fails,
    // so the game keeps its compiled-in values), "file" (the database root as a JSON file at
    // "services.realtimeDatabaseFile") or "rest" (the database's REST interface at
    // "services.realtimeDatabaseUrl"; time-outs "services.realtimeDatabaseConnectTimeoutMs",
    // "services.realtimeDatabaseReadTimeoutMs", "services.realtimeDatabaseStreamIdleSeconds",
    // "services.realtimeDatabaseRetrySeconds"). An unknown choice is logged and taken as offline.
    static std::shared_ptr<RealtimeDatabase> FromSettings();
};

}  // namespace platform
