/*
 * Works out the addresses behind the settings' link buttons and hands them to the platform's
 * opener. The fan page and the privacy policy come straight from the settings, while the
 * more-games page and the store page first try a value held by a manager.
 */
#include "account/settings/SettingsLinks.h"

#include "account/settings/SettingsText.h"

#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "engine/system/Settings.h"
#include "platform/AddressOpener.h"

namespace settings_links {

bool IsWebAddress(std::string_view address) {
    return platform::AddressOpener::IsWebAddress(address);
}

std::string WebAddressOr(std::string_view remote, std::string_view fallback) {
    return std::string(IsWebAddress(remote) ? remote : fallback);
}

std::string FanPage() {
    return engine::Settings::GetString("links.fanPage");
}

std::string PrivacyPolicy() {
    return engine::Settings::GetString("links.privacyPolicy");
}

std::string MoreGames() {
    const std::string fallback = engine::Settings::GetString("links.moreGamesPage");
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    // Without the manager an empty view is passed, which is no web address, so the setting wins.
    // The chosen view is copied into a new string before the call returns.
    return WebAddressOr(remote ? std::string_view(remote->_quenmarkPage) : std::string_view(), fallback);
}

std::string StorePage() {
    const std::string fallback = engine::Settings::GetString("links.market");
    const AppManager* app = AppManager::Existing();
    return WebAddressOr(app ? std::string_view(app->MarketUrl) : std::string_view(), fallback);
}

bool Open(const std::string& address) {
    // An empty setting counts as a failed open, so OpenOrTell shows its notice without the
    // platform being asked.
    if (address.empty()) return false;
    return platform::AddressOpener::Current().Open(address);
}

bool OpenOrTell(const std::string& address) {
    if (Open(address)) return true;
    settings_text::Notice("link_open_fail");
    return false;
}

}  // namespace settings_links
