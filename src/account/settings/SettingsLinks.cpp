#include "account/settings/SettingsLinks.h"

#include <algorithm>
#include <cctype>

#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "engine/system/Settings.h"
#include "platform/AddressOpener.h"

namespace settings_links {

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool IsWebAddress(std::string_view address) {
    std::string_view rest;
    if (StartsWithNoCase(address, "https://"))
        rest = address.substr(8);
    else if (StartsWithNoCase(address, "http://"))
        rest = address.substr(7);
    else
        return false;
    // A host must follow, and nothing that a shell or an intent could read as a second argument.
    if (rest.empty() || rest.front() == '/') return false;
    return std::none_of(address.begin(), address.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; });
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
    return WebAddressOr(remote ? std::string_view(remote->_quenmarkPage) : std::string_view(), fallback);
}

std::string StorePage() {
    const std::string fallback = engine::Settings::GetString("links.market");
    const AppManager* app = AppManager::Existing();
    return WebAddressOr(app ? std::string_view(app->MarketUrl) : std::string_view(), fallback);
}

bool Open(const std::string& address) {
    if (address.empty()) return false;
    return platform::AddressOpener::Current().Open(address);
}

}  // namespace settings_links
