// The mission popup's own art: the four category icons, the progress bar, the slot number disc and the clock of
// the countdown; and the gift popup's tintable item icons. Everything else it shows (the daily item icons, stars,
// check, lock) is shared art.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "IconParts.h"
#include "Icons.h"
#include "Paint.h"
#include "Shapes.h"

namespace artgen {

namespace {

void Add(std::vector<Sprite>& out, std::string name, int w, int h, DrawFn draw) {
    out.push_back(MakeSprite(std::move(name), w, h, std::move(draw)));
}

// A round plate behind each category icon, in the category's colour.
void Plate(cairo_t* cr, double w, double h, Rgb c) {
    FillCircle(cr, w / 2, h / 2, w * 0.47, Hex(0xFFFFFF));
    FillCircle(cr, w / 2, h / 2, w * 0.42, c);
}

void Ribbon(cairo_t* cr, double w, double h) {
    const Rgb red = Hex(0xE5404B);
    cairo_move_to(cr, w * 0.36, h * 0.55);
    cairo_line_to(cr, w * 0.26, h * 0.95);
    cairo_line_to(cr, w * 0.4, h * 0.86);
    cairo_line_to(cr, w * 0.48, h * 0.98);
    cairo_line_to(cr, w * 0.52, h * 0.6);
    cairo_close_path(cr);
    Fill(cr, red);
    cairo_move_to(cr, w * 0.64, h * 0.55);
    cairo_line_to(cr, w * 0.74, h * 0.95);
    cairo_line_to(cr, w * 0.6, h * 0.86);
    cairo_line_to(cr, w * 0.52, h * 0.98);
    cairo_line_to(cr, w * 0.48, h * 0.6);
    cairo_close_path(cr);
    Fill(cr, Hex(0xC9303B));
}

}  // namespace

std::vector<Sprite> MissionSprites() {
    std::vector<Sprite> s;
    // m0: a cup for the streak and win categories.
    Add(s, "m0", 80, 80, [](cairo_t* cr, double w, double h) {
        Plate(cr, w, h, Hex(0x6B4FA8));
        cairo_save(cr);
        cairo_translate(cr, w * 0.18, h * 0.18);
        Trophy(cr, w * 0.64, h * 0.64);
        cairo_restore(cr);
    });
    // m1: a clock for the day and time categories.
    Add(s, "m1", 80, 80, [](cairo_t* cr, double w, double h) {
        Plate(cr, w, h, Hex(0x3B8FE0));
        Clock(cr, w / 2, h / 2, w * 0.28);
    });
    // m2: two cards for the deck and item categories.
    Add(s, "m2", 80, 80, [](cairo_t* cr, double w, double h) {
        Plate(cr, w, h, Hex(0x24AC7E));
        Card(cr, w * 0.3, h * 0.24, w * 0.3, h * 0.44, Hex(0xFFFFFF), -0.2);
        Card(cr, w * 0.42, h * 0.3, w * 0.3, h * 0.44, Hex(0xFFF3D6), 0.2);
        FillSuit(cr, Suit::HEART, w * 0.57, h * 0.52, w * 0.16, Hex(0xE5404B));
    });
    // m3: a medal with its ribbon.
    Add(s, "m3", 80, 80, [](cairo_t* cr, double w, double h) {
        Plate(cr, w, h, Hex(0xF28C28));
        Ribbon(cr, w, h);
        FillCircle(cr, w / 2, h * 0.45, w * 0.22, kGoldRim);
        FillCircle(cr, w / 2, h * 0.45, w * 0.18, kGold);
        cairo_new_path(cr);
        StarPath(cr, w / 2, h * 0.45, w * 0.12, w * 0.05, 5);
        Fill(cr, Hex(0xFFFFFF));
    });
    // The bar's filled part, drawn at full length so that a filled sprite crops it instead of stretching ends.
    Add(s, "mission_slider", 256, 24, [](cairo_t* cr, double w, double h) {
        cairo_new_path(cr);
        RoundedRect(cr, 0, 0, w, h, h / 2);
        FillVertical(cr, 0, h, Hex(0xFFD85A), Hex(0xF2A31B));
        cairo_new_path(cr);
        RoundedRect(cr, h / 2, 3, w - h, h * 0.28, h * 0.14);
        Fill(cr, Hex(0xFFFFFF), 0.45);
    });
    s.push_back(MakeSliced("mission_slider_bg", 32, 24, 11, [](cairo_t* cr, double w, double h) {
        FillRoundedRect(cr, 0.5, 0.5, w - 1, h - 1, (h - 1) / 2, Hex(0x3A3350), 0.85);
    }));
    // White, so that the widget's colour shows: grey while the mission runs, gold once it is done.
    Add(s, "mission_number", 64, 64, [](cairo_t* cr, double w, double h) {
        FillCircle(cr, w / 2, h / 2, w * 0.47, Hex(0xFFFFFF));
        cairo_new_path(cr);
        Circle(cr, w / 2, h / 2, w * 0.38);
        Stroke(cr, Hex(0xDDDDDD), w * 0.05);
    });
    // The gift popup's item icons, tinted by the popup.
    const std::pair<const char*, Item> items[] = {
        {"hint", Item::HINT}, {"undo", Item::UNDO}, {"shuffle", Item::SHUFFLE}, {"magic", Item::MAGIC}};
    for (auto [name, item] : items)
        Add(s, name, 84, 84, [item = item](cairo_t* cr, double w, double h) { ItemKnockout(cr, w, h, item); });
    Add(s, "icon_clock", 40, 40, [](cairo_t* cr, double w, double h) { Clock(cr, w / 2, h / 2, w * 0.44); });
    return s;
}

}  // namespace artgen
