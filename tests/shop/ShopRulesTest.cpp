// The shop's rules over the shipped tables: the package order, the price and title texts with and without the
// store's list, the free-blue-star cap across local midnight, the skin buttons and limit countdowns.
#include <initializer_list>

#include "ShopFixture.h"
#include "data/tables/ExportSkinRecords.h"
#include "engine/timing/Clock.h"
#include "shop/ShopRules.h"

namespace {

using namespace shop_rules;
using E = PackageEntry;
using P = PURCHASE_KIND;

// Fixture for the rules that need the shipped tables, the user's options or the world's clock.
// Rules that depend on their arguments alone use TEST under other suite names, since googletest
// refuses TEST and TEST_F in one suite.
class ShopRules : public test::ShopTest {};

TEST(ShopPackages, OwnedLimitedPackagesSinkToTheBottom) {
    struct Case {
        bool deck12, deck25;
        std::array<E, 4> order;
    };
    // Owning deck12 sinks Limited01 and owning deck25 sinks Limited02, each behind Ultimate and
    // Special. With both owned, Limited02 still precedes Limited01, as it does when neither is
    // owned.
    for (const Case& c : std::initializer_list<Case>{
             {false, false, {E::Limited02, E::Limited01, E::Ultimate, E::Special}},
             {true, false, {E::Limited02, E::Ultimate, E::Special, E::Limited01}},
             {false, true, {E::Limited01, E::Ultimate, E::Special, E::Limited02}},
             {true, true, {E::Ultimate, E::Special, E::Limited02, E::Limited01}},
         }) {
        EXPECT_EQ(PackageOrder(c.deck12, c.deck25), c.order) << c.deck12 << c.deck25;
    }
}

TEST_F(ShopRules, PricesAndTitlesWithAndWithoutTheStoreList) {
    // The amount 30 differs from the 25 of HINT25, so a row shows which source its title came
    // from. The entry counts only once the store is ready: HINT25 with an entry but no ready store
    // keeps the table's price and "Hints x 25". STAR500 takes the entry's price yet keeps its own
    // 500.
    const std::optional<ShopPrice> entry = ShopPrice{"€4,99", 30};
    struct Case {
        P kind;
        bool ready;
        bool withEntry;
        std::string price;
        std::optional<std::string> title;
    };
    const std::string hint25 = data().GetPriceString(P::HINT25);
    // The table price has to be in dollars, or the rows could not tell it from the store's euro
    // price.
    ASSERT_EQ(hint25.front(), '$');
    for (const Case& c : std::initializer_list<Case>{
             {P::HINT25, false, true, hint25, "Hints x 25"},
             {P::HINT25, true, false, hint25, "Hints x 25"},
             {P::HINT25, true, true, "€4,99", "Hints x 30"},
             {P::UNDO5, false, false, data().GetPriceString(P::UNDO5), "Undos x 5"},
             {P::STAR500, true, true, "€4,99", "Stars x 500"},
             {P::BLUESTAR100, false, false, data().GetPriceString(P::BLUESTAR100), "Blue Stars\nx 100"},
             {P::Limited01, true, true, "See details\n€4,99", data().GetIabInfoData(15)->Desc()},
         }) {
        const std::optional<ShopPrice> e = c.withEntry ? entry : std::nullopt;
        EXPECT_EQ(PriceText(c.kind, c.ready, e), c.price) << int(c.kind) << " ready " << c.ready;
        EXPECT_EQ(TitleText(c.kind, c.ready, e), c.title) << int(c.kind) << " ready " << c.ready;
    }
    EXPECT_EQ(GetBlueStarTitle(P::HINT5), "");
}

TEST_F(ShopRules, FreeBlueStarCapResetsAtLocalMidnight) {
    world().clock().SetLocal(engine::MakeTicks(2026, 3, 2, 23, 59, 0));
    UserOptionData& option = *app().UserOption();
    // Zero is a reset time long past, so the next call starts a fresh day: it stores the coming
    // midnight in the option and offers all five videos.
    option.nextInitFreeBlueStarTime = 0;
    FreeBlueStarView view = FreeBlueStarState(option, 5);
    EXPECT_TRUE(view.available);
    EXPECT_EQ(view.left, 5);
    EXPECT_EQ(option.nextInitFreeBlueStarTime, engine::MakeTicks(2026, 3, 3, 0, 0, 0));
    for (int i = 0; i < 5; ++i) option.AddFreeBlueStarCount();
    view = FreeBlueStarState(option, 5);
    EXPECT_FALSE(view.available) << "the day's five videos are used";
    // From 23:59:00 to midnight is 60 seconds; with less than an hour left the text has no hours
    // part.
    EXPECT_EQ(ResetCountdownText(option.nextInitFreeBlueStarTime - AppManager::Now()), "01:00");

    world().clock().SetLocal(engine::MakeTicks(2026, 3, 2, 23, 59, 59));
    EXPECT_FALSE(FreeBlueStarState(option, 5).available) << "one second before midnight";
    // The stored reset time itself already belongs to the new day: the used count is dropped and
    // the reset moves on 24 hours, to March 4.
    world().clock().SetLocal(engine::MakeTicks(2026, 3, 3, 0, 0, 0));
    view = FreeBlueStarState(option, 5);
    EXPECT_TRUE(view.available) << "midnight starts a new day";
    EXPECT_EQ(view.left, 5);
    EXPECT_EQ(option.nextInitFreeBlueStarTime, engine::MakeTicks(2026, 3, 4, 0, 0, 0));
}

TEST(ShopCountdowns, DaysThenClock) {
    // Whole days are shown and the remainder dropped, so 47 hours is D-1, not D-2; below one day
    // the text turns into a clock.
    EXPECT_EQ(LimitCountdownText(engine::kTicksPerDay + 23 * engine::kTicksPerHour), "D-1");
    EXPECT_EQ(
        LimitCountdownText(23 * engine::kTicksPerHour + 5 * engine::kTicksPerMinute + 9 * engine::kTicksPerSecond),
        "23:05:09");
    EXPECT_EQ(ResetCountdownText(2 * engine::kTicksPerHour + 3 * engine::kTicksPerSecond), "02:00:03");
    // A reset time already past shows zero, not a negative clock.
    EXPECT_EQ(ResetCountdownText(-5), "00:00");
}

TEST(ShopLimits, ALimitDateThatIsNotADateIsNoLimit) {
    EXPECT_EQ(LimitTicks(""), 0);
    EXPECT_EQ(LimitTicks("2019-12-25"), engine::MakeTicks(2019, 12, 25, 0, 0, 0));
    // Each of these must give 0, the value for no limit: a day or month outside the calendar,
    // plain words, a missing day, and signed numbers.
    for (const char* bad : {"2019-02-30", "2019-13-01", "soon", "2019-12", "-1-1-1"})
        EXPECT_EQ(LimitTicks(bad), 0) << bad;
}

TEST(ShopSkinButtons, ByCostKindOwnershipAndLock) {
    using K = CARD_COST_KIND;
    using B = SkinButton;
    struct Case {
        K kind;
        bool owned, equipped, unlocked;
        B deck, detail;
    };
    // Deck and detail buttons part only in the unowned IAB row, where the deck shows nothing and
    // the detail shows EVENT.
    for (const Case& c : std::initializer_list<Case>{
             {K::STAR, true, true, true, B::INUSE, B::INUSE},
             {K::IAB, true, false, true, B::USE, B::USE},
             {K::STAR, false, false, true, B::PRICE, B::PRICE},
             {K::STAR_CARDCOUNT, false, false, false, B::LOCK, B::LOCK},
             {K::STAR_RIBBON_3LV_COUNT, false, false, true, B::PRICE, B::PRICE},
             {K::FREE, false, false, true, B::FREE, B::FREE},
             {K::EVENT, false, false, true, B::EVENT, B::EVENT},
             {K::IAB, false, false, true, B::NONE, B::EVENT},
             {K::FREE_HIDE, false, false, true, B::NONE, B::NONE},
         }) {
        EXPECT_EQ(DeckButton(c.kind, c.owned, c.equipped, c.unlocked), c.deck) << int(c.kind) << c.owned;
        EXPECT_EQ(DetailButton(c.kind, c.owned, c.equipped, c.unlocked), c.detail) << int(c.kind) << c.owned;
    }
    EXPECT_EQ(TableButton(K::FREE, false, false), B::FREE);
    EXPECT_EQ(TableButton(K::IAB, false, false), B::NONE);
    EXPECT_EQ(TableButton(K::STAR, true, false), B::USE);
    // Walks the raw enum values 0 to 13, so renumbering CARD_COST_KIND breaks this line even if
    // the rules stay the same.
    for (int k = 0; k < 14; ++k) EXPECT_EQ(IsStarPaid(K(k)), k == 1 || (k >= 5 && k <= 10) || k == 13) << k;
}

}  // namespace

namespace {

// Remote deck prices and bonuses that are no amount keep the table's values, entry by entry.
TEST_F(ShopRules, RemoteDeckPricesBelowZeroKeepTheTableValues) {
    ExportCardDeck& first = *data().GetCardDeckData(1);
    ExportCardDeck& second = *data().GetCardDeckData(2);
    ExportCardDeck& third = *data().GetCardDeckData(3);
    const int firstCost = first.cost, thirdEffect = third.effect;
    // List entry 0 belongs to deck 1: -40 is refused there, while 70 still reaches deck 2.
    data().RefreshCardDeckPrice({-40, 70});
    EXPECT_EQ(first.cost, firstCost);
    EXPECT_EQ(second.cost, 70);
    // Zero is a valid bonus and is stored; only the negative entry leaves deck 3 as it was.
    data().RefreshCardDeckCoinBonus({12, 0, -1});
    EXPECT_EQ(first.effect, 12);
    EXPECT_EQ(second.effect, 0);
    EXPECT_EQ(third.effect, thirdEffect);
}

}  // namespace
