// The win celebration's pictures: "UI/Celebration".
//   burst_r, burst_b, burst_y, burst_g, burst_star    the sparks of the card bursts and the star bursts
//   butterfly_body                                     the butterfly that carries two cards as its wings
//   win_curtain, win_valance                           a curtain fold (pale, tinted with the table's colours) and
//                                                      the gold pelmet along its top
//   win_lawn, win_road                                 the ground strips of the two storybook looks
//   win_guest_0 .. win_guest_9                         cheering guests: townsfolk and animals
//   win_alice, win_rabbit                              the looking-glass pair that runs across the table
//   win_road_girl, win_road_straw, win_road_tin,
//   win_road_lion                                      the four travellers of the emerald road
#include <string>
#include <vector>

#include "Artgen.h"
#include "Paint.h"
#include "Shapes.h"

namespace artgen {

namespace {

// Colours shared by several pictures here; kInk serves for outlines, pupils, noses and shoes.
constexpr Rgb kInk = Hex(0x3A2E39);
constexpr Rgb kWhite = Hex(0xFFFFFF);
constexpr Rgb kGold = Hex(0xFFC93C);
constexpr Rgb kGoldEdge = Hex(0xC9861A);

// Paints a glow first and two nested sparkles over it, the inner one smaller and paler so the
// centre looks hottest.
void Spark(cairo_t* cr, double w, double h, Rgb c) {
    const double cx = w / 2, cy = h / 2;
    // Four discs from large to small, with alpha rising as the radius falls: 0.48 w at 0.08 down
    // to 0.12 w at 0.32. They overlap, so the glow is densest in the middle.
    for (int i = 4; i > 0; --i) FillCircle(cr, cx, cy, w * 0.12 * i, Lighter(c, 0.3), 0.08 * (5 - i));
    cairo_new_path(cr);
    SparklePath(cr, cx, cy, w * 0.46);
    Fill(cr, c);
    cairo_new_path(cr);
    SparklePath(cr, cx, cy, w * 0.22);
    Fill(cr, Lighter(c, 0.7));
}

void GoldStar(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    StarPath(cr, w / 2, h / 2 + 1, w * 0.46, w * 0.2, 5, -M_PI / 2);
    cairo_set_source_rgb(cr, kGold.r, kGold.g, kGold.b);
    // Keeps the star's path so that the stroke below can outline the same shape.
    cairo_fill_preserve(cr);
    Stroke(cr, kGoldEdge, 1.5);
    FillCircle(cr, w * 0.42, h * 0.4, w * 0.08, kWhite, 0.8);
}

void ButterflyBody(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    // Antennae with round tips.
    for (int s : {-1, 1}) {
        // The sideways offsets are in pixels, not fractions of w. At the registered width of 44
        // the tips lie 16 either side of 22, so they and their radius 3 beads stay inside the
        // clip; a much narrower sprite would cut them off.
        cairo_move_to(cr, cx + s * 3, h * 0.2);
        cairo_curve_to(cr, cx + s * 6, h * 0.1, cx + s * 12, h * 0.06, cx + s * 16, h * 0.04);
        Stroke(cr, kInk, 2);
        FillCircle(cr, cx + s * 16, h * 0.04 + 1, 3, Hex(0xF25C8A));
    }
    // Head, thorax and a striped abdomen.
    Ellipse(cr, cx, h * 0.56, w * 0.2, h * 0.36);
    cairo_save(cr);
    // Confines the stripes to the abdomen while keeping the ellipse as the path for the fill on
    // the next line.
    cairo_clip_preserve(cr);
    Fill(cr, Hex(0x6B4FB8));
    // Five bands with tops from 0.42 h to 0.82 h, each 0.04 h tall, leaving 0.06 h of the base
    // colour between them.
    for (int i = 0; i < 5; ++i) {
        cairo_rectangle(cr, 0, h * (0.42 + 0.1 * i), w, h * 0.04);
        Fill(cr, Hex(0xF7C948));
    }
    cairo_restore(cr);
    // The stripes have replaced the path, so the ellipse is built again. Stroking after the
    // restore matters: under the clip only the inner half of the outline would show.
    Ellipse(cr, cx, h * 0.56, w * 0.2, h * 0.36);
    Stroke(cr, kInk, 1.5);
    // Painted after the abdomen so that it covers the upper end of the ellipse, which reaches up
    // to the head's centre at 0.2 h.
    FillCircle(cr, cx, h * 0.2, w * 0.17, Hex(0x6B4FB8));
    Circle(cr, cx, h * 0.2, w * 0.17);
    Stroke(cr, kInk, 1.5);
    FillCircle(cr, cx - 3, h * 0.19, 1.6, kWhite);
    FillCircle(cr, cx + 3, h * 0.19, 1.6, kWhite);
}

// A velvet fold, drawn pale so the table's curtain colours tint it: light in the middle of the fold, shaded at
// its sides, a soft highlight line down its crest.
void CurtainFold(cairo_t* cr, double w, double h) {
    // The gradient runs across the width only, so the fold looks the same at every height. Its two
    // sides end in nearly the same grey, 0.62 and 0.6.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 0.62, 0.62, 0.62);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 0.96, 0.96, 0.96);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.6, 0.6, 0.6);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The crest line lies between the two brightest stops, at 0.45 and 0.55.
    Line(cr, w * 0.48, 0, w * 0.48, h);
    Stroke(cr, kWhite, 2, 0.5);
}

void Valance(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h * 0.45);
    // FillVertical paints the current path, so the rectangle has to be set just before it.
    FillVertical(cr, 0, h * 0.45, Lighter(kGold, 0.3), kGold);
    // Scallops hang from the band, a fringe bead under each.
    const int n = 18;
    const double step = w / n;
    // At 720 by 44 each step is 40 wide, so a scallop has radius 20 and reaches down to about y =
    // 38.5. The beads end near 42.2, just inside the sprite; a lower height with the same width
    // would clip the scallops.
    for (int i = 0; i < n; ++i) {
        const double cx = step * (i + 0.5);
        cairo_new_path(cr);
        // With y pointing down, the sweep from 0 to pi passes through the bottom, giving the
        // hanging half of the circle.
        cairo_arc(cr, cx, h * 0.42, step * 0.5, 0, M_PI);
        Fill(cr, Hex(0xE8A83A));
        FillCircle(cr, cx, h * 0.86, h * 0.1, kGoldEdge);
    }
    // This line hides the join between the band, which ends at 0.45 h, and the scallops, which
    // begin at 0.42 h. It must therefore come after both.
    Line(cr, 0, h * 0.44, w, h * 0.44);
    Stroke(cr, kGoldEdge, 2);
    Line(cr, 0, 2, w, 2);
    Stroke(cr, Lighter(kGold, 0.6), 2);
}

void Lawn(cairo_t* cr, double w, double h) {
    // Squares are half the strip's height, which makes exactly two rows. At 720 by 28 they are 14
    // wide, so 52 columns are drawn and the sprite's clip cuts the last to 6 pixels.
    const double s = h / 2;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c * s < w; ++c) {
            cairo_rectangle(cr, c * s, r * s, s, s);
            Fill(cr, (r + c) % 2 == 0 ? Hex(0xF4F1E8) : Hex(0xE2546B));
        }
    Line(cr, 0, 1, w, 1);
    Stroke(cr, Hex(0x7A9E46), 2);
}

// Covers the strip with a dark green that remains visible as the joints, then lays two rows of
// rounded bricks with the second shifted by half a brick.
void Road(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    Fill(cr, Hex(0x2E8B57));
    // The fixed seed gives the same brick shades on every run. Each brick takes one number,
    // including the one wholly left of the strip in the first row, so changing the loop's start or
    // order recolours the bricks that follow.
    Rng rng(7);
    const double bw = h * 1.4;
    for (int r = 0; r < 2; ++r)
        for (int c = -1; c * bw < w; ++c) {
            const double x = c * bw + (r % 2) * bw / 2 + 1, y = r * h / 2 + 1;
            // The 1 pixel offset and the 2 pixels off each side length leave a 2 pixel joint
            // between neighbours.
            FillRoundedRect(cr, x, y, bw - 2, h / 2 - 2, 3, Mix(Hex(0x4CC98A), Hex(0x7EE0A8), rng.Unit()));
        }
}

// ---- Figures ----

enum class Head { HUMAN, CAT, BEAR, RABBIT, FOX, DOG, PENGUIN, LION, TIN };

// Describes one character for DrawFigure; fields left out keep the defaults here. The figure
// tables use designated initialisers, which must follow declaration order, so moving a field
// breaks them.
struct Figure {
    Head head = Head::HUMAN;
    // Colours the head and hands, and so serves as fur for the animals.
    Rgb skin = Hex(0xF6D2B5);
    Rgb body = Hex(0x3B8FE0);
    // Read only for the BUN, PIGTAILS, BAND and BOW styles; the others use colours of their own.
    Rgb hair = Hex(0x6B4A2E);
    Rgb legs = Hex(0x4A4A5A);
    enum Hat { NONE, CHEF, CAP, BUN, PIGTAILS, BAND, FUNNEL, STRAW, BOW } hat = NONE;
    // These flags add layers to the body independently of each other, except dress, which changes
    // the outline itself.
    bool apron = false;
    bool dress = false;
    bool gingham = false;
    bool patches = false;
    bool waistcoat = false;
};

// Draws the whole expression, not just the eyes: pupils, glints, smile and blushing cheeks, all
// scaled by the head radius r around its centre.
void Eyes(cairo_t* cr, double cx, double cy, double r) {
    FillCircle(cr, cx - r * 0.38, cy - r * 0.05, r * 0.11, kInk);
    FillCircle(cr, cx + r * 0.38, cy - r * 0.05, r * 0.11, kInk);
    // Both glints are shifted the same way, right and up, so the light seems to come from one side
    // instead of being mirrored.
    FillCircle(cr, cx - r * 0.35, cy - r * 0.09, r * 0.04, kWhite);
    FillCircle(cr, cx + r * 0.41, cy - r * 0.09, r * 0.04, kWhite);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.18, r * 0.26, 0.15 * M_PI, 0.85 * M_PI);
    // The smile never gets thinner than 1.5 pixels. A sprite 92 wide has r = 20.24 and gets about
    // 1.62, while one 84 wide has r = 18.48, would get 1.48 and is raised to the minimum.
    Stroke(cr, kInk, std::max(1.5, r * 0.08));
    FillCircle(cr, cx - r * 0.62, cy + r * 0.2, r * 0.13, Hex(0xFF8A9A), 0.55);
    FillCircle(cr, cx + r * 0.62, cy + r * 0.2, r * 0.13, Hex(0xFF8A9A), 0.55);
}

// Paints from back to front: ears or mane, head disc, muzzle or face patch, beak or shine, then
// the expression. The disc hides the inner parts of the ears, so what stands behind the head must
// stay ahead of it.
void HeadShape(cairo_t* cr, const Figure& f, double cx, double cy, double r) {
    // Draws an ear as two ellipses sharing a centre and tilt, the inner one 55% as wide and 60% as
    // tall.
    auto ear = [&](double x, double y, double rx, double ry, double angle, Rgb c, Rgb inner) {
        Ellipse(cr, x, y, rx, ry, angle);
        Fill(cr, c);
        Ellipse(cr, x, y, rx * 0.55, ry * 0.6, angle);
        Fill(cr, inner);
    };
    switch (f.head) {
        case Head::CAT:
        case Head::FOX:
            for (int s : {-1, 1}) {
                // Both base corners lie within the head's radius, so the disc drawn later covers
                // the base and only the pointed part shows.
                cairo_move_to(cr, cx + s * r * 0.95, cy - r * 0.2);
                cairo_line_to(cr, cx + s * r * 0.75, cy - r * 1.25);
                cairo_line_to(cr, cx + s * r * 0.2, cy - r * 0.8);
                cairo_close_path(cr);
                Fill(cr, f.skin);
            }
            break;
        case Head::BEAR:
            for (int s : {-1, 1})
                ear(cx + s * r * 0.72, cy - r * 0.72, r * 0.32, r * 0.32, 0, f.skin, Darker(f.skin, 0.2));
            break;
        case Head::RABBIT:
            for (int s : {-1, 1})
                ear(cx + s * r * 0.4, cy - r * 1.25, r * 0.24, r * 0.7, s * 0.15, f.skin, Hex(0xFFC2D1));
            break;
        case Head::DOG:
            for (int s : {-1, 1})
                ear(cx + s * r * 0.95, cy + r * 0.05, r * 0.28, r * 0.6, s * -0.3, Darker(f.skin, 0.25),
                    Darker(f.skin, 0.3));
            break;
        case Head::LION:
            // The mane is a ring of 14 discs. Their centres are about 0.47 r apart and each has
            // radius 0.38 r, so neighbours overlap and leave no gaps.
            for (int i = 0; i < 14; ++i) {
                const double a = 2 * M_PI * i / 14;
                FillCircle(cr, cx + std::cos(a) * r * 1.05, cy + std::sin(a) * r * 1.05, r * 0.38, Hex(0xC46A1E));
            }
            break;
        // HUMAN, PENGUIN and TIN have nothing behind the head.
        default:
            break;
    }
    FillCircle(cr, cx, cy, r, f.skin);
    Circle(cr, cx, cy, r);
    Stroke(cr, Darker(f.skin, 0.35), 1.5);
    // The pale patch goes over the finished disc and is wider than the muzzle below, reaching 0.62
    // r to each side.
    if (f.head == Head::FOX || f.head == Head::PENGUIN) {
        Ellipse(cr, cx, cy + r * 0.35, r * 0.62, r * 0.5);
        Fill(cr, kWhite);
    }
    if (f.head == Head::CAT || f.head == Head::BEAR || f.head == Head::DOG || f.head == Head::LION ||
        f.head == Head::RABBIT) {
        Ellipse(cr, cx, cy + r * 0.32, r * 0.38, r * 0.26);
        Fill(cr, Lighter(f.skin, 0.45));
        FillCircle(cr, cx, cy + r * 0.2, r * 0.1, kInk);
    }
    if (f.head == Head::PENGUIN) {
        cairo_move_to(cr, cx - r * 0.18, cy + r * 0.12);
        cairo_line_to(cr, cx + r * 0.18, cy + r * 0.12);
        cairo_line_to(cr, cx, cy + r * 0.36);
        cairo_close_path(cr);
        Fill(cr, Hex(0xF2A93B));
    }
    if (f.head == Head::TIN) {
        FillCircle(cr, cx - r * 0.35, cy - r * 0.45, r * 0.12, kWhite, 0.7);
    }
    // Comes last because the smile and cheeks would otherwise be covered by the muzzle or face
    // patch.
    Eyes(cr, cx, cy, r);
}

// Draws what f.hat selects, hair style or headgear, over the head that HeadShape has finished.
// NONE reaches the default and draws nothing.
void Hair(cairo_t* cr, const Figure& f, double cx, double cy, double r) {
    switch (f.hat) {
        case Figure::CHEF:
            FillRoundedRect(cr, cx - r * 0.75, cy - r * 1.25, r * 1.5, r * 0.5, 3, kWhite);
            for (int i = -1; i <= 1; ++i) FillCircle(cr, cx + i * r * 0.45, cy - r * 1.3, r * 0.38, kWhite);
            // A single faint outline around the puffs ties the white shapes together.
            Ellipse(cr, cx, cy - r * 1.2, r * 1.05, r * 0.85);
            Stroke(cr, Hex(0xC9C9C9), 1.2, 0.6);
            break;
        case Figure::CAP:
            cairo_new_path(cr);
            // The sweep from pi to 2 pi is the upper half of the circle, and filling closes it
            // with a straight edge. That edge lies at 0.25 r above the head's centre, clear of the
            // pupils, whose tops are at 0.16 r.
            cairo_arc(cr, cx, cy - r * 0.25, r * 0.95, M_PI, 2 * M_PI);
            Fill(cr, Hex(0xE5534B));
            // The peak starts at the centre and extends only to the right, so the cap looks turned
            // that way.
            FillRoundedRect(cr, cx, cy - r * 0.35, r * 1.25, r * 0.25, 4, Darker(Hex(0xE5534B), 0.2));
            break;
        case Figure::BUN:
            FillCircle(cr, cx, cy - r * 1.05, r * 0.4, f.hair);
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy - r * 0.2, r * 0.98, M_PI, 2 * M_PI);
            Fill(cr, f.hair);
            break;
        case Figure::PIGTAILS:
        case Figure::BAND:
        case Figure::BOW:
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy - r * 0.15, r * 1.02, M_PI * 0.95, 2.05 * M_PI);
            Fill(cr, f.hair);
            if (f.hat == Figure::PIGTAILS)
                for (int s : {-1, 1}) FillCircle(cr, cx + s * r * 1.05, cy + r * 0.25, r * 0.34, f.hair);
            if (f.hat == Figure::BAND) {
                for (int s : {-1, 1}) {
                    // Long locks beside the face; being drawn after the head, they fall in front
                    // of its edge.
                    Ellipse(cr, cx + s * r * 0.95, cy + r * 0.5, r * 0.3, r * 0.7);
                    Fill(cr, f.hair);
                }
                // Without a fresh path the arc would be joined by a line to any point still
                // current.
                cairo_new_path(cr);
                cairo_arc(cr, cx, cy - r * 0.1, r * 0.9, 1.1 * M_PI, 1.9 * M_PI);
                Stroke(cr, kInk, r * 0.16);
            }
            if (f.hat == Figure::BOW) {
                for (int s : {-1, 1}) {
                    // The two triangles share this corner, the knot, and s mirrors their wide ends
                    // to either side of it. The bow sits right of the head's centre.
                    cairo_move_to(cr, cx + r * 0.5, cy - r * 0.85);
                    cairo_line_to(cr, cx + r * 0.5 + s * r * 0.4, cy - r * 1.1);
                    cairo_line_to(cr, cx + r * 0.5 + s * r * 0.4, cy - r * 0.6);
                    cairo_close_path(cr);
                    Fill(cr, Hex(0xF25C8A));
                }
            }
            break;
        case Figure::FUNNEL:
            // An upturned funnel: the wide edge rests on the head, the cone narrows upwards and
            // the spout is added on top.
            cairo_move_to(cr, cx - r * 0.5, cy - r * 0.8);
            cairo_line_to(cr, cx + r * 0.5, cy - r * 0.8);
            cairo_line_to(cr, cx + r * 0.1, cy - r * 1.55);
            cairo_line_to(cr, cx - r * 0.1, cy - r * 1.55);
            cairo_close_path(cr);
            Fill(cr, Hex(0x9AA3AE));
            FillRoundedRect(cr, cx - r * 0.05, cy - r * 1.9, r * 0.1, r * 0.4, 1, Hex(0x7D8590));
            break;
        case Figure::STRAW:
            // Seven strands that fan out, spaced 0.28 r at the top and 0.38 r at the bottom. They
            // are drawn before the brim so that it hides their upper ends, and the crown then
            // covers the middle of the brim.
            for (int i = -3; i <= 3; ++i) {
                Line(cr, cx + i * r * 0.28, cy - r * 0.55, cx + i * r * 0.38, cy - r * 0.1);
                Stroke(cr, Hex(0xE8C25A), 2);
            }
            Ellipse(cr, cx, cy - r * 0.7, r * 1.35, r * 0.28);
            Fill(cr, Hex(0x9B7A3A));
            Ellipse(cr, cx, cy - r * 0.95, r * 0.7, r * 0.45);
            Fill(cr, Hex(0x8A6A30));
            break;
        default:
            break;
    }
}

// Paints one character from back to front: ground shadow, legs, raised arms, body with its
// clothing, then head and headgear. Later parts hide the ends of earlier ones, so the order is
// part of the drawing. Positions scale with w and h, but limb thickness, shoes and cloth patterns
// are in pixels and suit sprites near 92 by 112.
void DrawFigure(cairo_t* cr, double w, double h, const Figure& f) {
    const double cx = w / 2;
    Ellipse(cr, cx, h - 4, w * 0.3, 3.5);
    Fill(cr, kInk, 0.25);
    // Legs and shoes.
    for (int s : {-1, 1}) {
        // The legs begin at 0.78 h, above the lowest hem at 0.8 h, so the body covers their tops
        // whether or not the figure wears a dress.
        FillRoundedRect(cr, cx + s * w * 0.1 - 5, h * 0.78, 10, h * 0.17, 4, f.legs);
        Ellipse(cr, cx + s * w * 0.12, h * 0.95 - 2, 8, 4);
        Fill(cr, kInk);
    }
    // Arms up, cheering.
    const Rgb sleeve = f.head == Head::TIN ? Hex(0xB8C0C8) : f.body;
    // Drawn before the body, which covers the inner part of each shoulder.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, cx + s * w * 0.18, h * 0.52);
        cairo_curve_to(cr, cx + s * w * 0.34, h * 0.48, cx + s * w * 0.4, h * 0.4, cx + s * w * 0.42, h * 0.3);
        Stroke(cr, sleeve, 8);
        FillCircle(cr, cx + s * w * 0.42, h * 0.29, 5.5,
                   f.head == Head::HUMAN || f.head == Head::TIN ? f.skin : f.skin);
    }
    // Body: a dress flares, a coat stays straight.
    cairo_new_path(cr);
    const double top = h * 0.47, bottom = f.dress ? h * 0.84 : h * 0.8;
    const double half = w * (f.dress ? 0.3 : 0.22);
    cairo_move_to(cr, cx - w * 0.17, top);
    cairo_line_to(cr, cx + w * 0.17, top);
    cairo_line_to(cr, cx + half, bottom);
    cairo_line_to(cr, cx - half, bottom);
    cairo_close_path(cr);
    cairo_save(cr);
    // Everything up to the restore is cut to the body's outline, so the patterns below can be
    // plain rectangles larger than the body. The path is kept for the base fill.
    cairo_clip_preserve(cr);
    Fill(cr, f.body);
    if (f.gingham) {
        // The cloth repeats every 8 pixels with 4 pixel stripes. Where the two directions cross,
        // 35% white over 35% white gives about 58%, which makes the darker and lighter checks of
        // gingham.
        for (double x = 0; x < w; x += 8) {
            cairo_rectangle(cr, x, 0, 4, h);
            Fill(cr, kWhite, 0.35);
        }
        for (double y = top; y < bottom; y += 8) {
            cairo_rectangle(cr, 0, y, w, 4);
            Fill(cr, kWhite, 0.35);
        }
    }
    if (f.patches) {
        cairo_rectangle(cr, cx - w * 0.12, h * 0.6, 10, 9);
        Fill(cr, Hex(0xE5534B));
        cairo_rectangle(cr, cx + w * 0.04, h * 0.68, 9, 8);
        Fill(cr, Hex(0xF6B93B));
    }
    if (f.apron) {
        // Starts 4 pixels below the shoulders and ends 2 above the hem, so a strip of the body
        // colour shows at both ends.
        FillRoundedRect(cr, cx - w * 0.13, top + 4, w * 0.26, bottom - top - 6, 5, kWhite);
    }
    if (f.waistcoat) {
        // A pale wedge from the shoulders to the middle of the hem leaves the body colour at the
        // sides as an open coat. The gold disc lies just outside the wedge, on the coat.
        cairo_move_to(cr, cx - w * 0.17, top);
        cairo_line_to(cr, cx, bottom);
        cairo_line_to(cr, cx + w * 0.17, top);
        cairo_close_path(cr);
        Fill(cr, Hex(0xF4F1E8));
        FillCircle(cr, cx + w * 0.1, h * 0.66, 5, kGold);
    }
    cairo_restore(cr);
    // The outline is traced again because the clothing has used up the path, and after the restore
    // so that its full width shows. The corners must match those of the body path above.
    cairo_move_to(cr, cx - w * 0.17, top);
    cairo_line_to(cr, cx + w * 0.17, top);
    cairo_line_to(cr, cx + half, bottom);
    cairo_line_to(cr, cx - half, bottom);
    cairo_close_path(cr);
    Stroke(cr, Darker(f.body, 0.35), 1.5);
    // Head on top.
    const double r = w * 0.22, cy = h * 0.32;
    if (f.hat == Figure::PIGTAILS || f.hat == Figure::BAND || f.hat == Figure::BOW || f.hat == Figure::BUN) {
        // Hair behind the head.
        cairo_new_path(cr);
        // Slightly larger than the head, so a rim of 0.08 r, about 1.6 pixels on a sprite 92 wide,
        // remains visible around it.
        cairo_arc(cr, cx, cy, r * 1.08, 0, 2 * M_PI);
        Fill(cr, f.hair);
    }
    // The head overlaps the body: at 92 by 112 the chin reaches about y = 56.1 while the shoulders
    // start at 52.6. No neck is needed, but the head has to follow the body.
    HeadShape(cr, f, cx, cy, r);
    Hair(cr, f, cx, cy, r);
}

Sprite FigureSprite(std::string name, int w, int h, Figure f) {
    // The figure is captured by value because the drawing runs later, in AtlasBuilder::Write, when
    // the caller's Figure is gone. The inner w and h are the sprite's size handed back as doubles.
    return MakeSprite(std::move(name), w, h, [f](cairo_t* cr, double w, double h) { DrawFigure(cr, w, h, f); });
}

std::vector<Sprite> Guests() {
    using F = Figure;
    // The position in this list becomes the number in the sprite's name, so inserting or
    // reordering entries changes which guest a name shows; append new ones at the end.
    std::vector<Figure> guests = {
        {.head = Head::HUMAN, .body = kWhite, .hair = Hex(0x3A2A20), .legs = Hex(0x3A3A48), .hat = F::CHEF},
        {.head = Head::CAT, .skin = Hex(0xF2A45A), .body = Hex(0x5CC45A), .legs = Hex(0x3F7F3E)},
        {.head = Head::BEAR, .skin = Hex(0xA8744A), .body = Hex(0xE5534B), .legs = Hex(0x7A3A36)},
        {.head = Head::HUMAN,
         .skin = Hex(0xF1CFB4),
         .body = Hex(0x8E63D8),
         .hair = Hex(0xD9D9E0),
         .legs = Hex(0x5A4A7A),
         .hat = F::BUN,
         .dress = true},
        {.head = Head::FOX, .skin = Hex(0xE8793A), .body = Hex(0x3B8FE0), .legs = Hex(0x2A5A90)},
        {.head = Head::HUMAN,
         .skin = Hex(0xC98B62),
         .body = Hex(0xF6B93B),
         .hair = Hex(0x2A1E18),
         .legs = Hex(0x3B5A8F),
         .hat = F::CAP},
        {.head = Head::RABBIT, .skin = Hex(0xD7D2CF), .body = Hex(0xF28BB0), .legs = Hex(0x9A5A74), .dress = true},
        {.head = Head::PENGUIN, .skin = Hex(0x34384A), .body = Hex(0x34384A), .legs = Hex(0xF2A93B), .hat = F::BOW},
        {.head = Head::HUMAN,
         .skin = Hex(0xF6D2B5),
         .body = Hex(0x4CB86B),
         .hair = Hex(0xB5562E),
         .legs = Hex(0x3F6F4E),
         .hat = F::PIGTAILS,
         .dress = true},
        {.head = Head::DOG, .skin = Hex(0xE8CFA0), .body = Hex(0x3BB6C4), .legs = Hex(0x2A7A84)},
    };
    std::vector<Sprite> s;
    for (size_t i = 0; i < guests.size(); ++i)
        s.push_back(FigureSprite("win_guest_" + std::to_string(i), 92, 112, guests[i]));
    return s;
}

// Unlike the guests, these have fixed names, so their order here is free.
std::vector<Sprite> StoryFigures() {
    using F = Figure;
    return {
        FigureSprite("win_alice", 92, 112,
                     {.head = Head::HUMAN,
                      .body = Hex(0x6FB6F0),
                      .hair = Hex(0xF4D36B),
                      .legs = kWhite,
                      .hat = F::BAND,
                      .apron = true,
                      .dress = true}),
        FigureSprite(
            "win_rabbit", 84, 104,
            {.head = Head::RABBIT, .skin = kWhite, .body = Hex(0xD9413B), .legs = Hex(0xEDEDED), .waistcoat = true}),
        FigureSprite("win_road_girl", 92, 112,
                     {.head = Head::HUMAN,
                      .body = Hex(0x4F8FD8),
                      .hair = Hex(0x6B3E22),
                      .legs = kWhite,
                      .hat = F::PIGTAILS,
                      .dress = true,
                      .gingham = true}),
        FigureSprite("win_road_straw", 92, 112,
                     {.head = Head::HUMAN,
                      .skin = Hex(0xF2DE9A),
                      .body = Hex(0x6F8F3A),
                      .legs = Hex(0x5A6FA0),
                      .hat = F::STRAW,
                      .patches = true}),
        FigureSprite(
            "win_road_tin", 92, 112,
            {.head = Head::TIN, .skin = Hex(0xC9D1D9), .body = Hex(0xA9B3BD), .legs = Hex(0x8A949E), .hat = F::FUNNEL}),
        FigureSprite("win_road_lion", 92, 112,
                     {.head = Head::LION, .skin = Hex(0xF2B84B), .body = Hex(0xE9A93A), .legs = Hex(0xC98A2A)}),
    };
}

// Collects every sprite of the celebration and then packs, draws and writes them in one step.
// Adding only stores the drawing functions; none runs before Write. A name added twice is silently
// dropped in favour of the first, so names must be unique across the atlas.
bool WriteCelebration(const Context& ctx) {
    AtlasBuilder atlas("UI/Celebration");
    atlas.Add(PlaceholderSprite());
    const std::pair<const char*, uint32_t> sparks[] = {
        {"burst_r", 0xFF5A5F}, {"burst_b", 0x4AA8FF}, {"burst_y", 0xFFC93C}, {"burst_g", 0x4CD98A}};
    for (const auto& [name, color] : sparks) {
        const Rgb c = Hex(color);
        // The colour is copied into the lambda, since the loop variable no longer exists when the
        // spark is drawn.
        atlas.Add(MakeSprite(name, 32, 32, [c](cairo_t* cr, double w, double h) { Spark(cr, w, h, c); }));
    }
    atlas.Add(MakeSprite("burst_star", 28, 28, GoldStar));
    atlas.Add(MakeSprite("butterfly_body", 44, 96, ButterflyBody));
    atlas.Add(MakeSprite("win_curtain", 82, 96, CurtainFold));
    // The 720 pixel strips set the atlas's minimum width: with the gaps they need 724, so the
    // power-of-two search begins at 1024.
    atlas.Add(MakeSprite("win_valance", 720, 44, Valance));
    atlas.Add(MakeSprite("win_lawn", 720, 28, Lawn));
    atlas.Add(MakeSprite("win_road", 720, 28, Road));
    for (const Sprite& s : Guests()) atlas.Add(s);
    for (const Sprite& s : StoryFigures()) atlas.Add(s);
    return atlas.Write(ctx.out);
}

}  // namespace

void AddCelebrationJobs(const Context& ctx, std::vector<Job>& jobs) {
    // The job holds ctx by reference, so the context must outlive the job list and its execution.
    jobs.push_back({"UI/Celebration", [&ctx] { return WriteCelebration(ctx); }});
}

}  // namespace artgen
