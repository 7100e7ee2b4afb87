/*
 * Checks the rules built on top of the linked restaurant tables: sale prices, the unlock chains of
 * stores and menus, ribbon levels, rewards, guests and talk lines. The price tests need only
 * static sale state and set it back to 0 themselves, while the rest run in the lookup world. Those
 * tests mark menus as clear and then ask stores and menus what has opened, so the order of the
 * steps matters: opened stores are remembered.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

#include "data/tables/LookupFixture.h"

namespace test {
namespace {

// Halves go to the even neighbour in exact arithmetic: 7.5 -> 8, 12.5 -> 12.
TEST(MenuFinalCost, DiscountRoundsHalfToEven) {
    struct Case {
        int cost;
        int percent;
        int price;
    };
    // The discount is rounded, not the price: 250 at 5 % takes off 12.5, rounded to 12, which
    // leaves 238. The last two rows have a product of cost and percent beyond 32 bits; half of
    // 2000000001 rounds to 1000000000, so 1000000001 remains.
    for (auto [cost, percent, price] : std::initializer_list<Case>{{150, 5, 142},
                                                                   {250, 5, 238},
                                                                   {350, 5, 332},  // 17.5 -> 18
                                                                   {150, 0, 150},
                                                                   {150, -3, 150},
                                                                   {150, 100, 0},
                                                                   {1, 50, 1},  // 0.5 -> 0
                                                                   {3, 50, 1},  // 1.5 -> 2
                                                                   {7, 10, 6},  // 0.7 -> 1
                                                                   {0, 30, 0},
                                                                   {2000000000, 100, 0},
                                                                   {2000000001, 50, 1000000001}}) {
        // The field is written directly and so skips the clamp in SetCookMenuSale; with -3
        // FinalCost itself has to leave the price at 150.
        DataManager::CookMenuSalePercent = percent;
        ExportCookMenu menu;
        menu.cost = cost;
        EXPECT_EQ(menu.FinalCost(), price) << cost << " at " << percent << " %";
    }
    // The percentage is static and this test has no fixture, so it is put back here for the tests
    // that follow.
    DataManager::CookMenuSalePercent = 0;
}

// The setter limits the value to 0 through 100, and a sale counts as running only when the stored
// value is above 0: setting -5 stores 0 and means no sale.
TEST(MenuFinalCost, SaleIsClampedToAPercentage) {
    for (auto [set, stored] : std::initializer_list<std::pair<int, int>>{{120, 100}, {-5, 0}, {35, 35}}) {
        DataManager::SetCookMenuSale(set);
        EXPECT_EQ(DataManager::GetCookMenuSale(), stored) << set;
        EXPECT_EQ(DataManager::IsCookMenuSale(), stored > 0) << set;
    }
    DataManager::SetCookMenuSale(0);
}

// The helpers turn rows into ids, with 0 for no row, so that expectations can be written as plain
// numbers.
class RestaurantRules : public LookupTest {
protected:
    // The sid must exist in the fixture, since the lookup result is dereferenced at once.
    ExportCookStore& Store(int sid) { return *data->GetCookStoreById(sid); }
    int CurrentStore() {
        ExportCookStore* store = data->CurrentCookStore();
        return store ? store->sid : 0;
    }
    int CurrentMenu(int sid) {
        ExportCookMenu* menu = Store(sid).CurrentCookMenu();
        return menu ? menu->mid : 0;
    }
};

// Store chain 1 <- 2 <- {3, 4 (no menus)}, 3 <- 1001; menus 101 <- 102 <- 201 <- 202, 301 names no menu.
TEST_F(RestaurantRules, StoresOpenAlongTheChainAndStayOpen) {
    struct Step {
        std::initializer_list<int> buy;
        std::initializer_list<int> unlocked;
        std::initializer_list<int> locked;
        int current;
        int maxId;
    };
    // The steps build on each other: purchases add up, and each row describes the state after all
    // rows up to it. Store 2 is still locked after 101 because store 1 also needs 102 to be clear.
    const Step steps[] = {
        {{}, {1}, {2, 3, 4, 1001}, 1, 1},
        {{101}, {1}, {2}, 1, 1},
        {{102}, {1, 2}, {3, 4, 1001}, 2, 2},
        // Store 4 opens with 3 but has no menus: clear at once, never current, never the highest id.
        {{201, 202}, {3, 4}, {1001}, 3, 3},
        // A seasonal store never counts as the highest: the answer follows the base tower.
        {{301}, {1001}, {}, 3, 3},
    };
    for (const Step& step : steps) {
        Clear(step.buy);
        for (int sid : step.unlocked) EXPECT_TRUE(Store(sid).IsUnlock()) << "store " << sid;
        for (int sid : step.locked) EXPECT_FALSE(Store(sid).IsUnlock()) << "store " << sid;
        EXPECT_EQ(CurrentStore(), step.current);
        EXPECT_EQ(data->GetCookStoreUnlockMaxID(), step.maxId);
    }
    EXPECT_TRUE(Store(4).IsClear());
    EXPECT_EQ(Store(4).MenuCount(), 0);

    // The caches only ever turn true: a menu flag going back does not close what it opened.
    data->GetCookMenuById(102)->SetIsClear(false);
    EXPECT_TRUE(Store(1).IsClear());
    EXPECT_TRUE(Store(2).IsUnlock());
    // The count is taken from the menu flags as they are now, so it drops to 1 while the
    // remembered IsClear stays true.
    EXPECT_EQ(Store(1).MenuClearCount(), 1);
}

// Reaching the end of this test is part of the check, since following the circle without a stop
// would exhaust the stack.
TEST_F(RestaurantRules, UnlockIdsThatRunInACircleStayLockedWithoutEndlessRecursion) {
    for (int sid : {7, 8, 9}) {
        EXPECT_FALSE(Store(sid).IsUnlock()) << sid;
        EXPECT_FALSE(Store(sid).IsClear()) << sid;
        EXPECT_FALSE(Store(sid).IsRibbonPlateOpen()) << sid;
    }
    // The stores in the circle do not disturb the search for the current store, which still finds
    // store 1.
    EXPECT_EQ(CurrentStore(), 1);
}

// The current menu is the highest one that is open, whether or not it is clear: buying 101 opens
// 102 and moves the answer there.
TEST_F(RestaurantRules, CurrentMenuIsTheHighestUnlocked) {
    EXPECT_EQ(CurrentMenu(1), 101);
    EXPECT_FALSE(data->GetCookMenuById(102)->IsUnlock());
    Clear({101});
    EXPECT_TRUE(data->GetCookMenuById(102)->IsUnlock());
    EXPECT_EQ(CurrentMenu(1), 102);
    // A menu whose unlock id names no menu is open from the start, even in a locked store.
    EXPECT_TRUE(data->GetCookMenuById(301)->IsUnlock());
    EXPECT_EQ(CurrentMenu(3), 301);
    // A store without menus has no current menu, which the helper reports as 0.
    EXPECT_EQ(CurrentMenu(4), 0);
}

TEST_F(RestaurantRules, MenuLinksAndLists) {
    ExportCookMenu& menu = *data->GetCookMenuById(102);
    EXPECT_EQ(menu.Prev()->mid, 101);
    // Next follows the unlock chain and not the store's own list, so it leads from 102 in store 1
    // to 201 in store 2.
    EXPECT_EQ(menu.Next()->mid, 201);
    EXPECT_EQ(data->GetCookMenuById(202)->Next(), nullptr);
    EXPECT_EQ(menu.menuStore->sid, 1);
    EXPECT_EQ(Ids(data->GetCookStoreMenuList(2), &ExportCookMenu::mid), (std::vector<int>{201, 202}));
    EXPECT_EQ(Ids(data->GetCookMenuListByMatchGame(), &ExportCookMenu::mid),
              (std::vector<int>{101, 102, 201, 202, 301, 701, 801, 901}));
    // Stores 3 and 4 both wait for store 2, and the lookup answers with store 3 alone.
    EXPECT_EQ(data->GetCookStoreByUnlockId(2)->sid, 3);
    EXPECT_EQ(Ids(data->GetCookStoreListByTheme(1000), &ExportCookStore::sid), (std::vector<int>{1001}));
    // The index is a position in the list and not derived from the sid; an unknown sid gives -1,
    // where the row lookups give null.
    EXPECT_EQ(data->GetCookStoreIndexById(1), 1);
    EXPECT_EQ(data->GetCookStoreIndexById(404), -1);
    EXPECT_EQ(data->GetCookMenuById(404), nullptr);
}

TEST_F(RestaurantRules, RibbonsFallBackToTheDefaultRows) {
    EXPECT_EQ(Ids(data->GetCookRibbonByStore(1), &ExportCookRibbon::id), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ids(data->GetCookRibbonByStore(3), &ExportCookRibbon::id), (std::vector<int>{31, 32}));
    struct Case {
        int sid, level, id;
    };
    // The fallback is decided per store, not per level: store 3 has rows of its own, so its
    // missing level 3 gives nothing, while the unknown store 404 gets default row 3.
    for (auto [sid, level, id] : std::initializer_list<Case>{{1, 2, 2}, {3, 1, 31}, {3, 3, 0}, {404, 3, 3}}) {
        ExportCookRibbon* row = data->GetCookRibbonByStoreNo(sid, level);
        EXPECT_EQ(row ? row->id : 0, id) << sid << " level " << level;
    }
}

// A level can be set only while the store's ribbon plate is open, and it can only go up.
TEST_F(RestaurantRules, RibbonLevelRisesOnlyOnAnOpenPlate) {
    ExportCookStore& first = Store(1);
    EXPECT_FALSE(first.SetRibbonLevel(1)) << "store 1 is not clear yet";
    Clear({101, 102, 201, 202});
    // Store 2's plate waits for store 3.
    EXPECT_TRUE(Store(2).IsClear());
    // Store 3 is already unlocked here, because store 2 is clear. That is not enough: the plate
    // opens once menu 301 is clear as well, as the end of this test shows.
    EXPECT_FALSE(Store(2).IsRibbonPlateOpen());

    struct Step {
        int set;
        bool changed;
        int level, bonus, next;
    };
    // A level may be skipped, as the first step goes straight to 2. A lower or equal level returns
    // false and changes nothing, and at level 3 there is no next row, so the expected id is 0.
    for (auto [set, changed, level, bonus, next] : std::initializer_list<Step>{
             {2, true, 2, 3, 3}, {1, false, 2, 3, 3}, {2, false, 2, 3, 3}, {3, true, 3, 6, 0}}) {
        EXPECT_EQ(first.SetRibbonLevel(set), changed) << set;
        EXPECT_EQ(first.GetRibbonLevel(), level) << set;
        EXPECT_EQ(first.CurrentRibbonBonus(), bonus) << set;
        ExportCookRibbon* nextRow = first.NextRibbonLevelData();
        EXPECT_EQ(nextRow ? nextRow->id : 0, next) << set;
    }
    // The level is kept in the user's cook data, not just in the table row.
    EXPECT_EQ(cook().GetUserCookStoreData(1)->ribbonLevel, 3);

    Clear({301});
    EXPECT_TRUE(Store(3).IsRibbonPlateOpen());
    EXPECT_TRUE(Store(2).IsRibbonPlateOpen());
    // No level has been set for store 3, so its next row is the first of its own rows and not
    // default row 1.
    EXPECT_EQ(Store(3).NextRibbonLevelData()->id, 31);
}

TEST_F(RestaurantRules, RewardsFallBackToTheCategoryDefaults) {
    using Category = ExportCookReward::Category;
    // The value -1 marks a missing result, so it cannot be confused with a group that exists but
    // is empty.
    const auto ids = [&](Category cate, int tid) {
        auto rows = data->GetCookRewardByGroup(cate, tid);
        return rows ? Ids(*rows, &ExportCookReward::id) : std::vector<int>{-1};
    };
    EXPECT_EQ(ids(Category::Menu, 101), (std::vector<int>{4}));
    // No reward names menu 57, so the default rows of the menu category answer; menu 101 has its
    // own row 4 and gets none of the defaults.
    EXPECT_EQ(ids(Category::Menu, 57), (std::vector<int>{2, 3}));
    EXPECT_EQ(ids(Category::Store, 3), (std::vector<int>{1}));
    // With the table empty even the defaults are gone, and the answer is no value at all instead
    // of an empty list.
    data->exportCookRewardList.clear();
    EXPECT_EQ(data->GetCookRewardByGroup(Category::Menu, 57), std::nullopt);
}

TEST_F(RestaurantRules, GuestListsFollowKindsAndCollection) {
    // Guests: 1 Normal, 2 Clerk, 3 Event (theme 1000), 4 Special (not in the book), 5 Worker, 6 Normal (1000).
    cook().SetGuestCollected(1, true);
    cook().SetGuestCollected(2, true);
    cook().SetGuestCollected(4, true);
    // This gives guest 6 a record that says not collected, a different state from guest 5, who has
    // no record.
    cook().SetGuestCollected(6, false);
    struct Case {
        const char* list;
        std::vector<ExportCookGuest*> rows;
        std::vector<int> ids;
    };
    // The lists are computed while the cases are built, after the flags above were set. The book
    // ignores collection and shows guest 3 too, while clerk 2, though collected, is in the lucky
    // list but not in the user list.
    for (const auto& [list, rows, ids] : std::initializer_list<Case>{
             {"book", data->GetCookGuesBooktList(), {1, 2, 3, 6}},
             {"user", data->GetUserCookGuestList(), {1, 4}},
             {"lucky", data->GetLuckyCookGuestList(), {1, 2, 4}},
             {"theme 1000", data->GetCookGuestThemeList(1000), {3, 6}},
             {"kind Worker", data->GetCookGuestKindList(GuestKind::Worker), {5}},
             {"special", data->GetUserCookGuestSpecialList(), {4}},
             {"normal", data->GetUserCookGuestNormalList(), {1}},
         }) {
        EXPECT_EQ(Ids(rows, &ExportCookGuest::id), ids) << list;
    }
    ExportCookGuest& guest = *data->GetCookGuestByID(1);
    EXPECT_TRUE(guest.IsNewGuestOwner());
    // The new mark goes away only through this call; being collected did not remove it.
    guest.SetNewGuestOwner();
    EXPECT_FALSE(guest.IsNewGuestOwner());
    EXPECT_TRUE(data->GetCookGuestByID(5)->IsNewGuestOwner()) << "no record yet";
    EXPECT_FALSE(data->GetCookGuestByID(6)->IsCollected());
}

TEST_F(RestaurantRules, RandomTalkSkipsTouchLines) {
    std::set<int> seen;
    // If both lines are equally likely, 200 draws miss one of them with a chance of about 2 to the
    // power of -199, so the expected set is stable in practice.
    for (int i = 0; i < 200; ++i) seen.insert(data->GetCookGuestTalkByRandom(0)->id);
    EXPECT_EQ(seen, (std::set<int>{2, 3}));
    // Theme 1000 has only a touch line, theme 5 none at all.
    EXPECT_EQ(data->GetCookGuestTalkByRandom(1000), nullptr);
    EXPECT_EQ(data->GetCookGuestTalkByRandom(5), nullptr);
    // Asking by state returns every matching line in the theme, not a random one.
    EXPECT_EQ(Ids(data->GetCookGuestTalkListByState(0, TalkState::Order), &ExportCookGuestTalk::id),
              (std::vector<int>{3}));
}

}  // namespace
}  // namespace test
