// The first frames of a fresh start, as the player sees them one after the other: the splash, then the lobby with
// its two bars at the screen's edges from the first frame the main scene draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "GameLaunch.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "engine/backend/DrawList.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIWidget.h"

namespace {

constexpr int kFrames = 200;
constexpr int kScale = 6;  // each frame on the sheet is a sixth of the screen's width and height
constexpr int kColumns = 20;

// The instance ids of every widget under the object at that path, inactive ones too; empty without the object.
std::unordered_set<int64_t> WidgetIds(const char* path) {
    std::unordered_set<int64_t> ids;
    engine::GameObject* root = engine::GameObject::Find(path);
    if (!root) return ids;
    std::vector<engine::UIWidget*> widgets;
    root->GetComponentsInChildren<engine::UIWidget>(widgets, true);
    for (const engine::UIWidget* w : widgets) ids.insert(w->GetInstanceID());
    return ids;
}

// Where the quads of one bar lie on the screen this frame, bottom-up: the lowest and highest screen row.
struct Band {
    bool any = false;
    float low = 0, high = 0;
};

Band BandOf(const engine::DrawList& list, const std::unordered_set<int64_t>& ids) {
    Band band;
    for (const engine::DrawQuad& q : list.quads) {
        if (!ids.contains(q.sourceId)) continue;
        for (const engine::Vector2& c : q.corners) {
            band.low = band.any ? std::min(band.low, c.y) : c.y;
            band.high = band.any ? std::max(band.high, c.y) : c.y;
            band.any = true;
        }
    }
    return band;
}

// Copies the picture, shrunk by kScale (each sheet pixel the mean of its block), into its cell of the sheet.
void PasteShrunk(const test::ScreenPicture& frame, int cell, int sheetWidth, std::vector<uint8_t>& sheet) {
    const int w = frame.width / kScale, h = frame.height / kScale;
    const int x0 = (cell % kColumns) * w, y0 = (cell / kColumns) * h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kScale; ++dy)
                    for (int dx = 0; dx < kScale; ++dx)
                        sum +=
                            frame.rgba[(size_t(y * kScale + dy) * size_t(frame.width) + size_t(x * kScale + dx)) * 4 +
                                       size_t(c)];
                sheet[(size_t(y0 + y) * size_t(sheetWidth) + size_t(x0 + x)) * 4 + size_t(c)] =
                    uint8_t(sum / (kScale * kScale));
            }
}

TEST(BootFrames, EveryFrameOfAFreshStartShowsTheBarsAtTheirEdges) {
    test::GameLaunch game;
    game.Launch();
    const engine::Vector2 screen = game.world().backend().ScreenSize();
    const int cellW = int(screen.x) / kScale, cellH = int(screen.y) / kScale;
    const int sheetW = cellW * kColumns, sheetH = cellH * ((kFrames + kColumns - 1) / kColumns);
    std::vector<uint8_t> sheet(size_t(sheetW) * size_t(sheetH) * 4, 0);
    int framesWithBars = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        game.world().RunFrames(1);
        const test::ScreenPicture picture = test::TakeScreenPicture(game.world());
        ASSERT_EQ(picture.width, int(screen.x));
        PasteShrunk(picture, frame, sheetW, sheet);

        // The top bar keeps to the top fifth of the screen and the bottom bar to the bottom fifth: a bar drawn
        // before it is placed lies across the middle, on the other.
        const engine::DrawList& list = game.world().world().drawList();
        const Band top = BandOf(list, WidgetIds("UI Root/TopPanel"));
        const Band bottom = BandOf(list, WidgetIds("UI Root/BotPanel"));
        if (top.any || bottom.any) ++framesWithBars;
        if (top.any)
            EXPECT_GE(top.low, screen.y * 0.8f) << "frame " << frame << ": the top bar reaches down to " << top.low;
        if (bottom.any)
            EXPECT_LE(bottom.high, screen.y * 0.2f)
                << "frame " << frame << ": the bottom bar reaches up to " << bottom.high;
        // Once the main scene draws, it draws its tower: no frame shows the bare table of the scene's template.
        if (top.any)
            EXPECT_TRUE(BandOf(list, WidgetIds("UI Root Oskaburg")).any)
                << "frame " << frame << " shows the bars without the tower";
    }
    EXPECT_GT(framesWithBars, kFrames / 3) << "the lobby is reached within the sheet";
    auto texture = engine::TextureCache::Create("boot frames", sheetW, sheetH, std::move(sheet));
    EXPECT_TRUE(engine::WriteTexturePng(*texture, test::ScreenshotPath("boot_frames.png")));
}

}  // namespace
