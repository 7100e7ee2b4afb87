/*
 * Turns a restaurant record into a two-line stage name. GetLastPlayMenuData picks the menu from
 * the cleared ids and the unlock links; GetFinalStageName then finds that menu's restaurant and
 * numbers both by their place in the table lists. Nothing is cached, so each call searches the
 * tables again.
 */
#include "account/settings/StageName.h"

#include <algorithm>

#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "framework/core/Culture.h"

namespace stage_name {

namespace {
constexpr int kEventMenuIds = 10000;  // ids from here on belong to the seasonal restaurants

ExportCookMenu* FirstMenuOfThemeZero(DataManager& data) {
    // Null stores and stores without a menu are passed over, so an empty first restaurant does not
    // end the search.
    for (ExportCookStore* store : data.GetCookStoreListByTheme(0)) {
        if (!store) continue;
        for (ExportCookMenu* menu : data.GetCookStoreMenuList(store->sid))
            if (menu) return menu;
    }
    return nullptr;
}

ExportCookMenu* LastMenuOfThemeZero(DataManager& data) {
    // Held in a local because rbegin and rend must come from the same vector.
    const std::vector<ExportCookStore*> stores = data.GetCookStoreListByTheme(0);
    for (auto store = stores.rbegin(); store != stores.rend(); ++store) {
        if (!*store) continue;
        const std::vector<ExportCookMenu*> menus = data.GetCookStoreMenuList((*store)->sid);
        for (auto menu = menus.rbegin(); menu != menus.rend(); ++menu)
            if (*menu) return *menu;
    }
    return nullptr;
}
}  // namespace

// With the ids 3, 7 and 10002 in clearMenu, last becomes 7: the result is the menu that 7 unlocks,
// or menu 7 itself when it unlocks none.
ExportCookMenu* GetLastPlayMenuData(const UserCookData& record, DataManager& data) {
    int last = 0;
    if (record.clearMenu)
        for (const auto& [id, cleared] : *record.clearMenu)
            if (id < kEventMenuIds) last = std::max(last, id);
    // Nothing cleared yet: the game starts at the first menu, not at the end of the tower.
    if (last <= 0) return FirstMenuOfThemeZero(data);
    if (ExportCookMenu* cleared = data.GetCookMenuById(last)) {
        ExportCookMenu* next = data.GetCookMenuByUnlockId(last);
        return next ? next : cleared;
    }
    return LastMenuOfThemeZero(data);
}

std::string GetFinalStageName(const UserCookData* record, DataManager* data) {
    if (!record || !data) return {};
    const ExportCookMenu* menu = GetLastPlayMenuData(*record, *data);
    if (!menu) return {};
    ExportCookStore* store = data->GetCookStoreById(menu->sid);
    if (!store) return {};
    const std::vector<ExportCookStore*> stores = data->GetCookStoreListByTheme(store->theme);
    const std::vector<ExportCookMenu*> menus = data->GetCookStoreMenuList(store->sid);
    const auto storeAt = std::find(stores.begin(), stores.end(), store);
    const auto menuAt = std::find(menus.begin(), menus.end(), menu);
    // An entry not found in its list counts as index 0 and is shown as number 1. Indexes are
    // zero-based and the text is not: i = 2 and j = 4 print as "3." and "5.".
    const int i = storeAt == stores.end() ? 0 : int(storeAt - stores.begin());
    const int j = menuAt == menus.end() ? 0 : int(menuAt - menus.begin());
    return Format::Text("{0}. {1}\n{2}. {3}",
                        {std::to_string(i + 1), store->Name(), std::to_string(j + 1), menu->Name()});
}

}  // namespace stage_name
