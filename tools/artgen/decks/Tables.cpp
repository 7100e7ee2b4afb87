// Table art: the shop previews "{table}_bg", the slot markers "{prefix}_A" / "_K" / "_Refresh" (prefix = the table
// id, "Ctheme" or "Htheme"), the sliced "blank" cloth that the game tints with the table colour, the tiled
// "alice_tile" and "oz_title", and the full pictures "Texture/alice_BG", "Texture/halloween_BG",
// "Texture/christmas_BG".
#include <cmath>
#include <string>

#include "Artgen.h"
#include "Shapes.h"
#include "decks/Patterns.h"

namespace artgen {

namespace {
// Table ids count from 1, so id 7 reads kTableColors[6]. These four have scenes of their own in
// DrawScene.
constexpr int kAlice = 7, kOz = 14, kHalloween = 15, kChristmas = 16;
constexpr int kMarkerW = 90, kMarkerH = 126;
constexpr int kPictureW = 640, kPictureH = 960;

// Colours of the tables when the property table gives none: green, light green, purple, red, yellow, Alice,
// aquamarine, blue turquoise, indie pink, mimosa, white rose, serenity, Oz, Halloween, Christmas; table 1 is the
// deep harbour blue every player starts with.
const uint32_t kTableColors[kTableCount] = {0x2F5F8A, 0x2E8B57, 0x7CC46A, 0x6E4FA3, 0xB23A3A, 0xE3B43C,
                                            0x9CD3F2, 0x5CCFB4, 0x239FB5, 0xD77FA1, 0xEFDC6E, 0xF1E7E1,
                                            0x93A9D1, 0x2FA05A, 0x4E2E70, 0x9E1F2A};

// Resolves a table's base colour: the property table's value if it has one and the table is a
// plain one, else the built-in colour. An id outside 1 to kTableCount gets the colour of table 1.
Rgb TableColor(const Context& ctx, int table) {
    if (table >= 1 && table <= kTableCount) {
        // The pictured tables keep their own colours: the property colour only tints the plain cloth.
        if (table != kAlice && table != kOz && table != kHalloween && table != kChristmas) {
            if (auto c = ctx.content.TableColor(table)) return *c;
        }
        return Hex(kTableColors[table - 1]);
    }
    return Hex(kTableColors[0]);
}

// Darkens towards the edges with a radial gradient, clear inside the first radius and at full
// alpha from the second outwards. For 640 by 960 the radii are 192 and 720. cairo_paint covers the
// whole clip region, so the clip, not w and h, bounds the effect.
void Vignette(cairo_t* cr, double w, double h, double alpha) {
    cairo_pattern_t* p =
        cairo_pattern_create_radial(w / 2, h * 0.45, std::min(w, h) * 0.3, w / 2, h * 0.45, std::max(w, h) * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, alpha);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Two by two checks repeat without a seam. The cell size comes from w alone, so w and h should be
// equal. Heart and spade sit in the centres of the two white cells.
void AliceTile(cairo_t* cr, double w, double h) {
    const double c = w / 2;
    cairo_rectangle(cr, 0, 0, w, h);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, c, c);
    cairo_rectangle(cr, c, c, c, c);
    SetColor(cr, Hex(0xBFE3F7));
    cairo_fill(cr);
    FillSuit(cr, Suit::HEART, c * 1.5, c * 0.5, c * 0.34, Hex(0xF28FAD), 0.7);
    FillSuit(cr, Suit::SPADE, c * 0.5, c * 1.5, c * 0.34, Hex(0x6FA8D8), 0.6);
}

// Four courses of bricks half a tile wide, the odd ones shifted by half a brick. An even number of
// courses lets the tile repeat downwards without breaking the bond.
void BrickTile(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    SetColor(cr, Hex(0xF2C94C));
    cairo_fill(cr);
    const double bh = h / 4, bw = w / 2;
    cairo_new_path(cr);
    for (int row = 0; row < 4; ++row) {
        double y = row * bh;
        cairo_move_to(cr, 0, y + 0.5);
        cairo_line_to(cr, w, y + 0.5);
        for (double x = (row % 2) ? bw / 2 : 0; x < w; x += bw) {
            cairo_move_to(cr, x + 0.5, y);
            cairo_line_to(cr, x + 0.5, y + bh);
        }
    }
    SetColor(cr, Hex(0xC99A2E));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The seasonal and pictured tables are scenes; the plain ones are cloth with a faint weave.
void DrawScene(cairo_t* cr, int table, double w, double h, Rgb color) {
    // This gradient in the table's colour is the ground of the plain cloth; the pictured scenes
    // paint over all of it.
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, h, Lighter(color, 0.12), Darker(color, 0.12));
    // Sizes below are written for the full 640 wide picture. A 128 wide preview gives k = 0.2, so
    // a 150 unit pumpkin becomes 30.
    const double k = w / kPictureW;
    switch (table) {
        case kAlice: {
            cairo_save(cr);
            const double tile = 64 * k * 1.5;
            for (double y = 0; y < h; y += tile) {
                for (double x = 0; x < w; x += tile) {
                    cairo_save(cr);
                    cairo_translate(cr, x, y);
                    cairo_rectangle(cr, 0, 0, tile, tile);
                    cairo_clip(cr);
                    AliceTile(cr, tile, tile);
                    cairo_restore(cr);
                }
            }
            cairo_restore(cr);
            // Position and size are drawn in a fixed order from a constant seed, so the layout
            // repeats from run to run.
            Rng rng(7);
            for (int i = 0; i < 10; ++i) {
                double x = rng.Range(0, w), y = rng.Range(0, h), s = rng.Range(30, 60) * k;
                DrawMotif(cr, i % 2 ? Motif::TEACUP : Motif::HEART, x, y, s,
                          {Hex(0xFFFFFF), Hex(0xF28FAD), Hex(0x3A5A80)});
            }
            Vignette(cr, w, h, 0.25);
            break;
        }
        case kOz:
            cairo_save(cr);
            for (double y = 0; y < h; y += 64 * k) {
                for (double x = 0; x < w; x += 64 * k) {
                    cairo_save(cr);
                    cairo_translate(cr, x, y);
                    // BrickTile works in its own 64 units here and the scale is applied around it,
                    // so its line width changes along with the bricks.
                    cairo_scale(cr, k, k);
                    cairo_rectangle(cr, 0, 0, 64, 64);
                    cairo_clip(cr);
                    BrickTile(cr, 64, 64);
                    cairo_restore(cr);
                }
            }
            cairo_restore(cr);
            Vignette(cr, w, h, 0.35);
            break;
        case kHalloween: {
            cairo_rectangle(cr, 0, 0, w, h);
            FillVertical(cr, 0, h, Hex(0x2A1A4A), Hex(0x4E2E70));
            // The star scale is 2.5 * 1 + 0.5 = 3 for the full picture but 1 for a preview with k
            // = 0.2. The constant part keeps small stars visible.
            PatternStyle stars{Pattern::STARS, Hex(0xFFE9A8), 0.6, 2.5 * k + 0.5, Motif::NONE, {}, 15};
            DrawPattern(cr, w, h * 0.6, stars);
            FillCircle(cr, w * 0.78, h * 0.14, 60 * k, Hex(0xFFF1C1));
            FillCircle(cr, w * 0.74, h * 0.12, 52 * k, Hex(0x2A1A4A));
            cairo_new_path(cr);
            cairo_move_to(cr, 0, h);
            cairo_curve_to(cr, w * 0.3, h * 0.8, w * 0.6, h * 0.92, w, h * 0.82);
            cairo_line_to(cr, w, h);
            cairo_close_path(cr);
            SetColor(cr, Hex(0x1E1230));
            cairo_fill(cr);
            const double px[] = {0.16, 0.42, 0.8};
            for (int i = 0; i < 3; ++i)
                DrawMotif(cr, Motif::PUMPKIN, w * px[i], h * (0.89 - 0.025 * i), (150 - 24 * i) * k,
                          {Hex(0xFF8C1A), Hex(0x4E8B3A), Hex(0x1E1230)});
            Rng rng(31);
            for (int i = 0; i < 8; ++i)
                DrawMotif(cr, Motif::CANDY, rng.Range(0, w), rng.Range(h * 0.25, h * 0.75), 40 * k,
                          {Hex(0xFF9F3A), Hex(0xFFFFFF), Hex(0x000000)});
            break;
        }
        case kChristmas: {
            cairo_rectangle(cr, 0, 0, w, h);
            FillVertical(cr, 0, h, Hex(0x1F3D5A), Hex(0x2C6E63));
            Rng rng(16);
            cairo_new_path(cr);
            // The fixed 30 keeps small pictures snowy: 350 flakes at k = 1, but int(12.8) + 30 =
            // 42 at k = 0.2. The added 0.4 does the same for the flake size.
            for (int i = 0; i < int(320 * k * k) + 30; ++i)
                Circle(cr, rng.Range(0, w), rng.Range(0, h * 0.9), rng.Range(1.2, 3.6) * k + 0.4);
            SetColor(cr, {1, 1, 1}, 0.75);
            cairo_fill(cr);
            const double tx[] = {0.12, 0.3, 0.72, 0.9};
            for (int i = 0; i < 4; ++i)
                DrawMotif(cr, Motif::TREE, w * tx[i], h * 0.84, (140 - 20 * (i % 2)) * k,
                          {Hex(0x1F7A4A), Hex(0x6B4A2A), Hex(0x000000)});
            cairo_new_path(cr);
            cairo_move_to(cr, 0, h * 0.9);
            cairo_curve_to(cr, w * 0.3, h * 0.84, w * 0.7, h * 0.96, w, h * 0.88);
            cairo_line_to(cr, w, h);
            cairo_line_to(cr, 0, h);
            cairo_close_path(cr);
            SetColor(cr, Hex(0xF4F8FC));
            cairo_fill(cr);
            DrawMotif(cr, Motif::BELL, w * 0.5, h * 0.16, 90 * k, {Hex(0xF5C842), Hex(0x2E8B57), Hex(0x5A3A00)});
            break;
        }
        default:
            // Seeding with the table id gives each plain table a grain of its own.
            DrawGrain(cr, w, h, uint32_t(table * 131), 0.05);
            Vignette(cr, w, h, 0.3);
            break;
    }
}

// Draws the scene inside a rounded clip, lays the slot outlines over it and frames it. The frame
// comes after cairo_restore, since the clip would cut off the outer half of its 2 unit line.
void DrawPreview(cairo_t* cr, int table, double w, double h, Rgb color) {
    cairo_save(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 2, 12);
    cairo_clip(cr);
    DrawScene(cr, table, w, h, color);
    // A hint of the layout: four foundations and seven columns.
    Rgb line = Luminance(color) > 0.6 && table != kHalloween && table != kChristmas ? Rgb{0, 0, 0} : Rgb{1, 1, 1};
    // Seven columns at a pitch of 1.1 card widths take 6 * 1.1 + 1 = 7.6 widths, which fills the
    // box less a margin of 10 on each side. At w = 128 a card is about 14.2 wide.
    const double cw = (w - 20) / 7.6, ch = cw * 1.4;
    cairo_new_path(cr);
    for (int i = 0; i < 7; ++i) {
        double x = 10 + i * cw * 1.1;
        // The top row leaves slots 1 and 2 empty: slot 0 stands alone on the left and slots 3 to 6
        // are the foundations.
        if (i == 0 || i >= 3) RoundedRect(cr, x, 14, cw, ch, 2);
        RoundedRect(cr, x, 20 + ch * 1.2, cw, ch, 2);
    }
    SetColor(cr, line, 0.3);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 2, 12);
    SetColor(cr, Darker(color, 0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

enum class Mark { A, K, REFRESH };

// Markers are a translucent outline that works on the cloth below: white on dark tables, dark on pale ones.
void DrawMarker(cairo_t* cr, Mark mark, Rgb ink, double alpha, Motif ornament, double w, double h) {
    cairo_new_path(cr);
    RoundedRect(cr, 2, 2, w - 4, h - 4, 7);
    SetColor(cr, ink, alpha * 0.25);
    // The fill has to preserve the path, because the stroke below uses the same outline.
    cairo_fill_preserve(cr);
    SetColor(cr, ink, alpha);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    if (mark == Mark::REFRESH) {
        const double r = w * 0.24, cx = w / 2, cy = h / 2;
        // Two arcs of 0.8 pi each leave gaps of 0.2 pi for the arrowheads. The new subpath stops
        // cairo from joining them with a line.
        cairo_arc(cr, cx, cy, r, M_PI * 1.15, M_PI * 1.95);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, M_PI * 0.15, M_PI * 0.95);
        SetColor(cr, ink, alpha * 1.2);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        for (double a : {M_PI * 1.95, M_PI * 0.95}) {
            // d is the direction of travel at the end of the arc, a quarter turn ahead of the
            // radius. The tip lies 9 units along it and the two rear corners at 2.3 radians to
            // either side.
            double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r, d = a + M_PI / 2;
            cairo_move_to(cr, x + std::cos(d) * 9, y + std::sin(d) * 9);
            cairo_line_to(cr, x + std::cos(d + 2.3) * 9, y + std::sin(d + 2.3) * 9);
            cairo_line_to(cr, x + std::cos(d - 2.3) * 9, y + std::sin(d - 2.3) * 9);
            cairo_close_path(cr);
        }
        SetColor(cr, ink, alpha * 1.2);
        cairo_fill(cr);
    } else {
        CenteredText(cr, mark == Mark::A ? "A" : "K", w / 2, h / 2, h * 0.3, Font::SERIF);
        SetColor(cr, ink, alpha * 1.1);
        cairo_fill(cr);
    }
    // Passing ink for all three colours turns the ornament into a one-colour silhouette in the top
    // right corner.
    if (ornament != Motif::NONE) DrawMotif(cr, ornament, w - 17, 17, 20, {ink, ink, ink});
}

void AddMarkers(AtlasBuilder& atlas, const std::string& prefix, Rgb ink, double alpha, Motif ornament) {
    const std::pair<const char*, Mark> marks[] = {{"_A", Mark::A}, {"_K", Mark::K}, {"_Refresh", Mark::REFRESH}};
    for (auto [suffix, mark] : marks) {
        // The callback copies what it needs, so it does not depend on these locals when it draws.
        // Before C++20 a lambda cannot capture a structured binding, hence mark = mark.
        atlas.Add(MakeSprite(prefix + suffix, kMarkerW, kMarkerH, [=, mark = mark](cairo_t* cr, double w, double h) {
            DrawMarker(cr, mark, ink, alpha, ornament, w, h);
        }));
    }
}
}  // namespace

void AddTableSprites(const Context& ctx, AtlasBuilder& atlas, bool previews, bool markers) {
    if (previews) {
        for (int table = 1; table <= kTableCount; ++table) {
            Rgb color = TableColor(ctx, table);
            atlas.Add(
                MakeSprite(std::to_string(table) + "_bg", 128, 180,
                           [table, color](cairo_t* cr, double w, double h) { DrawPreview(cr, table, w, h, color); }));
        }
    }
    // The markers flag also governs the theme markers, the blank cloth and the two tiles, which
    // are added after the loop below.
    if (!markers) return;
    for (int table = 1; table <= kTableCount; ++table) {
        Rgb color = TableColor(ctx, table);
        bool pale = Luminance(color) > 0.6;
        AddMarkers(atlas, std::to_string(table), pale ? Rgb{0.1, 0.12, 0.16} : Rgb{1, 1, 1}, pale ? 0.45 : 0.55,
                   Motif::NONE);
    }
    AddMarkers(atlas, "Ctheme", Hex(0xFFFFFF), 0.6, Motif::SNOWFLAKE);
    AddMarkers(atlas, "Htheme", Hex(0xFFB55A), 0.6, Motif::CANDY);
    atlas.Add(MakeSliced("blank", 16, 16, 6, [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }));
    atlas.Add(MakeSprite("alice_tile", 64, 64, AliceTile));
    atlas.Add(MakeSprite("oz_title", 64, 64, BrickTile));
}

// Queues the full pictures. Each job holds ctx by reference, so ctx must outlive the jobs, while
// the name and table id are copied into it.
void AddTableJobs(const Context& ctx, std::vector<Job>& jobs) {
    const std::pair<const char*, int> pictures[] = {
        {"Texture/alice_BG", kAlice}, {"Texture/halloween_BG", kHalloween}, {"Texture/christmas_BG", kChristmas}};
    for (auto [path, table] : pictures) {
        std::string name = path;
        jobs.push_back({name, [&ctx, name, table = table] {
                            // All three ids are pictured tables, so TableColor returns their
                            // built-in colours here.
                            Rgb color = TableColor(ctx, table);
                            return WriteTexture(
                                ctx.out, name, kPictureW, kPictureH,
                                [=](cairo_t* cr, double w, double h) { DrawScene(cr, table, w, h, color); });
                        }});
    }
}

}  // namespace artgen
