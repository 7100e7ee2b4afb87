#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/Math.h"
#include "engine/ui/text/GlyphCache.h"

namespace engine {

class UIFont;

struct TextStyle {
    std::shared_ptr<UIFont> font;  // null: the default interface font
    int fontSize = 16;             // interface pixels; also the line height
    float spacingX = 0;            // added after every character
    float spacingY = 0;            // added between lines
    bool encoding = true;          // read colour and style markup; false prints it as it stands
    Color tint = Color::White();   // colour of text outside colour markup ([rrggbb] replaces red, green and blue)
};

// Where the text must fit. A width of 0 or less does not wrap; a height of 0 or less does not limit lines.
struct TextRegion {
    float width = 0;
    float height = 0;
    int maxLines = 0;  // 0: no limit
};

struct PrintedGlyph {
    GlyphMetrics metrics;
    Vector2 pen;  // on the baseline, from the top-left of the text block (y up, so lines go negative)
    Color color;
    int line = 0;
};

// Text broken into lines: words wrap at spaces (also the thin, hair and zero-width spaces), Chinese and Japanese
// text may break between any two characters except before a closing mark or after an opening one, Korean wraps
// at its spaces like Latin text, the no-break spaces never break, and a word longer than the width breaks where
// it must.
struct TextLayout {
    std::vector<PrintedGlyph> glyphs;
    std::vector<float> lineWidths;  // without trailing spaces
    Vector2 printedSize;            // widest line x the lines' height (0 x 0 for no text)
    int fontSize = 0;
    float lineHeight = 0;
    bool fits = true;         // every line fitted the region; false when lines were cut or too wide
    bool wordsCut = false;    // a printed line ends inside a word that was wider than the line
    std::string wrappedText;  // the printed characters, markup removed, with a line break between lines

    int lineCount() const { return int(lineWidths.size()); }
};

// Lays out UTF-8 text (invalid bytes print as U+FFFD). Lines beyond the region's limits are dropped, so fits
// says whether the whole text was printed.
TextLayout LayoutText(std::string_view utf8, const TextStyle& style, const TextRegion& region);

// The byte length of a markup code ("[ff0000]", "[-]", "[b]", "[/i]", "[url=...]") at pos, 0 when none starts there.
size_t MarkupLength(std::string_view text, size_t pos);
// The text without its markup codes.
std::string StripMarkup(std::string_view text);
// The code point that starts at pos in UTF-8 text; pos moves past it. Malformed input gives U+FFFD and moves one
// byte, as the layout prints it.
char32_t NextCodePoint(std::string_view text, size_t& pos);
// True for the characters a line may break at: space, thin space, hair space and zero-width space.
bool IsBreakingSpace(char32_t ch);
// True when a line may break between two neighbouring characters that are not breaking spaces: around Chinese
// and Japanese characters (not Hangul) unless the break would start a line with a closing mark ("。", "」", "!",
// a small kana) or end one with an opening mark; never beside a no-break space or a word joiner.
bool LineMayBreakBetween(char32_t before, char32_t after);

}  // namespace engine
