/*
 * Draws a neutral rounded box with a printed name in place of a picture that cannot be found, and
 * logs the lack once per key. FillPlaceholder takes the shared texture from RoundedRect, spreads
 * it over the rectangle with FillSliced so that the corners stay round, then has FillName print on
 * top. FillSliced is the general nine-piece cutter and serves sliced sprites too. The set of
 * reported keys belongs to the running World, held by one of its draw hooks and reached here
 * through a weak pointer.
 */
#include "engine/ui/UIPlaceholder.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/objects/World.h"
#include "engine/system/Log.h"
#include "engine/ui/Texture.h"
#include "engine/ui/text/GlyphCache.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/UIFont.h"

namespace engine::detail {

namespace {
constexpr int kSize = 32;
constexpr float kRadius = 10;
// Must stay above kRadius so that the curve and its soft edge lie wholly in the unscaled corners.
// Twice 12 out of 32 leaves 8 pixels in the middle to stretch.
constexpr float kInset = 12;  // texture pixels kept unscaled at each edge
constexpr Color kFill{0.62f, 0.62f, 0.66f, 1};
constexpr Color kInk{0.16f, 0.16f, 0.2f, 1};

// Built on the first call and held by the static from then on. The pixels are white with the shape
// in alpha alone, so the quad's colour decides the final colour.
std::shared_ptr<const Texture> RoundedRect() {
    static std::shared_ptr<const Texture> texture = [] {
        std::vector<uint8_t> px(size_t(kSize) * kSize * 4);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Distance outside the rounded corner, for a one-pixel soft edge.
                float cx = std::clamp(float(x) + 0.5f, kRadius, float(kSize) - kRadius);
                float cy = std::clamp(float(y) + 0.5f, kRadius, float(kSize) - kRadius);
                // The clamped point is the nearest one in the inner box whose corners are the arc
                // centres. Pixel (0, 0) is about 13.4 from it, so d is 3.4 and alpha 0; pixel (0,
                // 16) is 9.5 from it, so d is -0.5 and alpha 255, which keeps the straight edges
                // solid.
                float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) - kRadius;
                size_t i = (size_t(y) * kSize + size_t(x)) * 4;
                px[i] = px[i + 1] = px[i + 2] = 255;
                px[i + 3] = uint8_t(std::clamp(0.5f - d, 0.f, 1.f) * 255);
            }
        }
        return std::shared_ptr<const Texture>(TextureCache::Create("placeholder", kSize, kSize, std::move(px)));
    }();
    return texture;
}

void FillName(UIGeometry& geometry, Rect rect, Color tint, std::string_view name) {
    if (name.empty() || rect.width < 12 || rect.height < 8) return;
    TextStyle style;
    style.encoding = false;
    TextRegion region{rect.width - 4, rect.height - 4, 0};
    TextLayout layout;
    // Starts at a third of the height, held to 6..14: a height of 30 tries 10 first, then smaller.
    // The start is never below 6, so the loop lays out at least once; when nothing fits, the
    // layout at 6 is drawn anyway.
    for (int size = std::clamp(int(rect.height / 3), 6, 14); size >= 6; --size) {
        style.fontSize = size;
        layout = LayoutText(name, style, region);
        if (layout.fits) break;
    }
    auto page = GlyphCache::Page();
    float pw = float(page->width), ph = float(page->height);
    // Centres the text block with y pointing up: a 20 high block in a 40 high rectangle at y 0 has
    // its top at 30.
    float top = rect.y + (rect.height + layout.printedSize.y) / 2;
    Color ink{kInk.r * tint.r, kInk.g * tint.g, kInk.b * tint.b, tint.a};
    for (const auto& g : layout.glyphs) {
        auto r = GlyphCache::PageRect(g.metrics, layout.fontSize);
        if (!r) continue;
        // Rounded so that centring adds no fraction of a pixel to the glyph positions.
        float dx = std::round((rect.width - layout.lineWidths[size_t(g.line)]) / 2);
        float x0 = rect.x + dx + g.pen.x + float(g.metrics.left);
        float y1 = top + g.pen.y + float(g.metrics.top);
        // y1 is the glyph's top edge, while the rectangle is given by its bottom-left corner.
        geometry.AddRect({x0, y1 - r->height, r->width, r->height}, {r->x / pw, r->y / ph},
                         {(r->x + r->width) / pw, (r->y + r->height) / ph}, ink, page->id);
    }
}
}  // namespace

void FillSliced(UIGeometry& geometry, Rect rect, Vector2 uv0, Vector2 uv1, const float insets[4],
                const float uvInsets[4], bool fillCenter, Color color, int texture) {
    // Insets larger than the rectangle shrink in proportion, so the borders meet without overlapping.
    float l = insets[0], b = insets[1], r = insets[2], t = insets[3];
    // The second test matters for a negative width without borders, where the division would be by
    // zero. Borders of 12 and 8 in a width of 10 become 6 and 4; the uv insets are left alone, so
    // the border art is squeezed, not cropped.
    if (l + r > rect.width && l + r > 0) {
        float k = rect.width / (l + r);
        l *= k, r *= k;
    }
    if (b + t > rect.height && b + t > 0) {
        float k = rect.height / (b + t);
        b *= k, t *= k;
    }
    float xs[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
    float ys[4] = {rect.y, rect.y + b, rect.y + rect.height - t, rect.y + rect.height};
    // A mirrored picture comes with uv0 and uv1 swapped and negative uv insets, so the same sums
    // still step inwards.
    float us[4] = {uv0.x, uv0.x + uvInsets[0], uv1.x - uvInsets[2], uv1.x};
    // Texture rows run from the top: the bottom edge of the rectangle is uv1.y.
    float vs[4] = {uv1.y, uv1.y - uvInsets[1], uv0.y + uvInsets[3], uv0.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            // A border of zero, or borders that meet, leave strips with no area.
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            // Rows count from the bottom, so the top-left uv comes from vs[row + 1].
            geometry.AddRect({xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]}, {us[col], vs[row + 1]},
                             {us[col + 1], vs[row]}, color, texture);
        }
    }
}

void FillPlaceholder(UIGeometry& geometry, Rect rect, Color tint, std::string_view name) {
    auto texture = RoundedRect();
    // One value for both axes keeps the corners circular. A 100 x 16 rectangle gets 8 all round,
    // where FillSliced's own shrinking would give 12 across by 8 high.
    float inset = std::min({kInset, rect.width / 2, rect.height / 2});
    float insets[4] = {inset, inset, inset, inset};
    float f = kInset / float(kSize);
    float uvInsets[4] = {f, f, f, f};
    Color c{kFill.r * tint.r, kFill.g * tint.g, kFill.b * tint.b, kFill.a * tint.a};
    // The quads carry just the id; the static in RoundedRect keeps the texture itself alive.
    FillSliced(geometry, rect, {0, 0}, {1, 1}, insets, uvInsets, true, c, texture->id);
    FillName(geometry, rect, tint, name);
}

namespace {

using Reported = std::set<std::string, std::less<>>;

// The pictures a World has reported missing, kept for that World's life by a hook of its own: the next World (a
// restart of the engine) starts with none and says again what it lacks.
std::shared_ptr<Reported> ReportedPictures() {
    // Weak on purpose: a strong pointer here would carry the set over into the next World.
    static std::weak_ptr<Reported> slot;
    if (auto reported = slot.lock()) return reported;
    auto reported = std::make_shared<Reported>();
    if (World::Exists()) {
        // The hook does no work when called; its capture is what owns the set. Without a World the
        // set dies with the caller, so nothing is remembered between calls.
        World::Current().AddHook(FramePhase::Draw, [reported] {});
        slot = reported;
    }
    return reported;
}

}  // namespace

void ReportMissingPicture(std::string_view key, std::string_view message) {
    const auto reported = ReportedPictures();
    // std::less<> lets the view be looked up directly, so a string is built for new keys alone.
    if (reported->count(key)) return;
    reported->emplace(key);
    Log::Warning(message);
}

}  // namespace engine::detail
