/*
 * Two clients that complete their reads on the caller's thread before the call returns: one fails
 * each read, the other parses a JSON file and picks the node out of it. Both number subscriptions
 * from 1 and drop the callback, as they have no events to report.
 */
#include "platform/database/LocalRealtimeDatabase.h"

#include <optional>
#include <string>

#include "engine/system/Files.h"
#include "platform/database/JsonTree.h"

namespace platform {

void OfflineRealtimeDatabase::GetValueAsync(std::string, ReadCallback onComplete) {
    if (onComplete) onComplete(ReadResult::Failed("offline"));
}

int OfflineRealtimeDatabase::SubscribeChildChanged(std::string, ChildCallback) {
    return ++_nextSubscription;
}

void FileRealtimeDatabase::GetValueAsync(std::string path, ReadCallback onComplete) {
    if (!onComplete) return;
    if (_path.empty()) return onComplete(ReadResult::Failed("no database file is set"));
    // Only a regular file is read: a named pipe in its place would hold the frame thread.
    const std::optional<std::string> text = engine::ReadWholeFile(_path, MaxFileBytes);
    if (!text) {
        return onComplete(ReadResult::Failed("cannot read " + _path + " (missing, not a regular file or over " +
                                             std::to_string(MaxFileBytes) + " bytes)"));
    }
    auto root = DataSnapshot::FromJson("", *text);
    if (!root) return onComplete(ReadResult::Failed(_path + " is not JSON"));
    ReadResult result;
    // The child shares ownership of the parsed tree, so it outlives `root`. Nothing at the path
    // still counts as a successful read.
    result.snapshot = root->Child(path);
    onComplete(std::move(result));
}

int FileRealtimeDatabase::SubscribeChildChanged(std::string, ChildCallback) {
    return ++_nextSubscription;
}

}  // namespace platform
