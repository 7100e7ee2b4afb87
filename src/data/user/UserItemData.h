#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/OrderedMap.h"
#include "framework/serial/JsonHelper.h"

// The wallet and possessions of the player. Saved under "U1" of the user-info tree.
struct UserItemData {
    VT_JSON_RECORD(UserItemData);

    // Base-theme coins plus the cost of every cleared base menu; -1 until first computed.
    int totalCoin = -1;
    // The coin purse of older records; it only seeds theme 0 of eventCoin.
    int coin = 0;
    int star = 0;
    int hint = 0;
    int undo = 0;
    int shuffle = 0;
    std::optional<std::vector<int>> cardOwnDeck;  // in order of gaining
    int currentCardDeck = 0;
    std::optional<std::vector<int>> tableOwn;
    int currentTable = 0;
    std::optional<OrderedMap<int, int>> eventCoin;  // restaurant theme id (0, 1000, 2000) to coins
    int magic = 0;
    int64_t _spinPointDoubleTime = 0;  // local ticks at which the coin-double boost ends; 0 none
    int _blueStar = 0;

    // A new player's wallet: theme 0 with no coins, 10 blue stars, deck 1 and table 1 owned and equipped.
    static UserItemData NewUser();

    // Creates eventCoin when absent; when it lacks theme 0, theme 0 takes the legacy purse.
    void InitEventCoin();
    bool IsCardDeckOwn(int id) const;
    bool IsTableOwnID(int id) const;

    // ---- Coins per theme. Amounts are not bounded below: the caller tests the balance before spending. ----
    // Adds to the theme's purse (creating it with `coin`); theme 0 also adds to totalCoin once that is computed.
    // A record without purses gets them first (InitEventCoin), so no gain is dropped.
    void AddCoin(int coin, int themeId);
    // 0 when the theme has no purse.
    int GetCoin(int themeId) const;
    void SetCoin(int coin, int themeId);

    // ---- The coin-double boost ----
    // Extend the boost's end by the amount, counted from the running end while the boost still runs, else from now.
    void SetDoublePointTime(int64_t minutes);
    void SetDoublePointTime(int minutes) { SetDoublePointTime(static_cast<int64_t>(minutes)); }
    void SetDoublePointTime(float seconds);
    // Now (local) is not later than the boost's end.
    bool IsCoinDouble() const;
    // 0 without a list.
    int CardDeckOwnCount() const { return cardOwnDeck ? static_cast<int>(cardOwnDeck->size()) : 0; }
    int TableOwnCount() const { return tableOwn ? static_cast<int>(tableOwn->size()) : 0; }
};
