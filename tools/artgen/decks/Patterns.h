#pragma once
#include <cairo.h>

#include <cstdint>

#include "Canvas.h"
#include "Shapes.h"

// Repeating patterns for card backs and table cloths, drawn over the box (0, 0)-(w, h) in one ink colour.
namespace artgen {

enum class Pattern {
    SOLID,
    STRIPES,
    DIAGONAL,
    DOTS,
    DIAMONDS,
    WAVES,
    STARS,
    CHECKS,
    GINGHAM,
    CHEVRONS,
    TRIANGLES,
    SCALES,
    HEX,
    CROSSHATCH,
    CONFETTI,
    KNIT,
    RAYS,
    BRICK,
    RINGS,
    MOTIFS,   // a small motif repeated on a staggered grid
    RAINBOW,  // soft pastel bands (ignores the ink colour)
    BRINDLE,  // irregular tiger-like streaks
};

struct PatternStyle {
    Pattern pattern = Pattern::SOLID;
    Rgb ink;
    double alpha = 0.3;
    double scale = 1.0;  // spacing multiplier
    Motif tile = Motif::NONE;
    MotifColors tileColors{};
    uint32_t seed = 1;
};

void DrawPattern(cairo_t* cr, double w, double h, const PatternStyle& style);

// Fine speckle that gives flat colour a cloth-like grain.
void DrawGrain(cairo_t* cr, double w, double h, uint32_t seed, double alpha);

}  // namespace artgen
