#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/OrderedMap.h"

// The rule of the weekend event, delivered by the remote configuration ("WEEKENDEVENTRATE"); never saved.
// `k` is the base chance of a gold card in percent, `first` to `fourth` weigh the four prize rows when one is
// drawn, and `combinationN` maps each card number of row N to how many of that card the row needs.
struct WeekendEventRate {
    int k = 7;
    int first = 10;
    int second = 20;
    int third = 30;
    int fourth = 40;
    OrderedMap<int, int> combination1 = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
    OrderedMap<int, int> combination2 = {{6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}};
    OrderedMap<int, int> combination3 = {{11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}};
    OrderedMap<int, int> combination4 = {{16, 1}, {17, 1}, {18, 1}, {19, 1}, {20, 1}};

    // The remote form: an object whose members "k", "first" to "fourth" (ints) replace those values and whose
    // members "combination2" to "combination4" (objects of card number to count) are merged into the rows
    // (same card overwritten, new card added after the others). "combination1" is not taken: row 1 always
    // keeps these requirements. Absent members (and nulls) keep their values; other members are ignored.
    // std::nullopt when the text is not such an object, a member has the wrong type, or a row names a card that is
    // not one of its own (row N holds 5N - 4 to 5N) or a count below 1.
    static std::optional<WeekendEventRate> FromRemoteJson(std::string_view json);

    // The plausible ranges of the numbers: a chance of 0 to 100 percent, weights of 0 to kMaxWeight (four of them
    // add up within an int), requirements of 1 to kMaxRequirement cards (a row of the board has five cells).
    static constexpr int kMaxWeight = 1'000'000;
    static constexpr int kMaxRequirement = 5;
    // The first number outside its range, described for the log; std::nullopt when all are in range.
    std::optional<std::string> Problem() const;

    friend bool operator==(const WeekendEventRate&, const WeekendEventRate&) = default;
};
