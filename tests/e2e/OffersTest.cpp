// The timed offers and the ad balloon as a player meets them: the super sale that the lobby opens by itself and
// sells through the sandbox store, the Christmas sale with and without a store, and the bear that walks out during
// a match and sells its item for blue stars.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameLaunch.h"
#include "TapOn.h"
#include "cards/CCard.h"
#include "cards/klondike/Table.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserCookData.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserItemData.h"
#include "data/user/UserPlayData.h"
#include "engine/timing/Clock.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/text/UILabel.h"
#include "events/bear/UIPopupBearBonus.h"
#include "events/bear/UIPopupBonusItem.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/lobby/IngameUIController.h"
#include "platform/Reachability.h"
#include "platform/SandboxStore.h"
#include "shop/InappManager.h"
#include "shop/InappTexts.h"
#include "shop/UIPopupChristmassale.h"
#include "shop/UIPopupSandboxStore.h"
#include "shop/UIPopupSupersale.h"
#include "shop/balloon/AdsBalloon.h"

namespace {

namespace fs = std::filesystem;

UIPopupSupersale* SuperSale() {
    return dynamic_cast<UIPopupSupersale*>(UIPopupBase::GetPopupTagName(UIPopupSupersale::kTag));
}

UIPopupChristmassale* ChristmasSale() {
    return dynamic_cast<UIPopupChristmassale*>(UIPopupBase::GetPopupTagName(UIPopupChristmassale::kTag));
}

// The popup on top is that one, and its opening animation has settled.
bool RunUntilTopOpen(test::TestWorld& world, const char* tag) {
    if (!world.RunUntil(
            [tag] {
                UIPopupBase* top = UIPopupBase::CurrentPopup();
                return top && top->PopupTag() == tag && top->IsCanTouch();
            },
            600))
        return false;
    // The opening animation starts on the popup's first frames.
    world.RunFrames(3);
    return world.RunUntil([] { return !UIPopupBase::CurrentPopup()->IsPopupTweening(); }, 120);
}

// Taps a part of the popup on top (popups of the same frame share their names, so a path from the scene root could
// name another one).
bool TapTop(test::TestWorld& world, const std::string& child) {
    return test::TapOn(world, UIPopupBase::CurrentPopup()->transform().Find(child), 1, 2);
}

class OffersTest : public ::testing::Test {
protected:
    // The sandbox store that sells without payment, and a network that is up.
    void UseSandbox() {
        platform::Store::SetCurrent(
            std::make_shared<platform::SandboxStore>(fs::path(game.world().dataDir()) / "store_sandbox.json"));
        platform::Reachability::SetCurrent(std::make_shared<platform::FakeReachability>());
    }
    // Buys through the button of the popup on top: the confirmation's OK, then the sandbox's Complete.
    void BuyThroughSandbox(const std::string& button) {
        test::TestWorld& world = game.world();
        ASSERT_TRUE(TapTop(world, button));
        ASSERT_TRUE(RunUntilTopOpen(world, "ui_popup_common")) << "the purchase is confirmed first";
        ASSERT_TRUE(TapTop(world, "btn_ok"));
        ASSERT_TRUE(RunUntilTopOpen(world, UIPopupSandboxStore::kTag));
        ASSERT_TRUE(TapTop(world, "btn_complete"));
    }
    // Restarts into the lobby on that local day; answers whether the Christmas sale opened on the way to the start
    // tap.
    bool RestartOn(engine::Ticks day) {
        test::TestWorld& world = game.world();
        world.clock().SetLocal(day);
        AppManager* app = AppManager::Existing();
        // The day's reward is taken: its step would take the lobby to the base tower anyway.
        app->UserPlay()->dailyRewardTime = AppManager::Now() + engine::kTicksPerDay;
        app->UserInfoSave();
        game.SeeTheDaysMissions();
        game.SeeMetGuests();
        game.TakeTodaysAttendance();
        test::GameLaunch::SeeTheUpdateThanks();
        test::GameLaunch::TakeTheWelcomeGift();
        app->UserInfoSave();
        AppManager::ActionPush([] { AppManager::Existing()->AppRestart(true); });
        world.RunFrames(3);
        bool opened = false;
        const bool reached = world.RunUntil(
            [&] {
                if (ChristmasSale()) return opened = true;
                StageManager* stage = test::GameLaunch::Stage();
                return stage && stage->CanStart() && test::GameLaunch::InState(GAME_STATUS::LOBBY);
            },
            3000);
        EXPECT_TRUE(reached) << (UIPopupBase::CurrentPopup() ? UIPopupBase::CurrentPopup()->PopupTag() : "no popup")
                             << " state "
                             << int(test::GameLaunch::Stage() ? test::GameLaunch::Stage()->GetGameStatus()
                                                              : GAME_STATUS{});
        return opened;
    }
    void TearDown() override {
        AdsBalloon::randomRange = nullptr;
        platform::Reachability::SetCurrent(nullptr);
        platform::Store::SetCurrent(nullptr);
    }
    test::GameLaunch game;
};

// A player past the first restaurant, who has bought nothing, with the sandbox store: the lobby offers the first
// package by itself; buying it flies its stars, closes the popup and takes its lobby button away.
TEST_F(OffersTest, TheSuperSaleOpensByItselfAndSellsThroughTheSandbox) {
    test::TestWorld& world = game.world();
    UseSandbox();
    game.LaunchReturningPlayer();
    ASSERT_NE(game.RunUntilStartTap(), nullptr);
    EXPECT_EQ(SuperSale(), nullptr) << "the first restaurant not yet bought: no package qualifies";
    AppManager* app = AppManager::Existing();
    for (ExportCookMenu& menu : DataManager::Existing()->exportCookMenuList)
        if (menu.mid <= 5) {
            app->UserCook()->AddMenuClear(menu.mid);
            menu.SetIsClear(true);
        }
    if (auto& coins = app->UserItem()->eventCoin) (*coins)[0] = 0;
    app->UserInfoSave();
    game.SeeMetGuests();
    app->UserInfoSave();
    AppManager::ActionPush([] { AppManager::Existing()->AppRestart(true); });
    world.RunFrames(3);

    ASSERT_TRUE(world.RunUntil([] { return SuperSale() != nullptr; }, 3000)) << "the lobby opens the super sale";
    ASSERT_TRUE(RunUntilTopOpen(world, UIPopupSupersale::kTag));
    EXPECT_EQ(SuperSale()->Shown().eid, EVENT_PACKAGE_ID::ID_01);
    IngameUIController* overlay = IngameUIController::Find();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->SuperSaleButton().Shown()) << "the running offer has its lobby button";
    app = AppManager::Existing();  // the restart made the game's managers anew
    const int stars = app->UserItem()->star;

    ASSERT_NO_FATAL_FAILURE(BuyThroughSandbox("ui_bg/PriceBtn"));
    // The stars fly in the sale; a notice on top of it is answered.
    ASSERT_TRUE(world.RunUntil(
        [&] {
            UIPopupBase* top = UIPopupBase::CurrentPopup();
            if (top && top->IsCanTouch() && top->PopupTag() == std::string("ui_popup_common")) TapTop(world, "btn_ok");
            return SuperSale() == nullptr;
        },
        900))
        << "the fly-in ends the offer; on top "
        << (UIPopupBase::CurrentPopup() ? UIPopupBase::CurrentPopup()->PopupTag() : "nothing") << " flying "
        << (SuperSale() ? SuperSale()->FlyingCount() : -1) << " current "
        << int(app->UserEvent()->eventPackage_CurrentId);
    EXPECT_GT(app->UserItem()->star, stars) << "the package's stars are granted";
    EXPECT_EQ(app->UserEvent()->eventPackage_CurrentId, EVENT_PACKAGE_ID::NONE);
    EXPECT_FALSE(overlay->SuperSaleButton().Shown()) << "the bought offer's button is gone";
}

// During an event theme, in the base tower, the lobby offers the Christmas sale once for the install: not again at
// the next start nor in the next year's theme. With the sandbox store it sells the Oz package.
TEST_F(OffersTest, TheChristmasSaleOpensOnceInAnEventThemeAndSells) {
    test::TestWorld& world = game.world();
    UseSandbox();
    game.LaunchReturningPlayer();
    ASSERT_NE(game.RunUntilStartTap(), nullptr);
    EXPECT_EQ(ChristmasSale(), nullptr) << "no event theme runs on the clock's first day";
    ASSERT_TRUE(RestartOn(engine::MakeTicks(2026, 10, 15, 12))) << "the lobby opens the sale in the event theme";
    ASSERT_TRUE(RunUntilTopOpen(world, UIPopupChristmassale::kTag));
    AppManager* app = AppManager::Existing();
    ASSERT_FALSE(app->UserItem()->IsCardDeckOwn(UIPopupChristmassale::kOzDeck));

    ASSERT_NO_FATAL_FAILURE(BuyThroughSandbox("Item1/PriceBtn"));
    ASSERT_TRUE(RunUntilTopOpen(world, "ui_popup_common")) << "the grant's notice";
    EXPECT_TRUE(app->UserItem()->IsCardDeckOwn(UIPopupChristmassale::kOzDeck));
    ASSERT_TRUE(TapTop(world, "btn_ok"));
    ASSERT_TRUE(world.RunUntil([] { return ChristmasSale() == nullptr; }, 900)) << "the fly-in closes the sale";

    EXPECT_FALSE(RestartOn(engine::MakeTicks(2026, 10, 16, 12))) << "once for the install";
    EXPECT_FALSE(RestartOn(engine::MakeTicks(2027, 10, 15, 12))) << "not in the next year's theme either";
}

// In a match, after 45 seconds of play, the bear walks out. A tap on it opens the bear's offer; with no video on the
// desktop the player pays blue stars for the item, sees it in the bonus-item popup and claims it: one more item,
// the blue stars down by the price.
TEST_F(OffersTest, TheBearWalksOutAfter45SecondsOfPlayAndItsItemIsBoughtWithBlueStars) {
    test::TestWorld& world = game.world();
    AdsBalloon::randomRange = [](int lo, int) { return lo; };  // one hint
    game.LaunchReturningPlayer();
    StageManager* stage = game.RunUntilStartTap();
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return stage->CanStart() && test::GameLaunch::StartPromptTakesTouches(); }, 600));
    AppManager* app = AppManager::Existing();
    app->UserItem()->_blueStar = 50;
    app->UserInfoSave();
    ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
    CardManager* cards = stage->Cards();
    ASSERT_TRUE(world.RunUntil(
        [&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing; }, 1500));
    world.RunFrames(5);
    // The first move starts the play clock: a card turned from the stock.
    engine::UICamera* camera = engine::UICamera::FindCameraForLayer(cards->gameObject().layer);
    const int stock = cards->Table().StockTop();
    ASSERT_GE(stock, 0);
    const engine::Vector2 at =
        camera->WorldToScreenPoint(cards->_wholeCardList[stock]->transform().TransformPoint({0, 50, 0}));
    world.TouchDown(at);
    world.RunFrames(1);
    world.TouchUp(at);
    ASSERT_TRUE(world.RunUntil([&] { return cards->_moveCount >= 1 && !cards->_isCardProcessing; }, 300));
    const int start = stage->GameSeconds();

    AdsBalloon* balloon = AdsBalloon::Existing();
    ASSERT_NE(balloon, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return balloon->IsShown(); }, 60 * 60));
    EXPECT_EQ(stage->GameSeconds() - start, 45);
    // It walks in from beyond the window's edge; it is tapped once it is in sight.
    engine::Transform* bear = balloon->transform().Find("Balloon");
    ASSERT_TRUE(world.RunUntil(
        [&] { return bear->position().x >= balloon->StartPos().x + 2 * AdsBalloon::kEdgeMargin; }, 60 * 10));
    const int hints = app->UserItem()->hint;
    const int blueStars = app->UserItem()->_blueStar;
    ASSERT_TRUE(test::TapOn(world, bear, 1, 2));
    ASSERT_TRUE(RunUntilTopOpen(world, UIPopupBearBonus::kTag));
    EXPECT_TRUE(balloon->IsAdsBalloonComplete()) << "the bear waits for the answer";
    auto* offer = dynamic_cast<UIPopupBearBonus*>(UIPopupBase::CurrentPopup());
    ASSERT_NE(offer, nullptr);
    const int price = offer->Price();
    ASSERT_GT(price, 0);
    ASSERT_LE(price, blueStars);

    ASSERT_TRUE(TapTop(world, "btn_group/btn_star"));
    ASSERT_TRUE(RunUntilTopOpen(world, UIPopupBonusItem::kTag));
    EXPECT_EQ(app->UserItem()->_blueStar, blueStars - price);
    EXPECT_FALSE(balloon->IsShown()) << "earned: the bear has left";
    world.Back();
    world.RunFrames(10);
    EXPECT_NE(UIPopupBase::GetPopupTagName(UIPopupBonusItem::kTag), nullptr) << "the back key does not close it";

    ASSERT_TRUE(TapTop(world, "Bg/btn_reward"));
    ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::CurrentPopup() == nullptr; }, 300));
    EXPECT_EQ(app->UserItem()->hint, hints + 1) << "one more hint, once";
    EXPECT_EQ(app->UserItem()->_blueStar, blueStars - price);
    EXPECT_FALSE(balloon->IsAdsBalloonComplete());
}

// The desktop has no store: in an event theme the lobby still opens the Christmas sale once, with the prices its
// template carries, and a buy tap ends as the shop's does, with the no-store notice and nothing granted.
TEST_F(OffersTest, WithoutAStoreTheChristmasSaleShowsItsOwnPricesAndRefusesToSell) {
    test::TestWorld& world = game.world();
    platform::Reachability::SetCurrent(std::make_shared<platform::FakeReachability>());
    game.LaunchReturningPlayer();
    ASSERT_NE(game.RunUntilStartTap(), nullptr);
    ASSERT_TRUE(RestartOn(engine::MakeTicks(2026, 10, 15, 12))) << "the lobby opens the sale in the event theme";
    ASSERT_TRUE(RunUntilTopOpen(world, UIPopupChristmassale::kTag));
    UIPopupChristmassale* sale = ChristmasSale();
    const auto price = [sale](const char* item) {
        engine::Transform* t = sale->transform().Find(std::string(item) + "/PriceBtn/FinalPrice");
        auto* label = t ? t->gameObject().GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text() : std::string("<missing>");
    };
    EXPECT_EQ(price("Item1"), "$4.99");
    EXPECT_EQ(price("Item2"), "$4.99");
    AppManager* app = AppManager::Existing();
    const int stars = app->UserItem()->star;

    ASSERT_TRUE(TapTop(world, "Item1/PriceBtn"));
    ASSERT_TRUE(RunUntilTopOpen(world, "ui_popup_common")) << "the purchase is confirmed first";
    ASSERT_TRUE(TapTop(world, "btn_ok"));
    ASSERT_TRUE(RunUntilTopOpen(world, "ui_popup_common"));
    EXPECT_EQ(UIPopupBase::CurrentPopup()->PopupText(), InappText(InappManager::kNoStoreKey));
    ASSERT_TRUE(TapTop(world, "btn_ok"));
    ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::CurrentPopup() == ChristmasSale(); }, 120));
    EXPECT_FALSE(app->UserItem()->IsCardDeckOwn(UIPopupChristmassale::kOzDeck)) << "nothing granted";
    EXPECT_EQ(app->UserItem()->star, stars);
    EXPECT_FALSE(InappManager::Existing()->IsPurchaseInFlight());

    ASSERT_TRUE(TapTop(world, "ui_bg/Close"));
    ASSERT_TRUE(world.RunUntil([] { return ChristmasSale() == nullptr; }, 120));
    EXPECT_FALSE(RestartOn(engine::MakeTicks(2026, 10, 16, 12))) << "once for the install";
}

}  // namespace
