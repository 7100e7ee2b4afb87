// Decoding the game's largest atlases, whole, in each form the texture cache reads: the packed zstd bands the build
// writes, and the same pixels as a PNG written at libpng's default compression (what the build wrote before).
// Bytes processed are the decoded RGBA bytes. Also the first band of each, what a sprite's first draw pays.
#include <benchmark/benchmark.h>
#include <png.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/PackedPicture.h"
#include "engine/ui/PictureFile.h"

namespace {

namespace packed = engine::packed_picture;

// Compares two stored forms of the same atlases by decoding each from memory. FormsOf loads the
// packed file on first use, decodes it and re-encodes the pixels as PNG, then keeps both forms for
// later benchmarks. The benchmark argument is an index into this list, so a new atlas also needs
// the three DenseRange calls below widened. File reading and PNG encoding happen before the timed
// loops.
const char* const kAtlases[] = {"Tower/Tower", "Tower/Guests", "UI/Common"};

struct Forms {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> packedBytes, pngBytes;
};

// Expects tightly packed rows of four bytes per pixel, height rows in all, and returns the
// complete PNG file in memory.
std::vector<uint8_t> EncodePng(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            // libpng hands over its output in pieces; the pointer registered with the callback
            // leads back to out, where each piece is appended.
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The cast widens y before the multiplication, so the row offset is not computed in 32 bits.
    for (uint32_t y = 0; y < height; ++y) png_write_row(png, rgba.data() + size_t(y) * width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

const Forms& FormsOf(const std::string& atlas) {
    static std::map<std::string, Forms> cache;
    // A failed load is cached too, so a missing file is not tried again within the process.
    // References into a std::map survive later insertions, so callers may keep theirs while other
    // atlases are added.
    auto [it, fresh] = cache.try_emplace(atlas);
    if (!fresh) return it->second;
    Forms& f = it->second;
    std::ifstream in(std::string(VT_GENERATED_DIR) + "/" + atlas + packed::kExtension, std::ios::binary);
    // If the file did not open, the range is empty and so is packedBytes, which the benchmarks
    // test for.
    f.packedBytes.assign(std::istreambuf_iterator<char>(in), {});
    std::vector<uint8_t> pixels;
    std::string error;
    if (packed::Decode(f.packedBytes, f.width, f.height, pixels, error))
        f.pngBytes = EncodePng(f.width, f.height, pixels);
    return f;
}

void Report(benchmark::State& state, const Forms& f, size_t fileBytes) {
    // Both forms are rated by decoded size, so their throughput compares directly however small
    // the file is; 1024 by 1024 pixels would count as 4,194,304 bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size_t(f.width) * f.height * 4));
    state.counters["file_KiB"] = double(fileBytes) / 1024;
}

void BM_DecodePacked(benchmark::State& state) {
    const Forms& f = FormsOf(kAtlases[state.range(0)]);
    if (f.packedBytes.empty()) return state.SkipWithError("no generated atlas; build the assets first");
    state.SetLabel(kAtlases[state.range(0)]);
    for (auto _ : state) {
        uint32_t w = 0, h = 0;
        // Declared inside the loop, so each iteration also pays for allocating and freeing the
        // output.
        std::vector<uint8_t> pixels;
        std::string error;
        benchmark::DoNotOptimize(packed::Decode(f.packedBytes, w, h, pixels, error));
    }
    Report(state, f, f.packedBytes.size());
}
BENCHMARK(BM_DecodePacked)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_DecodePng(benchmark::State& state) {
    const Forms& f = FormsOf(kAtlases[state.range(0)]);
    // pngBytes stays empty both when the file is missing and when the packed form did not decode.
    if (f.pngBytes.empty()) return state.SkipWithError("no generated atlas; build the assets first");
    state.SetLabel(kAtlases[state.range(0)]);
    for (auto _ : state) {
        int w = 0, h = 0;
        std::vector<uint8_t> pixels;
        std::string error;
        benchmark::DoNotOptimize(engine::picture_file::DecodeBytes(f.pngBytes, w, h, pixels, error));
    }
    Report(state, f, f.pngBytes.size());
}
BENCHMARK(BM_DecodePng)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// One band into a buffer of the whole picture: the cost of a sprite's first draw on a packed atlas.
void BM_DecodePackedBand(benchmark::State& state) {
    const Forms& f = FormsOf(kAtlases[state.range(0)]);
    std::string error;
    auto header = packed::ReadHeader(f.packedBytes, error);
    if (!header) return state.SkipWithError("no generated atlas; build the assets first");
    state.SetLabel(kAtlases[state.range(0)]);
    // Allocated once outside the loop, unlike in the whole-picture benchmarks, so the time leaves
    // out the buffer and each iteration overwrites the same rows.
    std::vector<uint8_t> pixels(size_t(f.width) * f.height * 4);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            packed::DecodeBand(f.packedBytes, *header, 0, header->dataOffset, pixels.data(), error));
    // Counts the rows of one band, not the whole picture.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size_t(header->bandRows) * f.width * 4));
}
BENCHMARK(BM_DecodePackedBand)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
