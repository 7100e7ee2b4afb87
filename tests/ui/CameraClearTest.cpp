// A camera's background colour: the frame is cleared to the first-drawn camera's background that has one, and the
// software drawing of screenshots fills the screen with it where nothing is drawn.
#include <vector>

#include "engine/sdl/SdlBackend.h"
#include "ui/UIFixture.h"

namespace {

TEST_F(UIFixture, TheFrameClearsToTheFirstDrawnCamerasBackground) {
    world.RunFrames(1);
    EXPECT_EQ(world.backend().lastFrame().clear, engine::Color::Black()) << "no camera with a background";

    const engine::Color green{0.2f, 0.6f, 0.3f, 1}, brown{0.157f, 0.094f, 0.012f, 0};
    camera->SetBackgroundColor(green);
    world.RunFrames(1);
    EXPECT_EQ(world.backend().lastFrame().clear, green);

    auto* back = Child(root, "BgCamera")->AddComponent<engine::UICamera>();
    back->SetDepth(-2);
    back->SetCullingMask(0);
    back->SetBackgroundColor(brown);
    world.RunFrames(1);
    EXPECT_EQ(world.backend().lastFrame().clear, brown) << "drawn first, so its colour shows";
    back->SetEnabled(false);
    world.RunFrames(1);
    EXPECT_EQ(world.backend().lastFrame().clear, green) << "switched off, the next camera's";
    camera->SetBackgroundColor(std::nullopt);
    world.RunFrames(1);
    EXPECT_EQ(world.backend().lastFrame().clear, engine::Color::Black());
}

// Opaque whatever its alpha, under the quads drawn over it.
TEST_F(UIFixture, TheSoftwareDrawingFillsTheScreenWithTheClearColour) {
    camera->SetBackgroundColor(engine::Color{0.753f, 0.788f, 0.757f, 0});
    auto* panel = Panel(root, "Panel", 0);
    Sprite(&panel->gameObject(), "middle", 0);
    world.RunFrames(1);
    const engine::DrawList& frame = world.backend().lastFrame();
    ASSERT_FALSE(frame.quads.empty());
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(engine::RenderDrawListToPixels(frame, 64, 64, rgba));
    ASSERT_EQ(rgba.size(), 64u * 64u * 4u);
    const uint8_t* corner = &rgba[0];
    EXPECT_EQ((std::vector<int>{corner[0], corner[1], corner[2], corner[3]}), (std::vector<int>{192, 201, 193, 255}));
}

}  // namespace
