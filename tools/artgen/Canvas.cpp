/*
 * Builds the basic cairo shapes, fills and text used by the art code. RoundedRect, Circle and
 * StarPath append a subpath and paint nothing, while FillRoundedRect and FillCircle clear the
 * current path, build their own and paint it. FillVertical paints whatever path the caller has
 * already built. The text functions pick a font, scale it by the measured height of a capital and
 * leave the glyph outlines as the current path, so the caller must still fill or stroke them. The
 * cairo context carries the state between calls: path, source and font settings stay changed
 * afterwards.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace artgen {

// Linear per channel: t = 0 gives a, t = 1 gives b. t is not clamped, so values outside 0 to 1
// extrapolate.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) {
    return Mix(c, {1, 1, 1}, t);
}
Rgb Darker(Rgb c, double t) {
    return Mix(c, {0, 0, 0}, t);
}
double Luminance(Rgb c) {
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

void SetColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is held between 0 and half the shorter side, so opposite corners cannot overlap:
    // a 40 by 20 box asked for r = 30 gets 10.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // Starting a new subpath stops cairo from drawing a line from the previous point to the first
    // arc; the arcs then join each other with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void FillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c, double alpha) {
    cairo_new_path(cr);
    RoundedRect(cr, x, y, w, h, r);
    SetColor(cr, c, alpha);
    cairo_fill(cr);
}

void FillVertical(cairo_t* cr, double y, double h, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void FillCircle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_new_path(cr);
    Circle(cr, cx, cy, r);
    SetColor(cr, c, alpha);
    cairo_fill(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate at half a tip's spacing, 36 degrees for five points.
        // With rotation 0 the first tip points straight up, since y grows downwards.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha) {
    const int steps = std::max(2, int(spread));
    // Largest layer first, so the overlaps build up towards the box. With spread 4 and alpha 0.5
    // there are four layers: the outermost grows by 4 at alpha 0.05, the innermost by 1 at alpha
    // 0.2.
    for (int i = steps; i >= 1; --i) {
        double grow = spread * i / steps;
        cairo_new_path(cr);
        RoundedRect(cr, x - grow, y - grow, w + 2 * grow, h + 2 * grow, r + grow);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps * 1.6 * (1.0 - double(i - 1) / steps));
        cairo_fill(cr);
    }
}

namespace {
void SelectFont(cairo_t* cr, Font font) {
    switch (font) {
        case Font::SANS:
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            break;
        case Font::SERIF:
            cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            break;
        case Font::CONDENSED:
            cairo_select_font_face(cr, "DejaVu Sans Condensed", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            break;
        case Font::MONO:
            cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            break;
        case Font::ROUNDED:
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            break;
    }
}

// Cap height of the font at size 1, measured once per call from an "H".
double CapHeight(cairo_t* cr) {
    // Needs the font face selected beforehand and leaves the size at 100, so callers must set
    // their own size afterwards.
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "H", &e);
    return e.height / 100.0;
}
}  // namespace

void CenteredText(cairo_t* cr, std::string_view text, double cx, double cy, double height, Font font, double squeeze) {
    std::string s(text);
    SelectFont(cr, font);
    double size = height / CapHeight(cr);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, squeeze, 1.0);
    cairo_new_path(cr);
    // The bearings shift the ink box, not the advance box, onto the origin, which the translate
    // has put at (cx, cy). The path survives the restore below; only the squeeze is undone.
    cairo_move_to(cr, -(e.x_bearing + e.width / 2), -(e.y_bearing + e.height / 2));
    cairo_text_path(cr, s.c_str());
    cairo_restore(cr);
}

void FittedText(cairo_t* cr, std::string_view text, double cx, double cy, double width, double height, Font font) {
    std::string s(text);
    SelectFont(cr, font);
    double size = height / CapHeight(cr);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    double squeeze = e.width > width ? width / e.width : 1.0;
    // Very long strings shrink both ways rather than turning into a sliver.
    double h = height;
    // Below 0.6 the height takes the rest of the reduction. Text 200 wide in a box of 100 would
    // need 0.5, so the height becomes 0.83 of the request and the squeeze 0.6, which again gives
    // 100.
    if (squeeze < 0.6) {
        h = height * squeeze / 0.6;
        squeeze = 0.6;
    }
    CenteredText(cr, text, cx, cy, h, font, squeeze);
}

}  // namespace artgen
