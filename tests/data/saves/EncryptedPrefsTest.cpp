/*
 * Tests text values that are encrypted and kept in PlayerPrefs under a hash of their logical name.
 * A read looks in the store first, then in a file of the legacy folder if one is set, and reports
 * whether the value was absent or could not be decrypted. The key comes from engine::Settings and
 * the folder is static state, so a test that changes either one restores it for the tests after
 * it.
 */
#include "data/saves/EncryptedPrefs.h"

#include <filesystem>
#include <fstream>

#include "data/user/UserDataFixture.h"
#include "framework/serial/CryptUtil.h"

namespace {

using engine::PlayerPrefs;
using Status = EncryptedPrefs::Status;

TEST(EncryptedPrefsNames, AreTheMd5OfTheLogicalName) {
    EXPECT_EQ(EncryptedPrefs::EntryName("UserInfo"), "21d23644baa10e1eba75fdd29e179288");
    EXPECT_EQ(EncryptedPrefs::EntryName("UserSystem"), "41945398180dfa31ea25ec1cb11bde62");
}

using EncryptedPrefsTest = UserDataTest;

// The stored text is Base64 of AES-128-CBC with a zero IV under the user-data key; stores on devices rely on it.
TEST_F(EncryptedPrefsTest, StoresBase64OfAesUnderTheHashedName) {
    // The nine bytes of text are padded to one 16-byte AES block, which makes 24 Base64
    // characters.
    ASSERT_TRUE(EncryptedPrefs::SetPrefsDataString("UserSystem", R"({"US2":7})"));
    EXPECT_EQ(PlayerPrefs::GetString("41945398180dfa31ea25ec1cb11bde62"), "iHy0NukzEJw4UJVNPf7cAQ==");
    EXPECT_FALSE(PlayerPrefs::HasKey("UserSystem"));

    world.ReopenPrefs();
    EXPECT_EQ(EncryptedPrefs::GetPrefsDataString("UserSystem"), R"({"US2":7})");
}

TEST_F(EncryptedPrefsTest, EmptyTextKeepsTheOldValue) {
    EncryptedPrefs::SetPrefsDataString("UserInfo", "old");
    EXPECT_FALSE(EncryptedPrefs::SetPrefsDataString("UserInfo", ""));
    EXPECT_EQ(EncryptedPrefs::GetPrefsDataString("UserInfo"), "old");
}

TEST_F(EncryptedPrefsTest, TellsAbsentFromUnreadable) {
    EXPECT_EQ(EncryptedPrefs::Read("UserInfo").status, Status::Absent);
    // An entry that exists but does not decrypt is unreadable, even an empty one, and its raw text
    // is handed back in `stored`. GetPrefsDataString gives nullopt for it, so only Read can tell
    // it from an absent value.
    for (const std::string stored : {"not base64!", "AAAAAAAAAAAAAAAAAAAAAA==", ""}) {
        PlayerPrefs::SetString(EncryptedPrefs::EntryName("UserInfo"), stored);
        const auto read = EncryptedPrefs::Read("UserInfo");
        EXPECT_EQ(read.status, Status::Unreadable) << stored;
        EXPECT_EQ(read.stored, stored);
        EXPECT_EQ(EncryptedPrefs::GetPrefsDataString("UserInfo"), std::nullopt);
    }
}

TEST_F(EncryptedPrefsTest, MissingKeySettingStoresNothing) {
    engine::Log::SetQuiet(true);
    EncryptedPrefs::SetPrefsDataString("UserInfo", "kept");
    // This takes the key away. The write must fail before it touches the entry, or "kept" would be
    // lost.
    engine::Settings::Clear();
    EXPECT_FALSE(EncryptedPrefs::SetPrefsDataString("UserInfo", "lost"));
    engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
    EXPECT_EQ(EncryptedPrefs::GetPrefsDataString("UserInfo"), "kept");
}

// Older builds left raw cipher bytes in a file named by the hash; it is read when the store has no entry, and
// never touched.
TEST_F(EncryptedPrefsTest, LegacyFileFillsInForAMissingEntry) {
    const std::filesystem::path file = std::filesystem::path(world.dataDir()) / EncryptedPrefs::EntryName("UserInfo");
    const std::string plain = R"({"uid":"legacy"})";
    const auto cipher = CryptUtil::AesEncrypt({reinterpret_cast<const uint8_t*>(plain.data()), plain.size()},
                                              engine::Settings::GetString("keys.userData"), 128);
    ASSERT_TRUE(cipher);
    // The bytes go in without Base64, and binary mode keeps them untranslated. The temporary
    // stream closes at the end of the statement, so the file is complete before the first read.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(cipher->data()), cipher->size());

    EXPECT_EQ(EncryptedPrefs::GetPrefsDataString("UserInfo"), std::nullopt) << "no folder set: no fallback";
    EncryptedPrefs::SetLegacyFolder(world.dataDir());
    EXPECT_EQ(EncryptedPrefs::GetPrefsDataString("UserInfo"), plain);

    // The store wins over the file. Deleting the entry uncovers the file again, so a deleted name
    // still has a value while the folder is set.
    EncryptedPrefs::SetPrefsDataString("UserInfo", "newer");
    EXPECT_EQ(EncryptedPrefs::GetPrefsDataString("UserInfo"), "newer");
    EncryptedPrefs::DeletePrefsData("UserInfo");
    EXPECT_EQ(EncryptedPrefs::GetPrefsDataString("UserInfo"), plain);
    EXPECT_TRUE(std::filesystem::exists(file));

    // Exactly 16 bytes, one full cipher block, so the length alone does not give the damage away.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "garbage of 16 b.";
    const auto read = EncryptedPrefs::Read("UserInfo");
    EXPECT_EQ(read.status, Status::Unreadable);
    EXPECT_TRUE(read.fromLegacyFile);
    EncryptedPrefs::SetLegacyFolder("");
}

}  // namespace
