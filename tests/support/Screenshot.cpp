/*
 * Renders the world's current draw list to a PNG in the screenshots folder, with or without
 * running one more frame first.
 */
#include "Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TestWorld.h"
#include "engine/sdl/SdlBackend.h"

namespace test {

std::string ScreenshotPath(const std::string& name) {
    const std::string dir = std::string(VT_GENERATED_DIR) + "/../screenshots";
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}

void WriteScreenshot(TestWorld& world, const std::string& name) {
    const engine::Vector2 size = world.backend().ScreenSize();
    // A failed write marks the test as failed but lets it run on.
    EXPECT_TRUE(engine::RenderDrawListToPng(world.world().drawList(), int(size.x), int(size.y), ScreenshotPath(name)))
        << "the screenshot " << name;
}

void SaveScreenshot(TestWorld& world, const std::string& name) {
    world.RunFrames(1);
    WriteScreenshot(world, name);
}

}  // namespace test
