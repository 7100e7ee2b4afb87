#pragma once
// A JSON text walked value by value, for readers that fill records straight from the text (the game-data tables)
// instead of building a tree of it first. It takes exactly the JSON that JsonRecord::Parse takes (strict,
// comments, a byte-order mark, at most MaxDepth levels, UTF-8 checked) and gives the same values.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

// One value that is neither an array nor an object, as the text has it. Whole numbers that fit 64 bits are
// integers (unsigned when not negative), the rest doubles. A string's text is a view that lasts until the
// cursor reads its next string.
struct JsonScalar {
    enum class Type : std::uint8_t { Null, Boolean, Signed, Unsigned, Floating, String };
    Type type = Type::Null;
    bool boolean = false;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    double floating = 0;
    std::string_view text;

    bool IsNumber() const { return type == Type::Signed || type == Type::Unsigned || type == Type::Floating; }
    double AsDouble() const {
        if (type == Type::Signed) return static_cast<double>(signedValue);
        if (type == Type::Unsigned) return static_cast<double>(unsignedValue);
        return floating;
    }
};

class JsonText {
public:
    static constexpr int MaxDepth = 256;

    explicit JsonText(std::string_view text);

    // Set by the first fault in the text; the cursor then stands where it was found.
    bool failed() const { return _failed; }
    std::size_t offset() const { return static_cast<std::size_t>(_at - _begin); }

    // The next significant character, or 0 at the end or at a comment that is not one (blanks and comments
    // skipped).
    char Peek() {
        // Most values follow their separator at once.
        if (_at < _end && !IsBlankOrComment(*_at)) return *_at;
        if (!SkipBlank() || _at == _end) return 0;
        return *_at;
    }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++_at;
        return true;
    }
    bool AtEnd() { return SkipBlank() && _at == _end; }

    // A string at the cursor, unescaped into `out`.
    bool String(std::string& out);
    // A string at the cursor, seen where it lies in the text when it holds no escape, else unescaped into a
    // buffer of the cursor's. The view lasts until the next string is read.
    bool InPlace(std::string_view& out) { return InPlace(out, _unescaped); }
    // A member's key, as InPlace; the view lasts until the next key, whatever strings are read in between.
    bool Key(std::string_view& out) { return InPlace(out, _unescapedKey); }
    // A value at the cursor that is neither an array nor an object (those fail).
    bool Scalar(JsonScalar& out);
    // Any value as a JSON value. What `out` already holds is written over in place where it can be (a string's
    // buffer, an array's elements), so that one value kept for a member takes row after row without allocating.
    // `depth` is the number of arrays and objects the value lies in.
    bool Value(nlohmann::ordered_json& out, int depth);
    // Any value, checked as Value checks it and passed over without being kept.
    bool Skip(int depth);

    bool Fail() {
        _failed = true;
        return false;
    }

private:
    static bool IsBlankOrComment(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/'; }
    bool InPlace(std::string_view& out, std::string& buffer);
    bool SkipBlank();
    bool SkipComment();
    bool Word(std::string_view word);
    bool Unit(std::uint32_t& unit);
    bool Escape(std::string& out);
    bool PassPlain();
    bool Number(JsonScalar& out);

    const char* _at;
    const char* _begin;
    const char* _end;
    bool _failed = false;
    std::string _unescaped;
    std::string _unescapedKey;
};

// A scalar as a C++ number, false where it does not fit (JsonRecord's codecs read numbers through these).
namespace json_detail {

// Integers take JSON integers in their range and whole floats (3.0).
template <class I>
bool IntegerFrom(const JsonScalar& in, I& out) {
    switch (in.type) {
        case JsonScalar::Type::Unsigned:
            if (!std::in_range<I>(in.unsignedValue)) return false;
            out = static_cast<I>(in.unsignedValue);
            return true;
        case JsonScalar::Type::Signed:
            if (!std::in_range<I>(in.signedValue)) return false;
            out = static_cast<I>(in.signedValue);
            return true;
        case JsonScalar::Type::Floating: {
            // Stored texts may hold a whole number written as a float (3.0); it still fills an int.
            const double d = in.floating;
            if (!std::isfinite(d) || d != std::trunc(d)) return false;
            if constexpr (std::is_signed_v<I>) {
                if (d < -0x1p63 || d >= 0x1p63) return false;
                const auto s = static_cast<std::int64_t>(d);
                if (!std::in_range<I>(s)) return false;
                out = static_cast<I>(s);
            } else {
                if (d < 0 || d >= 0x1p64) return false;
                const auto u = static_cast<std::uint64_t>(d);
                if (!std::in_range<I>(u)) return false;
                out = static_cast<I>(u);
            }
            return true;
        }
        default:
            return false;
    }
}

// Floats and doubles take any number, and the strings "NaN", "Infinity" and "-Infinity" that stand for the values
// JSON has no number for; a float, a number up to half a step beyond its largest value.
bool FloatFrom(const JsonScalar& in, float& out);
bool DoubleFrom(const JsonScalar& in, double& out);

}  // namespace json_detail
