#pragma once
#include <string>
#include <vector>

#include "data/tables/TableEnums.h"
#include "data/tables/TableValues.h"
#include "framework/serial/JsonHelper.h"

// Rows of the restaurant tables ("JsonData/ExportCook…"). Members are the file's keys, in the file's order.
// Restaurant records name their texts by cook-text key (`text_id`, `desc_id`, `name_id`).

struct ExportCookStore;
struct ExportCookMenu;
struct ExportCookRibbon;
class CRecieveItem;

// A restaurant theme: 0 base, 1000 Halloween, 2000 Christmas.
struct ExportCookTheme {
    VT_JSON_RECORD(ExportCookTheme);
    int theme_id = 0;
    ThemeType type = ThemeType::Normal;
    // The period in which an Event theme is current, both ends included.
    TableDateTime sdate;
    TableDateTime edate;
    std::string res_bg;
};

// A restaurant of the tower.
struct ExportCookStore {
    VT_JSON_RECORD(ExportCookStore);
    int sid = 0;
    int theme = 0;
    std::string text_id;
    int unlock_id = 0;  // the store that must be cleared first; no such store: unlocked from the start
    COOK_STORE_REWARD_TYPE retype = COOK_STORE_REWARD_TYPE::STAR;
    int restar = 0;
    int retime = 0;  // minutes
    std::string res;
    std::string clerk;
    int ribbon_open_id = 0;  // the store that must be cleared before the ribbon plate opens; 0 none

    // Linked by the loader (rows of DataManager's lists; not in the file).
    ExportCookStore* unlockTarget = nullptr;
    std::vector<ExportCookMenu*> menuDataList;
    std::vector<ExportCookRibbon*> ribbonDataList;
    // Cached for the run; they only ever turn true.
    bool isClear = false;
    bool isUnlock = false;

    // The rules below read the player's records (through AppManager) and cache on this shared row.
    const std::string& Name() const;  // cook text of text_id
    // Open from the start without an unlock target, else once the target store is clear. A store that is
    // found locked is asked again next time.
    bool IsUnlock();
    // Unlocked and every menu bought (a store without menus counts as clear once unlocked).
    bool IsClear();
    // The player's ribbon level of this store; 0 without a player.
    int GetRibbonLevel() const;
    int MenuCount() const { return static_cast<int>(menuDataList.size()); }
    int MenuClearCount() const;
    // The highest unlocked menu (walked from the last).
    ExportCookMenu* CurrentCookMenu();
    // The bonus of every ribbon level the player has reached.
    int CurrentRibbonBonus() const;
    ExportCookRibbon* NextRibbonLevelData() const;
    // The store is clear and so is the store of ribbon_open_id (when not 0).
    bool IsRibbonPlateOpen();
    // Raises the player's ribbon level to `level` when the plate is open; never lowers it. The caller saves.
    bool SetRibbonLevel(int level);

private:
    // Set while this store's unlock is being settled: a chain of unlock ids that leads back to it cannot open.
    bool _settlingUnlock = false;
};

// One ribbon level of a store; `sid` 0 rows serve the stores that have none of their own.
struct ExportCookRibbon {
    VT_JSON_RECORD(ExportCookRibbon);
    int id = 0;
    int sid = 0;
    int level = 0;
    int cost = 0;   // stars to play this level
    int bonus = 0;  // coins added to every won match once reached
};

// A menu of a store.
struct ExportCookMenu {
    VT_JSON_RECORD(ExportCookMenu);
    // The dearest price a menu may have: thousands of times the shipped menus'. A cost outside 0 to this (a broken
    // table, a forged remote price) is no price at all: the menu is not sold.
    static constexpr int kMaxCost = 10'000'000;

    int mid = 0;
    int sid = 0;
    std::string text_id;
    std::string desc_id;
    int unlock_id = 0;  // the menu that must be cleared first
    int cost = 0;       // coins
    std::string res_icon;
    std::string res_detail;

    // Linked by the loader.
    ExportCookStore* menuStore = nullptr;
    ExportCookMenu* unlockTarget = nullptr;
    bool isClear = false;  // from the player's cook record, then set as the player buys the menu
    bool isUnlock = false;

    const std::string& Name() const;         // cook text of text_id
    const std::string& Description() const;  // cook text of desc_id
    ExportCookMenu* Prev() const { return unlockTarget; }
    // The menu that clearing this one opens.
    ExportCookMenu* Next() const;
    bool IsClear() const { return isClear; }
    void SetIsClear(bool value) { isClear = value; }
    // Open without an unlock target, else once the target is bought; cached once open.
    bool IsUnlock();
    // `cost` less the menu discount (DataManager::CookMenuSalePercent), the discount rounded half to even.
    int FinalCost() const;
    // Whether the cost is a price (0 to kMaxCost); a menu without one is never sold.
    bool HasPrice() const { return cost >= 0 && cost <= kMaxCost; }
    // The menu is for sale and the coins pay its price.
    bool Affordable(long long coins) const { return HasPrice() && coins >= FinalCost(); }
};

// A guest or staff figure.
struct ExportCookGuest {
    VT_JSON_RECORD(ExportCookGuest);
    enum class GenderType : int { None = 0, Male = 1, Female = 2, Neuter = 3 };
    enum class BuffKind : int { None = 0, TouchCoin = 1 };

    int id = 0;
    std::string name_id;
    std::string desc_id;
    int theme = 0;
    GenderType gender = GenderType::None;
    std::string res;
    int sort = 0;  // list order
    GuestKind kind = GuestKind::Normal;
    GUEST_COLLECT collect = GUEST_COLLECT::Normal;
    int collect_val = 0;  // the condition's threshold or id
    BuffKind buff = BuffKind::None;
    int buff_val = 0;

    const std::string& Name() const;         // cook text of name_id
    const std::string& Description() const;  // cook text of desc_id
    // The player's collect record of this guest exists and is collected.
    bool IsCollected() const;
    // No collect record yet, or one not yet read in the guest book.
    bool IsNewGuestOwner() const;
    // Marks the collect record read when there is one (the caller saves).
    void SetNewGuestOwner();
};

// A guest's line.
struct ExportCookGuestTalk {
    VT_JSON_RECORD(ExportCookGuestTalk);
    int id = 0;
    int theme = 0;
    TalkState state = TalkState::None;
    LanguageTexts text;

    const std::string& Text() const;
};

// A reward for clearing a store or a menu; `tid` 0 rows are the category's defaults.
struct ExportCookReward {
    VT_JSON_RECORD(ExportCookReward);
    enum class Category : int { Store = 1, Menu = 2 };
    enum class ItemType : int {
        None = 0,
        Hint = 1,
        Undo = 2,
        Shuffle = 3,
        Magic = 4,
        Star = 5,
        BlueStar = 6,
        Card = 9
    };

    int id = 0;
    Category cate{};  // 0 when absent, as no category
    int tid = 0;
    ItemType item = ItemType::None;
    int count = 0;
    int rate = 0;

    // Adds this row's count to the grant by its kind; a card row names the deck; None and unknown kinds add nothing.
    void AddTo(CRecieveItem& grant) const;
};
