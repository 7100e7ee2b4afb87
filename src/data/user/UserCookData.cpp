/*
 * Keeps the player's restaurant progress: menus, store clear times, ribbon records and the guest
 * book. Each dictionary is optional, so the methods test for it first and give a neutral answer
 * without it. Guests are collected in two steps: events raise a guest's counter through
 * GuestCollectEventParam, and GuestCollectAllCheck later tests the uncollected table rows with
 * GuestCollectDataCheck and marks those that pass. The conditions read this record, the tables,
 * the player's other records and the clock at the moment of the call, so the result depends on
 * when the check runs.
 */
#include "data/user/UserCookData.h"

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserRecordSupport.h"

namespace {

// How long after the named hour the "current game time" guests can be met.
constexpr engine::Ticks kCurrentGameTimeWindow = 300 * engine::kTicksPerSecond;
constexpr int kFriday = 5;

// Walks the table rather than the saved records, because a guest's kind is stored only in its
// table row.
int CollectedOfKind(const UserCookData& cook, const DataManager& data, GuestKind kind) {
    int count = 0;
    for (const ExportCookGuest& guest : data.exportCookGuestList) {
        if (guest.kind == kind && cook.IsGuestCollected(guest.id)) ++count;
    }
    return count;
}

}  // namespace

void UserCookData::AddMenuClear(int menu_id) {
    if (!clearMenu) return;
    (*clearMenu)[menu_id] = true;
}

bool UserCookData::IsMenuClear(int menu_id) const {
    // A menu without an entry and one stored as false both read as not cleared.
    const bool* clear = clearMenu ? clearMenu->get(menu_id) : nullptr;
    return clear && *clear;
}

void UserCookData::SetClearStoreTime(int store_id, int64_t utc_time) {
    if (!clearStoreTime) return;
    (*clearStoreTime)[store_id] = utc_time;
}

// -1 keeps "never cleared" apart from a stored time of 0.
int64_t UserCookData::GetClearStoreTime(int store_id) const {
    const int64_t* time = clearStoreTime ? clearStoreTime->get(store_id) : nullptr;
    return time ? *time : -1;
}

int64_t UserCookData::GetClearStoreTimeUpTo(int store_id, int64_t now) {
    int64_t* time = clearStoreTime ? clearStoreTime->get(store_id) : nullptr;
    if (!time) return -1;
    // With a stored 500 and now 300, the entry becomes 300; a later call at 350 still returns 300,
    // so 50 ticks have passed.
    if (*time > now) *time = now;
    return *time;
}

UserStoreData* UserCookData::GetUserCookStoreData(int store_id) {
    if (!storeData) return nullptr;
    // Asking is enough to add a record for a store not seen before, so this is not a read-only
    // lookup.
    if (UserStoreData* store = storeData->get(store_id)) return store;
    UserStoreData created;
    created.storeId = store_id;
    return &storeData->try_emplace(store_id, created).first->second;
}

UserGuestCollectData* UserCookData::GetGuestCollectedData(int guest_id) {
    return collectGuest ? collectGuest->get(guest_id) : nullptr;
}

const UserGuestCollectData* UserCookData::GetGuestCollectedData(int guest_id) const {
    return collectGuest ? collectGuest->get(guest_id) : nullptr;
}

UserGuestCollectData* UserCookData::SetGuestCollected(int guest_id, bool is_collected) {
    if (!collectGuest) return nullptr;
    // An existing record is reused, so its is_read flag and param survive a change of the
    // collected flag.
    UserGuestCollectData& guest = collectGuest->try_emplace(guest_id).first->second;
    guest.collected = is_collected;
    return &guest;
}

bool UserCookData::IsGuestCollected(int guest_id) const {
    const UserGuestCollectData* guest = GetGuestCollectedData(guest_id);
    return guest && guest->collected;
}

bool UserCookData::IsReadGuestNewCollected(int guest_id) const {
    const UserGuestCollectData* guest = GetGuestCollectedData(guest_id);
    return guest && guest->is_read;
}

// A guest without a record stays without one; reading never creates an entry.
void UserCookData::ReadGuestNewCollected(int guest_id) {
    if (UserGuestCollectData* guest = GetGuestCollectedData(guest_id)) guest->is_read = true;
}

int UserCookData::GetGuestCollectedCount() const {
    if (!collectGuest) return 0;
    int count = 0;
    for (const auto& [id, guest] : *collectGuest) count += guest.collected ? 1 : 0;
    return count;
}

int UserCookData::GetGuestNewCollectedCount() const {
    if (!collectGuest) return 0;
    int count = 0;
    // A record can exist before its guest is collected, since events create it to hold the
    // counter, so the collected flag is tested as well.
    for (const auto& [id, guest] : *collectGuest) count += guest.collected && !guest.is_read ? 1 : 0;
    return count;
}

bool UserCookData::IsGuestNewCollected() const {
    return GetGuestNewCollectedCount() > 0;
}

int UserCookData::GuestCollectEventParam(GUEST_COLLECT collect_type, int param) {
    const DataManager* data = user_records::RunningData();
    if (!data || !collectGuest) return 0;
    int grown = 0;
    for (const ExportCookGuest& row : data->exportCookGuestList) {
        // Collected guests are skipped, so their counters stay at the value they had when they
        // were collected.
        if (row.collect != collect_type || IsGuestCollected(row.id)) continue;
        UserGuestCollectData& guest = collectGuest->try_emplace(row.id).first->second;
        guest.param = user_records::SaturatingAdd(guest.param, param);
        ++grown;
    }
    return grown;
}

int UserCookData::GuestCollectAllCheck() {
    const DataManager* data = user_records::RunningData();
    if (!data || !collectGuest) return 0;
    int collected = 0;
    for (const ExportCookGuest& row : data->exportCookGuestList) {
        // Each guest is marked before the next row is tested. With four guests collected, a row
        // that passes here makes five, and a later HaveGuestCount row asking for 5 passes in the
        // same call; an earlier one waits for the next call.
        if (IsGuestCollected(row.id) || !GuestCollectDataCheck(row)) continue;
        SetGuestCollected(row.id, true);
        ++collected;
    }
    return collected;
}

bool UserCookData::GuestCollectDataCheck(const ExportCookGuest& guest) const {
    // Any of these sources may be null. A condition that needs an absent one is unmet, so the
    // guest stays uncollected and can be tested again later.
    AppManager* app = AppManager::Existing();
    DataManager* data = user_records::RunningData();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    const int value = guest.collect_val;

    switch (guest.collect) {
        case GUEST_COLLECT::Normal:
            return true;
        case GUEST_COLLECT::StoreOpenID: {
            ExportCookStore* store = data ? data->GetCookStoreById(value) : nullptr;
            return store && store->IsUnlock();
        }
        case GUEST_COLLECT::StoreClearID: {
            ExportCookStore* store = data ? data->GetCookStoreById(value) : nullptr;
            return store && store->IsClear();
        }
        case GUEST_COLLECT::CardOwnerID:
            return item && item->IsCardDeckOwn(value);
        case GUEST_COLLECT::CardHaveCount:
            return item && item->CardDeckOwnCount() >= value;
        case GUEST_COLLECT::TableOwnerID:
            return item && item->IsTableOwnID(value);
        case GUEST_COLLECT::ClerkHaveCount:
            // A guest still uncollected does not count towards its own threshold here.
            return data && CollectedOfKind(*this, *data, GuestKind::Clerk) >= value;
        case GUEST_COLLECT::HaveGuestCount:
            return GetGuestCollectedCount() >= value;
        case GUEST_COLLECT::BestWinningStreak:
            return play && play->bestWinningStreak >= value;
        case GUEST_COLLECT::GamePlayCount:
            return play && play->totalGameCount >= value;
        case GUEST_COLLECT::GamePlay3CardCount:
            return play && play->total3CardGameCount >= value;
        case GUEST_COLLECT::DataSaveCount:
        case GUEST_COLLECT::BuyPackageItem: {
            // These two rely on the counter fed by GuestCollectEventParam. With a value of 3,
            // three events of 1 are needed; a guest that has had no event has no record and fails.
            const UserGuestCollectData* own = GetGuestCollectedData(guest.id);
            return own && own->param >= value;
        }
        case GUEST_COLLECT::PlayingTimeHour: {
            // Hours of this process; without a recorded start nothing has been played yet.
            const engine::Ticks start = AppManager::AppStartTime;
            // Whole hours only: 1 h 59 min of running counts as 1.
            const engine::Ticks hours = start > 0 ? (user_records::Now() - start) / engine::kTicksPerHour : 0;
            return hours >= value;
        }
        case GUEST_COLLECT::CurrentGameTime: {
            const engine::Ticks now = user_records::Now();
            const engine::Ticks from =
                engine::StartOfDay(now) + static_cast<engine::Ticks>(value) * engine::kTicksPerHour;
            // Both ends are included: a value of 22 holds from 22:00:00 to 22:05:00. The check has
            // to run inside that window, as nothing remembers that the hour has passed.
            return now >= from && now <= from + kCurrentGameTimeWindow;
        }
        case GUEST_COLLECT::Friday13th: {
            const engine::DateTime today = engine::ToDateTime(user_records::Now());
            return today.day == 13 && today.dayOfWeek == kFriday;
        }
        case GUEST_COLLECT::ThemeOpenID:
            // An exact match, unlike the thresholds above: it holds only while themeID is this
            // very theme.
            return themeID == value;
        case GUEST_COLLECT::BuyAdsSkipItem:
            return option && option->hasAdsSkip;
        default:
            // A condition kind without a case above is never met, so such a guest is not collected
            // by the check.
            return false;
    }
}
