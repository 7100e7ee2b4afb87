/*
 * Paints small pictograms onto a cairo context, either in sprite pixels or inside a Unit, whose
 * scale turns every length, line width and text size into a fraction of the box. The disc, tile
 * and knockout painters share one colour table and one glyph routine, so an item looks the same in
 * each. Layers go from back to front: shadow or darker edge, then body, then highlights and text.
 * The current path is shared state that cairo_save and cairo_restore don't cover, so a shape
 * begins on an empty path, and steps that follow a Fill or Stroke directly count on it having used
 * the path up.
 */
#include "IconParts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Paint.h"
#include "Shapes.h"

namespace artgen {

namespace {
// A new Item needs a case here and in ItemGlyph. Without them it gets the white below the switch
// and no glyph, so ItemDisc would show a plain white disc.
Rgb ItemColor(Item item) {
    switch (item) {
        case Item::HINT:
            return Hex(0xF5B028);
        case Item::UNDO:
            return Hex(0x3B8FE0);
        case Item::SHUFFLE:
            return Hex(0x4DB85A);
        case Item::MAGIC:
            return Hex(0x8E63D8);
    }
    return kWhite;
}

// Only adds a triangle to the path, so a caller can fill several at once. The tip lies `size`
// ahead along `angle`, the other corners 2.4 radians (about 137 degrees) to each side of it. With
// angle 0 and size 0.13 at x = 0.28, the tip is at 0.41 and the back edge near 0.18.
void Arrowhead(cairo_t* cr, double x, double y, double angle, double size) {
    cairo_move_to(cr, x + std::cos(angle) * size, y + std::sin(angle) * size);
    cairo_line_to(cr, x + std::cos(angle + 2.4) * size, y + std::sin(angle + 2.4) * size);
    cairo_line_to(cr, x + std::cos(angle - 2.4) * size, y + std::sin(angle - 2.4) * size);
    cairo_close_path(cr);
}

// White item glyphs in the unit box.
void ItemGlyph(cairo_t* cr, Item item) {
    switch (item) {
        case Item::HINT:
            Circle(cr, 0, -0.1, 0.25);
            RoundedRect(cr, -0.12, 0.08, 0.24, 0.14, 0.03);
            Fill(cr, kWhite);
            cairo_move_to(cr, -0.1, 0.27);
            cairo_line_to(cr, 0.1, 0.27);
            cairo_move_to(cr, -0.06, 0.34);
            cairo_line_to(cr, 0.06, 0.34);
            Stroke(cr, kWhite, 0.05);
            // The glint is drawn in the disc's own colour, so on a disc or tile it looks like a
            // gap in the white bulb.
            cairo_move_to(cr, -0.08, -0.14);
            cairo_curve_to(cr, -0.08, -0.22, -0.02, -0.26, 0.04, -0.26);
            Stroke(cr, ItemColor(Item::HINT), 0.035, 0.6);
            break;
        case Item::UNDO:
            // The arc sweeps 1.6 pi, or 288 degrees, clockwise on screen because y grows
            // downwards. The arrowhead sits at its start, near (-0.18, -0.07), and points back
            // against the sweep, which makes the arrow turn anticlockwise.
            cairo_arc(cr, 0.03, 0.04, 0.24, M_PI * 1.15, M_PI * 2.75);
            Stroke(cr, kWhite, 0.09);
            Arrowhead(cr, -0.2, -0.06, M_PI * 0.62, 0.15);
            Fill(cr, kWhite);
            break;
        case Item::SHUFFLE:
            cairo_move_to(cr, -0.32, -0.18);
            cairo_curve_to(cr, -0.05, -0.18, 0.0, 0.18, 0.22, 0.18);
            cairo_move_to(cr, -0.32, 0.18);
            cairo_curve_to(cr, -0.05, 0.18, 0.0, -0.18, 0.22, -0.18);
            Stroke(cr, kWhite, 0.08);
            // The curves end at x = 0.22, beyond the heads' back edge at about 0.18, so no gap
            // shows between line and arrow.
            Arrowhead(cr, 0.28, 0.18, 0, 0.13);
            Arrowhead(cr, 0.28, -0.18, 0, 0.13);
            Fill(cr, kWhite);
            break;
        case Item::MAGIC:
            cairo_move_to(cr, -0.3, 0.3);
            cairo_line_to(cr, 0.08, -0.08);
            Stroke(cr, kWhite, 0.1);
            StarPath(cr, 0.16, -0.16, 0.18, 0.08, 5, 0.2);
            Fill(cr, kWhite);
            // The two small stars share one path and one fill, slightly transparent to stay behind
            // the large one in weight.
            StarPath(cr, -0.2, -0.22, 0.07, 0.03, 4);
            StarPath(cr, 0.28, 0.14, 0.06, 0.025, 4);
            Fill(cr, kWhite, 0.9);
            break;
    }
}

}  // namespace

// `size` is the disc's box edge and may differ from w and h, since everything is placed from the
// centre. At size 64 the radius is 29.44; the shadow, moved down 1.92, ends at 63.36 and the rim
// at 63.04, so both stay inside a 64-pixel sprite.
void ItemDisc(cairo_t* cr, double w, double h, Item item, double size) {
    Rgb c = ItemColor(item);
    const double r = size * 0.46;
    FillCircle(cr, w / 2, h / 2 + size * 0.03, r, Darker(c, 0.3));
    cairo_new_path(cr);
    Circle(cr, w / 2, h / 2, r);
    FillVertical(cr, h / 2 - r, 2 * r, Lighter(c, 0.2), c);
    cairo_new_path(cr);
    Circle(cr, w / 2, h / 2, r);
    Stroke(cr, kWhite, size * 0.05, 0.9);
    Unit u(cr, w, h, size);
    ItemGlyph(cr, item);
}

void ItemKnockout(cairo_t* cr, double w, double h, Item item) {
    FillCircle(cr, w / 2, h / 2, w * 0.46, kWhite);
    // CLEAR empties whatever the shapes cover, whatever their colour or alpha, so the glyph's
    // glint and faint stars are cut out too. Cairo limits this operator to the drawn shape, which
    // leaves the rest of the disc alone. The save and restore keep it from reaching later drawing.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    {
        Unit u(cr, w, h, w);
        ItemGlyph(cr, item);
    }
    cairo_restore(cr);
}

// Shop items sit on a rounded tile so a row of them reads as goods on a shelf.
void ItemTile(cairo_t* cr, double w, double h, Item item) {
    Rgb c = ItemColor(item);
    // The dark tile ends at h - 1 and the face at h - 4, which leaves a 3-pixel lip along the
    // bottom.
    FillRoundedRect(cr, 2, 4, w - 4, h - 5, w * 0.22, Darker(c, 0.3));
    cairo_new_path(cr);
    RoundedRect(cr, 2, 2, w - 4, h - 6, w * 0.22);
    FillVertical(cr, 2, h - 6, Lighter(c, 0.25), c);
    cairo_new_path(cr);
    RoundedRect(cr, 7, 5, w - 14, (h - 6) * 0.35, w * 0.15);
    Fill(cr, kWhite, 0.18);
    // Passing h - 4 moves the glyph's centre up 2 pixels, so it sits on the face and not on face
    // plus lip. For h = 80 that is 38, on a face from 2 to 76.
    Unit u(cr, w, h - 4, w * 0.8);
    ItemGlyph(cr, item);
}

// Draws at most four coins, and none for zero or less. Later places cover earlier ones: two at the
// sides, one above between them, and the fourth low in front.
void CoinPile(cairo_t* cr, double w, double h, int coins) {
    const double s = w * 0.5;
    const double pos[][2] = {{-0.2, 0.18}, {0.2, 0.18}, {0.0, -0.08}, {0.0, 0.28}};
    for (int i = 0; i < coins && i < 4; ++i)
        DrawCoin(cr, w / 2 + pos[i][0] * w, h / 2 + pos[i][1] * h * 0.8, s, kGold, kGoldRim, '*');
}

void Gift(cairo_t* cr, double w, double h, Rgb box, Rgb ribbon, bool open) {
    const double x = w * 0.14, y = h * 0.38, bw = w * 0.72, bh = h * 0.54;
    FillRoundedRect(cr, x, y, bw, bh, 4, box);
    FillRoundedRect(cr, x, y, bw, bh * 0.18, 3, Darker(box, 0.15));
    cairo_new_path(cr);
    cairo_rectangle(cr, w / 2 - w * 0.07, y, w * 0.14, bh);
    Fill(cr, ribbon);
    double lidY = open ? h * 0.08 : y - h * 0.14;
    cairo_save(cr);
    // Moving the pivot to the origin, turning and moving back tilts the lid about a point near its
    // left end. For a 64-pixel box that is (19.2, 11.52); the negative angle turns it
    // anticlockwise.
    if (open) {
        cairo_translate(cr, w * 0.3, lidY + h * 0.1);
        cairo_rotate(cr, -0.5);
        cairo_translate(cr, -w * 0.3, -(lidY + h * 0.1));
    }
    FillRoundedRect(cr, x - w * 0.04, lidY, bw + w * 0.08, h * 0.16, 4, Lighter(box, 0.12));
    cairo_new_path(cr);
    cairo_rectangle(cr, w / 2 - w * 0.07, lidY, w * 0.14, h * 0.16);
    Fill(cr, ribbon);
    // Each bow loop is one curve that starts and ends at the knot, in the middle of the lid's top
    // edge.
    if (!open) {
        cairo_new_path(cr);
        cairo_move_to(cr, w / 2, lidY);
        cairo_curve_to(cr, w * 0.3, lidY - h * 0.2, w * 0.2, lidY, w / 2, lidY);
        cairo_curve_to(cr, w * 0.7, lidY - h * 0.2, w * 0.8, lidY, w / 2, lidY);
        Stroke(cr, ribbon, w * 0.07);
    }
    cairo_restore(cr);
    // Drawn after the restore, so the stars stay upright instead of tilting with the lid.
    if (open) {
        cairo_new_path(cr);
        StarPath(cr, w / 2, y - h * 0.08, w * 0.14, w * 0.06, 5);
        Fill(cr, kStar);
        StarPath(cr, w * 0.72, y - h * 0.18, w * 0.06, w * 0.025, 4);
        Fill(cr, kWhite);
    }
}

// `text` must not be null, as its first character is read. An empty string leaves a bare pill;
// otherwise the text gets at most w - 10 pixels of width, 30 for a 40-pixel badge.
void Badge(cairo_t* cr, double w, double h, Rgb c, const char* text) {
    FillRoundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2, Darker(c, 0.2));
    FillRoundedRect(cr, 2, 2, w - 4, h - 5, (h - 5) / 2, c);
    if (!*text) return;
    cairo_new_path(cr);
    FittedText(cr, text, w / 2, h / 2 - 1, w - 10, h * 0.42, Font::SANS);
    Fill(cr, kWhite);
}

void Padlock(cairo_t* cr, double w, double h, Rgb body) {
    Unit u(cr, w, h, std::min(w, h));
    // The arc runs over the top from left to right, and the left leg is a separate piece. Both
    // legs end at 0.02, below the body's top at -0.04, so the body has to be painted after them to
    // hide the ends.
    cairo_arc(cr, 0, -0.1, 0.2, M_PI, 2 * M_PI);
    cairo_line_to(cr, 0.2, 0.02);
    cairo_move_to(cr, -0.2, 0.02);
    cairo_line_to(cr, -0.2, -0.1);
    Stroke(cr, Darker(body, 0.35), 0.09);
    RoundedRect(cr, -0.32, -0.04, 0.64, 0.46, 0.08);
    Fill(cr, body);
    Circle(cr, 0, 0.14, 0.06);
    cairo_rectangle(cr, -0.025, 0.14, 0.05, 0.14);
    Fill(cr, Darker(body, 0.45));
}

// Strokes the same line twice, wide and dark, then narrower in `c`. The widths 0.2 and 0.13 leave
// an edge of 0.035 on each side, about 1.7 pixels in a 48-pixel box.
void Check(cairo_t* cr, double w, double h, Rgb c) {
    Unit u(cr, w, h, std::min(w, h));
    cairo_move_to(cr, -0.32, 0.0);
    cairo_line_to(cr, -0.08, 0.24);
    cairo_line_to(cr, 0.34, -0.26);
    Stroke(cr, Darker(c, 0.25), 0.2);
    cairo_move_to(cr, -0.32, 0.0);
    cairo_line_to(cr, -0.08, 0.24);
    cairo_line_to(cr, 0.34, -0.26);
    Stroke(cr, c, 0.13);
}

void Chevron(cairo_t* cr, double w, double h, double angle) {
    Unit u(cr, w, h, std::min(w, h));
    // Turning after Unit has moved the origin spins the chevron about its centre. Angle 0 points
    // right and pi / 2 points down; the shadow's 0.02 offset turns along with it.
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -0.1, -0.26);
    cairo_line_to(cr, 0.16, 0);
    cairo_line_to(cr, -0.1, 0.26);
    Stroke(cr, Hex(0x2D3A4A), 0.17, 0.35);
    cairo_move_to(cr, -0.12, -0.28);
    cairo_line_to(cr, 0.14, -0.02);
    cairo_line_to(cr, -0.12, 0.24);
    Stroke(cr, kWhite, 0.12);
}

void Gear(cairo_t* cr, double w, double h, Rgb c) {
    Unit u(cr, w, h, std::min(w, h));
    // Points are transformed as they join the path, so each tooth keeps its turn of 45 degrees
    // after the restore. The teeth reach in to 0.24, inside the hub's radius of 0.32, and so fill
    // as one piece with it.
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 4);
        RoundedRect(cr, -0.08, -0.44, 0.16, 0.2, 0.03);
        cairo_restore(cr);
    }
    Circle(cr, 0, 0, 0.32);
    Fill(cr, c);
    Circle(cr, 0, 0, 0.13);
    Fill(cr, kWhite);
}

void Speaker(cairo_t* cr, double w, double h, Rgb c) {
    Unit u(cr, w, h, std::min(w, h));
    cairo_move_to(cr, -0.34, -0.12);
    cairo_line_to(cr, -0.18, -0.12);
    cairo_line_to(cr, 0.02, -0.3);
    cairo_line_to(cr, 0.02, 0.3);
    cairo_line_to(cr, -0.18, 0.12);
    cairo_line_to(cr, -0.34, 0.12);
    cairo_close_path(cr);
    Fill(cr, c);
    cairo_arc(cr, 0.04, 0, 0.16, -0.8, 0.8);
    // Without a new sub-path, cairo would join the end of the first wave to the start of the
    // second with a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.04, 0, 0.3, -0.8, 0.8);
    Stroke(cr, c, 0.07);
}

void Person(cairo_t* cr, double w, double h, Rgb c) {
    Unit u(cr, w, h, std::min(w, h));
    Circle(cr, 0, -0.16, 0.17);
    Fill(cr, c);
    cairo_move_to(cr, -0.34, 0.42);
    cairo_curve_to(cr, -0.34, 0.06, 0.34, 0.06, 0.34, 0.42);
    cairo_close_path(cr);
    Fill(cr, c);
}

void Disc(cairo_t* cr, double w, double h, Rgb c) {
    const double r = std::min(w, h) * 0.46;
    FillCircle(cr, w / 2, h / 2 + 1, r, Darker(c, 0.3));
    FillCircle(cr, w / 2, h / 2, r, c);
}

void Balloon(cairo_t* cr, double w, double h) {
    Unit u(cr, w, h, std::min(w, h));
    // The string comes first, so the balloon and its knot cover its upper end.
    cairo_move_to(cr, 0, 0.24);
    cairo_curve_to(cr, 0.06, 0.32, -0.06, 0.38, 0.02, 0.48);
    Stroke(cr, Hex(0x6A6A6A), 0.025);
    cairo_move_to(cr, 0, 0.22);
    cairo_curve_to(cr, -0.36, 0.1, -0.34, -0.44, 0, -0.44);
    cairo_curve_to(cr, 0.34, -0.44, 0.36, 0.1, 0, 0.22);
    Fill(cr, Hex(0xEF4D5A));
    cairo_move_to(cr, -0.05, 0.22);
    cairo_line_to(cr, 0.05, 0.22);
    cairo_line_to(cr, 0, 0.28);
    cairo_close_path(cr);
    Fill(cr, Hex(0xC8323E));
    Circle(cr, -0.12, -0.24, 0.06);
    Fill(cr, kWhite, 0.6);
    CenteredText(cr, "x2", 0.0, -0.08, 0.16, Font::SANS);
    Fill(cr, kWhite);
}

void Trophy(cairo_t* cr, double w, double h) {
    Unit u(cr, w, h, std::min(w, h));
    // Each handle is a half circle, split by a new sub-path so no line crosses the cup. The cup is
    // filled afterwards and covers their inner ends.
    cairo_arc(cr, -0.26, -0.16, 0.12, M_PI / 2, M_PI * 1.5);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.26, -0.16, 0.12, -M_PI / 2, M_PI / 2);
    Stroke(cr, kGoldRim, 0.06);
    cairo_move_to(cr, -0.28, -0.34);
    cairo_line_to(cr, 0.28, -0.34);
    cairo_curve_to(cr, 0.28, 0.04, 0.12, 0.12, 0, 0.12);
    cairo_curve_to(cr, -0.12, 0.12, -0.28, 0.04, -0.28, -0.34);
    Fill(cr, kGold);
    cairo_rectangle(cr, -0.05, 0.1, 0.1, 0.16);
    RoundedRect(cr, -0.2, 0.26, 0.4, 0.12, 0.03);
    Fill(cr, kGoldRim);
    StarPath(cr, 0, -0.14, 0.1, 0.045, 5);
    Fill(cr, kWhite, 0.8);
}

void Cloud(cairo_t* cr, double w, double h, Rgb c, bool check) {
    Unit u(cr, w, h, std::min(w, h));
    // The overlapping parts go into one path and one fill, so no seams show between them.
    Circle(cr, -0.16, 0.06, 0.18);
    Circle(cr, 0.06, -0.06, 0.22);
    Circle(cr, 0.24, 0.1, 0.15);
    RoundedRect(cr, -0.34, 0.04, 0.72, 0.22, 0.1);
    Fill(cr, c);
    if (!check) return;
    cairo_move_to(cr, -0.1, 0.08);
    cairo_line_to(cr, 0.0, 0.18);
    cairo_line_to(cr, 0.16, -0.02);
    Stroke(cr, kWhite, 0.07);
}

// `step` must be 1 to 5, since it picks one of the five colours.
void ComboBadge(cairo_t* cr, double w, double h, int step) {
    const uint32_t colors[] = {0x4DB85A, 0x3B8FE0, 0x8E63D8, 0xF07A2A, 0xE5404B};
    Rgb c = Hex(colors[step - 1]);
    std::string text = "COMBO " + std::to_string(step);
    cairo_new_path(cr);
    // One text outline is used three times, which is why the strokes preserve it. Half of each
    // stroke lies outside the letters: the 6-pixel one reaches 3 out, the white one covers the
    // inner 1.5, and the gradient fill then hides the halves inside. Round joins keep sharp
    // corners from growing spikes.
    FittedText(cr, text, w / 2, h / 2, w - 16, h * 0.5, Font::SANS);
    SetColor(cr, Darker(c, 0.45));
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    FillVertical(cr, h * 0.2, h * 0.6, Lighter(c, 0.3), c);
}

// The rim is centred on `r`, so the clock reaches 1.11 r from its centre; leave room for that when
// placing it.
void Clock(cairo_t* cr, double cx, double cy, double r) {
    FillCircle(cr, cx, cy, r, kWhite);
    cairo_new_path(cr);
    Circle(cr, cx, cy, r);
    Stroke(cr, Hex(0x3B8FE0), r * 0.22);
    cairo_move_to(cr, cx, cy - r * 0.55);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.45, cy);
    Stroke(cr, Hex(0x2D3A4A), r * 0.18);
}

void Card(cairo_t* cr, double x, double y, double w, double h, Rgb c, double angle) {
    // Moves the origin to the card's centre so that it turns in place; x and y are the top left
    // corner before the turn.
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, angle);
    FillRoundedRect(cr, -w / 2, -h / 2, w, h, w * 0.14, Darker(c, 0.3));
    FillRoundedRect(cr, -w / 2 + 1.5, -h / 2 + 1.5, w - 3, h - 3, w * 0.12, c);
    cairo_restore(cr);
}

}  // namespace artgen
