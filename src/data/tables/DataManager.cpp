/*
 * Fills the game's data tables from the shipped JSON, links their records and empties them again.
 * Init starts LoadData, which runs the section loaders in a fixed order without a pause and then
 * sets IsLoadedData; while that is set, another LoadData only runs the card-buff hook. The section
 * loaders share a few templates that read a table as a list, a keyed map or groups. Restaurant and
 * shop records then receive pointers into sibling lists, so those lists must not be resized or
 * reordered once linked. Whatever depends on the player comes in through hooks, and an unset hook
 * is skipped.
 */
#include "data/tables/DataManager.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "data/tables/TableGrouping.h"
#include "data/tables/TableReader.h"
#include "engine/system/Log.h"

namespace {

std::string TablePath(std::string_view name) {
    return "JsonData/" + std::string(name);
}

// A list table in file order; empty when the table does not read (ReadTable has logged why).
template <class T>
std::vector<T> LoadList(std::string_view name) {
    // To the caller, a table that failed to read and one without rows look the same.
    auto rows = ReadTable<T>(TablePath(name));
    return rows ? std::move(*rows) : std::vector<T>{};
}

// A keyed table in file order. Keys are unique in shipped data; a repeated key keeps the row that came first.
template <class K, class T, class KeyOf>
void LoadMap(OrderedMap<K, T>& map, std::string_view name, KeyOf keyOf) {
    // Cleared before the read, so a failed read leaves an empty map and not the rows of an earlier
    // load.
    map.clear();
    const std::string path = TablePath(name);
    auto rows = ReadTable<T>(path);
    if (!rows) return;
    map.reserve(rows->size());
    int repeated = 0;
    std::string firstRepeated;
    for (T& row : *rows) {
        // A copy, because the row that holds the key is moved into the map by the same call that
        // uses the key.
        const K key = keyOf(row);
        // A present key leaves the row where it is.
        if (map.try_emplace(key, std::move(row)).second || repeated++ > 0) continue;
        // Reached only at the first repeat, because the post-increment above is greater than 0
        // from the second one on. Keys 5, 7, 5, 7 end with repeated = 2 and firstRepeated = "5".
        if constexpr (std::is_same_v<K, std::string>)
            firstRepeated = key;
        else
            firstRepeated = std::to_string(key);
    }
    if (repeated > 0) {
        engine::Log::Error(path + ": " + std::to_string(repeated) + " row(s) repeat a key (first: " + firstRepeated +
                           "); the first row of each key is kept");
    }
}

template <class T>
void LoadGroups(std::map<int, std::vector<T>>& groups, std::string_view name) {
    groups.clear();
    auto rows = ReadTable<T>(TablePath(name));
    if (rows) groups = GroupByCategory(std::move(*rows));
}

// Parses every row's deal; a row whose deal does not parse is dropped from the table too, so that row n of the
// table and deal n of the list stay the same deal.
void LoadDeals(std::vector<ExportKlondike>& table, std::vector<CompleteCardDeckList>& deals, std::string_view name) {
    table = LoadList<ExportKlondike>(name);
    deals.clear();
    deals.reserve(std::max<std::size_t>(100, table.size()));
    std::vector<ExportKlondike> kept;
    kept.reserve(table.size());
    int dropped = 0;
    int firstDropped = 0;
    for (ExportKlondike& row : table) {
        auto deal = CompleteCardDeckList::Parse(row.Deck);
        if (!deal) {
            if (dropped++ == 0) firstDropped = row.id;
            continue;
        }
        // Deal and row are appended together, which keeps their positions equal. If the second of
        // ids 1, 2, 3 is malformed, ids 1 and 3 end up at positions 0 and 1 of both lists.
        deals.push_back(*deal);
        kept.push_back(std::move(row));
    }
    // Swapped in only after the loop, which still walks the old rows by reference.
    table = std::move(kept);
    if (dropped > 0) {
        engine::Log::Error(TablePath(name) + ": " + std::to_string(dropped) +
                           " row(s) without a well-formed deal of 52 distinct cards (first: id " +
                           std::to_string(firstDropped) + ") are left out");
    }
}

// A menu whose cost is no price stays in the table (the menus after it unlock through it) but is never sold.
void LogMenusWithoutPrice(const std::vector<ExportCookMenu>& menus) {
    int unpriced = 0;
    int first = 0;
    for (const ExportCookMenu& menu : menus) {
        // A menu with a price leaves before the counter is touched; the post-increment then lets
        // only the first unpriced menu through to set `first`.
        if (menu.HasPrice() || unpriced++ > 0) continue;
        first = menu.mid;
    }
    if (unpriced == 0) return;
    engine::Log::Error(TablePath("ExportCookMenu") + ": " + std::to_string(unpriced) +
                       " menu(s) cost less than 0 or more than " + std::to_string(ExportCookMenu::kMaxCost) +
                       " (first: mid " + std::to_string(first) + ") and are not sold");
}

// Indexes rows by the int field that `id` points to; on a repeated id the first row wins. The
// pointers lead into `rows`, so the index is valid only while that vector is neither resized nor
// reordered.
template <class T>
std::unordered_map<int, T*> FirstById(std::vector<T>& rows, int T::*id) {
    std::unordered_map<int, T*> first;
    first.reserve(rows.size());
    for (T& row : rows) first.try_emplace(row.*id, &row);
    return first;
}

template <class T>
T* Find(const std::unordered_map<int, T*>& index, int id) {
    const auto it = index.find(id);
    return it == index.end() ? nullptr : it->second;
}

// A static inside a function is built on first use, so Live() can be called at any time, even
// during static initialisation and before a manager exists.
engine::Ref<DataManager>& LiveRef() {
    static engine::Ref<DataManager> live;
    return live;
}

}  // namespace

DataManager* DataManager::Live() {
    return LiveRef().Get();
}

// Registers this manager before loading starts, so code that the load reaches through the hooks
// already finds it with Live().
void DataManager::Init() {
    LiveRef() = engine::Ref<DataManager>(this);
    StartTask(LoadData());
}

engine::FrameTask DataManager::LoadData() {
    if (!IsLoadedData) {
        LoadTextData();
        LoadCookData();
        LoadCardData();
        LoadDailyReward();
        LoadMainMissionData();
        LoadIABData();
        LoadTutorialData();
        LoadTableData();
        LoadBGMListData();
        LoadLuckySpinData();
        LoadKlondikeData();
        // Set after the last table, so the guest and music hooks, which run inside their loaders,
        // still see false, while the card-buff hook below sees true.
        IsLoadedData = true;
    }
    if (hooks.setUserCardBuffData) hooks.setUserCardBuffData();
    co_return;
}

// IsLoadedData stays set, so a later LoadData reads nothing until ClearData has been called.
void DataManager::UnloadData() {
    UnloadTextData();
    UnloadCookData();
    UnloadCardData();
    UnloadDailyReward();
    UnloadMainMissionData();
    UnloadIABData();
    UnloadTutorialData();
    UnloadTableData();
    UnloadBGMListData();
    UnloadLuckySpinData();
    UnloadKlondikeData();
}

// ---- Texts ----

void DataManager::LoadTextData() {
    LoadMap(exportGameTextDic, "ExportGameText", [](const ExportGameText& row) { return row.id; });
    LoadMap(exportCookTextDic, "ExportCookText", [](const ExportCookText& row) { return row.id; });
}

void DataManager::UnloadTextData() {
    exportGameTextDic.clear();
    exportCookTextDic.clear();
}

// ---- Restaurants ----

void DataManager::LoadCookData() {
    exportCookThemeList = LoadList<ExportCookTheme>("ExportCookTheme");
    exportCookStoreList = LoadList<ExportCookStore>("ExportCookStore");
    exportCookRibbonList = LoadList<ExportCookRibbon>("ExportCookRibbon");
    exportCookMenuList = LoadList<ExportCookMenu>("ExportCookMenu");
    exportCookGuestList = LoadList<ExportCookGuest>("ExportCookGuest");
    // Guests given as (sort 2, id 1), (sort 1, id 9), (sort 1, id 4) come out as ids 4, 9, 1.
    // Sorting moves the rows, so pointers to guests may only be taken afterwards.
    std::stable_sort(exportCookGuestList.begin(), exportCookGuestList.end(),
                     [](const ExportCookGuest& a, const ExportCookGuest& b) {
                         return a.sort != b.sort ? a.sort < b.sort : a.id < b.id;
                     });
    // The hook may use the sorted guest list, but talk lines, rewards and the links between stores
    // and menus are not set up yet.
    if (hooks.guestTableLoaded) hooks.guestTableLoaded();
    exportCookGuestTalkList = LoadList<ExportCookGuestTalk>("ExportCookGuestTalk");
    exportCookRewardList = LoadList<ExportCookReward>("ExportCookReward");
    // The eighth cook table, the cook texts, is read with the texts.

    LogMenusWithoutPrice(exportCookMenuList);

    // From here on, records hold pointers into the cook lists. An unlock_id that matches no menu
    // gives a null unlockTarget.
    const auto menuByMid = FirstById(exportCookMenuList, &ExportCookMenu::mid);
    for (ExportCookMenu& menu : exportCookMenuList) menu.unlockTarget = Find(menuByMid, menu.unlock_id);

    // Ribbons and menus are grouped by sid once, in table order, so that each store below finds
    // its rows with a single lookup.
    std::unordered_map<int, std::vector<ExportCookRibbon*>> ribbonsBySid;
    for (ExportCookRibbon& ribbon : exportCookRibbonList) ribbonsBySid[ribbon.sid].push_back(&ribbon);
    std::unordered_map<int, std::vector<ExportCookMenu*>> menusBySid;
    for (ExportCookMenu& menu : exportCookMenuList) menusBySid[menu.sid].push_back(&menu);

    const auto storeBySid = FirstById(exportCookStoreList, &ExportCookStore::sid);
    for (ExportCookStore& store : exportCookStoreList) {
        store.unlockTarget = Find(storeBySid, store.unlock_id);
        // A store without ribbon rows of its own plays the default rows of sid 0.
        auto own = ribbonsBySid.find(store.sid);
        if (own == ribbonsBySid.end()) own = ribbonsBySid.find(0);
        // The vector is copied but the ribbons are not: stores that fall back to sid 0 share the
        // same records, and a change to one shows in all of them. Without default rows the list is
        // empty.
        store.ribbonDataList = own == ribbonsBySid.end() ? std::vector<ExportCookRibbon*>{} : own->second;
        const auto menus = menusBySid.find(store.sid);
        store.menuDataList = menus == menusBySid.end() ? std::vector<ExportCookMenu*>{} : menus->second;
        // The back link is set only for menus whose sid belongs to a store. If two stores had the
        // same sid, both would list the menus and the later one would be their menuStore.
        for (ExportCookMenu* menu : store.menuDataList) menu->menuStore = &store;
    }

    // Both functions are tested before the call, since calling an empty std::function throws. If
    // the player's cook record appears only later, CookUserDataApply has to be called then.
    if (hooks.hasUserCookData && hooks.isMenuClear && hooks.hasUserCookData()) CookUserDataApply(hooks.isMenuClear);
}

// Sets isClear on every menu, to false as well as to true, so it can be repeated whenever the
// player's record changes. The function passed in must not be empty.
void DataManager::CookUserDataApply(const std::function<bool(int mid)>& isMenuClear) {
    for (ExportCookMenu& menu : exportCookMenuList) menu.isClear = isMenuClear(menu.mid);
}

// Stores, ribbons and menus point at one another, so they are emptied together; clearing one alone
// would leave dangling pointers in the others.
void DataManager::UnloadCookData() {
    exportCookThemeList.clear();
    exportCookStoreList.clear();
    exportCookRibbonList.clear();
    exportCookMenuList.clear();
    exportCookGuestList.clear();
    exportCookGuestTalkList.clear();
    exportCookRewardList.clear();
}

// ---- Card decks ----

void DataManager::LoadCardData() {
    // A deck, its properties and its texts are three maps with the same key, sid. Nothing here
    // checks that a deck has a row in each, so lookups have to cope with a missing one.
    LoadMap(exportCardDeckDic, "ExportCardDeck", [](const ExportCardDeck& row) { return row.sid; });
    LoadMap(exportCardDeckPropertyDic, "ExportCardProperty", [](const ExportCardDeckProperty& row) { return row.sid; });
    LoadMap(exportCardDeckTextyDic, "ExportCardText", [](const ExportCardDeckText& row) { return row.sid; });
    exportCardRewardList = LoadList<ExportCardReward>("ExportCardReward");
}

void DataManager::UnloadCardData() {
    exportCardDeckDic.clear();
    exportCardDeckPropertyDic.clear();
    exportCardDeckTextyDic.clear();
    exportCardRewardList.clear();
}

// ---- Daily reward, attendance, lucky games, weekend event ----

void DataManager::LoadDailyReward() {
    // Only the daily rewards are keyed, so a repeated id is logged and left out for them alone;
    // the four lists keep every row as read.
    LoadMap(exportDailyReward, "ExportDailyReward", [](const ExportDailyReward& row) { return row.id; });
    exportAttendRewardList = LoadList<ExportAttendReward>("ExportAttendReward");
    exportLuckBonusList = LoadList<ExportLuckyBonus>("ExportLuckyBonus");
    exportLuckCardRateList = LoadList<ExportLuckyCardRate>("ExportLuckyCardRate");
    exportWeekendEventList = LoadList<ExportWeekendEvent>("ExportWeekendEvent");
}

void DataManager::UnloadDailyReward() {
    exportDailyReward.clear();
    exportAttendRewardList.clear();
    exportLuckBonusList.clear();
    exportLuckCardRateList.clear();
    exportWeekendEventList.clear();
}

// ---- Missions ----

void DataManager::LoadMainMissionData() {
    LoadGroups(exportMainMission, "ExportMainMission");
    exportMainMissionText = LoadList<ExportMainMissionTextData>("ExportMainMissionTextData");
    // The leading :: is needed because the class has a member function of the same name, which
    // would hide the record type.
    exportDailyMission = LoadList<::ExportDailyMission>("ExportDailyMission");
}

void DataManager::UnloadMainMissionData() {
    exportMainMission.clear();
    exportMainMissionText.clear();
    exportDailyMission.clear();
}

// ---- Shop ----

void DataManager::LoadIABData() {
    LoadMap(exportIABItemDic, "ExportIAB", [](const ExportIAB& row) { return row.id; });
    // Keyed by the product's id, not by a row id of its own, so each product keeps one info row.
    LoadMap(exportIABTextDic, "ExportIABInfo", [](const ExportIABInfo& row) { return row.iabid; });
    exportIABEventList = LoadList<ExportIABEvent>("ExportIABEvent");
    exportIABEventItemList = LoadList<ExportIABEventItem>("ExportIABEventItem");
    for (ExportIABEvent& event : exportIABEventList) {
        // Each event collects pointers to the items with its eid, in table order. The item list
        // must therefore be complete before this loop. An event without items gets an empty list,
        // and an item whose eid no event has appears nowhere.
        event.itemList.clear();
        for (const ExportIABEventItem& item : exportIABEventItemList) {
            if (item.eid == event.eid) event.itemList.push_back(&item);
        }
    }
}

// The events point into the item list, so both go in the same call.
void DataManager::UnloadIABData() {
    exportIABItemDic.clear();
    exportIABTextDic.clear();
    exportIABEventList.clear();
    exportIABEventItemList.clear();
}

// ---- Tutorials and help texts ----

void DataManager::LoadTutorialData() {
    // Pages and their texts go into separate maps, and no check is made that a category in one
    // also exists in the other.
    LoadGroups(exportTutorialDic, "ExportTutorial");
    LoadGroups(exportTutorialTextDic, "ExportTutorialText");
    LoadGroups(exportHowtoDic, "ExportHowto");
    LoadGroups(exportHowtoTextDic, "ExportHowtoText");
    exportHowBackupTextList = LoadList<ExportHowBackupText>("ExportHowBackupText");
    exportHowRibbonTextList = LoadList<ExportHowRibbonText>("ExportHowRibbonText");
}

void DataManager::UnloadTutorialData() {
    exportTutorialDic.clear();
    exportTutorialTextDic.clear();
    exportHowtoDic.clear();
    exportHowtoTextDic.clear();
    exportHowBackupTextList.clear();
    exportHowRibbonTextList.clear();
}

// ---- Table skins ----

void DataManager::LoadTableData() {
    LoadMap(exporTableDic, "ExportTable", [](const ExportTable& row) { return row.sid; });
    LoadMap(exportTablePropertyDic, "ExportTableProperty", [](const ExportTableProperty& row) { return row.sid; });
    LoadMap(exportTableTextyDic, "ExportTableText", [](const ExportTableText& row) { return row.sid; });
}

void DataManager::UnloadTableData() {
    exporTableDic.clear();
    exportTablePropertyDic.clear();
    exportTableTextyDic.clear();
}

// ---- Music, lucky spin, preset deals ----

void DataManager::LoadBGMListData() {
    LoadMap(exportBgmListDic, "ExportBgmList", [](const ExportBgmList& row) { return row.id; });
    // Also with no list: the player's selected tracks follow whatever the table holds.
    if (hooks.checkBgmList) hooks.checkBgmList();
}

void DataManager::UnloadBGMListData() {
    // The music hook is not run here, so the player's selected tracks are left alone until the
    // next load checks them.
    exportBgmListDic.clear();
}

void DataManager::LoadLuckySpinData() {
    // Kept as a list in file order in spite of the member's name, and read from a table named
    // differently from its record type.
    exportLuckySpinDic = LoadList<ExportLuckySpin>("ExportSpinReward");
}

void DataManager::UnloadLuckySpinData() {
    exportLuckySpinDic.clear();
}

void DataManager::LoadKlondikeData() {
    // One-card deals come from the easy table and three-card deals from the hard one. Each call
    // fills a table and its parsed deals as a pair that must stay matched by position.
    LoadDeals(exportKlondikeEasy, _oneCompleteDeckList, "ExportKLONDIKE_EASY");
    LoadDeals(exportKlondikeHard, _threeCompleteDeckList, "ExportKLONDIKE_HARD");
}

void DataManager::UnloadKlondikeData() {
    // All four are emptied together, so no row is left without the deal at its position.
    exportKlondikeEasy.clear();
    exportKlondikeHard.clear();
    _oneCompleteDeckList.clear();
    _threeCompleteDeckList.clear();
}
