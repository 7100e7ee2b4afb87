// The bonuses of a result: time bonus, streak percent, deck categories, the record's coin total and the rows the
// screen counts up.
#include <gtest/gtest.h>

#include <cmath>

#include "match/result/ResultInputsOf.h"
#include "match/result/ResultRecord.h"
#include "match/result/UIResult.h"

namespace {

// One entry per minute of play, the bonus at that minute's start; the percents below pair with it
// by index. Six entries cover 360 seconds, so from 361 on the bonus is 0.
const std::vector<int> kMins = {2000, 800, 350, 150, 60, 25};
const std::vector<float> kPercents(6, 0.85f);

// Within a minute, each further ten seconds multiplies the bonus by the minute's percent and
// rounds up at every step, not once at the end: 2000, 1700, 1445, 1229, 1045, 889. A single
// rounding of 2000 x 0.85^5 would give 888. A step includes its upper bound, so 10 seconds still
// pays 2000 and 10.5 pays 1700.
TEST(ResultRules, TimeBonusBySeconds) {
    const struct {
        float seconds;
        int bonus;
    } cases[] = {{0, 2000}, {10, 2000}, {10.5f, 1700}, {11, 1700}, {20, 1700}, {21, 1445}, {30, 1445},
                 {60, 889}, {61, 800},  {70, 800},     {360, 13},  {361, 0},   {5000, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ResultRecord::GetTimeBonus(c.seconds, kMins, kPercents), c.bonus) << c.seconds << " s";
}

TEST(ResultRules, FractionsAreSinglePrecision) {
    // 0.85f is a little above 0.85: widened to double, 0.85f x 2000 rounds up to 1701.
    EXPECT_EQ(ResultRecord::CeilFraction(0.85f, 2000), 1700);
    EXPECT_EQ(std::ceil(static_cast<double>(0.85f) * 2000.0), 1701.0);
    // 0.1f also lies a little above 0.1, and the float product rounds back to exactly 10; a true
    // fraction such as 18.5 still goes up to 19.
    EXPECT_EQ(ResultRecord::CeilFraction(0.1f, 100), 10);
    EXPECT_EQ(ResultRecord::CeilFraction(0.5f, 37), 19);
}

// The minute picks an entry from both lists, so the shorter one sets the limit. 180 seconds is the
// last step of the third minute and needs three entries; 181 needs a fourth and gives 0 when
// either list lacks it.
TEST(ResultRules, TimeBonusListsOfOtherLengthsNeverReadPastTheirEnd) {
    const std::vector<int> three = {2000, 800, 350};
    EXPECT_EQ(ResultRecord::GetTimeBonus(180, three, kPercents), ResultRecord::GetTimeBonus(180, kMins, kPercents));
    EXPECT_EQ(ResultRecord::GetTimeBonus(181, three, kPercents), 0);
    EXPECT_EQ(ResultRecord::GetTimeBonus(181, kMins, {0.85f}), 0);
    EXPECT_EQ(ResultRecord::GetTimeBonus(5, {}, {}), 0);
}

// The pairs straddle band edges, such as 5 and 6 or 1000 and 1001, where an off-by-one would show.
// The last rows pin that the percent keeps growing past 200.
TEST(ResultRules, StreakPercentByBand) {
    const struct {
        int streak;
        int percent;
    } cases[] = {{1, 10},    {5, 10},     {6, 15},     {20, 25},     {21, 30},     {50, 40},    {51, 45},
                 {90, 50},   {91, 55},    {150, 60},   {151, 65},    {250, 70},    {251, 75},   {850, 100},
                 {851, 105}, {1000, 105}, {1001, 110}, {10000, 195}, {10001, 200}, {11001, 205}};
    // The percent comes back as a float fraction, so it is scaled by 100 and rounded to the
    // nearest whole number before comparing.
    for (const auto& c : cases)
        EXPECT_EQ(std::lround(ResultRecord::GetWinningStreakPercent(c.streak) * 100.f), c.percent) << c.streak;
}

// A deck without a category gives 0, and the mission list then leaves it out.
TEST(ResultRules, DeckCategoriesAndTheMissionList) {
    const struct {
        int deck;
        int category;
    } decks[] = {{3, 11}, {9, 17}, {10, 19}, {13, 21}, {14, 22}, {25, 30}, {35, 39}, {37, 40}, {1, 0},
                 {2, 0},  {12, 0}, {15, 0},  {16, 0},  {23, 0},  {30, 0},  {36, 0},  {38, 0}};
    for (const auto& d : decks) EXPECT_EQ(ResultRecord::DeckCategory(d.deck), d.category) << "deck " << d.deck;
    // Every list starts with 1, then takes 5 or 4 if the hour falls in a window, then the deck's
    // category. Hour 7 with deck 9 gives 1,4,17, while hours 3 and 9 lie just outside a window.
    const struct {
        int hour;
        int deck;
        const char* list;
    } lists[] = {{2, 0, "1,5"}, {3, 0, "1"}, {6, 0, "1,4"}, {9, 0, "1"}, {7, 9, "1,4,17"}, {0, 37, "1,5,40"}};
    for (const auto& l : lists) EXPECT_EQ(ResultRecord::MissionList(l.hour, l.deck), l.list) << l.hour;
}

using test::Base;

TEST(ResultRules, RecordCoinTotal) {
    struct Case {
        const char* what;
        void (*set)(ResultInputs&);
        bool complete;
        int total;
    };
    // Base plays 400 seconds, so no time bonus blurs the other cases. Additions come before
    // doublings: the last case is (100 + 15) x 2 x 2 x 2 = 920. At 11 seconds the total is 100 +
    // 1700.
    const Case cases[] = {
        {"plain clear", [](ResultInputs&) {}, true, 100},
        {"early result: base coins only", [](ResultInputs& in) { in.gameTime = 5, in.hasAdsSkip = true; }, false, 100},
        {"time bonus", [](ResultInputs& in) { in.gameTime = 11; }, true, 1800},
        {"stored streak 1: none", [](ResultInputs& in) { in.winningStreak = 1; }, true, 100},
        {"stored streak 2: 10 %", [](ResultInputs& in) { in.winningStreak = 2; }, true, 110},
        {"draw three", [](ResultInputs& in) { in.gameMode = 1; }, true, 150},
        {"deck coin effect", [](ResultInputs& in) { in.deckEffect._coin = 30; }, true, 130},
        {"negative deck effect adds nothing", [](ResultInputs& in) { in.deckEffect._coin = -30; }, true, 100},
        {"two decks owned", [](ResultInputs& in) { in.ownedDecks = 2; }, true, 200},
        {"lucky coins",
         [](ResultInputs& in) { in.luckyBonus = true, in.luckyKind = LUCKY_CARD_ITEM::Coin, in.luckyCount = 20; }, true,
         120},
        {"lucky of another kind", [](ResultInputs& in) { in.luckyBonus = true, in.luckyCount = 20; }, true, 100},
        {"ribbon", [](ResultInputs& in) { in.ribbonBonus = 15; }, true, 115},
        {"ad skip x2", [](ResultInputs& in) { in.hasAdsSkip = true; }, true, 200},
        {"ad skip, coin double and manager x8",
         [](ResultInputs& in) { in.hasAdsSkip = in.coinDouble = in.resManager = true, in.ribbonBonus = 15; }, true,
         920},
    };
    for (const Case& c : cases) {
        // Fresh inputs for each case keep one case's settings out of the next.
        ResultInputs in = Base(100);
        c.set(in);
        EXPECT_EQ(ResultRecord::CoinTotal(in, c.complete), c.total) << c.what;
    }
    ResultInputs none = Base(100);
    none.nextRestaurant = false;
    const StoredResult noCoins = ResultRecord::Compute(none, true);
    EXPECT_FALSE(noCoins.coin) << "without a next restaurant no coins are recorded";
    EXPECT_EQ(noCoins.star, 1);
    none.gameMode = 1;
    none.comboStar = 3;
    none.deckEffect._star = 2;
    // 3 combo + 2 base + 2 deck = 7; the plain mode above has a base of 1.
    EXPECT_EQ(ResultRecord::Compute(none, false).star, 7) << "combo + base (draw three) + deck stars, early too";
}

TEST(ResultRules, ScreenRowsAndTheirSlots) {
    ResultInputs in = Base(100);
    in.winningStreak = 2;  // the screen's streak already counts this win
    std::vector<ResultRow> rows = UIResult::PlanRows(in, true);
    ASSERT_EQ(rows.size(), 6u) << "no optional bonus: rows 1 to 6";
    EXPECT_EQ(rows[1].kind, ResultRowKind::STREAK);
    EXPECT_EQ(rows[1].coin, 10);
    EXPECT_FALSE(rows[1].dash);

    in.luckyBonus = true;
    in.luckyCount = 7;  // the screen ignores the lucky bonus's kind
    in.ribbonBonus = 5;
    in.hasAdsSkip = in.coinDouble = in.resManager = true;
    rows = UIResult::PlanRows(in, true);
    // Six fixed rows and five optional ones; the assert stops the test before the loops index past
    // a shorter list.
    ASSERT_EQ(rows.size(), 11u);
    const ResultRowKind order[] = {ResultRowKind::LUCKY, ResultRowKind::RIBBON, ResultRowKind::ADSKIP,
                                   ResultRowKind::COINDOUBLE, ResultRowKind::RESMANAGER};
    int total = 0;
    for (int i = 0; i < 6; ++i) total += rows[i].coin;
    EXPECT_EQ(total, 10) << "streak only among the fixed rows";
    // The base coins appear in no row's coin so far, so they are added by hand with the lucky 7
    // and ribbon 5: 10 + 100 + 12 = 122.
    total += 100 + 7 + 5;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[6 + i].kind, order[i]);
        EXPECT_EQ(rows[6 + i].slot, i + 1);
        // The first two optional rows are plain additions already in the total. From the third on,
        // each row shows what it adds: 122, 244, then 488, ending at 976.
        if (i >= 2) {
            EXPECT_EQ(rows[6 + i].coin, total) << "a doubling row adds the running total";
            total *= 2;
        }
    }
    EXPECT_EQ(total, 8 * 122);

    ResultInputs early = Base(100);
    early.coinDouble = true;
    early.hasAdsSkip = true;
    rows = UIResult::PlanRows(early, false);
    ASSERT_EQ(rows.size(), 7u) << "an early result never shows the ad-skip row";
    EXPECT_EQ(rows.back().kind, ResultRowKind::COINDOUBLE);
    // Slots number only the optional rows present, so the coin double moves up from slot 4 to slot
    // 1 when it stands alone.
    EXPECT_EQ(rows.back().slot, 1);
    EXPECT_TRUE(rows.back().dash);
    for (const ResultRow& r : rows) EXPECT_EQ(r.coin + r.star, 0);
}

// The samples fit one flyer per 100 coins, held between 10 and 30: 450 coins would otherwise give
// 4, and 5000 would give 50.
TEST(ResultRules, CoinFlyers) {
    EXPECT_EQ(UIResult::CoinFlyerCount(450), 10);
    EXPECT_EQ(UIResult::CoinFlyerCount(1500), 15);
    EXPECT_EQ(UIResult::CoinFlyerCount(5000), 30);
}

}  // namespace
