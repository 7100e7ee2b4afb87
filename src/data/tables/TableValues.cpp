/*
 * Reads text fields of table rows: a date-time string into ticks, and one language's text out of a
 * row's list. The date parser holds a view that shrinks from the front, so each helper checks and
 * consumes one piece and the next step sees only what is left. A required piece that fails, or
 * text left over at the end, gives nullopt.
 */
#include "data/tables/TableValues.h"

#include <charconv>

namespace {

// Exactly `digits` decimal digits at the front of text, consumed.
std::optional<int> TakeNumber(std::string_view& text, std::size_t digits) {
    if (text.size() < digits) return std::nullopt;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + digits, value);
    // from_chars succeeds on "1a" with value 1, so the end pointer must also show that the full
    // width was read.
    if (ec != std::errc() || ptr != text.data() + digits) return std::nullopt;
    text.remove_prefix(digits);
    return value;
}

bool TakeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1 to 12, as it indexes the array; the parser tests that range
    // first in the same condition.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

const std::string& LanguageText(const LanguageTexts& texts, int language) {
    static const std::string empty;
    if (language < 0 || static_cast<std::size_t>(language) >= texts.size()) return empty;
    return texts[static_cast<std::size_t>(language)];
}

std::optional<engine::Ticks> ParseTableDateTime(std::string_view text) {
    const auto year = TakeNumber(text, 4);
    if (!year || text.empty() || (text.front() != '-' && text.front() != '/')) return std::nullopt;
    // Kept so the second separator must match the first: "2024-05/01" is rejected.
    const char separator = text.front();
    text.remove_prefix(1);
    const auto month = TakeNumber(text, 2);
    if (!month || !TakeChar(text, separator)) return std::nullopt;
    const auto day = TakeNumber(text, 2);
    if (!day || *year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month))
        return std::nullopt;

    int hour = 0, minute = 0, second = 0;
    engine::Ticks fraction = 0;
    if (TakeChar(text, 'T') || TakeChar(text, ' ')) {
        const auto h = TakeNumber(text, 2);
        if (!h || !TakeChar(text, ':')) return std::nullopt;
        const auto m = TakeNumber(text, 2);
        if (!m) return std::nullopt;
        hour = *h;
        minute = *m;
        if (TakeChar(text, ':')) {
            const auto s = TakeNumber(text, 2);
            if (!s) return std::nullopt;
            second = *s;
            if (TakeChar(text, '.')) {
                // Up to seven fraction digits: one tick is 100 ns.
                engine::Ticks scale = 1'000'000;
                std::size_t digits = 0;
                while (!text.empty() && text.front() >= '0' && text.front() <= '9' && digits < 7) {
                    // For ".25" this adds 2 * 1,000,000 and 5 * 100,000, giving 2,500,000 ticks, a
                    // quarter second. An eighth digit stays in the text and fails the final empty
                    // check.
                    fraction += (text.front() - '0') * scale;
                    scale /= 10;
                    ++digits;
                    text.remove_prefix(1);
                }
                if (digits == 0) return std::nullopt;
            }
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    }
    TakeChar(text, 'Z');
    if (!text.empty()) return std::nullopt;
    return engine::MakeTicks(*year, *month, *day, hour, minute, second) + fraction;
}
