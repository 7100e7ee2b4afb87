#include "framework/serial/JsonText.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/serial/JsonRecord.h"

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Eight bytes of printable ASCII with neither a quote nor a backslash among them.
bool PlainAscii(std::uint64_t v) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    const auto hasZero = [](std::uint64_t x) { return (x - kOnes) & ~x & kHigh; };
    // v's top bits are clear, so a byte below 0x20 is the only one that borrows into its top bit here.
    return (v & kHigh) == 0 && ((v - 0x20 * kOnes) & kHigh) == 0 && !hasZero(v ^ ('"' * kOnes)) &&
           !hasZero(v ^ ('\\' * kOnes));
}

}  // namespace

JsonText::JsonText(std::string_view text) : _at(text.data()), _begin(text.data()), _end(text.data() + text.size()) {
    // A byte-order mark opens the text or is no part of it.
    if (_end - _at >= 3 && std::memcmp(_at, "\xEF\xBB\xBF", 3) == 0) _at += 3;
}

bool JsonText::SkipBlank() {
    while (_at < _end) {
        const char c = *_at;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++_at;
        } else if (c == '/') {
            if (!SkipComment()) return Fail();
        } else {
            break;
        }
    }
    return true;
}

// The text between escapes is checked where it lies and copied in one piece, so a string without escapes is one
// append.
bool JsonText::String(std::string& out) {
    if (!Take('"')) return Fail();
    out.clear();
    while (true) {
        const char* run = _at;
        if (!PassPlain()) return Fail();
        out.append(run, static_cast<std::size_t>(_at - run));
        if (_at == _end) return Fail();
        const char c = *_at;
        if (c == '"') {
            ++_at;
            return true;
        }
        // A control character, or an escape that is not one.
        if (c != '\\' || !Escape(out)) return Fail();
    }
}

bool JsonText::InPlace(std::string_view& out, std::string& buffer) {
    if (!Take('"')) return Fail();
    const char* start = _at;
    if (!PassPlain()) return Fail();
    if (_at < _end && *_at == '"') {
        out = std::string_view(start, static_cast<std::size_t>(_at - start));
        ++_at;
        return true;
    }
    _at = start - 1;
    if (!String(buffer)) return false;
    out = buffer;
    return true;
}

bool JsonText::Scalar(JsonScalar& out) {
    switch (Peek()) {
        case '"':
            out.type = JsonScalar::Type::String;
            return InPlace(out.text);
        case 't':
            out.type = JsonScalar::Type::Boolean;
            out.boolean = true;
            return Word("true");
        case 'f':
            out.type = JsonScalar::Type::Boolean;
            out.boolean = false;
            return Word("false");
        case 'n':
            out.type = JsonScalar::Type::Null;
            return Word("null");
        case '[':
        case '{':
            return Fail();
        default:
            return Number(out);
    }
}

bool JsonText::Value(JsonValue& out, int depth) {
    switch (Peek()) {
        case '"': {
            if (out.is_string()) return String(out.get_ref<JsonValue::string_t&>());
            std::string text;
            if (!String(text)) return false;
            out = std::move(text);
            return true;
        }
        case '[': {
            if (++depth > MaxDepth) return Fail();
            ++_at;
            if (!out.is_array()) out = JsonValue::array();
            auto& array = out.get_ref<JsonValue::array_t&>();
            std::size_t count = 0;
            if (!Take(']')) {
                do {
                    if (count == array.size()) array.emplace_back();
                    if (!Value(array[count++], depth)) return false;
                } while (Take(','));
                if (!Take(']')) return Fail();
            }
            array.erase(array.begin() + static_cast<std::ptrdiff_t>(count), array.end());
            return true;
        }
        case '{': {
            if (++depth > MaxDepth) return Fail();
            ++_at;
            out = JsonValue::object();
            if (Take('}')) return true;
            std::string key;
            do {
                if (Peek() != '"' || !String(key) || !Take(':')) return Fail();
                JsonValue& member = json_detail::AppendMember(out, key);
                if (!Value(member, depth)) return false;
            } while (Take(','));
            if (!Take('}')) return Fail();
            json_detail::MergeRepeatedKeys(out);
            return true;
        }
        default: {
            JsonScalar scalar;
            if (!Scalar(scalar)) return false;
            switch (scalar.type) {
                case JsonScalar::Type::Null:
                    out = nullptr;
                    break;
                case JsonScalar::Type::Boolean:
                    out = scalar.boolean;
                    break;
                case JsonScalar::Type::Signed:
                    out = static_cast<JsonValue::number_integer_t>(scalar.signedValue);
                    break;
                case JsonScalar::Type::Unsigned:
                    out = static_cast<JsonValue::number_unsigned_t>(scalar.unsignedValue);
                    break;
                case JsonScalar::Type::Floating:
                    out = scalar.floating;
                    break;
                case JsonScalar::Type::String:  // seen above
                    break;
            }
            return true;
        }
    }
}

bool JsonText::Skip(int depth) {
    switch (Peek()) {
        case '[': {
            if (++depth > MaxDepth) return Fail();
            ++_at;
            if (Take(']')) return true;
            do {
                if (!Skip(depth)) return false;
            } while (Take(','));
            return Take(']') || Fail();
        }
        case '{': {
            if (++depth > MaxDepth) return Fail();
            ++_at;
            if (Take('}')) return true;
            std::string_view key;
            do {
                if (Peek() != '"' || !InPlace(key) || !Take(':')) return Fail();
                if (!Skip(depth)) return false;
            } while (Take(','));
            return Take('}') || Fail();
        }
        default: {
            JsonScalar scalar;
            return Scalar(scalar);
        }
    }
}

bool JsonText::SkipComment() {
    if (_end - _at < 2) return false;
    if (_at[1] == '/') {
        _at += 2;
        while (_at < _end && *_at != '\n' && *_at != '\r') ++_at;
        return true;
    }
    if (_at[1] == '*') {
        const char* close = nullptr;
        for (const char* p = _at + 2; p + 1 < _end; ++p) {
            if (p[0] == '*' && p[1] == '/') {
                close = p;
                break;
            }
        }
        if (!close) return false;
        _at = close + 2;
        return true;
    }
    return false;
}

bool JsonText::Word(std::string_view word) {
    if (static_cast<std::size_t>(_end - _at) < word.size() || std::memcmp(_at, word.data(), word.size()) != 0) {
        return Fail();
    }
    _at += word.size();
    return true;
}

bool JsonText::Unit(std::uint32_t& unit) {
    if (_end - _at < 4) return false;
    unit = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = Hex(_at[i]);
        if (digit < 0) return false;
        unit = unit * 16 + static_cast<std::uint32_t>(digit);
    }
    _at += 4;
    return true;
}

bool JsonText::Escape(std::string& out) {
    ++_at;  // the backslash
    if (_at == _end) return false;
    const char c = *_at++;
    switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u': {
            std::uint32_t unit = 0;
            if (!Unit(unit)) return false;
            if (unit >= 0xDC00 && unit <= 0xDFFF) return false;  // a low surrogate alone
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                std::uint32_t low = 0;
                if (_end - _at < 2 || _at[0] != '\\' || _at[1] != 'u') return false;
                _at += 2;
                if (!Unit(low) || low < 0xDC00 || low > 0xDFFF) return false;
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            }
            AppendUtf8(out, unit);
            return true;
        }
        default:
            return false;
    }
}

namespace {

// One UTF-8 sequence of two to four bytes at `at`, checked and passed.
bool PassSequence(const char*& at, const char* end) {
    const auto* p = reinterpret_cast<const unsigned char*>(at);
    const auto left = static_cast<std::size_t>(end - at);
    const auto follows = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    const unsigned char lead = p[0];
    if ((lead & 0xF0) == 0xE0) {
        if (left < 3 || !follows(p[1]) || !follows(p[2])) return false;
        // E0 would be an overlong form below A0, ED a surrogate from A0.
        if ((lead == 0xE0 && p[1] < 0xA0) || (lead == 0xED && p[1] > 0x9F)) return false;
        at += 3;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        if (lead < 0xC2 || left < 2 || !follows(p[1])) return false;
        at += 2;
        return true;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !follows(p[1]) || !follows(p[2]) || !follows(p[3])) return false;
        // F0 would be an overlong form below 90, F4 beyond U+10FFFF from 90.
        if ((lead == 0xF0 && p[1] < 0x90) || (lead == 0xF4 && p[1] > 0x8F)) return false;
        at += 4;
        return true;
    }
    return false;
}

// The first byte from `at` that ends a run of plain ASCII (a quote, a backslash, a control character or a byte
// from 0x80), or `end`.
const char* PassAscii(const char* at, const char* end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i space = _mm_set1_epi8(0x20);
    while (end - at >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // A signed compare: bytes from 0x80 read as negative, so they stop the run too.
        const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)),
                                           _mm_cmplt_epi8(block, space));
        const int mask = _mm_movemask_epi8(stops);
        if (mask != 0) return at + __builtin_ctz(static_cast<unsigned>(mask));
        at += 16;
    }
#endif
    while (end - at >= 8) {
        std::uint64_t block;
        std::memcpy(&block, at, 8);
        if (!PlainAscii(block)) break;
        at += 8;
    }
    while (at < end) {
        const auto c = static_cast<unsigned char>(*at);
        if (c >= 0x80 || c == '"' || c == '\\' || c < 0x20) break;
        ++at;
    }
    return at;
}

}  // namespace

// Passes over the characters that stand for themselves: printable ASCII other than the quote and the backslash,
// and well-formed UTF-8 sequences of two to four bytes (no overlong forms, no surrogates, at most U+10FFFF). Stops
// at the end, a quote, a backslash or a control character; false at a malformed sequence. ASCII runs go sixteen
// (or eight) bytes at a time; runs of other characters (Korean, Japanese, Chinese, Cyrillic texts) go sequence by
// sequence, the common two- and three-byte forms checked in line.
bool JsonText::PassPlain() {
    const char* at = _at;
    const char* const end = _end;
    const auto follows = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    bool good = true;
    while (at < end) {
        at = PassAscii(at, end);
        if (at == end || static_cast<unsigned char>(*at) < 0x80) break;
        while (at < end) {
            const auto* p = reinterpret_cast<const unsigned char*>(at);
            const unsigned char lead = p[0];
            const auto left = end - at;
            if (lead < 0x80) {
                // A lone space or sign between words of such a text is passed here; a longer ASCII run goes
                // through the block test.
                if (left >= 2 && p[1] >= 0x80 && lead >= 0x20 && lead != '"' && lead != '\\') {
                    ++at;
                    continue;
                }
                break;
            }
            // E1 to EC and EE, EF lead three-byte forms that need no check beyond their continuation bytes.
            if (left >= 3 && lead >= 0xE1 && lead <= 0xEF && lead != 0xED && follows(p[1]) && follows(p[2])) {
                at += 3;
            } else if (left >= 2 && lead >= 0xC2 && lead <= 0xDF && follows(p[1])) {
                at += 2;
            } else if (!PassSequence(at, end)) {
                good = false;
                break;
            }
        }
        if (!good) break;
    }
    _at = at;
    return good;
}

// The grammar of a JSON number; whole numbers that fit 64 bits stay integers, the rest become doubles.
bool JsonText::Number(JsonScalar& out) {
    const char* start = _at;
    const char* p = _at;
    const bool negative = p < _end && *p == '-';
    if (negative) ++p;
    if (p == _end || *p < '0' || *p > '9') return Fail();
    if (*p == '0') {
        ++p;
    } else {
        while (p < _end && *p >= '0' && *p <= '9') ++p;
    }
    bool whole = true;
    if (p < _end && *p == '.') {
        whole = false;
        ++p;
        if (p == _end || *p < '0' || *p > '9') return Fail();
        while (p < _end && *p >= '0' && *p <= '9') ++p;
    }
    if (p < _end && (*p == 'e' || *p == 'E')) {
        whole = false;
        ++p;
        if (p < _end && (*p == '+' || *p == '-')) ++p;
        if (p == _end || *p < '0' || *p > '9') return Fail();
        while (p < _end && *p >= '0' && *p <= '9') ++p;
    }
    _at = p;
    if (whole) {
        if (negative) {
            const auto [end, ec] = std::from_chars(start, p, out.signedValue);
            if (ec == std::errc() && end == p) {
                out.type = JsonScalar::Type::Signed;
                return true;
            }
        } else {
            const auto [end, ec] = std::from_chars(start, p, out.unsignedValue);
            if (ec == std::errc() && end == p) {
                out.type = JsonScalar::Type::Unsigned;
                return true;
            }
        }
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(start, p, value);
    if (ec == std::errc::result_out_of_range) {
        // Beyond a double's range: too small reads as the C library reads it (zero or a tiny number), too large is
        // no number at all, as for the JSON parser.
        value = std::strtod(std::string(start, p).c_str(), nullptr);
    } else if (ec != std::errc() || end != p) {
        return Fail();
    }
    if (!std::isfinite(value)) return Fail();
    out.type = JsonScalar::Type::Floating;
    out.floating = value;
    return true;
}

namespace json_detail {

namespace {

std::optional<double> NumberOrSpecial(const JsonScalar& in) {
    if (in.IsNumber()) return in.AsDouble();
    if (in.type != JsonScalar::Type::String) return std::nullopt;
    if (in.text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (in.text == "Infinity") return std::numeric_limits<double>::infinity();
    if (in.text == "-Infinity") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

}  // namespace

bool DoubleFrom(const JsonScalar& in, double& out) {
    const auto number = NumberOrSpecial(in);
    if (!number) return false;
    out = *number;
    return true;
}

bool FloatFrom(const JsonScalar& in, float& out) {
    const auto number = NumberOrSpecial(in);
    if (!number) return false;
    const double d = *number;
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) {
        // Up to half a step above the largest float still rounds to it (its shortest text does); beyond that the
        // number does not fit.
        constexpr double kRoundsToMax = static_cast<double>(FLT_MAX) + 0x1p103;
        if (std::fabs(d) >= kRoundsToMax) return false;
        out = std::copysign(FLT_MAX, static_cast<float>(d > 0 ? 1 : -1));
        return true;
    }
    out = static_cast<float>(d);
    return true;
}

}  // namespace json_detail
