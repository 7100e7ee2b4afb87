#pragma once
#include "data/tables/TableEnums.h"  // AppLanguage, LUCKY_CARD_ITEM

// Enums stored in the user records. Their numbers are written into saves and cloud copies: never renumber.

// Side of the stock and waste.
enum class CardPos : int {
    Left = 0,
    Right = 1,
};

// A cell of the weekend event's new-card grid.
enum class IS_NEW_GET_GOLDCARD : int {
    NONE = 0,
    NEW = 1,    // found, not yet shown
    CHECK = 2,  // shown in the popup
};

// How the restaurant manager was last hired today.
enum class RES_MANAGER_HIRE : int {
    NONE = 0,
    FREE = 1,
    ADS = 2,
    STAR = 3,
};

// The account the cloud save is linked to.
enum class PLATFORM_KIND : int {
    NONE = 0,
    FACEBOOK = 1,
    GoogleGames = 2,
    GameCenter = 3,
    AppleLogin = 4,
};

// The 29 daily mission kinds, in the order of their fields in UserDailyMissionData.
enum class DAILY_MISSION : int {
    GET_COIN = 0,
    CONTINUE_WIN = 1,
    TIMEATTACK = 2,
    WINS_IN_A_ROW = 3,
    GET_STAR = 4,
    COMBO_RUN = 5,
    SHOW_ADS = 6,
    GAMEPLAY = 7,
    MENUOPEN = 8,
    MENUSHARE = 9,
    TOWERSHARE = 10,
    STATSHARE = 11,
    SHUFFLE_USE = 12,
    HINT_USE = 13,
    UNDO_USE = 14,
    GETSTAR_RESTAURANT = 15,
    PLAY_3CARD = 16,
    PLAY_1CARD = 17,
    CHANGE_CARDDECK = 18,
    TOUCH_GUEST = 19,
    VISIT_SHOP = 20,
    VISIT_MOREGAME = 21,
    VISIT_FANPAGE = 22,
    SAVE_DATA = 23,
    TABLE_CHANGE = 24,
    ONE_GAME_STAR = 25,
    NO_RETRY_WIN = 26,
    TOUCH_BEAR = 27,
    MAGIC_USE = 28,
};
inline constexpr int DAILY_MISSION_COUNT = 29;
