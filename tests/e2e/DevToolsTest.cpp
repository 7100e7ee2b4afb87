// The developer tools in the running game, switched on by the developer switch, their buttons pressed by touch.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "GameLaunch.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "data/app/AppManager.h"
#include "data/user/UserItemData.h"
#include "devtools/DevToolsRoom.h"
#include "devtools/FPSDisplay.h"
#include "devtools/TestArdovinScript.h"
#include "devtools/TestCameraEffect.h"
#include "devtools/TestCapture.h"
#include "devtools/TestVideoButton.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/system/Settings.h"
#include "engine/ui/PictureFile.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/input/UICamera.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/popups/UIPopupNoads.h"
#include "platform/Advertising.h"
#include "platform/OutsideServices.h"
#include "platform/Reachability.h"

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

// The bench's own interface root stays out of the game's way; the capture button, pressed by touch, takes the
// interface as the root's camera sees it at the bench's render size.
TEST_F(DevToolsE2E, TheCaptureButtonTakesTheInterfaceThroughTheBenchsOwnRoot) {
    engine::Settings::Set("devtools.enabled", "true");
    engine::GameObject* tools = AttachDeveloperTools();
    ASSERT_NE(tools, nullptr);
    auto* bench = tools->GetComponent<devtools::TestArdovinScript>();
    auto* capture = tools->GetComponent<devtools::TestCapture>();
    ASSERT_TRUE(bench && capture);
    engine::UIRoot* root = bench->InterfaceRoot();
    engine::UICamera* camera = bench->CaptureCamera();
    ASSERT_TRUE(root && camera);
    EXPECT_EQ(root->gameObject().layer, devtools::TestArdovinScript::kInterfaceLayer);
    EXPECT_EQ(camera->cullingMask(), 1 << devtools::TestArdovinScript::kInterfaceLayer);
    EXPECT_NE(engine::UIRoot::First(), root) << "popups keep opening in the game's own root";
    for (engine::UICamera* active : engine::UICamera::ActiveCameras())
        EXPECT_NE(active, camera) << "the game's interface is not drawn a second time";
    world().RunSeconds(1);
    const float colouredBefore = ColouredShare(test::TakeScreenPicture(world()));

    const std::filesystem::path dataFolder = platform::PersistentDataFolder();
    platform::SetPersistentDataFolder(world().dataDir());
    Press(100, 640);  // "capture"
    const bool captured = world().RunUntil([&] { return capture->captures == 1; }, 10);
    platform::SetPersistentDataFolder(dataFolder);
    ASSERT_TRUE(captured);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 1024.f / root->activeHeight());
    ASSERT_NE(capture->picture, nullptr);
    const engine::Texture& taken = *capture->picture;
    EXPECT_EQ(taken.width, 1024);
    EXPECT_EQ(taken.height, 1024);
    EXPECT_FALSE(capture->file.empty());
    EXPECT_TRUE(std::filesystem::exists(capture->file));
    EXPECT_EQ(capture->file.parent_path(), std::filesystem::path(world().dataDir()));
    std::string error;
    ASSERT_TRUE(engine::picture_file::WritePng(test::ScreenshotPath("devtools_capture.png"), taken.width, taken.height,
                                               taken.pixels.data(), size_t(taken.width) * 4, error))
        << error;
    // The camera sees the interface alone (black where no widget lies), 1024 interface pixels from top to bottom
    // about the root's centre: the bottom bar crosses its lowest rows.
    int lit = 0, band = 0;
    for (int y = taken.height - 40; y < taken.height; ++y)
        for (int x = 250; x < taken.width - 250; ++x, ++band) {
            const uint8_t* px = &taken.pixels[(size_t(y) * size_t(taken.width) + size_t(x)) * 4];
            if (px[0] + px[1] + px[2] > 30) ++lit;
        }
    EXPECT_GT(float(lit) / float(band), 0.9f) << "the bottom bar";
    const test::ScreenPicture picture{taken.width, taken.height, taken.pixels};
    EXPECT_GT(ColouredShare(picture), 0.02f) << "the interface's own colours";

    test::SaveScreenshot(world(), "devtools_capture_screen.png");
    EXPECT_NEAR(ColouredShare(test::TakeScreenPicture(world())), colouredBefore, 0.05f)
        << "the screen itself is as it was";
    EXPECT_FALSE(camera->enabled());
    EXPECT_NE(engine::UIRoot::First(), root);
}

// The video test button under the top bar: without a video the no-video notice, with one the video and nothing
// after it.
TEST_F(DevToolsE2E, TheVideoTestButtonPlaysAVideoAndGrantsNothing) {
    engine::Settings::Set("devtools.enabled", "true");
    ASSERT_NE(AttachDeveloperTools(), nullptr);
    auto ads = std::make_shared<platform::FakeAdvertising>();
    auto network = std::make_shared<platform::FakeReachability>();
    platform::Advertising::SetCurrent(ads);
    platform::Reachability::SetCurrent(network);
    world().RunFrames(5);
    const float width = world().world().backend().ScreenSize().x;
    const float x = width - devtools::TestVideoButton::kRightMargin - devtools::TestVideoButton::kWidth / 2;
    const float y = devtools::TestVideoButton::kTop + devtools::TestVideoButton::kHeight / 2;
    test::SaveScreenshot(world(), "devtools_video_button.png");

    Press(x, y);
    ASSERT_TRUE(world().RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupNoads::kTag) != nullptr; }, 60))
        << "no video ready: the no-video notice";
    EXPECT_EQ(ads->rewardedShows, 0);
    ASSERT_TRUE(world().RunUntil([] { return !UIPopupBase::GetPopupTagName(UIPopupNoads::kTag); }, 400));

    ads->rewardedReady = true;
    const UserItemData before = *AppManager::Existing()->UserItem();
    Press(x, y);
    ASSERT_TRUE(world().RunUntil([&] { return ads->rewardedShows == 1; }, 120)) << "the video plays";
    world().RunSeconds(3);
    const UserItemData& after = *AppManager::Existing()->UserItem();
    EXPECT_EQ(after._blueStar, before._blueStar);
    EXPECT_EQ(after.hint, before.hint);
    EXPECT_EQ(after.coin, before.coin);
    platform::Advertising::SetCurrent(nullptr);
    platform::Reachability::SetCurrent(nullptr);
}

}  // namespace
