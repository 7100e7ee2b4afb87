// The stage a restaurant record has reached, as the data-sync popup names it, against the shipped tables.
#include "account/settings/StageName.h"

#include <gtest/gtest.h>

#include "GameLaunch.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"

namespace {

// The expected text is the store's place and name, a line break, then the menu's place and name,
// both counted from 1. The game is launched first because the tables are read through its
// DataManager.
TEST(StageName, ARecordWithoutClearedMenusHasReachedTheFirstMenuOfThemeZero) {
    test::GameLaunch game;
    game.LaunchReturningPlayer();
    ASSERT_TRUE(game.RunUntilLobby());
    DataManager* data = DataManager::Existing();
    ASSERT_NE(data, nullptr);
    const std::vector<ExportCookStore*> stores = data->GetCookStoreListByTheme(0);
    // With two stores the last stage cannot be mistaken for the first; two menus in the first
    // store keep the second stage inside it.
    ASSERT_GE(stores.size(), 2u);
    const std::vector<ExportCookMenu*> firstMenus = data->GetCookStoreMenuList(stores.front()->sid);
    const std::vector<ExportCookMenu*> lastMenus = data->GetCookStoreMenuList(stores.back()->sid);
    ASSERT_GE(firstMenus.size(), 2u);
    ASSERT_FALSE(lastMenus.empty());
    const std::string first = "1. " + stores.front()->Name() + "\n1. " + firstMenus[0]->Name();
    const std::string second = "1. " + stores.front()->Name() + "\n2. " + firstMenus[1]->Name();
    const std::string last = std::to_string(stores.size()) + ". " + stores.back()->Name() + "\n" +
                             std::to_string(lastMenus.size()) + ". " + lastMenus.back()->Name();

    // The last case rests on this id being absent, so a table that gains it stops the test here.
    ASSERT_EQ(data->GetCookMenuById(9999), nullptr);
    const struct {
        std::vector<int> cleared;
        std::string stage;
    } cases[] = {
        {{}, first},
        {{10001}, first},  // a seasonal menu is no stage of the tower
        {{firstMenus[0]->mid}, second},
        {{9999}, last},  // an id the table lacks
    };
    // Each case starts from a new record, so cleared menus do not add up between cases.
    for (const auto& c : cases) {
        UserCookData record;
        for (int id : c.cleared) record.clearMenu->try_emplace(id, true);
        EXPECT_EQ(stage_name::GetFinalStageName(&record, data), c.stage) << c.cleared.size();
    }
    // Without a record the name is empty, not the first stage.
    EXPECT_EQ(stage_name::GetFinalStageName(nullptr, data), "");
}

}  // namespace
