// The popups of the rooms above the match open through their family's opener, each with its tab, kind or offer:
// a tap on the real button reaches a stand-in opener with the argument that button gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakePopupOpeners.h"
#include "GameLaunch.h"
#include "KeepStreakPrompt.h"
#include "data/app/AppManager.h"
#include "data/saves/CheckedPrefs.h"
#include "data/tables/DataManager.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserItemData.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "framework/popups/UIPopupBase.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"
#include "match/hud/TopUI.h"
#include "match/lobby/IngameUIController.h"
#include "platform/ShareSheet.h"

namespace {

constexpr const char* kLobbyIcons = "UI Root/BotPanel/LobbyIcons/";

class PopupOpenersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        game.LaunchReturningPlayer();
        stage = game.RunUntilStartTap();
        ASSERT_NE(stage, nullptr);
        world().RunFrames(30);
        app = AppManager::Existing();
        ASSERT_NE(app, nullptr);
    }
    void TearDown() override { engine::Log::SetQuiet(false); }
    test::TestWorld& world() { return game.world(); }

    // The popup a tap opened is closed the way a player leaves it, so that the next tap finds the lobby again.
    void CloseAll() {
        for (int i = 0; i < 5 && UIPopupBase::PopupCount() > 0; ++i) {
            world().Back();
            world().RunUntil([] { return UIPopupBase::PopupCount() == 0; }, 30);
        }
        ASSERT_EQ(UIPopupBase::PopupCount(), 0);
        world().RunFrames(5);
    }

    // Every table skin seen, or the first listed one still marked new.
    void SetNewTable(bool on) {
        DataManager* data = DataManager::Existing();
        ASSERT_NE(data, nullptr);
        const auto tables = data->GetUserTableList();
        ASSERT_FALSE(tables.empty());
        for (const ExportTable* table : tables) CheckedPrefs::SetInt("table_" + std::to_string(table->sid), 1);
        if (on) CheckedPrefs::SetInt("table_" + std::to_string(tables.front()->sid), 0);
        ASSERT_EQ(app->IsNewTable(), on);
    }

    test::GameLaunch game;
    StageManager* stage = nullptr;
    AppManager* app = nullptr;
};

// The lobby row: each button opens its popup through its family's opener, the shops on the tab their button
// names (the deck shop on the tables while a table skin is new), the missions on the tab the badge and the day
// call for.
TEST_F(PopupOpenersTest, TheLobbyRowOpensEachPopupOnItsTab) {
    test::FakePopupOpeners openers;
    UserDailyMissionData* daily = app->UserDailyMission();
    engine::GameObject* badge = engine::GameObject::Find(std::string(kLobbyIcons) + "Mission/noti");
    ASSERT_TRUE(daily && badge);
    struct Case {
        const char* button;
        bool newTable;
        bool badgeLit;
        bool dailyTaken;
        const char* call;
    };
    const Case cases[] = {
        {"ItemShop", false, false, false, "OpenShop PACKAGE false NONE"},
        {"CardDeckShop", false, false, false, "OpenShop CARD false NONE"},
        {"CardDeckShop", true, false, false, "OpenShop BACKGROUND false NONE"},
        {"Mission", false, false, false, "OpenMission DAILY"},
        {"Mission", false, true, false, "OpenMission MAIN"},
        {"Mission", false, false, true, "OpenMission MAIN"},
        {"Setting", false, false, false, "OpenSettings"},
        {"Record", false, false, false, "OpenRecord"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.call);
        ASSERT_NO_FATAL_FAILURE(SetNewTable(c.newTable));
        badge->SetActive(c.badgeLit);
        daily->_isGetRewardDailyMission = c.dailyTaken;
        openers.Clear();
        ASSERT_TRUE(world().Tap(std::string(kLobbyIcons) + c.button));
        world().RunFrames(2);
        EXPECT_EQ(openers.Calls(), std::vector<std::string>{c.call});
        EXPECT_EQ(UIPopupBase::PopupCount(), 1) << "the answered popup is up";
        ASSERT_NO_FATAL_FAILURE(CloseAll());
    }
}

// A reward taken in the mission popup that leaves the day's reward to claim opens the popup again on its daily
// tab; a close without that reward opens nothing more.
TEST_F(PopupOpenersTest, TheMissionPopupComesBackOnItsDailyTabWhenTheDaysRewardIsDue) {
    test::FakePopupOpeners openers;
    UserDailyMissionData& daily = *app->UserDailyMission();
    daily.InitDailyMissionValue();
    daily._isGetRewardDailyMission = false;
    daily._dailyCoin = daily._dailyGamePlay = daily._dailyGetStarRestaurant = true;
    daily._descDailyCoin = daily._currentDailyCoin = 1;
    daily._descDailyGamePlay = daily._currentDailyGamePlay = 1;
    daily._descDailyStarRestaurant = daily._currentDailyStarRestaurant = 1;
    ASSERT_TRUE(daily.CanRewardDailyMission());
    engine::GameObject* badge = engine::GameObject::Find(std::string(kLobbyIcons) + "Mission/noti");
    ASSERT_NE(badge, nullptr);
    badge->SetActive(false);
    struct Case {
        UIPopupMsg msg;
        int param;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {UIPopupMsg::Custom, 1, {"OpenMission DAILY", "OpenMission DAILY"}},
        {UIPopupMsg::Custom, 0, {"OpenMission DAILY"}},
        {UIPopupMsg::Cancel, 1, {"OpenMission DAILY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls.size());
        openers.Clear();
        ASSERT_TRUE(world().Tap(std::string(kLobbyIcons) + "Mission"));
        world().RunFrames(2);
        UIPopupBase* popup = UIPopupBase::GetPopupTagName("ui_popup_mission");
        ASSERT_NE(popup, nullptr);
        popup->OnMessageParam(c.msg, c.param);
        world().RunFrames(5);
        EXPECT_EQ(openers.Calls(), c.calls);
        ASSERT_NO_FATAL_FAILURE(CloseAll());
    }
}

// The top bar's star counter, sitting on an open shop, turns that shop to its item tab; without a shop open the
// same tap asks nothing.
TEST_F(PopupOpenersTest, TheStarCounterOnAnOpenShopTurnsItToTheItemTab) {
    test::FakePopupOpeners openers([](std::string_view tag) {
        UIPopupBase* shop = test::FakePopupOpeners::BarePopup(tag);
        // The shop lends itself the star counter, as the real one does outside a match.
        if (TopUI* bar = TopUI::Instance()) bar->SwitchComboPanel(&shop->transform());
        return shop;
    });
    ASSERT_TRUE(world().Tap("UI Root/TopPanel/Combo/icon"));
    world().RunFrames(2);
    EXPECT_TRUE(openers.Calls().empty()) << "no shop open";

    ASSERT_TRUE(world().Tap(std::string(kLobbyIcons) + "ItemShop"));
    world().RunFrames(2);
    UIPopupBase* shop = UIPopupBase::GetPopupTagName(TopUI::kShopTag);
    ASSERT_NE(shop, nullptr);
    engine::Transform* icon = shop->transform().Find("Combo/icon");
    ASSERT_NE(icon, nullptr) << "the counter sits on the shop";
    openers.Clear();
    ASSERT_TRUE(world().Tap(icon->gameObject().Path()));
    world().RunFrames(2);
    EXPECT_EQ(openers.Calls(), std::vector<std::string>{"SetShopKindOfOpenShop ITEM false STAR"});
}

// The overlay's buttons: the lucky games and the offers, the super sale with the package on offer.
TEST_F(PopupOpenersTest, TheOverlaysButtonsOpenTheirPopupsWithWhatTheyOffer) {
    test::FakePopupOpeners openers;
    IngameUIController* overlay = IngameUIController::Find();
    ASSERT_NE(overlay, nullptr);
    UserEventData* event = app->UserEvent();
    event->eventPackage_CurrentId = static_cast<EVENT_PACKAGE_ID>(3);
    event->eventPackage_ExpireTime = AppManager::Now() + engine::kTicksPerHour;
    using Button = IngameUIController::Button;
    struct Case {
        const Button* button;
        const char* call;
    };
    const Case cases[] = {
        {&overlay->LuckyCardButton(), "OpenLuckyCards"},      {&overlay->LuckySpinButton(), "OpenLuckySpin"},
        {&overlay->SuperSaleButton(), "OpenSuperSale 3"},     {&overlay->SeasonalSaleButton(), "OpenChristmasSale"},
        {&overlay->WeekendEventButton(), "OpenWeekendEvent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        c.button->Show(true);
        world().RunFrames(2);
        openers.Clear();
        ASSERT_NE(c.button->obj.Get(), nullptr);
        ASSERT_TRUE(world().Tap(c.button->obj.Get()->Path()));
        world().RunFrames(2);
        EXPECT_EQ(openers.Calls(), std::vector<std::string>{c.call});
        ASSERT_NO_FATAL_FAILURE(CloseAll());
        c.button->Show(false);
    }
}

// The share reward: a share that worked pays its stars before the gift popup shows them (an app ended while the
// popup shows has paid them once), and the popup's close pays nothing more.
TEST_F(PopupOpenersTest, TheShareRewardIsPaidAndThenShownInTheGiftPopup) {
    test::FakePopupOpeners openers;
    auto sheet = std::make_shared<platform::FakeShareSheet>();
    sheet->installed = true;
    platform::ShareSheet::SetCurrent(sheet);
    IngameUIController* overlay = IngameUIController::Find();
    ASSERT_NE(overlay, nullptr);
    const int stars = app->UserItem()->star;
    overlay->ShareButton().Show(true);
    world().RunFrames(2);
    ASSERT_TRUE(world().Tap(overlay->ShareButton().obj.Get()->Path()));
    world().LoseFocus();
    world().GainFocus();
    world().RunFrames(5);
    EXPECT_EQ(openers.Calls(), std::vector<std::string>{"OpenGift"});
    ASSERT_EQ(openers.Gifts().size(), 1u);
    EXPECT_EQ(openers.Gifts()[0]._star, IngameUIController::kShareRewardStars);
    EXPECT_EQ(app->UserItem()->star, stars + IngameUIController::kShareRewardStars) << "paid as the gift shows";
    UIPopupBase* gift = UIPopupBase::GetPopupTagName("ui_popup_pushmessage");
    ASSERT_NE(gift, nullptr);
    gift->OnPopupOk();
    world().RunFrames(5);
    EXPECT_EQ(app->UserItem()->star, stars + IngameUIController::kShareRewardStars) << "the close pays nothing more";
    platform::ShareSheet::SetCurrent(nullptr);
}

// The "too few stars" box of the keep-streak question: its OK opens the shop's item tab in game, scrolled to the
// stars.
TEST(PopupOpenersInGame, TooFewStarsToKeepTheStreakOpensTheItemTab) {
    engine::Log::SetQuiet(true);
    test::GameLaunch game;
    game.LaunchReturningPlayer();
    AppManager* app = AppManager::Existing();
    ASSERT_TRUE(app && app->UserPlay() && app->UserItem());
    app->UserPlay()->winningStreak = 7;
    app->UserPlay()->winsinarowKeepCount = 0;
    app->UserItem()->star = 3;
    app->UserInfoSave();
    UIPopupBase* ask = nullptr;
    ASSERT_NO_FATAL_FAILURE(test::OpenKeepStreakPrompt(game, ask));
    test::FakePopupOpeners openers;
    test::TestWorld& world = game.world();
    ASSERT_TRUE(world.RunUntil([&] { return ask->IsCanTouch(); }, 60)) << "the question has opened";
    ASSERT_TRUE(world.Tap(ask->gameObject().Path() + "/btn_group/btn_star"));
    UIPopupBase* box = nullptr;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            box = UIPopupBase::CurrentPopup();
            return box && box != ask;
        },
        60));
    // Its opening starts on its first frame.
    world.RunFrames(1);
    ASSERT_TRUE(world.RunUntil([&] { return box->IsCanTouch(); }, 60));
    EXPECT_TRUE(openers.Calls().empty()) << "the box asks first";
    // Two frames stand on the stack under one name; the box's is named apart so that its path finds it.
    if (box->popupRoot) box->popupRoot->name = "frame_box";
    ASSERT_TRUE(world.Tap(box->gameObject().Path() + "/btn_ok"));
    world.RunFrames(20);
    EXPECT_EQ(openers.Calls(), std::vector<std::string>{"OpenShop ITEM true STAR"});
    EXPECT_NE(UIPopupBase::GetPopupTagName("ui_popup_shop"), nullptr);
    EXPECT_NE(UIPopupBase::GetPopupTagName("ui_popup_winsinarow"), nullptr) << "the question stays underneath";
    engine::Log::SetQuiet(false);
}

}  // namespace
