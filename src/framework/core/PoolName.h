#pragma once
#include <array>
#include <string_view>

// A kind of pooled object. The numbers are stored in suspended matches and retry snapshots; the names are the
// names of the kinds' templates under "Prefab/ObjectPool/".
enum class POOL_NAME : int {
    FEEDBACK = 0,
    CARD = 1,
    SPADE = 2,
    DIAMOND = 3,
    CLOVER = 4,
    HEART = 5,
    SPADEHINT = 6,
    DIAMONDHINT = 7,
    CLOVERHINT = 8,
    HEARTHINT = 9,
    SHADOW = 10,
    SHUFFLECARD = 11,
    COMBOCARD = 12,
    COMBOSTAR = 13,
    COMBOSTARGROUP = 14,
    FLYINGCOIN = 15,
    FLYINGCOINGROUP = 16,
    COMBOCOUNT = 17,
    SHOPITEM = 18,
    SHOPSTAR = 19,
    FLYINGSTAR = 20,
    STAREFFECT = 21,
    CARDEFFECT = 22,
    CARDDIREFF_R = 23,
    CARDDIREFF_B = 24,
    CARDDIREFF_Y = 25,
    BIG_CARDDIREFF_R = 26,
    BIG_CARDDIREFF_B = 27,
    BIG_CARDDIREFF_G = 28,
    TOUCHBOOM = 29,
    BUTTERFLY = 30,
    MATCHCARD = 31,
    MATCHCARD_O = 32,
    MATCHCARD_X = 33,
    RIBBONROT = 34,
    BOXOPEN = 35,
    CFLYINGOBJECT = 36,
    CFLYINGGOLDCARD = 37,
};

inline constexpr int kPoolNameCount = 38;

namespace detail {
inline constexpr std::array<std::string_view, kPoolNameCount> kPoolNames = {
    "FEEDBACK",
    "CARD",
    "SPADE",
    "DIAMOND",
    "CLOVER",
    "HEART",
    "SPADEHINT",
    "DIAMONDHINT",
    "CLOVERHINT",
    "HEARTHINT",
    "SHADOW",
    "SHUFFLECARD",
    "COMBOCARD",
    "COMBOSTAR",
    "COMBOSTARGROUP",
    "FLYINGCOIN",
    "FLYINGCOINGROUP",
    "COMBOCOUNT",
    "SHOPITEM",
    "SHOPSTAR",
    "FLYINGSTAR",
    "STAREFFECT",
    "CARDEFFECT",
    "CARDDIREFF_R",
    "CARDDIREFF_B",
    "CARDDIREFF_Y",
    "BIG_CARDDIREFF_R",
    "BIG_CARDDIREFF_B",
    "BIG_CARDDIREFF_G",
    "TOUCHBOOM",
    "BUTTERFLY",
    "MATCHCARD",
    "MATCHCARD_O",
    "MATCHCARD_X",
    "RIBBONROT",
    "BOXOPEN",
    "CFLYINGOBJECT",
    "CFLYINGGOLDCARD",
};
}  // namespace detail

// Whether a stored number names a kind; stored data is checked with it before it is cast.
constexpr bool IsPoolName(int value) {
    return value >= 0 && value < kPoolNameCount;
}

// The kind's enum name, which is also its template's name; empty for a number that names no kind.
constexpr std::string_view EnumName(POOL_NAME name) {
    const int value = static_cast<int>(name);
    return IsPoolName(value) ? detail::kPoolNames[value] : std::string_view{};
}
