/*
 * Describes the desktop from uname and works out a country from the locale variables of the
 * environment. Environment text goes through the locale parser, and a default country stands in
 * when the parser finds none.
 */
#include "framework/device/DeviceInfo.h"
#include "engine/backend/Text.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

DeviceInfo DeviceInfo::Desktop() {
    DeviceInfo info;
    info.osVersion = "Desktop";
    info.deviceModel = "Desktop";
    // The "Desktop" texts set above stay in place when uname fails.
    utsname system{};
    if (uname(&system) == 0) {
        info.osVersion = std::string(system.sysname) + " " + system.release;
        info.deviceModel = std::string("Desktop (") + system.machine + ")";
    }
    info.country = CountryFromEnvironment();
    return info;
}

std::string DeviceInfo::CountryFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 names use '-' and may put a script before the region.
    locale = locale.substr(0, locale.find_first_of(".@"));
    size_t start = locale.find_first_of("_-");
    // Walks the parts after the language: "zh-Hant-TW" passes over "Hant" for its length and
    // answers "TW".
    while (start != std::string_view::npos) {
        const size_t end = locale.find_first_of("_-", start + 1);
        const std::string_view part =
            locale.substr(start + 1, end == std::string_view::npos ? locale.npos : end - start - 1);
        if (part.size() == 2 && IsAsciiLetter(part[0]) && IsAsciiLetter(part[1]))
            return {engine::AsciiUpper(part[0]), engine::AsciiUpper(part[1])};
        start = end;
    }
    return {};
}

std::string DeviceInfo::CountryFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string country = CountryFromLocale(value);
        // The first variable with a value decides alone: LC_ALL=C with LANG=ko_KR gives "US", not
        // "KR".
        return country.empty() ? std::string(DefaultCountry) : country;
    }
    return std::string(DefaultCountry);
}
