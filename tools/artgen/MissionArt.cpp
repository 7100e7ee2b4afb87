// The mission popup's own art: the progress bar, the slot number disc and the clock of the countdown; and the gift
// popup's tintable item icons. Everything else they show (the category icons m0-m3, the daily item icons, stars,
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

}  // namespace

std::vector<Sprite> MissionSprites() {
    std::vector<Sprite> s;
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
