#pragma once
#include <cstdint>
#include <string>

#include "data/tables/CardRecords.h"

// The record of a match start, sent as "game_start".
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
