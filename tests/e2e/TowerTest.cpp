// The restaurant tower from a new player's first start: the first restaurant opens, won coins buy its menus through
// the forced purchase, the last one clears it and opens the next floor, and a restart shows the same tower.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "GameLaunch.h"
#include "ScreenPicture.h"
#include "TowerDriver.h"
#include "data/app/AppManager.h"
#include "data/saves/UserStore.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserInfoData.h"
#include "data/user/UserItemData.h"
#include "engine/backend/DrawList.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/ui/UIWidget.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/tutorial/TutorialManager.h"
#include "tower/MenuPurchase.h"
#include "tower/UICookMenu.h"
#include "tower/UICookStore.h"
#include "tower/UIPopupCookMenuInfo.h"
#include "tower/UIVellotide.h"

namespace {

// The words of the restaurant panel at that path stand on a backdrop of their own: between the panel's dim and the
// words, something opaque is drawn that holds all of them, so no floor's name or slot shows through the text.
void ExpectWordsOnABackdrop(const engine::DrawList& list, const std::string& path) {
    SCOPED_TRACE(path);
    engine::GameObject* dim = engine::GameObject::Find("UI Root/MenuPurchase/restaurant/dim");
    engine::GameObject* words = engine::GameObject::Find("UI Root/MenuPurchase/" + path);
    ASSERT_TRUE(dim && words);
    const std::optional<engine::Rect> box = test::DrawnBounds(list, *words->GetComponent<engine::UIWidget>());
    ASSERT_TRUE(box) << "the words are drawn";
    const int64_t dimId = dim->GetComponent<engine::UIWidget>()->GetInstanceID();
    const int64_t wordsId = words->GetComponent<engine::UIWidget>()->GetInstanceID();
    bool afterDim = false, backed = false;
    for (const engine::DrawQuad& q : list.quads) {
        if (q.sourceId == wordsId) break;
        if (q.sourceId == dimId) afterDim = true;
        if (!afterDim || q.color.a < 0.9f) continue;
        float x0 = q.corners[0].x, y0 = q.corners[0].y, x1 = x0, y1 = y0;
        for (const engine::Vector2& c : q.corners)
            x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
        backed = backed || (x0 <= box->x && y0 <= box->y && x1 >= box->x + box->width && y1 >= box->y + box->height);
    }
    EXPECT_TRUE(backed) << "the words at (" << box->x << ", " << box->y << ", " << box->width << " x " << box->height
                        << ") lie on the dimmed tower";
}

bool InLobby() {
    return test::GameLaunch::InState(GAME_STATUS::LOBBY);
}

// What the first restaurant's menus pay when their celebration's button is pressed: every menu but the fifth.
int MenuRewardStars(int mid) {
    switch (mid) {
        case 2:
        case 3:
            return 3;
        case 5:
            return 0;
        default:
            return 2;
    }
}

TEST(TowerGame, ANewPlayersFirstRestaurantIsBoughtMenuByMenuAndTheNextFloorOpens) {
    test::GameLaunch game;
    test::TowerDriver driver(game);
    test::TestWorld& world = game.world();
    game.Launch();
    ASSERT_TRUE(game.RunUntilLobby());
    // The lobbies between the matches open no pick-a-card and no update thanks.
    test::GameLaunch::TakeTheDaysReward();
    test::GameLaunch::SeeTheUpdateThanks();
    test::GameLaunch::TakeTheWelcomeGift();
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
    ExpectWordsOnABackdrop(world.world().drawList(), "restaurant/TitleObj/Title");
    ExpectWordsOnABackdrop(world.world().drawList(), "restaurant/ContentObj/Content");
    // The panel's own button stands where the tower's buttons do: they step aside while it shows.
    for (const char* name : {"btn_left", "btn_right", "btn_zoom"}) {
        engine::Transform* button = tower->transform().Find(name);
        ASSERT_NE(button, nullptr) << name;
        std::vector<engine::UIWidget*> widgets;
        button->gameObject().GetComponentsInChildren(widgets);
        for (const engine::UIWidget* widget : widgets)
            EXPECT_FALSE(widget->isVisible()) << widget->gameObject().Path() << " shows beside the panel";
    }
    ASSERT_TRUE(driver.TapRestaurantPanelButton());
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::GAMEPLAY); }, 1500))
        << "the first match is dealt";
    // The guided match is not what this test is about: the player skips its lessons and plays it out.
    ASSERT_TRUE(driver.SkipTutorial());

    AppManager* app = AppManager::Existing();
    UserItemData* items = app->UserItem();
    ExportCookStore* store = tower->CurrentCookeStore()->CookStoreData();
    ASSERT_EQ(store->MenuCount(), 5);
    int bought = 0;
    // Each won match pays its coins on the result screen; the lobby entry then buys every menu they reach.
    for (int match = 0; match < 4 && bought < store->MenuCount(); ++match) {
        SCOPED_TRACE("match " + std::to_string(match + 1));
        if (match > 0) ASSERT_TRUE(driver.StartMatchByTap());
        ASSERT_TRUE(driver.WinMatchThroughResult());
        ASSERT_TRUE(world.RunUntil(
            [] {
                return test::GameLaunch::InState(GAME_STATUS::MENU_PURCHASE) ||
                       (InLobby() && test::GameLaunch::Stage()->CanStart());
            },
            3000));
        while (test::GameLaunch::InState(GAME_STATUS::MENU_PURCHASE) && bought < store->MenuCount()) {
            SCOPED_TRACE("menu " + std::to_string(bought + 1));
            ExportCookMenu* menu = store->menuDataList[bought];
            ASSERT_TRUE(world.RunUntil([] { return test::TowerDriver::MenuInfoPopup() != nullptr; }, 600));
            world.RunFrames(30);  // its opening
            if (bought == 1) driver.Screenshot("menu_info_popup.png");
            EXPECT_FALSE(TutorialManager::Existing()->LayerShown()) << "no tutorial bubble behind the popup";
            UIPopupCookMenuInfo* popup = test::TowerDriver::MenuInfoPopup();
            EXPECT_TRUE(popup->ForceMenuBuy());
            EXPECT_FALSE(popup->isKeyBackUsed) << "the forced purchase cannot be backed out of";
            const int left = app->GetCoinTheme() - menu->FinalCost();
            ASSERT_GE(left, 0) << "the won coins pay for it";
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
            EXPECT_EQ(app->GetCoinTheme(), left) << "the price left the theme's coins";
            ASSERT_TRUE(world.RunUntil([&] { return sequence->CanBtnClick() && sequence->IsMenuPanelShown(); }, 900));
            if (bought == 0) driver.Screenshot("menu_purchase_celebration.png");
            const int stars = items->star;
            ASSERT_TRUE(driver.TapMenuPanelButton());
            world.RunFrames(2);
            EXPECT_EQ(items->star - stars, MenuRewardStars(menu->mid)) << "the menu's clear reward";
            ++bought;
            if (bought < store->MenuCount()) {
                // The next menu when the coins still reach it, else the lobby, whose popups the player closes.
                ASSERT_TRUE(world.RunUntil(
                    [&] {
                        if (test::TowerDriver::MenuInfoPopup()) return true;
                        test::TowerDriver::BackOnTopPopup(world);
                        return InLobby() && test::GameLaunch::Stage()->CanStart();
                    },
                    1500));
                continue;
            }
            // The last menu clears the restaurant: its panel, the store reward, then the next floor opens.
            ASSERT_TRUE(
                world.RunUntil([&] { return sequence->IsRestaurantPanelShown() && sequence->CanBtnClick(); }, 900));
            EXPECT_TRUE(store->IsClear());
            EXPECT_NE(sequence->RestaurantTitle().find(storeName), std::string::npos);
            EXPECT_EQ(sequence->RestaurantContent(), "A reward of 2 every 1h");
            EXPECT_EQ(sequence->RestaurantButton(), DataManager::Existing()->GetGameText("reward"));
            const int storeStars = items->star, hints = items->hint;
            ASSERT_TRUE(driver.TapRestaurantPanelButton());
            world.RunFrames(2);
            EXPECT_EQ(items->star - storeStars, 10) << "the store's clear reward";
            EXPECT_EQ(items->hint - hints, 2);
            ASSERT_TRUE(
                world.RunUntil([&] { return sequence->IsRestaurantPanelShown() && sequence->CanBtnClick(); }, 900));
            ASSERT_EQ(tower->Floors().size(), 2u);
            const std::string next = tower->CurrentCookeStore()->CookStoreData()->Name();
            EXPECT_NE(sequence->RestaurantTitle().find(next), std::string::npos) << sequence->RestaurantTitle();
            EXPECT_TRUE(tower->CurrentCookeStore()->gameObject().activeSelf()) << "the new floor has opened";
            EXPECT_GT(app->UserCook()->GetClearStoreTime(store->sid), 0) << "the timed reward counts from the clear";
            ASSERT_TRUE(driver.TapRestaurantPanelButton());
            ASSERT_TRUE(world.RunUntil(InLobby, 600));
        }
    }
    ASSERT_EQ(bought, store->MenuCount()) << "won matches bought the whole restaurant";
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
