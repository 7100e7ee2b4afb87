/*
 * Builds a complete WAVE file in memory, a 44-byte header followed by the samples, and writes it
 * in one go. Numbers are split into bytes low end first, so the result does not depend on the
 * host's byte order.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace soundgen {

namespace {

void Put16(std::vector<char>& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::vector<char>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// The array type admits only four-letter literals, whose terminating null is not written.
void PutTag(std::vector<char>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Track& track) {
    constexpr uint16_t kChannels = 1;
    constexpr uint16_t kBits = 16;
    const auto& samples = track.Samples();
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));

    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the other 36 header bytes and the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, kChannels);
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * kChannels * kBits / 8);
    Put16(out, kChannels * kBits / 8);
    Put16(out, kBits);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (const float s : samples) {
        // Clamping first keeps loud samples from wrapping round in 16 bits; 1 becomes 32767 and -1
        // becomes -32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace soundgen
