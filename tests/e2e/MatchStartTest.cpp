// From a first start to a dealt match, as a player gets there: the lobby with the table lowered under it, a tap on
// the start prompt, the table sliding into play and the deal.
#include <gtest/gtest.h>

#include <string>

#include "GameLaunch.h"
#include "Screenshot.h"
#include "cards/CCard.h"
#include "cards/CardTableView.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "match/StageManager.h"

namespace {

TEST(MatchStart, TheStartTapInTheLobbyDealsAMatchOnAFreshDataFolder) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    game.Launch();
    // A player past the guided first match: a new player's first lobby opens the first restaurant instead, whose
    // own button deals (tests/e2e/TowerTest.cpp).
    ASSERT_TRUE(world.RunUntil([] { return AppManager::Existing() && AppManager::Existing()->UserPlay(); }));
    AppManager::Existing()->UserPlay()->tutorialIndex = 1;
    game.SeeMetGuests();
    game.TakeTodaysAttendance();  // the lobby then opens no attendance board before the start tap
    game.SeeTheDaysMissions();
    test::GameLaunch::TakeTheDaysReward();
    test::GameLaunch::SeeTheUpdateThanks();
    test::GameLaunch::TakeTheWelcomeGift();
    ASSERT_TRUE(game.RunUntilLobby());
    StageManager* stage = test::GameLaunch::Stage();
    ASSERT_NE(stage, nullptr);
    CardManager* cards = CardManager::Existing();
    ASSERT_NE(cards, nullptr) << "the main scene has its card table";
    EXPECT_EQ(stage->Cards(), cards) << "the match controller drives the scene's table";
    engine::GameObject* parent = engine::GameObject::Find("UI Root/CardParent");
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(cards->transform().parent(), &parent->transform());

    ASSERT_TRUE(world.RunUntil([&] { return stage->CanStart() && test::GameLaunch::StartPromptTakesTouches(); }, 600))
        << "the lobby enables its start tap";
    // The first lobby of the base theme raises the table half way under the tower, as every later lobby does.
    EXPECT_EQ(cards->_currentCardParentPos, CARD_PARENT_POS::MID) << "the table waits half raised under the lobby";
    EXPECT_EQ(cards->Table().StockListSize(), 0) << "nothing is dealt before the tap";
    test::SaveScreenshot(world, "lobby.png");

    ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
    EXPECT_FALSE(stage->CanStart()) << "a second tap cannot start a second match";
    EXPECT_FALSE(test::GameLaunch::StartPromptTakesTouches());

    const bool dealt = world.RunUntil(
        [&] {
            if (stage->GetGameStatus() != GAME_STATUS::GAMEPLAY || cards->_isCardProcessing) return false;
            for (const CCard* card : cards->_wholeCardList)
                if (!card || card->_depth >= CCard::CARD_UP_DEPTH) return false;
            return true;
        },
        1500);
    ASSERT_TRUE(dealt) << "the deal ends in GAMEPLAY; state " << static_cast<int>(stage->GetGameStatus());
    world.RunFrames(20);
    EXPECT_EQ(cards->_currentCardParentPos, CARD_PARENT_POS::UP);
    EXPECT_FALSE(test::GameLaunch::StartPromptTakesTouches()) << "the prompt leaves the cards to the player";

    // Every one of the 52 cards lies where the table puts it, face up exactly where the table says.
    const klondike::Table& table = cards->Table();
    const CardTableView view(*cards);
    for (int l = 0; l < 7; ++l) EXPECT_GE(table.LineTop(l), 0) << "line " << l << " is dealt";
    for (int c = 0; c < 52; ++c) {
        const CCard* card = cards->_wholeCardList[c];
        ASSERT_NE(card, nullptr) << c;
        EXPECT_TRUE(card->gameObject().activeInHierarchy()) << c;
        const engine::Vector3 want = view.RestPosition(c), got = card->transform().position();
        EXPECT_NEAR(got.x, want.x, 1e-3) << "card " << c;
        EXPECT_NEAR(got.y, want.y, 1e-3) << "card " << c;
        EXPECT_EQ(card->_status == CARD_STATUS::FRONT, table.IsFaceUp(c)) << c;
    }
    test::SaveScreenshot(world, "match_dealt.png");
}

}  // namespace
