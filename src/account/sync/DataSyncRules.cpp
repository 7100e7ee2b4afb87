/*
 * Compares two user records by progress and checks the typed confirmation word, working only on
 * its arguments.
 */
#include "account/sync/DataSyncRules.h"

#include "data/user/UserInfoData.h"
#include "engine/backend/Text.h"

namespace data_sync {

int ClearMenuCount(const UserInfoData& record) {
    if (!record.cookData || !record.cookData->clearMenu) return 0;
    return static_cast<int>(record.cookData->clearMenu->size());
}

int BaseThemeCoins(const UserInfoData& record) {
    return record.item ? record.item->GetCoin(0) : 0;
}

bool IsServerAhead(const UserInfoData* server, const UserInfoData& local) {
    if (!server) return false;
    const int serverMenus = ClearMenuCount(*server), localMenus = ClearMenuCount(local);
    // Coins only break a tie: a server with 12 menus and 0 coins is ahead of 11 menus and 900
    // coins. Equal menus and equal coins don't count as ahead.
    if (serverMenus != localMenus) return serverMenus > localMenus;
    return BaseThemeCoins(*server) > BaseThemeCoins(local);
}

bool IsTypedOk(std::string_view value) {
    return engine::AsciiUpper(value) == "OK";
}

}  // namespace data_sync
