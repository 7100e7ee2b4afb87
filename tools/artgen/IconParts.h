#pragma once
#include <cairo.h>

#include "Canvas.h"

// The pieces icons are made of; each draws into the box (0, 0)-(w, h) unless it takes a centre.
namespace artgen {

inline const Rgb kGold = Hex(0xF6C343), kGoldRim = Hex(0xE09A1E);
inline const Rgb kStar = Hex(0xFFC83D), kStarEdge = Hex(0xE08A12);
inline const Rgb kBlueStar = Hex(0x4AA8FF), kBlueStarEdge = Hex(0x1F68C4);
inline const Rgb kWhite = {1, 1, 1};

// Work in a unit box centred on the sprite; `size` is the box edge in pixels.
struct Unit {
    Unit(cairo_t* cr, double w, double h, double size) : cr(cr) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_scale(cr, size, size);
        cairo_new_path(cr);
    }
    ~Unit() { cairo_restore(cr); }
    cairo_t* cr;
};

enum class Item { HINT, UNDO, SHUFFLE, MAGIC };

// Hint, undo, shuffle and magic: a white glyph on a coloured disc (table, lobby, daily reward) or tile (shop).
void ItemDisc(cairo_t* cr, double w, double h, Item item, double size);
void ItemTile(cairo_t* cr, double w, double h, Item item);
// A white disc with the item's glyph cut out, for a widget that tints it: the glyph shows what lies behind.
void ItemKnockout(cairo_t* cr, double w, double h, Item item);
void CoinPile(cairo_t* cr, double w, double h, int coins);
void Gift(cairo_t* cr, double w, double h, Rgb box, Rgb ribbon, bool open);
void Badge(cairo_t* cr, double w, double h, Rgb c, const char* text);
void Padlock(cairo_t* cr, double w, double h, Rgb body);
void Check(cairo_t* cr, double w, double h, Rgb c);
void Chevron(cairo_t* cr, double w, double h, double angle);
void Gear(cairo_t* cr, double w, double h, Rgb c);
void Speaker(cairo_t* cr, double w, double h, Rgb c);
void Person(cairo_t* cr, double w, double h, Rgb c);
void Disc(cairo_t* cr, double w, double h, Rgb c);
void Balloon(cairo_t* cr, double w, double h);
void Trophy(cairo_t* cr, double w, double h);
void Cloud(cairo_t* cr, double w, double h, Rgb c, bool check);
void ComboBadge(cairo_t* cr, double w, double h, int step);
void Clock(cairo_t* cr, double cx, double cy, double r);
void Card(cairo_t* cr, double x, double y, double w, double h, Rgb c, double angle);

}  // namespace artgen
