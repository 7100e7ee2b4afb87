#pragma once
#include <optional>
#include <string>
#include <string_view>

// What the device says about itself, read once by NativeManager. The desktop build asks the system; tests make
// their own to stand for a phone.
struct DeviceInfo {
    // The activity that hosts the game; empty off Android.
    std::string activity;
    // The Android SDK level; 0 off Android.
    int sdkInt = 0;
    // Pixels of the whole display, cut-outs included; unset means the height the engine draws in.
    std::optional<int> realDisplayHeight;
    std::string osVersion;
    std::string deviceModel;
    // ISO 3166 two-letter code, upper case.
    std::string country;

    // The desktop: no activity, no SDK level, no cut-out, the country of the locale environment.
    static DeviceInfo Desktop();

    // The territory of a locale name ("ko_KR.UTF-8" -> "KR", "en-gb" -> "GB"); empty when it names none ("C",
    // "en", "es_419").
    static std::string CountryFromLocale(std::string_view locale);
    // The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, as the C library picks the locale of
    // messages; "US" when that names no country or none is set.
    static std::string CountryFromEnvironment();
    static constexpr std::string_view DefaultCountry = "US";
};
