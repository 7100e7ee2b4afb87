#pragma once
#include <string_view>

// Value records that AppManager's wallet and statistics operations answer with.

// The wins-in-a-row gauge: the bonus of the current streak, the next step and how far towards it the streak is.
struct WINNINGSTREAK_DATA {
    int _currentStreak = 0;
    float _currentPercent = 0;  // percent
    int _nextStreak = 0;
    float _nextPercent = 0;  // percent
    float _amount = 0;       // gauge fill, 0 to 1
};

enum class RESULTCOINSTAR : int { NONE = 0, COIN = 1, STAR = 2, COINSTAR = 3, BLUESTAR = 4 };

// What the owned decks add to a match result.
struct ResultCoinStar {
    int _coin = 0;
    int _star = 0;
    int _blueStar = 0;
    RESULTCOINSTAR _resultKind = RESULTCOINSTAR::NONE;
};

// Where a coin sprite is shown; the seasonal themes have one sprite for every place.
enum class COIN_SPR_KIND : int { INGAME = 0, RESULT = 1, STREAK = 2 };

inline constexpr std::string_view INGAME_COIN = "ingame_coin";
inline constexpr std::string_view RESULT_COIN = "resultCoin";
inline constexpr std::string_view STREAK_COIN = "streak_coin";
inline constexpr std::string_view CANDY_SPR = "candy";
inline constexpr std::string_view BELL_SPR = "bell";
