#include "platform/LocalRealtimeDatabase.h"

#include <fstream>

#include "platform/JsonTree.h"

namespace platform {

namespace {

ReadResult Failed(std::string error) {
    ReadResult result;
    result.faulted = true;
    result.error = std::move(error);
    return result;
}

}  // namespace

void OfflineRealtimeDatabase::GetValueAsync(std::string, ReadCallback onComplete) {
    if (onComplete) onComplete(Failed("offline"));
}

int OfflineRealtimeDatabase::SubscribeChildChanged(std::string, ChildCallback) {
    return ++_nextSubscription;
}

void FileRealtimeDatabase::GetValueAsync(std::string path, ReadCallback onComplete) {
    if (!onComplete) return;
    if (_path.empty()) return onComplete(Failed("no database file is set"));
    std::ifstream in(_path, std::ios::binary);
    if (!in) return onComplete(Failed("cannot open " + _path));
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<unsigned long long>(size) > MaxFileBytes) {
        return onComplete(Failed(_path + " is too large"));
    }
    in.seekg(0);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), size)) return onComplete(Failed("cannot read " + _path));
    auto root = DataSnapshot::FromJson("", text);
    if (!root) return onComplete(Failed(_path + " is not JSON"));
    ReadResult result;
    result.snapshot = root->Child(path);
    onComplete(std::move(result));
}

int FileRealtimeDatabase::SubscribeChildChanged(std::string, ChildCallback) {
    return ++_nextSubscription;
}

}  // namespace platform
