// Motifs of creatures, plants, sky and card play.
#include <cmath>

#include "Paint.h"
#include "decks/Motifs.h"

namespace artgen {

namespace {
// Shows the pattern the shapes here follow: calls such as Ellipse and ArcCircle take no colour and
// only add outlines, and the next Fill or Stroke paints what has gathered. Later paint covers
// earlier paint, so the order of the Fill calls is the layering. Coordinates are centred on 0, 0
// with y growing downwards, so the toes at y -0.27 sit above the pad at 0.17. The outer toes lean
// by 0.4 and the inner ones by 0.15, with opposite signs left and right.
void Paw(cairo_t* cr, const MotifColors& c) {
    Ellipse(cr, 0, 0.17, 0.23, 0.19);
    Ellipse(cr, -0.3, -0.07, 0.09, 0.115, -0.4);
    Ellipse(cr, -0.11, -0.27, 0.095, 0.125, -0.15);
    Ellipse(cr, 0.11, -0.27, 0.095, 0.125, 0.15);
    Ellipse(cr, 0.3, -0.07, 0.09, 0.115, 0.4);
    Fill(cr, c.main);
}

// Paints from back to front: ears, head, inner ears, eyes, nose, whiskers. The inner ears must
// follow the head, because they reach down to y -0.1 while the head's top edge is at 0.06 - 0.33 =
// -0.27, and the head would otherwise hide their lower part.
void Cat(cairo_t* cr, const MotifColors& c) {
    cairo_move_to(cr, -0.34, -0.02);
    cairo_line_to(cr, -0.3, -0.44);
    cairo_line_to(cr, -0.04, -0.26);
    cairo_close_path(cr);
    cairo_move_to(cr, 0.34, -0.02);
    cairo_line_to(cr, 0.3, -0.44);
    cairo_line_to(cr, 0.04, -0.26);
    cairo_close_path(cr);
    // The ears get their own Fill although the head has the same colour. The right ear is a mirror
    // image and so runs the other way round from the left one, and under cairo's default winding
    // rule overlapping outlines of opposite direction can cancel into a hole.
    Fill(cr, c.main);
    Ellipse(cr, 0, 0.06, 0.38, 0.33);
    Fill(cr, c.main);
    cairo_move_to(cr, -0.27, -0.1);
    cairo_line_to(cr, -0.26, -0.34);
    cairo_line_to(cr, -0.1, -0.23);
    cairo_close_path(cr);
    cairo_move_to(cr, 0.27, -0.1);
    cairo_line_to(cr, 0.26, -0.34);
    cairo_line_to(cr, 0.1, -0.23);
    cairo_close_path(cr);
    Fill(cr, c.second);
    Ellipse(cr, -0.14, 0.02, 0.05, 0.07);
    Ellipse(cr, 0.14, 0.02, 0.05, 0.07);
    Fill(cr, c.line);
    cairo_move_to(cr, -0.05, 0.12);
    cairo_line_to(cr, 0.05, 0.12);
    cairo_line_to(cr, 0, 0.18);
    cairo_close_path(cr);
    Fill(cr, c.second);
    // The side factor mirrors each whisker; the upper one ends at x 0.42, beyond the head's half
    // width of 0.38.
    for (int side : {-1, 1}) {
        Line(cr, side * 0.12, 0.2, side * 0.42, 0.16);
        Line(cr, side * 0.12, 0.24, side * 0.4, 0.27);
    }
    Stroke(cr, c.line, 0.02, 0.8);
}

// Angle a is measured clockwise from the top, hence sin for x and minus cos for y. Turning each
// ellipse by the same a keeps its long axis pointing outwards. With 6 petals, i = 1 gives 60
// degrees and a centre near 0.21, -0.12. Petals span radius 0.03 to 0.45, so the centre disc of
// 0.14 covers their inner ends. A count of zero or less leaves just that disc.
void Flower(cairo_t* cr, const MotifColors& c, int petals = 6) {
    for (int i = 0; i < petals; ++i) {
        double a = i * 2 * M_PI / petals;
        Ellipse(cr, std::sin(a) * 0.24, -std::cos(a) * 0.24, 0.13, 0.21, a);
    }
    Fill(cr, c.main);
    ArcCircle(cr, 0, 0, 0.14);
    Fill(cr, c.second);
}

void Crown(cairo_t* cr, const MotifColors& c) {
    cairo_move_to(cr, -0.38, 0.16);
    cairo_line_to(cr, -0.44, -0.24);
    cairo_line_to(cr, -0.2, -0.04);
    cairo_line_to(cr, 0, -0.36);
    cairo_line_to(cr, 0.2, -0.04);
    cairo_line_to(cr, 0.44, -0.24);
    cairo_line_to(cr, 0.38, 0.16);
    cairo_close_path(cr);
    // The band starts at 0.14, slightly above the spikes' lower edge at 0.16, so the two parts
    // overlap instead of meeting at a visible seam.
    RoundedRect(cr, -0.4, 0.14, 0.8, 0.18, 0.04);
    Fill(cr, c.main);
    ArcCircle(cr, -0.44, -0.26, 0.055);
    ArcCircle(cr, 0, -0.39, 0.06);
    ArcCircle(cr, 0.44, -0.26, 0.055);
    ArcCircle(cr, -0.2, 0.23, 0.045);
    ArcCircle(cr, 0, 0.23, 0.05);
    ArcCircle(cr, 0.2, 0.23, 0.045);
    Fill(cr, c.second);
}

// Cairo fixes path points with the matrix in force when they are added, and save and restore leave
// the path alone. The outline therefore stays scaled to 0.92 although the Fill comes after the
// restore.
void Heart(cairo_t* cr, const MotifColors& c) {
    cairo_save(cr);
    cairo_scale(cr, 0.92, 0.92);
    HeartUnitPath(cr);
    cairo_restore(cr);
    Fill(cr, c.main);
    Ellipse(cr, -0.22, -0.22, 0.09, 0.06, -0.6);
    Fill(cr, c.second, 0.7);
}

// The trunk goes first so that the lowest tier, which ends at 0.36, covers its top at 0.3. The
// star comes last, in a fixed colour that does not follow the deck's palette.
void Tree(cairo_t* cr, const MotifColors& c) {
    RoundedRect(cr, -0.06, 0.3, 0.12, 0.16, 0.02);
    Fill(cr, c.second);
    for (int i = 0; i < 3; ++i) {
        // Each tier starts 0.2 lower and is wider than the last, while its height stays 0.34, so
        // neighbours overlap by 0.14. The tops are -0.38, -0.18 and 0.02, with half widths 0.2,
        // 0.28 and 0.36.
        double top = -0.38 + i * 0.2, half = 0.2 + i * 0.08;
        cairo_move_to(cr, 0, top);
        cairo_line_to(cr, half, top + 0.34);
        cairo_line_to(cr, -half, top + 0.34);
        cairo_close_path(cr);
    }
    Fill(cr, c.main);
    StarPath(cr, 0, -0.4, 0.1, 0.045, 5);
    Fill(cr, Hex(0xF5C842));
}

// One arm with two pairs of side twigs is repeated at steps of 60 degrees. The restore undoes only
// the rotation, not the path, so all six arms gather and a single Stroke paints them, with the
// crossing at the centre painted once.
void Snowflake(cairo_t* cr, const MotifColors& c) {
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 3);
        Line(cr, 0, 0, 0, -0.46);
        Line(cr, 0, -0.28, 0.12, -0.38);
        Line(cr, 0, -0.28, -0.12, -0.38);
        Line(cr, 0, -0.14, 0.08, -0.21);
        Line(cr, 0, -0.14, -0.08, -0.21);
        cairo_restore(cr);
    }
    Stroke(cr, c.main, 0.055);
}
}  // namespace

// A motif without a case reaches the default before anything is drawn, so a false answer leaves
// the context untouched. Motifs that are reused, such as the cat and the crown, live in helpers;
// the rest are drawn in place. A new case has to leave the switch with break to be reported as
// drawn.
bool DrawNatureMotif(cairo_t* cr, Motif m, const MotifColors& c) {
    switch (m) {
        case Motif::SUITS:
            FillSuit(cr, Suit::SPADE, 0, -0.25, 0.34, c.line);
            FillSuit(cr, Suit::HEART, 0.25, 0, 0.34, c.main);
            FillSuit(cr, Suit::CLOVER, 0, 0.25, 0.34, c.line);
            FillSuit(cr, Suit::DIAMOND, -0.25, 0, 0.34, c.main);
            break;
        case Motif::FEATHER:
            cairo_move_to(cr, -0.3, 0.38);
            cairo_curve_to(cr, -0.38, 0.0, 0.0, -0.42, 0.36, -0.46);
            cairo_curve_to(cr, 0.34, -0.1, 0.02, 0.3, -0.3, 0.38);
            cairo_close_path(cr);
            Fill(cr, c.main);
            for (double t : {0.3, 0.5, 0.7}) {
                // Steps along a line that nearly follows the shaft: t = 0.5 gives 0.01, -0.02, and
                // the barb runs from there to 0.13, 0.08. The shaft is stroked afterwards and
                // covers the barbs' inner ends.
                double x = -0.3 + 0.62 * t, y = 0.38 - 0.8 * t;
                Line(cr, x, y, x + 0.12, y + 0.1);
            }
            Stroke(cr, c.second, 0.03);
            Line(cr, -0.4, 0.48, 0.3, -0.38);
            Stroke(cr, c.line, 0.035);
            break;
        case Motif::PAW:
            Paw(cr, c);
            break;
        case Motif::CAT:
            Cat(cr, c);
            break;
        case Motif::FLOWER:
            Flower(cr, c);
            break;
        case Motif::ROSETTE:
            StarPath(cr, 0, 0, 0.47, 0.28, 8, M_PI / 8);
            Fill(cr, c.main);
            ArcCircle(cr, 0, 0, 0.2);
            Fill(cr, c.second);
            ArcCircle(cr, 0, 0, 0.09);
            Fill(cr, c.main);
            break;
        case Motif::BIGSTAR:
            StarPath(cr, 0, 0.03, 0.5, 0.21, 5);
            Fill(cr, c.main);
            StarPath(cr, 0, 0.03, 0.3, 0.13, 5);
            Fill(cr, c.second);
            break;
        case Motif::RETRO_SUN: {
            // The stripes are cut with the CLEAR operator, which would also erase the card behind
            // the sun. Drawing into a group confines the erasing to the sun, and the finished
            // result is then painted over the background.
            cairo_push_group(cr);
            ArcCircle(cr, 0, 0, 0.42);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, -0.42, 0, 0.42);
            cairo_pattern_add_color_stop_rgb(p, 0, c.main.r, c.main.g, c.main.b);
            cairo_pattern_add_color_stop_rgb(p, 1, c.second.r, c.second.g, c.second.b);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            // The gaps begin at 0.04, 0.14, 0.24 and 0.34 and thicken downwards from 0.025 to
            // 0.061. The last one ends at 0.401, which leaves a thin sliver of the disc below it.
            for (int i = 0; i < 4; ++i) cairo_rectangle(cr, -0.5, 0.04 + i * 0.1, 1, 0.025 + i * 0.012);
            cairo_fill(cr);
            // Back to normal painting, since CLEAR would erase instead of draw.
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
            break;
        }
        case Motif::FLAMINGO:
            Ellipse(cr, 0.08, 0.04, 0.25, 0.15, -0.35);
            Fill(cr, c.main);
            cairo_move_to(cr, -0.1, 0.0);
            cairo_curve_to(cr, -0.34, -0.08, -0.26, -0.36, -0.06, -0.38);
            Stroke(cr, c.main, 0.075);
            ArcCircle(cr, -0.04, -0.38, 0.075);
            Fill(cr, c.main);
            cairo_move_to(cr, 0.02, -0.4);
            cairo_line_to(cr, 0.16, -0.34);
            cairo_line_to(cr, 0.04, -0.32);
            cairo_close_path(cr);
            Fill(cr, c.line);
            // Both legs start inside the body's lower edge, so no gap shows where they join; the
            // second one is bent at 0.22, 0.32.
            Line(cr, 0.06, 0.17, 0.06, 0.48);
            cairo_move_to(cr, 0.14, 0.16);
            cairo_line_to(cr, 0.22, 0.32);
            cairo_line_to(cr, 0.08, 0.34);
            Stroke(cr, c.line, 0.028);
            // The wing is painted after the body and slightly transparent, so some of the body
            // colour shows through.
            Ellipse(cr, 0.14, 0.0, 0.12, 0.07, -0.35);
            Fill(cr, c.second, 0.8);
            break;
        case Motif::CROWN:
            Crown(cr, c);
            break;
        case Motif::SPARKLE:
            SparklePath(cr, -0.04, 0.04, 0.44);
            Fill(cr, c.main);
            SparklePath(cr, 0.3, -0.3, 0.15);
            SparklePath(cr, -0.32, -0.3, 0.09);
            Fill(cr, c.second);
            break;
        case Motif::SEAL:
            Ellipse(cr, 0, 0.06, 0.44, 0.36);
            Fill(cr, c.main);
            ArcCircle(cr, -0.16, -0.02, 0.075);
            ArcCircle(cr, 0.16, -0.02, 0.075);
            Fill(cr, c.line);
            // Both highlights are shifted by the same 0.02, -0.03 from their eye rather than
            // mirrored, so the light seems to come from one side.
            ArcCircle(cr, -0.14, -0.05, 0.025);
            ArcCircle(cr, 0.18, -0.05, 0.025);
            Fill(cr, {1, 1, 1});
            Ellipse(cr, 0, 0.13, 0.07, 0.045);
            Fill(cr, c.line);
            ArcCircle(cr, -0.27, 0.16, 0.07);
            ArcCircle(cr, 0.27, 0.16, 0.07);
            Fill(cr, c.second, 0.55);
            for (double x : {-0.1, -0.05, 0.05, 0.1}) ArcCircle(cr, x, 0.21, 0.014);
            Fill(cr, c.line, 0.7);
            break;
        case Motif::LEAF:
            // The leaf is described upright and the turned matrix tilts outline and veins
            // together.
            cairo_rotate(cr, 0.5);
            cairo_move_to(cr, 0, -0.46);
            cairo_curve_to(cr, 0.36, -0.26, 0.3, 0.26, 0, 0.44);
            cairo_curve_to(cr, -0.3, 0.26, -0.36, -0.26, 0, -0.46);
            cairo_close_path(cr);
            Fill(cr, c.main);
            // The midrib runs on to 0.5, past the blade's end at 0.44, and so forms the stalk.
            Line(cr, 0, -0.36, 0, 0.5);
            for (double y : {-0.2, 0.0, 0.2}) {
                Line(cr, 0, y + 0.06, 0.17, y - 0.06);
                Line(cr, 0, y + 0.06, -0.17, y - 0.06);
            }
            Stroke(cr, c.second, 0.03);
            break;
        case Motif::HEART:
            Heart(cr, c);
            break;
        case Motif::UNICORN:
            cairo_move_to(cr, -0.13, 0.42);
            cairo_line_to(cr, 0.0, -0.48);
            cairo_line_to(cr, 0.13, 0.42);
            cairo_close_path(cr);
            Fill(cr, c.main);
            for (int i = 0; i < 4; ++i) {
                // The half width shrinks with the horn: 0.11 at y 0.3, down to 0.035 at y -0.27,
                // where the horn itself is about 0.03 to each side. The right end lies 0.1 higher,
                // which makes the bands look wound around it.
                double y = 0.3 - i * 0.19, half = 0.11 - i * 0.025;
                Line(cr, -half, y, half, y - 0.1);
            }
            Stroke(cr, c.second, 0.03);
            SparklePath(cr, -0.3, -0.15, 0.12);
            SparklePath(cr, 0.3, 0.05, 0.09);
            SparklePath(cr, 0.26, -0.32, 0.07);
            Fill(cr, c.second);
            break;
        case Motif::PLANET: {
            // The ring is drawn twice to pass around the planet: first whole, then the disc hides
            // its middle, and at the end the front half is drawn again on top. Both passes need
            // the same angle and radii, or the halves will not line up.
            cairo_save(cr);
            cairo_rotate(cr, -0.35);
            Ellipse(cr, 0, 0, 0.47, 0.14);
            cairo_restore(cr);
            Stroke(cr, c.second, 0.045);
            ArcCircle(cr, 0, 0, 0.28);
            Fill(cr, c.main);
            ArcCircle(cr, -0.08, -0.1, 0.06);
            ArcCircle(cr, 0.1, 0.08, 0.04);
            Fill(cr, Darker(c.main, 0.15));
            cairo_save(cr);
            cairo_rotate(cr, -0.35);
            // In the turned frame this keeps only what lies below the ring's long axis, the near
            // half. The restore lifts the clip again; without it, later drawing would be cut as
            // well.
            cairo_rectangle(cr, -0.6, 0.0, 1.2, 0.6);
            cairo_clip(cr);
            Ellipse(cr, 0, 0, 0.47, 0.14);
            Stroke(cr, c.second, 0.045);
            cairo_restore(cr);
            break;
        }
        case Motif::SKULL:
            ArcCircle(cr, 0, -0.08, 0.35);
            RoundedRect(cr, -0.19, 0.1, 0.38, 0.3, 0.07);
            Fill(cr, c.main);
            Ellipse(cr, -0.14, -0.05, 0.095, 0.1);
            Ellipse(cr, 0.14, -0.05, 0.095, 0.1);
            cairo_move_to(cr, 0, 0.06);
            cairo_line_to(cr, 0.05, 0.14);
            cairo_line_to(cr, -0.05, 0.14);
            cairo_close_path(cr);
            Fill(cr, c.line);
            // The tooth lines stay within the jaw, which spans y 0.1 to 0.4.
            for (double x : {-0.09, 0.0, 0.09}) Line(cr, x, 0.26, x, 0.38);
            Stroke(cr, c.line, 0.025);
            break;
        case Motif::PALM:
            cairo_move_to(cr, 0.08, 0.48);
            cairo_curve_to(cr, 0.12, 0.12, 0.02, -0.08, -0.02, -0.2);
            Stroke(cr, c.second, 0.07);
            for (int i = 0; i < 5; ++i) {
                // With y pointing down, negative angles point up: the fronds fan from -2.6 at the
                // left, through -1.5, almost upright, to -0.4 at the right.
                double a = -2.6 + i * 0.55;
                cairo_save(cr);
                cairo_translate(cr, -0.02, -0.22);
                cairo_rotate(cr, a);
                // The centre is at 0.2 and the half length is 0.22, so each frond begins 0.02
                // behind the pivot and the five overlap there without a gap.
                Ellipse(cr, 0.2, 0, 0.22, 0.06);
                cairo_restore(cr);
            }
            Fill(cr, c.main);
            ArcCircle(cr, -0.06, -0.16, 0.045);
            ArcCircle(cr, 0.03, -0.15, 0.045);
            Fill(cr, Darker(c.second, 0.2));
            break;
        case Motif::SHIBA:
            cairo_move_to(cr, -0.36, -0.04);
            cairo_line_to(cr, -0.3, -0.44);
            cairo_line_to(cr, -0.06, -0.28);
            cairo_close_path(cr);
            cairo_move_to(cr, 0.36, -0.04);
            cairo_line_to(cr, 0.3, -0.44);
            cairo_line_to(cr, 0.06, -0.28);
            cairo_close_path(cr);
            Ellipse(cr, 0, 0.04, 0.4, 0.34);
            Fill(cr, c.main);
            Ellipse(cr, 0, 0.2, 0.26, 0.18);
            Ellipse(cr, -0.14, -0.1, 0.05, 0.03);
            Ellipse(cr, 0.14, -0.1, 0.05, 0.03);
            Fill(cr, c.second);
            ArcCircle(cr, -0.14, 0.0, 0.045);
            ArcCircle(cr, 0.14, 0.0, 0.045);
            Ellipse(cr, 0, 0.12, 0.06, 0.04);
            Fill(cr, c.line);
            cairo_move_to(cr, -0.06, 0.2);
            cairo_curve_to(cr, -0.03, 0.24, 0.03, 0.24, 0.06, 0.2);
            Stroke(cr, c.line, 0.025);
            break;
        case Motif::ROYAL_CAT:
            cairo_save(cr);
            // Shrinking and lowering the cat makes room for the crown. The ear tips land at -0.44
            // * 0.8 + 0.1 = -0.252 and the crown's lower edge at 0.32 * 0.34 - 0.36 = -0.251, so a
            // change to either transform should be checked against the other.
            cairo_translate(cr, 0, 0.1);
            cairo_scale(cr, 0.8, 0.8);
            Cat(cr, c);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_translate(cr, 0, -0.36);
            cairo_scale(cr, 0.34, 0.34);
            // The crown keeps fixed colours whatever the deck's palette; Crown reads only the
            // first two.
            Crown(cr, {Hex(0xF2C23E), Hex(0xE4485B), c.line});
            cairo_restore(cr);
            break;
        case Motif::MANDALA:
            for (int i = 0; i < 8; ++i) {
                double a = i * M_PI / 4;
                Ellipse(cr, std::sin(a) * 0.3, -std::cos(a) * 0.3, 0.08, 0.17, a);
            }
            Fill(cr, c.main);
            for (int i = 0; i < 8; ++i) {
                // The extra eighth of pi turns the inner petals by 22.5 degrees, into the gaps
                // between the outer ones.
                double a = i * M_PI / 4 + M_PI / 8;
                Ellipse(cr, std::sin(a) * 0.18, -std::cos(a) * 0.18, 0.05, 0.11, a);
            }
            Fill(cr, c.second);
            ArcCircle(cr, 0, 0, 0.09);
            Fill(cr, c.main);
            for (int i = 0; i < 16; ++i) {
                // Sixteen dots over eight petals: even i falls on a petal tip, odd i in a gap
                // between petals.
                double a = i * M_PI / 8;
                ArcCircle(cr, std::sin(a) * 0.46, -std::cos(a) * 0.46, 0.02);
            }
            Fill(cr, c.second);
            break;
        case Motif::SMILEY_SUN:
            for (int i = 0; i < 12; ++i) {
                double a = i * M_PI / 6;
                // Each ray is a triangle with its base at radius 0.34 and its tip at 0.5. The disc
                // has radius 0.32, which leaves a narrow gap between it and the rays.
                cairo_move_to(cr, std::cos(a - 0.13) * 0.34, std::sin(a - 0.13) * 0.34);
                cairo_line_to(cr, std::cos(a) * 0.5, std::sin(a) * 0.5);
                cairo_line_to(cr, std::cos(a + 0.13) * 0.34, std::sin(a + 0.13) * 0.34);
                cairo_close_path(cr);
            }
            Fill(cr, c.second);
            ArcCircle(cr, 0, 0, 0.32);
            Fill(cr, c.main);
            Ellipse(cr, -0.11, -0.06, 0.04, 0.055);
            Ellipse(cr, 0.11, -0.06, 0.04, 0.055);
            Fill(cr, c.line);
            // Angles grow clockwise on screen because y points down, so 0.5 to pi - 0.5 passes
            // through the bottom and gives a smile. cairo_arc joins a line to an existing current
            // point, so the eyes must be filled and their path gone before this.
            cairo_arc(cr, 0, 0.02, 0.16, 0.5, M_PI - 0.5);
            Stroke(cr, c.line, 0.04);
            ArcCircle(cr, -0.2, 0.07, 0.05);
            ArcCircle(cr, 0.2, 0.07, 0.05);
            Fill(cr, Hex(0xFF7A8A), 0.6);
            break;
        case Motif::SNOWFLAKE:
            Snowflake(cr, c);
            break;
        case Motif::TREE:
            Tree(cr, c);
            break;
        default:
            return false;
    }
    return true;
}

}  // namespace artgen
