/*
 * Cuts UTF-8 text into lines that fit a box and writes one page of them per call. Wrap only turns
 * a label into TextSettings; WrapText does the work: LineLimit says how many lines the page may
 * hold, then ScanLine is asked again and again where the current line stops and where the next one
 * starts. ScanLine measures and writes nothing, while WrapText copies the bytes and sets the line
 * breaks. Nothing is remembered between calls except the caller's offset, which counts bytes of
 * the source text, not of finalText.
 */
#include "framework/ui/WidgetExtension.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/text/GlyphCache.h"
#include "engine/ui/text/UIFont.h"
#include "engine/ui/text/UILabel.h"

namespace {

constexpr size_t kNone = std::string_view::npos;

// The byte where the last character of UTF-8 text begins (text.size() for empty text).
size_t LastCharacterStart(std::string_view text) {
    if (text.empty()) return text.size();
    // Steps back over UTF-8 continuation bytes (10xxxxxx). For the thin space E2 80 89 it passes
    // 89 and 80 and stops at E2.
    size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

char32_t LastCharacter(std::string_view text, size_t start) {
    size_t at = start;
    return engine::NextCodePoint(text, at);
}

// A wrapped line's end: the space it broke at becomes the break, or one is added.
void EndLine(std::string& builder) {
    const size_t last = LastCharacterStart(builder);
    // For an empty builder the start equals the size, so nothing is decoded and a plain break is
    // added.
    if (last < builder.size() && WidgetExtension::IsSpace(int(LastCharacter(builder, last)))) {
        // The whole character is replaced: a three-byte space shrinks to one byte, so finalText
        // can be shorter than the bytes it was made from.
        builder.replace(last, builder.size() - last, "\n");
        return;
    }
    builder += '\n';
}

// n lines need n font sizes but only n - 1 spacings, so one spacing is added to the height before
// dividing. Height 44, size 20, spacing 4: 48.01 / 24 gives 2 lines; the 0.01 keeps such an exact
// fit from rounding down to 1. A height below one line gives 0.
int LineLimit(const WidgetExtension::TextSettings& settings, int fontSize) {
    int limit = settings.region.maxLines > 0 ? settings.region.maxLines : INT_MAX;
    if (settings.region.height > 0) {
        const float step = float(fontSize) + settings.style.spacingY;
        // A negative spacing can cancel the font size; the height then sets no limit, and there is
        // no division by zero.
        const float byHeight =
            step > 0 ? std::floor((settings.region.height + settings.style.spacingY + 0.01f) / step) : float(INT_MAX);
        // Clamped while still a float, because converting a float outside the range of int is
        // undefined.
        limit = std::min(limit, int(std::clamp(byHeight, 0.0f, float(INT_MAX / 2))));
    }
    return limit;
}

// How one line ends.
struct LineEnd {
    enum class Kind { End, Newline, Space, Anywhere } kind = Kind::End;
    size_t at = kNone;    // the break character (newline or space), or the first character of the next line
    size_t next = kNone;  // where the next line begins
};

// Width 50, glyphs 10 wide, no spacing, "abc def": the space brings x to 40, "d" to 50, and "e"
// would pass 50. If LineMayBreakBetween allows no break here, the answer is Space with at 3 and
// next 4.
LineEnd ScanLine(std::string_view text, size_t pos, const WidgetExtension::TextSettings& settings,
                 const engine::UIFont& font, int size) {
    const float width = settings.region.width;
    float x = 0;
    // Set by the first visible character. Overflow is tested only after that, so a line takes at
    // least one character even when the box is narrower than it, and the scan moves on.
    bool placed = false;
    char32_t previous = 0;
    size_t spaceAt = kNone, spaceNext = kNone, anywhereAt = kNone;
    for (size_t i = pos; i < text.size();) {
        // A length of 0 means the bracket is ordinary text and gets measured. A code is skipped
        // whole, so no break can fall inside it.
        if (settings.style.encoding && text[i] == '[') {
            if (size_t n = engine::MarkupLength(text, i)) {
                i += n;
                continue;
            }
        }
        const size_t at = i;
        const char32_t ch = engine::NextCodePoint(text, i);
        if (ch == '\n') return {LineEnd::Kind::Newline, at, i};
        // Takes no width but stays in the copied text.
        if (ch == '\r') continue;
        const float advance = engine::GlyphCache::Find(font, size, ch == '\t' ? U' ' : ch).advance;
        // A tab is measured as a space and is a break place too, but IsSpace does not know it, so
        // it is kept in the output rather than turned into the break.
        if (WidgetExtension::IsSpace(int(ch)) || ch == '\t') {
            // A space never overflows a line: the line breaks there when the next word does not fit.
            // Spaces that begin a line take no room on it.
            if (!placed) continue;
            spaceAt = at, spaceNext = i;
            previous = ch;
            x += advance + settings.style.spacingX;
            continue;
        }
        // Noted before the overflow test, so a break directly in front of the character that does
        // not fit still counts.
        if (placed && engine::LineMayBreakBetween(previous, ch)) anywhereAt = at;
        // Only the advance is tested; the spacing after the last character of a line needs no
        // room.
        if (width > 0 && placed && x + advance > width + 0.01f) {
            // The later candidate wins, as it leaves more text on the line.
            if (spaceAt != kNone && (anywhereAt == kNone || spaceAt > anywhereAt))
                return {LineEnd::Kind::Space, spaceAt, spaceNext};
            // With no candidate at all the word is longer than the line and is cut before the
            // character that overflows.
            const size_t cut = anywhereAt != kNone ? anywhereAt : at;
            return {LineEnd::Kind::Anywhere, cut, cut};
        }
        x += advance + settings.style.spacingX;
        placed = true;
        previous = ch;
    }
    return {LineEnd::Kind::End, text.size(), text.size()};
}

}  // namespace

bool WidgetExtension::IsSpace(int ch) {
    return ch == 0x20 || ch == 0x2009 || ch == 0x200A || ch == 0x200B;
}

void WidgetExtension::ReplaceSpaceWithNewline(std::string& builder) {
    const size_t last = LastCharacterStart(builder);
    // At least two characters: a lone space is left as it is.
    if (last == 0 || last >= builder.size()) return;
    if (!IsSpace(int(LastCharacter(builder, last)))) return;
    builder.replace(last, builder.size() - last, "\n");
}

bool WidgetExtension::Wrap(const engine::UILabel& label, std::string_view text, std::string& finalText,
                           bool keepCharCount, int& offset) {
    TextSettings settings;
    settings.style.font = label.font();
    settings.style.fontSize = label.fontSize();
    settings.style.spacingX = label.spacingX();
    settings.style.spacingY = label.spacingY();
    settings.style.encoding = label.supportEncoding();
    settings.region.width = float(label.width());
    const auto overflow = label.overflowMethod();
    if (overflow == engine::UILabelOverflow::ShrinkContent || overflow == engine::UILabelOverflow::ClampContent)
        settings.region.height = float(label.height());
    // A single-line label gets one line whatever its maximum says.
    settings.region.maxLines = label.multiLine() ? label.maxLineCount() : 1;
    return WrapText(settings, text, finalText, keepCharCount, offset);
}

bool WidgetExtension::WrapText(const TextSettings& settings, std::string_view text, std::string& finalText,
                               bool keepCharCount, int& offset) {
    finalText.clear();
    auto font = settings.style.font ? settings.style.font : engine::UIFont::Get(engine::UIFont::kDefaultName);
    const int size = std::clamp(settings.style.fontSize, 1, 512);
    const int limit = LineLimit(settings, size);
    // A negative offset starts at the beginning. One past the end leaves finalText empty and
    // answers true.
    size_t pos = std::min(size_t(std::max(offset, 0)), text.size());
    // A limit of 0 places nothing: offset stays where it was, and the answer is false while text
    // remains.
    for (int lines = 1; pos < text.size() && limit > 0; ++lines) {
        const LineEnd end = ScanLine(text, pos, settings, *font, size);
        if (end.kind == LineEnd::Kind::End) {
            finalText.append(text.substr(pos));
            pos = text.size();
            break;
        }
        if (lines == limit) {
            // The last line that fits: the rest, break included, starts the next page.
            finalText.append(text.substr(pos, end.at - pos));
            pos = end.at;
            break;
        }
        if (end.kind == LineEnd::Kind::Newline) {
            finalText.append(text.substr(pos, end.next - pos));
        } else {
            // The break character is copied first and then turned into the break: "abc " becomes
            // "abc\n". After a cut inside a word EndLine adds a break, while
            // ReplaceSpaceWithNewline leaves the text alone.
            finalText.append(text.substr(pos, end.next - pos));
            if (keepCharCount)
                ReplaceSpaceWithNewline(finalText);
            else
                EndLine(finalText);
        }
        pos = end.next;
    }
    offset = int(std::min(pos, size_t(INT_MAX)));
    return pos >= text.size();
}
