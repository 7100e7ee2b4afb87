/*
 * Turns a character of a font at one pixel size into metrics, and on first drawing into a
 * rectangle on a shared texture page. Find goes through the font's faces in order; each is looked
 * up through fontconfig, opened once and asked for the glyph. PageRect renders the glyph again,
 * because a FreeType face holds one rendered glyph at a time, and copies its coverage to the page.
 * The state sits in the one Engine behind E(). When the page can grow no further, new glyphs get
 * no rectangle until BeginFrame wipes it.
 */
#include "engine/ui/text/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include <fontconfig/fontconfig.h>

#include <strings.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>

#include "engine/system/Log.h"
#include "engine/ui/text/UIFont.h"

namespace engine {

namespace {

constexpr int kPageWidth = 1024;
constexpr int kFirstPageHeight = 256;
constexpr int kMaxPageHeight = 4096;
constexpr int kMaxPixelSize = 512;

// An opened face. Its index in Engine::faces is the face number that GlyphMetrics carries, so
// entries are appended and not removed.
struct LoadedFace {
    FT_Face face = nullptr;
    std::string file;
    bool embolden = false;
    int currentSize = 0;
};

// Where the next glyph goes: rows fill from left to right, and rowHeight is the tallest glyph of
// the current row. Starting at 1 leaves an empty pixel at the page's edge.
struct Packer {
    int x = 1, y = 1, rowHeight = 0;
};

struct Engine {
    FT_Library library = nullptr;
    bool broken = false;
    std::vector<LoadedFace> faces;
    std::map<std::pair<std::string, int>, int> byFile;
    std::map<std::pair<std::string, bool>, int> byFamily;  // -1: could not be loaded
    // Keyed by code point, while rects is keyed by glyph index, so the two cannot be mixed.
    // Metrics outlive a page wipe; rects do not.
    std::unordered_map<uint64_t, GlyphMetrics> metrics;
    std::shared_ptr<Texture> page;
    std::unordered_map<uint64_t, std::optional<Rect>> rects;
    Packer packer;
    bool overflowed = false;
    bool overflowLogged = false;
    uint64_t generation = 1;  // rises whenever the page is wiped

    Engine() {
        if (FT_Init_FreeType(&library) != 0) {
            broken = true;
            Log::Error("FreeType cannot start; text draws as boxes");
        }
        if (!FcInit()) Log::Error("fontconfig cannot start; fonts are not found");
        page = TextureCache::Create("glyph page", kPageWidth, kFirstPageHeight, {});
        ClearPixels();
    }

    void ClearPixels() {
        // White everywhere, so that bilinear filtering at a glyph's edge only fades the alpha.
        for (size_t i = 0; i < page->pixels.size(); i += 4) {
            page->pixels[i] = page->pixels[i + 1] = page->pixels[i + 2] = 255;
            page->pixels[i + 3] = 0;
        }
    }
};

Engine& E() {
    static Engine engine;
    return engine;
}

// Face from bit 42 up, size in bits 32 to 41, value in the low 32. Ten bits are enough because
// callers clamp the size to 512. Adding 1 turns the box's face -1 into 0, apart from face 0.
uint64_t Key(int face, int size, uint32_t value) {
    return (uint64_t(uint32_t(face + 1)) << 42) | (uint64_t(uint32_t(size)) << 32) | value;
}

bool SameFamily(const std::string& asked, const char* found) {
    return found && strcasecmp(asked.c_str(), found) == 0;
}

// Answers a face number or -1, and remembers both. A bold request has a key and an FT_Face of its
// own even for a file already open, because embolden belongs to the entry and regular text must
// not pick it up.
int LoadFile(const std::string& file, int index, bool bold) {
    auto& e = E();
    auto key = std::make_pair(file + (bold ? "#bold" : ""), index);
    if (auto it = e.byFile.find(key); it != e.byFile.end()) return it->second;
    LoadedFace loaded;
    if (e.broken || FT_New_Face(e.library, file.c_str(), index, &loaded.face) != 0) {
        Log::Warning("font file " + file + " cannot be read");
        e.byFile[key] = -1;
        return -1;
    }
    loaded.file = file;
    loaded.embolden = bold && !(loaded.face->style_flags & FT_STYLE_FLAG_BOLD);
    e.faces.push_back(loaded);
    int id = int(e.faces.size()) - 1;
    e.byFile[key] = id;
    return id;
}

int Resolve(const FontFace& face) {
    auto& e = E();
    auto key = std::make_pair(face.family, face.bold);
    if (auto it = e.byFamily.find(key); it != e.byFamily.end()) return it->second;
    int id = -1;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, face.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // fontconfig needs both substitutions before a match: configured aliases first, then defaults
    // for what was left open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetString(match, FC_FAMILY, 0, &family);
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            // FcFontMatch answers with the nearest font when the family is absent, so the names
            // are compared to notice a substitute.
            if (!SameFamily(face.family, reinterpret_cast<const char*>(family)))
                Log::Warning("font '" + face.family + "' is not installed; using " +
                             reinterpret_cast<const char*>(file));
            // file points into match, so loading has to come before match is destroyed.
            id = LoadFile(reinterpret_cast<const char*>(file), index, face.bold);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    if (id < 0) Log::Warning("font '" + face.family + "' is not found");
    e.byFamily[key] = id;
    return id;
}

// One FT_Face serves all sizes, so its size must be set before glyphs or line metrics are read. id
// must not be -1.
FT_Face Sized(int id, int size) {
    LoadedFace& f = E().faces[size_t(id)];
    if (f.currentSize != size) {
        FT_Set_Pixel_Sizes(f.face, 0, FT_UInt(size));
        f.currentSize = size;
    }
    return f.face;
}

// Loads and renders a glyph into the face's slot; false when FreeType refuses it.
bool Render(int id, int size, unsigned glyph) {
    FT_Face face = Sized(id, size);
    if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return false;
    // Has to come before rendering, as it thickens the outline that is then turned into pixels.
    if (E().faces[size_t(id)].embolden) FT_GlyphSlot_Embolden(face->glyph);
    return FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0;
}

// Measures by rendering, so the placement is that of the real bitmap. A character the face lacks
// or FreeType refuses is stored with found false, and Find tries the next face.
GlyphMetrics FaceGlyph(int id, int size, char32_t ch) {
    auto& e = E();
    uint64_t key = Key(id, size, uint32_t(ch));
    if (auto it = e.metrics.find(key); it != e.metrics.end()) return it->second;
    GlyphMetrics m;
    FT_Face face = e.faces[size_t(id)].face;
    unsigned glyph = FT_Get_Char_Index(face, FT_ULong(ch));
    if (glyph != 0 && Render(id, size, glyph)) {
        FT_GlyphSlot slot = face->glyph;
        m.found = true;
        m.face = id;
        m.glyph = glyph;
        // FreeType's advance is in 64ths of a pixel: 640 means 10 pixels.
        m.advance = float(slot->advance.x) / 64.f;
        m.left = slot->bitmap_left;
        m.top = slot->bitmap_top;
        m.width = int(slot->bitmap.width);
        m.height = int(slot->bitmap.rows);
        m.visible = m.width > 0 && m.height > 0;
    }
    e.metrics[key] = m;
    return m;
}

bool ZeroWidth(char32_t ch) {
    return ch == 0x200B || ch == 0x200C || ch == 0x200D || ch == 0x2060 || ch == 0xFEFF || ch < 0x20;
}

// At size 20 the box has advance 12, left 2, width 9 and height 14. top equals height, so it
// stands on the baseline.
GlyphMetrics Box(int size) {
    GlyphMetrics m;
    m.advance = std::round(0.6f * float(size));
    m.left = int(std::round(0.08f * float(size)));
    m.width = std::max(2, int(std::round(0.44f * float(size))));
    m.height = std::max(2, int(std::round(0.72f * float(size))));
    m.top = m.height;
    return m;
}

// Takes room for a glyph plus one empty pixel after it, so that filtering does not pick up a
// neighbour. On a fresh page a glyph 10 wide goes to (1, 1) and the next starts at x 12.
bool Reserve(int w, int h, int& outX, int& outY) {
    auto& e = E();
    Packer& p = e.packer;
    if (w + 2 > kPageWidth) return false;
    if (p.x + w + 1 > kPageWidth) {
        p.x = 1;
        p.y += p.rowHeight + 1;
        p.rowHeight = 0;
    }
    // Doubles the height, from 256 up to 4096, until the row fits. The width stays fixed, as the
    // offsets of earlier pixels depend on it.
    while (p.y + h + 1 > e.page->height) {
        if (e.page->height >= kMaxPageHeight) return false;
        // Rows run from the top, so a taller page keeps every glyph where it was.
        int grown = std::min(e.page->height * 2, kMaxPageHeight);
        size_t old = e.page->pixels.size();
        e.page->pixels.resize(size_t(kPageWidth) * size_t(grown) * 4);
        for (size_t i = old; i < e.page->pixels.size(); i += 4) {
            e.page->pixels[i] = e.page->pixels[i + 1] = e.page->pixels[i + 2] = 255;
            e.page->pixels[i + 3] = 0;
        }
        e.page->height = grown;
    }
    outX = p.x;
    outY = p.y;
    p.x += w + 1;
    p.rowHeight = std::max(p.rowHeight, h);
    return true;
}

void Blit(int x, int y, int w, int h, const std::function<uint8_t(int, int)>& coverage) {
    auto& px = E().page->pixels;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            px[(size_t(y + row) * kPageWidth + size_t(x + col)) * 4 + 3] = coverage(col, row);
}

}  // namespace

GlyphMetrics GlyphCache::Find(const UIFont& font, int pixelSize, char32_t ch) {
    int size = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (ZeroWidth(ch)) return {.found = true, .visible = false};
    for (const auto& face : font.faces()) {
        int id = Resolve(face);
        if (id < 0) continue;
        GlyphMetrics m = FaceGlyph(id, size, ch);
        if (m.found) return m;
    }
    return Box(size);
}

// The first face that loads sets the baseline, its ascent and descent scaled to fill the line
// height together: at size 20, ascent 18 and descent 6 give 20 * 18 / 24 = 15.
FontLineMetrics GlyphCache::LineMetrics(const UIFont& font, int pixelSize) {
    int size = std::clamp(pixelSize, 1, kMaxPixelSize);
    FontLineMetrics m{std::round(0.8f * float(size)), float(size)};
    for (const auto& face : font.faces()) {
        int id = Resolve(face);
        if (id < 0) continue;
        FT_Face f = Sized(id, size);
        float ascent = float(f->size->metrics.ascender) / 64.f, descent = -float(f->size->metrics.descender) / 64.f;
        if (ascent + descent > 0) m.ascent = std::round(float(size) * ascent / (ascent + descent));
        break;
    }
    return m;
}

// pixelSize must be the one the metrics were found with: they do not carry it, and the reserved
// room comes from their width and height.
std::optional<Rect> GlyphCache::PageRect(const GlyphMetrics& glyph, int pixelSize) {
    if (!glyph.visible || glyph.width <= 0 || glyph.height <= 0) return std::nullopt;
    auto& e = E();
    int size = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Boxes of one size share a key, face -1 with value 0, and so one rectangle.
    uint64_t key = Key(glyph.face, size, glyph.found ? glyph.glyph : 0);
    if (auto it = e.rects.find(key); it != e.rects.end()) return it->second;
    // Glyphs already on the page were answered above; new ones wait for the wipe, even if small
    // enough to fit.
    if (e.overflowed) return std::nullopt;
    int x = 0, y = 0;
    if (!Reserve(glyph.width, glyph.height, x, y)) {
        e.overflowed = true;
        if (!e.overflowLogged) Log::Warning("the glyph page is full; it is drawn anew next frame");
        e.overflowLogged = true;
        return std::nullopt;
    }
    if (glyph.found) {
        if (!Render(glyph.face, size, glyph.glyph)) return std::nullopt;
        const FT_Bitmap& bm = e.faces[size_t(glyph.face)].face->glyph->bitmap;
        int w = std::min(int(bm.width), glyph.width), h = std::min(int(bm.rows), glyph.height);
        int pitch = std::abs(bm.pitch);
        bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
        Blit(x, y, w, h, [&](int col, int row) -> uint8_t {
            // Rows are pitch bytes apart, which can exceed the width. A mono bitmap packs eight
            // pixels to a byte, leftmost in the high bit: column 10 is byte 1, mask 0x20.
            const unsigned char* line = bm.buffer + size_t(row) * size_t(pitch);
            if (mono) return (line[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
            return line[col];
        });
    } else {
        int stroke = std::max(1, size / 16);
        Blit(x, y, glyph.width, glyph.height, [&](int col, int row) -> uint8_t {
            bool edge = col < stroke || row < stroke || col >= glyph.width - stroke || row >= glyph.height - stroke;
            return edge ? 255 : 0;
        });
    }
    e.page->MarkChanged();
    Rect r{float(x), float(y), float(glyph.width), float(glyph.height)};
    e.rects[key] = r;
    return r;
}

std::shared_ptr<const Texture> GlyphCache::Page() {
    return E().page;
}

// Does nothing unless the page overflowed. Then the page returns to its first height, and the
// higher generation tells holders of rectangles that theirs are stale.
void GlyphCache::BeginFrame() {
    auto& e = E();
    if (!e.overflowed) return;
    e.overflowed = false;
    ++e.generation;
    e.rects.clear();
    e.packer = {};
    e.page->pixels.assign(size_t(kPageWidth) * size_t(kFirstPageHeight) * 4, 0);
    e.page->height = kFirstPageHeight;
    e.ClearPixels();
    e.page->MarkChanged();
}

uint64_t GlyphCache::PageGeneration() {
    return E().generation;
}

std::string GlyphCache::ResolvedFile(const UIFont& font, int faceIndex) {
    if (faceIndex < 0 || size_t(faceIndex) >= font.faces().size()) return {};
    int id = Resolve(font.faces()[size_t(faceIndex)]);
    return id < 0 ? std::string() : E().faces[size_t(id)].file;
}

}  // namespace engine

// fontconfig's configuration parser loses a few hundred bytes once per process while it reads the system's font
// configuration; that is not ours to free, so leak checks (sanitizer builds) are told to pass over it.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
