// A clock set forward and then back again: stamps the game left while it was ahead lie in the future. The floors'
// timed rewards, the tower-star collection and the special guests' return count such a stamp as now, so nothing
// stays locked for as long as the clock was ahead.
#include <gtest/gtest.h>

#include "data/tables/TableEnums.h"
#include "tower/CookStoreGuestHelper.h"
#include "tower/TowerPopupsFixture.h"
#include "tower/UICookStore.h"
#include "tower/storetime/UICookStoreTime.h"

namespace {

constexpr int64_t kSecond = engine::kTicksPerSecond;
constexpr int64_t kHour = engine::kTicksPerHour;

using ClockSetBack = test::TowerPopups;

// Store 1 pays 2 stars every 60 minutes; a special guest comes back 120 s after it left the base tower. Each case
// leaves its stamp `ahead` from now, as the clock set forward did, looks once as the lobby does when the clock is
// back, and then lets `waited` pass.
TEST_F(ClockSetBack, AStampLeftInTheFutureCountsFromNow) {
    BuyStores(0, 2);
    UICookStore* floor = tower().FirstCookeStore();
    ASSERT_TRUE(floor && floor->StoreTime() && floor->CookStoreData()->sid == 1);
    UICookStoreTime& timer = *floor->StoreTime();
    CookStoreGuestHelper guests;
    ExportCookGuest special;
    special.id = 9001;
    special.kind = GuestKind::Special;

    enum class Where { Floor, Tower, Guest };
    struct Case {
        const char* what;
        Where where;
        int64_t ahead, waited;
        bool due;
    };
    auto stamp = [&](const Case& c) {
        if (c.where == Where::Guest) {
            world().clock().Advance(c.ahead);
            guests.EnterStoreGuest(special);
            guests.ExitStoreGuest(special);
            world().clock().Advance(-c.ahead);
        } else {
            app().UserCook()->SetClearStoreTime(1, AppManager::NowUTC() + c.ahead);
        }
    };
    auto due = [&](Where where) {
        switch (where) {
            case Where::Floor:
                return timer.CurrentRewardStarCount().count > 0;
            case Where::Tower:
                return !tower().CurrentStoreTimeRewardCount().data.empty();
            case Where::Guest:
                return guests.IsEnterStoreGuest(special, 0);
        }
        return false;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"floor: ten hours ahead, an hour since", Where::Floor, 10 * kHour, kHour + kSecond, true},
             {"floor: ten hours ahead, not yet an hour since", Where::Floor, 10 * kHour, kHour - kSecond, false},
             {"floor: stamped now, an hour since", Where::Floor, 0, kHour + kSecond, true},
             {"floor: half an hour ago, the rest of the hour since", Where::Floor, -kHour / 2, kHour / 2 + kSecond,
              true},
             {"floor: half an hour ago, not yet the rest", Where::Floor, -kHour / 2, kHour / 2 - kSecond, false},
             {"tower: ten days ahead, an hour since", Where::Tower, 240 * kHour, kHour + kSecond, true},
             {"tower: ten days ahead, not yet an hour since", Where::Tower, 240 * kHour, kHour - kSecond, false},
             {"tower: half an hour ago, the rest of the hour since", Where::Tower, -kHour / 2, kHour / 2 + kSecond,
              true},
             {"guest: left a day ahead, 121 s since", Where::Guest, 24 * kHour, 121 * kSecond, true},
             {"guest: left a day ahead, 119 s since", Where::Guest, 24 * kHour, 119 * kSecond, false},
             {"guest: left now, 121 s since", Where::Guest, 0, 121 * kSecond, true},
         }) {
        SCOPED_TRACE(c.what);
        guests.ClearData();
        stamp(c);
        EXPECT_FALSE(due(c.where)) << "nothing is due the moment the clock is back";
        world().clock().Advance(c.waited);
        EXPECT_EQ(due(c.where), c.due);
    }
}

}  // namespace
