#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/system/Math.h"

namespace engine {
struct DrawList;
class Object;
}  // namespace engine

namespace test {

class TestWorld;

// The last frame's drawing as pixels, as a screenshot shows it, for checks on what a player would see.
struct ScreenPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first

    // The share (0..1) of the picture taken by its most common colour, colours told apart at 16 levels a channel
    // (the gradients of one flat fill stay one colour).
    float LargestColourShare() const;
    // The share of pixels that differ from `colour` by more than 24 of 255 in some channel, inside a rectangle
    // of bottom-up screen pixels.
    float ShareUnlike(engine::Rect area, engine::Color colour) const;
    // The colour at a bottom-up screen pixel.
    engine::Color At(int x, int y) const;
};

// Drawn with the SDL software renderer: only the areas that link it take pictures.
ScreenPicture TakeScreenPicture(TestWorld& world);

// The bounding box, in bottom-up screen pixels, of every quad one widget drew in the last frame; none when it drew
// nothing.
std::optional<engine::Rect> DrawnBounds(const engine::DrawList& list, const engine::Object& widget);

}  // namespace test
