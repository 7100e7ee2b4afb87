#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "data/remote/RemoteConfigRecords.h"
#include "data/tables/ExportCookRecords.h"

// The plausible range of every number the remote configuration delivers. The tree is outside input: a number
// outside its range is not taken (its field keeps what it had, the compiled-in default on the first read) and the
// read says so in one log line. Each range leaves the shipped values far inside and keeps the arithmetic that uses
// the number (a price taken from a wallet, a bonus times a count, a weight in a sum) well away from overflow.
struct IntRange {
    int min = 0;
    int max = 0;
    constexpr bool Holds(long long value) const { return value >= min && value <= max; }
};

struct FloatRange {
    float min = 0;
    float max = 0;
    // NaN lies in no range.
    constexpr bool Holds(float value) const { return value >= min && value <= max; }
};

namespace remote_range {

// Lists of the tree: no list the game reads is longer than a few hundred entries.
inline constexpr std::size_t kMaxListLength = 1000;
// Links and version texts.
inline constexpr std::size_t kMaxTextLength = 4096;

inline constexpr IntRange kItemCount{0, 100};           // items granted at once
inline constexpr IntRange kStarReward{0, 10'000};       // stars granted at once
inline constexpr IntRange kBlueStarReward{0, 100'000};  // blue stars granted at once
inline constexpr IntRange kBlueStarPrice{1, 1'000};     // a spin, a retry, a hire
inline constexpr IntRange kBlueStarRefund{0, 1'000};    // and never more than the price
inline constexpr IntRange kScoreStep{-100, 100};        // coins of one move
inline constexpr IntRange kHireMinutes{1, 24 * 60};     // one restaurant-manager hire
inline constexpr IntRange kAdCount{0, 100};             // videos or balloons
inline constexpr IntRange kGamesBetweenAds{1, 1'000};   // matches between interstitials
inline constexpr IntRange kLobbyVisits{0, 1'000};       // lobby entries between card-shop offers
inline constexpr IntRange kCoinReward{0, 1'000'000};    // coins granted at once
inline constexpr IntRange kMenuPrice{0, ExportCookMenu::kMaxCost};
inline constexpr IntRange kDeckBonus{0, 10'000};        // coins per owned deck, or of one deck
inline constexpr IntRange kStarPrice{0, 1'000'000};     // a deck, a ribbon level
inline constexpr IntRange kTimeBonusCoins{0, 100'000};  // the result's time bonus steps
inline constexpr IntRange kRestaurantMinutes{1, 7 * 24 * 60};
inline constexpr IntRange kLuckySpinCost{1, 100'000};  // stars
inline constexpr IntRange kPercent{0, 100};
inline constexpr IntRange kMailCount{0, 1'000'000};  // one item of one mail
inline constexpr IntRange kMailId{0, 2'000'000'000};
inline constexpr IntRange kMissionTarget{1, 1'000'000};  // a daily mission's level target
inline constexpr std::size_t kMaxMailItems = 100;

inline constexpr FloatRange kThreeCardBonus{0, 5};      // a factor of the base coins
inline constexpr FloatRange kTimeBonusFactor{0, 1};     // each step of the time bonus shrinks it
inline constexpr FloatRange kBalloonGap{1, 3600};       // seconds
inline constexpr FloatRange kBalloonFirst{0, 3600};     // seconds
inline constexpr FloatRange kBalloonStay{1, 600};       // seconds
inline constexpr FloatRange kFullBannerDelay{0, 3600};  // seconds

// The first value of a structured member outside its range, described for the log ("[3] = -5 lies outside 0 to
// 100"), or std::nullopt when all of it is in range. The list's length counts too.
std::optional<std::string> Problem(const std::vector<int>& list, IntRange range);
std::optional<std::string> Problem(const std::vector<float>& list, FloatRange range);
std::optional<std::string> Problem(const std::vector<bool>& list);
std::optional<std::string> Problem(const std::vector<std::string>& list);
std::optional<std::string> Problem(const std::vector<RESTAURANT_CONFIG>& list);
std::optional<std::string> Problem(const std::vector<std::vector<CRibbonData>>& list);
std::optional<std::string> Problem(const DBLuckySetting& setting);
std::optional<std::string> Problem(const std::vector<MailBox>& list);

// "COMMON/UpToResult = 2147483647 lies outside -100 to 100"
std::string Describe(long long value, IntRange range);
std::string Describe(float value, FloatRange range);

}  // namespace remote_range
