/*
 * Builds cairo outlines and finished icons. The suit shapes are written in a unit box of about
 * -0.5 to 0.5 with y pointing down, and SuitPath or FillSuit places them by moving and scaling the
 * context; DrawMotif sets up the same kind of box before it hands a motif on. The star icon and
 * the coin work in the caller's coordinates instead and paint layer over layer, so the order of
 * their steps decides what stays visible.
 */
#include "Shapes.h"

#include "Paint.h"
#include "decks/Motifs.h"

#include <cmath>

namespace artgen {

namespace {
// A flared stem from (0, top) to the base line y = 0.5.
void StemUnit(cairo_t* cr, double top) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0.035, top);
    cairo_curve_to(cr, 0.04, 0.32, 0.1, 0.44, 0.2, 0.5);
    cairo_line_to(cr, -0.2, 0.5);
    cairo_curve_to(cr, -0.1, 0.44, -0.04, 0.32, -0.035, top);
    cairo_close_path(cr);
}
}  // namespace

// Heart in the unit box, point down. Used by the heart suit and the spade (upside down).
void HeartUnitPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0.44);
    cairo_curve_to(cr, -0.2, 0.26, -0.5, 0.06, -0.5, -0.17);
    cairo_curve_to(cr, -0.5, -0.37, -0.36, -0.48, -0.24, -0.48);
    cairo_curve_to(cr, -0.11, -0.48, -0.03, -0.39, 0, -0.3);
    cairo_curve_to(cr, 0.03, -0.39, 0.11, -0.48, 0.24, -0.48);
    cairo_curve_to(cr, 0.36, -0.48, 0.5, -0.37, 0.5, -0.17);
    cairo_curve_to(cr, 0.5, 0.06, 0.2, 0.26, 0, 0.44);
    cairo_close_path(cr);
}

// The control points sit close to the centre, which pulls each side inwards and leaves four thin
// rays: with s = 10 the first side leaves (0, -10), bends towards (1, -2) and (2, -1) and ends at
// (10, 0).
void SparklePath(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y - s);
    cairo_curve_to(cr, x + s * 0.1, y - s * 0.2, x + s * 0.2, y - s * 0.1, x + s, y);
    cairo_curve_to(cr, x + s * 0.2, y + s * 0.1, x + s * 0.1, y + s * 0.2, x, y + s);
    cairo_curve_to(cr, x - s * 0.1, y + s * 0.2, x - s * 0.2, y + s * 0.1, x - s, y);
    cairo_curve_to(cr, x - s * 0.2, y - s * 0.1, x - s * 0.1, y - s * 0.2, x, y - s);
    cairo_close_path(cr);
}

char SuitLetter(Suit s) {
    switch (s) {
        case Suit::SPADE:
            return 'S';
        case Suit::DIAMOND:
            return 'D';
        case Suit::CLOVER:
            return 'C';
        case Suit::HEART:
            return 'H';
    }
    return 'S';
}

bool IsRed(Suit s) {
    return s == Suit::DIAMOND || s == Suit::HEART;
}

// Cairo transforms points as they are added, so the final restore gives back the caller's matrix
// without moving the outline, and a later stroke has its width in the caller's units. A size of 0
// makes the matrix singular and puts the context into an error state.
void SuitPath(cairo_t* cr, Suit s, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    switch (s) {
        case Suit::HEART:
            // The heart runs from -0.48 to 0.44, so moving it 0.02 down centres it at -0.46 to
            // 0.46.
            cairo_translate(cr, 0, 0.02);
            HeartUnitPath(cr);
            break;
        case Suit::DIAMOND:
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0, -0.5);
            cairo_curve_to(cr, 0.1, -0.33, 0.24, -0.15, 0.38, 0);
            cairo_curve_to(cr, 0.24, 0.15, 0.1, 0.33, 0, 0.5);
            cairo_curve_to(cr, -0.1, 0.33, -0.24, 0.15, -0.38, 0);
            cairo_curve_to(cr, -0.24, -0.15, -0.1, -0.33, 0, -0.5);
            cairo_close_path(cr);
            break;
        case Suit::SPADE:
            cairo_save(cr);
            cairo_translate(cr, 0, -0.1);
            cairo_scale(cr, 0.96, -0.8);
            HeartUnitPath(cr);
            cairo_restore(cr);
            StemUnit(cr, 0.08);
            break;
        case Suit::CLOVER:
            ArcCircle(cr, 0, -0.25, 0.205);
            ArcCircle(cr, -0.25, 0.07, 0.205);
            ArcCircle(cr, 0.25, 0.07, 0.205);
            // The side leaves are 0.5 apart but their radii add up to 0.41, so this small disc
            // closes the gap between them and meets the stem, which starts at 0.05.
            ArcCircle(cr, 0, 0.0, 0.13);
            StemUnit(cr, 0.05);
            break;
    }
    cairo_restore(cr);
}

void FillSuit(cairo_t* cr, Suit s, double cx, double cy, double size, Rgb c, double alpha) {
    cairo_new_path(cr);
    // The clover's leaves, disc and stem overlap, and the even-odd rule would cut holes there.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The spade's heart is mirrored, so its winding differs from the stem's; fill the parts one by one.
    if (s == Suit::SPADE) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, size, size);
        cairo_save(cr);
        // These numbers repeat the spade in SuitPath and have to change with it. The heart's cleft
        // at -0.3 lands at -0.1 + 0.8 * 0.3 = 0.14, below the stem's top at 0.08, so the two parts
        // join.
        cairo_translate(cr, 0, -0.1);
        cairo_scale(cr, 0.96, -0.8);
        HeartUnitPath(cr);
        cairo_restore(cr);
        Fill(cr, c, alpha);
        StemUnit(cr, 0.08);
        Fill(cr, c, alpha);
        cairo_restore(cr);
        return;
    }
    SuitPath(cr, s, cx, cy, size);
    Fill(cr, c, alpha);
}

void DrawMotif(cairo_t* cr, Motif m, double cx, double cy, double size, const MotifColors& c) {
    if (m == Motif::NONE) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A false result passes the motif on to the second function.
    if (!DrawNatureMotif(cr, m, c)) DrawThingMotif(cr, m, c);
    cairo_restore(cr);
}

void DrawStarIcon(cairo_t* cr, double cx, double cy, double size, Rgb fill, Rgb edge) {
    const double r = size * 0.46;
    cairo_new_path(cr);
    StarPath(cr, cx, cy + size * 0.03, r, r * 0.5, 5);
    SetColor(cr, edge);
    cairo_set_line_width(cr, size * 0.08);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke goes first and the fill then covers its inner half: at size 100 the line is 8
    // wide and 4 of it stays visible outside the star.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    Rgb top = Lighter(fill, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, fill.r, fill.g, fill.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_new_path(cr);
    StarPath(cr, cx - size * 0.06, cy - size * 0.04, r * 0.42, r * 0.2, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
}

void DrawCoin(cairo_t* cr, double cx, double cy, double size, Rgb face, Rgb rim, char mark) {
    const double r = size * 0.47;
    FillCircle(cr, cx, cy + size * 0.02, r, Darker(rim, 0.2));
    FillCircle(cr, cx, cy, r, rim);
    cairo_new_path(cr);
    // At size 100, r is 47 and the face 37.6, which leaves a rim 9.4 wide; the highlight arc runs
    // at 42.3, the middle of that rim, and its stroke of 5 stays on it.
    Circle(cr, cx, cy, r * 0.8);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    Rgb light = Lighter(face, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, face.r, face.g, face.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_new_path(cr);
    if (mark == '*') {
        StarPath(cr, cx, cy + r * 0.04, r * 0.48, r * 0.22, 5);
    } else {
        char text[2] = {mark, 0};
        CenteredText(cr, text, cx, cy, r * 0.85, Font::SANS);
    }
    SetColor(cr, Darker(rim, 0.3), 0.85);
    cairo_fill(cr);
    cairo_new_path(cr);
    // Angles grow clockwise with y down, so the arc goes from just above the left side to just
    // before the top.
    cairo_arc(cr, cx, cy, r * 0.9, M_PI * 1.05, M_PI * 1.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, size * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace artgen
