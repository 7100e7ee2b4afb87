// Pictures of what a camera sees, drawn on the processor from the interface's draw list, so that they come out
// the same with and without a window.
#include <algorithm>
#include <cmath>

#include "engine/backend/DrawList.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/system/Log.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICamera.h"
#include "framework/ui/UtilityTools.h"

using engine::Rect;
using engine::Vector2;

namespace {

// The longest side of a picture: 4096 by 4096 at four bytes a pixel is already 64 MiB.
constexpr int kMaxSide = 4096;

// A view onto a picture's pixels, four bytes each, row by row from the top. It only refers to the
// bytes, so the texture must outlive it and its pixel buffer must not be resized meanwhile.
struct Canvas {
    int width;
    int height;
    std::vector<uint8_t>& rgba;

    // Does not check x and y; FillTriangle keeps them inside the picture. White at alpha 0.5 over
    // black gives 127.5, rounded to 128. The fourth byte is not written, so the picture keeps its
    // own alpha.
    void Blend(int x, int y, float r, float g, float b, float a) {
        uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        auto mix = [a](uint8_t dst, float src) {
            return uint8_t(std::clamp(std::lround(src * 255.f * a + float(dst) * (1 - a)), 0L, 255L));
        };
        p[0] = mix(p[0], r);
        p[1] = mix(p[1], g);
        p[2] = mix(p[2], b);
    }
};

// Twice the signed area of the triangle a, b, p: the sign tells on which side of the line a-b the
// point lies, and 0 means on it.
float Edge(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// One triangle of a quad, its corners and uvs already in picture pixels (x right, y down).
void FillTriangle(Canvas& canvas, const Vector2 (&pos)[3], const Vector2 (&uv)[3], const engine::DrawQuad& q,
                  const engine::Texture* texture, Rect clip) {
    float area = Edge(pos[0], pos[1], pos[2]);
    // A triangle squashed to a line covers nothing, and its area is the divisor of the weights
    // below.
    if (std::abs(area) < 1e-6f) return;
    // The box around the triangle, cut by the clip and by the picture. This cut is what keeps the
    // pixel indexes in range.
    float x0 = std::max({std::min({pos[0].x, pos[1].x, pos[2].x}), clip.x, 0.f});
    float y0 = std::max({std::min({pos[0].y, pos[1].y, pos[2].y}), clip.y, 0.f});
    float x1 = std::min({std::max({pos[0].x, pos[1].x, pos[2].x}), clip.x + clip.width, float(canvas.width)});
    float y1 = std::min({std::max({pos[0].y, pos[1].y, pos[2].y}), clip.y + clip.height, float(canvas.height)});
    for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y) {
        for (int x = int(std::floor(x0)); x < int(std::ceil(x1)); ++x) {
            // A pixel is judged by its centre, so a clip edge at 10.4 leaves pixel 10 (centre
            // 10.5) to the side right of it.
            Vector2 p{float(x) + 0.5f, float(y) + 0.5f};
            if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) continue;
            // Each weight is a corner's share of the point. Dividing by the signed area makes them
            // positive inside for either winding, so mirrored quads are filled too.
            float w0 = Edge(pos[1], pos[2], p) / area, w1 = Edge(pos[2], pos[0], p) / area;
            float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            float r = q.color.r, g = q.color.g, b = q.color.b, a = q.color.a;
            if (texture && texture->width > 0 && texture->height > 0 && !texture->pixels.empty()) {
                float u = uv[0].x * w0 + uv[1].x * w1 + uv[2].x * w2;
                float v = uv[0].y * w0 + uv[1].y * w1 + uv[2].y * w2;
                // Takes the one texel under the point, without smoothing. A u of 1 on a texture 64
                // wide gives 64, which the clamp brings back to 63.
                int tx = std::clamp(int(u * float(texture->width)), 0, texture->width - 1);
                int ty = std::clamp(int(v * float(texture->height)), 0, texture->height - 1);
                const uint8_t* t = &texture->pixels[(size_t(ty) * size_t(texture->width) + size_t(tx)) * 4];
                r *= float(t[0]) / 255.f;
                g *= float(t[1]) / 255.f;
                b *= float(t[2]) / 255.f;
                a *= float(t[3]) / 255.f;
            }
            // Done after the texture is multiplied in, so tint and picture turn grey together. The
            // weights add up to 1, so white stays white.
            if (q.grey) r = g = b = 0.299f * r + 0.587f * g + 0.114f * b;
            // An alpha above 1 would give the old pixel a negative share in Blend.
            if (a > 0) canvas.Blend(x, y, r, g, b, std::min(a, 1.f));
        }
    }
}

// The quads one camera draws, as the draw pass makes them with every other camera drawing nothing.
std::vector<engine::DrawQuad> QuadsOf(engine::UICamera& camera, float aspect, Rect& pixelRect) {
    auto& world = engine::World::Current();
    // The camera's state is changed for one extra draw pass and put back below; everything altered
    // from here on needs its matching restore.
    bool wasEnabled = camera.enabled();
    Rect oldRect = camera.rect();
    std::vector<std::pair<engine::Ref<engine::UICamera>, int>> muted;
    for (auto* other : engine::UICamera::ActiveCameras()) {
        if (other == &camera) continue;
        // Held by Ref, so a camera that is gone by the time the masks are restored is skipped.
        muted.emplace_back(other, other->cullingMask());
        other->SetCullingMask(0);
    }
    camera.SetEnabled(true);
    // The picture's shape, as large as it fits in the camera's viewport.
    camera.SetRect({0, 0, 1, 1});
    // Read only after the rect is set to the full viewport, since it gives the size in pixels that
    // the fitted shape is worked out from.
    Rect base = camera.view().pixelRect;
    float baseAspect = base.height > 0 ? base.width / base.height : 1;
    // A square picture (aspect 1) in a 1920 by 1080 viewport gives w = 0.5625 and h = 1, which is
    // 1080 by 1080 pixels, centred by the offsets below.
    float w = aspect >= baseAspect ? 1 : aspect / baseAspect;
    float h = aspect >= baseAspect ? baseAspect / aspect : 1;
    camera.SetRect({(1 - w) / 2, (1 - h) / 2, w, h});
    pixelRect = camera.view().pixelRect;

    // Emptied first, so that quads already made for the running frame do not get into the picture.
    world.drawList().Clear();
    engine::UISystem::DrawNow();
    std::vector<engine::DrawQuad> quads;
    // Widgets of the camera's layers only: roots without a camera of their own draw all layers.
    std::vector<engine::UIWidget*> widgets = world.FindObjectsOfType<engine::UIWidget>();
    std::vector<int64_t> ids;
    for (auto* widget : widgets)
        if (camera.cullingMask() & engine::UICameraView::LayerBit(widget->gameObject().layer))
            ids.push_back(widget->GetInstanceID());
    // Sorted only for the binary search; the quads are copied in list order, which is their
    // drawing order.
    std::sort(ids.begin(), ids.end());
    for (const auto& q : world.drawList().quads)
        if (std::binary_search(ids.begin(), ids.end(), q.sourceId)) quads.push_back(q);

    // The rect, enabled state and masks must be back before the second DrawNow, or the frame's
    // list would be rebuilt with the capture's settings.
    camera.SetRect(oldRect);
    camera.SetEnabled(wasEnabled);
    for (auto& [other, mask] : muted)
        if (auto* c = other.Get()) c->SetCullingMask(mask);
    // The frame's own draw list (and drawing order) back as they were.
    world.drawList().Clear();
    engine::UISystem::DrawNow();
    return quads;
}

// Paints one camera over what the canvas already holds, later quads over earlier ones, which is
// how several cameras add up to one picture.
void Draw(Canvas& canvas, engine::UICamera& camera) {
    if (!camera.gameObject().activeInHierarchy()) {
        engine::Log::Warning("screen capture: the camera " + camera.gameObject().Path() + " is on an inactive object");
        return;
    }
    Rect pr;
    auto quads = QuadsOf(camera, float(canvas.width) / float(canvas.height), pr);
    // A viewport without size shows nothing and would divide by zero in the scales below.
    if (pr.width <= 0 || pr.height <= 0) return;
    float sx = float(canvas.width) / pr.width, sy = float(canvas.height) / pr.height;
    // Screen to picture pixels, with y turned over. For a 1080 by 1080 area starting at (420, 0)
    // and a 512 by 512 picture, screen point (960, 540) lands on (256, 256).
    auto map = [&](Vector2 s) { return Vector2{(s.x - pr.x) * sx, float(canvas.height) - (s.y - pr.y) * sy}; };
    for (const auto& q : quads) {
        Rect clip{0, 0, float(canvas.width), float(canvas.height)};
        if (q.clipped) {
            // The clip's upper screen edge is y + height, which has the smaller y after the flip;
            // so a is the top-left corner in the picture and b the bottom-right.
            Vector2 a = map({q.clip.x, q.clip.y + q.clip.height}), b = map({q.clip.x + q.clip.width, q.clip.y});
            clip = {a.x, a.y, b.x - a.x, b.y - a.y};
        }
        // A negative id means no texture; the quad is then filled with its plain colour.
        auto texture = q.texture >= 0 ? engine::TextureCache::Find(q.texture) : nullptr;
        if (texture) engine::TextureCache::Pixels(*texture);  // a picture let go while idle is decoded again
        Vector2 c[4];
        for (int k = 0; k < 4; ++k) c[k] = map(q.corners[k]);
        // Splits the quad along the diagonal from corner 0 to corner 2, so its corners must come
        // in order around the edge.
        FillTriangle(canvas, {c[0], c[1], c[2]}, {q.uvs[0], q.uvs[1], q.uvs[2]}, q, texture.get(), clip);
        FillTriangle(canvas, {c[0], c[2], c[3]}, {q.uvs[0], q.uvs[2], q.uvs[3]}, q, texture.get(), clip);
    }
}

}  // namespace

std::shared_ptr<engine::Texture> UtilityTools::RenderCameras(const std::vector<engine::Ref<engine::UICamera>>& cameras,
                                                             int targetWidth, int targetHeight) {
    // A size of 0 or less becomes 1 and one above kMaxSide is cut to it, so the picture may differ
    // from the size asked for.
    const int width = std::clamp(targetWidth, 1, kMaxSide), height = std::clamp(targetHeight, 1, kMaxSide);
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 0);
    // Sets each pixel's alpha byte to 255 over zeroed colour, which makes the opaque black ground.
    // Blend leaves that byte alone.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    auto picture = engine::TextureCache::Create("screen capture", width, height, std::move(rgba));
    // Drawn in list order, so a later camera covers earlier ones; cameras destroyed in the
    // meantime are passed over.
    for (auto& ref : cameras)
        if (auto* camera = ref.Get()) RenderCameraOnto(*picture, *camera);
    return picture;
}

void UtilityTools::RenderCameraOnto(engine::Texture& picture, engine::UICamera& camera) {
    // Canvas writes without bounds checks, so the buffer must hold four bytes for every pixel
    // before any drawing starts.
    if (!engine::World::Exists() || picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() < size_t(picture.width) * size_t(picture.height) * 4)
        return;
    Canvas canvas{picture.width, picture.height, picture.pixels};
    Draw(canvas, camera);
    // The canvas wrote straight into the pixel buffer, so the texture has to be told that its
    // contents changed.
    picture.MarkChanged();
}
