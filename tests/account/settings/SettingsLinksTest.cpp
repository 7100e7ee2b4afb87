/*
 * Checks the settings popup's rules for links and language. A remote address is used only when it
 * is a web address and otherwise gives way to the fallback, and the language arrows step through a
 * closed ring.
 */
#include "account/settings/SettingsLinks.h"

#include <gtest/gtest.h>

#include "account/settings/UIPopupConfig.h"

namespace {

// The scheme may be in any letter case, but a host must follow it and a space spoils the address.
TEST(SettingsLinks, ARemoteAddressOpensOnlyAsAWebAddress) {
    const struct {
        const char* remote;
        bool web;
    } cases[] = {
        {"https://play.google.com/store/apps/dev?id=1", true},
        {"HTTP://example.com", true},
        {"market://details?id=x", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settings_links::IsWebAddress(c.remote), c.web) << c.remote;
        EXPECT_EQ(settings_links::WebAddressOr(c.remote, "https://fallback.example"),
                  c.web ? std::string(c.remote) : std::string("https://fallback.example"))
            << c.remote;
    }
}

TEST(SettingsLinks, TheLanguageArrowsWalkTheRingAndLeaveOtherLanguages) {
    // English stands at both ends, so the last pair checks the wrap from Turkish back to English.
    // Each neighbouring pair is walked both ways.
    const AppLanguage right[] = {AppLanguage::ENG, AppLanguage::KOR, AppLanguage::JPN, AppLanguage::CHI,
                                 AppLanguage::TAI, AppLanguage::RUS, AppLanguage::SPA, AppLanguage::GER,
                                 AppLanguage::TUR, AppLanguage::ENG};
    for (int i = 0; i + 1 < 10; ++i) {
        EXPECT_EQ(UIPopupConfig::NextLanguage(right[i], true), right[i + 1]);
        EXPECT_EQ(UIPopupConfig::NextLanguage(right[i + 1], false), right[i]);
    }
    // These four are outside the ring, so either arrow returns the language it was given.
    for (AppLanguage other : {AppLanguage::FRA, AppLanguage::POR, AppLanguage::ITA, AppLanguage::IND}) {
        EXPECT_EQ(UIPopupConfig::NextLanguage(other, true), other);
        EXPECT_EQ(UIPopupConfig::NextLanguage(other, false), other);
    }
}

}  // namespace
