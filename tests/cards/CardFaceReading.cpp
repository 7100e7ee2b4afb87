/*
 * Decides whether a card's rank and suit can be read in a picture of the screen. The box functions
 * project a card's corners through the fixture's camera and round them inward to a pixel box.
 * ReadStrip sorts the box's pixels into inks, joins those of the wanted ink into shapes and counts
 * the ones that are whole, cut or too low. ExpectReadsWhole compares that reading with what the
 * card's rank needs, and puts the reading's description in the failure message.
 */
#include "CardFaceReading.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace test {

// Channels are rounded from 0..1 to 0..255 first. For example (200, 30, 40) is RED, with gaps of
// 170 and 160; (20, 30, 80) is DARK, with a weighted brightness of about 33; white is NONE. No
// colour meets both tests, since RED needs r of 140 or more and DARK allows no channel above 125.
Ink InkOf(engine::Color c) {
    const int r = int(c.r * 255 + 0.5f), g = int(c.g * 255 + 0.5f), b = int(c.b * 255 + 0.5f);
    if (r >= 140 && r - g >= 80 && r - b >= 50) return Ink::RED;
    if (std::max({r, g, b}) <= 125 && 0.299 * r + 0.587 * g + 0.114 * b <= 95) return Ink::DARK;
    return Ink::NONE;
}

std::string StripReading::Describe() const {
    return std::to_string(whole) + " whole shapes (tallest " + std::to_string(tallest) + " px), " +
           std::to_string(cut) + " cut by the strip's edge, " + std::to_string(opposite) +
           " pixels of the other colour; shapes in the " + std::to_string(width) + " x " + std::to_string(height) +
           " px strip:" + shapes;
}

StripReading ReadStrip(const ScreenPicture& picture, PixelBox box, Ink want, int readable) {
    StripReading reading;
    box.x0 = std::max(box.x0, 0);
    box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, picture.width);
    box.y1 = std::min(box.y1, picture.height);
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    reading.width = std::max(w, 0);
    reading.height = std::max(h, 0);
    // A box that is empty or off the picture gives zero whole shapes, so ExpectReadsWhole fails on
    // it instead of passing unread.
    if (w <= 0 || h <= 0) return reading;
    // `want` must be RED or DARK; NONE would make the background count as shapes.
    const Ink other = want == Ink::RED ? Ink::DARK : Ink::RED;
    std::vector<Ink> ink(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Ink i = InkOf(picture.At(box.x0 + x, box.y0 + y));
            ink[size_t(y) * size_t(w) + size_t(x)] = i;
            if (i == other) ++reading.opposite;
        }
    std::vector<bool> seen(ink.size());
    std::vector<int> stack;
    for (int start = 0; start < int(ink.size()); ++start) {
        if (seen[start] || ink[start] != want) continue;
        int lowY = h, highY = -1, lowX = w, highX = -1;
        bool edge = false;
        stack.assign(1, start);
        // Pixels are marked when pushed, not when popped, so each goes on the stack once at most.
        seen[start] = true;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % w, y = at / w;
            lowX = std::min(lowX, x);
            highX = std::max(highX, x);
            lowY = std::min(lowY, y);
            highY = std::max(highY, y);
            // A shape touching the border may go on outside the box, so it cannot be taken as
            // whole.
            edge = edge || x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // Diagonal neighbours count too, which keeps a thin slanting stroke in one shape.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const int n = ny * w + nx;
                    if (seen[n] || ink[n] != want) continue;
                    seen[n] = true;
                    stack.push_back(n);
                }
        }
        // Both rows are included: rows 4 to 15 are 12 pixels tall, just enough for kReadable.
        const int tall = highY - lowY + 1;
        if (tall >= 3)
            reading.shapes += " [" + std::to_string(lowX) + ".." + std::to_string(highX) + " x " +
                              std::to_string(lowY) + ".." + std::to_string(highY) + (edge ? " cut]" : "]");
        // Being cut outweighs height, and an uncut shape below `readable` is counted in neither
        // total.
        if (edge) {
            ++reading.cut;
        } else if (tall >= readable) {
            ++reading.whole;
            reading.tallest = std::max(reading.tallest, tall);
        }
    }
    return reading;
}

Ink CardInk(const CCard& card) {
    return card.IsRed() ? Ink::RED : Ink::DARK;
}

int ShapesOfRankAndSuit(const CCard& card) {
    return card._cardNum == 10 ? 3 : 2;
}

std::string NameOf(const CCard& card) {
    static const char* const kRanks[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char* const kSuits[] = {"spades", "diamonds", "clubs", "hearts"};
    // Relies on POOL_NAME listing the suits from SPADE on in the order of kSuits. The clamps below
    // keep an odd value from reading outside the tables.
    const int suit = static_cast<int>(card._poolName) - static_cast<int>(POOL_NAME::SPADE);
    return std::string(kRanks[std::clamp(card._cardNum, 0, 13)]) + " of " + kSuits[std::clamp(suit, 0, 3)];
}

namespace {
// A point of the card as drawn: the inner card, which a press lifts and a flight scales, not the card's own place.
engine::Vector2 ScreenCorner(const CardTableFixture& f, const CCard& card, float x, float y) {
    const engine::Transform& drawn = card.CardTr() ? *card.CardTr() : card.transform();
    return f.Screen(drawn.TransformPoint({x, y, 0}));
}
}  // namespace

// In its own space a card runs from -45 to 45 across and from -63 to 63 up. With no cover,
// _childPosition.y sets where a covering card's top edge would be. Rounding goes inward by an
// extra pixel to keep blended edge pixels out: a left edge at 100.3 gives x0 = 102, and a right
// edge at 180.6 gives x1 = 179, so column 178 is the last one read.
PixelBox TopStrip(const CardTableFixture& f, const CCard& card, const CCard* cover) {
    const engine::Vector2 topLeft = ScreenCorner(f, card, -45, 63), topRight = ScreenCorner(f, card, 45, 63);
    const engine::Vector2 coverTop =
        cover ? ScreenCorner(f, *cover, -45, 63) : ScreenCorner(f, card, -45, 63 + CCard::_childPosition.y);
    return {int(std::ceil(topLeft.x)) + 1, int(std::ceil(coverTop.y)) + 1, int(std::floor(topRight.x)) - 1,
            int(std::floor(topLeft.y)) - 1};
}

// If the cover lies squarely on the card, x1 falls below x0, and ReadStrip takes that as an empty
// strip.
PixelBox LeftStrip(const CardTableFixture& f, const CCard& card, const CCard& cover) {
    const engine::Vector2 topLeft = ScreenCorner(f, card, -45, 63), bottomLeft = ScreenCorner(f, card, -45, -63);
    const engine::Vector2 coverLeft = ScreenCorner(f, cover, -45, 63);
    return {int(std::ceil(topLeft.x)) + 1, int(std::ceil(bottomLeft.y)) + 2, int(std::floor(coverLeft.x)) - 1,
            int(std::floor(topLeft.y)) - 1};
}

PixelBox FaceBox(const CardTableFixture& f, const CCard& card) {
    const engine::Vector2 topLeft = ScreenCorner(f, card, -45, 63), bottomRight = ScreenCorner(f, card, 45, -63);
    return {int(std::ceil(topLeft.x)) + 2, int(std::ceil(bottomRight.y)) + 2, int(std::floor(bottomRight.x)) - 2,
            int(std::floor(topLeft.y)) - 2};
}

void ExpectReadsWhole(const ScreenPicture& picture, const CCard& card, PixelBox strip, const std::string& where) {
    // At least, not exactly, the expected number of shapes, because other marks of the same ink
    // may also stand whole in the strip.
    const StripReading reading = ReadStrip(picture, strip, CardInk(card), kReadable);
    EXPECT_GE(reading.whole, ShapesOfRankAndSuit(card))
        << "the " << NameOf(card) << " " << where << " shows its rank and suit whole: " << reading.Describe();
    // Two stray pixels are tolerated.
    EXPECT_LE(reading.opposite, 2) << "the " << NameOf(card) << " " << where
                                   << " shows only its own colour: " << reading.Describe();
}

}  // namespace test
