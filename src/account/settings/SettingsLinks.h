#pragma once
#include <string>
#include <string_view>

// The web pages the settings popups open, each through the platform's address opener.
namespace settings_links {

// Whether a remote value may be opened as a page: only an http or https address with a host.
bool IsWebAddress(std::string_view address);
// The remote value when it is a web address, else the setting's default.
std::string WebAddressOr(std::string_view remote, std::string_view fallback);

// The pages, from assets/settings.json ("links.*").
std::string FanPage();
std::string PrivacyPolicy();
// The maker's games: the remote value "QuenmarkPage" when it is a web address, else the setting.
std::string MoreGames();
// The game's own store page: AppManager's market address when it is a web address, else the setting.
std::string StorePage();

// Opens the page; false when nothing could open it (the desktop has no browser to hand it to).
bool Open(const std::string& address);
// Opens the page a player's tap asked for; when it cannot be opened (the opener refuses it, or no browser
// answers) a notice says so, rather than the tap doing nothing visible. False when it was not opened.
bool OpenOrTell(const std::string& address);

}  // namespace settings_links
