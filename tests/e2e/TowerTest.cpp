// The restaurant tower from a new player's first start: the first restaurant opens, won coins buy its menus through
// the forced purchase, the last one clears it and opens the next floor, and a restart shows the same tower.
#include <gtest/gtest.h>

#include "GameLaunch.h"
#include "TowerDriver.h"
#include "data/app/AppManager.h"
#include "data/saves/UserStore.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserInfoData.h"
#include "data/user/UserItemData.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/tutorial/TutorialManager.h"
#include "tower/MenuPurchase.h"
#include "tower/UICookMenu.h"
#include "tower/UICookStore.h"
#include "tower/UIPopupCookMenuInfo.h"
#include "tower/UIVellotide.h"

namespace {

bool InLobby() {
    return test::GameLaunch::InState(GAME_STATUS::LOBBY);
}

TEST(TowerGame, ANewPlayersFirstRestaurantIsBoughtMenuByMenuAndTheNextFloorOpens) {
    test::GameLaunch game;
    test::TowerDriver driver(game);
    test::TestWorld& world = game.world();
    game.Launch();
    ASSERT_TRUE(game.RunUntilLobby());
    UIVellotide* tower = UIVellotide::Instance();
    ASSERT_NE(tower, nullptr);
    ASSERT_EQ(tower->Floors().size(), 1u) << "a new player's tower is its first restaurant";
    MenuPurchase* sequence = MenuPurchase::Existing();
    ASSERT_NE(sequence, nullptr);

    // The very first start opens the first restaurant; its button starts the first match.
    ASSERT_TRUE(world.RunUntil([&] { return sequence->IsAppInstallFirstOpen() && sequence->CanBtnClick(); }, 900));
    const std::string storeName = tower->CurrentCookeStore()->CookStoreData()->Name();
    EXPECT_NE(sequence->RestaurantTitle().find(storeName), std::string::npos) << sequence->RestaurantTitle();
    EXPECT_EQ(sequence->RestaurantButton(), DataManager::Existing()->GetGameText("startgame"));
    driver.Screenshot("tower_new_player.png");
    ASSERT_TRUE(driver.TapRestaurantPanelButton());
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::GAMEPLAY); }, 1500))
        << "the first match is dealt";
    // The guided match is not what this test is about: the player skips it, so no chef talks over the tower.
    ASSERT_TRUE(driver.SkipTutorial());

    AppManager* app = AppManager::Existing();
    UICookStore* first = tower->CurrentCookeStore();
    ExportCookStore* store = first->CookStoreData();
    ASSERT_EQ(store->MenuCount(), 5);
    for (int m = 0; m < store->MenuCount(); ++m) {
        SCOPED_TRACE("menu " + std::to_string(m + 1));
        ExportCookMenu* menu = store->menuDataList[m];
        const int price = menu->FinalCost();
        const int before = app->GetCoinTheme();
        driver.WinCoins(price + 7);  // the match is won with a little more than the price
        ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::MENU_PURCHASE); }, 300));
        ASSERT_TRUE(world.RunUntil([] { return test::TowerDriver::MenuInfoPopup() != nullptr; }, 600));
        world.RunFrames(30);  // its opening
        if (m == 1) driver.Screenshot("menu_info_popup.png");
        EXPECT_FALSE(TutorialManager::Existing()->LayerShown()) << "no tutorial bubble behind the popup";
        UIPopupCookMenuInfo* popup = test::TowerDriver::MenuInfoPopup();
        EXPECT_TRUE(popup->ForceMenuBuy());
        EXPECT_FALSE(popup->isKeyBackUsed) << "the forced purchase cannot be backed out of";
        const int left = before + 7;
        ASSERT_TRUE(driver.BuyNextMenuThroughForcedPurchase([&] {
            // Saved at once: while the chef still cooks, the stored tree already has the menu and the coins paid.
            UIPopupCookMenuInfo* cooking = test::TowerDriver::MenuInfoPopup();
            ASSERT_NE(cooking, nullptr);
            ASSERT_LT(cooking->SelectIndex(), int(cooking->Items().size()));
            EXPECT_TRUE(cooking->Items()[cooking->SelectIndex()]->ChefShown());
            const UserInfoData stored = UserStore::LoadUserInfo(AppManager::Language()).userInfo;
            ASSERT_TRUE(stored.cookData && stored.item);
            EXPECT_TRUE(stored.cookData->IsMenuClear(menu->mid));
            EXPECT_EQ(stored.item->GetCoin(0), left);
        }));
        EXPECT_TRUE(menu->isClear);
        EXPECT_TRUE(app->UserCook()->IsMenuClear(menu->mid));
        EXPECT_EQ(app->GetCoinTheme(), before + 7) << "the price left the theme's coins";
        ASSERT_TRUE(world.RunUntil([&] { return sequence->CanBtnClick() && sequence->IsMenuPanelShown(); }, 900));
        if (m == 0) driver.Screenshot("menu_purchase_celebration.png");
        ASSERT_TRUE(driver.TapMenuPanelButton());
        if (m + 1 < store->MenuCount()) {
            ASSERT_TRUE(world.RunUntil(InLobby, 600));
            continue;
        }
        // The last menu clears the restaurant: its panel, the store reward, then the next floor opens.
        ASSERT_TRUE(world.RunUntil([&] { return sequence->IsRestaurantPanelShown() && sequence->CanBtnClick(); }, 900));
        EXPECT_TRUE(store->IsClear());
        EXPECT_NE(sequence->RestaurantTitle().find(storeName), std::string::npos);
        EXPECT_EQ(sequence->RestaurantContent(), MenuPurchase::IncomeText(store->retime, store->restar));
        ASSERT_TRUE(driver.TapRestaurantPanelButton());
        ASSERT_TRUE(world.RunUntil([&] { return sequence->IsRestaurantPanelShown() && sequence->CanBtnClick(); }, 900));
        ASSERT_EQ(tower->Floors().size(), 2u);
        const std::string next = tower->CurrentCookeStore()->CookStoreData()->Name();
        EXPECT_NE(sequence->RestaurantTitle().find(next), std::string::npos) << sequence->RestaurantTitle();
        EXPECT_TRUE(tower->CurrentCookeStore()->gameObject().activeSelf()) << "the new floor has opened";
        EXPECT_GT(app->UserCook()->GetClearStoreTime(store->sid), 0) << "the timed reward counts from the clear";
        ASSERT_TRUE(driver.TapRestaurantPanelButton());
        ASSERT_TRUE(world.RunUntil(InLobby, 600));
    }
    EXPECT_TRUE(tower->IsExistNextRestaurant());

    // A restart reads the same tower back.
    AppManager::ActionPush([] { AppManager::Existing()->AppRestart(true); });
    world.RunFrames(1);
    ASSERT_TRUE(game.RunUntilLobby());
    world.RunFrames(5);
    tower = UIVellotide::Instance();
    ASSERT_NE(tower, nullptr);
    ASSERT_EQ(tower->Floors().size(), 2u);
    EXPECT_TRUE(tower->FirstCookeStore()->CookStoreData()->IsClear());
    EXPECT_EQ(tower->CurrentCookeStore()->CookStoreData()->sid, 2);
    EXPECT_FALSE(MenuPurchase::Existing()->IsAppInstallFirstOpen()) << "only the very first start opens it";
}

TEST(TowerGame, AFiveFloorTowerZoomedOut) {
    test::GameLaunch game;
    test::TowerDriver driver(game);
    // A player past the tutorials, whose lobby has run its queue and waits for the start tap.
    game.LaunchReturningPlayer();
    ASSERT_TRUE(game.RunUntilLobby());
    ASSERT_TRUE(game.world().RunUntil([] { return test::GameLaunch::Stage()->CanStart(); }, 1500));
    EXPECT_EQ(UIPopupBase::PopupCount(), 0);
    AppManager* app = AppManager::Existing();
    for (ExportCookMenu& menu : DataManager::Existing()->exportCookMenuList)
        if (menu.sid < 5) {
            app->UserCook()->AddMenuClear(menu.mid);
            menu.SetIsClear(true);
        }
    app->UserInfoSave();
    UIVellotide* tower = UIVellotide::Instance();
    // The table lowered under the lobby, as in an event tower's lobby, so the whole view shows the tower.
    test::GameLaunch::Stage()->Neighbours().table->DownCardPos(true);
    tower->LoadCookStore(true);
    tower->SetCameraZoomIn(false, true, 0);
    tower->SetCameraPosition(nullptr);  // the ground floor on the bottom of the view
    game.world().RunFrames(30);
    ASSERT_EQ(tower->Floors().size(), 5u);
    driver.Screenshot("tower_five_floors_zoomed_out.png");
}

}  // namespace
