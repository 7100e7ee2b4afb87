#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "framework/JsonHelper.h"
#include "framework/OrderedMap.h"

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

    // Creates a missing guest or store dictionary and drops guests the guest table no longer knows (none are
    // dropped without the table). True when a dictionary had to be created.
    bool VersionCheck(const GuestExists& isKnownGuest = {});
};
