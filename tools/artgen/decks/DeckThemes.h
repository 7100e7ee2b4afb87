#pragma once
#include <cstdint>

#include "Canvas.h"
#include "Shapes.h"
#include "decks/Patterns.h"

// The look of each card deck: back colours, pattern and medallion, face colours and rank font. Decks are told
// apart first by colour, then by pattern, then by the medallion motif.
namespace artgen {

struct DeckTheme {
    const char* name;
    uint32_t back, back2;  // back gradient, top to bottom
    Pattern pattern;
    uint32_t ink;
    double inkAlpha;
    Motif medallion;
    uint32_t motifMain, motifSecond, motifLine;
    uint32_t disc;   // medallion disc behind the motif
    uint32_t frame;  // the inner frame line of the back
    Font font = Font::SANS;
    Motif tile = Motif::NONE;  // the repeated motif of Pattern::MOTIFS
    uint32_t face = 0xFFFEFA;
    uint32_t red = 0xD8323F;
    uint32_t black = 0x22252D;
    double patternScale = 1.0;
};

// Deck 1..38; any other id answers the first deck's theme.
const DeckTheme& ThemeOf(int deck);

}  // namespace artgen
