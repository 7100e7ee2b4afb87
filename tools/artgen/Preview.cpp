// Contact sheets for looking the decks over: each row shows a deck's back and four sample faces.
#include <string>

#include "Artgen.h"

namespace artgen {

bool WritePreviewSheets(const std::filesystem::path& dir) {
    constexpr int kDecksPerSheet = 10, kCellW = 96, kCellH = 132, kCards = 5;
    const int sheetW = 2 * kCards * kCellW + 24, sheetH = (kDecksPerSheet / 2) * kCellH + 8;
    bool ok = true;
    for (int first = 1; first <= kDeckCount; first += kDecksPerSheet) {
        std::string name = "preview_" + std::to_string(first);
        ok = WritePreview(
                 dir, name, sheetW, sheetH,
                 [first](cairo_t* cr, double w, double h) {
                     cairo_rectangle(cr, 0, 0, w, h);
                     SetColor(cr, Hex(0x2E7D4F));
                     cairo_fill(cr);
                     for (int i = 0; i < kDecksPerSheet && first + i <= kDeckCount; ++i) {
                         const int deck = first + i;
                         const double x0 = 4 + (i % 2) * (kCards * kCellW + 16), y0 = 4 + (i / 2) * kCellH;
                         const struct {
                             Suit suit;
                             int rank;
                         } faces[] = {{Suit::SPADE, 1}, {Suit::HEART, 7}, {Suit::DIAMOND, 10}, {Suit::CLOVER, 12}};
                         cairo_save(cr);
                         cairo_translate(cr, x0, y0);
                         DrawSampleBack(cr, deck);
                         cairo_restore(cr);
                         for (int c = 0; c < 4; ++c) {
                             cairo_save(cr);
                             cairo_translate(cr, x0 + (c + 1) * kCellW, y0);
                             DrawSampleFace(cr, deck, faces[c].suit, faces[c].rank);
                             cairo_restore(cr);
                         }
                     }
                 }) &&
             ok;
    }
    return ok;
}

}  // namespace artgen
