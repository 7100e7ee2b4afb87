// The table's companions and flyers: "UI/Effects".
//   COMBO1 .. COMBO5                 the combo badges, a ribbon with the word and the step, warmer at each step
//   combo_timer, combo_timer_bg      the combo target's timer: a gold frame over the card (radially filled) and its
//                                    faint track
//   combo_star, star_glow            the combo star and the glow it shows at the screen's centre
//   fx_spark, fx_spark_small, fx_boom the sparks of the star burst and the particles of the small bursts
#include <string>

#include "Artgen.h"
#include "IconParts.h"
#include "Paint.h"
#include "Shapes.h"

namespace artgen {

namespace {

constexpr Rgb kGold = Hex(0xFFC93C);
constexpr Rgb kGoldEdge = Hex(0xC9861A);

// One colour per combo step, from a friendly green to a hot red.
constexpr Rgb kComboColors[] = {Hex(0x4CB86B), Hex(0x3B8FE0), Hex(0x8E63D8), Hex(0xF08A24), Hex(0xE5484D)};

void ComboBadge(cairo_t* cr, double w, double h, int step) {
    const Rgb base = kComboColors[step - 1];
    // The ribbon's tails.
    for (int side : {-1, 1}) {
        const double x = side < 0 ? 4 : w - 4;
        cairo_move_to(cr, x, h * 0.34);
        cairo_line_to(cr, x + side * -22, h * 0.34);
        cairo_line_to(cr, x + side * -22, h * 0.86);
        cairo_line_to(cr, x, h * 0.86);
        cairo_line_to(cr, x + side * -9, h * 0.6);
        cairo_close_path(cr);
        Fill(cr, Darker(base, 0.3));
    }
    SoftShadow(cr, 14, 6, w - 28, h - 12, 14, 3, 0.25);
    cairo_new_path(cr);
    RoundedRect(cr, 16, 4, w - 32, h - 12, 14);
    FillVertical(cr, 4, h - 12, Lighter(base, 0.25), base);
    cairo_new_path(cr);
    RoundedRect(cr, 16, 4, w - 32, h - 12, 14);
    Stroke(cr, kWhite, 2.5);
    // A small star on the left, the word and the step.
    cairo_new_path(cr);
    StarPath(cr, 34, h / 2 - 2, 11, 4.6, 5, 0);
    Fill(cr, kGold);
    cairo_new_path(cr);
    FittedText(cr, "COMBO " + std::to_string(step), w / 2 + 8, h / 2 - 2, w - 80, h * 0.36, Font::SANS);
    SetColor(cr, Darker(base, 0.45));
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    Fill(cr, kWhite);
}

void TimerFrame(cairo_t* cr, double w, double h, bool track) {
    cairo_new_path(cr);
    RoundedRect(cr, 4, 4, w - 8, h - 8, 10);
    if (track) {
        Stroke(cr, kWhite, 5, 0.35);
        return;
    }
    SetColor(cr, kGoldEdge);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    SetColor(cr, kGold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (double x : {4.0, w - 4}) {
        for (double y : {4.0, h - 4}) {
            cairo_new_path(cr);
            StarPath(cr, x, y, 7, 3, 4, 0);
            Fill(cr, kWhite);
        }
    }
}

void Glow(cairo_t* cr, double w, double h, Rgb c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Soft rays.
    for (int i = 0; i < 12; ++i) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, i * M_PI / 6);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, -w * 0.05, -h * 0.48);
        cairo_line_to(cr, w * 0.05, -h * 0.48);
        cairo_close_path(cr);
        cairo_restore(cr);
        Fill(cr, kWhite, 0.18);
    }
}

std::vector<Sprite> EffectSprites() {
    std::vector<Sprite> s;
    for (int step = 1; step <= 5; ++step)
        s.push_back(MakeSprite("COMBO" + std::to_string(step), 180, 64,
                               [step](cairo_t* cr, double w, double h) { ComboBadge(cr, w, h, step); }));
    s.push_back(
        MakeSprite("combo_timer", 104, 140, [](cairo_t* cr, double w, double h) { TimerFrame(cr, w, h, false); }));
    s.push_back(
        MakeSprite("combo_timer_bg", 104, 140, [](cairo_t* cr, double w, double h) { TimerFrame(cr, w, h, true); }));
    s.push_back(MakeSprite("combo_star", 98, 92, [](cairo_t* cr, double w, double h) {
        DrawStarIcon(cr, w / 2, h / 2 + 2, std::min(w, h) * 0.98, kGold, kGoldEdge);
    }));
    s.push_back(
        MakeSprite("star_glow", 200, 200, [](cairo_t* cr, double w, double h) { Glow(cr, w, h, Hex(0xFFE58A)); }));
    s.push_back(MakeSprite("fx_spark", 36, 36, [](cairo_t* cr, double w, double h) {
        SparklePath(cr, w / 2, h / 2, w * 0.48);
        Fill(cr, Hex(0xFFF3B0));
        SparklePath(cr, w / 2, h / 2, w * 0.22);
        Fill(cr, kWhite);
    }));
    s.push_back(MakeSprite("fx_spark_small", 24, 24, [](cairo_t* cr, double w, double h) {
        cairo_new_path(cr);
        StarPath(cr, w / 2, h / 2, w * 0.48, w * 0.2, 5, 0);
        Fill(cr, kGold);
    }));
    s.push_back(MakeSprite("fx_boom", 32, 32, [](cairo_t* cr, double w, double h) {
        FillCircle(cr, w / 2, h / 2, w * 0.42, Hex(0xFFD36B), 0.9);
        FillCircle(cr, w / 2 - 3, h / 2 - 3, w * 0.18, kWhite, 0.8);
    }));
    return s;
}

bool WriteEffects(const Context& ctx) {
    AtlasBuilder atlas("UI/Effects");
    atlas.Add(PlaceholderSprite());
    for (Sprite& sprite : EffectSprites()) atlas.Add(std::move(sprite));
    return atlas.Write(ctx.out);
}

}  // namespace

void AddEffectJobs(const Context& ctx, std::vector<Job>& jobs) {
    jobs.push_back({"UI/Effects", [&ctx] { return WriteEffects(ctx); }});
}

}  // namespace artgen
