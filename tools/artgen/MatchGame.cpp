// "UI/MatchGame": the pieces of the match-card mini game's cards.
//   match_front    the plain face a dish picture sits on (sliced)
//   match_shadow   the soft shadow under a waving card (sliced)
//   match_o        the ring played over a found pair
//   match_x        the cross played over a wrong pair
#include <cmath>

#include "Artgen.h"

namespace artgen {

namespace {

void Face(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 2, 10);
    FillVertical(cr, 1, h - 2, Hex(0xFFFDF7), Hex(0xF6EEDC));
    cairo_new_path(cr);
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 9.5);
    SetColor(cr, Hex(0xD9C7A3));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 6, 6, w - 12, h - 12, 6);
    SetColor(cr, Hex(0xEADDC2), 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Shadow(cairo_t* cr, double w, double h) {
    SoftShadow(cr, 6, 6, w - 12, h - 12, 10, 6, 0.45);
}

// A stroke with a dark rim under a bright core, so the mark reads on the light faces and the dark backs alike.
void RimmedStroke(cairo_t* cr, Rgb core, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width + 8);
    SetColor(cr, Darker(core, 0.45), 0.9);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    SetColor(cr, core);
    cairo_stroke(cr);
}

void Ring(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    Circle(cr, w / 2, h / 2, w * 0.34);
    RimmedStroke(cr, Hex(0xE84A5F), w * 0.11);
}

void Cross(cairo_t* cr, double w, double h) {
    const double a = w * 0.24;
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2 - a, h / 2 - a);
    cairo_line_to(cr, w / 2 + a, h / 2 + a);
    cairo_move_to(cr, w / 2 + a, h / 2 - a);
    cairo_line_to(cr, w / 2 - a, h / 2 + a);
    RimmedStroke(cr, Hex(0x3C7FD9), w * 0.11);
}

bool WriteMatchGame(const Context& ctx) {
    AtlasBuilder atlas("UI/MatchGame");
    atlas.Add(PlaceholderSprite());
    atlas.Add(MakeSliced("match_front", 48, 48, 16, Face));
    atlas.Add(MakeSliced("match_shadow", 48, 48, 18, Shadow));
    atlas.Add(MakeSprite("match_o", 176, 176, Ring));
    atlas.Add(MakeSprite("match_x", 176, 176, Cross));
    return atlas.Write(ctx.out);
}

}  // namespace

void AddMatchGameJobs(const Context& ctx, std::vector<Job>& jobs) {
    jobs.push_back({"UI/MatchGame", [&ctx] { return WriteMatchGame(ctx); }});
}

}  // namespace artgen
