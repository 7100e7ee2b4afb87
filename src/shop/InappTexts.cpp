#include "shop/InappTexts.h"

#include <algorithm>

#include "data/tables/DataManager.h"

std::string InappText(std::string_view key) {
    DataManager* data = DataManager::Existing();
    return data ? data->GetGameText(key) : std::string(key);
}

int InappBoundedCount(long long count) {
    return static_cast<int>(std::clamp<long long>(count, 0, 100000));
}

int InappTableCount(PURCHASE_KIND kind) {
    DataManager* data = DataManager::Existing();
    const ExportIAB* row = data ? data->GetIabData(static_cast<int>(kind)) : nullptr;
    return row ? InappBoundedCount(row->count) : 0;
}
