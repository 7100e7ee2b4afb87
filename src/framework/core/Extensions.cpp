/*
 * Trims, cuts and parses UTF-8 text without consulting the locale for blanks or number syntax. The
 * cutting functions trim first, then turn a character count into a byte offset by stepping over
 * continuation bytes. The four parsers share one template, so they accept the same signs and
 * blanks and reject malformed input alike.
 */
#include "framework/core/Extensions.h"

#include <cctype>
#include <charconv>
#include <system_error>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// In UTF-8 every byte after a character's first has the top bits 10, so masking with 0xC0 leaves
// 0x80.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offset just past the first `count` characters of s (or s.size()).
size_t PrefixBytes(std::string_view s, int count) {
    // For "añb" and a count of 2, the first step ends at 1 and the second passes both bytes of ñ,
    // giving 3.
    size_t pos = 0;
    for (int seen = 0; pos < s.size() && seen < count; ++seen) {
        ++pos;
        while (pos < s.size() && IsContinuationByte(s[pos])) ++pos;
    }
    return pos;
}

// Byte offset where the last `count` characters of s start (or 0).
size_t SuffixStart(std::string_view s, int count) {
    // Walks backwards until it meets a lead byte: for "añb" and a count of 2 it goes from 4 to 3,
    // then over the second byte of ñ to 1.
    size_t pos = s.size();
    for (int seen = 0; pos > 0 && seen < count; ++seen) {
        --pos;
        while (pos > 0 && IsContinuationByte(s[pos])) --pos;
    }
    return pos;
}

// from_chars takes neither blanks nor a leading '+', and accepts "inf"/"nan" spellings the invariant culture
// does not write; the text is normalised and checked here so that all four parsers agree.
template <typename T>
std::optional<T> Parse(std::string_view s) {
    // Only truly empty text counts as 0; text made of blanks alone is malformed.
    if (s.empty()) return T{};
    std::string_view body = StringExtension::Trim(s);
    if (body.empty()) return std::nullopt;
    if (body.front() == '+') {
        body.remove_prefix(1);
        // Once the plus is removed, a second sign is refused here, otherwise "+-5" would parse as
        // -5.
        if (body.empty() || body.front() == '-' || body.front() == '+') return std::nullopt;
    }
    const std::string_view digits = body.front() == '-' ? body.substr(1) : body;
    // Demanding a digit or a point after the sign keeps "inf" and "nan" away from from_chars.
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.')) {
        return std::nullopt;
    }
    T value{};
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    } else {
        result = std::from_chars(body.data(), body.data() + body.size(), value, 10);
    }
    // Parsing has to consume the whole text, so "12abc" fails, as does 2147483648 read as a 32-bit
    // int.
    if (result.ec != std::errc{} || result.ptr != body.data() + body.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string_view StringExtension::Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    // The view points into the caller's text and is valid only as long as that text is.
    return s;
}

std::string StringExtension::SubstringFirst(std::string_view s, int length) {
    if (length <= 0) return {};
    const std::string_view trimmed = StringExtension::Trim(s);
    return std::string(trimmed.substr(0, PrefixBytes(trimmed, length)));
}

std::string StringExtension::SubstringLast(std::string_view s, int length) {
    if (length <= 0) return {};
    const std::string_view trimmed = StringExtension::Trim(s);
    return std::string(trimmed.substr(SuffixStart(trimmed, length)));
}

std::optional<int> StringExtension::ToInt(std::string_view s) {
    return Parse<int>(s);
}
std::optional<int64_t> StringExtension::ToLong(std::string_view s) {
    return Parse<int64_t>(s);
}
std::optional<float> StringExtension::ToFloat(std::string_view s) {
    return Parse<float>(s);
}
std::optional<double> StringExtension::ToDouble(std::string_view s) {
    return Parse<double>(s);
}
