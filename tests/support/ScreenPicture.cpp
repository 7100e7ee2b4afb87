/*
 * Renders the last frame's draw list into a pixel buffer and measures colours in it, or skips
 * pixels altogether and bounds a widget's quads straight from the list. The buffer keeps its top
 * row first while callers count y from the bottom, so each lookup by y flips the row. A picture is
 * a snapshot: frames run afterwards do not change it.
 */
#include "ScreenPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "TestWorld.h"
#include "engine/backend/DrawList.h"
#include "engine/objects/Ref.h"
#include "engine/objects/World.h"
#include "engine/sdl/SdlBackend.h"

namespace test {

float ScreenPicture::LargestColourShare() const {
    const size_t pixels = rgba.size() / 4;
    // An empty picture counts as one flat colour, so a check that something varied was drawn fails
    // on it, and nothing is divided by zero.
    if (pixels == 0) return 1;
    std::unordered_map<uint32_t, size_t> counts;
    size_t most = 0;
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = &rgba[i * 4];
        // The four high bits of each channel, packed into 12 bits: 0x12, 0x34, 0x56 give 0x135.
        // Alpha is left out.
        const uint32_t key = uint32_t(p[0] >> 4) << 8 | uint32_t(p[1] >> 4) << 4 | uint32_t(p[2] >> 4);
        most = std::max(most, ++counts[key]);
    }
    return float(most) / float(pixels);
}

float ScreenPicture::ShareUnlike(engine::Rect area, engine::Color colour) const {
    const int x0 = std::max(0, int(area.x)), x1 = std::min(width, int(area.x + area.width));
    const int y0 = std::max(0, int(area.y)), y1 = std::min(height, int(area.y + area.height));
    if (x1 <= x0 || y1 <= y0) return 0;
    // Rounded to the nearest byte: 0.5 gives 128, so a channel from 104 to 152 still matches and
    // 153 makes the pixel unlike.
    const int want[3] = {int(colour.r * 255 + 0.5f), int(colour.g * 255 + 0.5f), int(colour.b * 255 + 0.5f)};
    size_t unlike = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // With a height of 720, y 0 reads row 719.
            const uint8_t* p = &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(p[c]) - want[c]) > 24) {
                    ++unlike;
                    break;
                }
        }
    return float(unlike) / float(size_t(x1 - x0) * size_t(y1 - y0));
}

engine::Color ScreenPicture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return engine::Color::Clear();
    const uint8_t* p = &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

ScreenPicture TakeScreenPicture(TestWorld& world) {
    ScreenPicture picture;
    const engine::Vector2 size = world.backend().ScreenSize();
    picture.width = int(size.x);
    picture.height = int(size.y);
    EXPECT_TRUE(engine::RenderDrawListToPixels(world.world().drawList(), picture.width, picture.height, picture.rgba))
        << "the frame's picture";
    return picture;
}

std::optional<engine::Rect> DrawnBounds(const engine::DrawList& list, const engine::Object& widget) {
    const int64_t id = widget.GetInstanceID();
    bool any = false;
    engine::Vector2 lo{0, 0}, hi{0, 0};
    for (const engine::DrawQuad& q : list.quads) {
        if (q.sourceId != id) continue;
        for (const engine::Vector2& c : q.corners) {
            // The first matching corner seeds both extremes; starting from (0, 0) would stretch
            // the box to the origin.
            if (!any) lo = hi = c;
            any = true;
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
    }
    if (!any) return std::nullopt;
    return engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace test
