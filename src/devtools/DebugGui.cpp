/*
 * Draws the developer's labels, buttons and picture effects as quads added to the frame's draw
 * list. Components enlist themselves when enabled; Attach hooks the layer into the current world,
 * and the last component to leave takes the hooks out again. Each frame DrawLayer sets the target
 * list and screen size, runs the effects and then the OnGUI calls, whose Label and Button calls
 * find the list through the one shared Layer. Callers measure from the top left, and AddQuad turns
 * that into the engine's bottom-up coordinates.
 */
#include "devtools/DebugGui.h"

#include <algorithm>

#include "engine/backend/Input.h"
#include "engine/objects/World.h"
#include "engine/ui/Texture.h"
#include "engine/ui/text/GlyphCache.h"
#include "engine/ui/text/TextLayout.h"

namespace devtools {

namespace {

// The layer's state for the world it draws in: who draws, where touches began, the draw hook.
struct Layer {
    // The world the hooks were added to; their numbers mean nothing in another one.
    engine::World* world = nullptr;
    int drawHook = -1;
    int orderHook = -1;
    std::vector<DebugGuiBehaviour*> guis;
    std::vector<CameraPostProcess*> effects;
    std::vector<engine::Vector2> pressedAt;  // touches down on earlier frames, in top-left pixels
    // Set only while DrawLayer runs. Null doubles as the sign that no frame is being drawn, and
    // text and buttons then do nothing.
    engine::DrawList* list = nullptr;
    engine::Vector2 screen;
};

Layer& TheLayer() {
    static Layer layer;
    return layer;
}

// On a screen 600 high, a touch 550 above the bottom becomes y = 50.
engine::Vector2 TopLeft(engine::Vector2 bottomUp, float height) {
    return {bottomUp.x, height - bottomUp.y};
}

void AddQuad(engine::DrawList& list, engine::Rect topLeftRect, float screenHeight, engine::Color color, int texture,
             engine::Vector2 uv0 = {0, 0}, engine::Vector2 uv1 = {1, 1}) {
    engine::DrawQuad quad;
    quad.texture = texture;
    const float x0 = topLeftRect.x, x1 = topLeftRect.x + topLeftRect.width;
    // With a screen height of 600, a rectangle at y = 10 and 20 high spans 570 to 590 from the
    // bottom. The corners then run from bottom left through bottom right and top right to top
    // left, and the uvs must keep that order.
    const float y0 = screenHeight - (topLeftRect.y + topLeftRect.height), y1 = screenHeight - topLeftRect.y;
    quad.corners[0] = {x0, y0};
    quad.corners[1] = {x1, y0};
    quad.corners[2] = {x1, y1};
    quad.corners[3] = {x0, y1};
    // The glyph page's rows run top-down: the quad's bottom takes the glyph's lower row.
    quad.uvs[0] = {uv0.x, uv1.y};
    quad.uvs[1] = {uv1.x, uv1.y};
    quad.uvs[2] = {uv1.x, uv0.y};
    quad.uvs[3] = {uv0.x, uv0.y};
    quad.color = color;
    list.quads.push_back(quad);
}

void DrawText(engine::Rect rect, std::string_view text, const DebugStyle& style) {
    Layer& layer = TheLayer();
    if (!layer.list) return;
    engine::TextStyle textStyle;
    // Keeps very small requests drawable: a label asking for size 2 is laid out at 4.
    textStyle.fontSize = std::clamp(style.fontSize, 4, 256);
    textStyle.encoding = false;
    const engine::TextLayout layout = engine::LayoutText(text, textStyle, {rect.width, rect.height, 0});
    auto page = engine::GlyphCache::Page();
    // The page sizes divide the texture coordinates below, so a page without extent must stop
    // here.
    if (layout.glyphs.empty() || !page || page->width <= 0 || page->height <= 0) return;
    const float pw = float(page->width), ph = float(page->height);
    // Text 20 high in a rectangle of 40 starts 10 down. Rounding keeps the offset on whole pixels.
    const float spareY = style.upperLeft ? 0 : std::round((rect.height - layout.printedSize.y) / 2);
    for (const auto& glyph : layout.glyphs) {
        auto area = engine::GlyphCache::PageRect(glyph.metrics, layout.fontSize);
        // A glyph without a place on the page is left out; the others keep their positions, which
        // come from their own pens.
        if (!area) continue;
        // Each line is centred by its own width, not by that of the whole block.
        const float lineWidth = layout.lineWidths[size_t(glyph.line)];
        const float dx = style.upperLeft ? 0 : std::round((rect.width - lineWidth) / 2);
        // Pen and glyph tops run upwards from the block's top; the layer's rectangles run downwards.
        const float x = rect.x + dx + glyph.pen.x + float(glyph.metrics.left);
        const float top = rect.y + spareY - (glyph.pen.y + float(glyph.metrics.top));
        engine::Color color = style.textColor;
        // Only the glyph's alpha is taken over; its colour gives way to the style's.
        color.a *= glyph.color.a;
        AddQuad(*layer.list, {x, top, area->width, area->height}, layer.screen.y, color, page->id,
                {area->x / pw, area->y / ph}, {(area->x + area->width) / pw, (area->y + area->height) / ph});
    }
}

void DrawLayer() {
    Layer& layer = TheLayer();
    engine::World& world = engine::World::Current();
    layer.list = &world.drawList();
    layer.screen = world.backend().ScreenSize();
    // Copies: a component may switch itself off while it draws.
    for (CameraPostProcess* effect : std::vector<CameraPostProcess*>(layer.effects)) effect->OnRenderImage(*layer.list);
    // The interface comes after the effects, so they work on the picture without it.
    for (DebugGuiBehaviour* gui : std::vector<DebugGuiBehaviour*>(layer.guis)) gui->OnGUI();
    // Touches are recorded after the buttons have run. Button reads this frame's touches itself
    // and needs the list only for starts from earlier frames; clearing it any sooner would hide
    // the start from the button on which the touch ends.
    for (const auto& touch : engine::Input::touches()) {
        if (touch.phase == engine::Touch::Phase::Began)
            layer.pressedAt.push_back(TopLeft(touch.position, layer.screen.y));
        if (touch.phase == engine::Touch::Phase::Ended) layer.pressedAt.clear();
    }
    layer.list = nullptr;
}

void Attach() {
    Layer& layer = TheLayer();
    engine::World& world = engine::World::Current();
    // Later components in the same world share the existing hooks; a second draw hook would draw
    // the layer twice.
    if (layer.world == &world && layer.drawHook >= 0) return;
    layer.world = &world;
    layer.pressedAt.clear();
    layer.drawHook = world.AddHook(engine::FramePhase::Draw, DrawLayer);
    // The layer draws over everything: its hook is made the newest before every frame's drawing.
    layer.orderHook = world.AddHook(engine::FramePhase::LateAnimation, [] {
        Layer& l = TheLayer();
        engine::World::Current().RemoveHook(l.drawHook);
        l.drawHook = engine::World::Current().AddHook(engine::FramePhase::Draw, DrawLayer);
    });
}

void DetachWhenIdle() {
    Layer& layer = TheLayer();
    if (!layer.guis.empty() || !layer.effects.empty() || !layer.world || !engine::World::Exists()) return;
    // Hooks are removed only from the world that gave them out.
    if (layer.world == &engine::World::Current()) {
        layer.world->RemoveHook(layer.drawHook);
        layer.world->RemoveHook(layer.orderHook);
    }
    // Puts the hook numbers back to -1, so the next Attach adds new hooks.
    layer = Layer{};
}

template <class T>
void Remove(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}

}  // namespace

void DebugGui::Label(engine::Rect rect, std::string_view text, const DebugStyle& style) {
    DrawText(rect, text, style);
}

// A touch that goes down inside in one frame and up inside in a later one gives true in that later
// frame, its start coming from pressedAt. Ending outside gives false.
bool DebugGui::Button(engine::Rect rect, std::string_view text) {
    Layer& layer = TheLayer();
    if (!layer.list) return false;
    bool pressed = false;
    bool held = false;
    // A quick click may go down and up within one frame: a touch that began this frame counts as well.
    bool began = std::any_of(layer.pressedAt.begin(), layer.pressedAt.end(),
                             [&](engine::Vector2 p) { return rect.Contains(p); });
    for (const auto& touch : engine::Input::touches()) {
        const engine::Vector2 at = TopLeft(touch.position, layer.screen.y);
        if (touch.phase == engine::Touch::Phase::Began && rect.Contains(at)) began = true;
        if (touch.phase == engine::Touch::Phase::Ended && began && rect.Contains(at)) pressed = true;
        if (touch.phase != engine::Touch::Phase::Ended && rect.Contains(at)) held = true;
    }
    // Lighter while a touch rests on the button, even one that slid in from elsewhere; the frame
    // of the release shows the normal shade.
    const float shade = held ? 0.45f : 0.25f;
    AddQuad(*layer.list, rect, layer.screen.y, {shade, shade, shade, 0.85f}, -1);
    // Added after the background quad so that the text lies over it, centred.
    DrawText(rect, text, {engine::Color::White(), 14, false});
    return pressed;
}

engine::Vector2 DebugGui::ScreenSize() {
    return engine::World::Exists() ? engine::World::Current().backend().ScreenSize() : engine::Vector2{};
}

void DebugGuiBehaviour::OnEnable() {
    Attach();
    TheLayer().guis.push_back(this);
}

void DebugGuiBehaviour::OnDisable() {
    // Leaving the list comes first: DetachWhenIdle keeps the hooks as long as anyone is enlisted.
    Remove(TheLayer().guis, this);
    DetachWhenIdle();
}

void CameraPostProcess::OnEnable() {
    Attach();
    TheLayer().effects.push_back(this);
}

void CameraPostProcess::OnDisable() {
    Remove(TheLayer().effects, this);
    DetachWhenIdle();
}

}  // namespace devtools
