// The restaurant floors and their clerks. A floor is one 640 x 300 picture: the storefront band on top (a plain sign
// board at the top-left for the name label, the restaurant's emblem dish and its awning) over the room (wallpaper,
// the shelf row the five menu icons stand on, the kitchen behind the clerk at the right and the counter across the
// bottom third). Each kind of restaurant has its own colours, wall pattern, awning and kitchen so that floors tell
// apart at a glance.
#include <cmath>
#include <string>

#include "Shapes.h"
#include "tower/MenusParts.h"
#include "tower/TowerArt.h"

namespace artgen {

namespace {
using namespace dish;

// Draws restaurant floors and their clerks from one style table: a cuisine picks a row of colours
// plus a wall, an awning and a kitchen, and the painters switch on those choices. A floor is
// painted room first and storefront second, in fixed coordinates without scaling, and depends on
// that order because later shapes hide the edges and overshoot of earlier ones. The clerk is a
// separate picture, scaled to the size asked for, that takes its clothes from the same row. This
// comparison is exact, which works here because the compared colours are constants made by Hex;
// the clerk uses it to swap hat colours.
bool Same(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The menu icons (84 x 84) stand on the shelf at x 80, 200, 320, 440, 560 with their centres at y 150.
constexpr double kShelfY = 192;

const Rgb kWhite = Hex(0xFFFFFF), kCream = Hex(0xFFF3D6), kBerry = Hex(0xE8364F);

// Read by WallPattern, whose switch has no default: a new value without a case there gives a plain
// wall in the base colour.
enum class Wall { STRIPES, TILES, BRICK, PLANKS, DOTS, WAVES, CHECKER, DIAMONDS, STARS, ARCHES };
// Read by DrawAwning. ICICLES and DRIP share one case and differ in shape, colour and seed.
enum class Awning { SCALLOP, NOREN, TILEROOF, TIMBER, FLAGS, ICICLES, DRIP };
// Read by KitchenBack, where several values share a case: the two stoves, the six sets of shelves
// and the five window views. PEPPERS is handled by the default of the shelf switch, so a new shelf
// kitchen needs its own inner case or it will show peppers.
enum class Kitchen {
    POTS,
    OVEN,
    BREAD,
    GRILL,
    TUBS,
    SPICES,
    CAKES,
    TEA,
    SEA,
    CHALET,
    WINDMILL,
    NIGHT,
    CACTUS,
    STEAMERS,
    NEON,
    PUMPKINS,
    TREE,
    WAVE,
    PEPPERS,
};

// One row of the table. Rows are filled by position, so the order of these fields, and of the
// colours inside look, has to match the initialisers in StyleOf.
struct Style {
    StoreLook look;
    Wall wall;
    Awning awning;
    Kitchen kitchen;
    bool lanterns;  // paper lanterns hang from the storefront
};

// Returns the row whose position equals the enum's number, so the 21 rows must stay in the order
// of Cuisine and a new cuisine needs a row at its own place. The table is built on the first call
// and lives until the program ends, so callers may keep the reference.
const Style& StyleOf(Cuisine c) {
    // wall, wall2, trim, awning, awning2, sign, signText, floor, apron, hat
    static const Style styles[] = {
        {{Hex(0xF6E3C4), Hex(0xEBCFA6), Hex(0x9A3B2A), Hex(0xD9402E), Hex(0xF6E3C4), Hex(0x5A2A1E), Hex(0xFFE9B0),
          Hex(0x8A5A3A), Hex(0xD9402E), Hex(0xFFFFFF)},
         Wall::PLANKS,
         Awning::NOREN,
         Kitchen::POTS,
         true},  // noodle bar
        {{Hex(0xFFF1D6), Hex(0xF7DDB0), Hex(0xC98A4A), Hex(0xF2A93B), Hex(0xFFF8E8), Hex(0xFFF8E8), Hex(0x8A5A2A),
          Hex(0xB27A48), Hex(0xF2A93B), Hex(0xFFFFFF)},
         Wall::STRIPES,
         Awning::SCALLOP,
         Kitchen::BREAD,
         false},  // bakery
        {{Hex(0xFFE2B8), Hex(0xF7C98A), Hex(0x2E9E8A), Hex(0xE94F6B), Hex(0x2E9E8A), Hex(0xF6C43E), Hex(0x7A2A1E),
          Hex(0xC9743A), Hex(0x2E9E8A), Hex(0xE94F6B)},
         Wall::TILES,
         Awning::FLAGS,
         Kitchen::CACTUS,
         false},  // taqueria
        {{Hex(0xF4F1E6), Hex(0xDDE6EE), Hex(0x2C4A6E), Hex(0x2C4A6E), Hex(0xF4F1E6), Hex(0xF4F1E6), Hex(0x2C4A6E),
          Hex(0xC9A77A), Hex(0x2C4A6E), Hex(0xFFFFFF)},
         Wall::WAVES,
         Awning::NOREN,
         Kitchen::WAVE,
         false},  // sushi counter
        {{Hex(0xFBEBD8), Hex(0xD9804E), Hex(0x2E7D4F), Hex(0x2E9E5A), Hex(0xFFFFFF), Hex(0x2E7D4F), Hex(0xFFFFFF),
          Hex(0x9A5A3A), Hex(0xE2483D), Hex(0xFFFFFF)},
         Wall::BRICK,
         Awning::SCALLOP,
         Kitchen::OVEN,
         false},  // pizzeria
        {{Hex(0xF7EAD2), Hex(0xEBD6B0), Hex(0x2F6E5A), Hex(0xC23A2E), Hex(0x2F6E5A), Hex(0xC23A2E), Hex(0xFFE08A),
          Hex(0x8A5A3A), Hex(0xC23A2E), Hex(0xFFFFFF)},
         Wall::DIAMONDS,
         Awning::TILEROOF,
         Kitchen::STEAMERS,
         true},  // dumpling house
        {{Hex(0xEEF6E8), Hex(0xD8EBCB), Hex(0x7BA66A), Hex(0xB9D9A4), Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0x4E7A3E),
          Hex(0xC9B08A), Hex(0x7BA66A), Hex(0xF6D6E2)},
         Wall::DOTS,
         Awning::SCALLOP,
         Kitchen::TEA,
         false},  // tea room
        {{Hex(0xFFE6A8), Hex(0xF7C85A), Hex(0x9E2F5A), Hex(0xF29A1E), Hex(0x9E2F5A), Hex(0x9E2F5A), Hex(0xFFD24A),
          Hex(0xB8642E), Hex(0xF29A1E), Hex(0x9E2F5A)},
         Wall::ARCHES,
         Awning::SCALLOP,
         Kitchen::SPICES,
         false},  // curry kitchen
        {{Hex(0x5A3A2A), Hex(0x4A2E20), Hex(0x2E2A2A), Hex(0xE2582E), Hex(0x2E2A2A), Hex(0x2E2A2A), Hex(0xFF8A3A),
          Hex(0x3E2A20), Hex(0x2E2A2A), Hex(0xFFFFFF)},
         Wall::BRICK,
         Awning::SCALLOP,
         Kitchen::GRILL,
         false},  // grill
        {{Hex(0xE8F0FA), Hex(0xD0E0F2), Hex(0x3B5FA8), Hex(0x3B5FA8), Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0x3B5FA8),
          Hex(0xB8906A), Hex(0x3B5FA8), Hex(0xE2483D)},
         Wall::CHECKER,
         Awning::SCALLOP,
         Kitchen::WINDMILL,
         false},  // crêperie
        {{Hex(0xEAF8FB), Hex(0xCFEFF5), Hex(0xF28EB0), Hex(0x7FD3E6), Hex(0xFFFFFF), Hex(0xF28EB0), Hex(0xFFFFFF),
          Hex(0xF5D7E3), Hex(0x7FD3E6), Hex(0xF28EB0)},
         Wall::STRIPES,
         Awning::SCALLOP,
         Kitchen::TUBS,
         false},  // ice-cream parlour
        {{Hex(0xF7EDDC), Hex(0xE8D6B8), Hex(0x6E5A3E), Hex(0x8A6E4A), Hex(0xF7EDDC), Hex(0x6E5A3E), Hex(0xFFF1C8),
          Hex(0x8A6E4A), Hex(0xC9A24A), Hex(0xFFFFFF)},
         Wall::PLANKS,
         Awning::TIMBER,
         Kitchen::POTS,
         false},  // soup kitchen
        {{Hex(0xE6F2EA), Hex(0xC8E3D2), Hex(0xB8302A), Hex(0x2E8A5E), Hex(0xB8302A), Hex(0xB8302A), Hex(0xFFD24A),
          Hex(0x7A4A2A), Hex(0x2E8A5E), Hex(0xFFFFFF)},
         Wall::DIAMONDS,
         Awning::TILEROOF,
         Kitchen::STEAMERS,
         true},  // dim-sum hall
        {{Hex(0xFFF1D0), Hex(0x3E8FC9), Hex(0xC8502E), Hex(0xF2B33A), Hex(0xC8502E), Hex(0xC8502E), Hex(0xFFF1D0),
          Hex(0xB8643A), Hex(0xC8502E), Hex(0x2E2A2A)},
         Wall::TILES,
         Awning::SCALLOP,
         Kitchen::PEPPERS,
         false},  // tapas bar
        {{Hex(0xFFFFFF), Hex(0xE2483D), Hex(0x2E3A4E), Hex(0xE2483D), Hex(0xFFFFFF), Hex(0x2E3A4E), Hex(0xFFD24A),
          Hex(0x2E3A4E), Hex(0xE2483D), Hex(0xE2483D)},
         Wall::CHECKER,
         Awning::SCALLOP,
         Kitchen::NEON,
         false},  // burgers
        {{Hex(0x2E3250), Hex(0x3A3E62), Hex(0x1E1E2E), Hex(0xE2483D), Hex(0x1E1E2E), Hex(0x1E1E2E), Hex(0xFFD24A),
          Hex(0x5A3A2A), Hex(0x1E1E2E), Hex(0xFFFFFF)},
         Wall::PLANKS,
         Awning::NOREN,
         Kitchen::NIGHT,
         true},  // ramen stand
        {{Hex(0xE9C79A), Hex(0xD9AE7A), Hex(0x6E3E22), Hex(0xC23A2E), Hex(0xFFFFFF), Hex(0x6E3E22), Hex(0xFFE9B0),
          Hex(0x8A5A3A), Hex(0xC23A2E), Hex(0xFFFFFF)},
         Wall::PLANKS,
         Awning::TIMBER,
         Kitchen::CHALET,
         false},  // fondue chalet
        {{Hex(0xFFF0F5), Hex(0xFAD6E3), Hex(0xD9668E), Hex(0xF7B6CB), Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0xD9668E),
          Hex(0xE8C8D4), Hex(0xF7B6CB), Hex(0xFFFFFF)},
         Wall::STRIPES,
         Awning::SCALLOP,
         Kitchen::CAKES,
         false},  // patisserie
        {{Hex(0xDDEFF5), Hex(0xC2E2EE), Hex(0x8A6A4A), Hex(0x2E7FC4), Hex(0xFFFFFF), Hex(0xF4ECD8), Hex(0x2E5A8A),
          Hex(0xA8845A), Hex(0x2E7FC4), Hex(0xFFFFFF)},
         Wall::PLANKS,
         Awning::SCALLOP,
         Kitchen::SEA,
         false},  // seafood shack
        {{Hex(0x3E2A5A), Hex(0x4E3670), Hex(0x1E1430), Hex(0xF58A1F), Hex(0x2E1E44), Hex(0x2E1E44), Hex(0xF58A1F),
          Hex(0x2E1E44), Hex(0xF58A1F), Hex(0x2E1E44)},
         Wall::STARS,
         Awning::DRIP,
         Kitchen::PUMPKINS,
         false},  // Halloween diner
        {{Hex(0xF6EEE0), Hex(0xE8D8C0), Hex(0xB8303A), Hex(0xB8303A), Hex(0xFFFFFF), Hex(0x2E6E4A), Hex(0xFFF1C8),
          Hex(0x8A5A3A), Hex(0xB8303A), Hex(0xB8303A)},
         Wall::STRIPES,
         Awning::ICICLES,
         Kitchen::TREE,
         false},  // Christmas bistro
    };
    return styles[int(c)];
}

// ---- storefront ------------------------------------------------------------------------------------------------
void WallPattern(cairo_t* cr, const Style& s, double x0, double y0, double x1, double y1) {
    // Fills the rectangle with the wall colour and lays a pattern in the second colour over it.
    // KitchenBack also calls this for the bricks of its oven, so the patterns are placed relative
    // to the rectangle given, not to the room.
    const Rgb a = s.look.wall, b = s.look.wall2;
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    Fill(cr, a);
    // The loops below run past the right and bottom edges to fill them with partial shapes. The
    // clip cuts that off, and since it stays in force until restored, each case must break out to
    // the restore at the end.
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    cairo_new_path(cr);
    switch (s.wall) {
        case Wall::STRIPES:
            // Stripes are 16 wide with gaps of 16. They are collected in one path and filled
            // together.
            for (double x = x0; x < x1; x += 32) cairo_rectangle(cr, x, y0, 16, y1 - y0);
            Fill(cr, b, 0.7);
            break;
        case Wall::TILES:
            for (double y = y0; y < y1; y += 24)
                for (double x = x0; x < x1; x += 24) {
                    // Column plus row decides the tile: column 3, row 2 gives 5, which is odd, so
                    // it takes the second colour. Even tiles are a lighter wall colour with a
                    // four-pointed star.
                    bool odd = (int((x - x0) / 24) + int((y - y0) / 24)) % 2;
                    cairo_new_path(cr);
                    RoundedRect(cr, x + 1, y + 1, 22, 22, 3);
                    Fill(cr, odd ? b : Lighter(a, 0.3), odd ? 0.55 : 1);
                    if (!odd) {
                        cairo_new_path(cr);
                        StarPath(cr, x + 12, y + 12, 6, 2.5, 4);
                        Fill(cr, b, 0.6);
                    }
                }
            break;
        case Wall::BRICK:
            for (double y = y0; y < y1; y += 14) {
                // Odd rows start half a brick to the left of x0 instead of to the right, so no gap
                // appears at the left edge. The wall colour showing between the bricks forms the
                // mortar.
                double shift = int((y - y0) / 14) % 2 ? 14 : 0;
                for (double x = x0 - shift; x < x1; x += 28) {
                    cairo_new_path(cr);
                    RoundedRect(cr, x + 1, y + 1, 26, 12, 2);
                    Fill(cr, b, 0.55);
                }
            }
            break;
        case Wall::PLANKS:
            for (double x = x0; x < x1; x += 28) {
                cairo_new_path(cr);
                Line(cr, x, y0, x, y1);
                Stroke(cr, Darker(b, 0.1), 1.5, 0.6);
            }
            break;
        case Wall::DOTS:
            for (double y = y0 + 10; y < y1; y += 22)
                for (double x = x0 + (int((y - y0) / 22) % 2 ? 11 : 0) + 6; x < x1; x += 22) {
                    cairo_new_path(cr);
                    // The heart is defined in unit size, so the scale applies while the path is
                    // built. Restoring drops the scale but keeps the path, because cairo does not
                    // save paths with the graphics state; the fill then runs in normal
                    // coordinates.
                    cairo_save(cr);
                    cairo_translate(cr, x, y);
                    cairo_scale(cr, 7, 7);
                    HeartUnitPath(cr);
                    cairo_restore(cr);
                    Fill(cr, b);
                }
            break;
        case Wall::WAVES:
            for (double y = y0 + 14; y < y1; y += 22)
                for (double x = x0 - 10 + (int((y - y0) / 22) % 2 ? 11 : 0); x < x1; x += 22) {
                    cairo_new_path(cr);
                    // With y pointing down, the angles from pi to 2 pi trace the upper half of a
                    // circle. Two nested arcs make one wave crest, and alternate rows move by 11,
                    // half the spacing of 22.
                    cairo_arc(cr, x, y, 10, M_PI, 2 * M_PI);
                    Stroke(cr, Darker(b, 0.15), 2);
                    cairo_new_path(cr);
                    cairo_arc(cr, x, y, 5, M_PI, 2 * M_PI);
                    Stroke(cr, Darker(b, 0.15), 1.5);
                }
            break;
        // The squares sit in four rows measured up from y1, so the row number is negative, from -4
        // to -1. The parity test still works: column 0 in row -3 gives -1, which is not zero and
        // counts as a filled square.
        case Wall::CHECKER:
            // A chequered dado under a plain upper wall.
            for (double y = y1 - 60; y < y1; y += 15)
                for (double x = x0; x < x1; x += 15)
                    if ((int((x - x0) / 15) + int((y - y1) / 15)) % 2) cairo_rectangle(cr, x, y, 15, 15);
            // All squares of the dado are already in the path, so they are filled at once.
            Fill(cr, b, 0.85);
            for (double x = x0 + 20; x < x1; x += 40) {
                cairo_new_path(cr);
                Circle(cr, x, y0 + 28, 3);
                Fill(cr, b, 0.35);
            }
            break;
        case Wall::DIAMONDS:
            // Diamonds reach 9 from their centres, and odd rows move sideways by 20, half the
            // spacing. Going 20 past the right and bottom edges leaves cut-off diamonds there
            // instead of bare strips.
            for (double y = y0; y < y1 + 20; y += 20)
                for (double x = x0 + (int((y - y0) / 20) % 2 ? 20 : 0); x < x1 + 20; x += 40) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, x, y - 9);
                    cairo_line_to(cr, x + 9, y);
                    cairo_line_to(cr, x, y + 9);
                    cairo_line_to(cr, x - 9, y);
                    cairo_close_path(cr);
                    Stroke(cr, Darker(b, 0.1), 2);
                }
            break;
        case Wall::STARS:
            // Each star is seeded from its index, so the scatter stays the same between calls and
            // simply spreads over the rectangle given.
            for (int i = 0; i < 40; ++i) {
                Rng rng(uint32_t(i * 977 + 13));
                cairo_new_path(cr);
                StarPath(cr, rng.Range(x0, x1), rng.Range(y0, y1), rng.Range(2, 4), 1, 4);
                Fill(cr, Hex(0xFFE9A8), 0.6);
            }
            break;
        case Wall::ARCHES:
            // Arches are 36 wide and repeat every 44, leaving 8 of wall between them. Both upper
            // curves arrive vertically at the middle, 4 below the top, which makes the pointed
            // tip. The path stays open at the foot because a fill closes it by itself.
            for (double x = x0 + 4; x < x1; x += 44) {
                cairo_new_path(cr);
                cairo_move_to(cr, x, y1);
                cairo_line_to(cr, x, y0 + 40);
                cairo_curve_to(cr, x, y0 + 16, x + 18, y0 + 10, x + 18, y0 + 4);
                cairo_curve_to(cr, x + 18, y0 + 10, x + 36, y0 + 16, x + 36, y0 + 40);
                cairo_line_to(cr, x + 36, y1);
                Fill(cr, b, 0.55);
            }
            break;
    }
    // Removes the clip, so whatever the caller draws next is not limited to this rectangle.
    cairo_restore(cr);
}

// Everything scales with s around the centre (x, y): the cord starts 0.9 s above and the lower cap
// ends 0.62 s below. The caps come before the body, which overlaps their inner edges.
void PaperLantern(cairo_t* cr, double x, double y, double s, Rgb c) {
    cairo_new_path(cr);
    Line(cr, x, y - s * 0.9, x, y - s * 0.6);
    Stroke(cr, Hex(0x3A2418), 1.2);
    Box(cr, x - s * 0.25, y - s * 0.62, s * 0.5, s * 0.1, 1, Hex(0x2E2A2A));
    Box(cr, x - s * 0.25, y + s * 0.52, s * 0.5, s * 0.1, 1, Hex(0x2E2A2A));
    cairo_new_path(cr);
    Ellipse(cr, x, y, s * 0.42, s * 0.55);
    Ink(cr, c, 1.4);
    // One rib on each side. The ends lie 0.2 s from the middle and the control points 0.32 s, so
    // the ribs bulge outwards with the paper.
    for (double k : {-0.2, 0.2})
        Curve(cr, x + k * s, y - s * 0.5, x + k * s * 1.6, y - s * 0.2, x + k * s * 1.6, y + s * 0.2, x + k * s,
              y + s * 0.5, Darker(c, 0.25), 1);
    Blob(cr, x - s * 0.14, y - s * 0.15, s * 0.08, s * 0.16, {1, 1, 1}, 0, 0.35);
}

// Hangs the chosen awning between x0 and x1 from the line y. Most shapes start a few units above y
// and drop below it, up to 32 for the scalloped one, so the room must already be painted.
void DrawAwning(cairo_t* cr, const Style& s, double x0, double x1, double y) {
    const Rgb a = s.look.awning, b = s.look.awning2;
    switch (s.awning) {
        case Awning::SCALLOP: {
            const double w = 32;
            // The storefront's span of 608 holds exactly 19 panels of 32, so both ends get the
            // first colour. Stopping 1 short of x1 prevents an extra panel if the sums were off by
            // a fraction.
            for (double x = x0; x < x1 - 1; x += w) {
                bool odd = int((x - x0) / w) % 2;
                cairo_new_path(cr);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + w, y);
                cairo_line_to(cr, x + w, y + 16);
                // The arc starts at the panel's lower right corner, where the path already is, and
                // runs through the lower half circle to the left side, giving a panel 32 deep.
                cairo_arc(cr, x + w / 2, y + 16, w / 2, 0, M_PI);
                cairo_close_path(cr);
                Fill(cr, odd ? b : a);
            }
            cairo_new_path(cr);
            cairo_rectangle(cr, x0, y - 3, x1 - x0, 5);
            Fill(cr, Darker(a, 0.25));
            break;
        }
        case Awning::NOREN: {
            // Split cloth curtains with a round crest on each panel.
            const int panels = 9;
            // A span of 608 gives panels about 67.6 apart. Taking 2 off both sides of each leaves
            // slits of 4 between the cloths.
            const double w = (x1 - x0) / panels;
            for (int i = 0; i < panels; ++i) {
                cairo_new_path(cr);
                RoundedRect(cr, x0 + i * w + 2, y - 2, w - 4, 30, 3);
                Fill(cr, a);
                cairo_new_path(cr);
                Circle(cr, x0 + i * w + w / 2, y + 13, 7);
                Fill(cr, b, 0.9);
            }
            cairo_new_path(cr);
            // The rod comes last so that it covers the upper ends of the cloths.
            cairo_rectangle(cr, x0, y - 4, x1 - x0, 5);
            Fill(cr, Hex(0x5A3A2A));
            break;
        }
        case Awning::TILEROOF: {
            cairo_new_path(cr);
            cairo_move_to(cr, x0 - 6, y + 20);
            // The eaves reach 6 past both ends and hang lowest there, at y + 20. The control
            // points pull the middle up to about y + 9.5, which gives the curved roof line.
            cairo_curve_to(cr, x0 + 30, y + 6, x1 - 30, y + 6, x1 + 6, y + 20);
            cairo_line_to(cr, x1, y - 6);
            cairo_line_to(cr, x0, y - 6);
            cairo_close_path(cr);
            Fill(cr, a);
            for (double x = x0 + 6; x < x1; x += 14) {
                cairo_new_path(cr);
                Line(cr, x, y - 4, x, y + 12);
                Stroke(cr, Darker(a, 0.25), 2);
            }
            for (double x = x0 + 6; x < x1; x += 14) {
                cairo_new_path(cr);
                // Round tile ends are placed over the lower ends of the ridge lines, which stop at
                // y + 12.
                Circle(cr, x, y + 13, 4);
                Fill(cr, Lighter(a, 0.15));
            }
            break;
        }
        case Awning::TIMBER: {
            cairo_new_path(cr);
            cairo_rectangle(cr, x0, y - 4, x1 - x0, 14);
            Fill(cr, a);
            // Brackets 24 wide repeat every 40 and point downwards from the lower edge of the
            // beam; the dark line added afterwards covers the joint.
            for (double x = x0 + 8; x < x1; x += 40) {
                Poly(cr, {{x, y + 10}, {x + 24, y + 10}, {x + 12, y + 24}}, Darker(a, 0.15));
            }
            cairo_new_path(cr);
            Line(cr, x0, y + 10, x1, y + 10);
            Stroke(cr, Darker(a, 0.4), 2);
            break;
        }
        case Awning::FLAGS: {
            const Rgb flags[] = {Hex(0xE94F6B), Hex(0xF6C43E), Hex(0x2E9E8A), Hex(0x8E63D8), Hex(0xF28A1E)};
            cairo_new_path(cr);
            cairo_move_to(cr, x0, y);
            // With control points 10 lower than the ends, the cord sags 7.5 in the middle.
            cairo_curve_to(cr, x0 + 200, y + 10, x1 - 200, y + 10, x1, y);
            Stroke(cr, Hex(0x5A3A2A), 1.5);
            int i = 0;
            for (double x = x0 + 6; x < x1 - 20; x += 26, ++i) {
                // Half a sine wave gives 0 at the ends and 8 in the middle, close to the cord's
                // own sag, so the flags seem to hang from it. The value is taken once per flag,
                // which keeps its upper edge level.
                double sag = 8 * std::sin(M_PI * (x - x0) / (x1 - x0));
                cairo_new_path(cr);
                cairo_move_to(cr, x, y + sag);
                cairo_line_to(cr, x + 22, y + sag);
                cairo_line_to(cr, x + 22, y + sag + 20);
                // The middle of the lower edge is 5 higher than the corners, cutting a
                // swallowtail.
                cairo_line_to(cr, x + 11, y + sag + 15);
                cairo_line_to(cr, x, y + sag + 20);
                cairo_close_path(cr);
                Fill(cr, flags[i % 5]);
                cairo_new_path(cr);
                Circle(cr, x + 11, y + sag + 8, 3);
                Fill(cr, Hex(0xFFFFFF), 0.8);
            }
            break;
        }
        case Awning::ICICLES:
        case Awning::DRIP: {
            cairo_new_path(cr);
            cairo_rectangle(cr, x0, y - 4, x1 - x0, 10);
            Fill(cr, s.awning == Awning::ICICLES ? Hex(0xFFFFFF) : a);
            // The seed is fixed per kind, so the lengths of 8 to 22 come out the same each time
            // the awning is drawn, while icicles and drips do not share one pattern.
            Rng rng(s.awning == Awning::ICICLES ? 7 : 11);
            for (double x = x0 + 4; x < x1 - 6; x += 12) {
                double len = rng.Range(8, 22);
                cairo_new_path(cr);
                if (s.awning == Awning::ICICLES) {
                    cairo_move_to(cr, x, y + 5);
                    cairo_line_to(cr, x + 5, y + 5 + len);
                    cairo_line_to(cr, x + 10, y + 5);
                    Fill(cr, Hex(0xDDF2FF));
                } else {
                    RoundedRect(cr, x, y + 2, 8, len, 4);
                    Fill(cr, a);
                }
            }
            // Christmas lights or bunting along the edge.
            for (double x = x0 + 10; x < x1; x += 30) {
                cairo_new_path(cr);
                Circle(cr, x, y + 2, 3.5);
                // The icicle lights alternate by position. Starting from x0 = 16 they stand at 26,
                // 56, 86 and 116, whose remainders by 60 are 26, 56, 26 and 56, so they come out
                // red, green, red, green. The test relies on the spacing of 30. The drip awning
                // uses yellow throughout.
                Fill(cr,
                     s.awning == Awning::ICICLES ? (int(x) % 60 < 30 ? Hex(0xE2483D) : Hex(0x3EB86A)) : Hex(0xFFE14D));
            }
            break;
        }
    }
}

// Paints the top 64 units over the finished room, then hangs the awning from y 60 so that it falls
// in front of the wall.
void Storefront(cairo_t* cr, const TowerStore& store, const Style& s) {
    const StoreLook& l = s.look;
    // The front wall band and its cornice.
    cairo_rectangle(cr, 0, 0, 640, 64);
    Fill(cr, l.trim);
    // The lowest brick row runs from 56 to 66, so it is clipped at the band's lower edge. The
    // upper edge of the clip lies under the cornice, which is painted afterwards and ends at 7.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 6, 640, 58);
    cairo_clip(cr);
    for (double y = 8; y < 64; y += 12) {
        // Rows start at 8, 20, 32, 44 and 56. Dividing by 12 and dropping the fraction gives 0 to
        // 4, so the odd ones move left by half a brick.
        for (double x = (int(y / 12) % 2 ? -20 : 0); x < 640; x += 40) {
            cairo_new_path(cr);
            RoundedRect(cr, x + 1, y, 38, 10, 2);
            Fill(cr, Lighter(l.trim, 0.08), 0.8);
        }
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 640, 7);
    Fill(cr, Darker(l.trim, 0.3));
    // The sign board: plain, the name label is laid over it.
    // The name label is dark brown on every floor, so the board is always a light cream framed in the store's
    // colour.
    const Rgb board = Mix(Hex(0xFFF8E8), l.sign, 0.1);
    SoftShadow(cr, 22, 11, 338, 42, 8, 3, 0.25);
    // Frame, board and hairline are nested: the frame shows 4 around the board, and the thin line
    // lies 3 inside the board's edge.
    FillRoundedRect(cr, 18, 8, 344, 44, 9, Darker(l.sign, 0.15));
    FillRoundedRect(cr, 22, 12, 336, 36, 6, board);
    cairo_new_path(cr);
    RoundedRect(cr, 25, 15, 330, 30, 4);
    Stroke(cr, l.sign, 1, 0.45);
    // The emblem: the restaurant's signature dish on a round plaque.
    FillCircle(cr, 392, 31, 25, Darker(l.sign, 0.3));
    FillCircle(cr, 392, 30, 23, Lighter(l.sign, 0.85));
    // The first menu serves as the signature dish. With no menus, front() must not be called, so
    // an empty name goes along and the cuisine is the remaining hint.
    DrawDish(cr, store.menus.empty() ? std::string() : store.menus.front().name, store.cuisine, 392, 31, 40);
    // Windows of the upper storey, lit warm, or lanterns.
    for (int i = 0; i < 4; ++i) {
        const double x = 432 + i * 48;
        if (s.lanterns) {
            // At size 30 the cord starts 27 above the centre at 34, so it begins at y 7, right at
            // the lower edge of the cornice. Colours alternate from red.
            PaperLantern(cr, x + 14, 34, 30, i % 2 ? Hex(0xF6C43E) : Hex(0xE2483D));
            continue;
        }
        FillRoundedRect(cr, x, 12, 30, 36, 4, Darker(l.trim, 0.35));
        FillRoundedRect(cr, x + 3, 15, 24, 30, 3, Hex(0xFFE8A8));
        cairo_new_path(cr);
        Line(cr, x + 15, 15, x + 15, 45);
        Line(cr, x + 3, 30, x + 27, 30);
        Stroke(cr, Darker(l.trim, 0.35), 2);
    }
    DrawAwning(cr, s, 16, 624, 60);
}

// ---- the room --------------------------------------------------------------------------------------------------
void Window(cairo_t* cr, double x, double y, double w, double h, Rgb frame, Rgb sky, Rgb sky2) {
    // The frame is a larger rectangle, 4 wider all round, and the pane painted over it leaves just
    // the border visible. The sky gradient covers exactly the height of the pane.
    FillRoundedRect(cr, x - 4, y - 4, w + 8, h + 8, 6, frame);
    cairo_new_path(cr);
    RoundedRect(cr, x, y, w, h, 3);
    FillVertical(cr, y, h, sky, sky2);
}

// Paints what stands behind the clerk in a box from x 458 to 616 and y 92 to 212. The lower edge
// is the counter's top, and the counter is painted later, so shapes that hang a little lower are
// hidden by it.
void KitchenBack(cairo_t* cr, const TowerStore& store, const Style& s) {
    const StoreLook& l = s.look;
    const double x0 = 458, x1 = 616, top = 92, bottom = 212;
    // A board 150 wide and 7 thick whose upper edge is at y, so goods standing on it end at that
    // same y.
    auto shelf = [&](double y) { FillRoundedRect(cr, x0 + 4, y, x1 - x0 - 8, 7, 2, Darker(l.trim, 0.1)); };
    switch (s.kitchen) {
        case Kitchen::POTS:
        case Kitchen::STEAMERS: {
            // A stove with pots or bamboo steamers, steam rising.
            FillRoundedRect(cr, x0 + 8, top + 10, x1 - x0 - 16, 34, 6, Hex(0xB7BEC6));
            FillRoundedRect(cr, x0 + 18, top + 18, x1 - x0 - 36, 10, 4, Hex(0x8A939C));
            for (int i = 0; i < 3; ++i) {
                double cx = x0 + 34 + i * 46;
                if (s.kitchen == Kitchen::STEAMERS) {
                    // Three baskets are stacked upwards, 15 tall and 16 apart, which leaves a thin
                    // gap between them. The line added afterwards crosses each one near its
                    // middle.
                    for (int k = 0; k < 3; ++k)
                        FillRoundedRect(cr, cx - 20, bottom - 34 - k * 16, 40, 15, 4, Hex(0xD9B26A));
                    cairo_new_path(cr);
                    for (int k = 0; k < 3; ++k) Line(cr, cx - 20, bottom - 27 - k * 16, cx + 20, bottom - 27 - k * 16);
                    Stroke(cr, Hex(0xA8823E), 1.2);
                } else {
                    FillRoundedRect(cr, cx - 19, bottom - 40, 38, 32, 6, i == 1 ? l.trim : Hex(0x6E7885));
                    FillRoundedRect(cr, cx - 22, bottom - 42, 44, 6, 3, Darker(Hex(0x6E7885), 0.2));
                }
                // The steam is described in unit size, so it is moved above the pot or basket and
                // enlarged 40 times. Saving and restoring keeps that transform from reaching the
                // next one.
                cairo_save(cr);
                cairo_translate(cr, cx, bottom - 52);
                cairo_scale(cr, 40, 40);
                Steam(cr, 0, 0, 0.6);
                cairo_restore(cr);
            }
            break;
        }
        case Kitchen::OVEN: {
            cairo_new_path(cr);
            cairo_move_to(cr, x0 + 8, bottom);
            cairo_line_to(cr, x0 + 8, top + 54);
            cairo_curve_to(cr, x0 + 8, top - 6, x1 - 8, top - 6, x1 - 8, top + 54);
            cairo_line_to(cr, x1 - 8, bottom);
            cairo_close_path(cr);
            Fill(cr, Hex(0xC8643A));
            // Reuses the brick wall with a throwaway style. WallPattern reads just the two wall
            // colours and the wall kind, so the other colours may stay unset and the awning and
            // kitchen merely fill their places. Insetting the patch by 12 keeps its upper corners
            // inside the dome, whose edge is about 11 in at that height.
            WallPattern(cr, {{Hex(0xC8643A), Hex(0x9A4428)}, Wall::BRICK, s.awning, s.kitchen, false}, x0 + 12,
                        top + 40, x1 - 12, bottom);
            cairo_new_path(cr);
            cairo_move_to(cr, x0 + 40, bottom - 20);
            cairo_line_to(cr, x0 + 40, bottom - 50);
            cairo_curve_to(cr, x0 + 40, bottom - 86, x1 - 40, bottom - 86, x1 - 40, bottom - 50);
            cairo_line_to(cr, x1 - 40, bottom - 20);
            cairo_close_path(cr);
            Fill(cr, Hex(0x2E1E18));
            // Three flames stand 20 apart within the dark mouth, the middle one yellow. Their
            // outlines are open at the foot, where the fill closes them with a straight line.
            for (int i = 0; i < 3; ++i) {
                double fx = x0 + 60 + i * 20;
                cairo_new_path(cr);
                cairo_move_to(cr, fx - 9, bottom - 20);
                cairo_curve_to(cr, fx - 10, bottom - 40, fx, bottom - 44, fx, bottom - 56);
                cairo_curve_to(cr, fx + 4, bottom - 42, fx + 10, bottom - 38, fx + 9, bottom - 20);
                Fill(cr, i == 1 ? Hex(0xFFC93A) : Hex(0xF2622E));
            }
            break;
        }
        case Kitchen::BREAD:
        case Kitchen::CAKES:
        case Kitchen::TEA:
        case Kitchen::SPICES:
        case Kitchen::TUBS:
        case Kitchen::PEPPERS: {
            // Six kitchens share this grid of three shelves, at y 120, 158 and 196, with four
            // goods on each. Adding row and column picks the colour or kind, so the pattern moves
            // along by one from shelf to shelf and equal goods do not stand directly above each
            // other.
            for (int row = 0; row < 3; ++row) {
                const double y = top + 28 + row * 38;
                shelf(y);
                for (int i = 0; i < 4; ++i) {
                    const double cx = x0 + 26 + i * 36;
                    // The outer case has already narrowed the value to six kitchens; five are
                    // named here and the default draws the remaining one, PEPPERS.
                    switch (s.kitchen) {
                        case Kitchen::BREAD:
                            cairo_save(cr);
                            // Bread is drawn in unit size around its own centre, 12 above the
                            // shelf, and enlarged 30 times.
                            cairo_translate(cr, cx, y - 12);
                            cairo_scale(cr, 30, 30);
                            if ((i + row) % 2) {
                                Oval(cr, 0, 0, 0.45, 0.3, Hex(0xD08A42));
                                Curve(cr, -0.2, -0.1, -0.1, 0.1, 0.1, -0.1, 0.2, 0.1, Hex(0xF3D9A4), 0.06);
                            } else {
                                Oval(cr, 0, 0.05, 0.35, 0.28, Hex(0xE9A545));
                            }
                            cairo_restore(cr);
                            break;
                        case Kitchen::CAKES:
                            FillRoundedRect(cr, cx - 12, y - 22, 24, 22, 4, (i + row) % 2 ? Hex(0xF7B6CB) : kCream);
                            FillRoundedRect(cr, cx - 12, y - 24, 24, 6, 3, kWhite);
                            FillCircle(cr, cx, y - 27, 3.5, kBerry);
                            break;
                        case Kitchen::TEA:
                            FillRoundedRect(cr, cx - 11, y - 16, 22, 16, 6, (i + row) % 2 ? Hex(0xF6D6E2) : kWhite);
                            cairo_new_path(cr);
                            // The arc from -pi/2 to pi/2 is the right half of a circle, which
                            // forms the cup's handle.
                            cairo_arc(cr, cx + 11, y - 9, 5, -M_PI / 2, M_PI / 2);
                            Stroke(cr, Hex(0xC9B8A8), 2);
                            FillRoundedRect(cr, cx - 14, y - 3, 28, 3, 1.5, Hex(0xE2D6C6));
                            break;
                        case Kitchen::SPICES: {
                            const Rgb jars[] = {Hex(0xE2582E), Hex(0xF2C53D), Hex(0x8A5232), Hex(0x6E9A3A)};
                            FillRoundedRect(cr, cx - 10, y - 26, 20, 26, 4, Hex(0xEFF3F5));
                            // The contents are drawn inside the pale jar, 2 in from its sides. On
                            // the first shelf the colours run 0, 1, 2, 3 and on the second 1, 2,
                            // 3, 0.
                            FillRoundedRect(cr, cx - 8, y - 18, 16, 16, 3, jars[(i + row) % 4]);
                            FillRoundedRect(cr, cx - 11, y - 30, 22, 6, 2, Hex(0x9E2F5A));
                            break;
                        }
                        case Kitchen::TUBS: {
                            const Rgb tubs[] = {Hex(0xFFF3C4), Hex(0xF7B6C7), Hex(0xA8E6C8), Hex(0x8A5232)};
                            FillRoundedRect(cr, cx - 14, y - 14, 28, 14, 3, Hex(0xDCE6EC));
                            cairo_new_path(cr);
                            Ellipse(cr, cx, y - 14, 13, 7);
                            Fill(cr, tubs[(i + row) % 4]);
                            break;
                        }
                        default: {
                            // Strings of dried peppers and garlic hanging from the shelf.
                            for (int k = 0; k < 3; ++k) {
                                cairo_new_path(cr);
                                // The pieces swing 3 to the left and right in turn and end 32
                                // below the shelf's top, short of the next shelf at 38. Strings of
                                // the bottom shelf run on behind the counter.
                                Ellipse(cr, cx + (k % 2 ? 3 : -3), y + 10 + k * 8, 4, 6);
                                Fill(cr, (i % 2) ? Hex(0xD9352A) : Hex(0xF4ECD8));
                            }
                            break;
                        }
                    }
                }
            }
            break;
        }
        case Kitchen::GRILL: {
            // The hood widens downwards from 98 at the top to 146, and the fire box is 138 wide.
            Poly(cr, {{x0 + 30, top - 4}, {x1 - 30, top - 4}, {x1 - 6, top + 40}, {x0 + 6, top + 40}}, Hex(0x5B6470));
            FillRoundedRect(cr, x0 + 10, bottom - 46, x1 - x0 - 20, 40, 5, Hex(0x2E2A2A));
            // Five flames, 26 apart and alternating in colour, rise from the fire box. They come
            // before the grate so that its bars lie in front of them.
            for (int i = 0; i < 5; ++i) {
                double fx = x0 + 26 + i * 26;
                cairo_new_path(cr);
                cairo_move_to(cr, fx - 10, bottom - 44);
                cairo_curve_to(cr, fx - 12, bottom - 64, fx, bottom - 70, fx, bottom - 84);
                cairo_curve_to(cr, fx + 6, bottom - 66, fx + 12, bottom - 60, fx + 10, bottom - 44);
                Fill(cr, i % 2 ? Hex(0xFFC93A) : Hex(0xF2622E));
            }
            // The short bars and the long rail are gathered in one path and stroked together.
            cairo_new_path(cr);
            for (double x = x0 + 14; x < x1 - 10; x += 10) Line(cr, x, bottom - 48, x, bottom - 42);
            Line(cr, x0 + 12, bottom - 46, x1 - 12, bottom - 46);
            Stroke(cr, Hex(0x8A939C), 2);
            break;
        }
        case Kitchen::SEA:
        case Kitchen::CHALET:
        case Kitchen::WINDMILL:
        case Kitchen::NIGHT:
        case Kitchen::WAVE: {
            // A big window onto the restaurant's landscape.
            const double wx = x0 + 10, wy = top + 6, ww = x1 - x0 - 20, wh = 96;
            Rgb sky = Hex(0x9ED8F5), sky2 = Hex(0xDDF2FB);
            if (s.kitchen == Kitchen::NIGHT) sky = Hex(0x1E2248), sky2 = Hex(0x3A3E72);
            Window(cr, wx, wy, ww, wh, Darker(l.trim, 0.1), sky, sky2);
            // The landscapes are drawn larger than the pane, such as a mountain reaching 170
            // across a width of 138. The clip trims them, and is lifted again before the middle
            // bar is drawn.
            cairo_save(cr);
            cairo_rectangle(cr, wx, wy, ww, wh);
            cairo_clip(cr);
            if (s.kitchen == Kitchen::SEA || s.kitchen == Kitchen::WAVE) {
                cairo_new_path(cr);
                cairo_rectangle(cr, wx, wy + 56, ww, 40);
                Fill(cr, Hex(0x2E7FC4));
                // Upper half circles 24 apart with radius 12 meet end to end, forming an unbroken
                // line of foam just below the horizon.
                for (double x = wx - 10; x < wx + ww; x += 24) {
                    cairo_new_path(cr);
                    cairo_arc(cr, x + 12, wy + 60, 12, M_PI, 2 * M_PI);
                    Stroke(cr, kWhite, 3);
                }
                FillCircle(cr, wx + ww - 28, wy + 24, 12, Hex(0xFFD24A));
                if (s.kitchen == Kitchen::SEA) {
                    Poly(cr, {{wx + 30, wy + 56}, {wx + 50, wy + 26}, {wx + 50, wy + 56}}, kWhite);
                    Poly(cr, {{wx + 18, wy + 58}, {wx + 62, wy + 58}, {wx + 56, wy + 66}, {wx + 24, wy + 66}},
                         Hex(0xB8502E));
                }
            } else if (s.kitchen == Kitchen::CHALET) {
                Poly(cr, {{wx - 10, wy + wh}, {wx + 40, wy + 24}, {wx + 90, wy + wh}}, Hex(0x8AA4C0));
                Poly(cr, {{wx + 40, wy + wh}, {wx + 100, wy + 14}, {wx + 170, wy + wh}}, Hex(0x6E88A8));
                // The caps repeat the peaks' tips with nearly the same slopes, so they have to
                // move along with the mountains.
                Poly(cr, {{wx + 88, wy + 30}, {wx + 100, wy + 14}, {wx + 112, wy + 30}}, kWhite);
                Poly(cr, {{wx + 32, wy + 36}, {wx + 40, wy + 24}, {wx + 48, wy + 36}}, kWhite);
            } else if (s.kitchen == Kitchen::WINDMILL) {
                cairo_new_path(cr);
                cairo_rectangle(cr, wx, wy + 72, ww, 30);
                Fill(cr, Hex(0x8DC63F));
                Poly(cr, {{wx + 60, wy + 76}, {wx + 68, wy + 34}, {wx + 82, wy + 34}, {wx + 90, wy + 76}},
                     Hex(0xF4ECD8));
                for (int k = 0; k < 4; ++k) {
                    // Each sail turns about the hub on its own. Without restoring, the next turn
                    // would be added to the last; this way the four stand a quarter turn apart,
                    // all tilted by 0.4 radians.
                    cairo_save(cr);
                    cairo_translate(cr, wx + 75, wy + 36);
                    cairo_rotate(cr, k * M_PI / 2 + 0.4);
                    FillRoundedRect(cr, 2, -5, 34, 10, 2, Hex(0xB8643A));
                    cairo_restore(cr);
                }
                FillCircle(cr, wx + 75, wy + 36, 4, Hex(0x5A3A2A));
            } else {
                FillCircle(cr, wx + ww - 34, wy + 28, 14, Hex(0xFFF1B0));
                // A disc in the upper sky colour, shifted right and up, bites into the moon and
                // leaves a crescent. It has to keep the colour given to sky for the night view.
                FillCircle(cr, wx + ww - 28, wy + 24, 12, Hex(0x1E2248));
                for (int k = 0; k < 6; ++k) {
                    Rng rng(uint32_t(k + 3));
                    cairo_new_path(cr);
                    // Stars stay within 78 of the left edge of the pane, while the moon begins at
                    // 90, so they do not touch.
                    StarPath(cr, wx + rng.Range(8, ww - 60), wy + rng.Range(8, 60), 3, 1.2, 4);
                    Fill(cr, kWhite, 0.8);
                }
                // House tops step through 60, 48 and 36 below the window's top. With a height of
                // 60 even the tallest ones just reach the lower edge at 96, so a smaller height
                // would leave sky under them.
                for (int k = 0; k < 5; ++k)
                    FillRoundedRect(cr, wx + k * 30, wy + 60 - (k % 3) * 12, 26, 60, 2, Hex(0x15183A));
            }
            cairo_restore(cr);
            cairo_new_path(cr);
            Line(cr, wx + ww / 2, wy, wx + ww / 2, wy + wh);
            Stroke(cr, Darker(l.trim, 0.1), 4);
            if (s.kitchen == Kitchen::SEA) {
                // A lifebuoy on the wall below.
                cairo_new_path(cr);
                Circle(cr, x1 - 30, bottom - 12, 12);
                Stroke(cr, kWhite, 7);
                cairo_new_path(cr);
                for (int k = 0; k < 4; ++k) cairo_arc(cr, x1 - 30, bottom - 12, 12, k * M_PI / 2, k * M_PI / 2 + 0.5);
                Stroke(cr, Hex(0xE2483D), 7);
            }
            break;
        }
        case Kitchen::CACTUS: {
            for (int i = 0; i < 2; ++i) {
                // Two plants, 80 apart. Each arm consists of an upright bar and a crossbar that
                // reaches into the trunk, and the left arm sits lower than the right.
                const double cx = x0 + 40 + i * 80, base = bottom - 4;
                FillRoundedRect(cr, cx - 18, base - 26, 36, 26, 4, Hex(0xC9743A));
                FillRoundedRect(cr, cx - 10, base - 100, 20, 80, 10, Hex(0x4E9A4A));
                FillRoundedRect(cr, cx - 32, base - 76, 14, 32, 7, Hex(0x4E9A4A));
                FillRoundedRect(cr, cx - 32, base - 50, 26, 12, 6, Hex(0x4E9A4A));
                FillRoundedRect(cr, cx + 18, base - 90, 14, 34, 7, Hex(0x4E9A4A));
                FillRoundedRect(cr, cx + 6, base - 64, 26, 12, 6, Hex(0x4E9A4A));
                FillCircle(cr, cx, base - 102, 6, Hex(0xE94F6B));
            }
            break;
        }
        case Kitchen::NEON: {
            FillRoundedRect(cr, x0 + 8, top + 4, x1 - x0 - 16, 70, 10, Hex(0x2E3A4E));
            // The sign shows this fixed dish whatever the store has on its menu. The pink tube is
            // stroked afterwards, so it stays on top of the picture.
            DrawDish(cr, "Classic Cheeseburger", Cuisine::BURGER, (x0 + x1) / 2, top + 40, 58);
            cairo_new_path(cr);
            RoundedRect(cr, x0 + 14, top + 10, x1 - x0 - 28, 58, 8);
            Stroke(cr, Hex(0xFF6FAE), 2.5);
            // A milkshake on the back bar.
            FillRoundedRect(cr, x0 + 24, bottom - 44, 22, 38, 5, Hex(0xF7B6C7));
            FillCircle(cr, x0 + 35, bottom - 46, 11, kWhite);
            FillRoundedRect(cr, x1 - 50, bottom - 40, 28, 34, 4, Hex(0xE2483D));
            break;
        }
        case Kitchen::PUMPKINS: {
            for (int i = 0; i < 3; ++i) {
                cairo_save(cr);
                // The middle pumpkin is lifted by 30, so the three form a small pile. Each is
                // drawn in unit size and enlarged 44 times.
                cairo_translate(cr, x0 + 34 + i * 46, bottom - 22 - (i == 1 ? 30 : 0));
                cairo_scale(cr, 44, 44);
                // Ribs go from the outside to the centre, so nearer ones overlap farther ones and
                // the bright middle ends up in front. The outer ribs are also slightly narrower,
                // 0.32 against 0.4.
                for (int k : {-2, 2, -1, 1, 0})
                    Oval(cr, k * 0.24, 0, 0.4 - std::abs(k) * 0.04, 0.36, k == 0 ? Hex(0xF58A1F) : Hex(0xE9771A));
                Poly(cr, {{-0.2, -0.08}, {-0.08, -0.08}, {-0.14, -0.18}}, Hex(0xFFE14D));
                Poly(cr, {{0.08, -0.08}, {0.2, -0.08}, {0.14, -0.18}}, Hex(0xFFE14D));
                Poly(cr, {{-0.22, 0.08}, {0.22, 0.08}, {0.0, 0.18}}, Hex(0xFFE14D));
                Box(cr, -0.03, -0.5, 0.06, 0.14, 0.02, Hex(0x4F7A2A));
                cairo_restore(cr);
            }
            // Two bats above the pile, the right one 12 lower than the left.
            for (int i = 0; i < 2; ++i) {
                const double bx = x0 + 40 + i * 80, by = top + 14 + i * 12;
                cairo_new_path(cr);
                cairo_move_to(cr, bx - 16, by);
                cairo_curve_to(cr, bx - 10, by - 8, bx - 4, by - 2, bx, by + 2);
                cairo_curve_to(cr, bx + 4, by - 2, bx + 10, by - 8, bx + 16, by);
                cairo_curve_to(cr, bx + 8, by + 2, bx + 4, by + 8, bx, by + 6);
                cairo_curve_to(cr, bx - 4, by + 8, bx - 8, by + 2, bx - 16, by);
                Fill(cr, Hex(0x1E1430));
            }
            break;
        }
        case Kitchen::TREE: {
            const double cx = (x0 + x1) / 2;
            // The tiers widen downwards, with half widths of 30, 48 and 66. They are 46 high but
            // 34 apart, so each overlaps the one before by 12 and no gap shows between them.
            for (int k = 0; k < 3; ++k) {
                const double y = top + 8 + k * 34, w = 30 + k * 18;
                Poly(cr, {{cx, y}, {cx + w, y + 46}, {cx - w, y + 46}}, Hex(0x2E8A4E));
            }
            FillRoundedRect(cr, cx - 8, bottom - 16, 16, 14, 2, Hex(0x8A5A3A));
            cairo_new_path(cr);
            StarPath(cr, cx, top + 6, 10, 4.5, 5);
            Fill(cr, Hex(0xFFD24A));
            const Rgb balls[] = {Hex(0xE2483D), Hex(0xFFD24A), Hex(0x4AA8FF)};
            for (int k = 0; k < 9; ++k) {
                Rng rng(uint32_t(k * 31 + 5));
                // The sideways spread grows with the distance from the top, as the tree does: 60
                // below the top a ball may lie up to 60 * 0.62 * 0.8, about 30, from the middle.
                double y = rng.Range(top + 30, bottom - 26), half = (y - top) * 0.62;
                FillCircle(cr, cx + rng.Range(-half, half) * 0.8, y, 4, balls[k % 3]);
            }
            for (int i = 0; i < 2; ++i) {
                // The parcels are 20 wide and begin 56 left and 36 right of the trunk, so they
                // stand evenly on both sides. Each ribbon is a strip 4 wide at the parcel's
                // centre.
                const double gx = cx - 56 + i * 92;
                FillRoundedRect(cr, gx, bottom - 24, 20, 20, 3, i ? Hex(0x4AA8FF) : Hex(0xE2483D));
                FillRoundedRect(cr, gx + 8, bottom - 24, 4, 20, 0, Hex(0xFFD24A));
            }
            break;
        }
    }
}

// Covers everything between x0 and x1 from y 212 to the bottom of the picture, which is what hides
// the lower ends of the kitchen.
void Counter(cairo_t* cr, const Style& s, double x0, double x1) {
    const StoreLook& l = s.look;
    const double top = 212;
    SoftShadow(cr, x0, top + 4, x1 - x0, 10, 2, 4, 0.2);
    cairo_new_path(cr);
    // The front starts 10 below the counter's top, and the slab painted later is 14 thick, so the
    // joint between them is covered.
    cairo_rectangle(cr, x0, top + 10, x1 - x0, 300 - top - 10);
    Fill(cr, l.floor);
    // Panels on the counter front.
    const double pw = 56;
    // Just whole panels are placed. Between 16 and 624 that makes nine, starting at x 26 and
    // ending at 594, because a tenth would pass the margin of 6.
    for (double x = x0 + 10; x + pw <= x1 - 6; x += pw + 8) {
        FillRoundedRect(cr, x, top + 24, pw, 300 - top - 36, 5, Lighter(l.floor, 0.14));
        cairo_new_path(cr);
        // The moulding lies 5 inside the panel on all sides: its height of 42 is the panel's 52
        // less 10.
        RoundedRect(cr, x + 5, top + 29, pw - 10, 300 - top - 46, 4);
        Stroke(cr, Darker(l.floor, 0.2), 1.2, 0.7);
    }
    FillRoundedRect(cr, x0 - 4, top, x1 - x0 + 8, 14, 4, Lighter(l.trim, 0.2));
    cairo_new_path(cr);
    Line(cr, x0 - 2, top + 13, x1 + 2, top + 13);
    Stroke(cr, Darker(l.trim, 0.3), 2);
}

// The order matters here: wall, shade, kitchen, wash, shelf, counter, pillars. Each step hides
// loose ends of an earlier one, and the wash has to come after the kitchen and before the shelf to
// dim the one without the other.
void Room(cairo_t* cr, const TowerStore& store, const Style& s) {
    const StoreLook& l = s.look;
    WallPattern(cr, s, 16, 64, 624, 300);
    // Picture rail and a soft shade under the awning.
    cairo_rectangle(cr, 16, 64, 608, 30);
    FillVertical(cr, 64, 30, {0, 0, 0}, {0, 0, 0}, 0.0);
    cairo_new_path(cr);
    cairo_rectangle(cr, 16, 64, 608, 26);
    // The shade fades from 0.22 at y 64 towards nothing at 96. The filled rectangle ends at 90,
    // where about 0.04 is left, so the lower edge is hardly visible.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 64, 0, 96);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    KitchenBack(cr, store, s);
    // The kitchen stays behind the clerk and the fifth menu: a light wash of the wall colour keeps it quiet.
    cairo_new_path(cr);
    // The area is the kitchen's box with a margin of 2 at the sides and 6 at the top, ending at
    // the counter. Changing the box in KitchenBack means changing these numbers too.
    cairo_rectangle(cr, 456, 86, 162, 126);
    Fill(cr, l.wall, 0.3);
    // The menu shelf: a plank with brackets; five icons stand on it.
    FillRoundedRect(cr, 20, kShelfY, 600, 9, 3, Darker(l.trim, 0.05));
    // A lighter strip over the plank's upper edge, from 2 above it to 2 below, makes the board
    // look lit from above.
    FillRoundedRect(cr, 20, kShelfY - 2, 600, 4, 2, Lighter(l.trim, 0.25));
    // Brackets stand halfway between the icons, such as 140 between 80 and 200, so the icons'
    // middles stay clear.
    for (double x : {140.0, 260.0, 380.0, 500.0})
        Poly(cr, {{x - 7, kShelfY + 9}, {x + 7, kShelfY + 9}, {x, kShelfY + 17}}, Darker(l.trim, 0.25));
    Counter(cr, s, 16, 624);
    // Pillars framing the floor.
    for (double x : {0.0, 624.0}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x, 60, 16, 240);
        Fill(cr, Darker(l.trim, 0.12));
        cairo_new_path(cr);
        cairo_rectangle(cr, x + 3, 60, 4, 240);
        Fill(cr, Lighter(l.trim, 0.15), 0.7);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 294, 640, 6);
    Fill(cr, Darker(l.trim, 0.4));
}

}  // namespace

// Gives other code the palette without the rest of the style. The reference points into the static
// table, so it stays valid, and any change to a row reaches all users of that cuisine.
const StoreLook& LookOf(Cuisine c) {
    return StyleOf(c).look;
}

void DrawFloor(cairo_t* cr, const TowerStore& store) {
    const Style& s = StyleOf(store.cuisine);
    // The room goes first because the awning belongs to the storefront but hangs down over the
    // room, and because the storefront band covers the pillars' tops between y 60 and 64.
    Room(cr, store, s);
    Storefront(cr, store, s);
}

// ---- the clerk -------------------------------------------------------------------------------------------------
void DrawClerk(cairo_t* cr, const TowerStore& store, double w, double h, bool wave) {
    // Paints the clerk from the feet up, with the head over the body and the hat over the hair.
    // Clothes come from the cuisine's row, while skin and hair come from the store's sid, so the
    // same store gets the same clerk each time.
    const Style& s = StyleOf(store.cuisine);
    const StoreLook& l = s.look;
    const Rgb skins[] = {Hex(0xFBD8BC), Hex(0xEDBB94), Hex(0xC98E66), Hex(0x9A6444), Hex(0xF6CFA8)};
    const Rgb hairs[] = {Hex(0x3A2418), Hex(0x6E3E22), Hex(0x1E1E24), Hex(0xC97A3A), Hex(0x8A5A3A), Hex(0xE8C07A)};
    const int n = store.sid;
    // Picks by remainder, so sid must not be negative. Sid 8 gives skin 3 and, from 56 % 6, hair
    // 2. Five skins and six hair colours share no factor, so the pairs repeat only after 30
    // stores.
    const Rgb skin = skins[n % 5], hair = hairs[(n * 7) % 6];
    // The shirt is a pale version of the apron's colour, so one table entry sets both.
    const Rgb shirt = Lighter(l.apron, 0.75), apron = l.apron;
    cairo_save(cr);
    // All coordinates below belong to a figure 90 wide and 140 high. The two directions scale
    // separately, so a w and h in another proportion stretch the clerk.
    cairo_scale(cr, w / 90.0, h / 140.0);
    // Shadow at the feet.
    cairo_new_path(cr);
    Ellipse(cr, 45, 134, 26, 5);
    Fill(cr, {0, 0, 0}, 0.16);
    // Legs and shoes.
    FillRoundedRect(cr, 33, 104, 10, 26, 4, Hex(0x3A3A48));
    FillRoundedRect(cr, 47, 104, 10, 26, 4, Hex(0x3A3A48));
    FillRoundedRect(cr, 28, 126, 16, 8, 4, Hex(0x2A2A2A));
    FillRoundedRect(cr, 44, 126, 16, 8, 4, Hex(0x2A2A2A));
    // Body and apron.
    cairo_new_path(cr);
    RoundedRect(cr, 25, 62, 40, 48, 14);
    Ink(cr, shirt, 1.6);
    cairo_new_path(cr);
    RoundedRect(cr, 29, 72, 32, 40, 8);
    Ink(cr, apron, 1.4);
    // A lighter patch on the apron serves as its pocket.
    FillRoundedRect(cr, 36, 88, 18, 10, 3, Lighter(apron, 0.25));
    // Arms: the far one down, the near one down or waving.
    FillRoundedRect(cr, 18, 66, 11, 34, 5, shirt);
    FillCircle(cr, 23, 101, 5.5, skin);
    if (wave) {
        cairo_save(cr);
        // The arm is drawn hanging down from the shoulder at (66, 68) and then turned by -2.5
        // radians. That carries the hand from 32 below the shoulder to about 19 right of it and 26
        // above, so it is raised beside the head.
        cairo_translate(cr, 66, 68);
        cairo_rotate(cr, -2.5);
        FillRoundedRect(cr, -5, 0, 11, 30, 5, shirt);
        FillCircle(cr, 0, 32, 6, skin);
        cairo_restore(cr);
    } else {
        FillRoundedRect(cr, 61, 66, 11, 34, 5, shirt);
        FillCircle(cr, 66, 101, 5.5, skin);
    }
    // Head, facing a little to the left.
    FillCircle(cr, 45, 42, 22, skin);
    cairo_new_path(cr);
    // The hair follows the upper half of a circle slightly larger than the head, from the left
    // side to the right. The two curves then come back across the forehead, meeting at (45, 28),
    // and leave the face free.
    cairo_arc(cr, 45, 42, 22.5, M_PI * 1.0, M_PI * 2.0);
    cairo_curve_to(cr, 66, 32, 58, 26, 45, 28);
    cairo_curve_to(cr, 34, 26, 26, 32, 22.5, 42);
    Fill(cr, hair);
    // Clerks with an odd sid get an extra lock of hair at the right side of the head.
    if (n % 2) {
        cairo_new_path(cr);
        Ellipse(cr, 64, 46, 6, 12);
        Fill(cr, hair);
    }
    // The eyes are centred on 43.5 while the head is centred on 45, which turns the face a little
    // to the left. The highlights sit up and to the left in both.
    FillCircle(cr, 37, 44, 2.6, Hex(0x2A1E18));
    FillCircle(cr, 50, 44, 2.6, Hex(0x2A1E18));
    FillCircle(cr, 36.2, 43.2, 0.9, kWhite);
    FillCircle(cr, 49.2, 43.2, 0.9, kWhite);
    cairo_new_path(cr);
    // With y pointing down, angles from 0.2 to pi - 0.2 follow the lower part of the circle, so
    // the mouth curves into a smile.
    cairo_arc(cr, 43, 50, 5, 0.2, M_PI - 0.2);
    Stroke(cr, Hex(0x8A3A2A), 1.6);
    FillCircle(cr, 31, 51, 3.5, Hex(0xF28E8E), 0.5);
    FillCircle(cr, 56, 51, 3.5, Hex(0xF28E8E), 0.5);
    // The hat of the trade.
    switch (store.cuisine) {
        case Cuisine::BAKERY:
        case Cuisine::PIZZERIA:
        case Cuisine::SOUP:
        case Cuisine::GRILL:
        case Cuisine::FONDUE:
        case Cuisine::PATISSERIE:
        case Cuisine::CURRY:
        case Cuisine::TAPAS:
            // The chef's hat is white whatever the row's hat colour says.
            FillRoundedRect(cr, 28, 18, 34, 10, 3, kWhite);
            cairo_new_path(cr);
            Circle(cr, 34, 12, 9);
            Circle(cr, 45, 8, 10);
            Circle(cr, 56, 12, 9);
            Fill(cr, kWhite);
            cairo_new_path(cr);
            // The puffs are as white as the band and overlap it, so its outline is drawn after
            // them; otherwise the two would melt into one shape.
            RoundedRect(cr, 28, 18, 34, 10, 3);
            Stroke(cr, Hex(0xC9CED6), 1.2);
            break;
        case Cuisine::CREPERIE:
            cairo_new_path(cr);
            // The small negative angle tilts the beret, raising its right side.
            Ellipse(cr, 45, 22, 21, 7, -0.12);
            Fill(cr, l.hat);
            FillCircle(cr, 46, 14, 2.5, l.hat);
            break;
        case Cuisine::HALLOWEEN:
            Poly(cr, {{26, 26}, {64, 26}, {52, -2}}, Hex(0x2E1E44));
            cairo_new_path(cr);
            // The brim is drawn over the foot of the cone, and the orange band then goes over
            // both.
            Ellipse(cr, 45, 26, 26, 5);
            Fill(cr, Hex(0x2E1E44));
            FillRoundedRect(cr, 32, 20, 26, 5, 1, Hex(0xF58A1F));
            break;
        case Cuisine::CHRISTMAS:
            Poly(cr, {{24, 28}, {66, 28}, {60, 8}, {40, 2}}, Hex(0xD8303A));
            FillRoundedRect(cr, 22, 24, 46, 9, 4.5, kWhite);
            FillCircle(cr, 64, 10, 5, kWhite);
            break;
        case Cuisine::BURGER:
        case Cuisine::ICECREAM:
        case Cuisine::TAQUERIA:
        case Cuisine::SEAFOOD:
            cairo_new_path(cr);
            // The cap is an upper half disc of radius 20. Its peak runs from x 14 to 46 and so
            // sticks out to the left, the way the clerk faces.
            cairo_arc(cr, 45, 28, 20, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            // A white hat colour is replaced by the apron's colour, so the cap does not come out
            // plain white. Of the four cuisines here that applies to the seafood shack, whose cap
            // turns blue.
            Fill(cr, Same(l.hat, kWhite) ? apron : l.hat);
            FillRoundedRect(cr, 14, 24, 32, 6, 3, Same(l.hat, kWhite) ? apron : l.hat);
            break;
        case Cuisine::TEA:
            cairo_new_path(cr);
            Ellipse(cr, 45, 24, 20, 6);
            Fill(cr, l.hat);
            FillRoundedRect(cr, 28, 22, 34, 4, 2, Hex(0xD9668E));
            break;
        default:
            // A headband knotted at the side.
            FillRoundedRect(cr, 22, 26, 46, 7, 3, Same(l.apron, Hex(0x1E1E2E)) ? kWhite : l.apron);
            Poly(cr, {{66, 28}, {74, 22}, {72, 32}}, Same(l.apron, Hex(0x1E1E2E)) ? kWhite : l.apron);
            break;
    }
    // Undoes the scaling to 90 by 140, so the caller gets its own coordinates back.
    cairo_restore(cr);
}

}  // namespace artgen
