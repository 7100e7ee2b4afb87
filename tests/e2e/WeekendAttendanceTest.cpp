// The weekend event and the attendance board as a player meets them: a won match on a Saturday brings a gold
// card that the lobby's weekend board then reveals, and the lobby's queue opens the attendance board on each of
// two days, each claimed by its button.
#include <gtest/gtest.h>

#include <vector>

#include "NearWin.h"
#include "TowerDriver.h"
#include "WonMatch.h"
#include "cards/CCard.h"
#include "cards/klondike/Table.h"
#include "cards/manager/CardManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserWeekendEvent.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICamera.h"
#include "events/attendance/UIPopupAttendance.h"
#include "events/weekend/UIPopupWeekendEvent.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"

namespace {

using namespace test;

int FoundCards(const WeekendEventData& slot) {
    int found = 0;
    for (int r = 0; r < WeekendEventData::kRows; ++r)
        if (const OrderedMap<int, int>* row = slot.Combination(r))
            for (const auto& [number, count] : *row) found += count > 0 ? 1 : 0;
    return found;
}

using WeekendMatch = WonMatch;

// Taps a card of the table where it shows, as a player's finger does: the card goes where it fits best.
void TapCard(TestWorld& world, CardManager& cards, int card) {
    engine::UICamera* camera = engine::UICamera::FindCameraForLayer(cards.gameObject().layer);
    const engine::Vector2 at =
        camera->WorldToScreenPoint(cards._wholeCardList[card]->transform().TransformPoint({0, 55, 0}));
    world.TouchDown(at);
    world.RunFrames(1);
    world.TouchUp(at);
    world.RunFrames(1);
}

TEST_F(WeekendMatch, OnASaturdayAWonMatchBringsAGoldCardTheBoardReveals) {
    GameLaunch game;
    TestWorld& world = game.world();
    world.clock().SetLocal(engine::MakeTicks(2026, 5, 23, 11));  // a Saturday
    prepare = [](AppManager&) {
        if (FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing()) remote->_weekendEventRate.k = 100;
    };
    StartMatch(game);
    if (HasFatalFailure()) return;
    StageManager* stage = GameLaunch::Stage();
    CardManager* cards = stage->Cards();
    const std::vector<int> low = LayLowCardsUp(*cards);
    ASSERT_EQ(low.size(), 9u);
    ASSERT_TRUE(world.RunUntil(
        [&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing; }, 600));
    // Every eighth card that reaches a foundation in play may reveal a gold card; the rate is certain. The
    // auto-complete offer comes once every card left on the lines shows.
    const auto offered = [] { return UIPopupBase::PopupCount() > 0; };
    int arrived = 0;
    bool flightSeen = false;
    for (const int card : low) {
        // A card a move has uncovered turns up by itself; the table takes no tap while a gold card flies.
        ASSERT_TRUE(world.RunUntil(
            [&] {
                return offered() ||
                       (cards->Table().IsFaceUp(card) && !cards->_isCardProcessing && !cards->IsFlyingGoldCardPlay);
            },
            600))
            << "card " << card << " shows";
        if (offered()) break;
        TapCard(world, *cards, card);
        ASSERT_TRUE(world.RunUntil(
            [&] { return cards->Table().ZoneOf(card) == klondike::Zone::RESULT && !cards->_isCardProcessing; }, 300))
            << "card " << card << " goes up";
        ++arrived;
        if (cards->getGoldCardCount == 1 && !flightSeen) {
            // The flying card shows the revealed card's menu picture, not a placeholder.
            flightSeen = true;
            engine::GameObject* menu = engine::GameObject::Find("UI Root/IngameUI/CFLYINGGOLDCARD/icon/menu");
            auto* picture = menu ? menu->GetComponent<engine::UISprite>() : nullptr;
            ASSERT_NE(picture, nullptr);
            EXPECT_NE(picture->GetAtlasSprite(), nullptr) << picture->spriteName() << " in " << picture->atlasName();
        }
    }
    EXPECT_TRUE(flightSeen);
    EXPECT_GE(arrived, 8);
    EXPECT_EQ(cards->getGoldCardCount, 1) << "the eighth arrival reveals a gold card";
    stage->SetGameCoin(320);
    // The offer taken by its OK: the rest goes up by itself.
    ASSERT_TRUE(world.RunUntil(
        [&] {
            UIPopupBase* box = UIPopupBase::CurrentPopup();
            if (box && box->IsCanTouch() && stage->GetGameStatus() == GAME_STATUS::GAMEPLAY)
                world.Tap(box->gameObject().Path() + "/btn_ok");
            return stage->GetGameStatus() == GAME_STATUS::CARD_DIRECT;
        },
        3000));
    ASSERT_TRUE(RunCelebrationToResult(world, *stage, *cards));
    ASSERT_TRUE(WaitForOk(world));
    ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/OkBtn"));
    ASSERT_TRUE(world.RunUntil([] { return GameLaunch::InState(GAME_STATUS::LOBBY); }, 600));
    WeekendEventData* slot = AppManager::Existing()->UserWeekendEvent()->GetCurrentWeekendEventData();
    ASSERT_NE(slot, nullptr);
    ASSERT_GE(FoundCards(*slot), 1) << "the match's arrivals brought a gold card";
    ASSERT_TRUE(world.RunUntil([] { return GameLaunch::Stage()->CanStart(); }, 1500));

    // The lobby's table settles below the tower after the start tap is offered: the button takes a finger then.
    ASSERT_TRUE(world.RunUntil([] { return TestWorld::TakesTouch("UI Root/IngameUI/WeekendEvent"); }, 900));
    ASSERT_TRUE(world.Tap("UI Root/IngameUI/WeekendEvent"));
    ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupWeekendEvent::kTag); }, 100));
    auto* board = dynamic_cast<UIPopupWeekendEvent*>(UIPopupBase::GetPopupTagName(UIPopupWeekendEvent::kTag));
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(world.RunUntil([board] { return !board->Revealing(); }, 300));
    int shown = 0;
    for (int r = 0; r < WeekendEventData::kRows; ++r)
        for (int c = 0; c < WeekendEventData::kRowCards; ++c) {
            shown += board->CellShown(r, c) ? 1 : 0;
            EXPECT_FALSE(slot->IsNewGetCard(r, c)) << "revealed: " << r << "," << c;
        }
    EXPECT_EQ(shown, FoundCards(*slot));
}

bool BoardTakesTaps() {
    auto* board = dynamic_cast<UIPopupAttendance*>(UIPopupBase::GetPopupTagName(UIPopupAttendance::kTag));
    return board && board->CanClaim() && board->IsCanTouch();
}

// Claims the board the lobby's queue opened by its button, then closes it by its close button.
void ClaimTheDay(GameLaunch& game, int coinsOfTheDay) {
    TestWorld& world = game.world();
    ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupAttendance::kTag); }, 3000))
        << "the lobby opens the board";
    world.RunFrames(1);
    ASSERT_TRUE(world.RunUntil(BoardTakesTaps, 100));
    auto* board = dynamic_cast<UIPopupAttendance*>(UIPopupBase::GetPopupTagName(UIPopupAttendance::kTag));
    const int coins = AppManager::Existing()->UserItem()->GetCoin(0);
    TowerDriver driver(game);
    ASSERT_TRUE(driver.TapObject(&board->transform().Find("ui_bg/btn_reward")->gameObject()));
    // The day's reward shows in the gift popup; its button confirms it.
    ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::GetPopupTagName(TowerDriver::kGiftTag); }, 300));
    UIPopupBase* gift = UIPopupBase::GetPopupTagName(TowerDriver::kGiftTag);
    EXPECT_EQ(AppManager::Existing()->UserItem()->GetCoin(0), coins) << "paid when the gift popup closes";
    world.RunFrames(1);  // its opening starts on its first frame
    ASSERT_TRUE(world.RunUntil([gift] { return gift->IsCanTouch(); }, 100));
    ASSERT_TRUE(driver.TapObject(&gift->transform().Find("Bg/RewardBtn")->gameObject()));
    ASSERT_TRUE(world.RunUntil([] { return !UIPopupBase::GetPopupTagName(TowerDriver::kGiftTag); }, 100));
    engine::Transform* close = board->transform().Find("ui_bg/btn_close");
    ASSERT_TRUE(world.RunUntil([close] { return close->gameObject().activeSelf(); }, 300));
    EXPECT_EQ(AppManager::Existing()->UserItem()->GetCoin(0), coins + coinsOfTheDay);
    ASSERT_TRUE(driver.TapObject(&close->gameObject()));
    ASSERT_TRUE(world.RunUntil([] { return !UIPopupBase::GetPopupTagName(UIPopupAttendance::kTag); }, 100));
}

TEST(AttendanceDays, TheLobbyOpensTheBoardOnEachOfTwoDaysAndEachDayIsClaimedOnce) {
    KillCopy copy;
    {
        GameLaunch game;
        game.world().clock().SetLocal(engine::MakeTicks(2026, 5, 20, 9));
        game.LaunchReturningPlayer();
        // A player who has never claimed: group 1 from its first day.
        UserEventData& event = *AppManager::Existing()->UserEvent();
        event.attendCount = event.attendLastDay = event.attendLastDate = 0;
        AppManager::Existing()->UserInfoSave();
        ClaimTheDay(game, 300);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(event.attendCount, 1);
        // The day's coins spent: with them the next lobby would first sell the player a menu.
        AppManager::Existing()->UserItem()->SetCoin(0, 0);
        AppManager::Existing()->UserInfoSave();
        game.world().RunFrames(5);
        copy.Take(game.world().prefsPath());
    }
    GameLaunch again;
    copy.Restore(again.world().prefsPath());
    again.world().clock().SetLocal(engine::MakeTicks(2026, 5, 21, 8));
    again.Launch();
    ASSERT_TRUE(again.world().RunUntil([] { return AppManager::Existing() && AppManager::Existing()->UserPlay(); }));
    again.SeeTheDaysMissions();       // the new day's missions are not what this is about
    GameLaunch::TakeTheDaysReward();  // nor its pick-a-card, which the lobby would open first
    GameLaunch::SeeTheUpdateThanks();
    GameLaunch::TakeTheWelcomeGift();
    const int hints = AppManager::Existing()->UserItem()->hint;
    ClaimTheDay(again, 0);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(AppManager::Existing()->UserItem()->hint, hints + 2) << "day 2 gives two hints";
    UserEventData& event = *AppManager::Existing()->UserEvent();
    EXPECT_EQ(event.attendCount, 2);
    EXPECT_FALSE(event.IsAttendReward());
}

}  // namespace
