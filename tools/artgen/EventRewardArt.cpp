// The weekend event's and the attendance board's own art: the gold card's face and the greyed cell it fills, the
// attendance day cell, the item-set picture of an attendance day, and the prize burst. Everything else they show
// (the daily item icons, the gift, the check, coins and stars) is shared art.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "EventRewardArt.h"
#include "IconParts.h"
#include "Paint.h"
#include "Shapes.h"

namespace artgen {

namespace {

void Add(std::vector<Sprite>& out, std::string name, int w, int h, DrawFn draw) {
    out.push_back(MakeSprite(std::move(name), w, h, std::move(draw)));
}

// A playing-card shape with a rim; `face` fills it top to bottom from light to base.
void CardShape(cairo_t* cr, double w, double h, Rgb base, Rgb rim, double alpha) {
    cairo_new_path(cr);
    RoundedRect(cr, 2, 2, w - 4, h - 4, w * 0.12);
    FillVertical(cr, 2, h - 4, Lighter(base, 0.35), base);
    cairo_new_path(cr);
    RoundedRect(cr, 2.5, 2.5, w - 5, h - 5, w * 0.12);
    SetColor(cr, rim, alpha);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

}  // namespace

std::vector<Sprite> EventRewardSprites() {
    std::vector<Sprite> s;
    // The collected gold card: warm gold with a bright rim and a soft shine across its top.
    Add(s, "gc_card", 84, 112, [](cairo_t* cr, double w, double h) {
        CardShape(cr, w, h, kGold, kGoldRim, 1);
        cairo_new_path(cr);
        RoundedRect(cr, 8, 7, w - 16, h * 0.3, w * 0.1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
        cairo_fill(cr);
        cairo_new_path(cr);
        RoundedRect(cr, 7, 7, w - 14, h - 14, w * 0.09);
        SetColor(cr, Hex(0xFFF1B8), 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
    // The cell a card has yet to fill: a pale grey card, its menu picture greyed over it.
    Add(s, "gc_card_grey", 84, 112,
        [](cairo_t* cr, double w, double h) { CardShape(cr, w, h, Hex(0xCFCAB8), Hex(0xA9A493), 1); });
    // An attendance day: a white tile, tinted by the board (darker blue, lighter every fifth day).
    Add(s, "attend_cell", 96, 120, [](cairo_t* cr, double w, double h) {
        SoftShadow(cr, 3, 4, w - 6, h - 7, 12, 3, 0.2);
        cairo_new_path(cr);
        RoundedRect(cr, 2, 2, w - 4, h - 6, 12);
        FillVertical(cr, 2, h - 6, {1, 1, 1}, Hex(0xE6E6E6));
    });
    // The veil over a day taken.
    Add(s, "attend_over", 96, 120, [](cairo_t* cr, double w, double h) {
        cairo_new_path(cr);
        RoundedRect(cr, 2, 2, w - 4, h - 6, 12);
        cairo_set_source_rgba(cr, 0.1, 0.12, 0.2, 0.55);
        cairo_fill(cr);
    });
    // Every item at once: the four item discs in a fan.
    Add(s, "shop_ultimate", 80, 80, [](cairo_t* cr, double w, double h) {
        const Item items[] = {Item::HINT, Item::UNDO, Item::SHUFFLE, Item::MAGIC};
        const double xs[] = {0.3, 0.7, 0.3, 0.7}, ys[] = {0.3, 0.3, 0.7, 0.7};
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_translate(cr, w * xs[i] - w * 0.24, h * ys[i] - h * 0.24);
            ItemDisc(cr, w * 0.48, h * 0.48, items[i], w * 0.48);
            cairo_restore(cr);
        }
    });
    // The burst behind a prize: soft golden rays.
    Add(s, "fx_reward", 256, 256, [](cairo_t* cr, double w, double h) {
        const double cx = w / 2, cy = h / 2;
        for (int i = 0; i < 16; ++i) {
            const double a = i * M_PI / 8, da = M_PI / 22;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + std::cos(a - da) * w * 0.5, cy + std::sin(a - da) * h * 0.5);
            cairo_line_to(cr, cx + std::cos(a + da) * w * 0.5, cy + std::sin(a + da) * h * 0.5);
            cairo_close_path(cr);
        }
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w * 0.5);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.93, 0.6, 0.9);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.85, 0.3, 0);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    });
    return s;
}

}  // namespace artgen
