// The bear that walks over the card table with its balloon: "UI/Balloon".
//   bear_walk_0 .. bear_walk_3   the walk clip, legs and arms swinging
//   bear_jump_0 .. bear_jump_1   the jump clip, crouched and in the air
//   bear_idle                    standing still
//   balloon                      the balloon it carries, with a gift mark and its string
#include <cmath>
#include <string>

#include "Artgen.h"
#include "IconParts.h"
#include "Paint.h"

namespace artgen {

namespace {

constexpr Rgb kFur = Hex(0xA8703F), kFurDark = Hex(0x7A4E2A), kMuzzle = Hex(0xF1D3A8), kNose = Hex(0x3A2416);
constexpr Rgb kBalloon = Hex(0xE5484D), kRibbon = Hex(0xFFC93C);

// A bear seen from the front, standing on the bottom edge. lift raises the whole body, swing moves the legs and
// arms (-1 .. 1), crouch squashes it.
void Bear(cairo_t* cr, double w, double h, double lift, double swing, double crouch) {
    const double cx = w / 2, base = h - 4 - lift;
    const double bodyH = h * 0.36 * (1 - crouch * 0.2), bodyY = base - bodyH * 0.55 - h * 0.08;
    // Legs.
    for (int side : {-1, 1}) {
        const double dy = side * swing * h * 0.04;
        cairo_new_path(cr);
        Ellipse(cr, cx + side * w * 0.16, base - h * 0.06 + dy, w * 0.12, h * 0.07);
        Fill(cr, kFurDark);
    }
    // Body and belly.
    cairo_new_path(cr);
    Ellipse(cr, cx, bodyY, w * 0.3, bodyH * 0.55);
    Fill(cr, kFur);
    cairo_new_path(cr);
    Ellipse(cr, cx, bodyY + bodyH * 0.08, w * 0.18, bodyH * 0.36);
    Fill(cr, kMuzzle);
    // Arms; the right one raised to hold the string.
    cairo_new_path(cr);
    Ellipse(cr, cx - w * 0.3, bodyY + h * 0.02 - swing * h * 0.03, w * 0.08, h * 0.09, 0.5);
    Fill(cr, kFurDark);
    cairo_new_path(cr);
    Ellipse(cr, cx + w * 0.3, bodyY - h * 0.09, w * 0.08, h * 0.09, -0.6);
    Fill(cr, kFurDark);
    // Head with ears, eyes, muzzle and nose.
    const double headY = bodyY - bodyH * 0.55 - h * 0.12, headR = w * 0.24;
    for (int side : {-1, 1}) {
        FillCircle(cr, cx + side * headR * 0.8, headY - headR * 0.75, headR * 0.36, kFur);
        FillCircle(cr, cx + side * headR * 0.8, headY - headR * 0.75, headR * 0.2, kMuzzle);
    }
    FillCircle(cr, cx, headY, headR, kFur);
    cairo_new_path(cr);
    Ellipse(cr, cx, headY + headR * 0.35, headR * 0.5, headR * 0.38);
    Fill(cr, kMuzzle);
    for (int side : {-1, 1}) FillCircle(cr, cx + side * headR * 0.42, headY - headR * 0.12, headR * 0.11, kNose);
    FillCircle(cr, cx, headY + headR * 0.22, headR * 0.14, kNose);
}

void BalloonPicture(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.36, rx = w * 0.42, ry = h * 0.32;
    // The string, hanging to the bottom edge.
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + ry);
    cairo_curve_to(cr, cx - w * 0.12, cy + ry + h * 0.1, cx + w * 0.12, h * 0.85, cx, h - 2);
    Stroke(cr, Hex(0x5F3B1C), 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 6, cy + ry + 8);
    cairo_line_to(cr, cx + 6, cy + ry + 8);
    cairo_line_to(cr, cx, cy + ry - 2);
    cairo_close_path(cr);
    Fill(cr, Darker(kBalloon, 0.2));
    cairo_new_path(cr);
    Ellipse(cr, cx, cy, rx, ry);
    Fill(cr, kBalloon);
    cairo_new_path(cr);
    Ellipse(cr, cx - rx * 0.4, cy - ry * 0.45, rx * 0.18, ry * 0.26, -0.5);
    Fill(cr, kWhite, 0.55);
    // A gift mark: the balloon carries an item.
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - rx * 0.1, cy - ry * 0.75, rx * 0.2, ry * 1.5);
    Fill(cr, kRibbon, 0.9);
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - rx * 0.75, cy - ry * 0.1, rx * 1.5, ry * 0.2);
    Fill(cr, kRibbon, 0.9);
}

bool WriteBalloon(const Context& ctx) {
    AtlasBuilder atlas("UI/Balloon");
    atlas.Add(PlaceholderSprite());
    constexpr int kW = 96, kH = 120;
    for (int i = 0; i < 4; ++i) {
        const double swing = std::sin(i * M_PI / 2);
        atlas.Add(MakeSprite("bear_walk_" + std::to_string(i), kW, kH, [swing](cairo_t* cr, double w, double h) {
            Bear(cr, w, h, std::abs(swing) * 3, swing, 0);
        }));
    }
    atlas.Add(MakeSprite("bear_jump_0", kW, kH, [](cairo_t* cr, double w, double h) { Bear(cr, w, h, 0, 0, 1); }));
    atlas.Add(MakeSprite("bear_jump_1", kW, kH, [](cairo_t* cr, double w, double h) { Bear(cr, w, h, 16, 1, 0); }));
    atlas.Add(MakeSprite("bear_idle", kW, kH, [](cairo_t* cr, double w, double h) { Bear(cr, w, h, 0, 0, 0); }));
    atlas.Add(MakeSprite("balloon", 80, 150, BalloonPicture));
    return atlas.Write(ctx.out);
}

}  // namespace

void AddBalloonJobs(const Context& ctx, std::vector<Job>& jobs) {
    jobs.push_back({"UI/Balloon", [&ctx] { return WriteBalloon(ctx); }});
}

}  // namespace artgen
