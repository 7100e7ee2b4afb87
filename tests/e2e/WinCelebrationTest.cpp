// A won match as a player gets there: the lobby's start tap deals a table that is nearly done, the player taps
// each card onto its foundation, the table celebrates over its 52 cards with the win screen behind them, and the
// match reaches its result once every card has reported and the music has played out.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "DealText.h"
#include "GameLaunch.h"
#include "Screenshot.h"
#include "cards/CCard.h"
#include "cards/celebration/GameWin.h"
#include "cards/celebration/WinGuestFigure.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICamera.h"
#include "match/StageManager.h"
#include "tower/UIVellotide.h"
#include "tower/guests/CookGuest.h"

namespace {

// Each line holds one suit running down to its Ace on top, so every tap of a top card lays it on a foundation and
// turns up the next; the stock holds the rest in rising order.
std::string NearlyWonDeal() {
    auto card = [](CardSuit suit, int rank) { return CompleteCardInfo{suit, rank}; };
    using S = CardSuit;
    std::vector<std::vector<CompleteCardInfo>> lines(7);  // bottom to top
    lines[0] = {card(S::DIAMOND, 6)};
    lines[1] = {card(S::HEART, 8), card(S::HEART, 7)};
    lines[2] = {card(S::SPADE, 10), card(S::SPADE, 9), card(S::SPADE, 8)};
    for (int r = 4; r >= 1; --r) lines[3].push_back(card(S::CLOVER, r));
    for (int r = 5; r >= 1; --r) lines[4].push_back(card(S::DIAMOND, r));
    for (int r = 6; r >= 1; --r) lines[5].push_back(card(S::HEART, r));
    for (int r = 7; r >= 1; --r) lines[6].push_back(card(S::SPADE, r));
    std::vector<CompleteCardInfo> order;
    for (int row = 0; row < 7; ++row)
        for (int line = row; line < 7; ++line) order.push_back(lines[line][row]);
    int next[4] = {11, 9, 7, 5};  // spades, hearts, diamonds, clubs still to come
    const S suits[4] = {S::SPADE, S::HEART, S::DIAMOND, S::CLOVER};
    while (order.size() < 52)
        for (int s = 0; s < 4; ++s)
            if (next[s] <= 13) order.push_back(card(suits[s], next[s]++));
    CompleteCardDeckList deal;
    for (int i = 0; i < 52; ++i) deal._dataList[i] = order[i];
    return test_deals::DealText(deal);
}

bool CardsAtRest(CardManager& cards) {
    if (cards._isCardProcessing || !CardManager::_canCardClick || cards._isCardPushPullCount > 0) return false;
    for (const CCard* card : cards._wholeCardList)
        if (!card || card->IsMovingBack() || card->_depth >= CCard::CARD_UP_DEPTH) return false;
    return true;
}

// A face-up card that a tap sends to a foundation: a line's top or the waste's top.
std::optional<int> CardForAFoundation(const klondike::Table& table) {
    auto fits = [&](int c) {
        if (c < 0 || !table.IsFaceUp(c)) return false;
        const CompleteCardInfo face = table.Face(c);
        for (int f = 0; f < 4; ++f) {
            const int top = table.FoundationTop(f);
            if (top < 0 && face._cardNum == 1) return true;
            if (top >= 0 && table.Face(top)._poolName == face._poolName &&
                table.Face(top)._cardNum + 1 == face._cardNum)
                return true;
        }
        return false;
    };
    for (int l = 0; l < 7; ++l)
        if (fits(table.LineTop(l))) return table.LineTop(l);
    if (fits(table.WasteTop())) return table.WasteTop();
    return std::nullopt;
}

void TapAt(test::TestWorld& world, engine::Vector3 worldPoint) {
    engine::UICamera* camera = engine::UICamera::FindCameraForLayer(0);
    const engine::Vector2 at = camera->WorldToScreenPoint(worldPoint);
    world.TouchDown(at);
    world.RunFrames(1);
    world.TouchUp(at);
    world.RunFrames(1);
}

// From a fresh start to a table the player has just finished by tapping its cards home.
void PlayToWin(test::GameLaunch& game, int deck = 0) {
    test::TestWorld& world = game.world();
    game.LaunchReturningPlayer();
    ASSERT_TRUE(game.RunUntilLobby());
    StageManager* stage = test::GameLaunch::Stage();
    CardManager* cards = CardManager::Existing();
    ASSERT_TRUE(stage && cards);
    AppManager* app = AppManager::Instance();
    app->UserPlay()->tutorialIndex = 1;
    app->UserPlay()->newbie_one = 100;
    app->UserOption()->game_mode = GameMode::One;
    if (deck > 0) app->UserItem()->currentCardDeck = deck;
    const std::string deal = NearlyWonDeal();
    cards->LoadCompleteDeckTexts(deal, 1, deal, 1, deal);

    ASSERT_TRUE(world.RunUntil([&] { return stage->CanStart() && test::GameLaunch::StartPromptTakesTouches(); }, 600));
    ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
    ASSERT_TRUE(
        world.RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && CardsAtRest(*cards); }, 1500));

    // The player taps every card home; the stock is turned when no card can go.
    const klondike::Table& table = cards->Table();
    for (int step = 0; step < 300 && !table.IsWon(); ++step) {
        ASSERT_TRUE(world.RunUntil([&] { return CardsAtRest(*cards) || table.IsWon(); }, 600));
        if (table.IsWon()) break;
        // With every card turned up the game offers to finish by itself; the player says no and taps on.
        if (engine::GameObject::Find("UI Root/ui_popup_base/ui_popup_common")) {
            world.RunFrames(20);  // the box's opening
            ASSERT_TRUE(world.Tap("UI Root/ui_popup_base/ui_popup_common/btn_cancel"));
            world.RunFrames(10);
            continue;
        }
        if (auto c = CardForAFoundation(table)) {
            TapAt(world, cards->_wholeCardList[*c]->transform().TransformPoint({0, 50, 0}));
        } else if (table.StockTop() >= 0) {
            TapAt(world, cards->_wholeCardList[table.StockTop()]->transform().position());
        } else {
            TapAt(world, cards->_backCardPos->position());
        }
    }
    ASSERT_TRUE(table.IsWon());
}

TEST(WinCelebration, AWonTableCelebratesOverItsCardsAndReachesTheResult) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    PlayToWin(game);
    if (testing::Test::HasFatalFailure()) return;
    StageManager* stage = test::GameLaunch::Stage();
    CardManager* cards = CardManager::Existing();
    ASSERT_TRUE(world.RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::CARD_DIRECT; }, 300))
        << "the finished table celebrates";
    const int expected = cards->_directWholeCompleteIndex;
    EXPECT_EQ(expected, cards->_currentDirect == CARD_DIRECT::BUTTERFLY ? 26 : 52);

    world.RunSeconds(1.2f);
    GameWin* win = GameWin::Existing();
    ASSERT_NE(win, nullptr) << "the win screen plays behind the cards";
    EXPECT_TRUE(win->IsProcess());
    test::SaveScreenshot(world, "win_screen.png");
    world.RunSeconds(0.9f);
    test::SaveScreenshot(world, "celebration_in_progress.png");
    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::CARD_DIRECT) << "no tap, so it plays on";
    // The lobby's buttons stay away through the celebration, the tower's theme and zoom buttons among them.
    ASSERT_NE(UIVellotide::Instance(), nullptr);
    for (const char* name : {"btn_left", "btn_right", "btn_zoom"}) {
        engine::Transform* button = UIVellotide::Instance()->transform().Find(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->gameObject().activeInHierarchy()) << name;
    }

    ASSERT_TRUE(world.RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::RESULT; }, 1500))
        << "reports " << cards->_directCompleteIndex << " of " << expected;
    EXPECT_EQ(cards->_directCompleteIndex, expected) << "every card reported once";
    EXPECT_TRUE(cards->_directBgmComplete) << "the music played out";
    world.RunSeconds(1);
    EXPECT_FALSE(win->IsProcess());
}

TEST(WinCelebration, ATapDuringTheCelebrationGoesStraightToTheResult) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    PlayToWin(game);
    if (testing::Test::HasFatalFailure()) return;
    StageManager* stage = test::GameLaunch::Stage();
    ASSERT_TRUE(world.RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::CARD_DIRECT; }, 300));
    world.RunSeconds(1);
    world.TouchDown({270, 700});
    world.RunFrames(1);
    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::RESULT) << "in the frame of the tap";
    world.TouchUp({270, 700});
    world.RunSeconds(1);
    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::RESULT);
    GameWin* win = GameWin::Existing();
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->IsProcess()) << "the win screen closed";
    EXPECT_FALSE(win->GuestObject()->activeSelf());
}

// With the tower there, the win screen's characters are the tower's own guest figures, parked and only animated,
// standing on the table's guest line between its cloth and its curtain.
TEST(WinCelebration, TheWinScreenShowsTheTowersGuestFigures) {
    struct Case {
        int deck;
        float seconds;
        const char* clip;
        const char* screenshot;
    };
    for (const Case& c : std::initializer_list<Case>{{0, 1.2f, "Jump", nullptr},
                                                     {12, 3.0f, "Run", "win_screen_tower_looking_glass.png"},
                                                     {25, 1.2f, "Dance", "win_screen_tower_emerald_road.png"}}) {
        test::GameLaunch game;
        test::TestWorld& world = game.world();
        PlayToWin(game, c.deck);
        if (testing::Test::HasFatalFailure()) return;
        StageManager* stage = test::GameLaunch::Stage();
        ASSERT_TRUE(world.RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::CARD_DIRECT; }, 300));
        world.RunSeconds(c.seconds);
        GameWin* win = GameWin::Existing();
        ASSERT_NE(win, nullptr);
        const std::vector<WinGuestFigure*>& places = c.deck == 12   ? win->Alice()
                                                     : c.deck == 25 ? win->Oz()
                                                                    : win->Guests();
        int shown = 0;
        for (WinGuestFigure* place : places) {
            if (!place->IsShown()) continue;
            ++shown;
            engine::GameObject* figure = place->GuestFigure();
            ASSERT_NE(figure, nullptr) << place->GuestRes() << ": the tower's figure, not the stand-in";
            CookGuest* guest = figure->GetComponent<CookGuest>();
            ASSERT_NE(guest, nullptr) << place->GuestRes();
            EXPECT_EQ(guest->state(), CookGuest::GuestState::None) << place->GuestRes();
            ASSERT_NE(guest->UnitAnimator()->Controller(), nullptr);
            EXPECT_EQ(guest->UnitAnimator()->Controller()->currentState(), c.clip) << place->GuestRes();
            EXPECT_GT(guest->OrderDepth(), 0) << "drawing order by place";
            for (const auto& sprite : guest->UnitAnimator()->Sprites()) {
                EXPECT_GT(sprite->depth(), -10) << place->GuestRes() << " in front of the cloth and its tab";
                EXPECT_LT(sprite->depth(), -3) << place->GuestRes() << " behind the curtain and the cards";
            }
            EXPECT_NEAR(figure->transform().position().y, GameWin::TopLine(), 0.0005f)
                << place->GuestRes() << " stands on the guest line";
        }
        EXPECT_EQ(shown, c.deck == 12 ? 2 : c.deck == 25 ? 4 : 5) << c.deck;
        if (c.screenshot) test::SaveScreenshot(world, c.screenshot);
    }
}

}  // namespace
