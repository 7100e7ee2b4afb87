#pragma once
#include <cstdint>

#include "data/ProductKinds.h"
#include "data/UserEnums.h"
#include "framework/JsonHelper.h"

// Attendance and event packages. Saved under "U7".
struct UserEventData {
    VT_JSON_RECORD(UserEventData);

    int attendGroupID = 0;  // attendance table group, from 1
    int attendCount = 0;    // days claimed in the group, at most 15
    int attendLastDay = 0;  // local day of the year of the last claim
    EVENT_PACKAGE_ID eventPackage_MaxId = EVENT_PACKAGE_ID::NONE;
    EVENT_PACKAGE_ID eventPackage_CurrentId = EVENT_PACKAGE_ID::NONE;
    int64_t eventPackage_ExpireTime = 0;  // local ticks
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

    // Written under "remainCount" and ignored when read.
    int remainCount() const { return limitCount - currentCount - currentAdsCount; }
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
};
