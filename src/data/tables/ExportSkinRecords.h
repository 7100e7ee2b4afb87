#pragma once
#include <string>
#include <vector>

#include "data/tables/TableEnums.h"
#include "data/tables/TableValues.h"
#include "framework/serial/JsonHelper.h"

// Rows of the card-deck and table skin tables. Members are the file's keys, in the file's order.

// A card-deck skin; `sid` is the CARD_DECK_KIND value.
struct ExportCardDeck {
    VT_JSON_RECORD(ExportCardDeck);
    int sid = 0;
    std::string text_id;
    int sort = 0;
    int cost = 0;  // overwritten by the remote deck prices
    CARD_COST_KIND costkind = CARD_COST_KIND::NONE;
    int costValue = 0;  // the threshold or id the cost kind tests
    CARD_EFFECT_KIND kind = CARD_EFFECT_KIND::NONE;
    int effect = 0;  // overwritten by the remote deck coin bonuses
    CARD_BUFF_KIND buffKind = CARD_BUFF_KIND::NONE;
    int buffValue = 0;      // percent of menu discount while owned
    std::string limitdate;  // a date-time text; empty: no limit

    bool IsUserOwnCardDeck() const;
    // Whether the purchase condition of `costkind` is met (kinds without a condition: true).
    bool IsUnLock() const;
};

// How a deck draws its card faces. Colours are ints 0 to 255.
struct ExportCardDeckProperty {
    VT_JSON_RECORD(ExportCardDeckProperty);
    int mid = 0;
    int sid = 0;
    int rr = 0, rg = 0, rb = 0;  // RED rank colour
    int br = 0, bg = 0, bb = 0;  // BLACK rank colour
    float px = 0, py = 0;        // rank position
    int x = 0, y = 0;            // rank sprite size
    int number = 0;              // 2: the rank is printed twice
    int nindex = 0;
    float tenposx = 0;
    int acard = 0;
    int front = 0;
    int jqk = 0;
};

struct ExportCardDeckText {
    VT_JSON_RECORD(ExportCardDeckText);
    int sid = 0;
    LanguageTexts text;
    LanguageTexts desc;

    const std::string& Name() const;
    const std::string& NameEn() const;  // always English
    const std::string& Desc() const;
};

struct ExportCardReward {
    VT_JSON_RECORD(ExportCardReward);
    int id = 0;
    int sid = 0;  // the deck
    CARD_REWARD_KIND itemkind = CARD_REWARD_KIND::NONE;
    int itemValue = 0;
};

// A table skin; `sid` is the TABLE_KIND value, 1 to 16.
struct ExportTable {
    VT_JSON_RECORD(ExportTable);
    int sid = 0;
    int sort = 0;
    int cost = 0;
    CARD_COST_KIND costkind = CARD_COST_KIND::NONE;
    CARD_EFFECT_KIND kind = CARD_EFFECT_KIND::NONE;
    int effect = 0;
    CARD_BUFF_KIND buffKind = CARD_BUFF_KIND::NONE;
    int buffValue = 0;
    std::string limitdate;
};

// The colours of a table skin, each three ints 0 to 255 (red, green, blue).
struct ExportTableProperty {
    VT_JSON_RECORD(ExportTableProperty);
    int mid = 0;
    int sid = 0;
    int tr = 0, tg = 0, tb = 0;     // TABLE
    int dr = 0, dg = 0, db = 0;     // DROP
    int br = 0, bg = 0, bb = 0;     // BOT
    int ir = 0, ig = 0, ib = 0;     // ITEM
    int cr1 = 0, cg1 = 0, cb1 = 0;  // curtain 1
    int cr2 = 0, cg2 = 0, cb2 = 0;  // curtain 2
    int cr3 = 0, cg3 = 0, cb3 = 0;  // curtain 3
    int lr = 0, lg = 0, lb = 0;     // LOBBYICON
    int llr = 0, llg = 0, llb = 0;  // LOBBYLABEL
};

struct ExportTableText {
    VT_JSON_RECORD(ExportTableText);
    int sid = 0;
    LanguageTexts text;

    const std::string& Name() const;
    const std::string& NameEn() const;  // always English
};
