// Motifs of food, treats and keepsakes.
#include <cmath>

#include "Paint.h"
#include "decks/Motifs.h"

namespace artgen {

namespace {
// Paints back to front in a box about one unit wide around the origin, with y growing downwards:
// stem, side lobes, middle lobe, then the face. Later fills cover earlier ones, so the order of
// the Fill calls decides what stays visible.
void Pumpkin(cairo_t* cr, const MotifColors& c) {
    RoundedRect(cr, -0.05, -0.42, 0.1, 0.16, 0.03);
    Fill(cr, c.second);
    Ellipse(cr, -0.19, 0.06, 0.23, 0.3);
    Ellipse(cr, 0.19, 0.06, 0.23, 0.3);
    Fill(cr, Darker(c.main, 0.12));
    Ellipse(cr, 0, 0.05, 0.22, 0.32);
    Fill(cr, c.main);
    // A friendly face: round eyes and a wide smile.
    cairo_move_to(cr, -0.2, -0.02);
    cairo_line_to(cr, -0.09, -0.02);
    cairo_line_to(cr, -0.145, -0.12);
    cairo_close_path(cr);
    cairo_move_to(cr, 0.2, -0.02);
    cairo_line_to(cr, 0.09, -0.02);
    cairo_line_to(cr, 0.145, -0.12);
    cairo_close_path(cr);
    Fill(cr, c.line);
    // The mouth is a crescent between two curves that share their corners. A Bezier midpoint takes
    // a quarter of the end height plus three quarters of the control height, so the lower edge
    // reaches 0.25 * 0.1 + 0.75 * 0.28 = 0.235 and the upper one about 0.153.
    cairo_move_to(cr, -0.22, 0.1);
    cairo_curve_to(cr, -0.12, 0.28, 0.12, 0.28, 0.22, 0.1);
    cairo_curve_to(cr, 0.1, 0.17, -0.1, 0.17, -0.22, 0.1);
    cairo_close_path(cr);
    Fill(cr, c.line);
}

// The clapper follows the body and overlaps its rim slightly, as its top is at 0.38 - 0.075 =
// 0.305 and the rim at 0.32. The holly goes last to lie over the crown.
void Bell(cairo_t* cr, const MotifColors& c) {
    cairo_move_to(cr, -0.34, 0.24);
    cairo_curve_to(cr, -0.26, 0.12, -0.3, -0.32, 0, -0.34);
    cairo_curve_to(cr, 0.3, -0.32, 0.26, 0.12, 0.34, 0.24);
    cairo_curve_to(cr, 0.4, 0.28, 0.4, 0.32, 0.34, 0.32);
    cairo_line_to(cr, -0.34, 0.32);
    cairo_curve_to(cr, -0.4, 0.32, -0.4, 0.28, -0.34, 0.24);
    cairo_close_path(cr);
    Fill(cr, c.main);
    ArcCircle(cr, 0, 0.38, 0.075);
    Fill(cr, Darker(c.main, 0.25));
    // cairo_arc draws a line from the current point if there is one, so the hanging ring has to
    // start on an empty path.
    cairo_arc(cr, 0, -0.39, 0.06, 0, 2 * M_PI);
    Stroke(cr, Darker(c.main, 0.25), 0.04);
    cairo_move_to(cr, -0.16, -0.2);
    cairo_curve_to(cr, -0.22, -0.05, -0.2, 0.1, -0.22, 0.18);
    Stroke(cr, Lighter(c.main, 0.6), 0.05, 0.8);
    // Holly: two leaves and berries at the top.
    Ellipse(cr, -0.14, -0.33, 0.12, 0.05, 0.4);
    Ellipse(cr, 0.14, -0.33, 0.12, 0.05, -0.4);
    Fill(cr, c.second);
    ArcCircle(cr, -0.03, -0.3, 0.04);
    ArcCircle(cr, 0.04, -0.27, 0.04);
    Fill(cr, Hex(0xD23A3A));
}

// The wrapper ends go first because their inner tips at x = 0.22 lie inside the body ellipse,
// which reaches 0.27 and hides the joint.
void Candy(cairo_t* cr, const MotifColors& c) {
    cairo_move_to(cr, -0.22, 0);
    cairo_line_to(cr, -0.46, -0.18);
    cairo_line_to(cr, -0.42, 0);
    cairo_line_to(cr, -0.46, 0.18);
    cairo_close_path(cr);
    cairo_move_to(cr, 0.22, 0);
    cairo_line_to(cr, 0.46, -0.18);
    cairo_line_to(cr, 0.42, 0);
    cairo_line_to(cr, 0.46, 0.18);
    cairo_close_path(cr);
    Fill(cr, Darker(c.main, 0.15));
    Ellipse(cr, 0, 0, 0.27, 0.2);
    Fill(cr, c.main);
    // The body outline is built a second time to serve as the clip for the stripes. They lean to
    // the right and overrun the ellipse, so the Stroke has to come before cairo_restore drops the
    // clip.
    cairo_save(cr);
    Ellipse(cr, 0, 0, 0.27, 0.2);
    cairo_clip(cr);
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, i * 0.13 - 0.1, -0.25);
        cairo_line_to(cr, i * 0.13 + 0.1, 0.25);
    }
    Stroke(cr, c.second, 0.05);
    cairo_restore(cr);
}
}  // namespace

// Draws the motif and returns true, or returns false without drawing when the kind is not one of
// its cases. Coordinates and line widths are fractions of a unit box around the origin, so
// position and size must already be set on cr. The path should be empty on entry, because a
// leftover point or shape would become part of the first one drawn.
bool DrawThingMotif(cairo_t* cr, Motif m, const MotifColors& c) {
    switch (m) {
        case Motif::COOKIE: {
            // The bites are cut with the CLEAR operator, which erases whatever is on the surface.
            // Working in a group confines that to the cookie, and the finished group is then
            // painted over the background, which shows through the bites.
            cairo_push_group(cr);
            ArcCircle(cr, 0, 0, 0.44);
            Fill(cr, c.main);
            ArcCircle(cr, 0, 0, 0.36);
            Fill(cr, Lighter(c.main, 0.12));
            const double chips[][2] = {{-0.15, -0.18}, {0.12, -0.05},  {-0.2, 0.14}, {0.05, 0.22},
                                       {0.22, 0.16},   {-0.02, -0.02}, {0.0, -0.3}};
            for (auto& p : chips) Ellipse(cr, p[0], p[1], 0.055, 0.045, p[0] * 3);
            Fill(cr, c.line);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            // This bite is centred about 0.51 from the middle with radius 0.14, so it reaches in
            // to 0.37, roughly 0.07 inside the rim at 0.44.
            ArcCircle(cr, 0.4, -0.32, 0.14);
            ArcCircle(cr, 0.46, -0.12, 0.1);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
            break;
        }
        case Motif::CUPCAKE:
            cairo_move_to(cr, -0.3, 0.05);
            cairo_line_to(cr, 0.3, 0.05);
            cairo_line_to(cr, 0.22, 0.46);
            cairo_line_to(cr, -0.22, 0.46);
            cairo_close_path(cr);
            Fill(cr, c.second);
            for (int i = -2; i <= 2; ++i) Line(cr, i * 0.11, 0.08, i * 0.085, 0.44);
            Stroke(cr, c.line, 0.025, 0.35);
            // The three frosting shapes share one Fill and so form a single silhouette. The
            // ellipse spans y = -0.11 to 0.15 and covers the wrapper's top edge at 0.05.
            Ellipse(cr, 0, 0.02, 0.36, 0.13);
            ArcCircle(cr, 0, -0.12, 0.25);
            ArcCircle(cr, 0, -0.3, 0.13);
            Fill(cr, c.main);
            ArcCircle(cr, 0.02, -0.44, 0.07);
            Fill(cr, Hex(0xE23B4A));
            break;
        case Motif::TEACUP:
            Ellipse(cr, 0, 0.34, 0.44, 0.08);
            Fill(cr, c.second);
            cairo_arc(cr, 0.33, 0.04, 0.11, -M_PI / 2, M_PI / 2);
            Stroke(cr, c.main, 0.06);
            cairo_move_to(cr, -0.34, -0.1);
            cairo_line_to(cr, 0.34, -0.1);
            cairo_curve_to(cr, 0.32, 0.22, 0.16, 0.32, 0, 0.32);
            cairo_curve_to(cr, -0.16, 0.32, -0.32, 0.22, -0.34, -0.1);
            cairo_close_path(cr);
            Fill(cr, c.main);
            // The scale acts on points as they are added, and the path is not part of the state
            // that cairo_restore brings back. The small heart therefore keeps its place and size
            // when it is filled afterwards.
            cairo_save(cr);
            cairo_translate(cr, 0, 0.1);
            cairo_scale(cr, 0.2, 0.2);
            HeartUnitPath(cr);
            cairo_restore(cr);
            Fill(cr, c.second);
            for (double x : {-0.1, 0.1}) {
                cairo_move_to(cr, x, -0.18);
                cairo_curve_to(cr, x - 0.08, -0.26, x + 0.08, -0.32, x, -0.42);
            }
            Stroke(cr, c.line, 0.035, 0.55);
            break;
        case Motif::CHERRY:
            // Both stems start inside the fruit, the left one at y = 0.1 where its cherry begins
            // at 0.24 - 0.18 = 0.06. The fruit is painted later and hides the stem ends.
            cairo_move_to(cr, -0.18, 0.1);
            cairo_curve_to(cr, -0.12, -0.1, 0.0, -0.28, 0.08, -0.38);
            cairo_move_to(cr, 0.18, 0.12);
            cairo_curve_to(cr, 0.14, -0.08, 0.1, -0.25, 0.08, -0.38);
            Stroke(cr, c.line, 0.04);
            Ellipse(cr, 0.2, -0.38, 0.15, 0.06, -0.4);
            Fill(cr, c.second);
            ArcCircle(cr, -0.19, 0.24, 0.18);
            ArcCircle(cr, 0.19, 0.27, 0.18);
            Fill(cr, c.main);
            ArcCircle(cr, -0.25, 0.18, 0.045);
            ArcCircle(cr, 0.13, 0.21, 0.045);
            Fill(cr, {1, 1, 1}, 0.75);
            break;
        case Motif::GEM:
            cairo_move_to(cr, -0.42, -0.12);
            cairo_line_to(cr, -0.22, -0.36);
            cairo_line_to(cr, 0.22, -0.36);
            cairo_line_to(cr, 0.42, -0.12);
            cairo_line_to(cr, 0, 0.42);
            cairo_close_path(cr);
            Fill(cr, c.main);
            // The top facet reuses the outline's upper corners and is translucent, so the main
            // colour shows through. Two of the lines below run from its lower corners to the gem's
            // tip, so these numbers have to change together.
            cairo_move_to(cr, -0.22, -0.36);
            cairo_line_to(cr, -0.08, -0.12);
            cairo_line_to(cr, 0.08, -0.12);
            cairo_line_to(cr, 0.22, -0.36);
            cairo_close_path(cr);
            Fill(cr, c.second, 0.7);
            Line(cr, -0.42, -0.12, 0.42, -0.12);
            Line(cr, -0.08, -0.12, 0, 0.42);
            Line(cr, 0.08, -0.12, 0, 0.42);
            Stroke(cr, c.line, 0.02, 0.5);
            break;
        case Motif::COMPASS:
            cairo_arc(cr, 0, 0, 0.42, 0, 2 * M_PI);
            Stroke(cr, c.main, 0.04);
            // The first star is turned by 45 degrees to fill the diagonals and is shorter than the
            // one drawn over it. The upper star's 0.48 reaches past the ring, whose outer edge is
            // at 0.42 + 0.02 = 0.44.
            StarPath(cr, 0, 0, 0.36, 0.09, 4, M_PI / 4);
            Fill(cr, c.second);
            StarPath(cr, 0, 0, 0.48, 0.1, 4);
            Fill(cr, c.main);
            ArcCircle(cr, 0, 0, 0.06);
            Fill(cr, c.second);
            break;
        case Motif::EMERALD:
            cairo_move_to(cr, -0.2, -0.42);
            cairo_line_to(cr, 0.2, -0.42);
            cairo_line_to(cr, 0.32, -0.3);
            cairo_line_to(cr, 0.32, 0.3);
            cairo_line_to(cr, 0.2, 0.42);
            cairo_line_to(cr, -0.2, 0.42);
            cairo_line_to(cr, -0.32, 0.3);
            cairo_line_to(cr, -0.32, -0.3);
            cairo_close_path(cr);
            Fill(cr, c.main);
            cairo_rectangle(cr, -0.17, -0.27, 0.34, 0.54);
            Fill(cr, Lighter(c.main, 0.25));
            Line(cr, -0.32, -0.3, -0.17, -0.27);
            Line(cr, 0.32, -0.3, 0.17, -0.27);
            Line(cr, -0.32, 0.3, -0.17, 0.27);
            Line(cr, 0.32, 0.3, 0.17, 0.27);
            Stroke(cr, Darker(c.main, 0.3), 0.02);
            SparklePath(cr, 0.06, -0.12, 0.1);
            Fill(cr, {1, 1, 1}, 0.85);
            break;
        case Motif::CONE:
            cairo_move_to(cr, -0.2, -0.02);
            cairo_line_to(cr, 0.2, -0.02);
            cairo_line_to(cr, 0, 0.48);
            cairo_close_path(cr);
            Fill(cr, c.second);
            // cairo_clip takes the current path, and the Fill above has used up the triangle, so
            // it is traced again. The lattice lines run past the cone on both sides and are cut to
            // it.
            cairo_save(cr);
            cairo_move_to(cr, -0.2, -0.02);
            cairo_line_to(cr, 0.2, -0.02);
            cairo_line_to(cr, 0, 0.48);
            cairo_close_path(cr);
            cairo_clip(cr);
            for (int i = -3; i <= 3; ++i) {
                Line(cr, i * 0.1 - 0.3, -0.02, i * 0.1 + 0.3, 0.5);
                Line(cr, i * 0.1 + 0.3, -0.02, i * 0.1 - 0.3, 0.5);
            }
            Stroke(cr, Darker(c.second, 0.3), 0.02);
            cairo_restore(cr);
            ArcCircle(cr, 0, -0.08, 0.23);
            Fill(cr, c.main);
            ArcCircle(cr, 0, -0.3, 0.16);
            Fill(cr, Lighter(c.main, 0.35));
            ArcCircle(cr, 0.02, -0.45, 0.05);
            Fill(cr, Hex(0xE23B4A));
            break;
        case Motif::BOW:
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, -0.2, -0.3, -0.48, -0.24, -0.44, 0.0);
            cairo_curve_to(cr, -0.44, 0.2, -0.2, 0.24, 0, 0);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 0.2, -0.3, 0.48, -0.24, 0.44, 0.0);
            cairo_curve_to(cr, 0.44, 0.2, 0.2, 0.24, 0, 0);
            Fill(cr, c.main);
            // The tails are left open, as filling closes each subpath by itself. They go over the
            // loops, and the knot comes last to cover the point where the loops meet.
            cairo_move_to(cr, -0.04, 0.04);
            cairo_line_to(cr, -0.2, 0.44);
            cairo_line_to(cr, -0.1, 0.4);
            cairo_line_to(cr, 0.02, 0.06);
            cairo_move_to(cr, 0.04, 0.04);
            cairo_line_to(cr, 0.2, 0.44);
            cairo_line_to(cr, 0.1, 0.4);
            cairo_line_to(cr, -0.02, 0.06);
            Fill(cr, Darker(c.main, 0.12));
            ArcCircle(cr, 0, 0, 0.09);
            Fill(cr, c.second);
            break;
        case Motif::DONUT: {
            cairo_push_group(cr);
            ArcCircle(cr, 0, 0, 0.44);
            Fill(cr, c.main);
            cairo_new_sub_path(cr);
            for (int i = 0; i <= 48; ++i) {
                double a = i * 2 * M_PI / 48;
                // The icing edge swings between radius 0.335 and 0.385. The factor 7 must stay a
                // whole number so that the wave at i = 48 ends where it began at i = 0.
                double r = 0.36 + 0.025 * std::sin(a * 7);
                if (i == 0)
                    cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
                else
                    cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
            }
            cairo_close_path(cr);
            Fill(cr, c.second);
            const Rgb sprinkle[] = {Hex(0xFFFFFF), Hex(0x6EC6F0), Hex(0xF6D743), Hex(0x7BD389)};
            for (int i = 0; i < 10; ++i) {
                // Ten steps of 0.63 radians go once round the ring. The inner sprinkles, with a
                // half length of 0.045, stay clear of the hole: 0.2 - 0.045 = 0.155 against its
                // radius of 0.13.
                double a = i * 0.63 + 0.2, r = (i % 2) ? 0.27 : 0.2;
                cairo_save(cr);
                cairo_translate(cr, std::cos(a) * r, std::sin(a) * r);
                cairo_rotate(cr, a * 2.3);
                RoundedRect(cr, -0.045, -0.013, 0.09, 0.026, 0.013);
                cairo_restore(cr);
                Fill(cr, sprinkle[i % 4]);
            }
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            ArcCircle(cr, 0, 0, 0.13);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
            break;
        }
        case Motif::MUSHROOM:
            RoundedRect(cr, -0.14, -0.02, 0.28, 0.46, 0.1);
            Fill(cr, c.second);
            cairo_move_to(cr, -0.44, 0.04);
            cairo_curve_to(cr, -0.44, -0.5, 0.44, -0.5, 0.44, 0.04);
            cairo_close_path(cr);
            Fill(cr, c.main);
            ArcCircle(cr, -0.2, -0.14, 0.07);
            ArcCircle(cr, 0.06, -0.26, 0.06);
            ArcCircle(cr, 0.24, -0.08, 0.05);
            Fill(cr, {1, 1, 1});
            break;
        case Motif::PUMPKIN:
            Pumpkin(cr, c);
            break;
        case Motif::BELL:
            Bell(cr, c);
            break;
        case Motif::YARN:
            ArcCircle(cr, 0, 0.02, 0.38);
            Fill(cr, c.main);
            cairo_save(cr);
            ArcCircle(cr, 0, 0.02, 0.38);
            cairo_clip(cr);
            for (int i = -3; i <= 3; ++i) {
                // The strands begin and end at x = -0.5 and 0.5, outside the ball, and sag towards
                // the middle. The clip set above cuts them to the round edge.
                cairo_move_to(cr, -0.5, i * 0.12 - 0.1);
                cairo_curve_to(cr, -0.2, i * 0.12 + 0.05, 0.2, i * 0.12 + 0.05, 0.5, i * 0.12 - 0.1);
            }
            Stroke(cr, Darker(c.main, 0.25), 0.03);
            cairo_restore(cr);
            cairo_move_to(cr, 0.3, 0.26);
            cairo_curve_to(cr, 0.46, 0.34, 0.36, 0.46, 0.48, 0.48);
            Stroke(cr, c.main, 0.035);
            Line(cr, -0.42, -0.42, 0.12, 0.12);
            Line(cr, 0.42, -0.42, -0.12, 0.12);
            Stroke(cr, c.second, 0.045);
            ArcCircle(cr, -0.42, -0.42, 0.05);
            ArcCircle(cr, 0.42, -0.42, 0.05);
            Fill(cr, c.second);
            break;
        case Motif::CREST:
            cairo_move_to(cr, -0.36, -0.42);
            cairo_line_to(cr, 0.36, -0.42);
            cairo_line_to(cr, 0.36, 0.0);
            cairo_curve_to(cr, 0.36, 0.25, 0.15, 0.38, 0, 0.47);
            cairo_curve_to(cr, -0.15, 0.38, -0.36, 0.25, -0.36, 0.0);
            cairo_close_path(cr);
            Fill(cr, c.main);
            // The shield is traced again as a clip, because the band runs out to x = -0.5 and 0.5
            // while the shield ends at 0.36. A change to the outline has to be made in both
            // copies.
            cairo_save(cr);
            cairo_move_to(cr, -0.36, -0.42);
            cairo_line_to(cr, 0.36, -0.42);
            cairo_line_to(cr, 0.36, 0.0);
            cairo_curve_to(cr, 0.36, 0.25, 0.15, 0.38, 0, 0.47);
            cairo_curve_to(cr, -0.15, 0.38, -0.36, 0.25, -0.36, 0.0);
            cairo_close_path(cr);
            cairo_clip(cr);
            cairo_move_to(cr, -0.5, 0.16);
            cairo_line_to(cr, 0, -0.14);
            cairo_line_to(cr, 0.5, 0.16);
            Stroke(cr, c.second, 0.12);
            cairo_restore(cr);
            StarPath(cr, 0, -0.24, 0.11, 0.05, 5);
            Fill(cr, c.second);
            // The border is a third, smaller trace of the shield, inset by 0.06 at the top and
            // sides. It is drawn after the clip is lifted and lies over the band.
            cairo_move_to(cr, -0.3, -0.36);
            cairo_line_to(cr, 0.3, -0.36);
            cairo_line_to(cr, 0.3, 0.0);
            cairo_curve_to(cr, 0.3, 0.2, 0.13, 0.32, 0, 0.4);
            cairo_curve_to(cr, -0.13, 0.32, -0.3, 0.2, -0.3, 0.0);
            cairo_close_path(cr);
            Stroke(cr, c.second, 0.025);
            break;
        case Motif::CANDY:
            Candy(cr, c);
            break;
        case Motif::BONE:
            RoundedRect(cr, -0.3, -0.08, 0.6, 0.16, 0.04);
            ArcCircle(cr, -0.32, -0.1, 0.1);
            ArcCircle(cr, -0.32, 0.1, 0.1);
            ArcCircle(cr, 0.32, -0.1, 0.1);
            ArcCircle(cr, 0.32, 0.1, 0.1);
            Fill(cr, c.main);
            break;
        default:
            return false;
    }
    return true;
}

}  // namespace artgen
