// Packed pictures are files in the assets folder that anyone can replace: whatever a file holds, reading it gives
// a picture of exactly the size its header states, within the bounds, or a refusal with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/ui/PackedPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace packed = engine::packed_picture;
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::string error;
    const bool ok = packed::Decode(std::span<const uint8_t>(data, size), width, height, pixels, error);
    if (!ok) {
        if (!pixels.empty() || error.empty()) abort();
        return 0;
    }
    if (width < 1 || height < 1 || width > packed::kMaxSide || height > packed::kMaxSide ||
        pixels.size() != size_t(width) * height * 4)
        abort();
    // What reads back is written back to the same pixels.
    std::vector<uint8_t> again;
    uint32_t w2 = 0, h2 = 0;
    if (!packed::Decode(packed::Encode(width, height, pixels, 1), w2, h2, again, error) || again != pixels) abort();
    return 0;
}
