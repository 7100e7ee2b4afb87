#pragma once
#include <string>
#include <string_view>

struct UserInfoData;

// The data-sync and deletion popups' decisions, apart from their views so that they can be checked alone.
namespace data_sync {

// Menus the record has cleared (every key of the cook record's cleared-menu map); 0 without a cook record.
int ClearMenuCount(const UserInfoData& record);
// Theme-0 coins of the record; 0 without an item record or a purse for theme 0.
int BaseThemeCoins(const UserInfoData& record);
// The server copy holds more progress than the local record: more cleared menus, or as many with more theme-0
// coins. Switching the automatic upload on then would overwrite that progress, so it is refused.
bool IsServerAhead(const UserInfoData* server, const UserInfoData& local);
// The deletion's confirmation: the typed text is "OK" in any letter case. Only ASCII letters change case, so a
// device language with other case rules (a dotless i) neither blocks nor passes the check.
bool IsTypedOk(std::string_view value);

}  // namespace data_sync
