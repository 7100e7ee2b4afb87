#pragma once
#include <memory>
#include <optional>

#include "engine/system/Math.h"
#include "engine/ui/Texture.h"

namespace engine {

class UIFont;

// One character of a font at one pixel size. Bitmap placement is relative to the pen on the baseline
// (top is up from the baseline).
struct GlyphMetrics {
    bool found = false;   // false: no face has it; it prints as a box
    bool visible = true;  // false for spaces and zero-width characters
    float advance = 0;    // pixels
    int left = 0, top = 0, width = 0, height = 0;
    int face = -1;       // internal face number, -1 for the box
    unsigned glyph = 0;  // glyph index in that face
};

struct FontLineMetrics {
    float ascent = 0;  // baseline below the top of a line, pixels
    float lineHeight = 0;
};

// Glyph metrics and bitmaps of the interface fonts (FreeType, fonts found by fontconfig), with one growing page
// texture that holds every glyph drawn so far: white with the coverage in alpha.
class GlyphCache {
public:
    static GlyphMetrics Find(const UIFont& font, int pixelSize, char32_t ch);
    static FontLineMetrics LineMetrics(const UIFont& font, int pixelSize);
    // The glyph's rectangle on the page in pixels (x, y from the top-left), drawing it there on first use;
    // nullopt when it has no pixels or the page is full this frame.
    static std::optional<Rect> PageRect(const GlyphMetrics& glyph, int pixelSize);
    static std::shared_ptr<const Texture> Page();
    // Called before a frame's glyphs are drawn: a page that ran full is wiped, so this frame draws it anew.
    static void BeginFrame();
    // Rises whenever the page is wiped: glyph rectangles taken before then are gone.
    static uint64_t PageGeneration();
    // A face's file as fontconfig resolved it (diagnostics and tests); empty when none was found.
    static std::string ResolvedFile(const UIFont& font, int faceIndex);
};

}  // namespace engine
