// The packed picture form: what is written reads back pixel for pixel, and a file that is cut short, damaged or
// states a size out of bounds is refused with a reason, never a crash or an allocation of what it claims.
#include "engine/ui/PackedPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/objects/Resources.h"
#include "engine/ui/PictureFile.h"
#include "engine/ui/Texture.h"

namespace {

namespace packed = engine::packed_picture;

std::vector<uint8_t> Noise(uint32_t width, uint32_t height, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    // Runs of one colour as art has, broken by noise, so both zstd's matches and its literals are exercised.
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const uint32_t v = (i / 64) % 3 == 0 ? random() : uint32_t(i / 256);
        for (int c = 0; c < 4; ++c) rgba[i + size_t(c)] = uint8_t(v >> (8 * c));
    }
    return rgba;
}

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
}

TEST(PackedPicture, ReadsBackWhatWasWritten) {
    struct Case {
        uint32_t width, height;
    };
    // One pixel; a few odd rows; a wide picture cut into several bands with a short last one.
    for (const Case& c : {Case{1, 1}, Case{3, 5}, Case{4096, 70}, Case{640, 1000}}) {
        const auto rgba = Noise(c.width, c.height, c.width * 31 + c.height);
        const auto bytes = packed::Encode(c.width, c.height, rgba);
        ASSERT_FALSE(bytes.empty()) << c.width << "x" << c.height;
        uint32_t width = 0, height = 0;
        std::vector<uint8_t> pixels;
        std::string error;
        ASSERT_TRUE(packed::Decode(bytes, width, height, pixels, error)) << c.width << "x" << c.height << ": " << error;
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_TRUE(pixels == rgba) << c.width << "x" << c.height;
    }
}

TEST(PackedPicture, ACutOrDamagedFileIsRefusedWithAReason) {
    const auto rgba = Noise(300, 900, 7);
    const auto good = packed::Encode(300, 900, rgba);
    std::string error;
    ASSERT_TRUE(packed::ReadHeader(good, error));
    ASSERT_GT(packed::ReadHeader(good, error)->bandSizes.size(), 1u) << "the case needs several bands";
    auto refused = [](const std::vector<uint8_t>& bytes) {
        uint32_t width = 0, height = 0;
        std::vector<uint8_t> pixels;
        std::string reason;
        const bool ok = packed::Decode(bytes, width, height, pixels, reason);
        return !ok && pixels.empty() && !reason.empty();
    };
    for (size_t length : {size_t(0), size_t(7), size_t(8), size_t(23), size_t(30), good.size() / 2, good.size() - 1})
        EXPECT_TRUE(refused(std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(length)))) << length;
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_TRUE(refused(longer)) << "trailing bytes";
    // A flipped byte anywhere past the header: in a band's frame its checksum or its size gives it away.
    const size_t data = packed::ReadHeader(good, error)->dataOffset;
    const size_t step = std::max<size_t>(1, (good.size() - data) / 40);
    for (size_t at = 8; at < good.size(); at += (at < data ? 1 : step)) {
        std::vector<uint8_t> damaged = good;
        damaged[at] ^= 0x5a;
        EXPECT_TRUE(refused(damaged)) << "byte " << at;
    }
}

TEST(PackedPicture, AStatedSizeIsBoundedBeforeAnythingIsAllocated) {
    const auto small = packed::Encode(2, 2, Noise(2, 2, 1));
    std::string error;
    struct Case {
        const char* what;
        uint32_t width, height, bandRows, bands;
    };
    for (const Case& c :
         {Case{"wider than the bound", packed::kMaxSide + 1, 2, 2, 1},
          Case{"taller than the bound", 2, 0x7fffffff, 0x7fffffff, 1}, Case{"no width", 0, 2, 2, 1},
          Case{"bands that miss rows", 2, 2, 1, 1}, Case{"no rows per band", 2, 2, 0, 1},
          // Within the bounds, but its one band states four pixels, not 64 M.
          Case{"the largest size over a small band", packed::kMaxSide, packed::kMaxSide, packed::kMaxSide, 1}}) {
        std::vector<uint8_t> bytes = small;
        PutU32(bytes, 8, c.width);
        PutU32(bytes, 12, c.height);
        PutU32(bytes, 16, c.bandRows);
        PutU32(bytes, 20, c.bands);
        uint32_t width = 0, height = 0;
        std::vector<uint8_t> pixels;
        EXPECT_FALSE(packed::Decode(bytes, width, height, pixels, error)) << c.what;
        EXPECT_EQ(pixels.capacity(), 0u) << c.what;
    }
}

// The texture cache reads a packed file by its own name, by its resource path without an extension or by the PNG
// name it had, and tells it from a PNG by its first bytes; a damaged one is a missing texture as a damaged PNG is.
TEST(PackedPicture, TheTextureCacheReadsPackedFiles) {
    const auto dir = std::filesystem::temp_directory_path() / ("packed_picture_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto rgba = Noise(5, 3, 9);
    auto bytes = packed::Encode(5, 3, rgba);
    auto write = [&](const std::string& name, const std::vector<uint8_t>& content) {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(content.data()), std::streamsize(content.size()));
    };
    write(std::string("art") + packed::kExtension, bytes);
    bytes.resize(bytes.size() - 3);
    write(std::string("cut") + packed::kExtension, bytes);
    const std::vector<std::string> roots = engine::Resources::Roots();
    engine::Resources::SetRoot(dir.string());
    engine::TextureCache::Clear();
    // Templates and tables name the game's pictures "<path>.png"; the build packs them.
    for (const std::string& name :
         {std::string("art") + packed::kExtension, std::string("art"), std::string("art.png")}) {
        auto texture = engine::TextureCache::Load(name);
        ASSERT_TRUE(texture) << name;
        EXPECT_EQ(texture->width, 5);
        EXPECT_EQ(texture->height, 3);
        EXPECT_TRUE(engine::TextureCache::Pixels(*texture) == rgba) << name;
    }
    auto size = engine::picture_file::ReadSize((dir / (std::string("art") + packed::kExtension)).string());
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width * 10 + size->height, 53);
    EXPECT_FALSE(engine::TextureCache::Load(std::string("cut") + packed::kExtension));
    engine::TextureCache::Clear();
    for (size_t i = 0; i < roots.size(); ++i)
        i == 0 ? engine::Resources::SetRoot(roots[i]) : engine::Resources::AddRoot(roots[i]);
    std::filesystem::remove_all(dir);
}

}  // namespace
