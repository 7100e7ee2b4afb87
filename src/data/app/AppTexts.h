#pragma once
#include <string>
#include <string_view>

class DataManager;
struct ExportCookStore;

// The few game-data reads AppManager makes itself. None of them creates the data manager: without one (or before
// its tables are loaded) texts are empty and stores are missing.
namespace app_data {

DataManager* ExistingDataManager();
// The game text of the key in the current language; empty for a key the table lacks.
std::string GameText(std::string_view key);
// The same, but the key itself while no data manager is there, so a popup never shows an empty label.
std::string TextOrKey(std::string_view key);
std::string CookText(std::string_view key);
// The first store row with that id, or null.
const ExportCookStore* CookStore(int sid);

}  // namespace app_data
