#include "ui/UIFixture.h"

namespace {
void ExpectRectNear(engine::Rect actual, engine::Rect expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.05) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.05) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.05) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.05) << what;
}
}  // namespace

// The design screen (640 x 1136) on three shapes of window: a screen wider than the design shows the design
// height in a centred column of the design's aspect; a taller one shows the design width across and more height.
TEST_F(UIFixture, DesignScreenFitsTallWideAndSquareScreens) {
    struct Case {
        const char* what;
        engine::Vector2 screen;
        engine::Rect viewport;
        float activeHeight;
    };
    const float designAspect = 640.f / 1136.f;
    for (const auto& c : std::initializer_list<Case>{
             {"tall phone", {1080, 2340}, {0, 0, 1080, 2340}, 640.f * 2340 / 1080},
             {"wide desktop", {1920, 1080}, {(1920 - 1080 * designAspect) / 2, 0, 1080 * designAspect, 1080}, 1136},
             {"square", {1000, 1000}, {(1000 - 1000 * designAspect) / 2, 0, 1000 * designAspect, 1000}, 1136},
             {"design", {640, 1136}, {0, 0, 640, 1136}, 1136},
         }) {
        world.backend().SetScreenSize(c.screen);
        auto* uiRoot = root->GetComponent<engine::UIRoot>();
        ExpectRectNear(uiRoot->viewport(), c.viewport, c.what);
        EXPECT_NEAR(uiRoot->activeHeight(), c.activeHeight, 0.05) << c.what;
        EXPECT_NEAR(uiRoot->pixelSizeAdjustment(), c.activeHeight / c.viewport.height, 1e-4) << c.what;

        // A widget of the design's width spans the viewport's width, centred on it; one interface pixel up
        // from the centre is 1 / pixelSizeAdjustment screen pixels.
        auto* band = Sprite(root, "band", 0, {0, 100, 0}, 640, 10);
        world.RunFrames(1);
        auto quads = QuadsOf(band);
        ASSERT_EQ(quads.size(), 1u) << c.what;
        EXPECT_NEAR(quads[0]->corners[0].x, c.viewport.x, 0.05) << c.what;
        EXPECT_NEAR(quads[0]->corners[1].x, c.viewport.x + c.viewport.width, 0.05) << c.what;
        float centreY = c.viewport.height / 2 + 100 / uiRoot->pixelSizeAdjustment();
        EXPECT_NEAR((quads[0]->corners[0].y + quads[0]->corners[3].y) / 2, centreY, 0.05) << c.what;
        // The root is 2 world units high whatever the screen.
        EXPECT_NEAR(root->transform().localScale().y * uiRoot->activeHeight(), 2, 1e-5) << c.what;
        engine::GameObject::DestroyImmediate(&band->gameObject());
    }
}

// Widgets beyond the design column of a wide screen are cut off at its edges.
TEST_F(UIFixture, WideScreenCutsWidgetsToTheDesignColumn) {
    world.backend().SetScreenSize({1920, 1080});
    auto* wide = Sprite(root, "wide", 0, {}, 2000, 10);
    world.RunFrames(1);
    auto quads = QuadsOf(wide);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_TRUE(quads[0]->clipped);
    EXPECT_NEAR(quads[0]->clip.width, 1080 * 640.f / 1136.f, 0.05);
}
