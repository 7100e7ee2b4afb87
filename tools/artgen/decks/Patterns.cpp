/*
 * Fills the box (0, 0)-(w, h) with a repeating pattern or a fine speckle on a cairo context.
 * DrawPattern builds the path for the chosen pattern, with spacings multiplied by the style's
 * scale, and paints it through Ink or StrokeInk; the confetti, rainbow and motif patterns bring
 * their own colours instead. The random patterns seed an Rng from the style, while DrawGrain takes
 * its seed as an argument. Shapes may run past the box and nothing here clips them, so a caller
 * that needs a hard edge has to set a clip first.
 */
#include "decks/Patterns.h"

#include <cmath>

namespace artgen {

namespace {
void Ink(cairo_t* cr, const PatternStyle& s) {
    SetColor(cr, s.ink, s.alpha);
}

// Strokes the whole path in one go, so translucent ink does not darken where lines cross. The
// source, width, caps and joins stay set on cr until a cairo_restore.
void StrokeInk(cairo_t* cr, const PatternStyle& s, double width) {
    Ink(cr, s);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}
}  // namespace

// The scale has to be above zero: loops such as the one for the stripes advance by a multiple of
// it and would not end otherwise.
void DrawPattern(cairo_t* cr, double w, double h, const PatternStyle& s) {
    const double k = s.scale;
    const double cx = w / 2, cy = h / 2;
    cairo_save(cr);
    // cairo_save does not cover the path, so points left by the caller are dropped here and cannot
    // join the pattern.
    cairo_new_path(cr);
    switch (s.pattern) {
        case Pattern::SOLID:
            break;
        case Pattern::STRIPES:
            for (double x = -3 * k; x < w; x += 12 * k) cairo_rectangle(cr, x, 0, 6 * k, h);
            Ink(cr, s);
            cairo_fill(cr);
            break;
        case Pattern::DIAGONAL:
            // Each band slants at 45 degrees, its foot lying h to the right of its head. Starting
            // at -h puts the first foot at x = 0, so the lower left corner is covered too.
            for (double x = -h; x < w + h; x += 12 * k) {
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x + 5 * k, 0);
                cairo_line_to(cr, x + 5 * k + h, h);
                cairo_line_to(cr, x + h, h);
                cairo_close_path(cr);
            }
            Ink(cr, s);
            cairo_fill(cr);
            break;
        case Pattern::DOTS: {
            int row = 0;
            for (double y = 4 * k; y < h + 6 * k; y += 10 * k, ++row) {
                // Odd rows begin 6k further right, half of the 12k spacing, which staggers the
                // dots.
                for (double x = (row % 2 ? 10 : 4) * k; x < w + 6 * k; x += 12 * k) Circle(cr, x, y, 2.4 * k);
            }
            Ink(cr, s);
            cairo_fill(cr);
            break;
        }
        case Pattern::DIAMONDS:
            for (double x = -h; x < w + h; x += 12 * k) {
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x + h, h);
                cairo_move_to(cr, x, h);
                cairo_line_to(cr, x + h, 0);
            }
            StrokeInk(cr, s, 1.3 * k);
            break;
        case Pattern::WAVES:
            for (double y = 0; y < h + 10 * k; y += 10 * k) {
                cairo_move_to(cr, -2, y);
                for (double x = -2; x <= w + 2; x += 2) cairo_line_to(cr, x, y + std::sin(x / (6 * k)) * 2.6 * k);
            }
            StrokeInk(cr, s, 2.0 * k);
            break;
        case Pattern::STARS: {
            Rng rng(s.seed);
            // One star per 150 square units at scale 1: a 128 by 180 box gives 23040 / 150 = 153
            // after truncation, and a very small box gives none.
            int count = int(w * h / (150 * k * k));
            for (int i = 0; i < count; ++i) {
                double x = rng.Range(0, w), y = rng.Range(0, h), r = rng.Range(1.6, 3.6) * k;
                StarPath(cr, x, y, r, r * 0.45, 5, rng.Range(0, 1));
            }
            Ink(cr, s);
            cairo_fill(cr);
            break;
        }
        case Pattern::CHECKS: {
            const double c = 11 * k;
            for (int j = 0; j * c < h; ++j)
                for (int i = 0; i * c < w; ++i)
                    if ((i + j) % 2 == 0) cairo_rectangle(cr, i * c, j * c, c, c);
            Ink(cr, s);
            cairo_fill(cr);
            break;
        }
        case Pattern::GINGHAM:
            for (double x = 0; x < w; x += 16 * k) cairo_rectangle(cr, x, 0, 8 * k, h);
            Ink(cr, s);
            cairo_fill(cr);
            // The second direction is filled separately so that the ink builds up where bands
            // cross. With alpha 0.3 the crossing covers 1 - 0.7 * 0.7 = 0.51.
            for (double y = 0; y < h; y += 16 * k) cairo_rectangle(cr, 0, y, w, 8 * k);
            Ink(cr, s);
            cairo_fill(cr);
            break;
        case Pattern::CHEVRONS:
            for (double y = -12 * k; y < h + 12 * k; y += 12 * k) {
                cairo_move_to(cr, -6 * k, y);
                bool up = true;
                for (double x = 0; x <= w + 12 * k; x += 8 * k, up = !up) cairo_line_to(cr, x, y + (up ? -5 : 0) * k);
            }
            StrokeInk(cr, s, 2.2 * k);
            break;
        case Pattern::TRIANGLES: {
            // 0.866 is about half the square root of 3, the height of an equilateral triangle of
            // side 1. Odd rows shift by half a side, so the tips of one row touch the base corners
            // of the row above.
            const double side = 16 * k, th = side * 0.866;
            int row = 0;
            for (double y = 0; y < h + th; y += th, ++row) {
                double off = (row % 2) ? side / 2 : 0;
                for (double x = -side + off; x < w + side; x += side) {
                    cairo_move_to(cr, x, y + th);
                    cairo_line_to(cr, x + side / 2, y);
                    cairo_line_to(cr, x + side, y + th);
                    cairo_close_path(cr);
                }
            }
            Ink(cr, s);
            cairo_fill(cr);
            break;
        }
        case Pattern::SCALES: {
            const double r = 7 * k;
            int row = 0;
            for (double y = 0; y < h + r * 2; y += r, ++row) {
                double off = (row % 2) ? r : 0;
                for (double x = -r + off; x < w + r * 2; x += r * 2) {
                    // Without a new subpath cairo_arc would draw a line from the previous scale.
                    // Angles 0 to pi give the lower half of the circle, as y grows downwards.
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, x, y, r, 0, M_PI);
                }
            }
            StrokeInk(cr, s, 1.4 * k);
            break;
        }
        case Pattern::HEX: {
            // Hexagons with a corner at the top tile at these steps: the square root of 3 times r
            // across and 1.5 r down. At scale 1 that is 12.124 and 10.5.
            const double r = 7 * k, dx = r * 1.732, dy = r * 1.5;
            int row = 0;
            for (double y = 0; y < h + r * 2; y += dy, ++row) {
                double off = (row % 2) ? dx / 2 : 0;
                for (double x = off; x < w + dx; x += dx) {
                    for (int i = 0; i <= 6; ++i) {
                        double a = M_PI / 6 + i * M_PI / 3;
                        double px = x + r * std::cos(a), py = y + r * std::sin(a);
                        if (i == 0)
                            cairo_move_to(cr, px, py);
                        else
                            cairo_line_to(cr, px, py);
                    }
                }
            }
            StrokeInk(cr, s, 1.2 * k);
            break;
        }
        case Pattern::CROSSHATCH:
            for (double x = -h; x < w + h; x += 6 * k) {
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x + h, h);
                cairo_move_to(cr, x, h);
                cairo_line_to(cr, x + h, 0);
            }
            StrokeInk(cr, s, 0.8 * k);
            break;
        case Pattern::CONFETTI: {
            Rng rng(s.seed);
            const Rgb colors[] = {Hex(0xFFFFFF), Hex(0xFF6B9A), Hex(0x6EC6F0), Hex(0xFFD93D), Hex(0x7BD389)};
            int count = int(w * h / (70 * k * k));
            for (int i = 0; i < count; ++i) {
                cairo_save(cr);
                cairo_translate(cr, rng.Range(0, w), rng.Range(0, h));
                cairo_rotate(cr, rng.Range(0, M_PI));
                RoundedRect(cr, -3 * k, -1 * k, 6 * k, 2 * k, 1 * k);
                cairo_restore(cr);
                // Confetti ignores the ink colour and takes 2.5 times its alpha, so 0.3 becomes
                // 0.75 and anything from 0.4 up is opaque.
                SetColor(cr, colors[rng.Next() % 5], std::min(1.0, s.alpha * 2.5));
                cairo_fill(cr);
            }
            break;
        }
        case Pattern::KNIT:
            for (double x = 0; x < w + 8 * k; x += 8 * k) {
                for (double y = -6 * k; y < h + 6 * k; y += 6 * k) {
                    cairo_move_to(cr, x - 3.2 * k, y);
                    cairo_line_to(cr, x, y + 4 * k);
                    cairo_line_to(cr, x + 3.2 * k, y);
                }
            }
            StrokeInk(cr, s, 2.0 * k);
            break;
        case Pattern::RAYS:
            for (int i = 0; i < 24; i += 2) {
                // Stepping i by 2 paints twelve wedges of 15 degrees with equal gaps. The radius w
                // + h exceeds the distance from the centre to a corner, so the wedge ends lie
                // outside the box.
                double a0 = i * M_PI / 12, a1 = (i + 1) * M_PI / 12, r = w + h;
                cairo_move_to(cr, cx, cy);
                cairo_line_to(cr, cx + std::cos(a0) * r, cy + std::sin(a0) * r);
                cairo_line_to(cr, cx + std::cos(a1) * r, cy + std::sin(a1) * r);
                cairo_close_path(cr);
            }
            Ink(cr, s);
            cairo_fill(cr);
            break;
        case Pattern::BRICK: {
            const double bw = 16 * k, bh = 8 * k;
            int row = 0;
            for (double y = 0; y < h + bh; y += bh, ++row) {
                cairo_move_to(cr, 0, y);
                cairo_line_to(cr, w, y);
                for (double x = (row % 2 ? bw / 2 : 0); x < w; x += bw) {
                    cairo_move_to(cr, x, y);
                    cairo_line_to(cr, x, y + bh);
                }
            }
            StrokeInk(cr, s, 1.2 * k);
            break;
        }
        case Pattern::RINGS:
            for (double r = 6 * k; r < w + h; r += 8 * k) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
            }
            StrokeInk(cr, s, 1.4 * k);
            break;
        case Pattern::MOTIFS: {
            int row = 0;
            const double step = 22 * k;
            // The motifs are drawn into a group and the alpha is applied once to the result.
            // Fading each part by itself would let the layers of a motif show through each other.
            cairo_push_group(cr);
            for (double y = step / 2 - 4; y < h + step; y += step * 0.8, ++row) {
                for (double x = (row % 2 ? step : step / 2) - 4; x < w + step; x += step) {
                    DrawMotif(cr, s.tile, x, y, 13 * k, s.tileColors);
                }
            }
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, std::min(1.0, s.alpha));
            break;
        }
        case Pattern::RAINBOW: {
            const uint32_t bands[] = {0xFFC8D6, 0xFFE2B8, 0xFFF4B8, 0xCFF2C8, 0xC4E4FA, 0xDCCCF5};
            const double bw = w / 6;
            for (int i = 0; i < 6; ++i) {
                // The extra 0.5 overlaps the next band so that no hairline of background shows at
                // fractional edges.
                cairo_rectangle(cr, i * bw, 0, bw + 0.5, h);
                SetColor(cr, Hex(bands[i]), 0.9);
                cairo_fill(cr);
            }
            break;
        }
        case Pattern::BRINDLE: {
            Rng rng(s.seed);
            for (double y = -10; y < h + 10; y += 7 * k) {
                double x0 = rng.Range(-20, w * 0.3), len = rng.Range(w * 0.4, w * 0.9);
                double dy = rng.Range(4, 10) * k;
                cairo_move_to(cr, x0, y);
                cairo_curve_to(cr, x0 + len * 0.3, y + dy, x0 + len * 0.6, y - dy * 0.5, x0 + len, y + dy * 0.8);
            }
            StrokeInk(cr, s, 2.4 * k);
            break;
        }
    }
    cairo_restore(cr);
}

void DrawGrain(cairo_t* cr, double w, double h, uint32_t seed, double alpha) {
    Rng rng(seed);
    // The count holds for each of the two colours: a 128 by 180 box gets 23040 / 9 = 2560 white
    // specks and then as many black ones.
    int count = int(w * h / 9);
    cairo_save(cr);
    cairo_new_path(cr);
    for (int i = 0; i < count; ++i) cairo_rectangle(cr, rng.Range(0, w), rng.Range(0, h), 1, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
    for (int i = 0; i < count; ++i) cairo_rectangle(cr, rng.Range(0, w), rng.Range(0, h), 1, 1);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace artgen
