#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/tables/TableEnums.h"
#include "framework/core/OrderedMap.h"
#include "framework/serial/JsonHelper.h"

struct ExportCookGuest;

// Answers whether the guest table knows a guest id. An empty function means the table is not at hand.
using GuestExists = std::function<bool(int guestId)>;

struct UserGuestCollectData {
    VT_JSON_RECORD(UserGuestCollectData);

    bool collected = false;
    bool is_read = false;  // shown in the guest book
    int param = 0;         // progress towards the guest's condition
};

struct UserStoreData {
    VT_JSON_RECORD(UserStoreData);

    int storeId = 0;
    int ribbonLevel = 0;  // ribbon challenges cleared, 0 to 3
};

// Restaurant progress. Saved under "U4". The dictionaries are created by the constructor; only a stored null
// leaves one absent.
struct UserCookData {
    VT_JSON_RECORD(UserCookData);

    std::optional<OrderedMap<int, bool>> clearMenu = OrderedMap<int, bool>{};             // menu id: bought
    std::optional<OrderedMap<int, int64_t>> clearStoreTime = OrderedMap<int, int64_t>{};  // store id: UTC ticks
    std::optional<OrderedMap<int, UserGuestCollectData>> collectGuest = OrderedMap<int, UserGuestCollectData>{};
    std::optional<OrderedMap<int, UserStoreData>> storeData = OrderedMap<int, UserStoreData>{};
    int themeID = 0;
    // Clear rewards that bought menus have earned and the player has not been paid yet: menu ids, then store ids.
    // Noted in the purchase's save and cleared in the save that pays them (tower/OwedClearRewards).
    std::vector<int> owedMenuReward;
    std::vector<int> owedStoreReward;

    // Creates a missing guest or store dictionary and drops guests the guest table no longer knows (none are
    // dropped without the table). True when a dictionary had to be created.
    bool VersionCheck(const GuestExists& isKnownGuest = {});

    // ---- Menus and stores (nothing, false or -1 without their dictionary) ----
    void AddMenuClear(int menu_id);
    bool IsMenuClear(int menu_id) const;
    void SetClearStoreTime(int store_id, int64_t utc_time);
    // UTC ticks of the store's clear, -1 when none is stored.
    int64_t GetClearStoreTime(int store_id) const;
    // The same, never later than now: a stamp from a clock that was set forward and back again is taken as now
    // and stored so (not saved by itself), so the interval runs from now instead of waiting for the clock to catch
    // up with it.
    int64_t GetClearStoreTimeUpTo(int store_id, int64_t now);
    // The store's ribbon record, created at level 0 when absent; null without the dictionary.
    UserStoreData* GetUserCookStoreData(int store_id);

    // ---- The guest book ----
    UserGuestCollectData* GetGuestCollectedData(int guest_id);
    const UserGuestCollectData* GetGuestCollectedData(int guest_id) const;
    // Creates the guest's record when absent (not yet read) and sets its collected flag; null without the
    // dictionary.
    UserGuestCollectData* SetGuestCollected(int guest_id, bool is_collected);
    bool IsGuestCollected(int guest_id) const;
    bool IsReadGuestNewCollected(int guest_id) const;
    void ReadGuestNewCollected(int guest_id);
    int GetGuestCollectedCount() const;
    // Collected and not yet shown in the guest book.
    int GetGuestNewCollectedCount() const;
    bool IsGuestNewCollected() const;
    // Adds `param` to the counter of every guest not yet collected whose condition is `collect_type`; answers how
    // many counters grew.
    int GuestCollectEventParam(GUEST_COLLECT collect_type, int param);
    // Collects, in guest-table order, every guest whose condition holds; a guest collected in the pass counts for
    // the later rows' conditions. Answers the number collected.
    int GuestCollectAllCheck();
    // The guest row's condition, against this record and the player's other records.
    bool GuestCollectDataCheck(const ExportCookGuest& guest) const;
};
