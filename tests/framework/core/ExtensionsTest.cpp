/*
 * Checks the text, number parsing, enum and list shuffling helpers. The parsing tests run tables
 * of inputs, where nullopt means the text is refused. The shuffle tests draw from the shared
 * engine::Random generator, so those that depend on its draws seed it first; fairness is judged by
 * counting the resulting orders and comparing a chi-square value with a fixed bound.
 */
#include "framework/core/Extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/system/Random.h"

TEST(StringExtension, SubstringFirstAndLastCutTheTrimmedText) {
    struct Case {
        std::string_view text;
        int length;
        std::string_view first, last;
    };
    // Trimming comes before counting: "\tab cd\r\n" becomes the five characters "ab cd", whose
    // first four are "ab c" and last four "b cd". A length beyond the text gives all of it, and
    // zero or less gives nothing.
    for (auto [text, length, first, last] : std::initializer_list<Case>{
             {"  abcdef  ", 3, "abc", "def"},
             {"  abcdef  ", 6, "abcdef", "abcdef"},
             {"  abcdef  ", 10, "abcdef", "abcdef"},
             {"\tab cd\r\n", 4, "ab c", "b cd"},
             {"abcdef", 0, "", ""},
             {"abcdef", -2, "", ""},
             {"", 3, "", ""},
             {"    ", 3, "", ""},
             {" äöüß ", 2, "äö", "üß"},  // characters, not bytes
             {"食べ物", 1, "食", "物"},
         }) {
        EXPECT_EQ(StringExtension::SubstringFirst(text, length), first) << '"' << text << "\" " << length;
        EXPECT_EQ(StringExtension::SubstringLast(text, length), last) << '"' << text << "\" " << length;
    }
}

TEST(StringExtension, IntegerParsing) {
    struct Case {
        std::string_view text;
        std::optional<int64_t> value;
    };
    // Empty text counts as 0, but text made only of blanks is refused. Blanks around a number are
    // accepted, anything else left over is not, and 2147483648 fails for being one above the
    // 32-bit maximum.
    for (auto [text, value] : std::initializer_list<Case>{
             {"", 0},
             {"42", 42},
             {" -7 ", -7},
             {"+3", 3},
             {"007", 7},
             {"2147483647", 2147483647},
             {"-2147483648", -2147483648LL},
             {"2147483648", std::nullopt},
             {"   ", std::nullopt},
             {"abc", std::nullopt},
             {"12abc", std::nullopt},
             {"1.5", std::nullopt},
             {"1e3", std::nullopt},
             {"0x10", std::nullopt},
             {"+-1", std::nullopt},
             {"- 1", std::nullopt},
             {"+", std::nullopt},
             {"1 2", std::nullopt},
         }) {
        EXPECT_EQ(StringExtension::ToInt(text), value) << '"' << text << '"';
    }
    EXPECT_EQ(StringExtension::ToLong("9223372036854775807"), INT64_MAX);
    // One below the 32-bit minimum, so it shows that the range really is wider than that of ToInt.
    EXPECT_EQ(StringExtension::ToLong(" -2147483649"), -2147483649LL);
    EXPECT_EQ(StringExtension::ToLong("9223372036854775808"), std::nullopt);
    EXPECT_EQ(StringExtension::ToLong(""), 0);
}

TEST(StringExtension, FloatingParsingIsInvariant) {
    struct Case {
        std::string_view text;
        std::optional<double> value;
    };
    for (auto [text, value] : std::initializer_list<Case>{
             {"", 0.0},
             {"1.5", 1.5},
             {" -2.5e3 ", -2500.0},
             {"+.25", 0.25},
             {"3", 3.0},
             {"1E-2", 0.01},
             {"1,5", std::nullopt},  // a comma is never the decimal point here
             {"1.2.3", std::nullopt},
             {"inf", std::nullopt},
             {"nan", std::nullopt},
             {"-infinity", std::nullopt},
             {"0x1p3", std::nullopt},
             {"e5", std::nullopt},
             {"1e999", std::nullopt},
             {"  ", std::nullopt},
         }) {
        EXPECT_EQ(StringExtension::ToDouble(text), value) << '"' << text << '"';
        const auto asFloat = StringExtension::ToFloat(text);
        // Both parsers must accept and refuse the same rows, which holds only while no row lies
        // between the float and the double range; such a value is checked separately below.
        EXPECT_EQ(asFloat.has_value(), value.has_value()) << '"' << text << '"';
        if (asFloat && value) {
            EXPECT_FLOAT_EQ(*asFloat, float(*value)) << '"' << text << '"';
        }
    }
    // The largest float is about 3.4e38.
    EXPECT_EQ(StringExtension::ToFloat("1e39"), std::nullopt);  // beyond float, within double
}

TEST(EnumExtention, AnswersTheEnumsNumber) {
    enum class Kind : uint8_t { NONE = 0, STORE = 1, MENU = 2, CARD = 9 };
    // An unscoped enum with a negative value: the sign must survive the conversion.
    enum Plain { A = -3, B = 40 };
    // Compiles only if ToInt can be evaluated at compile time.
    static_assert(EnumExtention::ToInt(Kind::CARD) == 9);
    EXPECT_EQ(EnumExtention::ToInt(Kind::NONE), 0);
    EXPECT_EQ(EnumExtention::ToInt(Kind::MENU), 2);
    EXPECT_EQ(EnumExtention::ToInt(A), -3);
    EXPECT_EQ(EnumExtention::ToInt(B), 40);
}

namespace {

// The draw rule shuffles used to follow: every place swaps with any place of the whole list. n^n equally likely
// draw sequences cannot map evenly onto n! orders, so some orders come up more often. Kept here to show that the
// uniformity check below has the power to catch it.
void BiasedShuffle(std::vector<int>& list) {
    // The drawn number is used as an index, so Range must leave out its upper bound. Three
    // elements give 27 draw sequences for 6 orders, which do not divide evenly.
    const int count = int(list.size());
    for (int i = 0; i < count; ++i) std::swap(list[size_t(i)], list[size_t(engine::Random::Range(0, count))]);
}

// Pearson's chi-square of how often each order of {0, 1, 2} came out, against a uniform spread.
template <typename Shuffle>
double ChiSquareOfThreeElementOrders(Shuffle shuffle, int runs) {
    std::map<std::vector<int>, int> seen;
    for (int run = 0; run < runs; ++run) {
        std::vector<int> list{0, 1, 2};
        shuffle(list);
        // A new order starts at zero, so the map ends up holding only orders that occurred.
        ++seen[list];
    }
    EXPECT_EQ(seen.size(), 6u) << "an order never came out";
    const double expected = runs / 6.0;
    double chi = 0;
    // With 60000 runs each order is expected 10000 times; one seen 10100 times adds 100 * 100 /
    // 10000 = 1.
    for (const auto& [order, count] : seen) chi += (count - expected) * (count - expected) / expected;
    // An order with count 0 is not in the map, yet it owes (0 - expected)^2 / expected, which is
    // just expected.
    chi += (6 - double(seen.size())) * expected;  // orders never seen
    return chi;
}

// Five degrees of freedom; a fair shuffle exceeds this with probability 0.001.
constexpr double kChiSquareBound = 20.52;
constexpr int kRuns = 60000;

}  // namespace

TEST(Shuffle, EveryOrderOfThreeIsEquallyLikely) {
    // A fixed seed makes the outcome repeatable. The three checks draw from the same sequence one
    // after another, so reordering them or changing kRuns changes their values.
    engine::Random::Seed(20240611);
    EXPECT_LT(ChiSquareOfThreeElementOrders([](auto& l) { ListExtension::Shuffle(l); }, kRuns), kChiSquareBound);
    EXPECT_LT(ChiSquareOfThreeElementOrders([](auto& l) { IListExtensions::Shuffle(l); }, kRuns), kChiSquareBound);
    // The whole-list draw fails the same check by a wide margin (its orders come 4/27 and 5/27 of the time).
    EXPECT_GT(ChiSquareOfThreeElementOrders(BiasedShuffle, kRuns), 10 * kChiSquareBound);
}

TEST(Shuffle, EmptyAndSingleListsAreLeftAsTheyAre) {
    std::vector<int> empty;
    ListExtension::Shuffle(empty);
    IListExtensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());

    std::vector<std::string> one{"slot"};
    ListExtension::Shuffle(one);
    IListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"slot"});
}

TEST(Shuffle, KeepsTheElementsAndRepeatsWhenSeeded) {
    std::vector<int> deck(52);
    for (int i = 0; i < 52; ++i) deck[size_t(i)] = i;

    engine::Random::Seed(99);
    auto first = deck;
    ListExtension::Shuffle(first);
    // Seeding again restarts the sequence; without it the second shuffle would carry on from where
    // the first stopped.
    engine::Random::Seed(99);
    auto second = deck;
    ListExtension::Shuffle(second);

    EXPECT_EQ(first, second);
    // A fair shuffle may return the original order, but with 52 elements the chance is 1 in 52!.
    EXPECT_NE(first, deck);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), deck.begin()));

    // vector<bool> hands out proxy objects instead of bool references, so the swap inside the
    // shuffle has to work with those too.
    std::vector<bool> flags{true, false, false, true, false};
    IListExtensions::Shuffle(flags);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 2);
}
