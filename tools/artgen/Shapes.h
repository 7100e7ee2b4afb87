#pragma once
#include <cairo.h>

#include "Canvas.h"

// Reusable figures: the four suits and the small motifs that decorate card backs, medallions and icons. Every
// figure is drawn centred on (cx, cy) and fits a box of `size` x `size`.
namespace artgen {

enum class Suit { SPADE, DIAMOND, CLOVER, HEART };
constexpr Suit kSuits[] = {Suit::SPADE, Suit::DIAMOND, Suit::CLOVER, Suit::HEART};
char SuitLetter(Suit s);
bool IsRed(Suit s);

// Appends the suit's outline to the current path (all sub-paths wound the same way, so one fill unites them).
void SuitPath(cairo_t* cr, Suit s, double cx, double cy, double size);
void FillSuit(cairo_t* cr, Suit s, double cx, double cy, double size, Rgb c, double alpha = 1.0);
// A heart in the unit box, point down, and a four-pointed sparkle of radius s; both append to the current path.
void HeartUnitPath(cairo_t* cr);
void SparklePath(cairo_t* cr, double x, double y, double s);

enum class Motif {
    NONE,
    SUITS,
    FEATHER,
    COOKIE,
    PAW,
    CUPCAKE,
    CAT,
    FLOWER,
    ROSETTE,
    BIGSTAR,
    RETRO_SUN,
    TEACUP,
    FLAMINGO,
    CROWN,
    SPARKLE,
    CHERRY,
    SEAL,
    LEAF,
    HEART,
    UNICORN,
    PLANET,
    SKULL,
    GEM,
    COMPASS,
    EMERALD,
    PALM,
    SHIBA,
    ROYAL_CAT,
    CONE,
    MANDALA,
    BOW,
    DONUT,
    MUSHROOM,
    SMILEY_SUN,
    PUMPKIN,
    BELL,
    YARN,
    CREST,
    SNOWFLAKE,
    CANDY,
    TREE,
    BONE,
};

// Colours a motif may use: its main colour, a second colour and a dark line colour.
struct MotifColors {
    Rgb main;
    Rgb second;
    Rgb line;
};

void DrawMotif(cairo_t* cr, Motif m, double cx, double cy, double size, const MotifColors& c);

// A simple five-pointed star with a soft highlight, the game's star currency and its blue variant.
void DrawStarIcon(cairo_t* cr, double cx, double cy, double size, Rgb fill, Rgb edge);
// A gold coin with a rim and an embossed mark.
void DrawCoin(cairo_t* cr, double cx, double cy, double size, Rgb face, Rgb rim, char mark);

}  // namespace artgen
