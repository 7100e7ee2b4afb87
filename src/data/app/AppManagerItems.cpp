// AppManager: the wallet, items, owned and equipped skins, the new badges and the guests they bring.
#include <algorithm>
#include <string>

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/saves/CheckedPrefs.h"
#include "data/tables/DataManager.h"
#include "data/user/UserRecordSupport.h"

namespace {

using user_records::SaturatingAdd;

// Attribution events (their names live in the attribution table).
constexpr int kLuckyCardBuyEvent = int(APPSFLYER_EVENT::LUCKY_CARD_BUY);
// Decks 2 to 38 send the events 96 to 132 in order.
constexpr int kFirstDeckEventDeck = 2;
constexpr int kLastDeckEventDeck = 38;
// Turns a deck id into its event id by addition: deck 2 maps to 96, so the offset is 94, and deck
// 38 gives 38 + 94 = 132. This holds only while the deck events stay consecutive in the enum.
constexpr int kDeckEventOffset = int(APPSFLYER_EVENT::CORVELLUM_CARD) - kFirstDeckEventDeck;

// Decks that come with a table of their own.
constexpr int kAliceDeck = 12;
constexpr int kAliceTable = 7;
constexpr int kOzDeck = 25;
constexpr int kOzTable = 14;

// Main-mission category counted here.
constexpr int kMissionDecksBought = 6;

// Menus of the base theme have ids up to this.
constexpr int kBaseThemeMaxMenuId = 9999;

// The table's attribution event; 0 for tables that send none (1, 7 and 14, and ids outside the skins).
int TableAttributionEvent(int id) {
    // Relies on consecutive enum values: table 2 gives TABLE_GREEN itself and table 6 gives
    // TABLE_GREEN + 4. The aquamarine run below works the same way from table 8.
    if (id >= 2 && id <= 6) return int(APPSFLYER_EVENT::TABLE_GREEN) - 2 + id;
    if (id >= 8 && id <= 13) return int(APPSFLYER_EVENT::TABLE_AQUAMARINE) - 8 + id;
    if (id == 15) return int(APPSFLYER_EVENT::TABLE_HALLOWEEN);
    if (id == 16) return int(APPSFLYER_EVENT::TABLE_CHRISTMAS);
    return 0;
}

// Takes a plain int because deck and table events are computed by arithmetic; the cast back to the
// enum happens only here.
void SendAttribution(int event) {
    AppServices::SendAttributionEvent(static_cast<APPSFLYER_EVENT>(event));
}

void PlayEffect(SoundClip clip) {
    if (ISoundVolume* sound = AppServices::Sound()) sound->PlayEFT(clip);
}

// The set, query and view methods for badges all build their key here. Changing the format would
// orphan the badge states already stored on devices.
std::string CardBadgeKey(int id) {
    return "card_" + std::to_string(id);
}

std::string TableBadgeKey(int id) {
    return "table_" + std::to_string(id);
}

}  // namespace

// ---- Currencies and items ----

void AppManager::SetCoinAdd(int coin, bool is_event) {
    // The coins go to the balance of the current theme, so the same call fills a different purse
    // during a seasonal theme. Without an item record nothing is added and no event is sent.
    UserItemData* item = UserItem();
    if (!item) return;
    item->AddCoin(coin, ThemeID());
    if (is_event) AppEventMessage(AppEventType::CoinChange);
}

void AppManager::SetStarAdd(int star, bool is_event) {
    UserItemData* item = UserItem();
    if (!item) return;
    item->star = SaturatingAdd(item->star, star);
    if (is_event) AppEventMessage(AppEventType::StarChange);
}

void AppManager::SetBlueStarAdd(int blueStar, bool is_event) {
    UserItemData* item = UserItem();
    if (!item) return;
    item->_blueStar = SaturatingAdd(item->_blueStar, blueStar);
    if (is_event) AppEventMessage(AppEventType::BlueStarChange);
}

void AppManager::SetHintItem(int count) {
    // Like the other item setters here, this adds to the stock rather than replacing it, and it
    // neither saves nor sends an event.
    if (UserItemData* item = UserItem()) item->hint = SaturatingAdd(item->hint, count);
}

void AppManager::SetUndoItem(int count) {
    if (UserItemData* item = UserItem()) item->undo = SaturatingAdd(item->undo, count);
}

void AppManager::SetShuffleItem(int count) {
    if (UserItemData* item = UserItem()) item->shuffle = SaturatingAdd(item->shuffle, count);
}

void AppManager::SetMagicItem(int count) {
    if (UserItemData* item = UserItem()) item->magic = SaturatingAdd(item->magic, count);
}

int AppManager::GetCoinTheme() {
    const UserItemData* item = UserItem();
    return item ? item->GetCoin(ThemeID()) : 0;
}

int AppManager::GetTotalCoin() {
    UserItemData* item = UserItem();
    if (!item) return 0;
    // A negative total means it has not been worked out yet. It is then rebuilt as coins spent
    // plus coins held: cleared menus costing 300 and 500 with a balance of 200 give 1000.
    if (item->totalCoin < 0) {
        // Fixed once it is stored: without the menu table the cleared menus would be missing from it for good.
        const DataManager* data = app_data::ExistingDataManager();
        // Returns the bare balance without storing it, so a later call can still compute the full
        // total once the tables are loaded.
        if (!data || !data->IsLoadedData) return item->GetCoin(0);
        item->totalCoin = SaturatingAdd(GetClearMenuTotalCost(), item->GetCoin(0));
    }
    return item->totalCoin;
}

int AppManager::GetClearMenuTotalCost() {
    const DataManager* data = app_data::ExistingDataManager();
    if (!data) return 0;
    int total = 0;
    for (const ExportCookMenu& menu : data->exportCookMenuList) {
        // Seasonal menus are left out because the caller adds this sum to the balance of theme 0
        // only.
        if (menu.mid <= kBaseThemeMaxMenuId && menu.IsClear()) total = SaturatingAdd(total, menu.cost);
    }
    return total;
}

// ---- Ownership ----

int AppManager::OwnCardCount() {
    const UserItemData* item = UserItem();
    return item ? item->CardDeckOwnCount() : 0;
}

int AppManager::OwnTableCount() {
    const UserItemData* item = UserItem();
    return item ? item->TableOwnCount() : 0;
}

bool AppManager::IsOwnCard(int id) {
    const UserItemData* item = UserItem();
    return item && item->IsCardDeckOwn(id);
}

bool AppManager::IsOwnTable(int id) {
    const UserItemData* item = UserItem();
    return item && item->IsTableOwnID(id);
}

// Returns true only when the deck was added by this call. The menu sale and the guest check are
// refreshed even for a deck already owned. The only direct save on this path is the one in
// GuestCollectAllCheck, made when guests were collected.
bool AppManager::PurchaseCardDeckId(int id, bool isSound) {
    UserItemData* item = UserItem();
    if (!item) return false;
    bool gained = false;
    if (!item->IsCardDeckOwn(id)) {
        const UserLuckyCardData* lucky = UserLuckyCard();
        if (lucky && lucky->IsLuckyRewardItem(id)) SendAttribution(kLuckyCardBuyEvent);
        // A stored null list would otherwise swallow a deck the player has paid for.
        if (!item->cardOwnDeck) item->cardOwnDeck.emplace();
        item->cardOwnDeck->push_back(id);
        if (UserMainMissionData* mission = UserMission()) mission->UpdateCount(kMissionDecksBought, 1);
        if (isSound) PlayEffect(SoundClip::CARD_BUY);
        // Deck ids outside 2 to 38 are still added to the list but send no event of their own.
        if (id >= kFirstDeckEventDeck && id <= kLastDeckEventDeck) SendAttribution(id + kDeckEventOffset);
        // The bundled table is added without sound, so the purchase effect is not played twice. If
        // the table is already owned the call changes nothing, and the result for the deck does
        // not depend on it.
        if (id == kAliceDeck) PurchaseTableId(kAliceTable, false);
        if (id == kOzDeck) PurchaseTableId(kOzTable, false);
        gained = true;
    }
    // Must follow the push_back above, since the sale is summed again from the whole list of owned
    // decks.
    SetUserCardBuffData();
    GuestCollectAllCheck();
    return gained;
}

// Returns true only when the table was added. An owned id is turned away before the list is
// touched, so this method never adds a duplicate.
bool AppManager::PurchaseTableId(int id, bool isSound) {
    UserItemData* item = UserItem();
    if (!item || item->IsTableOwnID(id)) return false;
    // The list is optional; dereferencing it while it is empty would be undefined behaviour.
    if (!item->tableOwn) item->tableOwn.emplace();
    item->tableOwn->push_back(id);
    if (isSound) PlayEffect(SoundClip::CARD_BUY);
    if (const int event = TableAttributionEvent(id)) SendAttribution(event);
    return true;
}

void AppManager::SetEquipCardDeckId(int id) {
    UserItemData* item = UserItem();
    if (!item) return;
    item->currentCardDeck = id;
    PlayEffect(SoundClip::CARD_EQUIP);
    // Only these two decks change the table as well; equipping another deck leaves the current
    // table as it is.
    if (id != kAliceDeck && id != kOzDeck) return;
    item->currentTable = id == kAliceDeck ? kAliceTable : kOzTable;
    AppServices::CardTable().SwitchBgColor();
}

void AppManager::SetEquipTableId(int id) {
    UserItemData* item = UserItem();
    if (!item) return;
    item->currentTable = id;
    PlayEffect(SoundClip::CARD_EQUIP);
}

// Missing records, missing tables and no matching deck all give nullopt, so a list that is
// returned has at least one entry. Owned ids the deck table does not know are skipped.
std::optional<std::vector<ExportCardDeck*>> AppManager::GetUserCardDeckBuffList(CARD_BUFF_KIND kind) {
    const UserItemData* item = UserItem();
    DataManager* data = app_data::ExistingDataManager();
    if (!item || !item->cardOwnDeck || !data) return std::nullopt;
    std::vector<ExportCardDeck*> decks;
    for (int id : *item->cardOwnDeck) {
        ExportCardDeck* deck = data->exportCardDeckDic.get(id);
        if (deck && deck->buffKind == kind) decks.push_back(deck);
    }
    if (decks.empty()) return std::nullopt;
    return decks;
}

void AppManager::SetUserCardBuffData() {
    const UserItemData* item = UserItem();
    const DataManager* data = app_data::ExistingDataManager();
    // Starts at 0 and is passed on even without records or tables, which clears a sale set
    // earlier. Sale decks add up: values of 5 and 10 give 15.
    int percent = 0;
    if (item && item->cardOwnDeck && data) {
        for (int id : *item->cardOwnDeck) {
            const ExportCardDeck* deck = data->exportCardDeckDic.get(id);
            if (deck && deck->buffKind == CARD_BUFF_KIND::SALE_MENU) percent = SaturatingAdd(percent, deck->buffValue);
        }
    }
    DataManager::SetCookMenuSale(percent);
}

ResultCoinStar AppManager::GetResultCardEffect() {
    ResultCoinStar result;
    const UserItemData* item = UserItem();
    const DataManager* data = app_data::ExistingDataManager();
    if (!item || !item->cardOwnDeck || !data) return result;
    for (int id : *item->cardOwnDeck) {
        const ExportCardDeck* deck = data->exportCardDeckDic.get(id);
        if (!deck) continue;
        switch (deck->kind) {
            case CARD_EFFECT_KIND::COIN:
                // Coin effects do not stack, only the highest counts, while star and blue star
                // effects add up. Coin decks of 10 and 20 with star decks of 1 and 2 give 20 coins
                // and 3 stars, reported as COINSTAR.
                result._coin = std::max(result._coin, deck->effect);
                break;
            case CARD_EFFECT_KIND::STAR:
                result._star = SaturatingAdd(result._star, deck->effect);
                break;
            case CARD_EFFECT_KIND::BLUESTAR:
                result._blueStar = SaturatingAdd(result._blueStar, deck->effect);
                break;
            default:
                break;
        }
    }
    if (result._coin > 0 && result._star > 0) {
        result._resultKind = RESULTCOINSTAR::COINSTAR;
    } else if (result._coin > 0) {
        result._resultKind = RESULTCOINSTAR::COIN;
    } else if (result._star > 0) {
        result._resultKind = RESULTCOINSTAR::STAR;
    } else if (result._blueStar > 0) {
        // Blue stars set the kind only when there is neither a coin nor a star effect; their sum
        // stays in _blueStar in either case.
        result._resultKind = RESULTCOINSTAR::BLUESTAR;
    }
    return result;
}

// ---- New badges ----

void AppManager::SetNewCard() {
    const std::string key = CardBadgeKey(kNewestCardDeck);
    // A badge has three states: no key means never announced, 0 means new and 1 means viewed.
    // Writing only a missing key matters because UserInfoLoad calls this on each load and would
    // otherwise bring viewed badges back.
    if (!CheckedPrefs::HasKey(key)) CheckedPrefs::SetInt(key, 0);
}

void AppManager::SetNewTable() {
    const std::string key = TableBadgeKey(kNewestTable);
    if (!CheckedPrefs::HasKey(key)) CheckedPrefs::SetInt(key, 0);
}

bool AppManager::IsNewCard(int id) {
    const UserItemData* item = UserItem();
    // Owning the deck ends its badge even if it was never viewed.
    if (!item || item->IsCardDeckOwn(id)) return false;
    const std::string key = CardBadgeKey(id);
    return CheckedPrefs::HasKey(key) && CheckedPrefs::GetInt(key) != 1;
}

bool AppManager::IsNewTable(int id) {
    const UserItemData* item = UserItem();
    if (!item || item->IsTableOwnID(id)) return false;
    const std::string key = TableBadgeKey(id);
    return CheckedPrefs::HasKey(key) && CheckedPrefs::GetInt(key) != 1;
}

bool AppManager::IsNewTable() {
    DataManager* data = app_data::ExistingDataManager();
    if (!data) return false;
    for (const ExportTable* table : data->GetUserTableList()) {
        const std::string key = TableBadgeKey(table->sid);
        // HasKey is asked first so that a table never announced is not taken for new, whatever
        // GetInt gives for a missing key.
        if (CheckedPrefs::HasKey(key) && CheckedPrefs::GetInt(key) == 0) return true;
    }
    return false;
}

void AppManager::ViewNewCard(int id) {
    const std::string key = CardBadgeKey(id);
    // A deck without a key gets none here. Storing 1 early would make SetNewCard find the key and
    // skip the badge once that deck becomes the newest.
    if (CheckedPrefs::HasKey(key)) CheckedPrefs::SetInt(key, 1);
}

void AppManager::ViewNewTable(int id) {
    const std::string key = TableBadgeKey(id);
    if (CheckedPrefs::HasKey(key) && CheckedPrefs::GetInt(key) == 0) CheckedPrefs::SetInt(key, 1);
}

// ---- Guests ----

int AppManager::GuestCollectAllCheck() {
    UserCookData* cook = UserCook();
    if (!cook) return 0;
    const int collected = cook->GuestCollectAllCheck();
    if (collected > 0) {
        // Adds to a running count across calls, while the return value covers this call alone. The
        // save is skipped when no guest was collected.
        userGuestCollectAddCount = SaturatingAdd(userGuestCollectAddCount, collected);
        UserInfoSave();
    }
    return collected;
}

int AppManager::GuestCollectEvent(GUEST_COLLECT collect_type, int param) {
    UserCookData* cook = UserCook();
    if (!cook) return 0;
    const int grown = cook->GuestCollectEventParam(collect_type, param);
    // Saves only when something grew; unlike GuestCollectAllCheck it leaves
    // userGuestCollectAddCount alone.
    if (grown > 0) UserInfoSave();
    return grown;
}
