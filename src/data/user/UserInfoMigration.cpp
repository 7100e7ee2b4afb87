// The migration of a loaded or downloaded user-info tree, and the new player's wallet and options it falls back on.
//
// A stored tree may come from an older build, a damaged disk or an edited cloud copy. What the game reads as an
// index, an enum or a balance is brought to a value it can use here, once, so that no later operation has to
// distrust it; values that are valid are never changed.
#include <algorithm>
#include <cstddef>
#include <initializer_list>

#include "data/user/UserInfoData.h"

namespace {

// Card decks 1 to 38 and tables 1 to 16 exist in this build (CARD_DECK_KIND, TABLE_KIND).
constexpr int kLastCardDeck = kCardDeckKindCount - 1;
constexpr int kLastTable = 16;
constexpr int kBasicDeck = 1;
constexpr int kBasicTable = 1;
constexpr int kNewUserBlueStars = 10;
// A created uid has 15 characters and a version a few; anything far longer is damage, not data.
constexpr std::size_t kMaxUidLength = 64;
constexpr std::size_t kMaxVersionLength = 32;

template <class T>
void CreateIfAbsent(std::optional<T>& record) {
    if (!record) record.emplace();
}

// Owning a deck that comes with a table gives the table; equipping that deck equips it. Records from before
// the paired tables existed get them here.
void GrantPairedTable(UserItemData& item, int deckId, int tableId) {
    if (!item.IsCardDeckOwn(deckId) || item.IsTableOwnID(tableId)) return;
    item.tableOwn->push_back(tableId);
    if (item.currentCardDeck == deckId) item.currentTable = tableId;
}

void MigrateTables(UserItemData& item) {
    // A list created here holds only table 1, so the ownership test in GrantPairedTable never skips 7 or 14.
    if (!item.tableOwn) {
        item.tableOwn = std::vector<int>{kBasicTable};
        item.currentTable = kBasicTable;
    }
    GrantPairedTable(item, 12, 7);
    GrantPairedTable(item, 25, 14);
}

bool IsPlainText(std::string_view text, std::size_t maxLength) {
    if (text.size() > maxLength) return false;
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

void NotBelow(int& value, int floor) {
    value = std::max(value, floor);
}

// The equipped id when it exists and is owned; else the first owned id that exists; else the basic one, owned
// from now on. Ids this build does not know stay in the owned list (a newer build's copy keeps its purchases).
void EquipOwned(std::optional<std::vector<int>>& owned, int& equipped, int lastId, int basicId) {
    const auto exists = [lastId](int id) { return id >= 1 && id <= lastId; };
    if (!owned) owned.emplace();
    const auto isOwned = [&](int id) { return std::find(owned->begin(), owned->end(), id) != owned->end(); };
    if (exists(equipped) && isOwned(equipped)) return;
    const auto first = std::find_if(owned->begin(), owned->end(), exists);
    if (first != owned->end()) {
        equipped = *first;
        return;
    }
    owned->push_back(basicId);
    equipped = basicId;
}

void RepairWallet(UserItemData& item) {
    for (int* amount : {&item.coin, &item.star, &item.hint, &item.undo, &item.shuffle, &item.magic, &item._blueStar}) {
        NotBelow(*amount, 0);
    }
    // -1 means "not yet computed": anything lower is computed again from the purses and the cleared menus.
    NotBelow(item.totalCoin, -1);
    if (item.eventCoin) {
        for (auto& [theme, coins] : *item.eventCoin) NotBelow(coins, 0);
    }
    EquipOwned(item.cardOwnDeck, item.currentCardDeck, kLastCardDeck, kBasicDeck);
    EquipOwned(item.tableOwn, item.currentTable, kLastTable, kBasicTable);
}

void RepairOptions(UserOptionData& option, AppLanguage deviceLanguage) {
    const UserOptionData fresh = UserOptionData::NewUser(deviceLanguage);
    const int language = static_cast<int>(option.language);
    if (language < 0 || language >= kAppLanguageCount) option.language = fresh.language;
    if (option.card_pos != CardPos::Left && option.card_pos != CardPos::Right) option.card_pos = fresh.card_pos;
    if (option.game_mode != GameMode::One && option.game_mode != GameMode::Three) option.game_mode = fresh.game_mode;
}

}  // namespace

UserItemData UserItemData::NewUser() {
    UserItemData item;
    item.InitEventCoin();
    item._blueStar = kNewUserBlueStars;
    item.cardOwnDeck = std::vector<int>{kBasicDeck};
    item.currentCardDeck = kBasicDeck;
    item.tableOwn = std::vector<int>{kBasicTable};
    item.currentTable = kBasicTable;
    return item;
}

UserOptionData UserOptionData::NewUser(AppLanguage language) {
    UserOptionData option;
    option.language = language;
    option.isLocalNotiOn = true;
    option.card_pos = CardPos::Right;
    option.game_mode = GameMode::One;
    return option;
}

bool UserInfoData::VersionCheck(const GuestExists& isKnownGuest, AppLanguage deviceLanguage) {
    const int device = static_cast<int>(deviceLanguage);
    if (device < 0 || device >= kAppLanguageCount) deviceLanguage = AppLanguage::ENG;
    // A stored null would leave the game without a record it reads everywhere; the wallet and the options
    // start as a new player's, the other parts from their constructors (which are the new player's too).
    if (!item) item = UserItemData::NewUser();
    if (!option) option = UserOptionData::NewUser(deviceLanguage);
    CreateIfAbsent(playData);
    CreateIfAbsent(cookData);
    CreateIfAbsent(mainMission);
    CreateIfAbsent(dailyMission);
    CreateIfAbsent(weekendEvent);
    CreateIfAbsent(luckySpin);
    CreateIfAbsent(resManager);
    CreateIfAbsent(appsFlyerEvent);

    if (uid.empty() || !IsPlainText(uid, kMaxUidLength)) uid = CreateUserID();
    if (!IsPlainText(version, kMaxVersionLength)) version = kAppBuildVersion;
    CreateIfAbsent(eventData);
    cookData->VersionCheck(isKnownGuest);
    MigrateTables(*item);
    CreateIfAbsent(luckyCard);
    if (!item->eventCoin) item->InitEventCoin();

    RepairWallet(*item);
    RepairOptions(*option, deviceLanguage);
    return true;
}
