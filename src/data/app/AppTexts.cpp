/*
 * Reads texts and store rows through the live data manager, looked up again on each call, so a
 * manager that appears or goes away later is noticed.
 */
#include "data/app/AppTexts.h"

#include "data/tables/DataManager.h"

namespace app_data {

DataManager* ExistingDataManager() {
    return DataManager::Live();
}

std::string GameText(std::string_view key) {
    const DataManager* data = ExistingDataManager();
    return data ? data->GetGameText(key) : std::string();
}

std::string TextOrKey(std::string_view key) {
    const DataManager* data = ExistingDataManager();
    // The key stands in only when the manager is missing, not when the table lacks the key.
    return data ? data->GetGameText(key) : std::string(key);
}

std::string CookText(std::string_view key) {
    const DataManager* data = ExistingDataManager();
    return data ? data->GetCookText(key) : std::string();
}

const ExportCookStore* CookStore(int sid) {
    DataManager* data = ExistingDataManager();
    return data ? data->GetCookStoreById(sid) : nullptr;
}

}  // namespace app_data
