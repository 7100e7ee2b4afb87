/*
 * Turns UTF-8 text with colour markup into placed glyphs. LayoutText has Decode make one item per
 * character, with its colour and metrics, then splits the items at newlines and lets
 * BreakParagraph wrap each paragraph. Lines are index ranges into the items, so nothing is copied
 * until the lines that fit the region are known; those are then walked to place glyphs and to
 * write the wrapped text. The markup and line-break rules are separate functions that can also be
 * called on their own.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/ui/text/UIFont.h"

namespace engine {

namespace {

struct Item {
    char32_t ch;
    Color color;
    GlyphMetrics metrics;
};

// A range of items without the spaces at its end; a newline item belongs to no line.
struct Line {
    size_t begin, end;  // items [begin, end)
    float width;
    bool cut;  // ends inside a word that was wider than the line
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsHex(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return HexDigit(c) >= 0; });
}

float HexByte(std::string_view s, size_t at) {
    return float(HexDigit(s[at]) * 16 + HexDigit(s[at + 1])) / 255.f;
}

// One code point from UTF-8 at i (advanced past it); malformed input gives U+FFFD and skips one byte.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // The lead byte tells how many bytes follow: 110xxxxx one, 1110xxxx two, 11110xxx three. 0
    // here means a stray continuation byte or an invalid lead.
    int extra = (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : 0;
    if (extra == 0 || i + size_t(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload bits. For C3 A9: C3 & 1F = 3, then 3 << 6 | 29 = E9 (all
    // hexadecimal).
    char32_t cp = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + size_t(k)) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + size_t(k)) & 0x3F);
    }
    // The smallest value that needs each length. A longer form than necessary, such as C0 80 for
    // zero, gives U+FFFD, as do surrogates; by then i has passed the whole sequence.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    i += size_t(extra) + 1;
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

void EncodeUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Applies a markup code to the colour stack.
void ApplyMarkup(std::string_view code, std::vector<Color>& colors) {
    std::string_view inner = code.substr(1, code.size() - 2);
    if (inner == "-") {
        // The tint at the bottom stays, as front() and back() need an entry; a surplus [-] does
        // nothing.
        if (colors.size() > 1) colors.pop_back();
        return;
    }
    if (inner.size() == 6 || inner.size() == 8) {
        if (!IsHex(inner)) return;
        // The code replaces the tint's red, green and blue, but its alpha is multiplied by the
        // tint's, so faded text stays faded: 80 on a tint alpha of 0.5 gives about 0.25.
        float a = colors.front().a * (inner.size() == 8 ? HexByte(inner, 6) : 1.f);
        colors.push_back({HexByte(inner, 0), HexByte(inner, 2), HexByte(inner, 4), a});
    }
    // Style codes ([b], [i], [u], [s], [sub], [sup], [c], [url=]) are read and not drawn.
}

// Hangul syllables and letters. Korean is written in words divided by spaces, like Latin text: a line breaks at
// a space, and inside a word only when that word alone is wider than the line.
bool IsHangul(char32_t ch) {
    return (ch >= 0x1100 && ch <= 0x11FF) || (ch >= 0x3130 && ch <= 0x318F) || (ch >= 0xA960 && ch <= 0xA97F) ||
           (ch >= 0xAC00 && ch <= 0xD7FF) || (ch >= 0xFFA0 && ch <= 0xFFDC);
}

// Ideographs, kana and the full-width forms: a line may break on either side of them.
bool BreaksAnywhere(char32_t ch) {
    // The open upper end also takes in what lies beyond the CJK blocks, such as emoji.
    return ch >= 0x2E80 && !IsHangul(ch);
}

// Marks that close what stands before them: a line never starts with one (the closing brackets and stops of
// Latin and CJK text, the small kana and the long-vowel and iteration marks).
constexpr std::u32string_view kClosing =
    U"!),.:;?]}%\u00BB\u2019\u201D\u2025\u2026\u203C\u2047\u2048\u2049"
    U"\u3001\u3002\u3005\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301B\u301C\u301E\u301F\u303B"
    U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096\u309D\u309E\u30A0"
    U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u30FB\u30FC\u30FD\u30FE"
    U"\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF5E\uFF61\uFF63\uFF64\uFF65\uFF70"
    U"\uFF9E\uFF9F";
// Marks that open what follows them: a line never ends with one.
constexpr std::u32string_view kOpening =
    U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301A\u301D\uFF08\uFF3B\uFF5B\uFF62";

bool NoBreakBefore(char32_t ch) {
    // The phonetic extensions of small katakana and the half-width small kana as well.
    return kClosing.find(ch) != kClosing.npos || (ch >= 0x31F0 && ch <= 0x31FF) || (ch >= 0xFF67 && ch <= 0xFF6F);
}

bool NoBreakAfter(char32_t ch) {
    return kOpening.find(ch) != kOpening.npos;
}

// The no-break spaces and the word joiner hold their neighbours on one line.
bool Glues(char32_t ch) {
    return ch == 0x00A0 || ch == 0x202F || ch == 0x2060 || ch == 0xFEFF;
}

std::vector<Item> Decode(std::string_view text, const TextStyle& style, const UIFont& font, int size) {
    std::vector<Item> items;
    std::vector<Color> colors{style.tint};
    for (size_t i = 0; i < text.size();) {
        // A bracket that starts no known code falls through and prints as text.
        if (style.encoding && text[i] == '[') {
            if (size_t n = MarkupLength(text, i)) {
                ApplyMarkup(text.substr(i, n), colors);
                i += n;
                continue;
            }
        }
        char32_t ch = DecodeUtf8(text, i);
        // Dropped so that a CR LF pair makes one line break.
        if (ch == '\r') continue;
        if (ch == '\t') ch = ' ';
        GlyphMetrics m = ch == '\n' ? GlyphMetrics{.found = true, .visible = false} : GlyphCache::Find(font, size, ch);
        items.push_back({ch, colors.back(), m});
    }
    return items;
}

float Advance(const Item& item, const TextStyle& style) {
    return item.metrics.advance + style.spacingX;
}

// Greedy breaking of one paragraph [begin, end) into lines.
void BreakParagraph(const std::vector<Item>& items, size_t begin, size_t end, float wrapWidth, const TextStyle& style,
                    std::vector<Line>& lines) {
    size_t pos = begin;
    bool first = true;
    // The first pass runs even for an empty paragraph, so a blank line in the text keeps its
    // place.
    while (first || pos < end) {
        // A wrapped line does not start with the spaces it wrapped at.
        if (!first)
            while (pos < end && IsBreakingSpace(items[pos].ch)) ++pos;
        if (!first && pos >= end) break;
        first = false;
        size_t lineStart = pos, j = pos, breakEnd = lineStart, breakNext = lineStart;
        bool hasBreak = false, cut = false;
        float x = 0;
        size_t lineEnd = end, next = end;
        for (; j < end; ++j) {
            const Item& it = items[j];
            // A space does not overflow the line: it is noted as the latest break and trimmed off
            // if the line ends there.
            if (IsBreakingSpace(it.ch)) {
                breakEnd = j, breakNext = j + 1, hasBreak = j > lineStart;
                x += Advance(it, style);
                continue;
            }
            if (j > lineStart && LineMayBreakBetween(items[j - 1].ch, it.ch))
                breakEnd = j, breakNext = j, hasBreak = true;
            // With wrapWidth 50 and items 10 wide, "aaa bbb" overflows at the second b (50 + 10):
            // the line ends before the space and the next starts after it. "aaaaaaa" has no break,
            // so it is cut after five. Requiring j > lineStart gives each line at least one item,
            // without which a very narrow width would loop forever.
            if (wrapWidth > 0 && j > lineStart && x + it.metrics.advance > wrapWidth + 0.01f) {
                lineEnd = hasBreak ? breakEnd : j;
                next = hasBreak ? breakNext : j;
                cut = !hasBreak;
                break;
            }
            x += Advance(it, style);
        }
        if (j >= end) lineEnd = next = end;
        size_t trimmed = lineEnd;
        while (trimmed > lineStart && IsBreakingSpace(items[trimmed - 1].ch)) --trimmed;
        float width = 0;
        for (size_t k = lineStart; k < trimmed; ++k) width += Advance(items[k], style);
        // Spacing goes between glyphs, not after the last: three of 10 with spacing 2 measure 34.
        // The overflow test above leaves it out for the same reason.
        if (trimmed > lineStart) width -= style.spacingX;
        lines.push_back({lineStart, trimmed, std::max(width, 0.f), cut});
        pos = next;
    }
}

}  // namespace

char32_t NextCodePoint(std::string_view text, size_t& pos) {
    return DecodeUtf8(text, pos);
}

// The no-break spaces are left out on purpose of wrapping. The ideographic space U+3000 is absent
// too: it breaks as a CJK character and is not trimmed.
bool IsBreakingSpace(char32_t ch) {
    return ch == 0x20 || ch == 0x2009 || ch == 0x200A || ch == 0x200B;
}

bool LineMayBreakBetween(char32_t before, char32_t after) {
    if (IsBreakingSpace(before) || Glues(before) || Glues(after)) return false;
    // One side is enough, so a line may break between a Latin word and an ideograph, but not
    // between two Latin letters.
    if (!BreaksAnywhere(before) && !BreaksAnywhere(after)) return false;
    return !NoBreakBefore(after) && !NoBreakAfter(before);
}

// Length of the code at pos with both brackets, or 0 if there is none: "[ff0000]" gives 8. Six or
// eight hex digits in brackets count as a colour, so "[123456]" does not print when markup is on.
size_t MarkupLength(std::string_view text, size_t pos) {
    if (pos >= text.size() || text[pos] != '[') return 0;
    size_t close = text.find(']', pos + 1);
    if (close == std::string_view::npos) return 0;
    std::string_view inner = text.substr(pos + 1, close - pos - 1);
    size_t length = close - pos + 1;
    if (inner == "-") return length;
    if ((inner.size() == 6 || inner.size() == 8) && IsHex(inner)) return length;
    static constexpr std::string_view kStyles[] = {"b",  "i",  "u",  "s",  "c",    "sub",  "sup", "/b",
                                                   "/i", "/u", "/s", "/c", "/sub", "/sup", "/url"};
    for (auto s : kStyles)
        if (inner == s) return length;
    if (inner.starts_with("url=")) return length;
    return 0;
}

// Copying byte by byte keeps UTF-8 whole, as a bracket's byte does not occur inside a longer
// sequence.
std::string StripMarkup(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (size_t n = MarkupLength(text, i)) {
            i += n;
            continue;
        }
        out += text[i++];
    }
    return out;
}

TextLayout LayoutText(std::string_view utf8, const TextStyle& style, const TextRegion& region) {
    TextLayout out;
    auto font = style.font ? style.font : UIFont::Get(UIFont::kDefaultName);
    int size = std::clamp(style.fontSize, 1, 512);
    out.fontSize = size;
    out.lineHeight = float(size);
    FontLineMetrics lm = GlyphCache::LineMetrics(*font, size);
    auto items = Decode(utf8, style, *font, size);

    std::vector<Line> lines;
    size_t begin = 0;
    // Runs one past the end to close the last paragraph; text ending in a newline so gets an empty
    // last line.
    for (size_t i = 0; i <= items.size(); ++i) {
        if (i == items.size() || items[i].ch == '\n') {
            BreakParagraph(items, begin, i, region.width, style, lines);
            begin = i + 1;
        }
    }
    // The loop makes one empty line even of no text; dropping it leaves the printed size unset.
    if (items.empty()) lines.clear();

    size_t allowed = lines.size();
    if (region.maxLines > 0) allowed = std::min(allowed, size_t(region.maxLines));
    if (region.height > 0) {
        // n lines need n heights and n - 1 gaps, hence the extra spacingY. With height 70, lines
        // of 20 and spacing 4: 74 / 24 gives 3 lines, which take 68.
        float byHeight = std::floor((region.height + style.spacingY + 0.01f) / (out.lineHeight + style.spacingY));
        allowed = std::min(allowed, size_t(std::max(byHeight, 0.f)));
    }
    out.fits = allowed >= lines.size();
    lines.resize(allowed);

    float widest = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float top = -float(li) * (out.lineHeight + style.spacingY);
        float x = 0;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Item& it = items[k];
            // y runs downwards as negative numbers and marks the baseline. With size 20, spacing 4
            // and ascent 15, the second line's top is -24 and its baseline -39.
            out.glyphs.push_back({it.metrics, {x, top - lm.ascent}, it.color, int(li)});
            x += Advance(it, style);
            EncodeUtf8(it.ch, out.wrappedText);
        }
        if (li + 1 < lines.size()) out.wrappedText += '\n';
        out.lineWidths.push_back(line.width);
        if (line.cut) out.wordsCut = true;
        widest = std::max(widest, line.width);
        // Wrapping leaves at least one glyph on a line, so a glyph wider than the region still
        // ends up here.
        if (region.width > 0 && line.width > region.width + 0.01f) out.fits = false;
    }
    if (!lines.empty()) {
        float n = float(lines.size());
        out.printedSize = {widest, n * out.lineHeight + (n - 1) * style.spacingY};
    }
    return out;
}

}  // namespace engine
