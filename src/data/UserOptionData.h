#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "data/CardRecords.h"
#include "data/UserEnums.h"
#include "framework/JsonHelper.h"

// Settings and purchase flags. Saved under "U2"; some of its keys are digits only ("10" to "19").
struct UserOptionData {
    VT_JSON_RECORD(UserOptionData);

    bool bgm = true;
    bool effect = true;
    AppLanguage language = AppLanguage::KOR;
    CardPos card_pos = CardPos::Left;
    GameMode game_mode = GameMode::One;
    bool hasNoAdsItem = false;  // any purchase: no banners or interstitials
    bool isLocalNotiOn = false;
    bool hasAdsSkip = false;
    bool confirmPolicy = false;
    bool hasEvent03 = false;
    bool hasEvent04 = false;
    bool voice = true;
    std::optional<std::vector<int>> bgmList;  // lobby playlist (track ids)
    bool hasChristmas01 = false;
    bool hasChristmas02 = false;
    int64_t resultdoublecoin_star_refresh = 0;  // local ticks of the next price reset
    int currentResultDoubleCoin_Star = 0;       // 5 to 25
    int64_t bear_star_refresh = 0;              // local ticks of the next price reset
    int currentBear_Star = 0;                   // 5 to 25
    int currentUpdateIndex = 0;
    int64_t nextInitFreeBlueStarTime = 0;  // local ticks
    int64_t curretnFreeBlueStarCount = 0;  // free blue stars taken by video today
    bool autoSync = false;
};
