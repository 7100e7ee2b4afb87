/*
 * Null-tolerant lookups into the game data tables: a missing manager or unknown text key yields an
 * empty string, a missing store nullptr.
 */
#include "data/AppTexts.h"

#include "data/DataManager.h"
#include "engine/World.h"

namespace app_data {

// Checks for a world before searching it, and callers must handle nullptr.
DataManager* ExistingDataManager() {
    if (!engine::World::Exists()) return nullptr;
    return engine::FindObjectOfType<DataManager>(true);
}

std::string GameText(std::string_view key) {
    const DataManager* data = ExistingDataManager();
    if (!data) return {};
    const ExportGameText* row = data->exportGameTextDic.get(std::string(key));
    return row ? row->Text() : std::string();
}

std::string CookText(std::string_view key) {
    const DataManager* data = ExistingDataManager();
    if (!data) return {};
    const ExportCookText* row = data->exportCookTextDic.get(std::string(key));
    return row ? row->Text() : std::string();
}

const ExportCookStore* CookStore(int sid) {
    const DataManager* data = ExistingDataManager();
    if (!data) return nullptr;
    // Linear scan by sid; the pointer aims into the list, so it dangles once the cook data is
    // unloaded.
    for (const ExportCookStore& store : data->exportCookStoreList)
        if (store.sid == sid) return &store;
    return nullptr;
}

}  // namespace app_data
