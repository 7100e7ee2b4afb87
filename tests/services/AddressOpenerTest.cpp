/*
 * Checks which strings pass as web addresses and what the desktop opener does with them in a
 * headless run. A table feeds literals to the static IsWebAddress, then one accepted and one
 * refused address go through Open and the opener's recorded list is compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/system/Log.h"
#include "platform/AddressOpener.h"

namespace {

TEST(AddressOpener, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* address;
        bool web;
    };
    for (const Case& c : std::initializer_list<Case>{{"https://play.google.com/store/apps/details?id=x", true},
                                                     {"http://example.org", true},
                                                     {"HTTPS://EXAMPLE.ORG/a", true},
                                                     {"https://", false},
                                                     {"https:///etc/passwd", false},
                                                     {"file:///etc/passwd", false},
                                                     {"market://details?id=x", false},
                                                     {"javascript:alert(1)", false},
                                                     {"https://example.org/a b", false},
                                                     {"https://example.org/\n", false},
                                                     {"", false},
                                                     {"example.org", false}}) {
        EXPECT_EQ(platform::AddressOpener::IsWebAddress(c.address), c.web) << c.address;
    }
}

// A headless run opens nothing, but keeps every web address it was asked for; anything else is refused unrecorded.
TEST(AddressOpener, TheDesktopOpenerRecordsWhatAHeadlessRunAsksFor) {
    test::TestWorld world;
    engine::Log::SetQuiet(true);
    platform::DesktopAddressOpener opener;
    // Both calls return false, so only the recorded list tells an unopened web address from a
    // refused one.
    EXPECT_FALSE(opener.Open("https://example.org/page"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_EQ(opener.recorded, std::vector<std::string>{"https://example.org/page"});
    engine::Log::SetQuiet(false);
}

}  // namespace
