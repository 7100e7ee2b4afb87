// The tower as the rest of the game sees it from the lobby: the tower view the records and the card engine ask,
// the coins of an event tower, the lobby's introduction of the manager, the seasonal roofs, and the tower's
// buttons in a new player's first view.
#include <gtest/gtest.h>

#include "engine/ui/UIPanel.h"

#include <algorithm>
#include <string>

#include "ScreenPlace.h"
#include "TowerPopupsFixture.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppServices.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/user/UserEventRecords.h"
#include "engine/timing/Clock.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICamera.h"
#include "tower/MenuPurchase.h"
#include "tower/UICookMenu.h"
#include "tower/UICookStore.h"
#include "tower/staff/CookWorker.h"

namespace {

using test::Overlap;
using test::ScreenRect;

using TowerInLobby = test::TowerPopups;

constexpr const char* kTower = "UI Root Oskaburg/ui_vellotide/";

TEST_F(TowerInLobby, IsTheGamesTowerViewUntilARestartTakesItAway) {
    BuyStores(0, 2);
    ITowerView& view = AppServices::Tower();
    EXPECT_TRUE(view.IsExistNextRestaurant());
    EXPECT_EQ(view.CurrentCookStoreId(), 2);
    EXPECT_EQ(view.CurrentCookMenuIndex(), 0);
    EXPECT_EQ(view.CurrentCookMenuId(), 6);
    EXPECT_TRUE(FirebaseDatabaseManager::hooks.refreshCookStoreTime) << "the remote settings redraw its timers";

    AppManager::ActionPush([] { AppManager::Existing()->AppRestart(true); });
    world().RunFrames(1);
    ASSERT_NE(test::GameLaunch::Intro(), nullptr);
    EXPECT_FALSE(AppServices::Tower().IsExistNextRestaurant()) << "no tower between the scenes";
    EXPECT_EQ(AppServices::Tower().CurrentCookMenuId(), -1);
    EXPECT_FALSE(FirebaseDatabaseManager::hooks.refreshCookStoreTime);
    ASSERT_TRUE(game.RunUntilLobby());
    EXPECT_EQ(AppServices::Tower().CurrentCookMenuId(), 6) << "the new main scene's tower";
}

bool CoinCounterShown() {
    engine::GameObject* coin = engine::GameObject::Find("UI Root/TopPanel/Coin");
    return coin && coin->activeInHierarchy();
}

// The October tower, opened by its button: its coins show while a restaurant is left to buy, and its roof-less
// floors leave the rooftop workers off; bought out, the tower hides the coins that can buy nothing more.
TEST_F(TowerInLobby, AnEventTowerShowsItsCoinsWhileItHasARestaurantToBuy) {
    world().clock().SetLocal(engine::MakeTicks(2026, 10, 15, 12));
    auto open = [&](const char* button) {
        // The buttons stand on the table's felt: the player taps one once the table is back under it.
        const engine::GameObject* object = engine::GameObject::Find(std::string(kTower) + button);
        ASSERT_NE(object, nullptr);
        const auto* panel = object->GetComponent<engine::UIPanel>();
        ASSERT_TRUE(world().RunUntil([&] { return panel && panel->alpha() > 0.99f; }, 900)) << button << " is seen";
        ASSERT_TRUE(driver.TapObject(std::string(kTower) + button));
        ASSERT_TRUE(tower().IsThemeChanging());
        ASSERT_TRUE(world().RunUntil([&] { return !tower().IsThemeChanging(); }, 900));
    };
    open("btn_right");
    ASSERT_EQ(app().ThemeID(), 1000);
    EXPECT_TRUE(CoinCounterShown());
    const engine::GameObject* icon = engine::GameObject::Find("UI Root/TopPanel/Coin/icon");
    const auto* sprite = icon ? icon->GetComponent<engine::UISprite>() : nullptr;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 42) << "the event's own coin, drawn larger";
    for (const auto& worker : tower().CookWorkers())
        EXPECT_FALSE(worker->gameObject().activeSelf()) << "no workers stand on a roof the tower lacks";

    open("btn_left");
    EXPECT_TRUE(CoinCounterShown());
    BuyStores(1000, 100000);
    open("btn_right");
    EXPECT_FALSE(tower().IsExistNextRestaurant());
    EXPECT_FALSE(CoinCounterShown()) << "nothing is left to buy with them";
}

// A player whose first restaurant is done: the match's start log names the restaurant and menu they play for, and
// the lobby they come back to introduces the restaurant manager, once.
TEST_F(TowerInLobby, APlayerAtTheSecondRestaurantIsLoggedThereAndMeetsTheManagerOnce) {
    app().UserResManager()->firstShow = false;
    app().UserLuckySpin()->firstShow = false;
    BuyStores(0, 2);
    int managerShown = 0;
    for (int match = 0; match < 2; ++match) {
        SCOPED_TRACE("match " + std::to_string(match + 1));
        ASSERT_TRUE(driver.StartMatchByTap());
        const auto& log = test::GameLaunch::Stage()->Cards()->LastStartLog();
        ASSERT_TRUE(log.has_value());
        EXPECT_EQ(log->era, 2) << "the second restaurant";
        EXPECT_EQ(log->stage, 1) << "its first menu";
        ASSERT_TRUE(driver.LeaveMatchByPause());
        bool open = false;
        ASSERT_TRUE(world().RunUntil(
            [&] {
                if (IsOpen("ui_popup_resmanager") && !open) ++managerShown;
                open = IsOpen("ui_popup_resmanager");
                if (UIPopupBase* top = UIPopupBase::CurrentPopup(); top && top->isKeyBackUsed) world().Back();
                return test::GameLaunch::Stage()->CanStart() && UIPopupBase::PopupCount() == 0;
            },
            1500));
    }
    EXPECT_EQ(managerShown, 1);
    EXPECT_TRUE(app().UserLuckySpin()->firstShow) << "the lucky spin was introduced too";
}

// A new player's first look at the tower, the first restaurant opening: the tower's buttons leave every menu slot
// of the floor free, the first one's coin gauge above all.
TEST(TowerFirstView, TheTowersButtonsLeaveTheFirstFloorsSlotsFree) {
    test::GameLaunch game;
    game.Launch();
    ASSERT_TRUE(game.RunUntilLobby());
    MenuPurchase* sequence = MenuPurchase::Existing();
    ASSERT_TRUE(
        game.world().RunUntil([&] { return sequence->IsAppInstallFirstOpen() && sequence->CanBtnClick(); }, 900));
    game.world().RunFrames(30);  // the camera's close-up
    UICookStore* floor = UIVellotide::Instance()->CurrentCookeStore();
    ASSERT_NE(floor, nullptr);
    for (const char* name : {"btn_left", "btn_right", "btn_zoom"}) {
        engine::GameObject* button = engine::GameObject::Find(std::string(kTower) + name);
        ASSERT_NE(button, nullptr) << name;
        const engine::Rect at = ScreenRect(*button->GetComponent<engine::UIWidget>());
        for (const auto& slot : floor->CookMenuList()) {
            for (const char* part : {"ui_menu", "ui_menu/ui_gage"}) {
                const auto* widget = slot->transform().Find(part)->gameObject().GetComponent<engine::UIWidget>();
                EXPECT_FALSE(Overlap(at, ScreenRect(*widget)))
                    << name << " over " << slot->gameObject().name << "/" << part;
            }
        }
    }
}

}  // namespace
