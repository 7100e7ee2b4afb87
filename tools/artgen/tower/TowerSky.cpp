// The sky behind the tower for each theme, the roof on its top floor and the title sign.
#include <cmath>
#include <string>

#include "Shapes.h"
#include "tower/MenusParts.h"
#include "tower/TowerArt.h"

namespace artgen {

namespace {
using namespace dish;

// Paints three layered cairo pictures: a backdrop picked by theme number, a roof strip and a
// marquee sign. The backdrop is built from back to front, with small helpers for clouds, hills,
// buildings, trees, bats and the moon, so later layers hide the feet of earlier ones. The helpers
// take position, size and colour and keep nothing between calls; the random ones start from a seed
// given by the caller or from the loop index. A cloud joins its puffs and flat base in one path
// with a single fill, so a translucent cloud does not get denser where the shapes overlap.
void CloudAt(cairo_t* cr, double x, double y, double s, Rgb c, double alpha) {
    cairo_new_path(cr);
    Circle(cr, x, y, s * 0.5);
    Circle(cr, x + s * 0.55, y + s * 0.1, s * 0.38);
    Circle(cr, x - s * 0.55, y + s * 0.14, s * 0.34);
    RoundedRect(cr, x - s * 0.9, y + s * 0.05, s * 1.85, s * 0.45, s * 0.22);
    Fill(cr, c, alpha);
}

// Builds a closed silhouette down to h, so a ridge also covers whatever was painted below it. The
// control points lift each hump 0.6 to 1.0 of height above base, but a cubic reaches just three
// quarters of that: height 80 gives crests roughly 36 to 60 above base.
void Hills(cairo_t* cr, double w, double h, double base, double height, Rgb c, uint32_t seed) {
    Rng rng(seed);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, base);
    double x = 0;
    // The last hump may end past w. The closing edge then runs from there back to (w, h), outside
    // the picture, so no gap opens at the right side.
    while (x < w) {
        double step = rng.Range(120, 220);
        cairo_curve_to(cr, x + step * 0.3, base - height * rng.Range(0.6, 1.0), x + step * 0.7,
                       base - height * rng.Range(0.6, 1.0), x + step, base - rng.Range(-10, 10));
        x += step;
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    Fill(cr, c);
}

// Draws all buildings from one random sequence. The number of draws depends on the building's
// size, so changing a range or adding a draw alters every building to the right of it. Widths of
// 36 to 64 against steps of 44 to 70 leave some buildings overlapping and others with gaps.
void Skyline(cairo_t* cr, double w, double base, Rgb c, Rgb windows, uint32_t seed, double alpha) {
    Rng rng(seed);
    for (double x = -10; x < w; x += rng.Range(44, 70)) {
        const double bw = rng.Range(36, 64), bh = rng.Range(80, 220);
        cairo_new_path(cr);
        // The body goes 4 below base so that a layer drawn in front can cover its lower edge.
        cairo_rectangle(cr, x, base - bh, bw, bh + 4);
        Fill(cr, c, alpha);
        if (rng.Unit() < 0.3) {
            cairo_new_path(cr);
            cairo_rectangle(cr, x + bw / 2 - 2, base - bh - 18, 4, 18);
            Fill(cr, c, alpha);
        }
        // Windows keep 12 clear of the roof and stop 10 above base. A building 36 wide and 80 high
        // gets 2 columns and 4 rows of places, one 64 by 220 gets 5 columns and 11 rows, and each
        // place is lit with a chance of 0.55.
        for (double wy = base - bh + 12; wy < base - 10; wy += 18)
            for (double wx = x + 7; wx < x + bw - 8; wx += 12)
                if (rng.Unit() < 0.55) {
                    cairo_new_path(cr);
                    cairo_rectangle(cr, wx, wy, 5, 8);
                    Fill(cr, windows, alpha * 0.8);
                }
    }
}

// Stacks three triangles, widest at the bottom, over a short trunk. Tiers are 0.45 s tall but only
// 0.3 s apart, so they overlap, and the tip ends 1.2 s above base: a size of 150 makes a tree 180
// high.
void Pine(cairo_t* cr, double x, double base, double s, Rgb c, bool snow) {
    FillRoundedRect(cr, x - s * 0.08, base - s * 0.2, s * 0.16, s * 0.22, 1, Hex(0x5A3A2A));
    for (int k = 0; k < 3; ++k) {
        const double y = base - s * (0.15 + k * 0.3), hw = s * (0.45 - k * 0.1);
        cairo_new_path(cr);
        cairo_move_to(cr, x - hw, y);
        cairo_line_to(cr, x, y - s * 0.45);
        cairo_line_to(cr, x + hw, y);
        cairo_close_path(cr);
        Fill(cr, c);
        if (snow) {
            cairo_new_path(cr);
            // At 0.25 s above the tier's foot the slope has narrowed to about 0.44 of its half
            // width, so a factor of 0.45 makes the snow cap follow the edges of the tier.
            cairo_move_to(cr, x - hw * 0.45, y - s * 0.25);
            cairo_line_to(cr, x, y - s * 0.45);
            cairo_line_to(cr, x + hw * 0.45, y - s * 0.25);
            cairo_curve_to(cr, x + hw * 0.2, y - s * 0.2, x - hw * 0.2, y - s * 0.28, x - hw * 0.45, y - s * 0.25);
            Fill(cr, Hex(0xFFFFFF));
        }
    }
}

// The trunk and three branches are separate open subpaths, each begun with a move on the trunk
// line, and share one stroke whose width grows with s: 7.5 for a tree of size 150.
void BareTree(cairo_t* cr, double x, double base, double s, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, base);
    cairo_line_to(cr, x, base - s * 0.6);
    cairo_move_to(cr, x, base - s * 0.35);
    cairo_curve_to(cr, x - s * 0.1, base - s * 0.5, x - s * 0.3, base - s * 0.55, x - s * 0.36, base - s * 0.8);
    cairo_move_to(cr, x, base - s * 0.5);
    cairo_curve_to(cr, x + s * 0.1, base - s * 0.6, x + s * 0.3, base - s * 0.7, x + s * 0.3, base - s * 0.95);
    cairo_move_to(cr, x, base - s * 0.6);
    cairo_line_to(cr, x - s * 0.05, base - s);
    Stroke(cr, c, s * 0.05);
}

// One closed outline from the left wing tip along the top to the right tip and back underneath.
// The size s is half the wingspan.
void Bat(cairo_t* cr, double x, double y, double s, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - s, y);
    cairo_curve_to(cr, x - s * 0.6, y - s * 0.5, x - s * 0.3, y - s * 0.1, x, y + s * 0.1);
    cairo_curve_to(cr, x + s * 0.3, y - s * 0.1, x + s * 0.6, y - s * 0.5, x + s, y);
    cairo_curve_to(cr, x + s * 0.6, y + s * 0.1, x + s * 0.4, y + s * 0.4, x, y + s * 0.35);
    cairo_curve_to(cr, x - s * 0.4, y + s * 0.4, x - s * 0.6, y + s * 0.1, x - s, y);
    Fill(cr, c);
}

// The halo fades from the disc's rim out to 2.6 r, so a moon of radius 70 glows out to 182. The
// disc is painted afterwards and hides the evenly tinted inside of the gradient.
void Moon(cairo_t* cr, double x, double y, double r, Rgb c, Rgb glow) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, r, x, y, r * 2.6);
    cairo_pattern_add_color_stop_rgba(p, 0, glow.r, glow.g, glow.b, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, glow.r, glow.g, glow.b, 0);
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    Circle(cr, x, y, r * 2.6);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so releasing it here is fine, and
    // needed to avoid a leak.
    cairo_pattern_destroy(p);
    FillCircle(cr, x, y, r, c);
    FillCircle(cr, x - r * 0.3, y - r * 0.2, r * 0.18, Darker(c, 0.08));
    FillCircle(cr, x + r * 0.35, y + r * 0.3, r * 0.12, Darker(c, 0.08));
    FillCircle(cr, x + r * 0.1, y - r * 0.45, r * 0.09, Darker(c, 0.08));
}
}  // namespace

// Themes 1000 and 2000 paint their own scene and return; any other number falls through to the
// daytime street. The rectangle set up before the tests is the path that the first FillVertical of
// each scene fills, so nothing may clear it in between.
void DrawSky(cairo_t* cr, int theme, double w, double h) {
    const double ground = h - 70;
    cairo_rectangle(cr, 0, 0, w, h);
    if (theme == 1000) {
        FillVertical(cr, 0, h, Hex(0x1A0E34), Hex(0x6A3A8A));
        // Each star has its own generator seeded from its index, so changing the count leaves the
        // existing stars where they are. The same scheme places the bats, snowflakes, scattered
        // pines and daytime clouds.
        for (int i = 0; i < 90; ++i) {
            Rng rng(uint32_t(i * 131 + 7));
            FillCircle(cr, rng.Range(0, w), rng.Range(0, h * 0.7), rng.Range(0.8, 2.2), Hex(0xFFF4D0),
                       rng.Range(0.4, 0.9));
        }
        Moon(cr, w * 0.72, h * 0.14, 70, Hex(0xFFE9A8), Hex(0xFFD27A));
        for (int i = 0; i < 7; ++i) {
            Rng rng(uint32_t(i * 53 + 1));
            Bat(cr, rng.Range(40, w - 40), rng.Range(h * 0.06, h * 0.5), rng.Range(10, 20), Hex(0x120A22));
        }
        CloudAt(cr, w * 0.2, h * 0.3, 70, Hex(0xB89AD8), 0.25);
        CloudAt(cr, w * 0.8, h * 0.42, 60, Hex(0xB89AD8), 0.2);
        // This far ridge is filled down to h, so hillside rather than sky lies behind the skyline,
        // whose buildings end at ground - 36.
        Hills(cr, w, h, ground - 120, 80, Hex(0x3A2058), 3);
        Skyline(cr, w, ground - 40, Hex(0x2A1844), Hex(0xF5A03A), 17, 1.0);
        Hills(cr, w, h, ground - 10, 40, Hex(0x24123A), 5);
        // The tree feet reach 4 below the ground line and are cut off cleanly by the ground
        // rectangle that follows.
        for (double x : {60.0, 560.0}) BareTree(cr, x, ground + 4, 150, Hex(0x120A22));
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, ground, w, h - ground);
        Fill(cr, Hex(0x2A1A3A));
        for (int i = 0; i < 5; ++i) {
            const double x = 40 + i * 140, y = ground + 34;
            // The side lobes come first and the middle one last, so the brighter centre lies on
            // top.
            for (int k : {-1, 1, 0}) {
                cairo_new_path(cr);
                Ellipse(cr, x + k * 8, y, 14, 12);
                Fill(cr, k == 0 ? Hex(0xF58A1F) : Hex(0xE0701A));
            }
            Poly(cr, {{x - 7, y - 2}, {x - 2, y - 2}, {x - 4.5, y - 7}}, Hex(0xFFE14D));
            Poly(cr, {{x + 2, y - 2}, {x + 7, y - 2}, {x + 4.5, y - 7}}, Hex(0xFFE14D));
            FillRoundedRect(cr, x - 1.5, y - 16, 3, 6, 1, Hex(0x4F7A2A));
        }
        return;
    }
    if (theme == 2000) {
        FillVertical(cr, 0, h, Hex(0x14204A), Hex(0x6A8CC8));
        Moon(cr, w * 0.24, h * 0.12, 46, Hex(0xF4F6FF), Hex(0xBFD4FF));
        for (int i = 0; i < 160; ++i) {
            Rng rng(uint32_t(i * 89 + 3));
            const double x = rng.Range(0, w), y = rng.Range(0, h - 60), r = rng.Range(1.2, 3.6);
            // Radii run from 1.2 to 3.6, so the top sixth of the range becomes a sparkle and the
            // rest plain dots. The flakes precede the hills, which hide the ones that fall low.
            if (r > 3.2) {
                cairo_new_path(cr);
                SparklePath(cr, x, y, r * 1.6);
                Fill(cr, Hex(0xFFFFFF), 0.8);
            } else {
                FillCircle(cr, x, y, r, Hex(0xFFFFFF), rng.Range(0.5, 0.95));
            }
        }
        Hills(cr, w, h, ground - 130, 90, Hex(0xC8DAF2), 9);
        // These pines stand on the far ridge, between the two Hills calls, so the nearer slope can
        // overlap them.
        for (int i = 0; i < 9; ++i) {
            Rng rng(uint32_t(i * 17 + 2));
            Pine(cr, rng.Range(0, w), ground - 90 + rng.Range(-20, 10), rng.Range(60, 90), Hex(0x2E6A5A), true);
        }
        Hills(cr, w, h, ground - 30, 50, Hex(0xE8F1FB), 13);
        for (double x : {40.0, 600.0}) Pine(cr, x, ground + 6, 150, Hex(0x24584A), true);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, ground, w, h - ground);
        Fill(cr, Hex(0xF4F8FD));
        for (double x = 20; x < w; x += 90) FillCircle(cr, x, ground + 30, 3, Hex(0xD8E4F2));
        return;
    }
    FillVertical(cr, 0, h, Hex(0x5AB8EC), Hex(0xDDF3FB));
    // A soft sun and drifting clouds.
    cairo_pattern_t* p = cairo_pattern_create_radial(w * 0.8, h * 0.1, 30, w * 0.8, h * 0.1, 200);
    // The glow ends at alpha 0 at radius 200, and a gradient keeps its last stop beyond its outer
    // circle. That is why cairo_paint, which ignores any path, leaves the rest of the sky
    // unchanged.
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.97, 0.8, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.97, 0.8, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    FillCircle(cr, w * 0.8, h * 0.1, 40, Hex(0xFFF2B0));
    for (int i = 0; i < 9; ++i) {
        Rng rng(uint32_t(i * 41 + 9));
        CloudAt(cr, rng.Range(0, w), rng.Range(h * 0.05, h * 0.62), rng.Range(40, 80), Hex(0xFFFFFF),
                rng.Range(0.7, 0.95));
    }
    // The paler row is drawn first and stands 30 higher, which makes it read as farther away.
    // Different seeds keep the two rows from repeating the same buildings.
    Skyline(cr, w, ground - 30, Hex(0xA9CBE2), Hex(0xE6F4FB), 23, 1.0);
    Skyline(cr, w, ground, Hex(0x86B2D0), Hex(0xD6EAF6), 29, 1.0);
    // The street: a hedge, the pavement and the kerb.
    cairo_new_path(cr);
    // Circles of radius 22 set 34 apart overlap by 10, giving a scalloped top without holes. The
    // pavement then cuts the hedge off at ground + 10.
    for (double x = -10; x < w + 20; x += 34) Circle(cr, x, ground + 2, 22);
    Fill(cr, Hex(0x5DB54C));
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, ground + 10, w, h - ground - 10);
    Fill(cr, Hex(0xC9CED6));
    // Joints lean 16 to the left over the 60 units of pavement, and the kerb painted afterwards
    // covers their lower ends.
    for (double x = 0; x < w; x += 48) {
        cairo_new_path(cr);
        Line(cr, x, ground + 10, x - 16, h);
        Stroke(cr, Hex(0xB0B7C1), 2);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h - 14, w, 14);
    Fill(cr, Hex(0x8A939C));
}

// Stands everything on the line roof, 34 above the bottom edge, and paints the ledge last so that
// it covers the feet. The tower, lights and antenna use fixed x positions up to 596, so w widens
// just the ledge.
void DrawRooftop(cairo_t* cr, double w, double h) {
    const double roof = h - 34;
    // A water tower on stilts at the left.
    for (double x : {70.0, 118.0}) {
        cairo_new_path(cr);
        // The legs lean inwards, 70 to 80 and 118 to 108, and end 2 units inside the tank, which
        // is painted over them.
        Line(cr, x, roof, x + (x < 90 ? 10 : -10), roof - 60);
        Stroke(cr, Hex(0x6E4A2E), 5);
    }
    cairo_new_path(cr);
    Line(cr, 78, roof - 30, 110, roof - 30);
    Stroke(cr, Hex(0x6E4A2E), 3);
    FillRoundedRect(cr, 62, roof - 124, 64, 66, 6, Hex(0xA8653A));
    for (double y = roof - 114; y < roof - 60; y += 14) {
        cairo_new_path(cr);
        Line(cr, 62, y, 126, y);
        Stroke(cr, Hex(0x7A4428), 2);
    }
    Poly(cr, {{56, roof - 122}, {132, roof - 122}, {94, roof - 156}}, Hex(0x6E4A2E));
    // An antenna with a little flag at the right.
    cairo_new_path(cr);
    Line(cr, 560, roof, 560, roof - 140);
    Line(cr, 540, roof - 110, 580, roof - 110);
    Line(cr, 546, roof - 90, 574, roof - 90);
    Stroke(cr, Hex(0x5B6470), 4);
    Poly(cr, {{560, roof - 140}, {596, roof - 130}, {560, roof - 120}}, Hex(0xE2483D));
    // String lights across the roof.
    cairo_new_path(cr);
    // The cord is a cubic curve with its middle control points 40 above the roof. The bulb loop
    // repeats these same points, so both must be changed together.
    cairo_move_to(cr, 130, roof - 80);
    cairo_curve_to(cr, 250, roof - 40, 420, roof - 40, 556, roof - 100);
    Stroke(cr, Hex(0x3A3A48), 1.5);
    const Rgb bulbs[] = {Hex(0xFFD24A), Hex(0xE2483D), Hex(0x5DB54C), Hex(0x4AA8FF)};
    for (int i = 0; i < 12; ++i) {
        // The half step keeps bulbs off the cord's ends. The first has t of about 0.042, which
        // puts the cord at x 145 and 75 above the roof; its bulb is centred 5 lower.
        const double t = (i + 0.5) / 12;
        const double mt = 1 - t;
        const double x = mt * mt * mt * 130 + 3 * mt * mt * t * 250 + 3 * mt * t * t * 420 + t * t * t * 556;
        const double y = mt * mt * mt * (roof - 80) + 3 * mt * mt * t * (roof - 40) + 3 * mt * t * t * (roof - 40) +
                         t * t * t * (roof - 100);
        FillCircle(cr, x, y + 5, 5, bulbs[i % 4]);
    }
    // Planters with shrubs along the parapet.
    for (double x : {170.0, 250.0, 390.0, 470.0}) {
        FillRoundedRect(cr, x - 26, roof - 22, 52, 22, 4, Hex(0xB8643A));
        cairo_new_path(cr);
        Circle(cr, x - 12, roof - 28, 14);
        Circle(cr, x + 10, roof - 30, 16);
        Circle(cr, x, roof - 40, 13);
        Fill(cr, Hex(0x5DB54C));
        FillCircle(cr, x - 6, roof - 38, 3, Hex(0xF28EB0));
        FillCircle(cr, x + 12, roof - 30, 3, Hex(0xFFD24A));
    }
    // The parapet: a brick ledge with a cornice on top of the top floor.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, roof, w, h - roof);
    Fill(cr, Hex(0xB86A48));
    for (double y = roof + 4; y < h - 8; y += 10)
        for (double x = (int((y - roof) / 10) % 2 ? -14 : 0); x < w; x += 28) {
            cairo_new_path(cr);
            RoundedRect(cr, x + 1, y, 26, 8, 1.5);
            Fill(cr, Hex(0xC97A56));
        }
    // The cornice sticks out 4 past both sides, so its rounded ends lie outside the picture, and
    // it covers the feet of the things on the roof.
    FillRoundedRect(cr, -4, roof - 6, w + 8, 10, 3, Hex(0xE8D8C4));
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h - 6, w, 6);
    Fill(cr, Hex(0x8A4A32));
}

// Layers the sign from back to front: posts, shadow, gold plate, red face, bulbs, lettering and
// stars. The board ends 22 above the bottom, and the posts run from 10 behind its lower edge to h.
void DrawTowerTitle(cairo_t* cr, double w, double h) {
    const double board = h - 22;
    for (double x : {w * 0.25, w * 0.75}) FillRoundedRect(cr, x - 6, board - 10, 12, h - board + 10, 3, Hex(0x5B6470));
    SoftShadow(cr, 8, 6, w - 16, board - 6, 18, 4, 0.25);
    FillRoundedRect(cr, 4, 2, w - 8, board - 2, 20, Hex(0xE09A1E));
    cairo_new_path(cr);
    // The red face sits 6 inside the plate on all sides, leaving an even gold rim. The gradient
    // gets the same top and height, so it spans exactly the face.
    RoundedRect(cr, 10, 8, w - 20, board - 14, 15);
    FillVertical(cr, 8, board - 14, Hex(0xE2483D), Hex(0xB8302A));
    // Marquee bulbs round the edge.
    const int across = 14;
    // Counting up to and including across gives 15 bulbs per row, the first at x 22 and the last
    // at w - 22.
    for (int i = 0; i <= across; ++i) {
        const double x = 22 + i * (w - 44) / across;
        FillCircle(cr, x, 15, 3.6, Hex(0xFFF2B0));
        FillCircle(cr, x, board - 13, 3.6, Hex(0xFFF2B0));
    }
    for (double y : {board * 0.38, board * 0.62}) {
        FillCircle(cr, 17, y, 3.6, Hex(0xFFF2B0));
        FillCircle(cr, w - 17, y, 3.6, Hex(0xFFF2B0));
    }
    cairo_new_path(cr);
    // The dark copy, offset right and down, has to come before the light one to read as a drop
    // shadow.
    CenteredText(cr, "Vellotide", w / 2 + 1.5, board / 2 + 2.5, board * 0.36, Font::SERIF);
    Fill(cr, Hex(0x7A1A14), 0.6);
    cairo_new_path(cr);
    CenteredText(cr, "Vellotide", w / 2, board / 2, board * 0.36, Font::SERIF);
    Fill(cr, Hex(0xFFF4D6));
    cairo_new_path(cr);
    StarPath(cr, 44, board / 2, 10, 4.2, 5);
    StarPath(cr, w - 44, board / 2, 10, 4.2, 5);
    Fill(cr, Hex(0xFFD24A));
}

}  // namespace artgen
