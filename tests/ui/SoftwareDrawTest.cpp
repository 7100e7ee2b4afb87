// The software drawing behind every screenshot: a sprite stretched far past the screen (a dimmer that takes every
// touch on a tall screen) still covers the whole picture in its own colour and reads nothing outside its texture,
// wherever the sprite lies in its atlas and however the quad is turned.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/backend/DrawList.h"
#include "engine/objects/Resources.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Texture.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kAtlasW = 2048, kAtlasH = 864;

struct DimCase {
    const char* name;
    int spriteX, spriteY;  // the black 8 x 8 sprite's place in the white atlas
    float bottom, top;     // the quad's lower and upper edge on the screen
    float turn;            // degrees about the screen's centre
};

void PrintTo(const DimCase& c, std::ostream* os) {
    *os << c.name;
}

class SoftwareDraw : public ::testing::TestWithParam<DimCase> {};

TEST_P(SoftwareDraw, AStretchedDimmerCoversTheScreenInItsSpritesColour) {
    const DimCase& c = GetParam();
    test::TestWorld world;
    std::vector<uint8_t> pixels(size_t(kAtlasW) * kAtlasH * 4, 255);
    for (int y = c.spriteY; y < c.spriteY + 8; ++y)
        for (int x = c.spriteX; x < c.spriteX + 8; ++x) {
            uint8_t* p = &pixels[(size_t(y) * kAtlasW + x) * 4];
            p[0] = p[1] = p[2] = 0;
        }
    auto atlas = engine::TextureCache::Create(std::string("test/dim_atlas_") + c.name, kAtlasW, kAtlasH, pixels);

    engine::DrawList list;
    engine::DrawQuad white;
    white.corners[0] = {0, 0};
    white.corners[1] = {kWidth, 0};
    white.corners[2] = {kWidth, kHeight};
    white.corners[3] = {0, kHeight};
    white.color = {1, 1, 1, 1};
    list.quads.push_back(white);
    // The sprite's two middle texels, as a sliced sprite's centre, half see-through.
    engine::DrawQuad dim;
    dim.texture = atlas->id;
    const engine::Vector2 corners[4] = {
        {2.5f, c.bottom}, {kWidth - 2.5f, c.bottom}, {kWidth - 2.5f, c.top}, {2.5f, c.top}};
    const float turn = c.turn * 3.14159265f / 180.f;
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i].x - kWidth / 2.f, y = corners[i].y - kHeight / 2.f;
        dim.corners[i] = {kWidth / 2.f + x * std::cos(turn) - y * std::sin(turn),
                          kHeight / 2.f + x * std::sin(turn) + y * std::cos(turn)};
    }
    const float u0 = (c.spriteX + 3) / float(kAtlasW), u1 = (c.spriteX + 5) / float(kAtlasW);
    const float v0 = (c.spriteY + 3) / float(kAtlasH), v1 = (c.spriteY + 5) / float(kAtlasH);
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
    // A turned quad still covers the middle of the screen.
    const std::vector<std::pair<int, int>> probes =
        c.turn == 0 ? std::vector<std::pair<int, int>>{{10, 10},
                                                       {kWidth / 2, kHeight / 2},
                                                       {kWidth - 10, kHeight - 10},
                                                       {kWidth / 2, 20}}
                    : std::vector<std::pair<int, int>>{{kWidth / 2, kHeight / 2},
                                                       {kWidth / 2 - 150, kHeight / 2 + 80},
                                                       {kWidth / 2 + 150, kHeight / 2 - 80}};
    for (auto [x, y] : probes) {
        const uint8_t* p = &picture->pixels[(size_t(y) * kWidth + x) * 4];
        EXPECT_NEAR(p[0], 128, 3) << x << ", " << y;
        EXPECT_NEAR(p[2], 128, 3) << x << ", " << y;
    }
    engine::TextureCache::Clear();
}

INSTANTIATE_TEST_SUITE_P(Dimmers, SoftwareDraw,
                         ::testing::Values(DimCase{"near_far_past_the_screen", 376, 770, -867.5f, kHeight + 277, 0},
                                           DimCase{"deep_in_the_atlas", 1436, 770, 2.5f, kHeight - 2.5f, 0},
                                           DimCase{"deep_and_past_the_screen", 1436, 770, -867.5f, kHeight + 277, 0},
                                           DimCase{"deep_and_turned", 1436, 770, 2.5f, kHeight - 2.5f, 20}),
                         [](const ::testing::TestParamInfo<DimCase>& info) { return std::string(info.param.name); });

}  // namespace
