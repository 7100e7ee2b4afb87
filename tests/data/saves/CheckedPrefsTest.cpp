/*
 * Tests preferences that are kept as three raw entries: the value, a check text under the name
 * plus "_encryption_check", and the index of the secret key under the name plus "_used_key". The
 * tests write through CheckedPrefs and then inspect or damage the raw entries through PlayerPrefs,
 * as both work on the same store. The key set is shared static state, so whoever replaces it has
 * to install the regular keys again before the next test runs.
 */
#include "data/saves/CheckedPrefs.h"

#include <functional>

#include "data/user/UserDataFixture.h"

namespace {

using engine::PlayerPrefs;

class CheckedPrefsTest : public UserDataTest {
protected:
    // The check texts in ReadsTheStoredFormat fit these keys only. Five secrets make 0 to 4 the
    // valid indexes, which the "index out of range" case below relies on with its 5.
    CheckedPrefsTest() {
        CheckedPrefs::SetKeys("PrivateKeyForTests01", {"Secret00", "Secret01", "Secret02", "Secret03", "Secret04"});
    }
    ~CheckedPrefsTest() override { CheckedPrefs::InstallKeys(); }
};

// Entries written by an earlier run (secret key 2): the stored form must keep reading.
TEST_F(CheckedPrefsTest, ReadsTheStoredFormat) {
    // Written raw, so the read is held against fixed texts and not against whatever the current
    // writer produces.
    PlayerPrefs::SetInt("N_int", 42);
    PlayerPrefs::SetString("N_int_encryption_check", "be024e228e7790517d11bb51df7fa497");
    PlayerPrefs::SetInt("N_int_used_key", 2);
    PlayerPrefs::SetFloat("N_float", 1.2345f);
    PlayerPrefs::SetString("N_float_encryption_check", "75f9b788acc48bf32b3717fb11d9cdea");
    PlayerPrefs::SetInt("N_float_used_key", 2);
    PlayerPrefs::SetString("N_string", "lucky");
    PlayerPrefs::SetString("N_string_encryption_check", "6d0ea848084217d13a18d8460b1e0d8e");
    PlayerPrefs::SetInt("N_string_used_key", 2);

    // Each default differs from the stored value, so a failed check cannot pass for a good read.
    EXPECT_EQ(CheckedPrefs::GetInt("N_int", -1), 42);
    EXPECT_FLOAT_EQ(CheckedPrefs::GetFloat("N_float", -1), 1.2345f);
    EXPECT_EQ(CheckedPrefs::GetString("N_string", "-"), "lucky");
}

TEST_F(CheckedPrefsTest, WritesSurviveAReopen) {
    CheckedPrefs::SetInt("card_38", 1);
    CheckedPrefs::SetFloat("_R", 12.5f);
    CheckedPrefs::SetString("SAVED_GAME_DATA", "AAEAAAD/////AQAAAAAAAAA=");
    world.ReopenPrefs();
    EXPECT_EQ(CheckedPrefs::GetInt("card_38"), 1);
    EXPECT_EQ(CheckedPrefs::GetFloat("_R"), 12.5f);
    EXPECT_EQ(CheckedPrefs::GetString("SAVED_GAME_DATA"), "AAEAAAD/////AQAAAAAAAAA=");
}

// Any damage to one of the three entries reads as the caller's default and leaves the entries as they are.
TEST_F(CheckedPrefsTest, TamperedOrUncheckedValuesReadAsTheDefault) {
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const std::vector<Case> cases = {
        {"value changed", [] { PlayerPrefs::SetInt("coins", 999999); }},
        {"check missing", [] { PlayerPrefs::DeleteKey("coins_encryption_check"); }},
        {"check of another value", [] { PlayerPrefs::SetString("coins_encryption_check", std::string(32, '0')); }},
        {"index missing", [] { PlayerPrefs::DeleteKey("coins_used_key"); }},
        {"index out of range", [] { PlayerPrefs::SetInt("coins_used_key", 5); }},
        {"negative index", [] { PlayerPrefs::SetInt("coins_used_key", -1); }},
        {"value of another type", [] { PlayerPrefs::SetString("coins", "120"); }},
    };
    for (const auto& c : cases) {
        // Each round writes a whole good set again, so the damage of one case does not reach the
        // next.
        CheckedPrefs::SetInt("coins", 120);
        ASSERT_EQ(CheckedPrefs::GetInt("coins", -7), 120);
        c.damage();
        EXPECT_EQ(CheckedPrefs::GetInt("coins", -7), -7) << c.what;
        EXPECT_TRUE(PlayerPrefs::HasKey("coins")) << c.what;
    }
    EXPECT_EQ(CheckedPrefs::GetString("never", "dflt"), "dflt");
}

// Floats are checked to a thousandth only: a change below it is not detected, a larger one is.
TEST_F(CheckedPrefsTest, FloatsAreCheckedToAThousandth) {
    // The check covers the value times 1000, rounded down: 1.2349 and 1.2341 both give 1234, while
    // 1.2351 gives 1235 and no longer fits.
    CheckedPrefs::SetFloat("_E", 1.2349f);
    PlayerPrefs::SetFloat("_E", 1.2341f);
    EXPECT_FLOAT_EQ(CheckedPrefs::GetFloat("_E", -1), 1.2341f);
    PlayerPrefs::SetFloat("_E", 1.2351f);
    EXPECT_FLOAT_EQ(CheckedPrefs::GetFloat("_E", -1), -1);

    struct Case {
        float value;
        const char* text;
    };
    // Rounding goes down and not towards zero, so -0.0001 becomes -1. 9999.999 still prints its
    // seven digits; 12345.678 would need eight and switches to an exponent with seven significant
    // digits.
    for (auto [value, text] : std::initializer_list<Case>{{1.2345f, "1234"},
                                                          {0.0f, "0"},
                                                          {-0.0001f, "-1"},
                                                          {-2.5f, "-2500"},
                                                          {9999.999f, "9999999"},
                                                          {12345.678f, "1.234568E+07"},
                                                          {1e30f, "1E+33"}}) {
        EXPECT_EQ(CheckedPrefs::FloatValueText(value), text) << value;
    }
}

TEST_F(CheckedPrefsTest, DeleteKeyRemovesAllThreeEntries) {
    CheckedPrefs::SetString("CHRISTMAS_PACKAGE", "1");
    EXPECT_TRUE(CheckedPrefs::HasKey("CHRISTMAS_PACKAGE"));
    CheckedPrefs::DeleteKey("CHRISTMAS_PACKAGE");
    for (const char* entry :
         {"CHRISTMAS_PACKAGE", "CHRISTMAS_PACKAGE_encryption_check", "CHRISTMAS_PACKAGE_used_key"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(entry)) << entry;
    }
}

// Runs on the plain fixture and so has to handle the key sets itself.
TEST_F(UserDataTest, CheckedPrefsVerifyOnlyUnderTheKeysTheyWereWrittenWith) {
    CheckedPrefs::InstallKeys();
    CheckedPrefs::SetInt("_N", 3);
    EXPECT_EQ(CheckedPrefs::GetInt("_N"), 3);
    // The first key stays a fixed text and the secrets are new; the read then falls back to 0, the
    // default when the caller passes none.
    CheckedPrefs::SetKeys("PrivateKeyForTests01", {"a", "b", "c", "d", "e"});
    EXPECT_EQ(CheckedPrefs::GetInt("_N"), 0) << "another key set must not verify";
    CheckedPrefs::InstallKeys();
}

}  // namespace
