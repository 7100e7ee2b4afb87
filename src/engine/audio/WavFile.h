#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// Where the samples of a PCM WAV file lie, read from its chunk headers alone (the samples stay on disk).
struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;  // 8, 16, 24 or 32 (integer PCM) or 32 (float)
    bool isFloat = false;
    uint64_t dataOffset = 0;  // bytes from the start of the file
    uint64_t dataSize = 0;    // bytes, whole frames only

    int BytesPerFrame() const { return channels * (bitsPerSample / 8); }
    double Seconds() const {
        const int frame = BytesPerFrame();
        return sampleRate > 0 && frame > 0 ? double(dataSize / uint64_t(frame)) / sampleRate : 0.0;
    }
};

// None for a file that is missing or is not a PCM (or float) WAV; a data chunk that claims more than the file
// holds is cut to what is there.
std::optional<WavInfo> ReadWavInfo(const std::string& file);

}  // namespace engine
