// Contact sheets for looking the decks over: each row shows a deck's back, four sample faces, a tableau fan and a
// three-card waste fan, the cards lying on each other as far apart as the table lays them.
#include <string>

#include "Artgen.h"

namespace artgen {

namespace {
// A fan of n cards measures one card plus n - 1 steps of kFan, so four cards take 126 + 3 * 35 =
// 231 units.
constexpr int kCardW = 90, kCardH = 126, kFan = 35;

struct Face {
    Suit suit;
    int rank;
};

// The sample face is given no position, so the origin is moved to the card's corner and put back
// afterwards.
void CardAt(cairo_t* cr, double x, double y, int deck, Face f, const Content& content) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    DrawSampleFace(cr, deck, f.suit, f.rank, &content);
    cairo_restore(cr);
}
}  // namespace

// Writes one sheet for each ten decks, named after its first deck, and returns false if one or
// more could not be written.
bool WritePreviewSheets(const std::filesystem::path& dir, const Content& content) {
    constexpr int kDecksPerSheet = 10, kCellW = 96, kRowH = kCardH + 3 * kFan + 12;
    // The width adds six cells (back, four faces, tableau), a waste fan of 90 + 70 and a margin of
    // 24, 760 in all; ten rows of 243 plus 8 give a height of 2438.
    const int sheetW = 5 * kCellW + kCellW + (kCardW + 2 * kFan) + 24, sheetH = kDecksPerSheet * kRowH + 8;
    bool ok = true;
    for (int first = 1; first <= kDeckCount; first += kDecksPerSheet) {
        std::string name = "preview_" + std::to_string(first);
        // The write stands before && ok, so a failed sheet does not keep the later ones from being
        // drawn.
        ok = WritePreview(dir, name, sheetW, sheetH,
                          [first, &content](cairo_t* cr, double w, double h) {
                              cairo_rectangle(cr, 0, 0, w, h);
                              SetColor(cr, Hex(0x2E7D4F));
                              cairo_fill(cr);
                              // The second test ends the last sheet early when fewer than ten
                              // decks remain.
                              for (int i = 0; i < kDecksPerSheet && first + i <= kDeckCount; ++i) {
                                  const int deck = first + i;
                                  const double x0 = 4, y0 = 4 + i * kRowH;
                                  cairo_save(cr);
                                  cairo_translate(cr, x0, y0);
                                  DrawSampleBack(cr, deck);
                                  cairo_restore(cr);
                                  const Face faces[] = {
                                      {Suit::SPADE, 1}, {Suit::HEART, 7}, {Suit::DIAMOND, 10}, {Suit::CLOVER, 12}};
                                  // Column 0 holds the back, hence c + 1.
                                  for (int c = 0; c < 4; ++c)
                                      CardAt(cr, x0 + (c + 1) * kCellW, y0, deck, faces[c], content);
                                  const Face line[] = {
                                      {Suit::SPADE, 13}, {Suit::HEART, 12}, {Suit::CLOVER, 11}, {Suit::DIAMOND, 10}};
                                  // Later cards cover earlier ones, leaving a strip 35 high of
                                  // each visible.
                                  for (int c = 0; c < 4; ++c)
                                      CardAt(cr, x0 + 5 * kCellW + 8, y0 + c * kFan, deck, line[c], content);
                                  const Face waste[] = {{Suit::HEART, 9}, {Suit::SPADE, 8}, {Suit::DIAMOND, 1}};
                                  // The fan starts at x 596, clear of the tableau's right edge at
                                  // 582, and ends at 756.
                                  for (int c = 0; c < 3; ++c)
                                      CardAt(cr, x0 + 6 * kCellW + 16 + c * kFan, y0, deck, waste[c], content);
                              }
                          }) &&
             ok;
    }
    return ok;
}

}  // namespace artgen
