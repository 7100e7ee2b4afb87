/*
 * Tests the device facts a NativeManager answers and the work it runs for other threads: an id
 * kept in PlayerPrefs, a country taken from locale names, a top inset and a queue emptied by the
 * frame loop. The fixture owns the test world and swaps the manager for a new one when a case
 * needs a fresh start, so what survives the swap must have come from the store. Device info can be
 * overridden through a static setter, which has to happen before the manager that should see it is
 * made.
 */
#include "framework/device/NativeManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>

#include "TestWorld.h"
#include "engine/objects/GameObject.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/system/Random.h"

namespace {

class NativeManagerTest : public ::testing::Test {
protected:
    // The override is static and would stay for the next test, where the desktop case relies on
    // none being set.
    ~NativeManagerTest() override { NativeManager::SetDeviceInfoOverride(std::nullopt); }

    // A new manager, as the next run of the game would make it.
    NativeManager* Fresh() {
        // Destroyed at once and not at the end of a frame, so that the next Instance call cannot
        // answer the old manager.
        if (NativeManager* old = NativeManager::Instance()) engine::GameObject::DestroyImmediate(&old->gameObject());
        return NativeManager::Instance();
    }

    test::TestWorld world;
};

bool IsLowerHex(const std::string& text) {
    // npos means that no character falls outside the set. An empty text passes too, which is why
    // the caller checks the length separately.
    return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(NativeManagerTest, DeviceIdIsMadeOnceAndSurvivesAReopenedStore) {
    const std::string first = NativeManager::Instance()->GetDeviceID();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_TRUE(IsLowerHex(first)) << first;
    EXPECT_EQ(NativeManager::Instance()->GetDeviceID(), first);
    EXPECT_EQ(NativeManager::Instance()->GetPlatformID(), first);

    // From here on only an id that was really saved can be read back.
    world.ReopenPrefs();
    // Another seed: an id made again would differ, so only the stored one can match.
    engine::Random::Seed(999);
    EXPECT_EQ(Fresh()->GetDeviceID(), first);

    // With the store emptied a new manager has to make another id, and that one must be saved in
    // its turn.
    engine::PlayerPrefs::DeleteAll();
    const std::string next = Fresh()->GetDeviceID();
    EXPECT_NE(next, first);
    world.ReopenPrefs();
    EXPECT_EQ(Fresh()->GetDeviceID(), next);
}

TEST_F(NativeManagerTest, AStoredIdIsKeptAndAnUnusableOneReplaced) {
    const std::string key(NativeManager::DeviceIdKey);
    engine::PlayerPrefs::SetString(key, "older-build-id-42");
    EXPECT_EQ(Fresh()->GetDeviceID(), "older-build-id-42");

    // The length 6 keeps the zero byte and the two letters after it; built from the literal alone
    // the string would end at "bad".
    engine::PlayerPrefs::SetString(key, std::string("bad\0id", 6));
    const std::string made = Fresh()->GetDeviceID();
    EXPECT_EQ(made.size(), 32u);
    // The replacement goes under the same key, so the next run finds a usable id.
    EXPECT_EQ(engine::PlayerPrefs::GetString(key), made);
}

TEST(DeviceInfoCountry, FromLocaleNames) {
    struct Case {
        const char* locale;
        const char* country;
    };
    // An encoding after '.' and a modifier after '@' are cut off, then the last part counts if it
    // is two letters: "zh_Hant_TW.UTF-8" gives TW, while "419" and "FRA" give nothing. Lower case
    // is raised, so "en_us" gives US.
    for (auto [locale, country] : std::initializer_list<Case>{{"ko_KR.UTF-8", "KR"},
                                                              {"de_DE", "DE"},
                                                              {"en_us", "US"},
                                                              {"en-GB", "GB"},
                                                              {"sr_RS@latin", "RS"},
                                                              {"zh_Hant_TW.UTF-8", "TW"},
                                                              {"ja_JP.eucJP@mod", "JP"},
                                                              {"en", ""},
                                                              {"C", ""},
                                                              {"C.UTF-8", ""},
                                                              {"POSIX", ""},
                                                              {"es_419.UTF-8", ""},
                                                              {"fr_FRA", ""},
                                                              {"", ""}}) {
        EXPECT_EQ(DeviceInfo::CountryFromLocale(locale), country) << '"' << locale << '"';
    }
}

// Sets the locale variables for one case and puts the old ones back.
class LocaleEnvironment {
public:
    LocaleEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
        // The old values are copied, because a pointer from getenv may not outlast a later setenv.
        // nullopt records a variable that was not set at all, so that the destructor removes it
        // again instead of leaving it empty.
        for (int i = 0; i < 3; ++i) {
            const char* old = std::getenv(kNames[i]);
            _old[i] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        Set(0, lcAll);
        Set(1, lcMessages);
        Set(2, lang);
    }
    ~LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) Set(i, _old[i] ? _old[i]->c_str() : nullptr);
    }

private:
    static void Set(int i, const char* value) {
        // Null removes the variable, while an empty text sets it to empty; the cases use both.
        if (value)
            setenv(kNames[i], value, 1);
        else
            unsetenv(kNames[i]);
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> _old[3];
};

TEST(DeviceInfoCountry, FromTheEnvironmentInTheCLibrarysOrder) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* country;
    };
    // LC_ALL goes before LC_MESSAGES and that before LANG, and an empty value counts as not set.
    // When the chosen locale names no country the answer is "US", unlike CountryFromLocale, which
    // answers an empty text.
    for (auto [lcAll, lcMessages, lang, country] :
         std::initializer_list<Case>{{nullptr, nullptr, "ko_KR.UTF-8", "KR"},
                                     {nullptr, "fr_FR.UTF-8", "ko_KR.UTF-8", "FR"},
                                     {"ja_JP.UTF-8", "fr_FR.UTF-8", "ko_KR.UTF-8", "JP"},
                                     {"", "", "de_AT", "AT"},
                                     // A set locale without a country does not fall through to the next variable.
                                     {"C", nullptr, "ko_KR.UTF-8", "US"},
                                     {nullptr, nullptr, nullptr, "US"}}) {
        LocaleEnvironment environment(lcAll, lcMessages, lang);
        EXPECT_EQ(DeviceInfo::CountryFromEnvironment(), country)
            << (lcAll ? lcAll : "-") << " / " << (lcMessages ? lcMessages : "-") << " / " << (lang ? lang : "-");
    }
}

TEST_F(NativeManagerTest, TheDesktopAnswersItsLocaleCountryAndNoCutOut) {
    // Set before the manager is made, so it cannot have read the real locale first.
    LocaleEnvironment environment(nullptr, nullptr, "ko_KR.UTF-8");
    NativeManager* manager = Fresh();
    world.RunFrames(1);
    EXPECT_EQ(manager->GetCountry(), "KR");
    EXPECT_EQ(manager->androidSdkInt, 0);
    EXPECT_EQ(manager->TopHeight(), 0);
    EXPECT_FALSE(manager->GetOSVersion().empty());
    EXPECT_FALSE(manager->GetDeviceModel().empty());
}

TEST_F(NativeManagerTest, TopInsetIsMeasuredOnTheFirstFrameFromTheSdkLevelAndTheDisplay) {
    struct Case {
        int sdk;
        std::optional<int> realHeight;
        int inset;
    };
    world.backend().SetScreenSize({1080, 2200});
    // The screen is 2200 high, so a display of 2280 leaves an inset of 80, but only from SDK 28
    // on. A display of the same height, a lower one or an unknown one gives 0, never a negative
    // inset.
    for (auto [sdk, realHeight, inset] : std::initializer_list<Case>{
             {27, 2280, 0}, {28, 2280, 80}, {33, 2280, 80}, {30, 2200, 0}, {30, 2100, 0}, {30, std::nullopt, 0}}) {
        NativeManager::SetDeviceInfoOverride(DeviceInfo{.sdkInt = sdk, .realDisplayHeight = realHeight});
        NativeManager* manager = Fresh();
        EXPECT_EQ(manager->TopHeight(), 0) << "before the first frame";
        world.RunFrames(1);
        EXPECT_EQ(manager->TopHeight(), inset) << "SDK " << sdk << ", display " << realHeight.value_or(-1);
        EXPECT_EQ(manager->GetCountry(), "US") << "a device without a country";
    }
}

TEST_F(NativeManagerTest, UiThreadWorkRunsOnTheFrameLoopInOrder) {
    NativeManager* manager = NativeManager::Instance();
    world.RunFrames(1);
    std::string ran;
    manager->RunOnUiThread([&] { ran += 'a'; });
    std::thread other([&] { manager->RunOnUiThread([&] { ran += 'b'; }); });
    // Joined before the next frame, so the second piece is certainly queued after the first and
    // the order "ab" is fixed.
    other.join();
    EXPECT_EQ(ran, "") << "nothing runs inside the call";
    world.RunFrames(1);
    EXPECT_EQ(ran, "ab");
    // Another frame adds nothing, because a piece of work leaves the queue once it has run.
    world.RunFrames(1);
    EXPECT_EQ(ran, "ab");
}

}  // namespace
