/*
 * Reads and writes pictures stored as separately compressed zstd bands. Reading goes from cheap to
 * costly: the header and band table are checked against the byte count, then the size each frame
 * states, and only then are frames decompressed. Nothing is kept between calls except a zstd
 * context per thread, so a caller may hold on to a Header and decode single bands in any order,
 * provided ReadHeader accepted it for the same bytes.
 */
#include "engine/ui/PackedPicture.h"

#include <zstd.h>

#include <algorithm>
#include <cstring>

namespace engine::packed_picture {

namespace {
constexpr char kMark[8] = {'V', 'T', 'Z', 'R', 'G', 'B', 'A', '1'};
// The mark, then width, height, bandRows and band count: 24 bytes, with the band table right
// behind.
constexpr size_t kFixedHeader = 8 + 4 * 4;
// About half a megabyte of pixels per band: big enough that zstd finds the repeats of flat art, small enough
// that a band is a cheap unit to decode.
constexpr size_t kBandBytes = 512 * 1024;

uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// One context per thread, kept: making a context costs more than decoding a small band.
ZSTD_DCtx* Context() {
    struct Owned {
        ZSTD_DCtx* ctx = ZSTD_createDCtx();
        ~Owned() { ZSTD_freeDCtx(ctx); }
    };
    thread_local Owned owned;
    return owned.ctx;
}
}  // namespace

bool HasMark(std::span<const uint8_t> bytes) {
    return bytes.size() >= sizeof kMark && std::memcmp(bytes.data(), kMark, sizeof kMark) == 0;
}

std::optional<Header> ReadHeader(std::span<const uint8_t> bytes, std::string& error) {
    if (!HasMark(bytes) || bytes.size() < kFixedHeader) {
        error = "not a packed picture";
        return std::nullopt;
    }
    Header h;
    h.width = ReadU32(bytes.data() + 8);
    h.height = ReadU32(bytes.data() + 12);
    h.bandRows = ReadU32(bytes.data() + 16);
    const uint32_t bands = ReadU32(bytes.data() + 20);
    if (h.width < 1 || h.width > kMaxSide || h.height < 1 || h.height > kMaxSide) {
        error = "size out of bounds";
        return std::nullopt;
    }
    // Division rounded up: 1000 rows in bands of 300 need 4 bands, the last holding 100. Both
    // terms are at most 8192 by now, so the sum cannot wrap, and the table can have at most 8192
    // entries.
    if (h.bandRows < 1 || h.bandRows > h.height || bands != (h.height + h.bandRows - 1) / h.bandRows) {
        error = "bands do not cover the rows";
        return std::nullopt;
    }
    h.dataOffset = kFixedHeader + size_t(bands) * 4;
    // Has to precede the loop below, which reads the table without testing each entry.
    if (bytes.size() < h.dataOffset) {
        error = "truncated band table";
        return std::nullopt;
    }
    // 64 bits wide, because thousands of sizes near 4 GiB would wrap a 32-bit sum into a plausible
    // total.
    uint64_t total = 0;
    h.bandSizes.resize(bands);
    for (uint32_t i = 0; i < bands; ++i) {
        h.bandSizes[i] = ReadU32(bytes.data() + kFixedHeader + size_t(i) * 4);
        total += h.bandSizes[i];
    }
    // Once the sum equals the bytes after the table, every band's offset plus size lies inside the
    // input. CheckBands and DecodeBand rely on that and do not test it again.
    if (total != bytes.size() - h.dataOffset) {
        error = total > bytes.size() - h.dataOffset ? "truncated" : "trailing bytes";
        return std::nullopt;
    }
    return h;
}

// Walks the table, so the cost grows with the band index; loops over all bands keep a running
// offset instead. An index past the end gives the end of the last frame.
size_t BandOffset(const Header& header, size_t band) {
    size_t offset = header.dataOffset;
    for (size_t i = 0; i < band && i < header.bandSizes.size(); ++i) offset += header.bandSizes[i];
    return offset;
}

bool CheckBands(std::span<const uint8_t> bytes, const Header& header, std::string& error) {
    size_t offset = header.dataOffset;
    for (size_t i = 0; i < header.bandSizes.size(); ++i) {
        const size_t rows = std::min<size_t>(header.bandRows, header.height - i * header.bandRows);
        const unsigned long long stated = ZSTD_getFrameContentSize(bytes.data() + offset, header.bandSizes[i]);
        // zstd returns values near 2^64 for an unknown size or an unreadable frame header, so this
        // one comparison refuses those as well.
        if (stated != rows * size_t(header.width) * 4) {
            error = "band " + std::to_string(i) + " does not state its size";
            return false;
        }
        offset += header.bandSizes[i];
    }
    return true;
}

bool DecodeBand(std::span<const uint8_t> bytes, const Header& header, size_t band, size_t offset, uint8_t* pixels,
                std::string& error) {
    const size_t rowBytes = size_t(header.width) * 4;
    const size_t first = band * header.bandRows;
    const size_t size = std::min<size_t>(header.bandRows, header.height - first) * rowBytes;
    // The capacity is this band's own size, so a frame holding more fails instead of writing over
    // the next band's rows. One holding less is caught by the comparison with size below.
    const size_t got =
        ZSTD_decompressDCtx(Context(), pixels + first * rowBytes, size, bytes.data() + offset, header.bandSizes[band]);
    if (ZSTD_isError(got) || got != size) {
        error = "band " + std::to_string(band) + " is damaged";
        return false;
    }
    return true;
}

bool Decode(std::span<const uint8_t> bytes, uint32_t& width, uint32_t& height, std::vector<uint8_t>& pixels,
            std::string& error) {
    pixels.clear();
    auto header = ReadHeader(bytes, error);
    // Every frame must state exactly its band's size before anything is allocated for the pixels.
    if (!header || !CheckBands(bytes, *header, error)) return false;
    // Decoded into a local buffer and moved out at the end: a failing band leaves pixels empty and
    // width and height untouched.
    std::vector<uint8_t> out(size_t(header->width) * 4 * header->height);
    size_t offset = header->dataOffset;
    for (size_t i = 0; i < header->bandSizes.size(); ++i) {
        if (!DecodeBand(bytes, *header, i, offset, out.data(), error)) return false;
        offset += header->bandSizes[i];
    }
    width = header->width;
    height = header->height;
    pixels = std::move(out);
    return true;
}

std::vector<uint8_t> Encode(uint32_t width, uint32_t height, std::span<const uint8_t> rgba, int level) {
    const size_t rowBytes = size_t(width) * 4;
    if (width < 1 || height < 1 || rgba.size() != rowBytes * height) return {};
    // At width 1024 a row is 4096 bytes, which gives 128 rows per band, or 50 if the picture is
    // only 50 high. The lower bound of 1 covers rows longer than kBandBytes.
    const uint32_t bandRows = uint32_t(std::clamp<size_t>(kBandBytes / rowBytes, 1, height));
    const uint32_t bands = (height + bandRows - 1) / bandRows;
    std::vector<uint8_t> out(kMark, kMark + sizeof kMark);
    PutU32(out, width);
    PutU32(out, height);
    PutU32(out, bandRows);
    PutU32(out, bands);
    const size_t table = out.size();
    // Room for the sizes, filled in one at a time below, as a size is known only after its frame
    // is compressed.
    out.resize(table + size_t(bands) * 4);
    ZSTD_CCtx* ctx = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(ctx, ZSTD_c_compressionLevel, level);
    // A checksum per band: a damaged band is refused rather than drawn with wrong pixels of the right size.
    ZSTD_CCtx_setParameter(ctx, ZSTD_c_checksumFlag, 1);
    for (uint32_t i = 0; i < bands; ++i) {
        const size_t first = size_t(i) * bandRows;
        const size_t size = std::min<size_t>(bandRows, height - first) * rowBytes;
        std::vector<uint8_t> frame(ZSTD_compressBound(size));
        const size_t got = ZSTD_compress2(ctx, frame.data(), frame.size(), rgba.data() + first * rowBytes, size);
        // An empty result is how failure is reported, here as for the bad arguments above; the
        // context is freed first.
        if (ZSTD_isError(got)) {
            ZSTD_freeCCtx(ctx);
            return {};
        }
        for (int b = 0; b < 4; ++b) out[table + size_t(i) * 4 + size_t(b)] = uint8_t(got >> (8 * b));
        out.insert(out.end(), frame.begin(), frame.begin() + std::ptrdiff_t(got));
    }
    ZSTD_freeCCtx(ctx);
    return out;
}

}  // namespace engine::packed_picture
