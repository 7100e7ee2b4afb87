/*
 * Finds the sample data of a WAV file by walking its chunks from byte 12, reading only headers and
 * the format fields. The format chunk must come before the data chunk, because the frame size it
 * gives is needed to trim the data to whole frames. The walk ends at the first data chunk; a file
 * without one gives none.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t Le32(const unsigned char* b) {
    // The top byte is cast before shifting, since 0x80 or more shifted by 24 would not fit a
    // signed int.
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}

uint16_t Le16(const unsigned char* b) {
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

}  // namespace

std::optional<WavInfo> ReadWavInfo(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
    in.seekg(0);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return std::nullopt;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) return std::nullopt;

    WavInfo info;
    bool haveFormat = false;
    // 64 bits wide, so adding a chunk size near the 32-bit limit cannot wrap round and send the
    // walk backwards.
    uint64_t at = 12;
    while (at + 8 <= fileSize) {
        std::array<unsigned char, 8> header{};
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
        const uint64_t size = Le32(header.data() + 4);
        const uint64_t body = at + 8;
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            if (size < 16) return std::nullopt;
            std::array<unsigned char, 40> fmt{};
            // At most 40 bytes are taken, enough to reach the sub-format; anything longer is
            // stepped over with the chunk.
            const auto readable = static_cast<std::streamsize>(std::min<uint64_t>(size, fmt.size()));
            if (!in.read(reinterpret_cast<char*>(fmt.data()), readable)) return std::nullopt;
            uint16_t format = Le16(fmt.data());
            // The extensible form names its real format in the first two bytes of its sub-format GUID.
            if (format == kFormatExtensible && size >= 40) format = Le16(fmt.data() + 24);
            info.channels = Le16(fmt.data() + 2);
            info.sampleRate = static_cast<int>(Le32(fmt.data() + 4));
            info.bitsPerSample = Le16(fmt.data() + 14);
            info.isFloat = format == kFormatFloat;
            const bool pcm = format == kFormatPcm && (info.bitsPerSample == 8 || info.bitsPerSample == 16 ||
                                                      info.bitsPerSample == 24 || info.bitsPerSample == 32);
            const bool flt = info.isFloat && info.bitsPerSample == 32;
            // These checks keep BytesPerFrame at 1 or more, so the division further down is never
            // by zero. A rate too big for int turns negative and is refused here as well.
            if ((!pcm && !flt) || info.channels < 1 || info.channels > 8 || info.sampleRate <= 0) return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            if (!haveFormat) return std::nullopt;
            info.dataOffset = body;
            // If the chunk claims 1000 bytes but 403 remain, 16-bit stereo (4 bytes a frame) keeps
            // 400. The loop condition ensures body is not past the end, so the subtraction cannot
            // wrap.
            const uint64_t present = std::min(size, fileSize - body);
            info.dataSize = present - present % uint64_t(info.BytesPerFrame());
            return info;
        }
        // Chunks start on even offsets: one at 36 with 5 bytes has its body at 44 and a pad byte,
        // so the next begins at 50.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace engine
