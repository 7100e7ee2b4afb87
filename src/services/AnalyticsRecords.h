#pragma once
#include <cstdint>
#include <string>

#include "data/tables/CardRecords.h"

// The records the analytics events are built from. The card engine fills the two match records; the analytics
// manager turns them into events.

// A match start, sent as "game_start".
struct Firebase_Game_Start_Log {
    std::string play_key;
    std::string user_id;
    std::string start_dt;  // "yyyy-MM-dd HH:mm:ss UTC"
    int era = 0;
    int stage = 0;
    int Deck_No = 0;
    int PS = 0;
    int game_mode = 0;  // 1 one-card, 3 three-card
    int point_own = 0;
    std::string hand;  // "R" right-handed layout, else "L"
};

// The pending record of a match end, sent as "game_end".
struct Firebase_Game_Data {
    std::string play_key;
    int64_t end_dt = 0;  // UTC ticks
    int game_no = 0;
    int play_time = 0;  // whole seconds
    bool game_win = false;
    GameMode game_mode = GameMode::One;
    int get_point = 0;
    int own_point = 0;
    int get_star = 0;
    int total_action = 0;
    int item_magic = 0;
    int item_suffle = 0;
    int item_hint = 0;
    int item_undo = 0;
    int ad_gift = 0;
    bool ad_double = false;
};

// "game_end" as sent.
struct Firebase_Game_End_Log {
    std::string play_key;
    std::string user_id;
    std::string end_dt;
    int era = 0;
    int stage = 0;
    int Deck_No = 0;
    int PS = 0;
    int TS = 0;
    std::string complete;  // "C" won, "F" otherwise
    int game_mode = 0;
    int get_point = 0;
    int point_own = 0;
    int get_star = 0;
    int total_action = 0;
    int Item_M = 0;
    int Item_S = 0;
    int Item_H = 0;
    int Item_U = 0;
    int Ad_gift = 0;
    int Ad_pointdouble = 0;
    std::string hand;
};

// "buy_log" as sent.
struct Firebase_Buy_Log {
    std::string user_id;
    std::string crt_dt;
    std::string store_cd;
    std::string inapp_id;
    float price = 0;
    int era = 0;
    int stage = 0;
};

// Where stars and blue stars came from or went to ("in_out" of "currency_log"), sent by member name.
enum class Firebase_Currency_Type : int {
    stage = 0,
    restaurant_reward = 1,
    store_free_rv = 2,
    inapp = 3,
    deck = 4,
    table = 5,
    lucky_spin = 6,
    bravik = 7,
    achieve = 8,
    double_coin = 9,
    mission = 10,
    continue_win = 11,
    attendance = 12,
    daily = 13,
    coupon = 14,
    ribbon = 15,
    update = 16,
    share_fb = 17,
    menu_clear = 18,
    restaurant_clear = 19,
    bear = 20,
    ribbon_retry = 21,
    weekend = 22,
};

// Where an earned currency was placed ("placement" of the earn event).
enum class VIRTUALCURRENCY_PLACEMENT : int {
    game_clear = 0,
    game_clear_combo = 1,
    card_Effect = 2,
    card_package = 3,
    item_shop = 4,
    super_sale = 5,
    daily_mission = 6,
    achievement = 7,
    attend = 8,
    push = 9,
    restaurant = 10,
    weekend = 11,
    resmanager_refund = 12,
    menu_clear = 13,
    restaurant_clear = 14,
    special_package = 15,
    ultimate_package = 16,
};

// Whether an earned currency came with a purchase ("source").
enum class VIRTUALCURRENCY_SOURCE : int {
    free = 0,
    iap = 1,
};

// What a currency was spent on (the item name of the spend event).
enum class VIRTUALCURRENCY_SPEND_DESCRIPTION : int {
    card_purchase = 0,
    table_purchase = 1,
    ribbon_level1 = 2,
    ribbon_level2 = 3,
    ribbon_level3 = 4,
    hire_manager = 5,
    lucky_roulette = 6,
    keep_winsinarow = 7,
    ads_bear = 8,
    result_double = 9,
    ribbon_retry = 10,
};

// The member names, as the events carry them; empty for a value outside the enum.
const char* EnumName(Firebase_Currency_Type value);
const char* EnumName(VIRTUALCURRENCY_PLACEMENT value);
const char* EnumName(VIRTUALCURRENCY_SOURCE value);
const char* EnumName(VIRTUALCURRENCY_SPEND_DESCRIPTION value);
