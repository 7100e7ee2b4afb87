#include "platform/LocalRealtimeDatabase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/JsonTree.h"

namespace platform {

namespace {

ReadResult Failed(std::string error) {
    ReadResult result;
    result.faulted = true;
    result.error = std::move(error);
    return result;
}

// The whole file, when it is a regular file of at most `limit` bytes. It is opened without blocking and checked
// before a byte is read: a named pipe or a device at the path would otherwise hang the frame loop in open or read.
std::optional<std::string> ReadRegularFile(const std::string& path, size_t limit, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::optional<std::string> text;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + " is not a regular file";
    } else if (static_cast<unsigned long long>(info.st_size) > limit) {
        error = path + " is too large";
    } else {
        std::string bytes(static_cast<size_t>(info.st_size), '\0');
        size_t done = 0;
        // One byte more than the size: a file that grows while it is read is cut at the limit, not read on.
        char extra = 0;
        while (true) {
            char* at = done < bytes.size() ? bytes.data() + done : &extra;
            const size_t want = done < bytes.size() ? bytes.size() - done : 1;
            const ssize_t n = ::read(fd, at, want);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = "cannot read " + path + ": " + std::strerror(errno);
                break;
            }
            if (n == 0) {
                bytes.resize(done);
                text = std::move(bytes);
                break;
            }
            if (at == &extra) {
                error = path + " is too large";
                break;
            }
            done += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    return text;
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
    std::string error;
    const auto text = ReadRegularFile(_path, MaxFileBytes, error);
    if (!text) return onComplete(Failed(std::move(error)));
    auto root = DataSnapshot::FromJson("", *text);
    if (!root) return onComplete(Failed(_path + " is not JSON"));
    ReadResult result;
    result.snapshot = root->Child(path);
    onComplete(std::move(result));
}

int FileRealtimeDatabase::SubscribeChildChanged(std::string, ChildCallback) {
    return ++_nextSubscription;
}

}  // namespace platform
