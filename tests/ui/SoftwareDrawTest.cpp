// The software drawing behind every screenshot: a sprite stretched far past the screen (a dimmer that takes every
// touch on a tall screen) still covers the whole picture in its own colour, and reads nothing outside its texture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/backend/DrawList.h"
#include "engine/objects/Resources.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Texture.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

TEST(SoftwareDraw, AQuadReachingFarPastTheScreenCoversItAllInItsSpritesColour) {
    test::TestWorld world;
    // A large atlas, white, with a black 8 x 8 sprite far into it.
    constexpr int kAtlasW = 2048, kAtlasH = 864, kSpriteX = 376, kSpriteY = 770;
    std::vector<uint8_t> pixels(size_t(kAtlasW) * kAtlasH * 4, 255);
    for (int y = kSpriteY; y < kSpriteY + 8; ++y)
        for (int x = kSpriteX; x < kSpriteX + 8; ++x) {
            uint8_t* p = &pixels[(size_t(y) * kAtlasW + x) * 4];
            p[0] = p[1] = p[2] = 0;
        }
    auto atlas = engine::TextureCache::Create("test/dim_atlas", kAtlasW, kAtlasH, pixels);

    engine::DrawList list;
    engine::DrawQuad white;
    white.corners[0] = {0, 0};
    white.corners[1] = {kWidth, 0};
    white.corners[2] = {kWidth, kHeight};
    white.corners[3] = {0, kHeight};
    white.color = {1, 1, 1, 1};
    list.quads.push_back(white);
    // The sprite's two middle texels, stretched from far below the screen to far above it, half see-through.
    engine::DrawQuad dim;
    dim.texture = atlas->id;
    dim.corners[0] = {2.5f, -867.5f};
    dim.corners[1] = {kWidth - 2.5f, -867.5f};
    dim.corners[2] = {kWidth - 2.5f, kHeight + 277};
    dim.corners[3] = {2.5f, kHeight + 277};
    const float u0 = (kSpriteX + 3) / float(kAtlasW), u1 = (kSpriteX + 5) / float(kAtlasW);
    const float v0 = (kSpriteY + 3) / float(kAtlasH), v1 = (kSpriteY + 5) / float(kAtlasH);
    dim.uvs[0] = {u0, v1};
    dim.uvs[1] = {u1, v1};
    dim.uvs[2] = {u1, v0};
    dim.uvs[3] = {u0, v0};
    dim.color = {1, 1, 1, 0.5f};
    list.quads.push_back(dim);

    const std::filesystem::path dir = std::filesystem::path(world.dataDir()) / "draw";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(engine::RenderDrawListToPng(list, kWidth, kHeight, (dir / "dimmed.png").string()));
    engine::Resources::SetRoot(dir.string());
    engine::TextureCache::Clear();
    auto picture = engine::TextureCache::Load("dimmed.png");
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, kWidth);
    for (auto [x, y] : {std::pair{10, 10}, {kWidth / 2, kHeight / 2}, {kWidth - 10, kHeight - 10}, {kWidth / 2, 20}}) {
        const uint8_t* p = &picture->pixels[(size_t(y) * kWidth + x) * 4];
        EXPECT_NEAR(p[0], 128, 3) << x << ", " << y;
        EXPECT_NEAR(p[2], 128, 3) << x << ", " << y;
    }
    engine::TextureCache::Clear();
}

}  // namespace
