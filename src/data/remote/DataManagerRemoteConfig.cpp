// The remote configuration's values written over the game-data tables.
#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "data/app/AppManager.h"
#include "data/remote/RemoteConfigRanges.h"
#include "data/remote/RemoteConfigRecords.h"
#include "data/tables/DataManager.h"
#include "engine/objects/World.h"
#include "framework/core/Extensions.h"

namespace {

template <class Table, class Apply>
void ForSidFromOne(Table& table, const std::vector<int>& list, Apply apply) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (auto* row = table.get(static_cast<int>(i) + 1)) apply(*row, list[i]);
    }
}

// The remote targets replace the table's; the player's running missions take them at their level at once.
void TakeDailyMissionTargets(AppManager& app) {
    if (UserDailyMissionData* mission = app.UserDailyMission()) mission->SetLevelData();
}

}  // namespace

void DataManager::SetMenuPriceData(const std::vector<int>& list) {
    const size_t count = std::min(list.size(), exportCookMenuList.size());
    for (size_t i = 0; i < count; ++i) {
        // A price outside the menus' range keeps the table's: it could only make a purchase pay the buyer.
        if (list[i] >= 0 && list[i] <= ExportCookMenu::kMaxCost) exportCookMenuList[i].cost = list[i];
    }
}

void DataManager::SetRestaurantConfig(const std::vector<RESTAURANT_CONFIG>& list) {
    const size_t count = std::min(list.size(), exportCookStoreList.size());
    for (size_t i = 0; i < count; ++i) {
        ExportCookStore& store = exportCookStoreList[i];
        store.retype = list[i]._rewardType;
        store.restar = list[i]._rewardStar;
        store.retime = list[i]._coolTime;
    }
}

// An entry that is no price or bonus (below 0, or beyond what the reader accepts) keeps the table's value: a
// negative price would pay the buyer. The decks and the tables follow the same rule.
void DataManager::RefreshCardDeckPrice(const std::vector<int>& list) {
    ForSidFromOne(exportCardDeckDic, list, [](ExportCardDeck& deck, int value) {
        if (remote_range::kStarPrice.Holds(value)) deck.cost = value;
    });
}

void DataManager::RefreshCardDeckCoinBonus(const std::vector<int>& list) {
    ForSidFromOne(exportCardDeckDic, list, [](ExportCardDeck& deck, int value) {
        if (remote_range::kDeckBonus.Holds(value)) deck.effect = value;
    });
}

void DataManager::RefreshTablePrice(const std::vector<int>& list) {
    ForSidFromOne(exporTableDic, list, [](ExportTable& table, int value) {
        if (remote_range::kStarPrice.Holds(value)) table.cost = value;
    });
}

void DataManager::RefreshTableCoinBonus(const std::vector<int>& list) {
    ForSidFromOne(exporTableDic, list, [](ExportTable& table, int value) {
        if (remote_range::kDeckBonus.Holds(value)) table.effect = value;
    });
}

void DataManager::RefreshDailyMissionDescValue(const std::optional<std::vector<std::string>>& list) {
    if (!list) return;
    AppManager* app = AppManager::Existing();
    if (!app) return;
    const UserDailyMissionData* mission = app->UserDailyMission();
    if (!mission || mission->_isGetRewardDailyMission) return;

    const size_t rows = std::min(list->size(), exportDailyMission.size());
    for (size_t i = 0; i < rows; ++i) {
        std::vector<int>& levels = exportDailyMission[i].level;
        std::string_view entry = (*list)[i];
        for (size_t j = 0; j < levels.size() && !entry.empty(); ++j) {
            const size_t comma = entry.find(',');
            const std::string_view part = entry.substr(0, comma);
            entry = comma == std::string_view::npos ? std::string_view() : entry.substr(comma + 1);
            // A part that is not a target (not a number, or one no mission could ask) keeps its level rather
            // than ending the refresh.
            const auto value = StringExtension::ToInt(part);
            if (value && !part.empty() && remote_range::kMissionTarget.Holds(*value)) levels[j] = *value;
        }
    }
    TakeDailyMissionTargets(*app);
}

void DataManager::SetLuckySettingData(const DBLuckySetting& setting) {
    for (const DBLuckyBonus& bonus : setting.BonusList) {
        const auto row = std::find_if(exportLuckBonusList.begin(), exportLuckBonusList.end(),
                                      [&](const ExportLuckyBonus& r) { return r.id == bonus.id; });
        if (row == exportLuckBonusList.end()) continue;
        row->count = bonus.count;
        row->rate = bonus.rate;
    }
    for (const DBLuckyCardRate& rate : setting.CardRateList) {
        const auto row = std::find_if(exportLuckCardRateList.begin(), exportLuckCardRateList.end(),
                                      [&](const ExportLuckyCardRate& r) { return r.id == rate.id; });
        if (row == exportLuckCardRateList.end()) continue;
        row->card_rate = rate.card_rate;
        row->win_rate = rate.win_rate;
    }
}

void DataManager::SetCookRibbonData(const std::vector<std::vector<CRibbonData>>& list) {
    // Positions, not pointers: appending moves the rows. The first row of a store and level is the one written.
    std::map<std::pair<int, int>, size_t> rowOf;
    for (size_t i = 0; i < exportCookRibbonList.size(); ++i) {
        rowOf.try_emplace({exportCookRibbonList[i].sid, exportCookRibbonList[i].level}, i);
    }
    for (size_t s = 0; s < list.size(); ++s) {
        const int sid = static_cast<int>(s);
        for (size_t k = 0; k < list[s].size(); ++k) {
            const int level = static_cast<int>(k) + 1;
            const CRibbonData& data = list[s][k];
            const auto [at, added] = rowOf.try_emplace({sid, level}, exportCookRibbonList.size());
            if (added) {
                ExportCookRibbon row;
                row.id = 0;
                row.sid = sid;
                row.level = level;
                exportCookRibbonList.push_back(row);
            }
            ExportCookRibbon& row = exportCookRibbonList[at->second];
            row.cost = data.star;
            row.bonus = data.coin;
        }
    }
    // Appending may have moved the rows: every store takes its rows anew.
    for (ExportCookStore& store : exportCookStoreList) {
        store.ribbonDataList = GetCookRibbonByStore(store.sid);
    }
}
