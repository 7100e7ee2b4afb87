// From a won match back to the lobby through the lobby's popup queue, with the overlay's buttons up; then a second
// match paused with the pause button, retried from the pause popup and left from it.
#include <gtest/gtest.h>

#include <string>

#include "GameLaunch.h"
#include "NearWin.h"
#include "Screenshot.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/saves/GameSaveData.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/lobby/IngameUIController.h"
#include "match/lobby/LobbyPopupQueue.h"
#include "match/lobby/popups/UIPopupPause.h"

namespace {

// Until the result screen of its own room is in the scene: a won match's result is confirmed at once and the
// lobby comes back, as the screen does when the player confirms it.
struct ConfirmingResult : IMatchResultScreen {
    explicit ConfirmingResult(StageManager* stage) : stage(stage) {}
    void OpenResultUI(std::function<void(bool)> early) override {
        ++opened;
        won = !early;
        if (StageManager* s = stage.Get()) {
            s->SetGameStatus(GAME_STATUS::LOBBY);
            s->Neighbours().bottomBar->SwitchItemIcons(false);
            s->Neighbours().overlay->SwitchTabToPlay(true);
        }
        if (early) early(true);
    }
    bool TakeGameClear() override { return std::exchange(won, false); }
    int ViewResultCount() const override { return opened; }
    engine::Ref<StageManager> stage;
    int opened = 0;
    bool won = false;
};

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
    auto result = std::make_shared<ConfirmingResult>(stage);
    stage->Neighbours().result = result;
    auto queue = std::dynamic_pointer_cast<LobbyPopupQueue>(stage->Neighbours().lobbyQueue);
    ASSERT_TRUE(queue) << "the main scene runs the lobby queue";
    AppManager* app = AppManager::Existing();

    // A super sale and a lucky card the player has running, both past a day or an hour.
    UserEventData* event = app->UserEvent();
    event->eventPackage_CurrentId = static_cast<EVENT_PACKAGE_ID>(1);
    event->eventPackage_ExpireTime = AppManager::Now() + 27 * engine::kTicksPerHour;
    app->UserLuckyCard()->finishTime = AppManager::Now() + engine::kTicksPerHour + 2 * engine::kTicksPerMinute;
    app->UserLuckyCard()->cardID = 3;

    // The first match, won.
    ASSERT_TRUE(world.RunUntil([&] { return stage->CanStart() && test::GameLaunch::StartPromptTakesTouches(); }, 600));
    ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
    ASSERT_TRUE(world.RunUntil([&] { return test::GameLaunch::Dealt(stage, cards); }, 1500));
    test::WinNow(*cards);
    ASSERT_TRUE(world.RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::CARD_DIRECT; }, 3000));
    // The win celebration of its own room reports each finished card; until it is in the scene, the test does.
    world.RunFrames(100);
    for (int i = 0; i < 52 && stage->GetGameStatus() == GAME_STATUS::CARD_DIRECT; ++i) cards->CheckDirectComplete();
    ASSERT_TRUE(world.RunUntil([&] { return result->opened == 1; }, 3000)) << int(stage->GetGameStatus());
    EXPECT_TRUE(cards->Table().IsWon());

    // Back in the lobby the queue runs: the welcome-deck offer of a won match has no popup yet, so its step is
    // done at once and the start tap comes back, with the super sale and the lucky card in the overlay.
    ASSERT_TRUE(world.RunUntil([&] { return test::GameLaunch::StartPromptTakesTouches(); }, 1500));
    const auto& opened = queue->Opened();
    EXPECT_NE(std::find(opened.begin(), opened.end(), "!ui_popup_welcome"), opened.end());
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
    ASSERT_TRUE(world.Tap(PausePath("Bg/btn_retry")));
    ASSERT_TRUE(
        world.RunUntil([&] { return UIPopupBase::PopupCount() == 0 && test::GameLaunch::Dealt(stage, cards); }, 1500));

    ASSERT_TRUE(world.Tap("UI Root/TopPanel/Pause"));
    ASSERT_TRUE(world.RunUntil([&] { return UIPopupBase::GetPopupTagName(UIPopupPause::kTag) != nullptr; }, 50));
    world.RunFrames(30);
    ASSERT_TRUE(world.Tap(PausePath("Bg/btn_exit")));
    ASSERT_TRUE(world.RunUntil([&] { return test::GameLaunch::StartPromptTakesTouches(); }, 1500));
    EXPECT_FALSE(GameSaveData::LoadGamePlayData()) << "a match left is not brought back";
    EXPECT_EQ(result->opened, 1) << "leaving without coins passes no result";
}

}  // namespace
