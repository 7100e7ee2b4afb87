#include "data/saves/UserStore.h"

#include <sqlite3.h>

#include "data/saves/EncryptedPrefs.h"
#include "data/user/UserDataFixture.h"
#include "framework/serial/CryptUtil.h"

namespace {

using engine::PlayerPrefs;

std::string Encrypted(const std::string& json) {
    return *CryptUtil::AesEncryptBase64(json, engine::Settings::GetString("keys.userData"));
}

using UserStoreTest = UserDataTest;

TEST_F(UserStoreTest, SavedTreesSurviveANewProcess) {
    auto first = UserStore::LoadUserInfo(AppLanguage::GER);
    EXPECT_TRUE(first.isNewUser);
    EXPECT_FALSE(first.backupKey);
    ASSERT_TRUE(first.userInfo.luckyCard) << "the first load's migration creates the lucky card";
    EXPECT_EQ(first.userInfo.option->language, AppLanguage::GER);

    UserInfoData& info = first.userInfo;
    info.item->star = 321;
    info.item->eventCoin->insert_or_assign(1000, 45);
    info.cookData->clearStoreTime->insert_or_assign(3, 638'700'000'000'000'000);
    info.option->bgmList = std::vector<int>{2, 5};
    ASSERT_TRUE(UserStore::SaveUserInfo(info));

    UserSystemData system;
    system.syncPlatform = PLATFORM_KIND::GoogleGames;
    system.syncID = "g-1";
    system.SetShowThemePopup(2000);
    ASSERT_TRUE(UserStore::SaveUserSystem(system));

    world.ReopenPrefs();
    const auto again = UserStore::LoadUserInfo(AppLanguage::KOR);
    EXPECT_FALSE(again.isNewUser);
    EXPECT_EQ(UserStore::ToJson(again.userInfo), UserStore::ToJson(info));
    const auto systemAgain = UserStore::LoadUserSystem();
    EXPECT_EQ(UserStore::ToJson(systemAgain.userSystem), UserStore::ToJson(system));
}

TEST_F(UserStoreTest, NoSystemEntryGivesAnEmptyRecord) {
    const auto load = UserStore::LoadUserSystem();
    EXPECT_EQ(UserStore::ToJson(load.userSystem), UserStore::ToJson(UserSystemData{}));
    EXPECT_FALSE(load.backupKey);
}

// A damaged save starts a new tree, but its stored text is kept first and outlives the next save.
TEST_F(UserStoreTest, UnreadableEntriesAreKeptBeforeStartingAfresh) {
    engine::Log::SetQuiet(true);
    struct Case {
        const char* what;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"not Base64", "%%%"},
        {"does not decrypt", "AAAAAAAAAAAAAAAAAAAAAA=="},
        {"not JSON", Encrypted("{\"uid\":")},
        {"member of the wrong type", Encrypted(R"({"U1":{"I1":"many"},"US2":"many"})")},
    };
    for (const std::string_view keyName : {UserStore::UserInfoKey, UserStore::UserSystemKey}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(keyName) + ": " + c.what);
            const std::string entry = EncryptedPrefs::EntryName(keyName);
            PlayerPrefs::SetString(entry, c.stored);

            std::optional<std::string> backup;
            if (keyName == UserStore::UserInfoKey) {
                const auto load = UserStore::LoadUserInfo(AppLanguage::ENG);
                EXPECT_FALSE(load.isNewUser) << "a damaged save is not a first start";
                EXPECT_EQ(load.userInfo.item->_blueStar, 10);
                backup = load.backupKey;
                UserStore::SaveUserInfo(load.userInfo);
            } else {
                const auto load = UserStore::LoadUserSystem();
                EXPECT_EQ(load.userSystem.mailBoxId, 0);
                backup = load.backupKey;
                UserStore::SaveUserSystem(load.userSystem);
            }
            ASSERT_TRUE(backup);
            EXPECT_EQ(backup->rfind(entry + ".unreadable.", 0), 0u) << *backup;
            EXPECT_EQ(PlayerPrefs::GetString(*backup), c.stored);
            EXPECT_NE(PlayerPrefs::GetString(entry), c.stored) << "the save replaced the entry";
        }
        for (int n = 1; n <= 4; ++n) EXPECT_TRUE(PlayerPrefs::HasKey(UserStore::BackupKey(keyName, n)));
        EXPECT_FALSE(PlayerPrefs::HasKey(UserStore::BackupKey(keyName, 5)));
    }

    // Account deletion takes the backups with it.
    UserStore::DeleteUserData();
    for (const std::string_view keyName : {UserStore::UserInfoKey, UserStore::UserSystemKey}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(EncryptedPrefs::EntryName(keyName)));
        EXPECT_FALSE(PlayerPrefs::HasKey(UserStore::BackupKey(keyName, 1)));
    }
}

// A damaged entry that nothing overwrote is met at every start; it is kept once.
TEST_F(UserStoreTest, TheSameDamageIsKeptOnce) {
    engine::Log::SetQuiet(true);
    PlayerPrefs::SetString(EncryptedPrefs::EntryName(UserStore::UserInfoKey), "%%%");
    EXPECT_EQ(UserStore::LoadUserInfo(AppLanguage::ENG).backupKey, UserStore::BackupKey(UserStore::UserInfoKey, 1));
    world.ReopenPrefs();
    EXPECT_EQ(UserStore::LoadUserInfo(AppLanguage::ENG).backupKey, UserStore::BackupKey(UserStore::UserInfoKey, 1));
    EXPECT_FALSE(PlayerPrefs::HasKey(UserStore::BackupKey(UserStore::UserInfoKey, 2)));
}

// A "UserInfo" row of a kind this build cannot read (a newer build's) is moved aside whole before a new-user tree
// is saved in its place.
TEST_F(UserStoreTest, AValueOfAnUnknownKindIsKeptAside) {
    engine::Log::SetQuiet(true);
    const std::string entry = EncryptedPrefs::EntryName(UserStore::UserInfoKey);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(world.prefsPath().c_str(), &db), SQLITE_OK);
        const std::string sql = "INSERT INTO prefs (key, kind, int_value, float_value, text_value) VALUES ('" + entry +
                                "', 9, NULL, NULL, 'future')";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    world.ReopenPrefs();

    const auto load = UserStore::LoadUserInfo(AppLanguage::ENG);
    EXPECT_FALSE(load.isNewUser) << "something was stored";
    EXPECT_EQ(load.backupKey, UserStore::BackupKey(UserStore::UserInfoKey, 1));
    ASSERT_TRUE(UserStore::SaveUserInfo(load.userInfo));
    world.ReopenPrefs();

    EXPECT_TRUE(PlayerPrefs::HasUnknownKind(UserStore::BackupKey(UserStore::UserInfoKey, 1)));
    const auto again = UserStore::LoadUserInfo(AppLanguage::ENG);
    EXPECT_FALSE(again.backupKey);
    EXPECT_EQ(again.userInfo.uid, load.userInfo.uid);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(world.prefsPath().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* row = nullptr;
        const std::string sql =
            "SELECT kind, text_value FROM prefs WHERE key = '" + UserStore::BackupKey(UserStore::UserInfoKey, 1) + "'";
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &row, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(row, 0), 9);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 1))), "future");
        sqlite3_finalize(row);
        sqlite3_close(db);
    }

    // Account deletion takes it with the other backups.
    UserStore::DeleteUserData();
    EXPECT_FALSE(PlayerPrefs::HasUnknownKind(UserStore::BackupKey(UserStore::UserInfoKey, 1)));
    world.ReopenPrefs();
    EXPECT_FALSE(PlayerPrefs::HasUnknownKind(UserStore::BackupKey(UserStore::UserInfoKey, 1)));
}

}  // namespace
