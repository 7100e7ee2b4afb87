#pragma once
#include <string>
#include <string_view>

#include "engine/ui/text/TextLayout.h"

namespace engine {
class UILabel;
}

// Word wrap of a text into a label's box, one page at a time: the wrapped lines that fit, and where the rest
// begins. Lines break at spaces (also the thin, hair and zero-width spaces) and where the label's layout lets CJK
// text break (engine::LineMayBreakBetween); a word longer than a line breaks where it must. Markup codes take no room
// and are copied as they stand.
struct WidgetExtension {
    // The text settings a wrap works with: font, size and spacing, and the box (a width of 0 does not wrap, a
    // height of 0 and maxLines 0 do not limit the lines).
    struct TextSettings {
        engine::TextStyle style;
        engine::TextRegion region;
    };

    // WrapText with the label's font, size, spacing, markup switch, width and line limit (its height too when
    // its overflow keeps the text inside the box).
    static bool Wrap(const engine::UILabel& label, std::string_view text, std::string& finalText, bool keepCharCount,
                     int& offset);
    // Wraps text from byte `offset` on. finalText gets the lines that fit; offset comes back as the byte where the
    // rest begins (text.size() when all of it fitted), so calling again goes on with the next page. Answers
    // whether the rest was placed to the end. With keepCharCount a line that breaks at a space has that space
    // turned into the line break and one that breaks elsewhere gets none, so finalText keeps the character count
    // of what it took; otherwise every wrapped line ends in a line break.
    static bool WrapText(const TextSettings& settings, std::string_view text, std::string& finalText,
                         bool keepCharCount, int& offset);
    // The plain, thin, hair and zero-width spaces.
    static bool IsSpace(int ch);
    // When the builder holds at least two characters and the last is one of those spaces, it becomes a line break.
    static void ReplaceSpaceWithNewline(std::string& builder);
};
