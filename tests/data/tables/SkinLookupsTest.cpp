/*
 * Checks which decks and tables a player sees and how cards and tables look under each theme.
 * Visibility depends on cost kind, ownership and a limit date, so the tests change what the player
 * owns or move the world's clock and list again. Colours come either from the table's own property
 * row or from the active theme, so the colour tests set the theme before each lookup. Missing rows
 * and indexes out of range have fixed defaults, which are checked beside the normal values.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "data/tables/LookupFixture.h"

namespace test {
namespace {

// Takes channels from 0 to 255 and scales them to 0 to 1 with full opacity, for example 51 to 0.2.
engine::Color Rgb(int r, int g, int b) {
    return {r / 255.f, g / 255.f, b / 255.f, 1.f};
}

class SkinLookups : public LookupTest {};

// Decks in file order: 3 STAR, 1 FREE, 2 IAB, 4 IAB, 5 FREE/2, 6 FREE_HIDE, 7 FREE_HIDE_STORECLEAR/1000,
// 8 FREE_HIDE_STORECLEAR/5, 9 NONE, 10 and 11 limit passed, 12 unreadable limit, 13 limit tomorrow.
TEST_F(SkinLookups, VisibleDecksInFileOrder) {
    Own({4, 11});
    // Ownership brings in IAB deck 4 and also deck 11, whose limit has passed; decks 2 and 10 lack
    // it and stay out. An unreadable limit, as on deck 12, does not hide a deck.
    EXPECT_EQ(Ids(data->GetUserCardDeckList(), &ExportCardDeck::sid), (std::vector<int>{3, 1, 4, 11, 12, 13}));
    // The lucky list also takes decks the player cannot see yet, such as the unowned IAB deck 2
    // and the hidden deck 6, but not deck 10 with its passed limit.
    EXPECT_EQ(Ids(data->GetUserLuckCardDeckList(), &ExportCardDeck::sid),
              (std::vector<int>{3, 1, 2, 4, 6, 8, 11, 12, 13}));
    EXPECT_EQ(Ids(data->GetAllCardDeckDataToList(), &ExportCardDeck::sid),
              (std::vector<int>{3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(data->CardCount(), 13);

    // Owned decks are listed whatever their cost kind.
    Own({9, 5});
    // Decks 9 and 5 were added in that order but appear as 5, 9: the order comes from the table
    // and not from the ownership list.
    EXPECT_EQ(Ids(data->GetUserCardDeckList(), &ExportCardDeck::sid), (std::vector<int>{3, 1, 4, 5, 9, 11, 12, 13}));
}

TEST_F(SkinLookups, LimitDateEndsAtItsInstant) {
    // Deck 13 is still listed at the exact instant of its limit and disappears one second later,
    // so the end itself is included.
    world().clock().SetLocal(engine::MakeTicks(2026, 3, 3, 0, 0, 0));
    EXPECT_EQ(Ids(data->GetUserCardDeckList(), &ExportCardDeck::sid), (std::vector<int>{3, 1, 12, 13}));
    world().clock().SetLocal(engine::MakeTicks(2026, 3, 3, 0, 0, 1));
    EXPECT_EQ(Ids(data->GetUserCardDeckList(), &ExportCardDeck::sid), (std::vector<int>{3, 1, 12}));
}

// Tables in file order: 1 FREE, 2 NONE, 7 IAB, 14 IAB, 3 limit passed, 5 limit next year.
TEST_F(SkinLookups, VisibleTablesIgnoreOwnershipExceptForIab) {
    EXPECT_EQ(Ids(data->GetUserTableList(), &ExportTable::sid), (std::vector<int>{1, 5}));
    // Only table 14 appears after this. Table 2 is of kind NONE and table 3 is past its limit, and
    // for tables ownership overrides neither, unlike for decks.
    for (int id : {2, 14, 3}) item().tableOwn->push_back(id);
    EXPECT_EQ(Ids(data->GetUserTableList(), &ExportTable::sid), (std::vector<int>{1, 14, 5}));
    EXPECT_EQ(data->TableCount(), 6);
}

// Runs one table of conditions twice, for a new player and for an advanced one, so each kind is
// checked against both states.
TEST_F(SkinLookups, DeckPurchaseConditions) {
    struct Case {
        CARD_COST_KIND kind;
        int value;
        bool before;  // new player
        bool after;   // decks 4 and 8 owned, stores 1 and 2 clear with ribbon levels 1 and 2, one guest
    };
    using K = CARD_COST_KIND;
    // The player starts with deck 1, so two more make three: a count of 3 is met and 4 is not.
    // Ribbon counts include higher levels: with levels 1 and 2 two stores count for level 1, one
    // for level 2 and none for level 3.
    const std::initializer_list<Case> cases = {
        {K::STAR, 0, true, true},
        {K::STAR_CARDCOUNT, 3, false, true},
        {K::STAR_CARDCOUNT, 4, false, false},
        {K::STAR_STORECOUNT, 3, false, true},
        {K::STAR_STORECOUNT, 404, false, false},
        {K::STAR_GUESTCOUNT, 1, false, true},
        {K::STAR_CARDOWN, 4, false, true},
        {K::STAR_CARDOWN, 1, true, true},
        {K::STAR_RIBBON_1LV_COUNT, 2, false, true},
        {K::STAR_RIBBON_2LV_COUNT, 1, false, true},
        {K::STAR_RIBBON_2LV_COUNT, 2, false, false},
        {K::STAR_RIBBON_3LV_COUNT, 1, false, false},
    };
    const auto check = [&](bool after) {
        for (const Case& c : cases) {
            // The deck is made on the spot with only a kind and a value, so the answer depends on
            // these two and the player's state.
            ExportCardDeck deck;
            deck.costkind = c.kind;
            deck.costValue = c.value;
            EXPECT_EQ(deck.IsUnLock(), after ? c.after : c.before)
                << "cost kind " << int(c.kind) << " value " << c.value << (after ? " after" : " before");
        }
    };
    // This pass must come before the purchases below, since it describes the new player.
    check(false);
    Own({4, 8});
    Clear({101, 102, 201, 202});
    // It works only after the menus above are clear, because until then the ribbon plate of store
    // 1 is closed.
    ASSERT_TRUE(data->GetCookStoreById(1)->SetRibbonLevel(1));
    // The level is written straight into the user data: the plate of store 2 still waits for store
    // 3, so SetRibbonLevel would refuse it.
    cook().GetUserCookStoreData(2)->ribbonLevel = 2;
    cook().SetGuestCollected(1, true);
    check(true);
    EXPECT_TRUE(data->GetCardDeckData(4)->IsUserOwnCardDeck());
    EXPECT_FALSE(data->GetCardDeckData(3)->IsUserOwnCardDeck());
}

TEST_F(SkinLookups, CardFacesWithDefaultsForADeckWithoutProperties) {
    EXPECT_EQ(data->GetCardColor(1, CARD_NUMBER_COLOR::RED), Rgb(255, 0, 51));
    EXPECT_EQ(data->GetCardColor(1, CARD_NUMBER_COLOR::BLACK), Rgb(0, 102, 255));
    // A deck without a property row is drawn in white, and its digits have the default dimension
    // checked below.
    EXPECT_EQ(data->GetCardColor(404, CARD_NUMBER_COLOR::RED), engine::Color::White());
    EXPECT_EQ(data->GetCardNumberPos(1), engine::Vector3(-21.5f, 31.25f, 0));
    EXPECT_EQ(data->GetCardNumDimension(1), Dimension(24, 30));
    EXPECT_EQ(data->GetCardNumDimension(404), Dimension());

    struct Case {
        int id;
        bool twoNumber, acard, doubleFront, noJQK;
        int numberIndex;
        float tenX;
    };
    // Deck 4 has the value 2 in its acard field and still answers false, so not every value other
    // than zero switches the feature on. For the unknown deck 404 the flags are off and the number
    // index is 2.
    for (const Case& c : std::initializer_list<Case>{{1, false, false, false, false, 2, -19.5f},
                                                     {3, true, true, true, true, 5, -19.5f},
                                                     {4, false, false, false, false, 2, -19.5f},  // acard 2
                                                     {404, false, false, false, false, 2, 0.f}}) {
        EXPECT_EQ(data->IsTwoNumber(c.id), c.twoNumber) << c.id;
        EXPECT_EQ(data->IsAcard(c.id), c.acard) << c.id;
        EXPECT_EQ(data->IsDoubleFront(c.id), c.doubleFront) << c.id;
        EXPECT_EQ(data->IsNoJQK(c.id), c.noJQK) << c.id;
        EXPECT_EQ(data->CardNumberIndex(c.id), c.numberIndex) << c.id;
        EXPECT_EQ(data->GetTenXPos(c.id), c.tenX) << c.id;
    }
}

// Table properties: sid 1 counts up from 0 in steps of 5 per field, sid 5 from 100 (mod 256).
TEST_F(SkinLookups, TableColoursByTheme) {
    // Table kinds have the same numbers as table sids, so a cast is enough to name a table such as
    // 14.
    const auto kind = [](int sid) { return static_cast<TABLE_KIND>(sid); };
    struct Case {
        int theme;
        int table;
        TABLE_COLOR color;
        engine::Color expected;
    };
    // Theme 0 reads the table's own row: sid 5 starts at 100 and DROP begins three fields in, so
    // its red is 100 + 3 * 5 = 115. Table 14 has no row and gets white. Themes 1000 and 2000 bring
    // their own colours, and 3000 answers white.
    for (const Case& c : std::initializer_list<Case>{
             {0, 1, TABLE_COLOR::TABLE, Rgb(0, 5, 10)},
             {0, 5, TABLE_COLOR::DROP, Rgb(115, 120, 125)},
             {0, 5, TABLE_COLOR::LOBBYICON, Rgb(205, 210, 215)},
             {0, 5, TABLE_COLOR::LOBBYLABEL, Rgb(220, 225, 230)},
             {0, 14, TABLE_COLOR::TABLE, engine::Color::White()},
             {0, 1, static_cast<TABLE_COLOR>(6), engine::Color::White()},
             {1000, 14, TABLE_COLOR::TABLE, Rgb(63, 34, 62)},
             {1000, 1, TABLE_COLOR::BOT, Rgb(40, 20, 39)},
             {1000, 1, TABLE_COLOR::ITEM, engine::Color::White()},
             {2000, 5, TABLE_COLOR::DROP, Rgb(185, 210, 225)},
             {2000, 5, TABLE_COLOR::LOBBYLABEL, Rgb(185, 210, 225)},
             {2000, 5, static_cast<TABLE_COLOR>(-1), engine::Color::White()},
             {3000, 1, TABLE_COLOR::TABLE, engine::Color::White()},
         }) {
        app->SetThemeID(c.theme);
        EXPECT_EQ(data->GetTableColor(kind(c.table), c.color), c.expected)
            << "theme " << c.theme << " table " << c.table << " colour " << int(c.color);
    }
}

// Unlike the colours above, a curtain of a table without a property row is taken from table 1
// before white is used.
TEST_F(SkinLookups, CurtainColoursFallBackToTheBasicTable) {
    const auto kind = [](int sid) { return static_cast<TABLE_KIND>(sid); };
    struct Case {
        int theme;
        int table;
        int index;
        engine::Color expected;
    };
    // Curtains are numbered from 1 to 3, so 0 and 4 give white. Table 14 has no row and gets
    // curtain 1 of table 1, which starts at 60; curtain 3 lies two colours further, at 60 + 2 * 15
    // = 90.
    for (const Case& c : std::initializer_list<Case>{
             {0, 5, 2, Rgb(175, 180, 185)},
             {0, 14, 1, Rgb(60, 65, 70)},
             {0, 1, 3, Rgb(90, 95, 100)},
             {0, 1, 0, engine::Color::White()},
             {0, 1, 4, engine::Color::White()},
             {1000, 5, 3, Rgb(73, 38, 72)},
             {2000, 14, 1, Rgb(57, 101, 151)},
             {2000, 14, 4, engine::Color::White()},
             {3000, 1, 1, engine::Color::White()},
         }) {
        app->SetThemeID(c.theme);
        EXPECT_EQ(data->GetCurtainColor(kind(c.table), c.index), c.expected)
            << "theme " << c.theme << " table " << c.table << " curtain " << c.index;
    }
    // Without the basic table's row either, a missing table has no curtain to copy.
    app->SetThemeID(0);
    // The theme has to be back at 0 first: the last case left 3000, which gives white anyway and
    // would hide the effect of removing the row.
    data->exportTablePropertyDic.erase(1);
    EXPECT_EQ(data->GetCurtainColor(kind(14), 1), engine::Color::White());
}

}  // namespace
}  // namespace test
