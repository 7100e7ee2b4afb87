// "UI/Tutorial": the guided tutorial's layer.
//   chef_idle, chef_talk   the head chef who talks the player through the first match (mouth shut / open)
//   bubble                 the speech bubble (sliced)
//   next_arrow             the bubble's "go on" arrow
//   dot_round              the glowing rounded frame that marks a part of the screen (sliced)
//   ring                   the pulsing ring under the pointer
//   finger                 the pointing hand; its fingertip is the sprite's top-left corner
// and, as a job of its own, the how-to popup's pictures (HowtoPictures.cpp).
#include <cmath>

#include "Artgen.h"
#include "HowtoPictures.h"

namespace artgen {

namespace {

const Rgb kSkin = Hex(0xF6C9A0), kSkinEdge = Hex(0xC98B5E), kWhite = Hex(0xFFFFFF), kLine = Hex(0x4A3018);

void Stroke(cairo_t* cr, Rgb c, double width) {
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Chef(cairo_t* cr, double w, double h, bool talking) {
    const double cx = w / 2;
    // Jacket.
    cairo_new_path(cr);
    RoundedRect(cr, cx - 58, h * 0.62, 116, h * 0.38 - 2, 26);
    SetColor(cr, kWhite);
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0xBFC7D0), 3);
    for (double y : {h * 0.72, h * 0.82, h * 0.92}) {
        cairo_new_path(cr);
        Circle(cr, cx, y, 4);
        SetColor(cr, Hex(0xE84A5F));
        cairo_fill(cr);
    }
    // Neckerchief.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 22, h * 0.62);
    cairo_line_to(cr, cx + 22, h * 0.62);
    cairo_line_to(cr, cx, h * 0.69);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xE84A5F));
    cairo_fill(cr);
    // Face.
    const double fy = h * 0.46, fr = w * 0.27;
    cairo_new_path(cr);
    Circle(cr, cx, fy, fr);
    SetColor(cr, kSkin);
    cairo_fill_preserve(cr);
    Stroke(cr, kSkinEdge, 3);
    // Toque.
    cairo_new_path(cr);
    RoundedRect(cr, cx - fr * 0.9, fy - fr * 1.25, fr * 1.8, fr * 0.55, 6);
    SetColor(cr, kWhite);
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0xBFC7D0), 3);
    for (double dx : {-fr * 0.55, 0.0, fr * 0.55}) {
        cairo_new_path(cr);
        Circle(cr, cx + dx, fy - fr * 1.45, fr * 0.42);
        SetColor(cr, kWhite);
        cairo_fill_preserve(cr);
        Stroke(cr, Hex(0xBFC7D0), 3);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - fr * 0.86, fy - fr * 1.35, fr * 1.72, fr * 0.5);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    // Eyes, cheeks, moustache, mouth.
    for (double dx : {-fr * 0.38, fr * 0.38}) {
        cairo_new_path(cr);
        Circle(cr, cx + dx, fy - fr * 0.15, fr * 0.1);
        SetColor(cr, kLine);
        cairo_fill(cr);
        cairo_new_path(cr);
        Circle(cr, cx + dx * 1.35, fy + fr * 0.2, fr * 0.14);
        SetColor(cr, Hex(0xF29A8E), 0.7);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx, fy + fr * 0.18);
    cairo_curve_to(cr, cx - fr * 0.3, fy + fr * 0.05, cx - fr * 0.6, fy + fr * 0.25, cx - fr * 0.62, fy + fr * 0.4);
    cairo_curve_to(cr, cx - fr * 0.4, fy + fr * 0.35, cx - fr * 0.2, fy + fr * 0.32, cx, fy + fr * 0.3);
    cairo_curve_to(cr, cx + fr * 0.2, fy + fr * 0.32, cx + fr * 0.4, fy + fr * 0.35, cx + fr * 0.62, fy + fr * 0.4);
    cairo_curve_to(cr, cx + fr * 0.6, fy + fr * 0.25, cx + fr * 0.3, fy + fr * 0.05, cx, fy + fr * 0.18);
    SetColor(cr, Hex(0x6B4226));
    cairo_fill(cr);
    cairo_new_path(cr);
    if (talking) {
        cairo_save(cr);
        cairo_translate(cr, cx, fy + fr * 0.58);
        cairo_scale(cr, fr * 0.22, fr * 0.17);
        Circle(cr, 0, 0, 1);
        cairo_restore(cr);
        SetColor(cr, Hex(0x9E2B3A));
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, cx - fr * 0.18, fy + fr * 0.55);
        cairo_curve_to(cr, cx - fr * 0.05, fy + fr * 0.63, cx + fr * 0.05, fy + fr * 0.63, cx + fr * 0.18,
                       fy + fr * 0.55);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        Stroke(cr, Hex(0x9E2B3A), 3);
    }
}

void Bubble(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    RoundedRect(cr, 3, 3, w - 6, h - 6, 18);
    FillVertical(cr, 3, h - 6, Hex(0xFFFDF6), Hex(0xFFF3DC));
    cairo_new_path(cr);
    RoundedRect(cr, 3, 3, w - 6, h - 6, 18);
    Stroke(cr, Hex(0xE3B873), 4);
}

void NextArrow(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.15, h * 0.2);
    cairo_line_to(cr, w * 0.85, h * 0.2);
    cairo_line_to(cr, w * 0.5, h * 0.85);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xE8913A));
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0xA85E16), 2);
}

// A glowing rounded frame. It is drawn sliced to any size from a small piece, so every part of its straight edges
// looks the same along their length (a dash pattern would stretch into long broken lines); the soft halo and the
// dark rim keep it readable on the felt, the cards and the light panels alike.
void DotRound(cairo_t* cr, double w, double h) {
    constexpr double kInset = 9, kRadius = 14;
    for (int i = 7; i >= 1; --i) {
        cairo_new_path(cr);
        RoundedRect(cr, kInset, kInset, w - 2 * kInset, h - 2 * kInset, kRadius);
        SetColor(cr, Hex(0xFFD23F), 0.10);
        cairo_set_line_width(cr, 4 + 2 * i);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    RoundedRect(cr, kInset, kInset, w - 2 * kInset, h - 2 * kInset, kRadius);
    Stroke(cr, Hex(0xB87A00), 7);
    cairo_new_path(cr);
    RoundedRect(cr, kInset, kInset, w - 2 * kInset, h - 2 * kInset, kRadius);
    Stroke(cr, Hex(0xFFD23F), 5);
    cairo_new_path(cr);
    RoundedRect(cr, kInset, kInset, w - 2 * kInset, h - 2 * kInset, kRadius);
    Stroke(cr, Hex(0xFFF4C2), 1.5);
}

void Ring(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    Circle(cr, w / 2, h / 2, w * 0.4);
    SetColor(cr, Hex(0xFFE27A), 0.25);
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0xFFD23F), w * 0.06);
}

// A hand pointing up and to the left, its fingertip at the top-left corner.
void Finger(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w * 0.12, h * 0.1);
    cairo_rotate(cr, -0.55);
    cairo_new_path(cr);
    RoundedRect(cr, -9, -4, 18, h * 0.5, 9);
    SetColor(cr, kSkin);
    cairo_fill_preserve(cr);
    Stroke(cr, kSkinEdge, 3);
    cairo_new_path(cr);
    RoundedRect(cr, -16, h * 0.36, 44, h * 0.44, 14);
    SetColor(cr, kSkin);
    cairo_fill_preserve(cr);
    Stroke(cr, kSkinEdge, 3);
    cairo_new_path(cr);
    RoundedRect(cr, -18, h * 0.74, 48, h * 0.16, 5);
    SetColor(cr, Hex(0x4AA8FF));
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0x1F68C4), 3);
    cairo_restore(cr);
}

bool WriteTutorial(const Context& ctx) {
    AtlasBuilder atlas("UI/Tutorial");
    atlas.Add(PlaceholderSprite());
    atlas.Add(MakeSprite("chef_idle", 150, 200, [](cairo_t* cr, double w, double h) { Chef(cr, w, h, false); }));
    atlas.Add(MakeSprite("chef_talk", 150, 200, [](cairo_t* cr, double w, double h) { Chef(cr, w, h, true); }));
    atlas.Add(MakeSliced("bubble", 64, 64, 22, Bubble));
    atlas.Add(MakeSprite("next_arrow", 36, 30, NextArrow));
    atlas.Add(MakeSliced("dot_round", 64, 64, 28, DotRound));
    atlas.Add(MakeSprite("ring", 120, 120, Ring));
    atlas.Add(MakeSprite("finger", 90, 110, Finger));
    return atlas.Write(ctx.out);
}

}  // namespace

void AddTutorialJobs(const Context& ctx, std::vector<Job>& jobs) {
    jobs.push_back({"UI/Tutorial", [&ctx] { return WriteTutorial(ctx); }});
    jobs.push_back({"TutorialTexture", [&ctx] { return WriteHowtoPictures(ctx); }});
}

}  // namespace artgen
