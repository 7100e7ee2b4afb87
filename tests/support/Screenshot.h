#pragma once
#include <string>

namespace test {

class TestWorld;

// Where a screenshot of that name goes: the build's screenshots/ folder beside the generated assets, made when
// missing, so each preset keeps its own pictures.
std::string ScreenshotPath(const std::string& name);

// The last frame's drawing, as the player sees it, written as a PNG of that name; a test failure when it cannot be.
// Drawn with the SDL software renderer: only the areas that link it take screenshots.
void WriteScreenshot(TestWorld& world, const std::string& name);

// One more frame, then its picture, as WriteScreenshot.
void SaveScreenshot(TestWorld& world, const std::string& name);

}  // namespace test
