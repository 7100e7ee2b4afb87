#include "data/user/UserOptionData.h"

#include <algorithm>

#include "data/tables/DataManager.h"
#include "data/user/UserRecordSupport.h"

void UserOptionData::CheckBgmList() {
    if (bgmList) return;
    DataManager* data = user_records::RunningData();
    if (!data) return;
    std::vector<int>& list = bgmList.emplace();
    for (const ExportBgmList* track : data->GetBgmList()) list.push_back(track->id);
}

void UserOptionData::AddBgm(int id) {
    if (!bgmList) CheckBgmList();
    if (!bgmList) bgmList.emplace();
    if (std::find(bgmList->begin(), bgmList->end(), id) == bgmList->end()) bgmList->push_back(id);
}

void UserOptionData::SubtractionBgm(int id) {
    if (!bgmList) return;
    const auto it = std::find(bgmList->begin(), bgmList->end(), id);
    if (it != bgmList->end()) bgmList->erase(it);
}

void UserOptionData::AllClearBgmList() {
    bgmList.emplace();
}

bool UserOptionData::CheckBgmSelected(int id) const {
    return bgmList && std::find(bgmList->begin(), bgmList->end(), id) != bgmList->end();
}

bool UserOptionData::IsBgmSelectedAll() const {
    const DataManager* data = user_records::RunningData();
    if (!bgmList || !data) return false;
    // Every track of the table in the playlist: a stored list may hold ids the table no longer has, or one twice,
    // and its length alone would then claim tracks it lacks.
    return std::all_of(data->exportBgmListDic.begin(), data->exportBgmListDic.end(),
                       [this](const auto& entry) { return CheckBgmSelected(entry.first); });
}

void UserOptionData::InitFreeBlueStar() {
    const engine::Ticks now = user_records::Now();
    if (nextInitFreeBlueStarTime != 0 && nextInitFreeBlueStarTime > now) return;
    curretnFreeBlueStarCount = 0;
    nextInitFreeBlueStarTime = user_records::NextLocalMidnight(now);
}

bool UserOptionData::IsCanShowFreeBlueStarAds() const {
    return curretnFreeBlueStarCount < user_records::FreeBlueStarAdsCount();
}

namespace {

// A refresh time of 0 (never set) or one already passed starts the day's price again.
void InitStarPrice(int64_t& refresh, int& price) {
    const engine::Ticks now = user_records::Now();
    // A refresh more than a day ahead was set before the clock went back; it comes back to the next local midnight
    // instead of keeping the raised price for as long as the clock was moved.
    if (refresh > now + engine::kTicksPerDay) {
        refresh = user_records::NextLocalMidnight(now);
        return;
    }
    if (refresh != 0 && refresh >= now) return;
    refresh = user_records::NextLocalMidnight(now);
    price = UserOptionData::kStarPriceStep;
}

void RaiseStarPrice(int& price) {
    price = std::min(user_records::SaturatingAdd(price, UserOptionData::kStarPriceStep), UserOptionData::kStarPriceMax);
}

}  // namespace

void UserOptionData::InitResultDoubleCoinStar() {
    InitStarPrice(resultdoublecoin_star_refresh, currentResultDoubleCoin_Star);
}

void UserOptionData::AddResultCoinDoubleStar() {
    RaiseStarPrice(currentResultDoubleCoin_Star);
}

void UserOptionData::InitBearStar() {
    InitStarPrice(bear_star_refresh, currentBear_Star);
}

void UserOptionData::AddBearStar() {
    RaiseStarPrice(currentBear_Star);
}
