// The menu purchase sequence in the lobby: which bought menus pay a clear reward, the restaurant's income text, and
// the last restaurant of each theme bought to its end panel with the chef sliding in and out beside the texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenPicture.h"
#include "TowerPopupsFixture.h"
#include "data/user/UserItemData.h"
#include "engine/objects/World.h"
#include "engine/ui/text/UILabel.h"
#include "tower/MenuPurchase.h"
#include "tower/UICookMenu.h"
#include "tower/UICookStore.h"
#include "tower/UIPopupCookMenuInfo.h"

namespace {

using MenuPurchaseSequence = test::TowerPopups;

TEST_F(MenuPurchaseSequence, OnlyBaseThemeMenusBelowAThousandThatAreNoMultipleOfFivePayOnce) {
    UICookStore* first = tower().CurrentCookeStore();
    UICookStore* seasonal = tower().AddCookStore(DataManager::Existing()->GetCookStoreById(1001));
    ASSERT_TRUE(first && seasonal);
    UICookMenu* paid = first->CookMenuList()[2].Get();
    paid->SetIsReward(true);
    struct Case {
        const char* what;
        UICookMenu* menu;
        int theme;
        bool due;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"menu 1", first->CookMenuList()[0].Get(), 0, true},
             {"menu 2", first->CookMenuList()[1].Get(), 0, true},
             {"menu 3, already paid", paid, 0, false},
             {"menu 5, a multiple of five", first->CookMenuList()[4].Get(), 0, false},
             {"menu 2 in the Halloween theme", first->CookMenuList()[1].Get(), 1000, false},
             {"menu 2 in the Christmas theme", first->CookMenuList()[1].Get(), 2000, false},
             {"menu 10011, above a thousand", seasonal->CookMenuList()[0].Get(), 0, false},
             {"no menu", nullptr, 0, false},
         })
        EXPECT_EQ(MenuPurchase::IsMenuRewardDue(c.menu, c.theme), c.due) << c.what;
}

TEST_F(MenuPurchaseSequence, TheIncomeTextNamesHoursMinutesAndTheAmount) {
    struct Case {
        int minutes, amount;
        const char* text;
    };
    for (const Case& c : std::initializer_list<Case>{
             {90, 500, "A reward of 500 every 1h 30m"},
             {120, 500, "A reward of 500 every 2h"},
             {60, 2, "A reward of 2 every 1h"},
             {45, 1200, "A reward of 1,200 every 45m"},
             {0, 500, ""},
             {90, 0, ""},
             {-30, 500, ""},
         })
        EXPECT_EQ(MenuPurchase::IncomeText(c.minutes, c.amount), c.text) << c.minutes << " min, " << c.amount;
}

// Where the restaurant panel's chef stands, and how far it has gone either way since watching began.
struct ChefWatch {
    float minX = 0, maxX = 0, maxOffRow = 0;
    bool seen = false;

    void Look() {
        engine::GameObject* slot = engine::GameObject::Find("UI Root/MenuPurchase/restaurant/ChefObj");
        if (!slot || !slot->activeInHierarchy() || slot->transform().childCount() == 0) return;
        const engine::Vector3 at = slot->transform().GetChild(slot->transform().childCount() - 1)->localPosition();
        if (!seen) minX = maxX = at.x;
        seen = true;
        minX = std::min(minX, at.x);
        maxX = std::max(maxX, at.x);
        maxOffRow = std::max(maxOffRow, std::abs(at.y));
    }
};

// The last menu of each theme's last restaurant, bought with coins that arrive in the lobby: the restaurant panel
// (the store reward only in the base theme), then the theme's end texts. The chef slides in from the left and out
// to the right at its own place, never at the height of the content it takes its slides from.
TEST_F(MenuPurchaseSequence, TheLastRestaurantOfEachThemeEndsWithThatThemesTexts) {
    struct Case {
        int theme;
        const char* title;
        const char* content;
        bool storeReward;
    };
    for (const Case& c : std::initializer_list<Case>{
             {0, "Every floor is complete!", "New restaurants are on their way. Stay tuned!", true},
             {1000, "The Halloween tower is complete!", "Thanks for all the spooky fun. See you next Halloween!",
              false},
             {2000, "The Christmas tower is complete!", "What a merry season! See you next Christmas!", false},
         }) {
        SCOPED_TRACE("theme " + std::to_string(c.theme));
        // Every menu of the theme but the very last one is bought.
        DataManager* data = DataManager::Existing();
        ExportCookMenu* last = nullptr;
        for (ExportCookMenu& menu : data->exportCookMenuList) {
            const ExportCookStore* store = data->GetCookStoreById(menu.sid);
            if (store && store->theme == c.theme && (!last || menu.mid > last->mid)) last = &menu;
        }
        ASSERT_NE(last, nullptr);
        for (ExportCookMenu& menu : data->exportCookMenuList) {
            const ExportCookStore* store = data->GetCookStoreById(menu.sid);
            if (!store || store->theme != c.theme || &menu == last) continue;
            app().UserCook()->AddMenuClear(menu.mid);
            menu.SetIsClear(true);
        }
        app().SetThemeID(c.theme);
        app().UserInfoSave();
        tower().LoadCookStore(true);
        world().RunFrames(30);
        ASSERT_EQ(tower().CurrentCookeMenu()->CookMenuData(), last);

        app().SetCoinAdd(last->FinalCost(), true);
        ASSERT_TRUE(driver.BuyNextMenuThroughForcedPurchase());
        ASSERT_TRUE(driver.TapMenuPanelButton());
        MenuPurchase* sequence = MenuPurchase::Existing();
        ChefWatch in;
        ASSERT_TRUE(world().RunUntil(
            [&] {
                in.Look();
                return sequence->IsRestaurantPanelShown() && sequence->CanBtnClick();
            },
            900));
        EXPECT_TRUE(in.seen && in.minX <= -600 && in.maxX == 0) << "slid in from " << in.minX << " to " << in.maxX;
        EXPECT_EQ(in.maxOffRow, 0) << "the chef keeps to its own row";
        EXPECT_EQ(sequence->RestaurantButton(), data->GetGameText(c.storeReward ? "reward" : "ok"));

        const int stars = app().UserItem()->star;
        ChefWatch out;
        ASSERT_TRUE(driver.TapRestaurantPanelButton());
        ASSERT_TRUE(world().RunUntil(
            [&] {
                if (sequence->IsRestaurantPanelShown()) out.Look();
                return !sequence->IsRestaurantPanelShown();
            },
            300));
        EXPECT_GE(out.maxX, 600) << "the chef slid out to the right";
        EXPECT_EQ(out.maxOffRow, 0);
        EXPECT_EQ(app().UserItem()->star > stars, c.storeReward) << "the store's clear reward";

        ASSERT_TRUE(
            world().RunUntil([&] { return sequence->IsRestaurantPanelShown() && sequence->CanBtnClick(); }, 900));
        EXPECT_FALSE(tower().IsExistNextRestaurant());
        EXPECT_EQ(sequence->RestaurantTitle(), c.title);
        EXPECT_EQ(sequence->RestaurantContent(), c.content);
        ASSERT_TRUE(driver.TapRestaurantPanelButton());
        // Back in the lobby, whose popups (the guests met on the way) the player closes.
        ASSERT_TRUE(world().RunUntil(
            [&] {
                if (UIPopupBase* top = UIPopupBase::CurrentPopup();
                    top && (top->isKeyBackUsed || top->PopupTag() == "ui_popup_pushmessage"))
                    world().Back();
                return test::GameLaunch::InState(GAME_STATUS::LOBBY) && test::GameLaunch::Stage()->CanStart();
            },
            1500))
            << UIPopupBase::PopupCount() << " popups, state " << int(test::GameLaunch::Stage()->GetGameStatus());
    }
}

// The menu panel comes in calling for the menu to be cooked; once it is cooked the call leaves the screen and the
// panel names the new menu, and back in the lobby no label says the call any more.
TEST_F(MenuPurchaseSequence, OnceTheMenuIsCookedThePanelNamesItInsteadOfCallingToCookIt) {
    UICookMenu* next = tower().CurrentCookeMenu();
    ASSERT_NE(next, nullptr);
    const ExportCookMenu* menu = next->CookMenuData();
    app().SetCoinAdd(menu->FinalCost(), true);
    DataManager* data = DataManager::Existing();
    const std::vector<std::string> call{data->GetGameText("menu_add_complete"), data->GetGameText("menu_chef")};
    auto drawnCall = [&] {
        std::vector<std::string> shown;
        for (engine::UILabel* label : world().world().FindObjectsOfType<engine::UILabel>())
            if (std::find(call.begin(), call.end(), label->text()) != call.end() &&
                test::DrawnBounds(world().world().drawList(), *label))
                shown.push_back(label->gameObject().Path() + ": " + label->text());
        return shown;
    };
    MenuPurchase* sequence = MenuPurchase::Existing();
    ASSERT_TRUE(world().RunUntil([&] { return sequence->IsMenuPanelShown(); }, 900));
    world().RunFrames(1);
    EXPECT_EQ(sequence->MenuTitle(), call[0]) << "before the purchase";
    EXPECT_EQ(sequence->MenuContent(), call[1]);
    ASSERT_TRUE(driver.BuyNextMenuThroughForcedPurchase());
    ASSERT_TRUE(world().RunUntil([&] { return sequence->CanBtnClick(); }, 900));
    world().RunFrames(20);
    driver.Screenshot("menu_bought_panel.png");
    EXPECT_EQ(sequence->MenuTitle(), menu->Name());
    EXPECT_EQ(sequence->MenuContent(), menu->Description());
    EXPECT_EQ(drawnCall(), std::vector<std::string>{}) << "the menu is cooked";
    ASSERT_TRUE(driver.TapMenuPanelButton());
    ASSERT_TRUE(world().RunUntil(
        [&] {
            if (UIPopupBase* top = UIPopupBase::CurrentPopup();
                top && (top->isKeyBackUsed || top->PopupTag() == "ui_popup_pushmessage"))
                world().Back();
            return test::GameLaunch::InState(GAME_STATUS::LOBBY) && test::GameLaunch::Stage()->CanStart();
        },
        1500));
    world().RunFrames(30);
    EXPECT_FALSE(sequence->IsMenuPanelShown());
    EXPECT_EQ(drawnCall(), std::vector<std::string>{}) << "in the lobby";
}

}  // namespace
