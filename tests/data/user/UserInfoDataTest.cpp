/*
 * Most tests here parse JSON text into a UserInfoData tree and then check its fields, or write the
 * tree back and compare the whole text. Reading and migration are kept apart: ParseUserInfo only
 * fills in what the text says over constructed values, and VersionCheck afterwards creates absent
 * records and corrects unusable values. A test that skips VersionCheck therefore shows what
 * reading alone yields. The migration tests are tables of small JSON inputs, each with a check run
 * on the migrated tree, and later ones pin down what migration must leave alone.
 */
#include "data/user/UserInfoData.h"

#include <functional>
#include <iterator>
#include <set>

#include "data/saves/UserStore.h"
#include "data/user/UserCookData.h"
#include "data/user/UserDataFixture.h"
#include "data/user/UserPlayData.h"
#include "data/user/UserSystemData.h"
#include "engine/system/Files.h"

namespace {

// A file that cannot be read gives an empty string, so a missing fixture shows up as a failed
// comparison in the calling test. Trailing line ends are cut because the serialized record is
// compared character for character and has none.
std::string ReadFixture(const std::string& name) {
    std::string text = engine::ReadWholeFile(std::string(VT_TEST_DATA_DIR) + "/" + name).value_or("");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// A failed parse is recorded but does not stop the test; the caller goes on with a default record.
// Mismatches reported after that message are likely only its consequences.
UserInfoData Parse(const std::string& json) {
    auto info = UserStore::ParseUserInfo(json);
    EXPECT_TRUE(info) << json;
    return info ? *info : UserInfoData{};
}

using UserInfoDataTest = UserDataTest;

// The whole stored form of a new player (the world's clock: 2026-03-02 10:00 local, seeded generator): keys,
// order, creation values, nulls of what is not created yet.
TEST_F(UserInfoDataTest, NewUserIsWrittenExactlyAsStored) {
    const UserInfoData info = UserStore::UserInfoDefault(AppLanguage::ENG);
    EXPECT_EQ(UserStore::ToJson(info), ReadFixture("new_user.json"));
    // Two digits each for year, month, day, hour, minute and second: 2026-03-02 10:00:00 gives
    // 260302 followed by 100000.
    EXPECT_EQ(info.uid.substr(0, 12), "260302100000");
    // Three more characters follow the twelve of the time. The migration tests below use this
    // length of 15 to recognise a freshly made uid.
    EXPECT_EQ(info.uid.size(), 15u);
}

// A record of a build before the starting items' mark and the owed clear rewards reads as one with nothing owed
// and the items not yet given, and is written back with both.
TEST_F(UserInfoDataTest, AnOlderRecordReadsWithNothingOwed) {
    std::string older = ReadFixture("new_user.json");
    // Each fragment takes exactly one separating comma with it, so the text left after both cuts
    // is still well-formed JSON.
    for (const char* added : {R"("P17":false,)", R"(,"C6":[],"C7":[])"}) {
        const std::size_t at = older.find(added);
        // Stops the test if the stored form changed: erasing at npos would throw, and without the
        // cut the text would not be an older record at all.
        ASSERT_NE(at, std::string::npos) << added;
        older.erase(at, std::string(added).size());
    }
    const UserInfoData info = Parse(older);
    ASSERT_TRUE(info.playData && info.cookData);
    EXPECT_FALSE(info.playData->tutorialItemsGiven);
    EXPECT_TRUE(info.cookData->owedMenuReward.empty());
    EXPECT_TRUE(info.cookData->owedStoreReward.empty());
    // VersionCheck has not run, so the two missing parts come back through reading and writing
    // alone.
    EXPECT_EQ(UserStore::ToJson(info), ReadFixture("new_user.json"));

    // The opposite direction: values that differ from the defaults must arrive, which shows that
    // the keys are really read and the results above are not just defaults.
    const UserInfoData owed = Parse(R"({"U3":{"P17":true},"U4":{"C6":[3,4],"C7":[1]}})");
    EXPECT_TRUE(owed.playData->tutorialItemsGiven);
    EXPECT_EQ(owed.cookData->owedMenuReward, (std::vector<int>{3, 4}));
    EXPECT_EQ(owed.cookData->owedStoreReward, (std::vector<int>{1}));
}

TEST_F(UserInfoDataTest, ReadingStartsFromConstructorValues) {
    // Each record names one or no member, so the rest shows what construction left there. An
    // absent total must stay -1 and not become 0, since -1 marks a total not computed yet.
    const UserInfoData info = Parse(R"({"U1":{"I1":5},"U2":{},"U3":{"P1":2},"U10":{"LS2":3,"remainCount":99}})");
    EXPECT_EQ(info.item->star, 5);
    EXPECT_EQ(info.item->totalCoin, -1);
    EXPECT_TRUE(info.option->bgm && info.option->effect && info.option->voice);
    EXPECT_EQ(info.playData->newbie_one, 100);
    EXPECT_EQ(info.playData->newbie_three, 100);
    EXPECT_EQ(info.luckySpin->remainCount(), 3) << "remainCount is written, never read";
    // None of these has a key in the text; construction makes them. The cook record is different,
    // so code that handles a tree before migration has to test cookData before using it.
    ASSERT_TRUE(info.weekendEvent && info.weekendEvent->firstData && info.resManager && info.appsFlyerEvent);
    EXPECT_FALSE(info.cookData) << "members without a key stay absent";
}

// A member of the wrong type makes the whole text unreadable (the store then keeps a backup, see UserStoreTest).
TEST_F(UserInfoDataTest, WrongTypesFailTheWholeRead) {
    // One bad member gives no partial record. The rows cover a string for a number, null inside a
    // number list, a number for a flag, a flag for a number, a fraction, a list for a record, a
    // top level that is no object, and text cut off before its closing brace.
    for (const char* json :
         {R"({"U3":{"P1":"2"}})", R"({"U1":{"I5":[1,null]}})", R"({"U2":{"O1":1}})", R"({"U4":{"C1":{"x":true}}})",
          R"({"U1":{"I11":0.5}})", R"({"U1":[]})", "null", "[]", R"({"uid":"a")"}) {
        EXPECT_EQ(UserStore::ParseUserInfo(json), std::nullopt) << json;
    }
}

// Digit-only option keys and the lucky spin's "LS" keys repeated by the manager live in different objects.
TEST_F(UserInfoDataTest, RepeatedKeysInDifferentRecordsDoNotCollide) {
    // "10" and "O10" are two separate options in one record. LS7 is a flag in U10 but a number in
    // U11, where the flag sits under LS8, so keys have to be resolved within their own record.
    const UserInfoData info = Parse(R"({"U2":{"10":true,"19":25,"O10":1},"U10":{"LS1":11,"LS7":true},)"
                                    R"("U11":{"LS1":22,"LS7":3,"LS8":true}})");
    EXPECT_TRUE(info.option->hasEvent03);
    EXPECT_EQ(info.option->currentBear_Star, 25);
    EXPECT_EQ(info.option->currentUpdateIndex, 1);
    EXPECT_EQ(info.luckySpin->nextInitTime, 11);
    EXPECT_TRUE(info.luckySpin->firstShow);
    EXPECT_EQ(info.resManager->nextInitTime, 22);
    EXPECT_EQ(info.resManager->hireKind, RES_MANAGER_HIRE::STAR);
    EXPECT_TRUE(info.resManager->firstShow);
}

TEST_F(UserInfoDataTest, MigrationOnLoad) {
    // Stands in for the guest table: only ids 1 and 2 exist, which is why guest 99 is dropped
    // below.
    const GuestExists knownGuests = [](int id) { return id == 1 || id == 2; };
    struct Case {
        const char* what;
        const char* json;
        std::function<void(const UserInfoData&)> expect;
    };
    const std::vector<Case> cases = {
        {"older text: a uid, event, lucky card and cook dictionaries are created", R"({"U1":{},"U4":{"C3":null}})",
         [](const UserInfoData& u) {
             EXPECT_EQ(u.uid.size(), 15u);
             EXPECT_TRUE(u.eventData && u.luckyCard);
             EXPECT_TRUE(u.cookData->collectGuest && u.cookData->storeData);
         }},
        {"no eventCoin: theme 0 takes the legacy purse", R"({"U1":{"I0":250}})",
         [](const UserInfoData& u) {
             // The theme purses are created from the single old amount: I0 of 250 becomes the
             // entry 0 to 250.
             EXPECT_EQ(*u.item->eventCoin, (OrderedMap<int, int>{{0, 250}}));
         }},
        {"eventCoin without theme 0 stays so", R"({"U1":{"I0":250,"I9":{"1000":7}}})",
         [](const UserInfoData& u) {
             // The old purse is copied only when the whole dictionary is absent. An existing
             // dictionary lacking theme 0 is left alone, so the 250 is not added to it.
             EXPECT_EQ(*u.item->eventCoin, (OrderedMap<int, int>{{1000, 7}}));
         }},
        {"no table list: table 1 and the paired tables of owned decks", R"({"U1":{"I5":[1,12,25],"I6":12,"I8":4}})",
         [](const UserInfoData& u) {
             // Table 1 comes first, then the partner of each owned deck: deck 12 brings table 7
             // and deck 25 brings table 14. The equipped deck is 12, so table 7 replaces the
             // stored choice of 4.
             EXPECT_EQ(*u.item->tableOwn, (std::vector<int>{1, 7, 14}));
             EXPECT_EQ(u.item->currentTable, 7);
         }},
        {"deck 25 equipped without table 14: added and equipped over another table",
         R"({"U1":{"I5":[1,25],"I6":25,"I7":[1,3],"I8":3}})",
         [](const UserInfoData& u) {
             EXPECT_EQ(*u.item->tableOwn, (std::vector<int>{1, 3, 14}));
             // Table 14 is equipped because it was added in this very run and its deck 25 is the
             // one in use. Both conditions are needed, as the next two cases show.
             EXPECT_EQ(u.item->currentTable, 14);
         }},
        {"deck 12 owned, not equipped: table 7 added, equipped table kept",
         R"({"U1":{"I5":[1,12],"I6":1,"I7":[1,3],"I8":3}})",
         [](const UserInfoData& u) {
             EXPECT_EQ(*u.item->tableOwn, (std::vector<int>{1, 3, 7}));
             // Deck 1 is equipped, so the newly added table 7 does not displace table 3.
             EXPECT_EQ(u.item->currentTable, 3);
         }},
        {"table 7 already owned: the player's table choice stays", R"({"U1":{"I5":[12],"I6":12,"I7":[1,7,3],"I8":3}})",
         [](const UserInfoData& u) {
             EXPECT_EQ(*u.item->tableOwn, (std::vector<int>{1, 7, 3}));
             // Nothing was added, so the equipped deck has no say. Without this, each load would
             // undo a player's choice of another table.
             EXPECT_EQ(u.item->currentTable, 3);
         }},
        {"a guest the table no longer knows is dropped",
         R"({"U4":{"C3":{"2":{"GC1":true},"99":{"GC1":true},"1":{"GC3":4}}}})",
         [](const UserInfoData& u) {
             // Ids are collected in stored order, so the check also proves that dropping 99 does
             // not reorder the remaining guests: 2 still comes before 1.
             std::vector<int> ids;
             for (const auto& [id, guest] : *u.cookData->collectGuest) ids.push_back(id);
             EXPECT_EQ(ids, (std::vector<int>{2, 1}));
             EXPECT_EQ(u.cookData->collectGuest->at(1).param, 4);
         }},
        {"stored nulls of whole records are started afresh",
         R"({"uid":"x","U1":null,"U2":null,"U3":null,)"
         R"("U5":null,"U6":null,"U9":null,"U12":null})",
         [](const UserInfoData& u) {
             // Even a one-character uid is kept; only the records stored as null are replaced.
             EXPECT_EQ(u.uid, "x");
             EXPECT_TRUE(u.item && u.option && u.playData && u.mainMission && u.dailyMission);
             EXPECT_TRUE(u.weekendEvent && u.appsFlyerEvent);
             EXPECT_EQ(*u.item->tableOwn, std::vector<int>{1});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserInfoData info = Parse(c.json);
        EXPECT_TRUE(info.VersionCheck(knownGuests));
        c.expect(info);
    }
}

// Values the game cannot use are brought to valid ones; the device here speaks Japanese.
TEST_F(UserInfoDataTest, MigrationBringsUnusableValuesToValidOnes) {
    // 20 << 20 is 20,971,520 characters, all of them digits, so nothing but the length makes this
    // text unusable as a uid or version.
    const std::string huge(20 << 20, '7');
    struct Case {
        const char* what;
        // Owns its text, unlike the table in the test above, because the row with the huge uid is
        // joined at run time and a pointer into it would dangle.
        std::string json;
        std::function<void(const UserInfoData&)> expect;
    };
    const std::vector<Case> cases = {
        {"an unknown draw mode: one card", R"({"U2":{"O5":2}})",
         [](const UserInfoData& u) { EXPECT_EQ(u.option->game_mode, GameMode::One); }},
        {"an unknown language: the device's", R"({"U2":{"O3":99}})",
         [](const UserInfoData& u) { EXPECT_EQ(u.option->language, AppLanguage::JPN); }},
        {"a negative language: the device's", R"({"U2":{"O3":-1}})",
         [](const UserInfoData& u) { EXPECT_EQ(u.option->language, AppLanguage::JPN); }},
        {"an unknown stock side: the new player's", R"({"U2":{"O4":-7}})",
         [](const UserInfoData& u) { EXPECT_EQ(u.option->card_pos, CardPos::Right); }},
        {"negative amounts: 0",
         R"({"U1":{"I0":-1,"I1":-5,"I2":-1,"I3":-2,"I4":-3,"I10":-4,"I12":-2147483648,)"
         R"("I9":{"0":-30,"1000":12}}})",
         [](const UserInfoData& u) {
             // The last of these fields gets -2147483648, the lowest int, which has no positive
             // counterpart; it must end at 0 like the others.
             const UserItemData& i = *u.item;
             EXPECT_EQ(std::vector<int>({i.coin, i.star, i.hint, i.undo, i.shuffle, i.magic, i._blueStar}),
                       std::vector<int>(7, 0));
             // Purses are corrected one by one: theme 0 goes from -30 to 0 while theme 1000 keeps
             // its 12.
             EXPECT_EQ(*i.eventCoin, (OrderedMap<int, int>{{0, 0}, {1000, 12}}));
         }},
        {"a total below 'not computed': computed again", R"({"U1":{"UI0":-9}})",
         [](const UserInfoData& u) { EXPECT_EQ(u.item->totalCoin, -1); }},
        {"an equipped deck not owned: the first owned", R"({"U1":{"I5":[3,1],"I6":7}})",
         [](const UserInfoData& u) { EXPECT_EQ(u.item->currentCardDeck, 3); }},
        {"an owned deck that does not exist: not equipped, kept", R"({"U1":{"I5":[99,2],"I6":99}})",
         [](const UserInfoData& u) {
             // Deck 99 is first in the list but does not exist, so the choice passes on to 2. The
             // list itself keeps 99, so ownership is not lost.
             EXPECT_EQ(u.item->currentCardDeck, 2);
             EXPECT_EQ(*u.item->cardOwnDeck, (std::vector<int>{99, 2}));
         }},
        {"deck 0 equipped and none owned: deck 1", R"({"U1":{"I5":null,"I6":0}})",
         [](const UserInfoData& u) {
             EXPECT_EQ(u.item->currentCardDeck, 1);
             EXPECT_EQ(*u.item->cardOwnDeck, std::vector<int>{1});
         }},
        {"a table that does not exist: table 1", R"({"U1":{"I7":[17,1],"I8":17}})",
         [](const UserInfoData& u) { EXPECT_EQ(u.item->currentTable, 1); }},
        {"an empty uid: a new one", R"({"uid":""})", [](const UserInfoData& u) { EXPECT_EQ(u.uid.size(), 15u); }},
        {"a 20 MB uid and version: a new uid, this build's version",
         R"({"uid":")" + huge + R"(","U0":")" + huge + R"("})",
         [](const UserInfoData& u) {
             EXPECT_EQ(u.uid.size(), 15u);
             EXPECT_EQ(u.version, "1.4.8");
         }},
        {"a uid with a control character: a new one", "{\"uid\":\"12\\u0000\"}",
         [](const UserInfoData& u) { EXPECT_EQ(u.uid.size(), 15u); }},
        {"a null wallet: the new player's", R"({"U1":null})",
         [](const UserInfoData& u) {
             // Comparing with NewUser() would also pass if both were wrong in the same way, so the
             // deck and the owned list are checked against fixed values too.
             EXPECT_EQ(JsonHelper::SerializeObject(*u.item), JsonHelper::SerializeObject(UserItemData::NewUser()));
             EXPECT_EQ(u.item->currentCardDeck, 1);
             EXPECT_EQ(*u.item->cardOwnDeck, std::vector<int>{1});
         }},
        {"a null option record: the new player's in the device language", R"({"U2":null})",
         [](const UserInfoData& u) {
             EXPECT_EQ(u.option->language, AppLanguage::JPN);
             EXPECT_TRUE(u.option->isLocalNotiOn);
             EXPECT_EQ(u.option->card_pos, CardPos::Right);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserInfoData info = Parse(c.json);
        // No guest check is supplied, and the second argument plays the device language. The
        // result of the call is not looked at here, only the tree.
        info.VersionCheck({}, AppLanguage::JPN);
        c.expect(info);
    }
}

// Every value a player can have is left as it is: a tree that the migration has seen comes through unchanged.
TEST_F(UserInfoDataTest, MigrationKeepsValidValues) {
    UserInfoData info = UserStore::UserInfoDefault(AppLanguage::TUR);
    // Settles the new record first, so that the second run below can only change what the test
    // sets by hand.
    info.VersionCheck();
    // Deliberately unsorted. Deck 12 is owned and its table 7 is in the list below, so there is no
    // table left to add, and the order of both lists must survive.
    info.item->cardOwnDeck = std::vector<int>{1, 38, 12};
    info.item->currentCardDeck = 38;
    info.item->tableOwn = std::vector<int>{1, 16, 7};
    info.item->currentTable = 16;
    // Close to the largest int, 2,147,483,647. The next two lines sit on the other edge: 0 is a
    // valid amount, and -1 is a valid total although other negative ones are reset.
    info.item->star = 2'000'000'000;
    info.item->_blueStar = 0;
    info.item->totalCoin = -1;
    info.item->eventCoin->insert_or_assign(2000, 0);
    info.option->game_mode = GameMode::Three;
    info.option->card_pos = CardPos::Left;
    // Differs from the device language passed below, so a valid choice must win over the device.
    info.option->language = AppLanguage::IND;
    // A long uid that is still accepted, in contrast to the 20 MB one above. The empty version
    // must likewise stay empty.
    info.uid = std::string(64, 'u');
    info.version = "";
    const std::string before = UserStore::ToJson(info);
    info.VersionCheck({}, AppLanguage::JPN);
    EXPECT_EQ(UserStore::ToJson(info), before);
}

TEST_F(UserInfoDataTest, GuestsStayWhenTheGuestTableIsNotAtHand) {
    UserInfoData info = Parse(R"({"U4":{"C3":{"99":{"GC1":true}}}})");
    // Without a guest check nobody can tell which guests exist, so all are kept. Treating every id
    // as unknown would wipe the player's collection.
    info.VersionCheck();
    EXPECT_TRUE(info.cookData->collectGuest->contains(99));
}

TEST_F(UserInfoDataTest, SystemRecordListsAreCreatedOnUse) {
    UserSystemData system;
    // Asking about a track leaves the list null, whereas asking about a theme popup below creates
    // its list. The second query therefore changes the stored form from null to an empty list.
    EXPECT_FALSE(system.IsAddedNewBgm(3));
    EXPECT_FALSE(system.newBgmList);
    system.AddNewBgm(3);
    // Adding the same track twice leaves one entry; the theme popup list behaves the same way.
    system.AddNewBgm(3);
    EXPECT_EQ(*system.newBgmList, std::vector<int>{3});
    EXPECT_FALSE(system.IsShowThemePopup(1000));
    EXPECT_TRUE(system.showThemePopup);
    system.SetShowThemePopup(1000);
    system.SetShowThemePopup(1000);
    EXPECT_EQ(*system.showThemePopup, std::vector<int>{1000});
    EXPECT_EQ(UserStore::ToJson(UserSystemData{}),
              R"({"US0":0,"US1":"","US2":0,"US3":false,"US4":false,"US5":null,"US6":null})");
}

TEST_F(UserInfoDataTest, VersionParsesAsDottedNumbers) {
    struct Case {
        const char* text;
        std::vector<int> parts;
    };
    // Parsing is all or nothing: "1.4." and "1.a" lose even their valid leading 1. A number
    // without a dot also gives an empty list, so callers must not index the result unchecked.
    for (const auto& [text, parts] : std::initializer_list<Case>{
             {"1.4.8", {1, 4, 8}}, {"2.0", {2, 0}}, {"1", {}}, {"1.4.", {}}, {"1.a", {}}, {"", {}}}) {
        UserInfoData info;
        info.version = text;
        EXPECT_EQ(info.GetVersion(), parts) << text;
    }
}

}  // namespace
