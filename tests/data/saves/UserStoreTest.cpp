/*
 * These tests drive UserStore's load, save and delete calls against a preferences database and
 * check what comes back and what is stored. Some tests go through the store for both directions;
 * others write an entry straight into the preferences, so that a load meets text or a row the
 * store did not write. world.ReopenPrefs() plays the part of a restart between a save and the load
 * that checks it. Trees are compared through UserStore::ToJson, so one text comparison covers
 * every member that is written.
 */
#include "data/saves/UserStore.h"

#include <sqlite3.h>

#include "data/saves/EncryptedPrefs.h"
#include "data/user/UserDataFixture.h"
#include "engine/system/Files.h"
#include "framework/serial/CryptUtil.h"
#include "framework/serial/JsonRecord.h"

namespace {

using engine::PlayerPrefs;

// Builds an entry the way the store does, under the same settings key. The result is dereferenced
// at once, so encryption has to succeed here.
std::string Encrypted(const std::string& json) {
    return *CryptUtil::AesEncryptBase64(json, engine::Settings::GetString("keys.userData"));
}

using UserStoreTest = UserDataTest;

// A fixture that cannot be read gives an empty string, which then fails the comparison in the
// calling test. Line ends are trimmed from the end because the JSON text it is compared with has
// none.
std::string ReadFixture(const std::string& name) {
    std::string text = engine::ReadWholeFile(std::string(VT_TEST_DATA_DIR) + "/" + name).value_or("");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// A long-running player's tree with the awkward values a writer can get wrong: quotes, backslashes, control and
// non-ASCII characters, bytes that are not UTF-8, floats, 64-bit ticks, negative numbers, empty lists and nulls.
UserInfoData SeasonedPlayer() {
    UserInfoData info = UserStore::UserInfoDefault(AppLanguage::ENG);
    info.VersionCheck();
    // After the plain control characters come two valid UTF-8 sequences, then \xff, which no UTF-8
    // text contains, and \xc3, a lead byte followed by "(" instead of a continuation byte.
    info.uid = std::string("26\"03\\02/\t\x01\x1f\x7f \xc3\xa9\xe6\x97\xa5 \xff\xc3(");
    UserItemData& item = *info.item;
    for (int deck = 2; deck <= 24; ++deck) item.cardOwnDeck->push_back(deck);
    for (int table = 2; table <= 12; ++table) item.tableOwn->push_back(table);
    item.eventCoin->insert_or_assign(1000, 48'250);
    item.eventCoin->insert_or_assign(-2, -7'300);
    // The smallest 32-bit int, written as a subtraction because 2147483648 alone does not fit an
    // int literal.
    item.totalCoin = -2'147'483'647 - 1;
    // Far above 2^53 and not a multiple of 128, the spacing of doubles at this size, so a writer
    // that went through a double would change the last digits.
    item._spinPointDoubleTime = 638'700'123'456'789'012;
    info.option->bgmList = std::vector<int>{};

    UserCookData& cook = *info.cookData;
    // Every fifth menu is stored as false, so both values appear under the keys.
    for (int menu = 1; menu <= 90; ++menu) cook.clearMenu->insert_or_assign(menu, menu % 5 != 0);
    for (int store = 1; store <= 15; ++store) {
        cook.clearStoreTime->insert_or_assign(store, 638'700'000'000'000'000 + store * engine::kTicksPerHour);
        cook.storeData->insert_or_assign(store, UserStoreData{.storeId = store, .ribbonLevel = store % 4});
    }
    for (int guest = 1; guest <= 120; ++guest) {
        cook.collectGuest->insert_or_assign(guest,
                                            UserGuestCollectData{.collected = guest % 3 != 0, .param = guest % 7});
    }

    for (int category = 0; category <= 41; ++category) {
        CMainMissionData mission{.category = category, .count = category * 13};
        for (int step = 0; step < 10; ++step) {
            MainMissionData data(category, category * 100 + step, (step + 1) * 10);
            data.isComplete = mission.count >= data.descCount;
            // A reward is only marked on a complete step, and odd steps leave it unclaimed, so
            // complete steps occur both with and without it.
            data.isReward = data.isComplete && step % 2 == 0;
            mission.missionData.push_back(data);
        }
        info.mainMission->missionData->insert_or_assign(category, std::move(mission));
    }
    // A float cannot hold this fraction exactly, so the stored text shows which number form the
    // writer chooses.
    info.mainMission->_appRunningTime = 12'345.678f;
    info.mainMission->_appRunningDayTime = 638'700'000'000'000'000;
    info.appsFlyerEvent.reset();
    return info;
}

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
    // The language passed here differs from the GER of the first load, so the text comparison also
    // fails if a load overwrites the saved language.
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
    // Each case stops the load one stage later: decoding, decryption, parsing, then reading
    // members. The last text serves both keys, with one wrong member for the user tree and one,
    // US2, for the system record.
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
            // Written directly to the preferences, so the entry holds exactly this text and not an
            // encrypted form of it.
            PlayerPrefs::SetString(entry, c.stored);

            std::optional<std::string> backup;
            if (keyName == UserStore::UserInfoKey) {
                const auto load = UserStore::LoadUserInfo(AppLanguage::ENG);
                EXPECT_FALSE(load.isNewUser) << "a damaged save is not a first start";
                // The value a new tree starts with, which shows the load fell back to defaults.
                EXPECT_EQ(load.userInfo.item->_blueStar, 10);
                backup = load.backupKey;
                UserStore::SaveUserInfo(load.userInfo);
            } else {
                const auto load = UserStore::LoadUserSystem();
                EXPECT_EQ(load.userSystem.mailBoxId, 0);
                backup = load.backupKey;
                UserStore::SaveUserSystem(load.userSystem);
            }
            // Has to be an ASSERT, since the lines below dereference the backup key.
            ASSERT_TRUE(backup);
            // rfind with position 0 can only match at the start, so this is a prefix check.
            EXPECT_EQ(backup->rfind(entry + ".unreadable.", 0), 0u) << *backup;
            EXPECT_EQ(PlayerPrefs::GetString(*backup), c.stored);
            EXPECT_NE(PlayerPrefs::GetString(entry), c.stored) << "the save replaced the entry";
        }
        // The four cases store different texts under one key, so each takes the next number: 1 to
        // 4, and no fifth.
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
    // Nothing was saved in between, so the entry still holds the text that backup 1 already has,
    // and the load names that backup again.
    EXPECT_EQ(UserStore::LoadUserInfo(AppLanguage::ENG).backupKey, UserStore::BackupKey(UserStore::UserInfoKey, 1));
    EXPECT_FALSE(PlayerPrefs::HasKey(UserStore::BackupKey(UserStore::UserInfoKey, 2)));
}

// A "UserInfo" row of a kind this build cannot read (a newer build's) is moved aside whole before a new-user tree
// is saved in its place.
TEST_F(UserStoreTest, AValueOfAnUnknownKindIsKeptAside) {
    engine::Log::SetQuiet(true);
    const std::string entry = EncryptedPrefs::EntryName(UserStore::UserInfoKey);
    {
        // The row goes in through a separate SQLite connection, which allows a kind and text of
        // the test's choosing. The preferences are reopened afterwards so that they read it.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(world.prefsPath().c_str(), &db), SQLITE_OK);
        const std::string sql = "INSERT INTO prefs (key, kind, int_value, float_value, text_value) VALUES ('" + entry +
                                "', 9, NULL, NULL, 'future')";
        // An EXPECT lets the test go on to close the connection; an ASSERT would leave the
        // function first.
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
    // The entry now holds the tree saved above, so it reads normally and nothing more is moved
    // aside.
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
        // The text belongs to the statement and is gone after sqlite3_finalize, so it is copied
        // into a string first.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 1))), "future");
        sqlite3_finalize(row);
        sqlite3_close(db);
    }

    // Account deletion takes it with the other backups.
    UserStore::DeleteUserData();
    // Checked before and after reopening: the row has to be gone from the database file as well as
    // from the open preferences.
    EXPECT_FALSE(PlayerPrefs::HasUnknownKind(UserStore::BackupKey(UserStore::UserInfoKey, 1)));
    world.ReopenPrefs();
    EXPECT_FALSE(PlayerPrefs::HasUnknownKind(UserStore::BackupKey(UserStore::UserInfoKey, 1)));
}

// Every stored byte stays as older builds wrote it: the text (keys, order, number forms, escapes) and the encrypted
// entry. The fixture was written by the writer that built a JSON tree first.
TEST_F(UserStoreTest, ARichTreeIsStoredExactlyAsBefore) {
    const UserInfoData info = SeasonedPlayer();
    const std::string json = UserStore::ToJson(info);
    EXPECT_EQ(json, ReadFixture("seasoned_user.json"));
    EXPECT_EQ(json, JsonRecord::Dump(JsonRecord::ToJson(info))) << "the text equals the JSON tree's";

    ASSERT_TRUE(UserStore::SaveUserInfo(info));
    const std::string stored = PlayerPrefs::GetString(EncryptedPrefs::EntryName(UserStore::UserInfoKey));
    // This holds only while the same text and key always encrypt to the same bytes.
    EXPECT_EQ(stored, Encrypted(json));
    // The line above would still pass if the encryption or its key changed, since both sides would
    // change together. The fixed hash would not. It also changes with any edit to SeasonedPlayer.
    EXPECT_EQ(CryptUtil::GetMD5HashString(stored), "96de46fd7d59cf32e29251433a861a6a");

    UserSystemData system;
    system.syncPlatform = PLATFORM_KIND::GoogleGames;
    system.syncID = "g-\"1\"/\xc3\xbc";
    system.SetShowThemePopup(2000);
    // Quotes are escaped, the slash is not, the two UTF-8 bytes go out as they are, the enum is
    // written as a number and the unset US6 as null.
    EXPECT_EQ(UserStore::ToJson(system),
              "{\"US0\":2,\"US1\":\"g-\\\"1\\\"/"
              "\xc3\xbc\",\"US2\":0,\"US3\":false,\"US4\":false,\"US5\":[2000],\"US6\":null}");
}

}  // namespace
