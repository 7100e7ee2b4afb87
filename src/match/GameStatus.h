#pragma once

// The states of the match controller. The numbers are stored (the suspended match, the analytics) and compared
// by the card engine, so they never change.
enum class GAME_STATUS : int {
    NONE = 0,  // before the first state; never set
    PREPLAY = 1,
    GAMESTART = 2,
    CARDMOVING = 3,
    GAMEPLAY = 4,
    PAUSE = 5,
    CARD_DIRECT = 6,
    EALRYRESULT = 7,
    RESULT = 8,
    LOBBY = 9,
    MENU_PURCHASE = 10,
    MATCHGAMESTART = 11,
    MATCHGAMEPLAY = 12,
    MATCHGAMERESULT = 13,  // never set
};

constexpr int kGameStatusCount = 14;
