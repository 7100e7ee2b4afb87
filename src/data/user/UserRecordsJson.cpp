// The stored keys of the user records, in their written order. The user-info tree is also the cloud-save
// payload, so keys and order are part of the stored format: never rename or reorder.
#include "data/user/UserInfoData.h"
#include "data/user/UserSystemData.h"
#include "framework/serial/JsonRecord.h"

// The root of the tree: each U key holds one section as an object of its own, so keys need to be
// unique only within their section. A member may be renamed in C++ as long as its key string stays
// the same.
VT_JSON_FIELDS(UserInfoData, VT_FIELD("uid", uid), VT_FIELD("U0", version), VT_FIELD("U1", item),
               VT_FIELD("U2", option), VT_FIELD("U3", playData), VT_FIELD("U4", cookData), VT_FIELD("U5", mainMission),
               VT_FIELD("U6", dailyMission), VT_FIELD("U7", eventData), VT_FIELD("U8", luckyCard),
               VT_FIELD("U9", weekendEvent), VT_FIELD("U10", luckySpin), VT_FIELD("U11", resManager),
               VT_FIELD("U12", appsFlyerEvent));

VT_JSON_FIELDS(UserItemData, VT_FIELD("UI0", totalCoin), VT_FIELD("I0", coin), VT_FIELD("I1", star),
               VT_FIELD("I2", hint), VT_FIELD("I3", undo), VT_FIELD("I4", shuffle), VT_FIELD("I5", cardOwnDeck),
               VT_FIELD("I6", currentCardDeck), VT_FIELD("I7", tableOwn), VT_FIELD("I8", currentTable),
               VT_FIELD("I9", eventCoin), VT_FIELD("I10", magic), VT_FIELD("I11", _spinPointDoubleTime),
               VT_FIELD("I12", _blueStar));

// "10" to "19" carry no letter; they live in this object only, so they collide with nothing.
VT_JSON_FIELDS(UserOptionData, VT_FIELD("O1", bgm), VT_FIELD("O2", effect), VT_FIELD("O3", language),
               VT_FIELD("O4", card_pos), VT_FIELD("O5", game_mode), VT_FIELD("O6", hasNoAdsItem),
               VT_FIELD("O7", isLocalNotiOn), VT_FIELD("O8", hasAdsSkip), VT_FIELD("O9", confirmPolicy),
               VT_FIELD("10", hasEvent03), VT_FIELD("11", hasEvent04), VT_FIELD("12", voice), VT_FIELD("13", bgmList),
               VT_FIELD("14", hasChristmas01), VT_FIELD("15", hasChristmas02),
               VT_FIELD("16", resultdoublecoin_star_refresh), VT_FIELD("17", currentResultDoubleCoin_Star),
               VT_FIELD("18", bear_star_refresh), VT_FIELD("19", currentBear_Star), VT_FIELD("O10", currentUpdateIndex),
               VT_FIELD("O11", nextInitFreeBlueStarTime), VT_FIELD("O12", curretnFreeBlueStarCount),
               VT_FIELD("O99", autoSync));

// These entries sit in the list under "P10" and use the member names, underscore included, as
// their keys.
VT_JSON_FIELDS(PlayCountGraph, VT_FIELD("_dateTime", _dateTime), VT_FIELD("count", count));

// The order here is the written one and differs from the struct, where tutorialItemsGiven follows
// tutorialIndex. "P98" and "P99" stand apart from the running numbers; a record without them
// leaves both indexes at 100.
VT_JSON_FIELDS(UserPlayData, VT_FIELD("P1", winningStreak), VT_FIELD("P2", bestWinningStreak),
               VT_FIELD("P3", totalGameCount), VT_FIELD("P4", winGameCount), VT_FIELD("P5", bestCoinCount),
               VT_FIELD("P6", totalGameTime), VT_FIELD("P7", bestWinTime), VT_FIELD("P8", avgWinTime),
               VT_FIELD("P9", dailyRewardTime), VT_FIELD("P10", playCountGraph), VT_FIELD("P11", isReviewComplete),
               VT_FIELD("P12", reviewOpenTime), VT_FIELD("P13", tutorialIndex), VT_FIELD("P14", total3CardGameCount),
               VT_FIELD("P15", weekend_event_complete), VT_FIELD("P16", winsinarowKeepCount),
               VT_FIELD("P17", tutorialItemsGiven), VT_FIELD("P98", newbie_one), VT_FIELD("P99", newbie_three));

// collected and is_read have separate keys from param, so each can be absent from a record without
// shifting the others.
VT_JSON_FIELDS(UserGuestCollectData, VT_FIELD("GC1", collected), VT_FIELD("GC2", is_read), VT_FIELD("GC3", param));

// There never was a "CS1".
VT_JSON_FIELDS(UserStoreData, VT_FIELD("CS0", storeId), VT_FIELD("CS2", ribbonLevel));

// clearStoreTime is stored under its full name, in the place where the numbering skips "C2".
VT_JSON_FIELDS(UserCookData, VT_FIELD("C1", clearMenu), VT_FIELD("clearStoreTime", clearStoreTime),
               VT_FIELD("C3", collectGuest), VT_FIELD("C4", storeData), VT_FIELD("C5", themeID),
               VT_FIELD("C6", owedMenuReward), VT_FIELD("C7", owedStoreReward));

// No key strings are given here, so the member names themselves are the stored keys: renaming
// category, count or missionData in C++ would change the saved format.
VT_JSON_MEMBERS(CMainMissionData, category, count, missionData);

// "M3" keeps the played seconds with their fraction, not the minutes derived from them, so a part
// of a minute carries over to the next run.
VT_JSON_FIELDS(UserMainMissionData, VT_FIELD("M1", missionData), VT_FIELD("M2", _appRunningDayTime),
               VT_FIELD("M3", _appRunningTime));

// Attendance uses "E1" to "E3" and the event package "E4" to "E6"; a new field needs a number
// after these.
VT_JSON_FIELDS(UserEventData, VT_FIELD("E1", attendGroupID), VT_FIELD("E2", attendCount), VT_FIELD("E3", attendLastDay),
               VT_FIELD("E4", eventPackage_MaxId), VT_FIELD("E5", eventPackage_CurrentId),
               VT_FIELD("E6", eventPackage_ExpireTime));

// freeLastDay and freeLastDate are two separate values under "LC1" and "LC7"; mixing up the
// similar names would load one into the other.
VT_JSON_FIELDS(UserLuckyCardData, VT_FIELD("LC1", freeLastDay), VT_FIELD("LC2", finishTime), VT_FIELD("LC3", cardID),
               VT_FIELD("LC4", luckyItem), VT_FIELD("LC5", itemCount), VT_FIELD("LC6", daySpinCount),
               VT_FIELD("LC7", freeLastDate));

// Member names serve as keys here as well, so the numbered combination and getReward members must
// keep their exact spelling.
VT_JSON_MEMBERS(WeekendEventData, startTicks, endTicks, combination1, combination2, combination3, combination4,
                getReward1, getReward2, getReward3, getReward4, addedK, isNewGetCardList);

// The numbers jump from "WE3" to "WE9". Closing the gap would leave the isInit of existing records
// unread.
VT_JSON_FIELDS(UserWeekendEvent, VT_FIELD("WE1", firstData), VT_FIELD("WE2", secondData),
               VT_FIELD("WE3", currentDataIndex), VT_FIELD("WE9", isInit));

// remainCount is the one entry that goes through VT_GETTER, and it carries its plain name instead
// of an LS number.
VT_JSON_FIELDS(UserLuckySpin, VT_FIELD("LS1", nextInitTime), VT_FIELD("LS2", limitCount), VT_FIELD("LS3", currentCount),
               VT_FIELD("LS4", firstFree), VT_FIELD("LS5", totalSpinCount), VT_FIELD("LS6", currentAdsCount),
               VT_FIELD("LS7", firstShow), VT_GETTER("remainCount", remainCount));

// The LS keys are the same strings as in UserLuckySpin but mean other things: "LS2" is limitCount
// there and currentCount here. They do not clash because the two records are separate objects,
// under "U10" and "U11".
VT_JSON_FIELDS(UserResManager, VT_FIELD("LS1", nextInitTime), VT_FIELD("LS2", currentCount), VT_FIELD("LS3", firstFree),
               VT_FIELD("LS4", totalManagerHire), VT_FIELD("LS5", pointUpTime), VT_FIELD("LS6", adsCount),
               VT_FIELD("LS7", hireKind), VT_FIELD("LS8", firstShow));

// The odd spellings of the type and of fisrtPlay stay in the code; the store sees only the AE
// keys.
VT_JSON_FIELDS(AppsFlyerEvent_tarvell, VT_FIELD("AE1", firstOpen), VT_FIELD("AE2", dataLoadComplete),
               VT_FIELD("AE3", fisrtPlay), VT_FIELD("AE4", checkStartTime), VT_FIELD("AE5", playCount),
               VT_FIELD("AE6", clearCount));

// UserInfoData has no entry for this record, so it is not a section of the user-info tree.
VT_JSON_FIELDS(UserSystemData, VT_FIELD("US0", syncPlatform), VT_FIELD("US1", syncID), VT_FIELD("US2", mailBoxId),
               VT_FIELD("US3", fbShare), VT_FIELD("US4", isGpgsSingInNo), VT_FIELD("US5", showThemePopup),
               VT_FIELD("US6", newBgmList));
