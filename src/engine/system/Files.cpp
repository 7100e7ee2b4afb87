#include "engine/system/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

namespace {

// Opened without blocking and checked on the open descriptor, so a pipe put in place of the file between a check
// and the open cannot stall the reader either.
template <class Buffer>
std::optional<Buffer> ReadInto(const std::string& path, size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<Buffer> out;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && uintmax_t(info.st_size) <= maxBytes) {
        Buffer bytes(size_t(info.st_size), 0);
        size_t done = 0;
        // A file that grows while it is read is taken as it stood when measured; one that shrinks fails.
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += size_t(n);
        }
        if (done == bytes.size()) out = std::move(bytes);
    }
    ::close(fd);
    return out;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes) {
    return ReadInto<std::string>(path, maxBytes);
}

std::optional<std::vector<uint8_t>> ReadWholeFileBytes(const std::string& path, size_t maxBytes) {
    return ReadInto<std::vector<uint8_t>>(path, maxBytes);
}

}  // namespace engine
