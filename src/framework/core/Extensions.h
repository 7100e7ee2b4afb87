#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/system/Random.h"

// Text helpers. Trimming removes ASCII blanks; lengths count characters (UTF-8 code points), so a cut never
// splits a character.
struct StringExtension {
    // The text without the ASCII blanks (space, tab, line breaks, vertical tab, form feed) at either end.
    static std::string_view Trim(std::string_view s);

    // The first `length` characters of the trimmed text; the whole trimmed text when it is not longer.
    static std::string SubstringFirst(std::string_view s, int length);
    // The last `length` characters of the trimmed text, in the same way.
    static std::string SubstringLast(std::string_view s, int length);

    // Invariant-culture parsing: optional blanks around an optional sign and the digits ('.' as the decimal
    // point, an exponent allowed for the floating forms). Empty text answers 0; malformed or out-of-range text
    // answers std::nullopt.
    static std::optional<int> ToInt(std::string_view s);
    static std::optional<int64_t> ToLong(std::string_view s);
    static std::optional<float> ToFloat(std::string_view s);
    static std::optional<double> ToDouble(std::string_view s);
};

struct EnumExtention {
    template <typename E>
    requires std::is_enum_v<E>
    static constexpr int ToInt(E value) { return static_cast<int>(static_cast<std::underlying_type_t<E>>(value)); }
};

namespace detail {
// Fisher-Yates: position i takes an element drawn uniformly from the part not yet placed, so every permutation
// is equally likely. The draws come from engine::Random so that a seeded run repeats.
template <typename T>
void FisherYatesShuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count - 1; ++i) {
        const int j = engine::Random::Range(i, count);
        if (j != i) std::iter_swap(list.begin() + i, list.begin() + j);
    }
}
}  // namespace detail

struct ListExtension {
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        detail::FisherYatesShuffle(list);
    }
};

struct IListExtensions {
    template <typename T>
    static void Shuffle(std::vector<T>& ts) {
        detail::FisherYatesShuffle(ts);
    }
};
