#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "data/tables/CardRecords.h"
#include "data/user/UserEnums.h"
#include "framework/serial/JsonHelper.h"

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

    // A new player's options: sounds on, `language`, notifications on, stock on the right, one-card draw.
    static UserOptionData NewUser(AppLanguage language);

    // ---- The lobby playlist ----
    // An absent list becomes every track of the music table, in table order (nothing without the table).
    void CheckBgmList();
    // Adds a track once; SubtractionBgm drops its first occurrence.
    void AddBgm(int id);
    void SubtractionBgm(int id);
    void AllClearBgmList();
    bool CheckBgmSelected(int id) const;
    // The list holds as many tracks as the music table has rows.
    bool IsBgmSelectedAll() const;

    // ---- Day-bound counters; each Init resets at the first call after the next local midnight ----
    void InitFreeBlueStar();
    void AddFreeBlueStarCount() { ++curretnFreeBlueStarCount; }
    // Fewer free blue stars taken today than the remote "FreeBlueStarAdsCount".
    bool IsCanShowFreeBlueStarAds() const;
    // The star prices of doubling the result coins and of the bear bonus: 5 after a reset, 5 more for every use of
    // the day, at most 25.
    void InitResultDoubleCoinStar();
    void AddResultCoinDoubleStar();
    void InitBearStar();
    void AddBearStar();
    static constexpr int kStarPriceStep = 5;
    static constexpr int kStarPriceMax = 25;

    void SetCurrentUpdateIndex(int index) { currentUpdateIndex = index; }
};
