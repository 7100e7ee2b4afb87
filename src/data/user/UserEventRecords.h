#pragma once
#include <cstdint>

#include "data/tables/ProductKinds.h"
#include "data/user/UserEnums.h"
#include "framework/serial/JsonHelper.h"

// Attendance and event packages. Saved under "U7".
struct UserEventData {
    VT_JSON_RECORD(UserEventData);

    int attendGroupID = 0;  // attendance table group, from 1
    int attendCount = 0;    // days claimed in the group, at most 15
    int attendLastDay = 0;  // local day of the year of the last claim
    EVENT_PACKAGE_ID eventPackage_MaxId = EVENT_PACKAGE_ID::NONE;
    EVENT_PACKAGE_ID eventPackage_CurrentId = EVENT_PACKAGE_ID::NONE;
    int64_t eventPackage_ExpireTime = 0;  // local ticks

    static constexpr int ATTEND_COUNT_MAX = 15;

    // ---- Attendance; days are told apart by the local day of the year only ----
    // Group 1 at the least; after a full board, on a new day, the next group of the attendance table (when it
    // has one) starts from 0.
    void InitAttend();
    int GetAttendGroupID();
    // Today's claim is open (InitAttend first).
    bool IsAttendReward();
    bool IsFinishAttendRewardAll() const { return attendCount > ATTEND_COUNT_MAX - 1; }
    // Records a claim today.
    void SetAttendCount(int attend_count);
    bool CheckAttendAllComplete() const { return true; }

    // ---- Event packages ----
    // The next package to offer once the current offer has expired: the first of the package table, in table
    // order, above the highest offered so far whose terms and buyer status hold; NONE when none does (or while an
    // offer still runs).
    EVENT_PACKAGE_ID GetNewOpenEventPackageIdCheck() const;
    // No package on offer, or its offer ended.
    bool IsEventPackageExpire() const;
    void SetEventPackage_MaxId(int id) { eventPackage_MaxId = static_cast<EVENT_PACKAGE_ID>(id); }
    void SetEventPackage_CurrentId(int id) { eventPackage_CurrentId = static_cast<EVENT_PACKAGE_ID>(id); }
    void SetEventPackage_CurrentExpireTime(int64_t ticks) { eventPackage_ExpireTime = ticks; }
    void InitEventPackageEditor() {
        eventPackage_CurrentId = EVENT_PACKAGE_ID::NONE;
        eventPackage_ExpireTime = 0;
    }
};

// The lucky card. Saved under "U8"; the first load's migration creates it.
struct UserLuckyCardData {
    VT_JSON_RECORD(UserLuckyCardData);

    static constexpr int LUCKY_DURATION_TIME = 60;  // minutes
    static inline int LUCKY_STAR_COST = 50;         // stars of a paid retry; the remote configuration sets it

    int freeLastDay = 0;     // local day of the year of the day's first spin
    int64_t finishTime = 0;  // local ticks
    int cardID = 0;          // deck id
    LUCKY_CARD_ITEM luckyItem = LUCKY_CARD_ITEM::None;
    int itemCount = 0;
    int daySpinCount = 0;
    // The full local date (days since 0001-01-01) of the day's first spin. The day of the year alone calls a date a
    // year later the same day, and a clock set back over midnight a new one; saves from before it hold 0.
    int freeLastDate = 0;

    // Stores the slot's result; the card runs LUCKY_DURATION_TIME minutes from now. The day's first spin (while it
    // is free) starts the day's count.
    void SetLuckyCardItem(int card_id, LUCKY_CARD_ITEM item, int item_count);
    // No card running and no spin yet today.
    bool IsLuckySpinFree() const;
    // The next spin costs LUCKY_STAR_COST stars: not free and exactly one spin today.
    bool IsLuckySpinCharge() const;
    bool IsLuckyRewardItem(int user_card_id) const;
    bool IsLuckyCardApplying() const;
    // The end of the running card. One stored more than a day ahead comes from a clock that ran ahead and was set
    // back: it ends LUCKY_DURATION_TIME minutes from now instead of running for as long as the clock moved.
    int64_t FinishTime() const;
    // Writes that bound back into the record; true when it changed.
    bool BringBackFinishTime();
    void InitLucyCard() {}
};

// Lucky roulette counters. Saved under "U10".
struct UserLuckySpin {
    VT_JSON_RECORD(UserLuckySpin);

    int64_t nextInitTime = 0;  // local ticks of the next daily reset
    int limitCount = 0;        // spins a day
    int currentCount = 0;      // paid spins today
    int firstFree = 0;         // spins ever; 0 means the first spin is free
    int totalSpinCount = 0;
    int currentAdsCount = 0;  // video spins today
    bool firstShow = false;

    // Written under "remainCount" and ignored when read. Stored counts may be anything; the answer saturates.
    int remainCount() const;

    static constexpr int kDailySpinLimit = 3;
    // The first spin the tower's current menu allows to be introduced.
    static constexpr int kFirstShowMenuId = 6;

    // At the first call after the next local midnight the day's counts start again; true when it did.
    bool Init();
    bool IsCanSpin() const;
    void SetRunSpinComplete(bool isAds);
    // Once, when the tower's current menu is kFirstShowMenuId or later; marks it shown.
    bool IsFirstShow();
    bool IsFirstFree() const { return firstFree <= 0; }
    // Today's video spin is not yet taken.
    bool IsDailyFree() const { return currentAdsCount == 0; }
};

// Restaurant-manager hires. Saved under "U11"; its keys repeat the "LS" prefix of the lucky spin.
struct UserResManager {
    VT_JSON_RECORD(UserResManager);

    int64_t nextInitTime = 0;
    int currentCount = 0;  // free or star hires today
    int firstFree = 0;     // hires ever; 0 means the first hire is free
    int totalManagerHire = 0;
    int64_t pointUpTime = 0;  // local ticks at which the manager's coin doubling ends
    int adsCount = 0;         // video hires today
    RES_MANAGER_HIRE hireKind = RES_MANAGER_HIRE::NONE;
    bool firstShow = false;

    static constexpr int kFirstShowMenuId = 3;

    // At the first call after the next local midnight the day's hires start again; true when it did.
    bool Init();
    // The manager's coin doubling runs.
    bool IsValidatePointUpTime() const;
    void InitPointUpTime() { pointUpTime = 0; }
    // Extends the doubling, from its end while it runs, else from now.
    void SetPointUpTime(int64_t min);
    void SetPointUpDelayTime(float sec);
    void SetTimeComplete(RES_MANAGER_HIRE kind);
    bool IsFirstShow();
    bool IsFirstFree() const { return firstFree <= 0; }
    bool IsDailyFree() const { return true; }
};

// Attribution milestone counters. Saved under "U12".
struct AppsFlyerEvent_tarvell {
    VT_JSON_RECORD(AppsFlyerEvent_tarvell);

    bool firstOpen = false;
    bool dataLoadComplete = false;
    bool fisrtPlay = false;
    int64_t checkStartTime = 0;  // local ticks of the first start
    int playCount = 0;
    int clearCount = 0;

    // Sets checkStartTime to now (local) while it is 0.
    void Init();
    // The install milestones. Each sends its attribution events; all but CompleteDownLoadAssetBundle save every
    // time, that one when it acts.
    void CheckFirstOpen();
    void CompleteDownLoadAssetBundle();
    // A match started (retries too).
    void AddPlayCount();
    // A won result confirmed.
    void AddClearCount();
};
