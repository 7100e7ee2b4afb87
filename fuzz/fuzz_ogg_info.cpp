// Sound clips are files in the assets folder that anyone can replace: whatever a file holds, reading its length
// from the page headers answers a length within bounds or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/audio/OggFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto info = engine::ReadOggInfo(std::span<const uint8_t>(data, size));
    if (!info) return 0;
    if (info->frames == 0 || info->frames > (uint64_t(1) << 40) || info->channels < 1 || info->sampleRate < 1 ||
        info->sampleRate > 768000) {
        abort();
    }
    return 0;
}
