#include "Shapes.h"

#include <cmath>

namespace artgen {

namespace {
void Fill(cairo_t* cr, Rgb c, double alpha = 1.0) {
    SetColor(cr, c, alpha);
    cairo_fill(cr);
}

void Stroke(cairo_t* cr, Rgb c, double width, double alpha = 1.0) {
    SetColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

// Heart in the unit box, point down. Used by the heart suit and the spade (upside down).
void HeartUnit(cairo_t* cr) {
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

// A flared stem from (0, top) to the base line y = 0.5.
void StemUnit(cairo_t* cr, double top) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0.035, top);
    cairo_curve_to(cr, 0.04, 0.32, 0.1, 0.44, 0.2, 0.5);
    cairo_line_to(cr, -0.2, 0.5);
    cairo_curve_to(cr, -0.1, 0.44, -0.04, 0.32, -0.035, top);
    cairo_close_path(cr);
}

void ArcCircle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}
}  // namespace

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

bool IsRed(Suit s) { return s == Suit::DIAMOND || s == Suit::HEART; }

void SuitPath(cairo_t* cr, Suit s, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    switch (s) {
        case Suit::HEART:
            cairo_translate(cr, 0, 0.02);
            HeartUnit(cr);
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
            HeartUnit(cr);
            cairo_restore(cr);
            StemUnit(cr, 0.08);
            break;
        case Suit::CLOVER:
            ArcCircle(cr, 0, -0.25, 0.205);
            ArcCircle(cr, -0.25, 0.07, 0.205);
            ArcCircle(cr, 0.25, 0.07, 0.205);
            ArcCircle(cr, 0, 0.0, 0.13);
            StemUnit(cr, 0.05);
            break;
    }
    cairo_restore(cr);
}

void FillSuit(cairo_t* cr, Suit s, double cx, double cy, double size, Rgb c, double alpha) {
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The spade's heart is mirrored, so its winding differs from the stem's; fill the parts one by one.
    if (s == Suit::SPADE) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, size, size);
        cairo_save(cr);
        cairo_translate(cr, 0, -0.1);
        cairo_scale(cr, 0.96, -0.8);
        HeartUnit(cr);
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

namespace {
void Paw(cairo_t* cr, const MotifColors& c) {
    Ellipse(cr, 0, 0.17, 0.23, 0.19);
    Ellipse(cr, -0.3, -0.07, 0.09, 0.115, -0.4);
    Ellipse(cr, -0.11, -0.27, 0.095, 0.125, -0.15);
    Ellipse(cr, 0.11, -0.27, 0.095, 0.125, 0.15);
    Ellipse(cr, 0.3, -0.07, 0.09, 0.115, 0.4);
    Fill(cr, c.main);
}

void Cat(cairo_t* cr, const MotifColors& c) {
    cairo_move_to(cr, -0.34, -0.02);
    cairo_line_to(cr, -0.3, -0.44);
    cairo_line_to(cr, -0.04, -0.26);
    cairo_close_path(cr);
    cairo_move_to(cr, 0.34, -0.02);
    cairo_line_to(cr, 0.3, -0.44);
    cairo_line_to(cr, 0.04, -0.26);
    cairo_close_path(cr);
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
    for (int side : {-1, 1}) {
        Line(cr, side * 0.12, 0.2, side * 0.42, 0.16);
        Line(cr, side * 0.12, 0.24, side * 0.4, 0.27);
    }
    Stroke(cr, c.line, 0.02, 0.8);
}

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

void Heart(cairo_t* cr, const MotifColors& c) {
    cairo_save(cr);
    cairo_scale(cr, 0.92, 0.92);
    HeartUnit(cr);
    cairo_restore(cr);
    Fill(cr, c.main);
    Ellipse(cr, -0.22, -0.22, 0.09, 0.06, -0.6);
    Fill(cr, c.second, 0.7);
}

void Sparkle(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y - s);
    cairo_curve_to(cr, x + s * 0.1, y - s * 0.2, x + s * 0.2, y - s * 0.1, x + s, y);
    cairo_curve_to(cr, x + s * 0.2, y + s * 0.1, x + s * 0.1, y + s * 0.2, x, y + s);
    cairo_curve_to(cr, x - s * 0.1, y + s * 0.2, x - s * 0.2, y + s * 0.1, x - s, y);
    cairo_curve_to(cr, x - s * 0.2, y - s * 0.1, x - s * 0.1, y - s * 0.2, x, y - s);
    cairo_close_path(cr);
}

void Tree(cairo_t* cr, const MotifColors& c) {
    RoundedRect(cr, -0.06, 0.3, 0.12, 0.16, 0.02);
    Fill(cr, c.second);
    for (int i = 0; i < 3; ++i) {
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
    cairo_move_to(cr, -0.22, 0.1);
    cairo_curve_to(cr, -0.12, 0.28, 0.12, 0.28, 0.22, 0.1);
    cairo_curve_to(cr, 0.1, 0.17, -0.1, 0.17, -0.22, 0.1);
    cairo_close_path(cr);
    Fill(cr, c.line);
}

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

void DrawMotif(cairo_t* cr, Motif m, double cx, double cy, double size, const MotifColors& c) {
    if (m == Motif::NONE) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    switch (m) {
        case Motif::NONE:
            break;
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
                double x = -0.3 + 0.62 * t, y = 0.38 - 0.8 * t;
                Line(cr, x, y, x + 0.12, y + 0.1);
            }
            Stroke(cr, c.second, 0.03);
            Line(cr, -0.4, 0.48, 0.3, -0.38);
            Stroke(cr, c.line, 0.035);
            break;
        case Motif::COOKIE: {
            cairo_push_group(cr);
            ArcCircle(cr, 0, 0, 0.44);
            Fill(cr, c.main);
            ArcCircle(cr, 0, 0, 0.36);
            Fill(cr, Lighter(c.main, 0.12));
            const double chips[][2] = {{-0.15, -0.18}, {0.12, -0.05}, {-0.2, 0.14}, {0.05, 0.22}, {0.22, 0.16},
                                       {-0.02, -0.02}, {0.0, -0.3}};
            for (auto& p : chips) Ellipse(cr, p[0], p[1], 0.055, 0.045, p[0] * 3);
            Fill(cr, c.line);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            ArcCircle(cr, 0.4, -0.32, 0.14);
            ArcCircle(cr, 0.46, -0.12, 0.1);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
            break;
        }
        case Motif::PAW:
            Paw(cr, c);
            break;
        case Motif::CUPCAKE:
            cairo_move_to(cr, -0.3, 0.05);
            cairo_line_to(cr, 0.3, 0.05);
            cairo_line_to(cr, 0.22, 0.46);
            cairo_line_to(cr, -0.22, 0.46);
            cairo_close_path(cr);
            Fill(cr, c.second);
            for (int i = -2; i <= 2; ++i) Line(cr, i * 0.11, 0.08, i * 0.085, 0.44);
            Stroke(cr, c.line, 0.025, 0.35);
            Ellipse(cr, 0, 0.02, 0.36, 0.13);
            ArcCircle(cr, 0, -0.12, 0.25);
            ArcCircle(cr, 0, -0.3, 0.13);
            Fill(cr, c.main);
            ArcCircle(cr, 0.02, -0.44, 0.07);
            Fill(cr, Hex(0xE23B4A));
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
            cairo_push_group(cr);
            ArcCircle(cr, 0, 0, 0.42);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, -0.42, 0, 0.42);
            cairo_pattern_add_color_stop_rgb(p, 0, c.main.r, c.main.g, c.main.b);
            cairo_pattern_add_color_stop_rgb(p, 1, c.second.r, c.second.g, c.second.b);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            for (int i = 0; i < 4; ++i) cairo_rectangle(cr, -0.5, 0.04 + i * 0.1, 1, 0.025 + i * 0.012);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
            break;
        }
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
            cairo_save(cr);
            cairo_translate(cr, 0, 0.1);
            cairo_scale(cr, 0.2, 0.2);
            HeartUnit(cr);
            cairo_restore(cr);
            Fill(cr, c.second);
            for (double x : {-0.1, 0.1}) {
                cairo_move_to(cr, x, -0.18);
                cairo_curve_to(cr, x - 0.08, -0.26, x + 0.08, -0.32, x, -0.42);
            }
            Stroke(cr, c.line, 0.035, 0.55);
            break;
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
            Line(cr, 0.06, 0.17, 0.06, 0.48);
            cairo_move_to(cr, 0.14, 0.16);
            cairo_line_to(cr, 0.22, 0.32);
            cairo_line_to(cr, 0.08, 0.34);
            Stroke(cr, c.line, 0.028);
            Ellipse(cr, 0.14, 0.0, 0.12, 0.07, -0.35);
            Fill(cr, c.second, 0.8);
            break;
        case Motif::CROWN:
            Crown(cr, c);
            break;
        case Motif::SPARKLE:
            Sparkle(cr, -0.04, 0.04, 0.44);
            Fill(cr, c.main);
            Sparkle(cr, 0.3, -0.3, 0.15);
            Sparkle(cr, -0.32, -0.3, 0.09);
            Fill(cr, c.second);
            break;
        case Motif::CHERRY:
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
        case Motif::SEAL:
            Ellipse(cr, 0, 0.06, 0.44, 0.36);
            Fill(cr, c.main);
            ArcCircle(cr, -0.16, -0.02, 0.075);
            ArcCircle(cr, 0.16, -0.02, 0.075);
            Fill(cr, c.line);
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
            cairo_rotate(cr, 0.5);
            cairo_move_to(cr, 0, -0.46);
            cairo_curve_to(cr, 0.36, -0.26, 0.3, 0.26, 0, 0.44);
            cairo_curve_to(cr, -0.3, 0.26, -0.36, -0.26, 0, -0.46);
            cairo_close_path(cr);
            Fill(cr, c.main);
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
                double y = 0.3 - i * 0.19, half = 0.11 - i * 0.025;
                Line(cr, -half, y, half, y - 0.1);
            }
            Stroke(cr, c.second, 0.03);
            Sparkle(cr, -0.3, -0.15, 0.12);
            Sparkle(cr, 0.3, 0.05, 0.09);
            Sparkle(cr, 0.26, -0.32, 0.07);
            Fill(cr, c.second);
            break;
        case Motif::PLANET: {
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
            for (double x : {-0.09, 0.0, 0.09}) Line(cr, x, 0.26, x, 0.38);
            Stroke(cr, c.line, 0.025);
            break;
        case Motif::GEM:
            cairo_move_to(cr, -0.42, -0.12);
            cairo_line_to(cr, -0.22, -0.36);
            cairo_line_to(cr, 0.22, -0.36);
            cairo_line_to(cr, 0.42, -0.12);
            cairo_line_to(cr, 0, 0.42);
            cairo_close_path(cr);
            Fill(cr, c.main);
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
            Sparkle(cr, 0.06, -0.12, 0.1);
            Fill(cr, {1, 1, 1}, 0.85);
            break;
        case Motif::PALM:
            cairo_move_to(cr, 0.08, 0.48);
            cairo_curve_to(cr, 0.12, 0.12, 0.02, -0.08, -0.02, -0.2);
            Stroke(cr, c.second, 0.07);
            for (int i = 0; i < 5; ++i) {
                double a = -2.6 + i * 0.55;
                cairo_save(cr);
                cairo_translate(cr, -0.02, -0.22);
                cairo_rotate(cr, a);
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
            cairo_translate(cr, 0, 0.1);
            cairo_scale(cr, 0.8, 0.8);
            Cat(cr, c);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_translate(cr, 0, -0.36);
            cairo_scale(cr, 0.34, 0.34);
            Crown(cr, {Hex(0xF2C23E), Hex(0xE4485B), c.line});
            cairo_restore(cr);
            break;
        case Motif::CONE:
            cairo_move_to(cr, -0.2, -0.02);
            cairo_line_to(cr, 0.2, -0.02);
            cairo_line_to(cr, 0, 0.48);
            cairo_close_path(cr);
            Fill(cr, c.second);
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
        case Motif::MANDALA:
            for (int i = 0; i < 8; ++i) {
                double a = i * M_PI / 4;
                Ellipse(cr, std::sin(a) * 0.3, -std::cos(a) * 0.3, 0.08, 0.17, a);
            }
            Fill(cr, c.main);
            for (int i = 0; i < 8; ++i) {
                double a = i * M_PI / 4 + M_PI / 8;
                Ellipse(cr, std::sin(a) * 0.18, -std::cos(a) * 0.18, 0.05, 0.11, a);
            }
            Fill(cr, c.second);
            ArcCircle(cr, 0, 0, 0.09);
            Fill(cr, c.main);
            for (int i = 0; i < 16; ++i) {
                double a = i * M_PI / 8;
                ArcCircle(cr, std::sin(a) * 0.46, -std::cos(a) * 0.46, 0.02);
            }
            Fill(cr, c.second);
            break;
        case Motif::BOW:
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, -0.2, -0.3, -0.48, -0.24, -0.44, 0.0);
            cairo_curve_to(cr, -0.44, 0.2, -0.2, 0.24, 0, 0);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 0.2, -0.3, 0.48, -0.24, 0.44, 0.0);
            cairo_curve_to(cr, 0.44, 0.2, 0.2, 0.24, 0, 0);
            Fill(cr, c.main);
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
        case Motif::SMILEY_SUN:
            for (int i = 0; i < 12; ++i) {
                double a = i * M_PI / 6;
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
            cairo_arc(cr, 0, 0.02, 0.16, 0.5, M_PI - 0.5);
            Stroke(cr, c.line, 0.04);
            ArcCircle(cr, -0.2, 0.07, 0.05);
            ArcCircle(cr, 0.2, 0.07, 0.05);
            Fill(cr, Hex(0xFF7A8A), 0.6);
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
            cairo_move_to(cr, -0.3, -0.36);
            cairo_line_to(cr, 0.3, -0.36);
            cairo_line_to(cr, 0.3, 0.0);
            cairo_curve_to(cr, 0.3, 0.2, 0.13, 0.32, 0, 0.4);
            cairo_curve_to(cr, -0.13, 0.32, -0.3, 0.2, -0.3, 0.0);
            cairo_close_path(cr);
            Stroke(cr, c.second, 0.025);
            break;
        case Motif::SNOWFLAKE:
            Snowflake(cr, c);
            break;
        case Motif::CANDY:
            Candy(cr, c);
            break;
        case Motif::TREE:
            Tree(cr, c);
            break;
        case Motif::BONE:
            RoundedRect(cr, -0.3, -0.08, 0.6, 0.16, 0.04);
            ArcCircle(cr, -0.32, -0.1, 0.1);
            ArcCircle(cr, -0.32, 0.1, 0.1);
            ArcCircle(cr, 0.32, -0.1, 0.1);
            ArcCircle(cr, 0.32, 0.1, 0.1);
            Fill(cr, c.main);
            break;
    }
    cairo_restore(cr);
}

void DrawStarIcon(cairo_t* cr, double cx, double cy, double size, Rgb fill, Rgb edge) {
    const double r = size * 0.46;
    cairo_new_path(cr);
    StarPath(cr, cx, cy + size * 0.03, r, r * 0.5, 5);
    SetColor(cr, edge);
    cairo_set_line_width(cr, size * 0.08);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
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
    cairo_arc(cr, cx, cy, r * 0.9, M_PI * 1.05, M_PI * 1.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, size * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace artgen
