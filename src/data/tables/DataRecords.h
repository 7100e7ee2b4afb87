#pragma once
#include <string>
#include <vector>

#include "data/tables/TableEnums.h"
#include "framework/core/PoolName.h"
#include "framework/serial/JsonHelper.h"

// Small value carriers kept with the game-data tables; other parts of the game build them.

// A sprite size.
struct Dimension {
    int x = 0;
    int y = 0;

    Dimension() = default;
    Dimension(int x, int y) : x(x), y(y) {}
    friend bool operator==(const Dimension&, const Dimension&) = default;
};

struct Cook_Store_Reward_Info {
    int count = 0;
    COOK_STORE_REWARD_TYPE type = COOK_STORE_REWARD_TYPE::STAR;
};

// The timed rewards of several stores added up by kind, kinds in the order first met.
struct Cook_Store_Total_Reward_Info {
    std::vector<Cook_Store_Reward_Info> data;

    void AddItem(COOK_STORE_REWARD_TYPE type, int count);
};

struct DailyPresentInfo {
    DAILY_KIND _kind = DAILY_KIND::JACKPOT;
    int _count = 0;
    int _rate = 0;

    DailyPresentInfo() = default;
    DailyPresentInfo(DAILY_KIND kind, int count, int rate) : _kind(kind), _count(count), _rate(rate) {}
};

// One step of a main-mission category, as the player's mission record keeps it.
struct MainMissionData {
    VT_JSON_RECORD(MainMissionData);
    int id = 0;
    int descCount = 0;  // target
    bool isReward = false;
    int category = 0;
    bool isComplete = false;

    MainMissionData() = default;
    MainMissionData(int category, int id, int count) : id(id), descCount(count), category(category) {}
};

// One scripted move of the first-game tutorial.
struct TutorialCard {
    POOL_NAME _poolName = POOL_NAME::FEEDBACK;
    int _cardNum = 0;
    TUTORIAL_POS_KIND _posKind = TUTORIAL_POS_KIND::NONE;
    int _lineNum = 0;

    TutorialCard() = default;
    TutorialCard(POOL_NAME poolName, int cardNum, TUTORIAL_POS_KIND posKind, int lineNum)
        : _poolName(poolName), _cardNum(cardNum), _posKind(posKind), _lineNum(lineNum) {}
};

// The picture and placement of a weekend gold card.
struct WeekCardInfo {
    std::string sprName;
    int x = 0;
    int y = 0;
    int ypos = 0;
};

// Preference key names of the user trees.
struct PrefsDefine {
    static constexpr const char* GameVersion = "GameVersion";
    static constexpr const char* UserInfo = "UserInfo";
    static constexpr const char* UserSystem = "UserSystem";
};
