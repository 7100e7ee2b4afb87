#include "Atlas.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "Canvas.h"
#include "engine/ui/PackedPicture.h"

namespace artgen {

namespace fs = std::filesystem;

namespace {
constexpr int kGap = 2;  // one pixel of extruded edge plus one transparent pixel between sprites
// zstd's level for atlases: past 15 the files shrink a few per cent more for several times the build time.
constexpr int kPackLevel = 15;

struct Placed {
    const Sprite* sprite;
    int x, y;
};

// Skyline packing into a fixed width: each sprite goes where its top edge ends lowest (leftmost on ties). Returns
// the height used, or a negative value when a sprite is wider than the texture.
int Pack(const std::vector<const Sprite*>& order, int width, std::vector<Placed>& out) {
    struct Segment {
        int x, y, w;
    };
    std::vector<Segment> sky{{0, 0, width}};
    out.clear();
    int height = 0;
    for (const Sprite* s : order) {
        const int w = s->w + kGap, h = s->h + kGap;
        int bestY = -1, bestX = 0, bestTop = 0;
        for (size_t i = 0; i < sky.size(); ++i) {
            const int x = sky[i].x;
            if (x + w > width - kGap) break;
            int y = 0;
            for (size_t j = i; j < sky.size() && sky[j].x < x + w; ++j) y = std::max(y, sky[j].y);
            if (bestY < 0 || y + h < bestTop) {
                bestY = y;
                bestX = x;
                bestTop = y + h;
            }
        }
        if (bestY < 0) return -1;
        out.push_back({s, bestX + kGap, bestY + kGap});
        height = std::max(height, bestTop + kGap);
        // Raise the skyline under the new sprite, keeping whatever sticks out to its right.
        std::vector<Segment> next;
        for (const Segment& seg : sky) {
            int end = seg.x + seg.w;
            if (end <= bestX || seg.x >= bestX + w) {
                next.push_back(seg);
                continue;
            }
            if (seg.x < bestX) next.push_back({seg.x, seg.y, bestX - seg.x});
            if (seg.x <= bestX) next.push_back({bestX, bestTop, w});
            if (end > bestX + w) next.push_back({bestX + w, seg.y, end - bestX - w});
        }
        sky.clear();
        for (const Segment& seg : next) {
            if (!sky.empty() && sky.back().y == seg.y && sky.back().x + sky.back().w == seg.x)
                sky.back().w += seg.w;
            else
                sky.push_back(seg);
        }
    }
    return height;
}

// Copies the outermost pixel ring of a sprite one pixel outwards.
void Extrude(unsigned char* data, int stride, int texW, int texH, const Placed& p) {
    auto px = [&](int x, int y) { return reinterpret_cast<uint32_t*>(data + y * stride) + x; };
    const int x0 = p.x, y0 = p.y, x1 = p.x + p.sprite->w - 1, y1 = p.y + p.sprite->h - 1;
    for (int x = x0; x <= x1; ++x) {
        if (y0 > 0) *px(x, y0 - 1) = *px(x, y0);
        if (y1 + 1 < texH) *px(x, y1 + 1) = *px(x, y1);
    }
    for (int y = y0 - 1; y <= y1 + 1; ++y) {
        if (y < 0 || y >= texH) continue;
        int sy = std::clamp(y, y0, y1);
        if (x0 > 0) *px(x0 - 1, y) = *px(x0, sy);
        if (x1 + 1 < texW) *px(x1 + 1, y) = *px(x1, sy);
    }
}

bool EnsureParent(const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    return !ec;
}

bool WritePng(cairo_surface_t* surface, const fs::path& file) {
    if (!EnsureParent(file)) return false;
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png(surface, file.string().c_str()) == CAIRO_STATUS_SUCCESS;
}

// Cairo's pixels are premultiplied native-endian ARGB; the packed form holds straight RGBA. The rounding is
// cairo's own PNG writer's, so an atlas holds the very pixels it held as a PNG.
std::vector<uint8_t> StraightRgba(const unsigned char* data, int stride, int width, int height) {
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        uint8_t* o = out.data() + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x, o += 4) {
            const uint32_t pixel = row[x];
            const uint32_t alpha = pixel >> 24;
            if (alpha == 0) continue;
            o[0] = uint8_t((((pixel >> 16) & 0xff) * 255 + alpha / 2) / alpha);
            o[1] = uint8_t((((pixel >> 8) & 0xff) * 255 + alpha / 2) / alpha);
            o[2] = uint8_t(((pixel & 0xff) * 255 + alpha / 2) / alpha);
            o[3] = uint8_t(alpha);
        }
    }
    return out;
}

bool WritePacked(cairo_surface_t* surface, const fs::path& file) {
    if (!EnsureParent(file)) return false;
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const auto rgba =
        StraightRgba(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), width, height);
    const auto bytes = engine::packed_picture::Encode(uint32_t(width), uint32_t(height), rgba, kPackLevel);
    if (bytes.empty()) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

void DrawInto(cairo_t* cr, const Sprite& s, int x, int y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, s.w, s.h);
    cairo_clip(cr);
    cairo_new_path(cr);
    s.draw(cr, s.w, s.h);
    cairo_restore(cr);
}
}  // namespace

Sprite MakeSprite(std::string name, int w, int h, DrawFn draw) {
    Sprite s;
    s.name = std::move(name);
    s.w = w;
    s.h = h;
    s.draw = std::move(draw);
    return s;
}

Sprite MakeSliced(std::string name, int w, int h, int border, DrawFn draw) {
    Sprite s = MakeSprite(std::move(name), w, h, std::move(draw));
    s.sliced = true;
    s.border = {border, border, border, border};
    return s;
}

void AtlasBuilder::Add(Sprite sprite) {
    if (Has(sprite.name)) return;
    _sprites.push_back(std::move(sprite));
}

bool AtlasBuilder::Has(const std::string& name) const {
    return std::any_of(_sprites.begin(), _sprites.end(), [&](const Sprite& s) { return s.name == name; });
}

bool AtlasBuilder::Write(const fs::path& root) const {
    // Tallest first packs shelves tightly; the name breaks ties so the layout never depends on insertion order.
    std::vector<const Sprite*> order;
    for (const auto& s : _sprites) order.push_back(&s);
    std::sort(order.begin(), order.end(), [](const Sprite* a, const Sprite* b) {
        if (a->h != b->h) return a->h > b->h;
        if (a->w != b->w) return a->w > b->w;
        return a->name < b->name;
    });
    int widest = 0;
    for (const Sprite* s : order) widest = std::max(widest, s->w + 2 * kGap);
    // The narrowest power-of-two width that keeps the texture no taller than it is wide, so atlases stay squarish.
    std::vector<Placed> placed;
    int width = 128, height = -1;
    while (width < widest) width *= 2;
    for (;; width *= 2) {
        height = Pack(order, width, placed);
        if ((height >= 0 && height <= width) || width >= 4096) break;
    }
    if (height < 0) return false;
    height = (height + 3) / 4 * 4;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    for (const Placed& p : placed) DrawInto(cr, *p.sprite, p.x, p.y);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (const Placed& p : placed) Extrude(data, stride, width, height, p);
    cairo_surface_mark_dirty(surface);

    const std::string texture = _path + engine::packed_picture::kExtension;
    bool ok = WritePacked(surface, root / texture);
    cairo_surface_destroy(surface);
    // A build folder made before atlases were packed still holds the PNG; one form per atlas keeps it small.
    std::error_code ignored;
    fs::remove(root / (_path + ".png"), ignored);

    nlohmann::json sprites = nlohmann::json::object();
    for (const Placed& p : placed) {
        nlohmann::json entry = {{"x", p.x}, {"y", p.y}, {"w", p.sprite->w}, {"h", p.sprite->h}};
        if (p.sprite->sliced) entry["border"] = p.sprite->border;
        sprites[p.sprite->name] = std::move(entry);
    }
    nlohmann::json index = {{"texture", texture}, {"sprites", std::move(sprites)}};
    fs::path jsonFile = root / (_path + ".json");
    if (!EnsureParent(jsonFile)) return false;
    std::ofstream out(jsonFile, std::ios::binary | std::ios::trunc);
    out << index.dump(1) << "\n";
    return ok && bool(out);
}

bool WriteTexture(const fs::path& root, const std::string& path, int w, int h, const DrawFn& draw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    draw(cr, w, h);
    cairo_destroy(cr);
    bool ok = WritePacked(surface, root / (path + engine::packed_picture::kExtension));
    cairo_surface_destroy(surface);
    std::error_code ignored;
    fs::remove(root / (path + ".png"), ignored);
    return ok;
}

bool WritePreview(const fs::path& root, const std::string& path, int w, int h, const DrawFn& draw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    draw(cr, w, h);
    cairo_destroy(cr);
    bool ok = WritePng(surface, root / (path + ".png"));
    cairo_surface_destroy(surface);
    return ok;
}

Sprite PlaceholderSprite() {
    return MakeSliced("__placeholder", 32, 32, 10, [](cairo_t* cr, double w, double h) {
        FillRoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 8, Hex(0x8A8F98));
        FillRoundedRect(cr, 2.5, 2.5, w - 5, h - 5, 6, Hex(0xC9CDD3));
    });
}

}  // namespace artgen
