/*
 * Formats numbers and fills placeholders in texts by the rules of one process-wide culture name.
 * Setting the name only stores it; the separators are looked up again on each request, so a change
 * takes effect with the next formatted number. Nothing here locks the name.
 */
#include "framework/core/Culture.h"

#include <string>
#include <vector>

namespace {

struct Separators {
    std::string_view culture;
    std::string_view group;
    std::string_view decimal;
};

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// The cultures the game sets; any other name formats like "en".
constexpr Separators kSeparators[] = {
    {"en", ",", "."},           {"ko", ",", "."}, {"ja", ",", "."}, {"zh-CN", ",", "."}, {"zh-TW", ",", "."},
    {"ru", kNoBreakSpace, ","}, {"es", ".", ","}, {"de", ".", ","}, {"tr", ".", ","},    {"fr", kNoBreakSpace, ","},
    {"pt", ".", ","},           {"it", ".", ","}, {"id", ".", ","},
};

// A function-local static is built on first use, so static initialisers in other sources can
// already call it.
std::string& CurrentName() {
    static std::string name = "en";
    return name;
}

const Separators& CurrentSeparators() {
    for (const Separators& s : kSeparators)
        if (s.culture == CurrentName()) return s;
    // Falling back to the first row means "en" has to stay first. Names are compared whole, so
    // "fr-FR" does not match "fr".
    return kSeparators[0];
}

}  // namespace

void Culture::SetCurrent(std::string_view name) {
    CurrentName() = std::string(name);
}

const std::string& Culture::Current() {
    return CurrentName();
}

std::string_view Culture::GroupSeparator() {
    return CurrentSeparators().group;
}

std::string_view Culture::DecimalSeparator() {
    return CurrentSeparators().decimal;
}

std::string Format::Number(int64_t value) {
    // Unsigned magnitude, so the most negative value has a magnitude too.
    uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    std::string digits = std::to_string(magnitude);
    const std::string_view group = Culture::GroupSeparator();
    std::string out;
    if (value < 0) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever the number of digits still to write is a multiple of three.
        // For 1234567 that is before index 1 (six left) and index 4 (three left), giving 1,234,567
        // in "en".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += group;
        out += digits[i];
    }
    return out;
}

std::string Format::Text(std::string_view format, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> list(args);
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are handled before placeholders, so "{{0}}" comes out as {0} and takes no
        // argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        const std::size_t close = format.find('}', i);
        std::size_t digitsEnd = i + 1;
        while (digitsEnd < format.size() && format[digitsEnd] >= '0' && format[digitsEnd] <= '9') ++digitsEnd;
        // At most three digits are accepted, which keeps std::stoul within range. Once a closing
        // brace is known to exist, the digit scan must stop at or before it, so reading
        // format[digitsEnd] stays inside the text.
        const bool wellFormed = close != std::string_view::npos && digitsEnd > i + 1 && digitsEnd - i <= 4 &&
                                (format[digitsEnd] == '}' || format[digitsEnd] == ':' || format[digitsEnd] == ',');
        if (!wellFormed) {
            out += c;
            continue;
        }
        const std::size_t index = std::stoul(std::string(format.substr(i + 1, digitsEnd - i - 1)));
        if (index >= list.size()) {
            out += format.substr(i, close - i + 1);
        } else {
            out += list[index];
        }
        // Jumping to the closing brace skips any format suffix such as ":N0". The inserted
        // argument is never scanned again, so braces inside it stay as text.
        i = close;
    }
    return out;
}
