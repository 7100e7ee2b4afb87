/*
 * Splits drawing into two steps: Ellipse, Line and ArcCircle add shapes to the current path, then
 * Fill or Stroke paints the path and empties it.
 */
#pragma once
#include <cairo.h>

#include <cmath>

#include "Canvas.h"

// Path and paint shorthands for the drawing files; each works on the current path and clears it.
namespace artgen {

inline void Fill(cairo_t* cr, Rgb c, double alpha = 1.0) {
    SetColor(cr, c, alpha);
    cairo_fill(cr);
}

inline void Stroke(cairo_t* cr, Rgb c, double width, double alpha = 1.0) {
    SetColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Restoring the matrix before any stroke keeps the line width even, as only the path points were
// scaled. Neither radius may be zero, or cairo rejects the scale and the context stays in error.
inline void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

inline void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

inline void ArcCircle(cairo_t* cr, double cx, double cy, double r) {
    Circle(cr, cx, cy, r);
}

}  // namespace artgen
