// The developer tools in the running game, switched on by the developer switch, their buttons pressed by touch.
#include <gtest/gtest.h>

#include <cmath>

#include "GameLaunch.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "devtools/DevToolsRoom.h"
#include "devtools/FPSDisplay.h"
#include "devtools/TestCameraEffect.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/system/Settings.h"

namespace {

class DevToolsE2E : public ::testing::Test {
protected:
    void SetUp() override {
        game.LaunchReturningPlayer();
        ASSERT_NE(game.RunUntilStartTap(), nullptr) << "the lobby enables its start tap";
        world().RunFrames(30);
    }

    test::TestWorld& world() { return game.world(); }

    // A finger down and up on a point given in the tools' top-left pixels.
    void Press(float x, float y) {
        const float height = world().world().backend().ScreenSize().y;
        world().TouchDown({x, height - y});
        world().RunFrames(2);
        world().TouchUp({x, height - y});
        world().RunFrames(2);
    }

    // The share of the picture whose pixels are coloured (channels apart by more than 24 of 255).
    static float ColouredShare(const test::ScreenPicture& picture) {
        int coloured = 0;
        for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
            const int r = picture.rgba[i], g = picture.rgba[i + 1], b = picture.rgba[i + 2];
            if (std::max({r, g, b}) - std::min({r, g, b}) > 24) ++coloured;
        }
        return float(coloured) / float(std::max<std::size_t>(1, picture.rgba.size() / 4));
    }

    test::GameLaunch game;
};

TEST_F(DevToolsE2E, OffByDefaultTheGameCarriesNoTools) {
    EXPECT_EQ(AttachDeveloperTools(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("DeveloperTools"), nullptr);
}

TEST_F(DevToolsE2E, TheFrameRateShowsAtTheUpperLeft) {
    engine::Settings::Set("devtools.enabled", "true");
    engine::GameObject* tools = AttachDeveloperTools();
    ASSERT_NE(tools, nullptr);
    world().RunSeconds(4);
    auto* fps = tools->GetComponent<devtools::FPSDisplay>();
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->fps_count, int(std::lround(1.0 / world().frameTime())));
    test::SaveScreenshot(world(), "devtools_fps.png");
    const test::ScreenPicture picture = test::TakeScreenPicture(world());
    const float height = float(picture.height);
    // The dark blue label lies within its rectangle at the upper left.
    const engine::Rect label{fps->guiRect.x, height - fps->guiRect.y - fps->guiRect.height - 4, 120,
                             fps->guiRect.height + 4};
    int blue = 0;
    for (int y = int(label.y); y < int(label.y + label.height); ++y)
        for (int x = int(label.x); x < int(label.x + label.width); ++x) {
            const engine::Color c = picture.At(x, y);
            if (c.b > 0.3f && c.r < 0.2f && c.g < 0.2f) ++blue;
        }
    EXPECT_GT(blue, 20) << "the label's dark blue text";
}

TEST_F(DevToolsE2E, TheIntensityButtonsTurnThePictureGreyAndBack) {
    engine::Settings::Set("devtools.enabled", "true");
    engine::GameObject* tools = AttachDeveloperTools();
    ASSERT_NE(tools, nullptr);
    auto* effect = tools->GetComponent<devtools::TestCameraEffect>();
    ASSERT_NE(effect, nullptr);
    world().RunSeconds(3);
    const float colouredBefore = ColouredShare(test::TakeScreenPicture(world()));
    ASSERT_GT(colouredBefore, 0.2f) << "the lobby is in colour";

    Press(100, 490);  // "intensity 50"
    EXPECT_EQ(effect->intensity, 50);
    test::SaveScreenshot(world(), "devtools_grey50.png");
    const test::ScreenPicture grey = test::TakeScreenPicture(world());
    // The game's picture is grey; only the tools' own text may keep a tint.
    EXPECT_LT(ColouredShare(grey), 0.02f);

    // A quick click, down and up within one frame, as a mouse can make it.
    const float height = world().world().backend().ScreenSize().y;
    world().TouchDown({100, height - 340});
    world().TouchUp({100, height - 340});
    world().RunFrames(2);
    EXPECT_EQ(effect->intensity, -50) << "intensity -50";

    Press(100, 190);  // "intensity 0"
    EXPECT_EQ(effect->intensity, 0);
    world().RunFrames(1);
    // In colour again (the clicks also reach the game under the tools, which may have changed what it shows).
    EXPECT_GT(ColouredShare(test::TakeScreenPicture(world())), 0.2f);
}

}  // namespace
