// The ribbon challenge's mini game in the whole game, headless: from the lobby to the board as the ribbon popup
// starts it, played by taps on the cards through the engine's input to a clear and to a fail, each ending back in
// the lobby with the board gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GameLaunch.h"
#include "cards/CardManager.h"
#include "cards/matchgame/CMatchCard.h"
#include "data/tables/DataManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/sdl/SdlBackend.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"

namespace {

std::string ScreenshotPath(const std::string& name) {
    const std::string dir = std::string(VT_GENERATED_DIR) + "/../screenshots";
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}

class MatchGame : public ::testing::Test {
protected:
    void SetUp() override {
        game.LaunchReturningPlayer();
        ASSERT_TRUE(game.RunUntilLobby());
        stage = test::GameLaunch::Stage();
        ASSERT_NE(stage, nullptr);
        ASSERT_TRUE(world().RunUntil([&] { return stage->CanStart(); }, 600)) << "the lobby settles";
        cards = CardManager::Existing();
        ASSERT_NE(cards, nullptr);
    }

    test::TestWorld& world() { return game.world(); }

    // As the ribbon popup hands over: the restaurant, then the start form (closed at once without its template).
    void StartFromTheRibbon() {
        DataManager* data = DataManager::Instance();
        ASSERT_FALSE(data->exportCookStoreList.empty());
        cards->SetMatchGameStoreData(data->exportCookStoreList.front());
        stage->StartMatchCardGame();
        ASSERT_TRUE(world().RunUntil(
            [&] {
                return stage->GetGameStatus() == GAME_STATUS::MATCHGAMEPLAY && cards->_isMatchGameStart &&
                       CardManager::_canCardClick && !Turning();
            },
            1500))
            << "the board is dealt, shown and playable; state " << static_cast<int>(stage->GetGameStatus());
    }
    bool Turning() const {
        for (const CMatchCard* card : cards->_matchCardList)
            if (card->IsTurning()) return true;
        return false;
    }
    static std::string PathOf(int index) {
        return "UI Root/CardParent/CardTable/MatchCenter/MatchCard" + std::to_string(index);
    }
    bool TapCard(int index) { return world().Tap(PathOf(index)); }
    std::map<int, std::vector<int>> Pairs() const {
        std::map<int, std::vector<int>> pairs;
        for (const CMatchCard* card : cards->_matchCardList) pairs[card->_id].push_back(card->_index);
        return pairs;
    }
    void TapPair(int a, int b) {
        EXPECT_TRUE(TapCard(a));
        EXPECT_TRUE(TapCard(b));
        world().RunUntil([&] { return !cards->_isPairChecking && !Turning(); }, 300);
        world().RunFrames(25);
    }
    void ExpectBackInTheLobby() {
        EXPECT_TRUE(world().RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::LOBBY; }, 300));
        EXPECT_TRUE(cards->_matchCardList.empty());
        const engine::GameObject* card = engine::GameObject::Find(PathOf(0));
        EXPECT_TRUE(!card || !card->activeInHierarchy()) << "the cards went back to their pool";
        EXPECT_TRUE(CardManager::_canCardClick);
    }
    void SaveScreenshot(const std::string& name) {
        world().RunFrames(1);
        const engine::Vector2 size = world().backend().ScreenSize();
        EXPECT_TRUE(
            engine::RenderDrawListToPng(world().world().drawList(), int(size.x), int(size.y), ScreenshotPath(name)));
    }

    test::GameLaunch game;
    StageManager* stage = nullptr;
    CardManager* cards = nullptr;
};

TEST_F(MatchGame, FindingEveryPairClearsTheChallengeAndReturnsToTheLobby) {
    StartFromTheRibbon();
    ASSERT_EQ(cards->_matchCardList.size(), 24u);
    const auto pairs = Pairs();
    ASSERT_EQ(pairs.size(), 12u);
    bool shot = false;
    for (const auto& [id, places] : pairs) {
        TapPair(places[0], places[1]);
        if (!shot) {
            shot = true;
            EXPECT_EQ(cards->_currentCorrectAnswer, 1);
            world().RunSeconds(1);  // the O marks have played: the found pair shows its dish, dimmed
            SaveScreenshot("matchgame_pair_shown.png");
        }
    }
    EXPECT_EQ(cards->_currentCorrectAnswer, 12);
    ExpectBackInTheLobby();
    ASSERT_EQ(cards->_matchResults.size(), 1u);
    EXPECT_EQ(cards->_matchResults[0], MATCH_POPUP_KIND::CLEAR);
    EXPECT_EQ(UIPopupBase::PopupCount(), 0);
}

TEST_F(MatchGame, TheFirstWrongPairFailsTheChallengeAndReturnsToTheLobby) {
    StartFromTheRibbon();
    const auto pairs = Pairs();
    auto first = pairs.begin();
    TapPair(first->second[0], first->second[1]);
    EXPECT_EQ(cards->_currentCorrectAnswer, 1);
    auto a = std::next(first), b = std::next(a);
    EXPECT_TRUE(TapCard(a->second[0]));
    EXPECT_TRUE(TapCard(b->second[0]));
    ExpectBackInTheLobby();
    ASSERT_EQ(cards->_matchResults.size(), 1u);
    EXPECT_EQ(cards->_matchResults[0], MATCH_POPUP_KIND::FAIL);

    // The lobby's start tap still deals a match afterwards.
    ASSERT_TRUE(world().RunUntil([&] { return stage->CanStart(); }, 600));
}

}  // namespace
