#pragma once
#include <string>
#include <vector>

#include "data/tables/ProductKinds.h"
#include "data/tables/TableEnums.h"
#include "data/tables/TableValues.h"
#include "framework/serial/JsonHelper.h"

// Rows of the text, reward, mission, shop, tutorial, music and deal tables. Members are the file's keys, in the
// file's order. Properties named Text, Name, Desc and Title answer the current language (DataManager::LanguageCode).

struct ExportGameText {
    VT_JSON_RECORD(ExportGameText);
    std::string id;
    LanguageTexts text;

    const std::string& Text() const;
};

// The cook texts' file has the game texts' rows.
using ExportCookText = ExportGameText;

// ---- Daily reward, attendance, lucky games, weekend event ----

struct ExportDailyReward {
    VT_JSON_RECORD(ExportDailyReward);
    int id = 0;  // a DAILY_KIND value
    std::string name;
    int count = 0;
    int rate = 0;  // weight
};

struct ExportAttendReward {
    VT_JSON_RECORD(ExportAttendReward);
    enum class RewardType : int {
        None = 0,
        Coin = 1,
        Star = 2,
        Hint = 3,
        Undo = 4,
        Shuffle = 5,
        ItemSet = 6,
        CardDeck = 7,
        Magic = 8,
        BlueStar = 9,
    };

    int id = 0;
    int gid = 0;
    int day = 0;
    RewardType reward = RewardType::None;
    int count = 0;
    int tid = 0;  // the deck of a CardDeck reward
};

struct ExportLuckyBonus {
    VT_JSON_RECORD(ExportLuckyBonus);
    int id = 0;
    LUCKY_CARD_ITEM item = LUCKY_CARD_ITEM::None;
    int count = 0;
    int rate = 0;  // weight
};

struct ExportLuckyCardRate {
    VT_JSON_RECORD(ExportLuckyCardRate);
    int id = 0;
    int card_rate = 0;  // percent
    int win_rate = 0;   // percent
};

// A gold card of the weekend event.
struct ExportWeekendEvent {
    VT_JSON_RECORD(ExportWeekendEvent);
    int id = 0;
    int gid = 0;
    int mid = 0;  // the menu whose icon the card shows
    int x = 0;
    int y = 0;
    int ypos = 0;
};

// ---- Missions ----

struct ExportMainMission {
    VT_JSON_RECORD(ExportMainMission);
    int category = 0;
    int id = 0;
    int count = 0;   // target
    int reward = 0;  // stars
};

struct ExportMainMissionTextData {
    VT_JSON_RECORD(ExportMainMissionTextData);
    int id = 0;
    LanguageTexts name;

    const std::string& Name() const;
};

// A record form of the mission names that no table loads.
struct ExportMainMissionText {
    VT_JSON_RECORD(ExportMainMissionText);
    int category = 0;
    std::string id;
    LanguageTexts name;

    const std::string& Name() const;
};

struct ExportDailyMission {
    VT_JSON_RECORD(ExportDailyMission);
    int id = 0;              // the daily mission kind 0 to 28
    std::vector<int> level;  // targets by level 0 to 3; overwritten from the remote configuration
};

// ---- Shop ----

// A shop product; `id` is the PURCHASE_KIND value.
struct ExportIAB {
    VT_JSON_RECORD(ExportIAB);
    int id = 0;
    std::string name;
    float price = 0;  // US dollars
    int price_kr = 0;
    int price_pellor = 0;
    int count = 0;  // quantity granted
};

struct ExportIABInfo {
    VT_JSON_RECORD(ExportIABInfo);
    int cardid = 0;
    int iabid = 0;  // the product
    LanguageTexts desc;

    const std::string& Desc() const;
};

struct ExportIABEventItem {
    VT_JSON_RECORD(ExportIABEventItem);
    enum class Item : int {
        None = 0,
        Coin = 1,
        Star = 2,
        Hint = 3,
        Undo = 4,
        Shuffle = 5,
        Card = 6,
        Table = 7,
        Magic = 8
    };

    int id = 0;
    EVENT_PACKAGE_ID eid = EVENT_PACKAGE_ID::NONE;
    Item item = Item::None;
    int item_id = 0;  // the deck or table id
    int count = 0;
};

// A timed package offer.
struct ExportIABEvent {
    VT_JSON_RECORD(ExportIABEvent);
    enum class TermsKind : int { None = 0, ClearStore = 1 };
    enum class IabStatus : int { None = 0, NoPlayer = 1, Payer = 2, NoCardPlayer = 3 };

    EVENT_PACKAGE_ID eid = EVENT_PACKAGE_ID::NONE;
    PURCHASE_KIND iab_id{};  // 0 when absent, as the file's reader leaves it
    float price = 0;
    int price_kr = 0;
    int time = 0;
    TermsKind terms = TermsKind::None;
    int terms_id = 0;
    IabStatus iab_status = IabStatus::None;
    int iab_terms_id = 0;
    int discount_percent = 0;

    // Linked by the loader: the event items of the same `eid`, in file order.
    std::vector<const ExportIABEventItem*> itemList;
};

// ---- Tutorials and help texts ----

struct ExportTutorial {
    VT_JSON_RECORD(ExportTutorial);
    int category = 0;
    int id = 0;
    int playable = 0;
    int round = 0;
    int item = 0;
};

struct ExportTutorialText {
    VT_JSON_RECORD(ExportTutorialText);
    int category = 0;
    int id = 0;
    LanguageTexts desc;

    const std::string& Desc() const;
};

struct ExportHowto {
    VT_JSON_RECORD(ExportHowto);
    int category = 0;
    int id = 0;
    std::string texture1;
    std::string texture2;
};

struct ExportHowtoText {
    VT_JSON_RECORD(ExportHowtoText);
    int category = 0;
    int id = 0;
    LanguageTexts title;
    LanguageTexts desc;

    const std::string& Title() const;
    const std::string& Desc() const;
};

struct ExportHowBackupText {
    VT_JSON_RECORD(ExportHowBackupText);
    int id = 0;
    int gid = 0;
    int num = 0;  // order in the group
    LanguageTexts desc;

    const std::string& Desc() const;
};

// The ribbon tour's texts have the backup tour's rows.
using ExportHowRibbonText = ExportHowBackupText;

// ---- Music, lucky spin, preset deals ----

// A lobby music track.
struct ExportBgmList {
    VT_JSON_RECORD(ExportBgmList);
    int id = 0;
    std::string name;
    int newBgm = 0;  // marks a newly added track
};

// A lucky-spin prize.
struct ExportLuckySpin {
    VT_JSON_RECORD(ExportLuckySpin);
    int id = 0;
    LUCKY_SPIN_REWARD item = LUCKY_SPIN_REWARD::HINT;
    int count = 0;
    int rate = 0;  // weight
};

// A preset deal; `Deck` is the deal text of the deal files.
struct ExportKlondike {
    VT_JSON_RECORD(ExportKlondike);
    int id = 0;
    int GameNo = 0;  // file number × 10000 + deal number
    std::string Deck;
};
