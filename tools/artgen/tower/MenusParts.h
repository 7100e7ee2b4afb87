#pragma once
#include <cairo.h>

#include <cmath>
#include <initializer_list>

#include "Canvas.h"
#include "Paint.h"

// The drawing vocabulary of the dishes: every part is drawn in the unit box (about -0.5 .. 0.5), filled flat with a
// soft dark outline, so that all menus share one look whatever their size.
namespace artgen::dish {

constexpr double kLine = 0.022;

inline Rgb OutlineOf(Rgb fill) {
    return Mix(Darker(fill, 0.55), Hex(0x3A2418), 0.35);
}

// Fills the current path and outlines it.
inline void Ink(cairo_t* cr, Rgb fill, double line = kLine) {
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    SetColor(cr, OutlineOf(fill));
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

inline void Oval(cairo_t* cr, double x, double y, double rx, double ry, Rgb fill, double angle = 0) {
    cairo_new_path(cr);
    Ellipse(cr, x, y, rx, ry, angle);
    Ink(cr, fill);
}

inline void Blob(cairo_t* cr, double x, double y, double rx, double ry, Rgb fill, double angle = 0, double alpha = 1) {
    cairo_new_path(cr);
    Ellipse(cr, x, y, rx, ry, angle);
    Fill(cr, fill, alpha);
}

inline void Box(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill) {
    cairo_new_path(cr);
    RoundedRect(cr, x, y, w, h, r);
    Ink(cr, fill);
}

inline void Poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts, Rgb fill) {
    cairo_new_path(cr);
    bool first = true;
    for (auto [x, y] : pts) {
        (first ? cairo_move_to : cairo_line_to)(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
    Ink(cr, fill);
}

inline void Highlight(cairo_t* cr, double x, double y, double rx, double ry, double angle = -0.5) {
    Blob(cr, x, y, rx, ry, {1, 1, 1}, angle, 0.45);
}

inline void Shadow(cairo_t* cr, double y, double rx) {
    Blob(cr, 0, y, rx, rx * 0.16, {0, 0, 0}, 0, 0.13);
}

// A white plate seen from the front at an angle.
inline void Plate(cairo_t* cr, double y, double rx, Rgb rim = Hex(0xF7F4EE)) {
    Shadow(cr, y + rx * 0.12, rx * 1.02);
    Oval(cr, 0, y, rx, rx * 0.3, rim);
    Blob(cr, 0, y - rx * 0.02, rx * 0.72, rx * 0.2, Darker(rim, 0.06));
}

// A bowl whose opening is the ellipse at `top`; returns nothing, the caller fills the opening.
inline void BowlBody(cairo_t* cr, double top, double rx, double depth, Rgb color) {
    Shadow(cr, top + depth + 0.03, rx * 0.8);
    Oval(cr, 0, top + depth - 0.01, rx * 0.42, 0.05, Darker(color, 0.12));
    cairo_new_path(cr);
    cairo_move_to(cr, -rx, top);
    cairo_curve_to(cr, -rx, top + depth * 0.9, -rx * 0.45, top + depth, 0, top + depth);
    cairo_curve_to(cr, rx * 0.45, top + depth, rx, top + depth * 0.9, rx, top);
    cairo_close_path(cr);
    Ink(cr, color);
    Blob(cr, -rx * 0.55, top + depth * 0.4, rx * 0.12, depth * 0.22, {1, 1, 1}, 0.5, 0.3);
}

// The opening of a bowl filled with broth or soup.
inline void BowlTop(cairo_t* cr, double top, double rx, Rgb rim, Rgb fill) {
    Oval(cr, 0, top, rx, rx * 0.28, rim);
    Blob(cr, 0, top + 0.005, rx * 0.88, rx * 0.22, fill);
}

inline void Steam(cairo_t* cr, double x, double y, double h) {
    for (int i = -1; i <= 1; ++i) {
        const double sx = x + i * h * 0.35;
        cairo_new_path(cr);
        cairo_move_to(cr, sx, y);
        cairo_curve_to(cr, sx - h * 0.15, y - h * 0.3, sx + h * 0.15, y - h * 0.6, sx, y - h);
        Stroke(cr, {1, 1, 1}, 0.03, 0.75);
    }
}

inline void Dots(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts, double r, Rgb c) {
    cairo_new_path(cr);
    for (auto [x, y] : pts) Circle(cr, x, y, r);
    Fill(cr, c);
}

inline void Curve(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                  Rgb c, double width) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
    Stroke(cr, c, width);
}

}  // namespace artgen::dish
