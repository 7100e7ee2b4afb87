/*
 * Decides whether a guest may come into the tower and records its comings and goings.
 * IsEnterStoreGuest only answers; the caller then reports the entry and later the exit, and those
 * two calls keep the counts, times and active list that the next answer is drawn from.
 */
#include "tower/CookStoreGuestHelper.h"

#include <algorithm>

#include "data/app/AppManager.h"
#include "data/tables/ExportCookRecords.h"
#include "tower/UIVellotide.h"

namespace {
bool IsEventOrSpecial(const ExportCookGuest& guest) {
    return guest.kind == GuestKind::Event || guest.kind == GuestKind::Special;
}

}  // namespace

bool CookStoreGuestHelper::IsEnterStoreGuest(const ExportCookGuest& guest, int theme_id) {
    if (!IsEventOrSpecial(guest)) return true;
    // Asking creates the guest's record if it has none, with both times at 0.
    StoreGuestLife& life = GetGuestLife(guest.id);
    if (life.active_count > 0) return false;
    if (theme_id == 0) {
        const int64_t now = AppManager::NowUTC();
        // An exit stamped by a clock that has since been set back counts as an exit now, not one in the future
        // that would keep the guest away until the clock caught up.
        if (life.exit_time > now) life.exit_time = now;
        const int64_t since = (now - life.exit_time) / engine::kTicksPerSecond;
        // A guest that has never left has an exit time of 0, so the span is huge and passes.
        if (since < UIVellotide::SpecialGuestReActiveTime) return false;
    }
    const auto present = std::count_if(_activeGuestList.begin(), _activeGuestList.end(),
                                       [](const ExportCookGuest* g) { return g && IsEventOrSpecial(*g); });
    return present < UIVellotide::SpecialGuestActiveCountMax;
}

void CookStoreGuestHelper::EnterStoreGuest(const ExportCookGuest& guest) {
    StoreGuestLife& life = GetGuestLife(guest.id);
    life.enter_time = AppManager::NowUTC();
    ++life.active_count;
    _activeGuestList.push_back(&guest);
}

void CookStoreGuestHelper::ExitStoreGuest(const ExportCookGuest& guest) {
    StoreGuestLife& life = GetGuestLife(guest.id);
    life.exit_time = AppManager::NowUTC();
    --life.active_count;
    // The match is by address, and only one entry goes even if the guest is listed twice.
    if (auto it = std::find(_activeGuestList.begin(), _activeGuestList.end(), &guest); it != _activeGuestList.end())
        _activeGuestList.erase(it);
}

// The map keeps this reference valid while other guests are added; ClearData ends it.
StoreGuestLife& CookStoreGuestHelper::GetGuestLife(int guest_id) {
    auto [it, added] = _guestLifeInfoDic.try_emplace(guest_id);
    if (added) it->second.guest_id = guest_id;
    return it->second;
}

void CookStoreGuestHelper::ClearData() {
    _activeGuestList.clear();
    _guestLifeInfoDic.clear();
}
