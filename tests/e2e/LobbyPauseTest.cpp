// From a won match through its celebration, its result screen confirmed by OK and the menus its coins buy, back
// to the lobby through the lobby's popup queue, with the overlay's buttons up; then a second match paused with the
// pause button, retried from the pause popup and left from it, giving up the streak the first win began.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "GameLaunch.h"
#include "NearWin.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "TowerDriver.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/saves/GameSaveData.h"
#include "data/tables/DataManager.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/lobby/IngameUIController.h"
#include "match/lobby/LobbyPopupQueue.h"
#include "match/lobby/popups/UIPopupPause.h"
#include "match/lobby/popups/UIPopupWinsinarow.h"
#include "match/result/UIResult.h"

namespace {

bool OkTakesTouches() {
    engine::GameObject* ok = engine::GameObject::Find("UI Root/UIResult/UIObject/OkBtn");
    auto* collider = ok ? ok->GetComponent<engine::UICollider>() : nullptr;
    return ok && ok->activeInHierarchy() && collider && collider->enabled();
}

// Every popup frame is named "ui_popup_base" and a path names the first one, so a popup stacked over another has
// its frame named apart before a tap finds it.
std::string StackedPopupPath(std::string_view tag, const char* child) {
    UIPopupBase* popup = UIPopupBase::GetPopupTagName(tag);
    if (!popup) return "(no " + std::string(tag) + ")";
    if (popup->popDepth > 1 && popup->popupRoot) popup->popupRoot->name = "frame_" + std::to_string(popup->popDepth);
    return popup->gameObject().Path() + "/" + child;
}

std::string PausePath(const char* child) {
    UIPopupBase* pause = UIPopupBase::GetPopupTagName(UIPopupPause::kTag);
    return pause ? pause->gameObject().Path() + "/" + child : std::string("(no pause popup)");
}

TEST(LobbyPause, AWonMatchReturnsThroughTheQueueAndASecondMatchIsPausedRetriedAndLeft) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    game.LaunchReturningPlayer();
    ASSERT_TRUE(game.RunUntilLobby());
    StageManager* stage = test::GameLaunch::Stage();
    CardManager* cards = CardManager::Existing();
    ASSERT_TRUE(stage && cards);
    UIResult* result = UIResult::Existing();
    ASSERT_NE(result, nullptr) << "the main scene has its result screen";
    const int viewedBefore = UIResult::ViewResultCount;
    auto queue = std::dynamic_pointer_cast<LobbyPopupQueue>(stage->Neighbours().lobbyQueue);
    ASSERT_TRUE(queue) << "the main scene runs the lobby queue";
    AppManager* app = AppManager::Existing();

    // A super sale and a lucky card the player has running, both past a day or an hour.
    UserEventData* event = app->UserEvent();
    event->eventPackage_CurrentId = static_cast<EVENT_PACKAGE_ID>(1);
    event->eventPackage_ExpireTime = AppManager::Now() + 27 * engine::kTicksPerHour;
    app->UserLuckyCard()->finishTime = AppManager::Now() + engine::kTicksPerHour + 2 * engine::kTicksPerMinute;
    app->UserLuckyCard()->cardID = 3;

    // The first match, won: the celebration plays out, the result screen counts up and the player confirms it.
    ASSERT_TRUE(world.RunUntil([&] { return stage->CanStart() && test::GameLaunch::StartPromptTakesTouches(); }, 600));
    ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
    ASSERT_TRUE(world.RunUntil([&] { return test::GameLaunch::Dealt(stage, cards); }, 1500));
    test::WinNow(*cards);
    ASSERT_TRUE(world.RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::CARD_DIRECT; }, 3000));
    EXPECT_TRUE(cards->Table().IsWon());
    ASSERT_TRUE(world.RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::RESULT; }, 3000))
        << "the celebration ends in the result";
    ASSERT_TRUE(world.RunUntil([] { return OkTakesTouches(); }, 1500)) << "the count-up ends with OK";
    const int coinBefore = app->UserItem()->GetCoin(app->ThemeID()), starBefore = app->UserItem()->star;
    const int coin = result->_totalCoin, star = result->_totalStar;
    EXPECT_GT(star, 0);
    ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/OkBtn"));
    ASSERT_TRUE(world.RunUntil([&] { return result->IsCredited(); }, 600)) << "OK pays the result out";
    EXPECT_EQ(UIResult::ViewResultCount, viewedBefore + 1);
    EXPECT_EQ(app->UserItem()->star, starBefore + star);
    EXPECT_EQ(app->UserItem()->GetCoin(app->ThemeID()), coinBefore + coin);
    EXPECT_EQ(app->UserPlay()->winningStreak, 1);
    ASSERT_TRUE(world.RunUntil([] { return !test::GameLaunch::InState(GAME_STATUS::RESULT); }, 600));
    EXPECT_FALSE(result->IsOpen());

    // The won coins buy the menus they reach, each through the forced purchase and its celebration.
    test::TowerDriver driver(game);
    for (int menu = 0; menu < 5; ++menu) {
        ASSERT_TRUE(world.RunUntil(
            [] {
                return test::GameLaunch::InState(GAME_STATUS::MENU_PURCHASE) ||
                       test::GameLaunch::StartPromptTakesTouches();
            },
            1500));
        if (!test::GameLaunch::InState(GAME_STATUS::MENU_PURCHASE)) break;
        ASSERT_TRUE(driver.BuyNextMenuThroughForcedPurchase());
        ASSERT_TRUE(driver.TapMenuPanelButton());
        ASSERT_TRUE(world.RunUntil([] { return !test::GameLaunch::InState(GAME_STATUS::MENU_PURCHASE); }, 1500));
    }

    // Back in the lobby the queue runs: a player who owns the welcome deck is not offered it after a win, so the
    // start tap comes back, with the super sale and the lucky card in the overlay.
    ASSERT_TRUE(world.RunUntil([&] { return test::GameLaunch::StartPromptTakesTouches(); }, 1500));
    const auto& opened = queue->Opened();
    for (const char* welcome : {"ui_popup_welcome", "!ui_popup_welcome"})
        EXPECT_EQ(std::find(opened.begin(), opened.end(), welcome), opened.end()) << welcome;
    IngameUIController* overlay = IngameUIController::Find();
    ASSERT_NE(overlay, nullptr);
    world.RunFrames(60);
    EXPECT_TRUE(overlay->SuperSaleButton().Shown());
    EXPECT_TRUE(overlay->LuckyCardButton().Shown());
    auto* saleLabel = engine::GameObject::Find("UI Root/IngameUI/SuperSale/Container/Obj/Sprite/Label");
    ASSERT_NE(saleLabel, nullptr);
    EXPECT_EQ(saleLabel->GetComponent<engine::UILabel>()->text().substr(0, 3), "26:") << "total hours";
    EXPECT_EQ(overlay->GetLuckyTimeString().substr(0, 3), "01:") << "a lucky card past the hour shows its hours";
    test::SaveScreenshot(world, "lobby_overlay.png");

    // The second match: the pause button, the popup's retry, the pause again and its exit.
    ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
    EXPECT_FALSE(overlay->SuperSaleButton().Shown()) << "the lobby's buttons go with the start";
    ASSERT_TRUE(world.RunUntil([&] { return test::GameLaunch::Dealt(stage, cards); }, 1500));
    ASSERT_TRUE(world.Tap("UI Root/TopPanel/Pause"));
    ASSERT_TRUE(world.RunUntil([&] { return UIPopupBase::GetPopupTagName(UIPopupPause::kTag) != nullptr; }, 50));
    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::PAUSE);
    world.RunFrames(30);
    test::SaveScreenshot(world, "pause_popup.png");
    // The layout buttons say which hand they lay the cards out for, in their own words and inside the button.
    for (auto [button, key] : {std::pair{"Bg/CardPos/Left", "cardpos_left"}, {"Bg/CardPos/Right", "cardpos_right"}}) {
        engine::GameObject* caption = engine::GameObject::Find(PausePath(button) + "/lbl");
        ASSERT_NE(caption, nullptr) << button;
        auto* label = caption->GetComponent<engine::UILabel>();
        EXPECT_EQ(label->text(), DataManager::Instance()->GetGameText(key));
        const auto words = test::DrawnBounds(world.world().drawList(), *label);
        const auto plate = test::DrawnBounds(
            world.world().drawList(), *engine::GameObject::Find(PausePath(button))->GetComponent<engine::UISprite>());
        ASSERT_TRUE(words && plate) << button;
        EXPECT_TRUE(words->x >= plate->x && words->x + words->width <= plate->x + plate->width) << button;
    }
    ASSERT_TRUE(world.Tap(PausePath("Bg/btn_retry")));
    ASSERT_TRUE(
        world.RunUntil([&] { return UIPopupBase::PopupCount() == 0 && test::GameLaunch::Dealt(stage, cards); }, 1500));

    ASSERT_TRUE(world.Tap("UI Root/TopPanel/Pause"));
    ASSERT_TRUE(world.RunUntil([&] { return UIPopupBase::GetPopupTagName(UIPopupPause::kTag) != nullptr; }, 50));
    world.RunFrames(30);
    ASSERT_TRUE(world.Tap(PausePath("Bg/btn_exit")));
    // The first match's win began a streak: leaving asks whether to give it up, and the player does.
    ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupWinsinarow::kTag) != nullptr; }, 50));
    world.RunFrames(30);
    ASSERT_TRUE(world.Tap(StackedPopupPath(UIPopupWinsinarow::kTag, "btn_group/btn_giveup")));
    ASSERT_TRUE(world.RunUntil([&] { return test::GameLaunch::StartPromptTakesTouches(); }, 1500));
    EXPECT_EQ(app->UserPlay()->winningStreak, 0);
    EXPECT_FALSE(GameSaveData::LoadGamePlayData()) << "a match left is not brought back";
    EXPECT_EQ(UIResult::ViewResultCount, viewedBefore + 1) << "leaving without coins passes no result";
    EXPECT_FALSE(result->IsOpen());
}

// The back key in the lobby asks before the game quits, under the title plate with its title; a box given no
// title shows no plate.
TEST(LobbyPause, TheExitBoxHasItsTitle) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    game.LaunchReturningPlayer();
    ASSERT_TRUE(game.RunUntilLobby());
    StageManager* stage = test::GameLaunch::Stage();
    ASSERT_TRUE(world.RunUntil([&] { return stage->CanStart() && test::GameLaunch::StartPromptTakesTouches(); }, 1200));
    world.Back();
    ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::CurrentPopup() != nullptr; }, 30));
    world.RunFrames(30);
    UIPopupBase* box = UIPopupBase::CurrentPopup();
    EXPECT_EQ(box->PopupText().value_or(""), DataManager::Instance()->GetGameText("game_exit_msg"));
    EXPECT_EQ(box->PopupTitle().value_or(""), DataManager::Instance()->GetGameText("notice"));
    engine::Transform* plate = box->transform().Find("title");
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(plate->gameObject().activeInHierarchy());
    auto* title = plate->Find("lbl_title")->gameObject().GetComponent<engine::UILabel>();
    EXPECT_TRUE(test::DrawnBounds(world.world().drawList(), *title)) << "the title's words are drawn";
    test::SaveScreenshot(world, "exit_box.png");
    UIPopupBase::Clear();
    world.RunFrames(5);

    UIPopupBase* untitled = UIPopupBase::Push(UIPopupPrefab::Ok);
    ASSERT_NE(untitled, nullptr);
    world.RunFrames(30);
    EXPECT_FALSE(untitled->transform().Find("title")->gameObject().activeInHierarchy()) << "no empty banner";
    UIPopupBase::Clear();
}

}  // namespace
