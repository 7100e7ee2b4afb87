/*
 * Checks the player's cooking records: which conditions let a guest be collected, how a pass over
 * the guests and the event counters work together, and how the record behaves when its
 * dictionaries are missing. The condition tests ask about a guest row built in place, for a player
 * set up by the fixture. The collection test runs on the loaded guests and depends on its order,
 * since each step builds on what the earlier ones collected or counted.
 */
#include <vector>

#include "data/user/UserRecordsFixture.h"

namespace test {
namespace {

using GC = GUEST_COLLECT;

// The default id belongs to a guest the player has no record of, so conditions that read a stored
// counter find none.
ExportCookGuest Row(GC collect, int value, int id = 900) {
    ExportCookGuest guest;
    guest.id = id;
    guest.collect = collect;
    guest.collect_val = value;
    return guest;
}

// The player of these cases: decks 1 and 12, table 1, best streak 4, 10 matches of which 2 in three-card mode,
// theme 0, the process started at 10:00 on Monday 2026-03-02.
class GuestConditionTest : public UserRecordsTest {
protected:
    void SetUp() override {
        // Has to run first: the lines below write into the app's user records, which the base
        // fixture provides.
        UserRecordsTest::SetUp();
        app->UserItem()->cardOwnDeck = std::vector<int>{1, 12};
        app->UserItem()->tableOwn = std::vector<int>{1};
        app->UserPlay()->bestWinningStreak = 4;
        app->UserPlay()->totalGameCount = 10;
        app->UserPlay()->total3CardGameCount = 2;
    }

    bool Holds(GC collect, int value) { return app->UserCook()->GuestCollectDataCheck(Row(collect, value)); }
};

TEST_F(GuestConditionTest, EachConditionKind) {
    struct Case {
        GC collect;
        int value;
        bool holds;
    };
    // Counts are tested at the player's own value and one above it, 10 and 11 matches for
    // instance, which shows that reaching the value is enough. Ids are tested with one the player
    // has and one not.
    for (auto [collect, value, holds] : std::initializer_list<Case>{
             {GC::Normal, 0, true},
             {GC::StoreOpenID, 1, true},    // no unlock target
             {GC::StoreOpenID, 2, false},   // store 1 not cleared
             {GC::StoreOpenID, 77, false},  // no such store
             {GC::StoreClearID, 1, false},
             {GC::StoreClearID, 77, false},
             {GC::CardOwnerID, 12, true},
             {GC::CardOwnerID, 13, false},
             {GC::CardHaveCount, 2, true},
             {GC::CardHaveCount, 3, false},
             {GC::TableOwnerID, 1, true},
             {GC::TableOwnerID, 2, false},
             {GC::ClerkHaveCount, 0, true},
             {GC::ClerkHaveCount, 1, false},
             {GC::HaveGuestCount, 0, true},
             {GC::HaveGuestCount, 1, false},
             {GC::BestWinningStreak, 4, true},
             {GC::BestWinningStreak, 5, false},
             {GC::GamePlayCount, 10, true},
             {GC::GamePlayCount, 11, false},
             {GC::GamePlay3CardCount, 2, true},
             {GC::GamePlay3CardCount, 3, false},
             {GC::DataSaveCount, 0, false},  // no record of the guest yet
             {GC::BuyPackageItem, 0, false},
             {GC::PlayingTimeHour, 0, true},
             {GC::PlayingTimeHour, 1, false},
             {GC::CurrentGameTime, 10, true},
             {GC::CurrentGameTime, 9, false},
             {GC::Friday13th, 0, false},  // a Monday the 2nd
             {GC::ThemeOpenID, 0, true},
             {GC::ThemeOpenID, 1000, false},
             {GC::BuyAdsSkipItem, 0, false},
             {GC::None, 0, false},
             {GC(55), 0, false},
         }) {
        EXPECT_EQ(Holds(collect, value), holds) << "collect " << int(collect) << ", value " << value;
    }
}

TEST_F(GuestConditionTest, ConditionsThatChangeWithTheClockAndThePlayer) {
    struct Case {
        engine::Ticks local;
        GC collect;
        int value;
        bool holds;
    };
    // PlayingTimeHour counts from the start at 10:00, so one hour is full at 11:00:00 and not a
    // second before. CurrentGameTime 14 holds from 14:00:00 up to and including 14:05:00.
    for (auto [local, collect, value, holds] : std::initializer_list<Case>{
             {engine::MakeTicks(2026, 3, 2, 10, 59, 59), GC::PlayingTimeHour, 1, false},
             {engine::MakeTicks(2026, 3, 2, 11, 0, 0), GC::PlayingTimeHour, 1, true},
             {engine::MakeTicks(2026, 3, 2, 14, 4, 0), GC::CurrentGameTime, 14, true},
             {engine::MakeTicks(2026, 3, 2, 14, 5, 0), GC::CurrentGameTime, 14, true},  // 300 s after it
             {engine::MakeTicks(2026, 3, 2, 14, 5, 1), GC::CurrentGameTime, 14, false},
             {engine::MakeTicks(2026, 3, 2, 13, 59, 59), GC::CurrentGameTime, 14, false},
             {engine::MakeTicks(2026, 3, 13, 0, 0, 0), GC::Friday13th, 0, true},
             {engine::MakeTicks(2026, 3, 13, 23, 59, 59), GC::Friday13th, 0, true},
             {engine::MakeTicks(2026, 3, 6, 12, 0, 0), GC::Friday13th, 0, false},   // a Friday the 6th
             {engine::MakeTicks(2026, 4, 13, 12, 0, 0), GC::Friday13th, 0, false},  // a Monday the 13th
         }) {
        world().clock().SetLocal(local);
        EXPECT_EQ(Holds(collect, value), holds) << engine::ToDateTime(local).hour << "h, collect " << int(collect);
    }

    // Opening store 2 means store 1 is cleared, so both conditions that were false in
    // EachConditionKind turn true.
    UnlockStoresUpTo(2);
    EXPECT_TRUE(Holds(GC::StoreClearID, 1));
    EXPECT_TRUE(Holds(GC::StoreOpenID, 2));
    app->UserOption()->hasAdsSkip = true;
    EXPECT_TRUE(Holds(GC::BuyAdsSkipItem, 0));
    app->UserCook()->themeID = 1000;
    EXPECT_TRUE(Holds(GC::ThemeOpenID, 1000));
}

TEST_F(UserRecordsTest, GuestCollectionPassAndCountedConditions) {
    UserCookData& cook = *app->UserCook();
    // Guest 1 is Normal, 2 a clerk of open store 1, 3 needs one collected clerk; 4 and 8 need 2 and 1 uploads,
    // 5 one special package, 6 has no condition, 7 needs store 5 cleared.
    EXPECT_EQ(cook.GuestCollectAllCheck(), 3) << "the clerk collected first counts for guest 3 in the same pass";
    for (int id : {1, 2, 3}) EXPECT_TRUE(cook.IsGuestCollected(id)) << id;
    for (int id : {4, 5, 6, 7, 8}) EXPECT_FALSE(cook.IsGuestCollected(id)) << id;
    // A second pass with nothing changed collects nobody: the result counts new guests, not all
    // those collected.
    EXPECT_EQ(cook.GuestCollectAllCheck(), 0);

    // Returns how many guests had their counter raised, here 4 and 8, both waiting for uploads.
    EXPECT_EQ(cook.GuestCollectEventParam(GC::DataSaveCount, 1), 2);
    EXPECT_FALSE(cook.IsGuestCollected(8)) << "the counter alone collects nobody";
    // Guest 8 needed one upload and has it; guest 4 stands at 1 of 2 and has to wait.
    EXPECT_EQ(cook.GuestCollectAllCheck(), 1);
    EXPECT_TRUE(cook.IsGuestCollected(8));
    EXPECT_EQ(cook.GuestCollectEventParam(GC::DataSaveCount, 1), 1) << "a collected guest's counter stops";
    // Guest 4 was counted in both calls and has reached its 2, so the next pass collects it.
    EXPECT_EQ(cook.GetGuestCollectedData(4)->param, 2);
    EXPECT_EQ(cook.GuestCollectAllCheck(), 1);
    EXPECT_EQ(cook.GuestCollectEventParam(GC::BuyPackageItem, 1), 1);
    EXPECT_EQ(cook.GuestCollectAllCheck(), 1);

    // Guests 1, 2, 3, 8, 4 and 5, in the order collected; 6 and 7 are still out.
    EXPECT_EQ(cook.GetGuestCollectedCount(), 6);
    EXPECT_EQ(cook.GetGuestNewCollectedCount(), 6);
    cook.ReadGuestNewCollected(1);
    cook.ReadGuestNewCollected(6);  // no record: nothing
    EXPECT_TRUE(cook.IsReadGuestNewCollected(1));
    EXPECT_FALSE(cook.IsReadGuestNewCollected(6));
    // Reading guest 1 takes it off the new ones, 6 - 1 = 5, while the call for guest 6 changes
    // nothing.
    EXPECT_EQ(cook.GetGuestNewCollectedCount(), 5);
    EXPECT_TRUE(cook.IsGuestNewCollected());
    // Asking about a guest, or marking it read, must not create a record for it.
    EXPECT_EQ(cook.GetGuestCollectedData(6), nullptr);
}

TEST_F(UserRecordsTest, MenusStoresAndMissingDictionaries) {
    // A record of its own, not the app's, so it starts without anything the fixture set up.
    UserCookData cook;
    cook.AddMenuClear(3);
    EXPECT_TRUE(cook.IsMenuClear(3));
    EXPECT_FALSE(cook.IsMenuClear(4));
    cook.SetClearStoreTime(2, 123456789);
    EXPECT_EQ(cook.GetClearStoreTime(2), 123456789);
    // -1 stands for a store with no clear time, so it cannot be mistaken for a stored one.
    EXPECT_EQ(cook.GetClearStoreTime(5), -1);
    // Unlike the guest lookup, this one makes the missing record, with the store's id and ribbon
    // level 0.
    UserStoreData* store = cook.GetUserCookStoreData(4);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->storeId, 4);
    EXPECT_EQ(store->ribbonLevel, 0);
    store->ribbonLevel = 2;
    // The pointer leads to the stored record, not to a copy, so the level written through it is
    // there on the next call.
    EXPECT_EQ(cook.GetUserCookStoreData(4)->ribbonLevel, 2);
    ASSERT_NE(cook.SetGuestCollected(9, true), nullptr);
    // A newly collected guest starts unread, which is what makes it count as new.
    EXPECT_FALSE(cook.GetGuestCollectedData(9)->is_read);

    // A record whose dictionaries were stored as null.
    UserCookData bare;
    bare.clearMenu.reset();
    bare.clearStoreTime.reset();
    bare.collectGuest.reset();
    bare.storeData.reset();
    // Writing to a missing dictionary is dropped without a crash, and the reads below answer as if
    // nothing was stored: false, -1, 0 or a null pointer. Callers have to check the pointers.
    bare.AddMenuClear(3);
    bare.SetClearStoreTime(2, 1);
    EXPECT_FALSE(bare.IsMenuClear(3));
    EXPECT_EQ(bare.GetClearStoreTime(2), -1);
    EXPECT_EQ(bare.GetUserCookStoreData(4), nullptr);
    EXPECT_EQ(bare.SetGuestCollected(1, true), nullptr);
    EXPECT_FALSE(bare.IsGuestCollected(1));
    EXPECT_EQ(bare.GetGuestCollectedCount(), 0);
    EXPECT_EQ(bare.GuestCollectEventParam(GC::DataSaveCount, 1), 0);
    // Even guests whose condition holds are not collected, because there is nowhere to keep them,
    // and they must not be counted as if they were.
    EXPECT_EQ(bare.GuestCollectAllCheck(), 0);
    EXPECT_FALSE(bare.clearMenu || bare.collectGuest) << "nothing is created behind the migration's back";
}

}  // namespace
}  // namespace test
