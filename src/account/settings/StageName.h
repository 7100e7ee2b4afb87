#pragma once
#include <string>

struct UserCookData;
class DataManager;
struct ExportCookMenu;

// The stage a restaurant record has reached, as the data-sync popup shows a local or a server copy:
// "{restaurant no.}. {restaurant}\n{menu no.}. {menu}".
namespace stage_name {

// The menu the record plays next: the one the highest cleared menu below 10000 unlocks, or that menu itself when it
// unlocks none. A record without a cleared menu has reached the first menu of theme 0; a cleared id the table lacks
// falls back to the last menu of the last theme-0 restaurant. Null without a table to look in.
ExportCookMenu* GetLastPlayMenuData(const UserCookData& record, DataManager& data);

// Empty without a record or a table.
std::string GetFinalStageName(const UserCookData* record, DataManager* data);

}  // namespace stage_name
