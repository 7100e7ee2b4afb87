/*
 * Draws a roulette's wheel, pin and pegs, its prize icons and the short count and time labels.
 * LuckySprites ties each name and size to a draw function and collects the results through Add, in
 * the order listed. The draw functions work from the w and h they are given, and CountText serves
 * both the coin icon and the labels, so their lettering matches.
 */
#include "Lucky.h"

#include <cmath>
#include <string>

#include "Canvas.h"
#include "IconParts.h"
#include "Paint.h"
#include "Shapes.h"

namespace artgen {

namespace {

void Add(std::vector<Sprite>& out, std::string name, int w, int h, DrawFn draw) {
    out.push_back(MakeSprite(std::move(name), w, h, std::move(draw)));
}

// The wheel at rest: segment i runs clockwise from 60 i degrees past the top, as the popup lays its prizes out.
void Wheel(cairo_t* cr, double w, double h) {
    const Rgb colours[6] = {Hex(0xFFD45C), Hex(0x7FD0F5), Hex(0xFF9EB0), Hex(0x9BE07A), Hex(0xC5A8F5), Hex(0xFFB45C)};
    const double cx = w / 2, cy = h / 2, r = w / 2 - 4;
    cairo_new_path(cr);
    ArcCircle(cr, cx, cy, r + 2);
    Fill(cr, Hex(0xB5651D));
    for (int i = 0; i < 6; ++i) {
        // Cairo's angle 0 points right and grows clockwise here, so the -90 moves the start to the
        // top: segment 1 runs from -30 to 30 degrees, which is 60 to 120 past the top.
        const double a0 = (60.0 * i - 90) * M_PI / 180, a1 = (60.0 * (i + 1) - 90) * M_PI / 180;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        // The arc joins itself to the centre with a straight edge and closing the path adds the
        // other. Stopping at r - 12 leaves 14 units of the brown disc showing as a rim.
        cairo_arc(cr, cx, cy, r - 12, a0, a1);
        cairo_close_path(cr);
        Fill(cr, colours[i]);
    }
    // The spokes need their own pass, since each later segment would otherwise cover half of a
    // line already drawn.
    for (int i = 0; i < 6; ++i) {
        const double a = (60.0 * i - 90) * M_PI / 180;
        cairo_new_path(cr);
        Line(cr, cx, cy, cx + (r - 12) * std::cos(a), cy + (r - 12) * std::sin(a));
        Stroke(cr, kWhite, 4);
    }
    cairo_new_path(cr);
    ArcCircle(cr, cx, cy, 34);
    Fill(cr, Hex(0xE5534B));
    cairo_new_path(cr);
    StarPath(cr, cx, cy, 22, 9, 5);
    Fill(cr, kWhite);
}

void Pin(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2, h - 2);
    cairo_line_to(cr, 4, h * 0.35);
    // From pi to 2 pi the arc passes over the top: at 48 by 80 the head has radius 20 around (24,
    // 24), and the tip is at (24, 78).
    cairo_arc(cr, w / 2, h * 0.3, w / 2 - 4, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    Fill(cr, Hex(0xE5534B));
    Stroke(cr, Hex(0x8A1F1A), 3);
    cairo_new_path(cr);
    ArcCircle(cr, w / 2, h * 0.3, w * 0.16);
    Fill(cr, kWhite);
}

void CountText(cairo_t* cr, double cx, double cy, double w, double h, const std::string& text) {
    cairo_new_path(cr);
    FittedText(cr, text, cx, cy, w - 4, h * 0.8, Font::SANS);
    cairo_set_line_width(cr, 5);
    cairo_set_source_rgb(cr, 0.37, 0.23, 0.11);
    // The outline is centred on the letter edges, so the white fill, painted last over the kept
    // path, hides its inner half and leaves about 2.5 units outside.
    cairo_stroke_preserve(cr);
    Fill(cr, kWhite);
}

}  // namespace

std::vector<Sprite> LuckySprites() {
    std::vector<Sprite> s;
    Add(s, "luckywheel", 460, 460, Wheel);
    Add(s, "luckypin", 48, 80, Pin);
    Add(s, "luckypeg", 18, 18, [](cairo_t* cr, double w, double h) {
        cairo_new_path(cr);
        ArcCircle(cr, w / 2, h / 2, w / 2 - 1);
        Fill(cr, Hex(0xFFF3C4));
        Stroke(cr, Hex(0xB5651D), 2);
    });
    Add(s, "luckyshuffle", 120, 120, [](cairo_t* cr, double w, double h) { ItemDisc(cr, w, h, Item::SHUFFLE, w); });
    Add(s, "luckymagic", 120, 120, [](cairo_t* cr, double w, double h) { ItemDisc(cr, w, h, Item::MAGIC, w); });
    Add(s, "luckyitemset", 120, 118, [](cairo_t* cr, double w, double h) {
        const Item items[4] = {Item::HINT, Item::UNDO, Item::SHUFFLE, Item::MAGIC};
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            // Integer division gives the row and the remainder the column, so item 3 lands at (60,
            // 59) in the 120 by 118 sprite.
            cairo_translate(cr, (i % 2) * w / 2, (i / 2) * h / 2);
            ItemDisc(cr, w / 2, h / 2, items[i], w / 2);
            cairo_restore(cr);
        }
    });
    Add(s, "coinx2", 144, 92, [](cairo_t* cr, double w, double h) {
        DrawCoin(cr, h / 2, h / 2, h - 6, kGold, kGoldRim, '*');
        CountText(cr, w * 0.7, h / 2, w * 0.55, h * 0.7, "x2");
    });
    // One count sprite for each count a prize row may show.
    for (int n : {1, 2, 3, 4, 5, 10}) {
        const std::string text = "x" + std::to_string(n);
        // The label is captured by copy because the loop's own string ends with each pass.
        Add(s, text, 56, 36, [text](cairo_t* cr, double w, double h) { CountText(cr, w / 2, h / 2, w, h, text); });
    }
    for (int n : {10, 15, 30, 60}) {
        const std::string text = std::to_string(n) + "min";
        Add(s, text, 84, 36, [text](cairo_t* cr, double w, double h) { CountText(cr, w / 2, h / 2, w, h, text); });
    }
    return s;
}

}  // namespace artgen
