/*
 * Checks two decisions of the data sync: whether the server's copy is ahead of the local one,
 * which refuses the automatic upload, and whether the typed confirmation allows a deletion. Both
 * are tried on plain values, without a running game.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "account/sync/DataSyncRules.h"
#include "data/user/UserInfoData.h"

namespace {

// The cook and item parts are optional and are created here. Menu ids run from 101, so 3 gives
// 101, 102 and 103.
UserInfoData Record(int clearedMenus, int baseCoins) {
    UserInfoData record;
    record.cookData.emplace();
    for (int i = 0; i < clearedMenus; ++i) (*record.cookData->clearMenu)[101 + i] = true;
    record.item.emplace();
    record.item->SetCoin(baseCoins, 0);
    return record;
}

TEST(DataSyncRulesTest, TheAutomaticUploadIsRefusedWhileTheServerHoldsMoreProgress) {
    struct Case {
        const char* what;
        int serverMenus, serverCoins, localMenus, localCoins;
        bool ahead;
    };
    // Cleared menus decide first and coins only break a tie: 3 menus with 9000 coins are behind 4
    // menus with none, while 4 menus with 501 coins are ahead of 4 with 500. Full equality is not
    // ahead.
    for (const Case& c : std::initializer_list<Case>{
             {"more menus on the server", 5, 0, 4, 9000, true},
             {"as many menus, more coins on the server", 4, 501, 4, 500, true},
             {"as many menus and coins", 4, 500, 4, 500, false},
             {"as many menus, fewer coins on the server", 4, 499, 4, 500, false},
             {"fewer menus, more coins on the server", 3, 9000, 4, 0, false},
         }) {
        const UserInfoData server = Record(c.serverMenus, c.serverCoins), local = Record(c.localMenus, c.localCoins);
        EXPECT_EQ(data_sync::IsServerAhead(&server, local), c.ahead) << c.what;
    }
    EXPECT_FALSE(data_sync::IsServerAhead(nullptr, Record(0, 0))) << "no server copy";
    // The bare record has neither part, so a single coin is enough to put the server ahead.
    const UserInfoData bare, oneCoin = Record(0, 1);
    EXPECT_TRUE(data_sync::IsServerAhead(&oneCoin, bare)) << "a local record without its parts counts as empty";
}

TEST(DataSyncRulesTest, TheDeletionTakesOkInAnyLetterCaseAndNothingElse) {
    struct Case {
        const char* typed;
        bool ok;
    };
    // Spaces are not trimmed, and the digit zero does not pass for the letter.
    for (const Case& c : std::initializer_list<Case>{
             {"OK", true},
             {"ok", true},
             {"Ok", true},
             {"oK", true},
             {" OK", false},
             {"OK ", false},
             {"0K", false},
             {"OKAY", false},
             {"", false},
             // Full-width letters would upper-case to "ＯＫ" under some libraries' rules, never to "OK".
             {"\xEF\xBD\x8F\xEF\xBD\x8B", false},
         }) {
        EXPECT_EQ(data_sync::IsTypedOk(c.typed), c.ok) << '"' << c.typed << '"';
    }
}

}  // namespace
