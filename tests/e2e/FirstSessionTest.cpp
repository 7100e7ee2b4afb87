// A new player's first session through the game's own input: the intro, the first lobby and the first
// restaurant's opening, the guided first match played by its prompts to a win, the result, the menu it buys, the
// lobby queue, a second match paused and left, the exit question; and a second start that resumes the match the
// focus loss suspended.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Cards.h"
#include "GameLaunch.h"
#include "ScreenPicture.h"
#include "TowerDriver.h"
#include "WonMatch.h"
#include "cards/CCard.h"
#include "cards/klondike/Table.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/saves/GameSaveData.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/input/UICollider.h"
#include "events/daily/UIPopupDailyReward.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/lobby/popups/UIPopupPause.h"
#include "match/tutorial/TutorialManager.h"
#include "tower/MenuPurchase.h"

namespace {

using klondike::Pile;
using klondike::Zone;

std::string ChildPath(UIPopupBase* popup, const char* child) {
    return popup ? popup->gameObject().Path() + "/" + child : std::string("(no popup)");
}

engine::GameObject* FindDeep(engine::GameObject& root, const std::string& name) {
    for (const auto& child : root.transform().children()) {
        if (child->name == name) return child.get();
        if (engine::GameObject* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}

// Leaving a match from the pause popup; a streak running asks first whether to give it up, and the player does.
bool LeaveFromPause(test::TestWorld& world, test::TowerDriver& driver) {
    UIPopupBase* pause = UIPopupBase::GetPopupTagName(UIPopupPause::kTag);
    if (!pause || !world.Tap(ChildPath(pause, "Bg/btn_exit"))) return false;
    return world.RunUntil(
        [&] {
            if (UIPopupBase* streak = UIPopupBase::GetPopupTagName("ui_popup_winsinarow"))
                if (engine::GameObject* giveUp = FindDeep(streak->gameObject(), "btn_giveup");
                    giveUp && giveUp->activeInHierarchy())
                    driver.TapObject(giveUp);
            // Back in the lobby, its queue's popups closed by the back key (the card shop, once coins reach a deck).
            if (!UIPopupBase::GetPopupTagName(UIPopupPause::kTag)) test::TowerDriver::BackOnTopPopup(world);
            return test::GameLaunch::StartPromptTakesTouches() && UIPopupBase::PopupCount() == 0;
        },
        1500);
}

// The player's hand on the table: where a finger takes a card and where it lets go of it.
struct Hand {
    test::TestWorld& world;
    CardManager& cards;

    engine::UICamera* Camera() const { return engine::UICamera::FindCameraForLayer(cards.gameObject().layer); }
    engine::Vector2 Screen(engine::Vector3 at) const { return Camera()->WorldToScreenPoint(at); }
    CCard* Card(int c) const { return cards._wholeCardList[c]; }
    // Near the card's top edge: the strip a card lying on it leaves uncovered.
    engine::Vector3 GrabWorld(int c) const { return Card(c)->transform().TransformPoint({0, 55, 0}); }
    void Tap(engine::Vector2 at) {
        world.TouchDown(at);
        world.RunFrames(1);
        world.TouchUp(at);
        world.RunFrames(1);
    }
    void TapCard(int c) { Tap(Screen(GrabWorld(c))); }
    engine::Vector3 PileWorld(Pile to) const {
        const klondike::Table& table = cards.Table();
        const int top = to.zone == Zone::BOTTOM ? table.LineTop(to.index) : table.FoundationTop(to.index);
        if (top >= 0) return Card(top)->transform().position();
        return to.zone == Zone::BOTTOM ? cards.GetBasePos(to.index) : cards.GetAPos(to.index);
    }
    void DragCard(int c, Pile to) {
        const engine::Vector3 grab = GrabWorld(c);
        const engine::Vector3 end = PileWorld(to) + (grab - Card(c)->transform().position());
        world.Drag(Screen(grab), Screen(end), 12);
    }
    bool Settle(StageManager* stage) {
        return world.RunUntil(
            [&] { return test::GameLaunch::Dealt(stage, &cards) || stage->GetGameStatus() != GAME_STATUS::GAMEPLAY; },
            600);
    }
};

// The game's card of a solution's card: suit order spades, diamonds, clubs, hearts, as the pools number them.
int GameCard(CardManager& cards, dealgen::Card card) {
    const CCard* object =
        cards.GetTutorialCardPos(static_cast<POOL_NAME>(dealgen::SuitOf(card) + 2), dealgen::RankOf(card));
    return object ? object->_index : -1;
}

std::vector<dealgen::SolutionMove> TutorialDealWin() {
    std::ifstream in(std::string(VT_TEST_DATA_DIR) + "/deals/Tutorial/tutorial.txt");
    std::string line;
    std::getline(in, line);
    return dealgen::DecodeSolution(line).value_or(std::vector<dealgen::SolutionMove>{});
}

TEST(FirstSession, ANewPlayerPlaysTheGuidedMatchBuysAMenuAndComesBackToASuspendedMatch) {
    test::KillCopy afterFocusLoss;
    int suspendedGame = 0;
    {
        test::GameLaunch game;
        test::TowerDriver driver(game);
        test::TestWorld& world = game.world();

        // Intro, lobby, the first restaurant's opening: its "startgame" button deals the first match.
        game.Launch();
        ASSERT_TRUE(game.RunUntilLobby());
        ASSERT_EQ(AppManager::Existing()->UserPlay()->tutorialIndex, 0) << "a new player";
        test::GameLaunch::SeeTheUpdateThanks();  // its gift is a test of its own
        test::GameLaunch::TakeTheWelcomeGift();  // and so is the welcome deck
        ASSERT_TRUE(driver.PassFirstRestaurantOpening());
        StageManager* stage = test::GameLaunch::Stage();
        CardManager* cards = CardManager::Existing();
        ASSERT_TRUE(stage && cards);
        TutorialManager* tutorial = nullptr;
        ASSERT_TRUE(world.RunUntil(
            [&] {
                tutorial = TutorialManager::Existing();
                return tutorial && tutorial->_isTutorialOn;
            },
            1500))
            << "the first match is the guided tutorial";
        EXPECT_EQ(cards->_gameNo, CardManager::kTutorialGameNo);

        // The tutorial's prompts: a tap on the bubble completes or advances it; a move step is made by the card's
        // own tap, which sends it where the tutorial points.
        Hand hand{world, *cards};
        bool shot = false;
        int pauseTries = 0;
        // The combo the moves build picks the Ace of Clubs as its target, and the card glows until its step ends.
        int glowingAce = -1;
        auto watchGlow = [&] {
            const int target = stage->TutorialComboCard();
            if (target < 0 || !cards->_wholeCardList[target]->IsTutorialComboAniPlaying()) return;
            if (glowingAce < 0 && tutorial->_canClickTutorialCard) {
                world.RunFrames(20);  // half a pulse
                driver.Screenshot("tutorial_combo_card.png");
                glowingAce = target;
            }
        };
        // Each box a talk step puts up is a frame the player sees whole, bright on what it lies on, and the stock's
        // box goes round the stock.
        int framesSeen = 0;
        bool stockFramed = false;
        // One check a box: the boxes of two steps in a row differ in size, and a step's end may pass between two
        // looks at it.
        std::pair<int, int> lastBox{0, 0};
        auto watchHighlight = [&] {
            if (!tutorial->HighlightShown() || !tutorial->BubbleTappable()) return;
            const std::pair<int, int> box{tutorial->Highlight()->width(), tutorial->Highlight()->height()};
            if (box == lastBox) return;
            lastBox = box;
            world.RunFrames(30);  // half a pulse: the frame at its largest
            const std::string name = "tutorial_highlight_" + std::to_string(++framesSeen) + ".png";
            driver.Screenshot(name);
            const test::ScreenPicture picture = test::TakeScreenPicture(world);
            const std::optional<engine::Rect> frame =
                test::DrawnBounds(world.world().drawList(), *tutorial->Highlight());
            ASSERT_TRUE(frame.has_value()) << name;
            // Its pulse may take its outer glow past an edge by half its growth, never its gold line.
            const float slackX = frame->width * 0.02f + 1, slackY = frame->height * 0.02f + 1;
            EXPECT_TRUE(frame->x >= -slackX && frame->y >= -slackY &&
                        frame->x + frame->width <= picture.width + slackX &&
                        frame->y + frame->height <= picture.height + slackY)
                << name << ": the frame at " << frame->x << "," << frame->y << " " << frame->width << "x"
                << frame->height << " runs off the " << picture.width << "x" << picture.height << " screen";
            // Across the middle of each side, from the frame's outer edge inwards: a gold line.
            const auto goldOnSide = [&](int x0, int y0, int dx, int dy) {
                for (int i = 0; i < 28; ++i) {
                    const int x = x0 + dx * i, y = y0 + dy * i;
                    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
                    const engine::Color c = picture.At(x, y);
                    if (c.r > 0.85f && c.g > 0.65f && c.b < 0.5f) return true;
                }
                return false;
            };
            const int left = int(frame->x), bottom = int(frame->y);
            const int right = int(frame->x + frame->width) - 1, top = int(frame->y + frame->height) - 1;
            const int midX = int(frame->x + frame->width / 2), midY = int(frame->y + frame->height / 2);
            EXPECT_TRUE(goldOnSide(left, midY, 1, 0)) << name << ": left side";
            EXPECT_TRUE(goldOnSide(right, midY, -1, 0)) << name << ": right side";
            EXPECT_TRUE(goldOnSide(midX, bottom, 0, 1)) << name << ": bottom side";
            EXPECT_TRUE(goldOnSide(midX, top, 0, -1)) << name << ": top side";
            if (tutorial->Highlight()->width() < 200 && tutorial->Highlight()->height() > 100) {
                // The stock's box: the stock's top card lies inside its gold line, which runs 9 interface pixels
                // in from the frame's edge.
                const int top = cards->Table().StockTop();
                ASSERT_GE(top, 0) << "cards in the stock";
                std::vector<engine::UIWidget*> widgets;
                cards->_wholeCardList[top]->gameObject().GetComponentsInChildren(widgets);
                std::optional<engine::Rect> card;
                for (engine::UIWidget* w : widgets)
                    if (auto r = test::DrawnBounds(world.world().drawList(), *w)) {
                        if (!card) card = r;
                        const float x0 = std::min(card->x, r->x), y0 = std::min(card->y, r->y);
                        const float x1 = std::max(card->x + card->width, r->x + r->width);
                        const float y1 = std::max(card->y + card->height, r->y + r->height);
                        card = engine::Rect{x0, y0, x1 - x0, y1 - y0};
                    }
                ASSERT_TRUE(card.has_value());
                const float line = 9 * picture.width / 640.f;
                EXPECT_TRUE(card->x >= frame->x + line && card->y >= frame->y + line &&
                            card->x + card->width <= frame->x + frame->width - line &&
                            card->y + card->height <= frame->y + frame->height - line)
                    << name << ": the stock card at " << card->x << "," << card->y << " " << card->width << "x"
                    << card->height << " is not inside the frame at " << frame->x << "," << frame->y << " "
                    << frame->width << "x" << frame->height;
                stockFramed = true;
            }
        };
        for (int frame = 0; frame < 20000 && tutorial->_isTutorialOn; ++frame) {
            watchGlow();
            watchHighlight();
            if (tutorial->_canClickTutorialCard) {
                if (!shot) {
                    world.RunFrames(25);  // the ghost on its way
                    driver.Screenshot("tutorial_step.png");
                    shot = true;
                    // The pause button and the back key wait while the tutorial runs.
                    ASSERT_TRUE(world.Tap("UI Root/TopPanel/Pause"));
                    world.Back();
                    world.RunFrames(2);
                    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::GAMEPLAY);
                    EXPECT_EQ(UIPopupBase::PopupCount(), 0);
                    ++pauseTries;
                }
                // The player reads the talk that opened the move to its end, with the box it puts up, then moves.
                ASSERT_TRUE(
                    world.RunUntil([&] { return tutorial->BubbleTappable() || tutorial->AwaitsMoveStep(); }, 600));
                watchHighlight();
                const TutorialCard move = tutorial->CurrentMoveCard();
                const int before = tutorial->CurrentMoveIndex();
                hand.TapCard(cards->GetTutorialCardPos(move._poolName, move._cardNum)->_index);
                ASSERT_TRUE(world.RunUntil([&] { return tutorial->CurrentMoveIndex() != before; }, 300))
                    << "tutorial move " << before + 1;
                continue;
            }
            if (tutorial->BubbleTappable()) {
                ASSERT_TRUE(world.Tap(tutorial->Layer()->gameObject().Path() + "/Bubble"));
                continue;
            }
            world.RunFrames(1);
        }
        ASSERT_FALSE(tutorial->_isTutorialOn);
        EXPECT_EQ(pauseTries, 1);
        EXPECT_GE(framesSeen, 4) << "the talk steps that mark a part of the screen";
        EXPECT_TRUE(stockFramed) << "the stock's box was drawn round it";
        ASSERT_GE(glowingAce, 0) << "the tutorial's combo target glowed";
        EXPECT_EQ(cards->Table().Face(glowingAce), (CompleteCardInfo{CardSuit::CLOVER, 1}));
        EXPECT_FALSE(cards->_wholeCardList[glowingAce]->IsTutorialComboAniPlaying()) << "its step took the glow away";
        EXPECT_EQ(stage->TutorialComboCard(), -1);
        EXPECT_EQ(AppManager::Existing()->UserPlay()->tutorialIndex, 1);
        ASSERT_TRUE(hand.Settle(stage));

        // The rest of the deal: its committed win after the tutorial's moves, by drags and stock taps.
        const auto win = TutorialDealWin();
        ASSERT_GT(win.size(), 7u);
        for (std::size_t i = 7; i < win.size() && stage->GetGameStatus() == GAME_STATUS::GAMEPLAY; ++i) {
            SCOPED_TRACE("solution move " + std::to_string(i));
            if (UIPopupBase* box = UIPopupBase::CurrentPopup()) {
                // Auto-complete is offered once every card shows: the player takes it.
                ASSERT_TRUE(world.Tap(ChildPath(box, "btn_ok")));
                break;
            }
            const int card = GameCard(*cards, win[i].card);
            ASSERT_GE(card, 0);
            const klondike::Table& table = cards->Table();
            for (int turns = 0; table.ZoneOf(card) == Zone::TOP && table.WasteTop() != card && turns < 60; ++turns) {
                const int stockTop = table.StockTop();
                if (stockTop >= 0)
                    hand.TapCard(stockTop);
                else
                    ASSERT_TRUE(world.Tap("UI Root/CardParent/CardTable/BackCard"));
                ASSERT_TRUE(hand.Settle(stage));
            }
            Pile to = Pile::Line(win[i].to);
            if (win[i].to == dealgen::kToFoundation) {
                const int rank = dealgen::RankOf(win[i].card);
                for (int f = 0; f < 4; ++f) {
                    const int top = table.FoundationTop(f);
                    const bool fits = rank == 1
                                          ? top < 0
                                          : top >= 0 && cards->_wholeCardList[top]->_cardNum == rank - 1 &&
                                                cards->_wholeCardList[top]->_poolName == hand.Card(card)->_poolName;
                    if (fits) to = Pile::Foundation(f);
                }
            }
            ASSERT_TRUE(to.zone == Zone::RESULT || to.index < 7) << "no foundation takes card " << card;
            hand.DragCard(card, to);
            ASSERT_TRUE(hand.Settle(stage));
            const auto open = [&] {
                return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && UIPopupBase::PopupCount() == 0;
            };
            if (open() && table.ZoneOf(card) != to.zone) {
                // A drop that lands nearer another pile than the one meant: the card's own tap picks its place.
                hand.TapCard(card);
                ASSERT_TRUE(hand.Settle(stage));
            }
            if (open()) ASSERT_EQ(table.ZoneOf(card), to.zone) << "card " << card << " landed";
        }
        // Whatever is left goes up by itself once the offer is taken.
        ASSERT_TRUE(world.RunUntil(
            [&] {
                if (UIPopupBase* box = UIPopupBase::CurrentPopup();
                    box && stage->GetGameStatus() == GAME_STATUS::GAMEPLAY)
                    world.Tap(ChildPath(box, "btn_ok"));
                return stage->GetGameStatus() == GAME_STATUS::CARD_DIRECT ||
                       stage->GetGameStatus() == GAME_STATUS::RESULT;
            },
            6000));
        EXPECT_TRUE(cards->Table().IsWon());

        // The result screen, confirmed with its OK.
        ASSERT_TRUE(world.RunUntil(
            [&] {
                engine::GameObject* ok = engine::GameObject::Find("UI Root/UIResult/UIObject/OkBtn");
                auto* collider = ok ? ok->GetComponent<engine::UICollider>() : nullptr;
                return ok && ok->activeInHierarchy() && collider && collider->enabled();
            },
            4000));
        world.RunFrames(10);
        ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/OkBtn"));

        // The coins buy the first menu: the forced purchase, its celebration, back to the lobby.
        ASSERT_TRUE(world.RunUntil(
            [] {
                return test::GameLaunch::InState(GAME_STATUS::MENU_PURCHASE) ||
                       (test::GameLaunch::InState(GAME_STATUS::LOBBY) && test::GameLaunch::StartPromptTakesTouches());
            },
            3000));
        EXPECT_TRUE(test::GameLaunch::InState(GAME_STATUS::MENU_PURCHASE)) << "the won coins buy the first menu";
        int menusBought = 0;
        // Each menu the coins still buy comes in turn.
        while (test::GameLaunch::InState(GAME_STATUS::MENU_PURCHASE) && menusBought < 5) {
            ASSERT_TRUE(driver.BuyNextMenuThroughForcedPurchase());
            ASSERT_TRUE(driver.TapMenuPanelButton());
            ++menusBought;
            world.RunUntil(
                [] {
                    return test::TowerDriver::MenuInfoPopup() != nullptr ||
                           (test::GameLaunch::InState(GAME_STATUS::LOBBY) &&
                            test::GameLaunch::StartPromptTakesTouches());
                },
                900);
        }
        EXPECT_GE(menusBought, 1);
        EXPECT_TRUE(AppManager::Existing()->UserCook()->IsMenuClear(1)) << "the first menu is bought";

        // The first lobby past the guided match deals the day's cards: the player picks the first and receives it.
        auto daily = [] {
            return dynamic_cast<UIPopupDailyReward*>(UIPopupBase::GetPopupTagName(UIPopupDailyReward::kTag));
        };
        ASSERT_TRUE(world.RunUntil([&] { return daily() && daily()->DealtOut() && daily()->IsCanTouch(); }, 900))
            << "the day's cards are dealt";
        ASSERT_TRUE(world.Tap(daily()->CardTransform(0)->gameObject().Path()));
        ASSERT_TRUE(world.RunUntil([&] { return daily()->ReceiveShown(); }, 600));
        ASSERT_TRUE(world.Tap(daily()->gameObject().Path() + "/popup/Bg/RecvBtn"));
        ASSERT_TRUE(world.RunUntil([&] { return daily() == nullptr; }, 600)) << "the received reward closes it";

        // The lobby queue shows what it has (missing popups are passed over) and then the start tap. The player
        // closes each popup with the back key; a menu the first attendance day's coins buy is bought in turn.
        std::vector<std::string> met;
        const auto closeLobbyPopups = [&] {
            return world.RunUntil(
                [&] {
                    if (test::TowerDriver::MenuInfoPopup()) return true;
                    if (UIPopupBase* top = UIPopupBase::CurrentPopup(); top && test::TowerDriver::BackOnTopPopup(world))
                        if (met.empty() || met.back() != top->popupTagName) met.push_back(top->popupTagName);
                    return test::GameLaunch::InState(GAME_STATUS::LOBBY) && stage->CanStart() &&
                           test::GameLaunch::StartPromptTakesTouches();
                },
                6000);
        };
        ASSERT_TRUE(closeLobbyPopups()) << "state " << int(stage->GetGameStatus()) << ", can start "
                                        << stage->CanStart() << ", popups " << UIPopupBase::PopupCount();
        for (int more = 0; test::TowerDriver::MenuInfoPopup() && more < 5; ++more) {
            ASSERT_TRUE(driver.BuyNextMenuThroughForcedPurchase());
            ASSERT_TRUE(driver.TapMenuPanelButton());
            ASSERT_TRUE(closeLobbyPopups());
        }
        ASSERT_EQ(test::TowerDriver::MenuInfoPopup(), nullptr);
        std::string metList;
        for (const std::string& tag : met) metList += tag + " ";
        EXPECT_NE(std::find(met.begin(), met.end(), "ui_popup_guestbook"), met.end())
            << "the guests met in the first match wait in the guest book; met: " << metList;
        EXPECT_NE(std::find(met.begin(), met.end(), "ui_popup_attendance"), met.end())
            << "the first lobby offers the first attendance day; met: " << metList;
        EXPECT_EQ(AppManager::Existing()->UserEvent()->attendCount, 1) << "the back key took it";
        EXPECT_EQ(UIPopupBase::PopupCount(), 0) << "every one closed by the back key; met: " << metList;

        // A second match from the start tap, paused with the top bar's button and left from the pause popup.
        ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
        ASSERT_TRUE(world.RunUntil([&] { return test::GameLaunch::Dealt(stage, cards); }, 1500));
        EXPECT_NE(cards->_gameNo, CardManager::kTutorialGameNo) << "the tutorial deal comes once";
        ASSERT_TRUE(world.Tap("UI Root/TopPanel/Pause"));
        ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupPause::kTag) != nullptr; }, 50));
        world.RunFrames(30);
        ASSERT_TRUE(LeaveFromPause(world, driver));

        // A third match goes to the background: the focus loss suspends it, and the store as a kill would leave it
        // is kept for the second start.
        ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
        ASSERT_TRUE(world.RunUntil([&] { return test::GameLaunch::Dealt(stage, cards); }, 1500));
        world.RunFrames(5);
        suspendedGame = cards->_gameNo;
        world.LoseFocus();
        world.RunFrames(2);
        ASSERT_TRUE(GameSaveData::LoadGamePlayData()) << "the focus loss stores the match";
        afterFocusLoss.Take(world.prefsPath());
        world.GainFocus();
        ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupPause::kTag) != nullptr; }, 100))
            << "coming back pauses the match";
        world.RunFrames(30);
        ASSERT_TRUE(LeaveFromPause(world, driver));

        // Quit with the back key: the exit question, and its OK.
        world.Back();
        ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::CurrentPopup() != nullptr; }, 50));
        world.RunFrames(30);
        ASSERT_TRUE(world.Tap(ChildPath(UIPopupBase::CurrentPopup(), "btn_ok")));
        ASSERT_TRUE(world.RunUntil([&] { return world.world().QuitRequested(); }, 100));
    }

    // The second start, from the store the focus loss left: straight back into that match.
    test::GameLaunch second;
    afterFocusLoss.Restore(second.world().prefsPath());
    second.Launch();
    ASSERT_TRUE(second.world().RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::GAMEPLAY); }, 3000))
        << "the suspended match is resumed";
    EXPECT_EQ(CardManager::Existing()->_gameNo, suspendedGame);
    EXPECT_EQ(AppManager::Existing()->UserPlay()->tutorialIndex, 1);
    TutorialManager* again = TutorialManager::Existing();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->_isTutorialOn) << "no tutorial in a resumed match";
}

}  // namespace
