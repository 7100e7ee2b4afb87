/*
 * These tests replay dated steps against the app's user records: attendance, event packages, lucky
 * card, roulette, restaurant manager, option counters and attribution milestones. Most set the
 * world's local clock, ask the record a question and then change it, so each row builds on the
 * state left by the rows before it. Several questions also write: they move a group on, reset a
 * day or mark an introduction as shown, so the order of the calls is part of what is tested. Edge
 * rows sit on or one second beside a limit, because the records differ in whether the limit itself
 * counts.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "data/saves/EncryptedPrefs.h"
#include "data/saves/UserStore.h"
#include "data/user/UserRecordsFixture.h"

namespace test {
namespace {

// Leaving out the time gives local midnight, which is how the tests write the start of a day.
engine::Ticks At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return engine::MakeTicks(year, month, day, hour, minute, second);
}

// ---- Attendance ----

TEST_F(UserRecordsTest, AttendanceOpensOncePerLocalDate) {
    UserEventData& event = *app->UserEvent();
    struct Step {
        engine::Ticks local;
        bool open;  // before claiming
        bool claim;
    };
    // SetAttendCount takes the new total, not an increment, so the test keeps its own running
    // count. Six rows claim, and the group is still 1 at the end.
    int claims = 0;
    for (auto [local, open, claim] : std::initializer_list<Step>{
             {At(2026, 3, 2, 10), true, true},
             {At(2026, 3, 2, 23, 59, 59), false, false},
             {At(2026, 3, 3, 0, 0, 0), true, true},  // the next local day
             {At(2026, 3, 13, 8), true, true},       // ten days missed: one claim
             {At(2026, 12, 31, 22), true, true},     // day 365
             {At(2027, 1, 1, 0, 0, 1), true, true},  // day 1 of the next year
             {At(2026, 12, 31, 23), false, false},   // the clock set back a day does not reopen it
             {At(2026, 1, 1, 12), false, false},     // nor set back a year, on the same day of the year
             {At(2027, 1, 1, 23, 59, 59), false, false},
             {At(2027, 12, 31, 9), true, true},   // day 365 of another year is another date
             {At(2028, 12, 31, 9), true, false},  // and the same date a year on again (day 366)
         }) {
        world().clock().SetLocal(local);
        // The question has to come before the claim, since claiming stores the date and closes the
        // day. A date opens only when it is later than the last one claimed: after 1 January 2027,
        // going back to 31 December 2026 stays closed.
        EXPECT_EQ(event.IsAttendReward(), open) << engine::ToDateTime(local).dayOfYear;
        if (claim) event.SetAttendCount(++claims);
    }
    EXPECT_EQ(event.GetAttendGroupID(), 1);
}

// A record saved before the full date was kept holds the day of the year alone: that day stays taken.
TEST_F(UserRecordsTest, AnOlderAttendanceRecordComparesItsDayOfTheYear) {
    UserEventData& event = *app->UserEvent();
    // The fields are set directly instead of through SetAttendCount, which would store the full
    // date as well and hide the case being tested.
    event.attendGroupID = 1;
    event.attendCount = 3;
    event.attendLastDay = engine::ToDateTime(At(2026, 3, 2)).dayOfYear;
    SetLocal(2026, 3, 2, 18);
    EXPECT_FALSE(event.IsAttendReward());
    SetLocal(2026, 3, 3, 0);
    EXPECT_TRUE(event.IsAttendReward());
    // The first new claim writes both the full date and the day of the year, so from here on the
    // record is compared by its full date.
    event.SetAttendCount(4);
    EXPECT_EQ(event.attendLastDate, UserEventData::LocalDate(At(2026, 3, 3)));
    EXPECT_EQ(event.attendLastDay, engine::ToDateTime(At(2026, 3, 3)).dayOfYear);
    EXPECT_FALSE(event.IsAttendReward());
}

TEST_F(UserRecordsTest, AFullAttendanceBoardMovesToTheNextGroupOnANewDay) {
    UserEventData& event = *app->UserEvent();
    SetLocal(2026, 3, 2, 10);
    event.attendGroupID = 1;
    // The board is filled through SetAttendCount so that 2 March is stored as the day of the last
    // claim; the move to the next group waits for a later date.
    event.SetAttendCount(UserEventData::ATTEND_COUNT_MAX);
    EXPECT_TRUE(event.IsFinishAttendRewardAll());
    EXPECT_FALSE(event.IsAttendReward());
    EXPECT_EQ(event.GetAttendGroupID(), 1) << "not on the day of the last claim";

    SetLocal(2026, 3, 3, 10);
    // This call is more than a question: on a new day with a full board it moves to group 2 and
    // sets the count to 0. The two fields below have to be read after it.
    EXPECT_TRUE(event.IsAttendReward());
    EXPECT_EQ(event.attendGroupID, 2);
    EXPECT_EQ(event.attendCount, 0);
    EXPECT_FALSE(event.IsFinishAttendRewardAll());

    // Filling group 2 leads nowhere further. Even days later the group stays at 2, no reward
    // opens, and the whole attendance counts as complete.
    event.SetAttendCount(UserEventData::ATTEND_COUNT_MAX);
    SetLocal(2026, 3, 9, 10);
    EXPECT_FALSE(event.IsAttendReward()) << "the table has no group 3";
    EXPECT_EQ(event.GetAttendGroupID(), 2);
    EXPECT_TRUE(event.CheckAttendAllComplete());
}

// Stored counts are whatever the file held: the answers saturate instead of wrapping (or trapping).
TEST_F(UserRecordsTest, StoredExtremesDoNotOverflow) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int limit, paid, ads;
        int remain;
        bool canSpin;
    };
    // The remainder is limit minus paid minus ads, held within the int range. 3 minus two minimum
    // values ends at the maximum, the minimum minus two maximum values ends at the minimum, and
    // the plain row gives 3 - 1 - 1 = 1. A spin is possible only when the remainder is positive.
    for (const auto& c : std::initializer_list<Case>{{3, kMin, kMin, kMax, true},
                                                     {kMin, kMax, kMax, kMin, false},
                                                     {kMax, -1, 0, kMax, true},
                                                     {3, 1, 1, 1, true}}) {
        UserLuckySpin spin;
        spin.limitCount = c.limit;
        spin.currentCount = c.paid;
        spin.currentAdsCount = c.ads;
        EXPECT_EQ(spin.remainCount(), c.remain) << c.limit << " " << c.paid << " " << c.ads;
        EXPECT_EQ(spin.IsCanSpin(), c.canSpin) << c.limit << " " << c.paid << " " << c.ads;
        // The computed remainder is also written to the JSON, so serializing a record with extreme
        // counts has to give the same held value.
        EXPECT_NE(JsonHelper::SerializeObject(spin).find("\"remainCount\":" + std::to_string(c.remain)),
                  std::string::npos);
    }

    UserEventData& event = *app->UserEvent();
    SetLocal(2026, 3, 2, 10);
    // Looking for the group after the largest int must not wrap to a negative id; the record stays
    // on its group and offers nothing.
    event.attendGroupID = kMax;
    event.SetAttendCount(UserEventData::ATTEND_COUNT_MAX);
    SetLocal(2026, 3, 3, 10);
    EXPECT_FALSE(event.IsAttendReward()) << "there is no group after the last one";
    EXPECT_EQ(event.GetAttendGroupID(), kMax);
}

// ---- Event packages ----

TEST_F(UserRecordsTest, EventPackageOffersFollowTermsAndBuyerStatus) {
    UserEventData& event = *app->UserEvent();
    UserOptionData& option = *app->UserOption();
    // With no current offer the record answers as expired, which is what leaves room for a new
    // one.
    EXPECT_TRUE(event.IsEventPackageExpire()) << "none on offer";

    // Offers: 1 for non-payers once store 2 is below the highest open store, 2 for payers, 3 for payers without
    // deck 12, 4 for everyone.
    struct Step {
        int unlockedUpTo;
        bool paid;
        bool ownsDeck12;
        EVENT_PACKAGE_ID maxOffered;
        EVENT_PACKAGE_ID next;
    };
    using E = EVENT_PACKAGE_ID;
    // The answer is the lowest id above the highest one already offered whose terms fit the
    // player. A payer at ID_02 gets ID_03 without deck 12 and ID_04 with it; once ID_04 has been
    // offered nothing is left.
    for (const Step& s : std::initializer_list<Step>{
             {1, false, false, E::NONE, E::ID_04},
             {3, false, false, E::NONE, E::ID_01},
             {3, true, false, E::NONE, E::ID_02},
             {3, true, false, E::ID_02, E::ID_03},
             {3, true, true, E::ID_02, E::ID_04},
             {3, false, false, E::ID_03, E::ID_04},
             {3, false, false, E::ID_04, E::NONE},
         }) {
        UnlockStoresUpTo(s.unlockedUpTo);
        option.hasNoAdsItem = s.paid;
        // Deck 12 is the one that offer 3 depends on. Deck 1 is owned in both cases, so the list
        // is never empty.
        app->UserItem()->cardOwnDeck = s.ownsDeck12 ? std::vector<int>{1, 12} : std::vector<int>{1};
        event.SetEventPackage_MaxId(int(s.maxOffered));
        EXPECT_EQ(event.GetNewOpenEventPackageIdCheck(), s.next)
            << "stores " << s.unlockedUpTo << ", paid " << s.paid << ", max " << int(s.maxOffered);
    }

    // The highest id goes back to 0 so that offers would be available again; the NONE that follows
    // is then due to the running offer alone.
    event.SetEventPackage_MaxId(0);
    event.SetEventPackage_CurrentId(4);
    // The expiry is set to the present moment to test the limit itself: the offer still runs at
    // that instant and has ended one second later.
    event.SetEventPackage_CurrentExpireTime(AppManager::Now());
    EXPECT_EQ(event.GetNewOpenEventPackageIdCheck(), E::NONE) << "an offer runs until its expiry";
    EXPECT_FALSE(event.IsEventPackageExpire());
    world().clock().AdvanceSeconds(1);
    EXPECT_TRUE(event.IsEventPackageExpire());
    EXPECT_NE(event.GetNewOpenEventPackageIdCheck(), E::NONE);
    event.InitEventPackageEditor();
    EXPECT_EQ(event.eventPackage_CurrentId, E::NONE);
    EXPECT_EQ(event.eventPackage_ExpireTime, 0);
}

// ---- Lucky card and roulette ----

TEST_F(UserRecordsTest, LuckyCardSpinIsFreeOncePerDayWhileNoCardRuns) {
    UserLuckyCardData& lucky = *app->UserLuckyCard();
    struct Step {
        engine::Ticks local;
        bool spin;  // spin after checking
        bool free, charge, applying;
    };
    // A card runs for an hour, and a retry starts the hour anew: the spin at 23:35 replaces the
    // end at 00:30 with 00:35. A free spin needs both a new day and no running card, so just after
    // midnight it is still refused, and at exactly 00:35:00 it is given.
    for (auto [local, spin, free, charge, applying] : std::initializer_list<Step>{
             {At(2026, 3, 2, 23, 30), true, true, false, false},
             {At(2026, 3, 2, 23, 35), true, false, true, true},       // one spin today: a retry costs stars
             {At(2026, 3, 2, 23, 40), false, false, false, true},     // two spins: no further retry price
             {At(2026, 3, 3, 0, 10), false, false, false, true},      // a new day, but the card still runs
             {At(2026, 3, 3, 0, 34, 59), false, false, false, true},  // the retry's hour runs from 23:35
             {At(2026, 3, 3, 0, 35, 0), false, true, false, false},
         }) {
        world().clock().SetLocal(local);
        EXPECT_EQ(lucky.IsLuckySpinFree(), free)
            << engine::ToDateTime(local).hour << ":" << engine::ToDateTime(local).minute;
        EXPECT_EQ(lucky.IsLuckySpinCharge(), charge) << engine::ToDateTime(local).minute;
        EXPECT_EQ(lucky.IsLuckyCardApplying(), applying) << engine::ToDateTime(local).minute;
        // Spinning comes after the three checks, so each row describes the state before its own
        // spin.
        if (spin) lucky.SetLuckyCardItem(7, LUCKY_CARD_ITEM::Coin, 30);
    }
    // The clock goes back to a moment when the card from 23:35 still runs, since the item
    // questions are about the card in force.
    SetLocal(2026, 3, 3, 0, 20);
    EXPECT_TRUE(lucky.IsLuckyRewardItem(7));
    EXPECT_FALSE(lucky.IsLuckyRewardItem(8));
    EXPECT_EQ(lucky.itemCount, 30);

    SetLocal(2026, 3, 3, 9);
    // Two spins were counted on 2 March. The first on 3 March gives 1 rather than 3, and a spin
    // that wins nothing counts as well.
    lucky.SetLuckyCardItem(9, LUCKY_CARD_ITEM::None, 0);
    EXPECT_EQ(lucky.daySpinCount, 1) << "the day's first spin starts the count again";
    EXPECT_EQ(lucky.freeLastDay, engine::ToDateTime(At(2026, 3, 3)).dayOfYear);
}

TEST_F(UserRecordsTest, RouletteGivesThreeSpinsPerLocalDay) {
    UserLuckySpin& spin = *app->UserLuckySpin();
    SetLocal(2026, 3, 2, 10);
    // Init returns true when it started a new day's counts and false when it left them alone.
    EXPECT_TRUE(spin.Init()) << "never reset yet";
    EXPECT_EQ(spin.remainCount(), 3);
    EXPECT_TRUE(spin.IsFirstFree());
    EXPECT_TRUE(spin.IsDailyFree());
    spin.SetRunSpinComplete(false);
    // The argument tells a video spin from an ordinary one. All three spins use up the shared
    // limit of 3, but only the video spin ends the daily free offer.
    spin.SetRunSpinComplete(true);
    EXPECT_FALSE(spin.IsDailyFree()) << "today's video spin is taken";
    EXPECT_FALSE(spin.IsFirstFree());
    spin.SetRunSpinComplete(false);
    EXPECT_FALSE(spin.IsCanSpin());
    EXPECT_EQ(spin.remainCount(), 0);
    EXPECT_EQ(spin.totalSpinCount, 3);

    struct Step {
        engine::Ticks local;
        bool reset;
    };
    // The reset comes at 00:00:00 itself, while the daily missions wait until the second after
    // midnight. The last row shows that it happens once for the new day.
    for (auto [local, reset] : std::initializer_list<Step>{
             {At(2026, 3, 2, 23, 59, 59), false},
             {At(2026, 3, 3, 0, 0, 0), true},  // at the stored midnight itself
             {At(2026, 3, 3, 18), false},
         }) {
        world().clock().SetLocal(local);
        EXPECT_EQ(spin.Init(), reset) << engine::ToDateTime(local).day << " " << engine::ToDateTime(local).hour;
    }
    EXPECT_TRUE(spin.IsCanSpin());
    EXPECT_EQ(spin.remainCount(), 3);
    // The reset clears the day's counts only; firstFree still holds all three spins made so far.
    EXPECT_EQ(spin.firstFree, 3) << "lifetime counts stay";
    // Without a tower there is no menu to compare, so the answer is false and the flag stays
    // unset. The introduction is not used up before it can be shown.
    EXPECT_FALSE(spin.IsFirstShow()) << "no tower view: no current menu";
    EXPECT_FALSE(spin.firstShow);
}

TEST_F(UserRecordsTest, RouletteAndManagerIntroduceThemselvesOnceFromTheirMenu) {
    FakeTower& tower = InstallTower();
    UserLuckySpin& spin = *app->UserLuckySpin();
    UserResManager& manager = *app->UserResManager();
    struct Step {
        int menuId;
        bool spinShows, managerShows;
    };
    // The manager introduces itself from menu 3 and the roulette from menu 6; -1 and the other ids
    // show neither.
    for (auto [menuId, spinShows, managerShows] : std::initializer_list<Step>{{-1, false, false},
                                                                              {2, false, false},
                                                                              {3, false, true},
                                                                              {5, false, false},
                                                                              {6, true, false},
                                                                              {9, false, false}}) {
        tower.menuId = menuId;
        // A true answer also sets firstShow. Nothing else here touches that flag, and both records
        // have it set at the end.
        EXPECT_EQ(spin.IsFirstShow(), spinShows) << "menu " << menuId;
        EXPECT_EQ(manager.IsFirstShow(), managerShows) << "menu " << menuId;
    }
    EXPECT_TRUE(spin.firstShow && manager.firstShow);
}

// ---- Restaurant manager ----

TEST_F(UserRecordsTest, RestaurantManagerTimerExtendsFromItsEndOrFromNow) {
    UserResManager& manager = *app->UserResManager();
    struct Step {
        engine::Ticks local;
        int addMinutes;
        float addSeconds;
        engine::Ticks end;
    };
    // An addition starts from the later of the stored end and now. From 10:10 the end moves to
    // 10:10:30 and then to 10:20:30, and at 11:00, with the timer run out, ten minutes give 11:10.
    for (auto [local, minutes, seconds, end] : std::initializer_list<Step>{
             {At(2026, 3, 2, 10), 10, 0, At(2026, 3, 2, 10, 10)},
             {At(2026, 3, 2, 10, 5), 0, 30, At(2026, 3, 2, 10, 10, 30)},  // running: from its end
             {At(2026, 3, 2, 10, 8), 10, 0, At(2026, 3, 2, 10, 20, 30)},
             {At(2026, 3, 2, 11), 10, 0, At(2026, 3, 2, 11, 10)},      // ended: from now
             {At(2026, 3, 2, 11, 1), 0, NAN, At(2026, 3, 2, 11, 10)},  // not a number: no change
         }) {
        world().clock().SetLocal(local);
        if (minutes) manager.SetPointUpTime(minutes);
        // A zero means that the row does not make this call. NAN compares unequal to 0, so the
        // last row does reach the setter, which has to leave the end as it was.
        if (seconds != 0) manager.SetPointUpDelayTime(seconds);
        EXPECT_EQ(manager.pointUpTime, end)
            << engine::ToDateTime(local).hour << ":" << engine::ToDateTime(local).minute;
    }
    // The end itself is outside the boost: 11:09:59 is still valid, 11:10:00 is not.
    SetLocal(2026, 3, 2, 11, 9, 59);
    EXPECT_TRUE(manager.IsValidatePointUpTime());
    SetLocal(2026, 3, 2, 11, 10);
    EXPECT_FALSE(manager.IsValidatePointUpTime());
    // Starts a running timer again, so that InitPointUpTime has something to clear.
    manager.SetPointUpTime(5);
    manager.InitPointUpTime();
    EXPECT_FALSE(manager.IsValidatePointUpTime());
}

TEST_F(UserRecordsTest, RestaurantManagerHiresResetAtLocalMidnight) {
    UserResManager& manager = *app->UserResManager();
    SetLocal(2026, 3, 2, 10);
    EXPECT_TRUE(manager.Init());
    EXPECT_TRUE(manager.IsFirstFree());
    // FREE and STAR hires raise currentCount while an ADS hire raises adsCount, which gives 2 and
    // 1; totalManagerHire counts all three. hireKind keeps only the latest.
    manager.SetTimeComplete(RES_MANAGER_HIRE::FREE);
    manager.SetTimeComplete(RES_MANAGER_HIRE::ADS);
    manager.SetTimeComplete(RES_MANAGER_HIRE::STAR);
    EXPECT_EQ(manager.currentCount, 2);
    EXPECT_EQ(manager.adsCount, 1);
    EXPECT_EQ(manager.totalManagerHire, 3);
    EXPECT_EQ(manager.hireKind, RES_MANAGER_HIRE::STAR);
    EXPECT_FALSE(manager.IsFirstFree());
    // One ADS hire does not use up the daily offer here, unlike the single video spin of the
    // roulette.
    EXPECT_TRUE(manager.IsDailyFree());
    EXPECT_FALSE(manager.Init());

    SetLocal(2026, 3, 3, 0, 0, 1);
    EXPECT_TRUE(manager.Init());
    EXPECT_EQ(manager.currentCount, 0);
    // The new day clears both counts and the hire kind, but the lifetime total of 3 stays.
    EXPECT_EQ(manager.adsCount, 0);
    EXPECT_EQ(manager.hireKind, RES_MANAGER_HIRE::NONE);
    EXPECT_EQ(manager.totalManagerHire, 3);
    EXPECT_FALSE(manager.IsFirstShow()) << "no tower view";
}

// A clock set a week ahead resets the day's spins and hires; set back, the next reset comes at this clock's
// midnight, not a week later.
TEST_F(UserRecordsTest, ADailyResetStoredByAClockThatRanAheadComesAtTheNextMidnight) {
    UserLuckySpin& spin = *app->UserLuckySpin();
    UserResManager& manager = *app->UserResManager();
    // Both records are first reset under the fast clock, so the reset time they hold is the
    // midnight that starts 10 March. Taken as it stands, it would block resets for a week after
    // the clock is set back.
    SetLocal(2026, 3, 9, 10);
    ASSERT_TRUE(spin.Init());
    ASSERT_TRUE(manager.Init());
    // One spin and one hire are used so that the full counts at the end prove that a reset took
    // place.
    spin.SetRunSpinComplete(false);
    manager.SetTimeComplete(RES_MANAGER_HIRE::FREE);
    struct Step {
        engine::Ticks local;
        bool reset;
    };
    for (auto [local, reset] : std::initializer_list<Step>{
             {At(2026, 3, 2, 10), false},  // set back a week: today's counts stay
             {At(2026, 3, 2, 23, 59, 59), false},
             {At(2026, 3, 3, 0, 0, 0), true},  // this clock's next midnight
             {At(2026, 3, 3, 12), false},
         }) {
        world().clock().SetLocal(local);
        EXPECT_EQ(spin.Init(), reset) << "spin " << engine::ToDateTime(local).day;
        EXPECT_EQ(manager.Init(), reset) << "manager " << engine::ToDateTime(local).day;
    }
    EXPECT_EQ(spin.remainCount(), 3);
    EXPECT_EQ(manager.currentCount, 0);
}

// ---- Option counters ----

TEST_F(UserRecordsTest, StarPricesRiseByFiveUpTo25AndResetNextDay) {
    UserOptionData& option = *app->UserOption();
    SetLocal(2026, 3, 2, 10);
    std::vector<int> bear, doubling;
    for (int use = 0; use < 6; ++use) {
        // Init runs before every use, yet within a day it must keep the raised price. Only then
        // does the list climb 5, 10, 15, 20, 25 and stay at 25, where a sixth step would give 30.
        option.InitBearStar();
        option.InitResultDoubleCoinStar();
        bear.push_back(option.currentBear_Star);
        doubling.push_back(option.currentResultDoubleCoin_Star);
        option.AddBearStar();
        option.AddResultCoinDoubleStar();
    }
    EXPECT_EQ(bear, (std::vector<int>{5, 10, 15, 20, 25, 25}));
    EXPECT_EQ(doubling, bear);
    SetLocal(2026, 3, 3, 0, 0, 1);
    // Only the bear price is initialised on the new day, so the coin price still shows yesterday's
    // 25.
    option.InitBearStar();
    EXPECT_EQ(option.currentBear_Star, 5);
    EXPECT_EQ(option.currentResultDoubleCoin_Star, 25) << "each price resets at its own Init";
}

TEST_F(UserRecordsTest, FreeBlueStarVideosAreCountedPerDay) {
    UserOptionData& option = *app->UserOption();
    SetLocal(2026, 3, 2, 10);
    option.InitFreeBlueStar();
    int shown = 0;
    // The bound of 10 ends the loop even if the daily limit never takes hold; the count check
    // below then fails instead of the test hanging.
    while (option.IsCanShowFreeBlueStarAds() && shown < 10) {
        option.AddFreeBlueStarCount();
        // Calling Init again on the same day must not clear the count, or the limit of 5 would
        // never be reached.
        option.InitFreeBlueStar();
        ++shown;
    }
    EXPECT_EQ(shown, 5) << "the remote default";
    SetLocal(2026, 3, 3, 0, 0, 0);
    option.InitFreeBlueStar();
    EXPECT_TRUE(option.IsCanShowFreeBlueStarAds()) << "reset at the stored midnight";
}

TEST_F(UserRecordsTest, PlaylistEditsKeepEachTrackOnce) {
    UserOptionData& option = *app->UserOption();
    // An absent list is not the same as an empty one: it stands for every track. AddBgm(3) first
    // fills in 1, 2, 3 and then finds 3 already there.
    option.bgmList.reset();
    option.AddBgm(3);
    EXPECT_EQ(*option.bgmList, (std::vector<int>{1, 2, 3})) << "an absent list starts as every track";
    EXPECT_TRUE(option.IsBgmSelectedAll());
    option.SubtractionBgm(2);
    // Track 7 is not in the list, so taking it out changes nothing.
    option.SubtractionBgm(7);
    EXPECT_FALSE(option.IsBgmSelectedAll());
    option.AddBgm(2);
    // The second add is ignored. Track 2 was removed before, so it comes back at the end and the
    // order becomes 1, 3, 2.
    option.AddBgm(2);
    EXPECT_EQ(*option.bgmList, (std::vector<int>{1, 3, 2}));
    EXPECT_TRUE(option.CheckBgmSelected(3));
    option.AllClearBgmList();
    EXPECT_FALSE(option.CheckBgmSelected(3));
    // After clearing, the list is present but empty. Were it absent, the next edit would start
    // from every track again.
    EXPECT_TRUE(option.bgmList && option.bgmList->empty());
}

// ---- Attribution milestones ----

TEST_F(UserRecordsTest, AttributionMilestonesWithin24HoursAnd7Days) {
    AppsFlyerEvent_tarvell& counters = *app->UserAppsFlyerEvent();
    // The milestone windows are measured from this time, so the steps below set the clock relative
    // to it.
    const engine::Ticks start = counters.checkStartTime;
    ASSERT_EQ(start, AppManager::Now()) << "set when the user record was made";

    counters.CheckFirstOpen();
    // The second call has to send nothing, as the first open is reported once.
    counters.CheckFirstOpen();
    EXPECT_EQ(SentAttribution(), (std::vector<int>{188}));
    EXPECT_TRUE(EncryptedPrefs::GetPrefsDataString(UserStore::UserInfoKey)) << "the first open saves";

    struct Step {
        double hours;  // since the first start
        int plays;     // play count reached
        std::vector<int> sent;
    };
    // A milestone depends on both the count and the hours since the start. The tenth play at 23
    // hours still falls in the first 24, and the fiftieth at 167 hours within seven days, but at
    // exactly 168 hours (7 * 24) the window is closed.
    for (const Step& s : std::vector<Step>{
             {0, 1, {190, 191}},  // first play and the first of 24 hours
             {1, 4, {}},
             {2, 5, {192}},
             {23, 10, {193}},
             {49, 20, {197}},
             {167, 50, {198}},
             {168, 70, {}},  // seven days have passed
         }) {
        world().clock().SetLocal(start + engine::Ticks(s.hours * double(engine::kTicksPerHour)));
        // Cleared after each clock change, so that each row sees only the events sent by its own
        // plays. The plays are added one at a time, so the counts in between are passed through as
        // well.
        attribution->sent.clear();
        while (counters.playCount < s.plays) counters.AddPlayCount();
        EXPECT_EQ(SentAttribution(), s.sent) << s.plays << " plays after " << s.hours << " h";
    }

    // The clock returns to the start because clears have windows of their own, whatever the play
    // count has reached.
    world().clock().SetLocal(start);
    attribution->sent.clear();
    for (int clear = 0; clear < 3; ++clear) counters.AddClearCount();
    EXPECT_EQ(SentAttribution(), (std::vector<int>{194, 195}));
    // Exactly 24 hours is already outside the first window. Clears 4 to 10 are added here, so the
    // fifth sends nothing and one event remains for the whole run.
    world().clock().SetLocal(start + 24 * engine::kTicksPerHour);
    attribution->sent.clear();
    while (counters.clearCount < 10) counters.AddClearCount();
    EXPECT_EQ(SentAttribution(), (std::vector<int>{200})) << "the fifth clear came after 24 hours";

    attribution->sent.clear();
    counters.CompleteDownLoadAssetBundle();
    // Repeating the completed download sends no second event.
    counters.CompleteDownLoadAssetBundle();
    EXPECT_EQ(SentAttribution(), (std::vector<int>{189}));
}

}  // namespace
}  // namespace test
