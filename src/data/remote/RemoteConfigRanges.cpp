/*
 * Checks lists and records from the remote configuration against their ranges and words the first
 * violation for the log. Each Problem overload for a list tests the length before it walks the
 * entries, then stops at the first bad one, so a caller gets one text or std::nullopt. The small
 * helpers build that text from the inside out: Describe words the value and its range, Member puts
 * index and field name in front, and At adds the enclosing list. Nothing is corrected or stored
 * here.
 */
#include "data/remote/RemoteConfigRanges.h"

#include <cstdio>

namespace remote_range {

namespace {

// %g drops trailing zeros, so 0.5 reads "0.5" where std::to_string would give "0.500000"; its six
// significant digits, sign and exponent fit easily in the 32 characters.
std::string FloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The limit itself is allowed: with a limit of 1000, a list of 1000 passes and one of 1001 "holds
// 1001 entries, more than 1000".
std::optional<std::string> TooLong(std::size_t size, std::size_t limit) {
    if (size <= limit) return std::nullopt;
    return "holds " + std::to_string(size) + " entries, more than " + std::to_string(limit);
}

// Passes "no problem" through untouched, so a check can be wrapped without testing its result
// first. With "[2]" around a Member text it gives "[2] [5].star = -1 lies outside 0 to 1000000".
std::optional<std::string> At(std::string_view where, std::optional<std::string> problem) {
    if (!problem) return std::nullopt;
    return std::string(where) + " " + *problem;
}

std::string Index(std::size_t i) {
    return "[" + std::to_string(i) + "]";
}

std::optional<std::string> Member(std::size_t i, std::string_view name, long long value, IntRange range) {
    if (range.Holds(value)) return std::nullopt;
    return Index(i) + "." + std::string(name) + " = " + Describe(value, range);
}

}  // namespace

// The range argument picks the overload: IntRange and FloatRange do not convert into each other,
// so an int from a list widens to long long here without ambiguity.
std::string Describe(long long value, IntRange range) {
    return std::to_string(value) + " lies outside " + std::to_string(range.min) + " to " + std::to_string(range.max);
}

std::string Describe(float value, FloatRange range) {
    return FloatText(value) + " lies outside " + FloatText(range.min) + " to " + FloatText(range.max);
}

std::optional<std::string> Problem(const std::vector<int>& list, IntRange range) {
    if (auto problem = TooLong(list.size(), kMaxListLength)) return problem;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!range.Holds(list[i])) return Index(i) + " = " + Describe(list[i], range);
    }
    return std::nullopt;
}

// A NaN entry fails Holds and is reported like any other value outside the range.
std::optional<std::string> Problem(const std::vector<float>& list, FloatRange range) {
    if (auto problem = TooLong(list.size(), kMaxListLength)) return problem;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!range.Holds(list[i])) return Index(i) + " = " + Describe(list[i], range);
    }
    return std::nullopt;
}

// A bool has no value outside its range, so only the length can be wrong.
std::optional<std::string> Problem(const std::vector<bool>& list) {
    return TooLong(list.size(), kMaxListLength);
}

std::optional<std::string> Problem(const std::vector<std::string>& list) {
    if (auto problem = TooLong(list.size(), kMaxListLength)) return problem;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // size() counts bytes, not characters. The message names the limit and leaves the text
        // out, which keeps an oversized string out of the log.
        if (list[i].size() > kMaxTextLength) return Index(i) + " is longer than " + std::to_string(kMaxTextLength);
    }
    return std::nullopt;
}

std::optional<std::string> Problem(const std::vector<RESTAURANT_CONFIG>& list) {
    if (auto problem = TooLong(list.size(), kMaxListLength)) return problem;
    // The bounds are the enumerators' numeric values, so a reward type added above MAGIC is
    // refused until the upper bound moves with it.
    constexpr IntRange kRewardType{static_cast<int>(COOK_STORE_REWARD_TYPE::STAR),
                                   static_cast<int>(COOK_STORE_REWARD_TYPE::MAGIC)};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const RESTAURANT_CONFIG& c = list[i];
        if (auto p = Member(i, "type", static_cast<int>(c._rewardType), kRewardType)) return p;
        // The amount is stars, coins or items by the type; the widest of those ranges holds for all.
        if (auto p = Member(i, "star", c._rewardStar, kStarReward)) return p;
        // At least one minute and at most 7 * 24 * 60 = 10080, a week; a cool time of 0 is
        // refused.
        if (auto p = Member(i, "time", c._coolTime, kRestaurantMinutes)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Problem(const std::vector<std::vector<CRibbonData>>& list) {
    if (auto problem = TooLong(list.size(), kMaxListLength)) return problem;
    for (std::size_t s = 0; s < list.size(); ++s) {
        // The length limit applies to the outer list and to each inner one separately. An empty
        // inner list passes.
        if (auto problem = At(Index(s), TooLong(list[s].size(), kMaxListLength))) return problem;
        for (std::size_t k = 0; k < list[s].size(); ++k) {
            if (auto p = At(Index(s), Member(k, "star", list[s][k].star, kStarPrice))) return p;
            if (auto p = At(Index(s), Member(k, "coin", list[s][k].coin, kCoinReward))) return p;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Problem(const DBLuckySetting& setting) {
    // The range starts at 1, so a default-built setting, whose SpinCost is 0, is reported here
    // before its lists are looked at.
    if (!kLuckySpinCost.Holds(setting.SpinCost)) return "SpinCost = " + Describe(setting.SpinCost, kLuckySpinCost);
    if (auto problem = At("BonusList", TooLong(setting.BonusList.size(), kMaxListLength))) return problem;
    for (std::size_t i = 0; i < setting.BonusList.size(); ++i) {
        const DBLuckyBonus& bonus = setting.BonusList[i];
        if (auto p = At("BonusList", Member(i, "count", bonus.count, kCoinReward))) return p;
        // Each rate is held to 0 to 100 by itself. A rate of 120 in the third bonus gives
        // "BonusList [2].rate = 120 lies outside 0 to 100".
        if (auto p = At("BonusList", Member(i, "rate", bonus.rate, kPercent))) return p;
    }
    if (auto problem = At("CardRateList", TooLong(setting.CardRateList.size(), kMaxListLength))) return problem;
    for (std::size_t i = 0; i < setting.CardRateList.size(); ++i) {
        const DBLuckyCardRate& rate = setting.CardRateList[i];
        if (auto p = At("CardRateList", Member(i, "card_rate", rate.card_rate, kPercent))) return p;
        if (auto p = At("CardRateList", Member(i, "win_rate", rate.win_rate, kPercent))) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Problem(const std::vector<MailBox>& list) {
    if (auto problem = TooLong(list.size(), kMaxListLength)) return problem;
    // An item kind this build does not know is passed over when the mail is granted, so it needs no range.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const MailBox& mail = list[i];
        if (auto p = Member(i, "MailBoxId", mail.MailBoxId, kMailId)) return p;
        // An absent UserIds passes; whether such a mail reaches anyone is decided by
        // MailBox::IsValidMail.
        if (mail.UserIds && mail.UserIds->size() > kMaxListLength) return Index(i) + ".UserIds is too long";
        // Comes before the walk over the counts, which therefore runs at most 100 times for a
        // mail.
        if (mail.ItemIds.size() > kMaxMailItems || mail.ItemCnt.size() > kMaxMailItems) {
            return Index(i) + " holds more than " + std::to_string(kMaxMailItems) + " items";
        }
        for (std::size_t k = 0; k < mail.ItemCnt.size(); ++k) {
            if (!kMailCount.Holds(mail.ItemCnt[k])) {
                return Index(i) + ".ItemCnt" + Index(k) + " = " + Describe(mail.ItemCnt[k], kMailCount);
            }
        }
    }
    return std::nullopt;
}

}  // namespace remote_range
