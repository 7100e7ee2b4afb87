#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The whole of a file, read at once. Nothing when the file is missing, is not a regular file (a folder, or a
// named pipe that would block the frame thread), is larger than maxBytes or cannot be read to the end.
std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes = std::numeric_limits<size_t>::max());
std::optional<std::vector<uint8_t>> ReadWholeFileBytes(const std::string& path,
                                                       size_t maxBytes = std::numeric_limits<size_t>::max());

}  // namespace engine
