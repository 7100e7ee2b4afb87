// The event tower's gauge over the lobby: each menu bought in the Halloween restaurant fills it one step and opens
// one more gift, counted from the menus really bought.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameLaunch.h"
#include "TowerDriver.h"
#include "data/app/AppManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserPlayData.h"
#include "engine/timing/Clock.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/lobby/IngameUIController.h"
#include "tower/MenuPurchase.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"

namespace {

bool InLobby() {
    return test::GameLaunch::InState(GAME_STATUS::LOBBY);
}

TEST(EventGauge, EachMenuBoughtInTheEventRestaurantFillsOneStepAndOpensOneGift) {
    test::GameLaunch game;
    test::TowerDriver driver(game);
    test::TestWorld& world = game.world();
    game.LaunchReturningPlayer();
    ASSERT_TRUE(game.RunUntilLobby());
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::Stage()->CanStart(); }, 1500));
    world.clock().SetLocal(engine::MakeTicks(2026, 10, 15, 12));
    // Today's daily reward is taken: its step would take the lobby back to the base tower.
    AppManager::Existing()->UserPlay()->dailyRewardTime = AppManager::Now() + engine::kTicksPerDay;
    UIVellotide* tower = UIVellotide::Instance();
    ASSERT_NE(tower, nullptr);
    ASSERT_TRUE(driver.TapObject("UI Root Oskaburg/ui_vellotide/btn_right"));
    ASSERT_TRUE(world.RunUntil([&] { return !tower->IsThemeChanging(); }, 900));
    ASSERT_EQ(AppManager::Existing()->ThemeID(), 1000);
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::Stage()->CanStart(); }, 900));
    IngameUIController* overlay = IngameUIController::Find();
    ASSERT_NE(overlay, nullptr);
    EXPECT_NEAR(overlay->EventGaugeValue(), 0.f, 1e-4) << "nothing bought yet";
    EXPECT_EQ(overlay->GiftSprite(0), "h_gift_1_C");

    ExportCookStore* store = tower->CurrentCookeStore()->CookStoreData();
    ASSERT_EQ(store->sid, 1001);
    MenuPurchase* sequence = MenuPurchase::Existing();
    struct Step {
        float from, to;
    };
    const Step steps[] = {{0.f, 0.12f}, {0.12f, 0.325f}};
    for (int m = 0; m < 2; ++m) {
        SCOPED_TRACE("menu " + std::to_string(m + 1));
        // The coins of the wins before: the lobby offers the menu they buy at once.
        AppManager::Existing()->SetCoinAdd(store->menuDataList[m]->FinalCost(), true);
        AppManager::Existing()->UserInfoSave();
        ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::MENU_PURCHASE); }, 300));
        ASSERT_TRUE(driver.BuyNextMenuThroughForcedPurchase());
        ASSERT_TRUE(world.RunUntil([&] { return sequence->CanBtnClick() && sequence->IsMenuPanelShown(); }, 900));
        ASSERT_TRUE(driver.TapMenuPanelButton());
        // The fill runs after the panel has gone; its lowest value is where it started.
        ASSERT_TRUE(world.RunUntil([&] { return overlay->_isPumpkinGraphProc; }, 600));
        float lowest = overlay->EventGaugeValue();
        ASSERT_TRUE(world.RunUntil(
            [&] {
                lowest = std::min(lowest, overlay->EventGaugeValue());
                // The filled step's reward popups wait for the player: the back key closes them.
                UIPopupBase* top = UIPopupBase::CurrentPopup();
                if (top && !top->IsPopupTweening()) world.Back();
                return !overlay->_isPumpkinGraphProc;
            },
            600));
        EXPECT_NEAR(lowest, steps[m].from, 0.03f) << "the fill starts from the step before";
        EXPECT_NEAR(overlay->EventGaugeValue(), steps[m].to, 1e-4);
        for (int gift = 0; gift < 4; ++gift)
            EXPECT_EQ(overlay->GiftSprite(gift), "h_gift_" + std::to_string(gift + 1) + (gift <= m ? "_O" : "_C"))
                << gift;
        ASSERT_TRUE(world.RunUntil(InLobby, 600));
        // The lobby's popups (the guest book shows the guest the menu brought) are closed with the back key.
        ASSERT_TRUE(world.RunUntil(
            [&] {
                UIPopupBase* top = UIPopupBase::CurrentPopup();
                if (top && !top->IsPopupTweening()) world.Back();
                return test::GameLaunch::Stage()->CanStart();
            },
            1500));
    }
    driver.Screenshot("event_gauge_two_menus.png");
}

}  // namespace
