// PNG files as the interface gets them: every colour type and bit depth comes out as the RGBA8 pixels stored in
// the file, and a damaged or oversized file is a missing texture, never a crash or a huge allocation.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/objects/Resources.h"
#include "engine/ui/Texture.h"

namespace {

using Pixel = std::array<uint8_t, 4>;

class TextureDecode : public ::testing::Test {
protected:
    TextureDecode() {
        engine::Resources::SetRoot(std::string(VT_TEST_DATA_DIR) + "/png");
        engine::TextureCache::Clear();
    }
    ~TextureDecode() override { engine::TextureCache::Clear(); }

    static std::vector<Pixel> PixelsOf(const engine::Texture& texture) {
        std::vector<Pixel> out;
        for (size_t i = 0; i + 3 < texture.pixels.size(); i += 4)
            out.push_back({texture.pixels[i], texture.pixels[i + 1], texture.pixels[i + 2], texture.pixels[i + 3]});
        return out;
    }

    test::TestWorld world;
};

// Every file holds the same 4 x 2 picture where its format can: red, green, blue, clear / white, black, grey,
// half-clear blue-grey.
const std::vector<Pixel> kColours = {{255, 0, 0, 255},     {0, 255, 0, 255}, {0, 0, 255, 255},     {0, 0, 0, 0},
                                     {255, 255, 255, 255}, {0, 0, 0, 255},   {128, 128, 128, 255}, {10, 20, 30, 128}};

TEST_F(TextureDecode, EveryFormatGivesTheStoredPixels) {
    std::vector<Pixel> opaque = kColours;
    for (Pixel& p : opaque) p[3] = 255;
    struct Case {
        const char* file;
        std::vector<Pixel> pixels;
    };
    const Case cases[] = {
        {"rgba8.png", kColours},
        {"rgba16.png", kColours},  // 16-bit samples keep their high byte
        {"rgba8_interlaced.png", kColours},
        {"palette_trns.png", kColours},
        {"rgb8.png", opaque},
        {"gray2.png",
         {{0, 0, 0, 255},
          {85, 85, 85, 255},
          {170, 170, 170, 255},
          {255, 255, 255, 255},
          {255, 255, 255, 255},
          {170, 170, 170, 255},
          {85, 85, 85, 255},
          {0, 0, 0, 255}}},
        {"gray_alpha8.png",
         {{0, 0, 0, 255},
          {90, 90, 90, 128},
          {200, 200, 200, 0},
          {255, 255, 255, 10},
          {1, 1, 1, 1},
          {2, 2, 2, 2},
          {3, 3, 3, 3},
          {4, 4, 4, 4}}},
        // The grey value 50 is the file's transparent key.
        {"gray8_trns.png",
         {{0, 0, 0, 255},
          {50, 50, 50, 0},
          {100, 100, 100, 255},
          {150, 150, 150, 255},
          {150, 150, 150, 255},
          {100, 100, 100, 255},
          {50, 50, 50, 0},
          {0, 0, 0, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto texture = engine::TextureCache::Load(c.file);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width, 4);
        EXPECT_EQ(texture->height, 2);
        EXPECT_EQ(PixelsOf(*texture), c.pixels);
    }
}

TEST_F(TextureDecode, DamagedFilesAreMissingTextures) {
    for (const char* file : {"truncated.png", "not_png.png", "bad_crc.png", "huge.png", "absent.png"}) {
        EXPECT_FALSE(engine::TextureCache::Load(file)) << file;
        EXPECT_FALSE(engine::TextureCache::Load(file)) << file << ", asked again";
    }
}

}  // namespace
