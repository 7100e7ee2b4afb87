/*
 * Checks three debugging aids: the frame counter that averages whole seconds, a camera effect that
 * turns quads grey, and a script that measures directories and writes out deals. The counter and
 * the effect are driven by direct calls with made-up frame times and quads, so the expected values
 * can be worked out by hand. The script works on real files under the test world's data directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "devtools/FPSDisplay.h"
#include "devtools/TestArdovinScript.h"
#include "devtools/TestCameraEffect.h"

namespace {

// The fake clock's frames are 1/64 s, exact in binary, so that whole seconds end on a frame.
constexpr float kFrame = 1.f / 64;

TEST(FPSDisplayTest, ShowsTheMeanOfTheLastThreeWholeSeconds) {
    // The frames of the last three whole seconds are divided by three and the fraction dropped,
    // with seconds not reached yet counting as zero: 64 frames give 64 / 3 = 21, and 128 give 42.
    // At 191 the third second is one frame short, so 42 still stands.
    struct Case {
        int frames;  // at 64 a second, from the start
        int shown;
    } cases[] = {{63, 0}, {64, 21}, {128, 42}, {191, 42}, {192, 64}, {7 * 64 + 5, 64}};
    for (const auto& c : cases) {
        devtools::FPSDisplay display;
        for (int i = 0; i < c.frames; ++i) display.Count(kFrame);
        EXPECT_EQ(display.fps_count, c.shown) << c.frames << " frames";
    }
}

TEST(FPSDisplayTest, ASlowerRateReplacesTheOldOneWithinThreeSeconds) {
    devtools::FPSDisplay display;
    for (int i = 0; i < 5 * 64; ++i) display.Count(kFrame);      // 5 s at 64
    // The old rate must be gone entirely: with one second of 64 still counted, the mean would be
    // (64 + 16 + 16) / 3 = 32.
    for (int i = 0; i < 3 * 16; ++i) display.Count(4 * kFrame);  // 3 s at 16
    EXPECT_EQ(display.fps_count, 16);
    display.Count(-1.f);  // a broken frame time counts as none
    EXPECT_EQ(display.fps_count, 16);
}

TEST(FPSDisplayTest, ARotatedScreenRebuildsTheRectangleAndTheFont) {
    devtools::FPSDisplay display;
    display.Layout(540, 960);
    // The expected sizes fit 2% of the height with the fraction dropped: 960 gives 19.2, so 19,
    // and 540 gives 10.8, so 10.
    EXPECT_EQ(display.style.fontSize, 19);
    EXPECT_EQ(display.guiRect, (engine::Rect{20, 10, 540, 19}));
    display.Layout(960, 540);
    EXPECT_EQ(display.style.fontSize, 10);
    EXPECT_EQ(display.guiRect, (engine::Rect{20, 10, 960, 10}));
    EXPECT_EQ(display.style.textColor, (engine::Color{0, 0, 0.5f, 1}));
}

TEST(TestCameraEffectTest, IntensityZeroLeavesThePictureUntouched) {
    test::TestWorld world;
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    auto* effect = camera->AddComponent<devtools::TestCameraEffect>();
    ASSERT_TRUE(effect->material);
    EXPECT_EQ(effect->material->shader, "Hidden/BWDiffuse");
    engine::DrawList image;
    engine::DrawQuad quad;
    quad.texture = 3;
    quad.color = {1, 0, 0, 1};
    image.quads.push_back(quad);
    effect->OnRenderImage(image);
    EXPECT_EQ(image.quads[0].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(image.quads[0].grey);
    effect->intensity = 50;
    effect->OnRenderImage(image);
    EXPECT_TRUE(image.quads[0].grey);
    EXPECT_NEAR(image.quads[0].color.r, image.quads[0].color.g, 1e-5);
}

class DevToolsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(world.dataDir()) / "walk";
        std::filesystem::create_directories(dir / "sub");
    }
    test::TestWorld world;
    std::filesystem::path dir;
};

TEST_F(DevToolsFilesTest, DirectorySizeFollowsNoLinks) {
    std::ofstream(dir / "a.bin", std::ios::binary) << std::string(100, 'a');
    std::ofstream(dir / "sub" / "b.bin", std::ios::binary) << std::string(23, 'b');
    // Followed, this link would lead round in a circle, and the next one would count a.bin a
    // second time; the files themselves hold 100 + 23 bytes.
    std::filesystem::create_symlink(dir, dir / "sub" / "loop");
    std::filesystem::create_symlink(dir / "a.bin", dir / "a-again");
    EXPECT_EQ(devtools::TestArdovinScript::GetDirectorySize(dir), 123u);
    EXPECT_EQ(devtools::TestArdovinScript::GetDirectorySize(dir / "missing"), 0u);
}

TEST_F(DevToolsFilesTest, TheDealExportSkipsAndNamesRowsWithoutADeal) {
    devtools::TestArdovinScript script;
    // The middle value is the one reported in skipped; the empty last field is filled in when a
    // deal is found.
    script.gameNumberList = {{1, 10030, ""}, {2, 999990001, ""}, {3, 19999, ""}};
    ASSERT_TRUE(script.TestGameNumber(dir));
    EXPECT_EQ(script.skipped, (std::vector<int>{999990001, 19999}));
    EXPECT_FALSE(script.gameNumberList[0].Deck.empty());
    std::ifstream in(dir / "ExportKLONDIKE_HARD");
    std::string line, all;
    int lines = 0;
    while (std::getline(in, line)) ++lines, all += line;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(all, script.gameNumberList[0].Deck);
}

}  // namespace
