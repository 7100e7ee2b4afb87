// The rules kept on the restaurant and skin rows: unlocks, clears, ribbons, prices, guests and deck conditions.
#include <algorithm>
#include <cstdint>
#include <string>

#include "data/remote/CRecieveItem.h"
#include "data/tables/DataManager.h"
#include "data/tables/DataPlayer.h"
#include "data/tables/ExportCookRecords.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserItemData.h"

namespace {

// The static empty string keeps the returned reference valid when no DataManager is live.
const std::string& CookText(const std::string& key) {
    static const std::string empty;
    const DataManager* data = DataManager::Live();
    return data ? data->GetCookText(key) : empty;
}

// The player's stored record of a store, created at level 0 when absent; null without a player.
UserStoreData* PlayerStoreData(int sid) {
    UserCookData* cook = data_player::Cook();
    return cook ? cook->GetUserCookStoreData(sid) : nullptr;
}

const UserGuestCollectData* PlayerGuestData(int guestId) {
    UserCookData* cook = data_player::Cook();
    return cook ? cook->GetGuestCollectedData(guestId) : nullptr;
}

// cost × percent / 100 rounded half to even, in exact integers: the worked prices (150 at 5 % is 142, 250 at 5 %
// is 238) must hold, and single-precision arithmetic puts 12.5 a hair above the half and answers 237.
int64_t DiscountOf(int64_t cost, int64_t percent) {
    // The product is formed in 64 bits because a cost near the int limit times 100 would overflow
    // 32.
    const int64_t product = cost * percent;
    // Rounding works on the magnitude, since the remainder of a negative number is negative in C++
    // and would never pass the tests below; the sign is put back at the end.
    const int64_t magnitude = product < 0 ? -product : product;
    int64_t whole = magnitude / 100;
    const int64_t rest = magnitude % 100;
    // At exactly half, only an odd whole goes up: 150 at 5 % gives 750, so 7 rest 50 becomes 8 and
    // the price 142; 250 at 5 % gives 1250, so 12 rest 50 stays 12 and the price is 238.
    if (rest > 50 || (rest == 50 && whole % 2 != 0)) ++whole;
    return product < 0 ? -whole : whole;
}

// Stores that are clear and whose ribbon level is above `above`.
int ClearStoresWithRibbonAbove(int above) {
    DataManager* data = DataManager::Live();
    if (!data) return 0;
    int count = 0;
    for (ExportCookStore& store : data->exportCookStoreList) {
        // IsClear may settle and cache flags on the row, so the loop needs mutable stores. It is
        // asked first, which keeps ribbon levels of unfinished stores from being looked up.
        if (store.IsClear() && store.GetRibbonLevel() > above) ++count;
    }
    return count;
}

}  // namespace

// ---- Stores ----

const std::string& ExportCookStore::Name() const {
    return CookText(text_id);
}

// Asks the target's IsClear, which asks that store's own IsUnlock, so one call can walk the whole
// chain of unlock ids. Only a true answer is final.
bool ExportCookStore::IsUnlock() {
    if (isUnlock) return true;
    if (!unlockTarget) {
        isUnlock = true;
        return true;
    }
    // A broken table whose unlock ids run in a circle (or name the store itself) would recurse without end.
    if (_settlingUnlock) return false;
    // The flag must surround the call. If stores 1 and 2 unlock each other, asking 1 asks 2, which
    // asks 1 again; that second visit returns false, so neither opens.
    _settlingUnlock = true;
    isUnlock = unlockTarget->IsClear();
    _settlingUnlock = false;
    return isUnlock;
}

// The unlock test comes first, so a locked store is not clear even if all its menus are. Menu
// flags are read from the rows, so a purchase must be set there before this can turn true.
bool ExportCookStore::IsClear() {
    if (!IsUnlock()) return false;
    if (isClear) return true;
    for (const ExportCookMenu* menu : menuDataList) {
        if (!menu->isClear) return false;
    }
    isClear = true;
    return true;
}

int ExportCookStore::GetRibbonLevel() const {
    const UserStoreData* stored = PlayerStoreData(sid);
    return stored ? stored->ribbonLevel : 0;
}

int ExportCookStore::MenuClearCount() const {
    int count = 0;
    for (const ExportCookMenu* menu : menuDataList) count += menu->isClear ? 1 : 0;
    return count;
}

// Relies on the menus being listed from first to last. With A, B and C in a chain and only A
// bought, C stays locked because B is not clear, B opens because A is, and B is returned. Null
// means the list is empty or every menu is locked.
ExportCookMenu* ExportCookStore::CurrentCookMenu() {
    for (auto it = menuDataList.rbegin(); it != menuDataList.rend(); ++it) {
        ExportCookMenu* menu = *it;
        if (menu->isUnlock) return menu;
        if (!menu->unlockTarget) {
            menu->isUnlock = true;
            return menu;
        }
        menu->isUnlock = menu->unlockTarget->isClear;
        if (menu->isUnlock) return menu;
    }
    return nullptr;
}

int ExportCookStore::CurrentRibbonBonus() const {
    if (ribbonDataList.empty()) return 0;
    const int level = GetRibbonLevel();
    int bonus = 0;
    for (const ExportCookRibbon* ribbon : ribbonDataList) {
        // Stopping here is right only while the ribbons are sorted by rising level. With bonuses
        // 10, 20 and 30 for levels 1 to 3, a player at level 2 gets 30.
        if (ribbon->level > level) break;
        bonus += ribbon->bonus;
    }
    return bonus;
}

// Looks for exactly the next level, so the result is null at the top level and also where the
// levels have a gap.
ExportCookRibbon* ExportCookStore::NextRibbonLevelData() const {
    const int next = GetRibbonLevel() + 1;
    for (ExportCookRibbon* ribbon : ribbonDataList) {
        if (ribbon->level == next) return ribbon;
    }
    return nullptr;
}

bool ExportCookStore::IsRibbonPlateOpen() {
    if (!IsClear()) return false;
    if (ribbon_open_id == 0) return true;
    DataManager* data = DataManager::Live();
    ExportCookStore* opener = data ? data->GetCookStoreById(ribbon_open_id) : nullptr;
    // An opener id that matches no store keeps the plate closed, unlike id 0, which asks for no
    // opener.
    return opener && opener->IsClear();
}

// True means the stored level really changed, so the caller has something to save. Levels may be
// skipped, and `level` is not compared with the store's ribbon rows.
bool ExportCookStore::SetRibbonLevel(int level) {
    if (!IsRibbonPlateOpen()) return false;
    UserStoreData* stored = PlayerStoreData(sid);
    if (!stored || stored->ribbonLevel >= level) return false;
    stored->ribbonLevel = level;
    return true;
}

// ---- Menus ----

const std::string& ExportCookMenu::Name() const {
    return CookText(text_id);
}

const std::string& ExportCookMenu::Description() const {
    return CookText(desc_id);
}

ExportCookMenu* ExportCookMenu::Next() const {
    DataManager* data = DataManager::Live();
    return data ? data->GetCookMenuByUnlockId(mid) : nullptr;
}

// Reads only the target's bought flag and does not ask whether the target is unlocked, so there is
// no recursion and no need for the circle guard that stores have.
bool ExportCookMenu::IsUnlock() {
    if (isUnlock) return true;
    isUnlock = unlockTarget ? unlockTarget->isClear : true;
    return isUnlock;
}

int ExportCookMenu::FinalCost() const {
    // A discount is at most the whole price: no sale makes a menu pay the buyer.
    const int percent = std::min(DataManager::CookMenuSalePercent, 100);
    // A zero or negative percentage leaves the price untouched, so it can never raise it. At 100
    // the discount equals the cost and the result is 0.
    if (percent <= 0) return cost;
    return static_cast<int>(cost - DiscountOf(cost, percent));
}

// ---- Rewards ----

void ExportCookReward::AddTo(CRecieveItem& grant) const {
    switch (item) {
        case ItemType::Hint:
            grant.SetHint(count);
            break;
        case ItemType::Undo:
            grant.SetUndo(count);
            break;
        case ItemType::Shuffle:
            grant.SetShuffle(count);
            break;
        case ItemType::Magic:
            grant.SetMagic(count);
            break;
        case ItemType::Star:
            grant.SetStar(count);
            break;
        case ItemType::BlueStar:
            grant.SetBlueStar(count);
            break;
        case ItemType::Card:
            grant.SetCardID(count);
            break;
        default:
            break;
    }
}

// ---- Guests ----

const std::string& ExportCookGuest::Name() const {
    return CookText(name_id);
}

const std::string& ExportCookGuest::Description() const {
    return CookText(desc_id);
}

bool ExportCookGuest::IsCollected() const {
    const UserGuestCollectData* record = PlayerGuestData(id);
    return record && record->collected;
}

// A missing record counts as new here but as not collected in IsCollected, so without a player
// every guest is both new and uncollected.
bool ExportCookGuest::IsNewGuestOwner() const {
    const UserGuestCollectData* record = PlayerGuestData(id);
    return !record || !record->is_read;
}

void ExportCookGuest::SetNewGuestOwner() {
    UserCookData* cook = data_player::Cook();
    // Without a record nothing is created, so such a guest goes on counting as new.
    if (UserGuestCollectData* record = cook ? cook->GetGuestCollectedData(id) : nullptr) record->is_read = true;
}

// ---- Card decks ----

bool ExportCardDeck::IsUserOwnCardDeck() const {
    const UserItemData* item = data_player::Item();
    return item && item->IsCardDeckOwn(sid);
}

// The cost kind decides what costValue means: a number of decks, guests or stores to reach, or the
// id of one particular store or deck. Kinds without a condition here count as unlocked.
bool ExportCardDeck::IsUnLock() const {
    switch (costkind) {
        case CARD_COST_KIND::STAR_CARDCOUNT: {
            const UserItemData* item = data_player::Item();
            // Without a player the count is 0, so the condition then holds only for a costValue of
            // 0 or less.
            return (item ? item->CardDeckOwnCount() : 0) >= costValue;
        }
        case CARD_COST_KIND::STAR_STORECOUNT: {
            DataManager* data = DataManager::Live();
            ExportCookStore* store = data ? data->GetCookStoreById(costValue) : nullptr;
            // The named store only has to be unlocked, not cleared; an id that matches no store
            // keeps the deck locked.
            return store && store->IsUnlock();
        }
        case CARD_COST_KIND::STAR_GUESTCOUNT: {
            const UserCookData* cook = data_player::Cook();
            return (cook ? cook->GetGuestCollectedCount() : 0) >= costValue;
        }
        case CARD_COST_KIND::STAR_CARDOWN: {
            const UserItemData* item = data_player::Item();
            return item && item->IsCardDeckOwn(costValue);
        }
        case CARD_COST_KIND::STAR_RIBBON_1LV_COUNT:
            // The helper compares strictly, so 0 means level 1 or higher: costValue 3 needs three
            // clear stores at that level. The next two cases shift the bound by one each.
            return ClearStoresWithRibbonAbove(0) >= costValue;
        case CARD_COST_KIND::STAR_RIBBON_2LV_COUNT:
            return ClearStoresWithRibbonAbove(1) >= costValue;
        case CARD_COST_KIND::STAR_RIBBON_3LV_COUNT:
            return ClearStoresWithRibbonAbove(2) >= costValue;
        default:
            return true;
    }
}
