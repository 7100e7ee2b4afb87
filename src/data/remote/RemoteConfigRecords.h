#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/tables/TableEnums.h"
#include "engine/timing/Clock.h"
#include "framework/serial/JsonHelper.h"

// Records read from the remote configuration tree. JSON keys are the member names unless a comment says
// otherwise.

// A store's timed reward: what it pays, how much, and how often.
struct RESTAURANT_CONFIG {
    VT_JSON_RECORD(RESTAURANT_CONFIG);
    COOK_STORE_REWARD_TYPE _rewardType = COOK_STORE_REWARD_TYPE::STAR;  // key "type"
    int _rewardStar = 0;                                                // key "star"
    int _coolTime = 0;                                                  // key "time"; minutes
};

// One ribbon level of a store.
struct CRibbonData {
    VT_JSON_RECORD(CRibbonData);
    int star = 0;  // the level's cost in stars
    int coin = 0;  // the level's coin bonus
};

struct DBLuckyBonus {
    VT_JSON_RECORD(DBLuckyBonus);
    int id = 0;
    int count = 0;
    int rate = 0;
};

struct DBLuckyCardRate {
    VT_JSON_RECORD(DBLuckyCardRate);
    int id = 0;
    int card_rate = 0;
    int win_rate = 0;
};

// The lucky card's retry cost and its bonus and card rates, by id of the table rows they overwrite.
struct DBLuckySetting {
    VT_JSON_RECORD(DBLuckySetting);
    int SpinCost = 0;
    std::vector<DBLuckyBonus> BonusList;
    std::vector<DBLuckyCardRate> CardRateList;
};

enum class MAILBOX_ITEM : int { COIN = 0, STAR = 1, UNDO = 2, HINT = 3, SHUFFLE = 4, MAGIC = 5, BLUESTAR = 6 };

// A date-time of the tree: text as the tables write it ("2026-03-01T00:00:00"), read as local wall-clock ticks.
struct RemoteDateTime {
    engine::Ticks ticks = 0;
    friend auto operator<=>(const RemoteDateTime&, const RemoteDateTime&) = default;
};

// A mail of the mailbox: a gift for all players or for the listed accounts, within a period.
struct MailBox {
    VT_JSON_RECORD(MailBox);
    RemoteDateTime DtStart;
    RemoteDateTime DtEnd;
    int MailBoxId = 0;                                // rises with every new mail
    std::optional<std::vector<std::string>> UserIds;  // "All" first, or the account ids it is for
    std::vector<MAILBOX_ITEM> ItemIds;
    std::vector<int> ItemCnt;  // the count of the item at the same position

    // Against the player's claimed mail id, the local clock and the player's account ids (game services and
    // social network), as they stand now.
    bool IsValidMail() const;
    bool IsValidMail(int claimedMailBoxId, engine::Ticks now, const std::string& gameServiceId,
                     const std::string& socialId) const;
};

// The star price of keeping a winning streak: a start value by the streak's length, doubled (by `increase`)
// for every keep already bought, capped at `max`. Compiled in; no remote key sets it.
struct CWinsInaRowKeep {
    int one = 25;
    int two = 50;
    int three = 75;
    int four = 100;
    int five = 125;
    int increase = 2;
    int max = 800;

    // For the player's streak and keeps bought so far (UserPlayData).
    int GetStartValue() const;
    int GetStartValue(int winningStreak, int keepCount) const;
};
