#pragma once
// Reading a card off the screen as a player does: in the part of a card that the cards lying on it leave uncovered,
// the rank and the suit must each stand whole, tall enough to read, and in the card's colour only.
#include <string>

#include "CardTableFixture.h"
#include "ScreenPicture.h"
#include "cards/CCard.h"

namespace test {

// A rectangle of bottom-up screen pixels, [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

enum class Ink { NONE, RED, DARK };

// Red ink is clearly red; dark ink is near black (navy, dark green and brown included); the faces, their borders
// and the felt are neither.
Ink InkOf(engine::Color c);

struct StripReading {
    int whole = 0;     // shapes of the card's ink inside the strip, not cut by its edges, at least the readable height
    int cut = 0;       // shapes of the card's ink that reach an edge of the strip
    int tallest = 0;   // the tallest whole shape, in pixels
    int opposite = 0;  // pixels of the other colour's ink
    int width = 0, height = 0;  // the strip read, in pixels
    std::string shapes;         // each shape's pixel box in the strip, for the failure message
    std::string Describe() const;
};

// The card's shapes in `box`: `want` is the card's ink, shapes lower than `readable` pixels are specks and not
// counted.
StripReading ReadStrip(const ScreenPicture& picture, PixelBox box, Ink want, int readable);

// The ink of a card's suit.
Ink CardInk(const CCard& card);

// A card's rank and suit read whole from a strip: the rank's shapes (two for a 10) and at least one suit.
int ShapesOfRankAndSuit(const CCard& card);

// The height in pixels a rank or suit needs to be read at a glance in a 540 x 960 window.
constexpr int kReadable = 12;

// "Q of hearts", for messages.
std::string NameOf(const CCard& card);

// What a card lying on a tableau card leaves of it: its top, down to the upper card's top edge; with no card on it,
// the same strip of its top.
PixelBox TopStrip(const CardTableFixture& f, const CCard& card, const CCard* cover);
// What the next waste card leaves of one: its left, up to that card's left edge.
PixelBox LeftStrip(const CardTableFixture& f, const CCard& card, const CCard& cover);
// The card's face inside its border.
PixelBox FaceBox(const CardTableFixture& f, const CCard& card);

// The card's rank and suit stand whole in the strip, tall enough to read, and nothing of the other colour is there.
void ExpectReadsWhole(const ScreenPicture& picture, const CCard& card, PixelBox strip, const std::string& where);

}  // namespace test
