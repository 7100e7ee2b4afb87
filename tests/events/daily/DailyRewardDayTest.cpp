// The daily reward's and the bear price's day rules on the fake clock: the next reward at the next local midnight
// whatever the hour of the pick, the pick saved with the mark, and a mark left far ahead by a clock moved back.
#include <gtest/gtest.h>

#include <string>

#include "data/app/AppManagerFixture.h"
#include "data/saves/UserStore.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "data/user/UserPlayData.h"
#include "engine/system/Log.h"
#include "engine/timing/Clock.h"
#include "events/daily/DailyRewardClaim.h"
#include "match/lobby/LobbyPopupQueue.h"

namespace {

using engine::MakeTicks;
constexpr engine::Ticks kMinute = engine::kTicksPerMinute;
constexpr engine::Ticks kDay = engine::kTicksPerDay;

// The shipped settings (the stored records' keys) and a booted AppManager on a new user.
class DailyRewardDayTest : public test::AppManagerTest {
protected:
    void SetUp() override {
        AppManagerTest::SetUp();
        app = &Boot();
    }

    AppManager* app = nullptr;
    LobbyFacts facts;
};

TEST_F(DailyRewardDayTest, TheNextRewardComesAtTheNextLocalMidnight) {
    struct Case {
        engine::Ticks picked, next;
    };
    const Case cases[] = {
        {MakeTicks(2026, 3, 2, 23, 59), MakeTicks(2026, 3, 3)},
        {MakeTicks(2026, 3, 2, 0, 1), MakeTicks(2026, 3, 3)},
        {MakeTicks(2026, 12, 31, 23, 59, 59), MakeTicks(2027, 1, 1)},
        {MakeTicks(2028, 2, 28, 12), MakeTicks(2028, 2, 29)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.picked));
        world().clock().SetLocal(c.picked);
        ClaimDailyReward(*app, DailyPresentInfo(DAILY_KIND::UNDO1, 2, 200));
        EXPECT_EQ(app->UserPlay()->dailyRewardTime, c.next);
        world().clock().SetLocal(c.next - 1);
        EXPECT_FALSE(facts.DailyRewardDue());
        world().clock().SetLocal(c.next);
        EXPECT_TRUE(facts.DailyRewardDue());
    }
}

TEST_F(DailyRewardDayTest, ThePickIsStoredTogetherWithTheNextTime) {
    world().clock().SetLocal(MakeTicks(2026, 3, 2, 9));
    const int before = app->UserItem()->_blueStar;
    const DailyClaim claim = ClaimDailyReward(*app, DailyPresentInfo(DAILY_KIND::BLUESTAR10, 10, 50));
    EXPECT_EQ(claim.preBlueStar, before);
    EXPECT_EQ(claim.blueStars, 10);
    // What the store holds is what a quit right after the pick leaves.
    const UserStore::UserInfoLoad stored = UserStore::LoadUserInfo(AppLanguage::ENG);
    EXPECT_EQ(stored.userInfo.item->_blueStar, before + 10);
    EXPECT_EQ(stored.userInfo.playData->dailyRewardTime, MakeTicks(2026, 3, 3));
}

TEST_F(DailyRewardDayTest, AMarkLeftFarAheadByAClockMovedBackComesBackToTheNextMidnight) {
    const engine::Ticks now = MakeTicks(2026, 3, 2, 15);
    world().clock().SetLocal(now);
    app->UserPlay()->dailyRewardTime = now + 20 * kDay;
    EXPECT_FALSE(facts.DailyRewardDue());
    EXPECT_EQ(app->UserPlay()->dailyRewardTime, MakeTicks(2026, 3, 3));
    EXPECT_EQ(UserStore::LoadUserInfo(AppLanguage::ENG).userInfo.playData->dailyRewardTime, MakeTicks(2026, 3, 3));
    world().clock().SetLocal(MakeTicks(2026, 3, 3));
    EXPECT_TRUE(facts.DailyRewardDue());
    // A mark within the day ahead is today's and stays.
    app->UserPlay()->dailyRewardTime = MakeTicks(2026, 3, 3) + kDay - kMinute;
    EXPECT_FALSE(facts.DailyRewardDue());
    EXPECT_EQ(app->UserPlay()->dailyRewardTime, MakeTicks(2026, 3, 3) + kDay - kMinute);
}

TEST_F(DailyRewardDayTest, ABearPriceRefreshLeftFarAheadComesBackToTheNextMidnight) {
    const engine::Ticks now = MakeTicks(2026, 3, 2, 15);
    world().clock().SetLocal(now);
    UserOptionData& option = *app->UserOption();
    option.bear_star_refresh = now + 30 * kDay;
    option.currentBear_Star = 25;
    option.InitBearStar();
    EXPECT_EQ(option.bear_star_refresh, MakeTicks(2026, 3, 3));
    world().clock().SetLocal(MakeTicks(2026, 3, 3, 0, 0, 1));
    option.InitBearStar();
    EXPECT_EQ(option.currentBear_Star, UserOptionData::kStarPriceStep);
    EXPECT_EQ(option.bear_star_refresh, MakeTicks(2026, 3, 4));
}

}  // namespace
