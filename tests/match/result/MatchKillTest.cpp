// A match survives the app going away at any frame: finished by hand and killed before its result is stored, or
// closed from the desktop in the middle of play. Each case plays headless to the point, copies the preference file
// as the kill or the quit leaves it, starts the game again from that copy and checks what comes back and what is
// paid: the same table, its play clock, and the win once.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "WonMatch.h"
#include "cards/CCard.h"
#include "cards/klondike/Table.h"
#include "data/user/UserCookData.h"
#include "engine/objects/Transform.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "match/hud/TopUI.h"
#include "platform/LocalNotifications.h"

namespace {

using namespace test;

constexpr const char* kOfferBox = "UI Root/ui_popup_base/ui_popup_common";
constexpr const char* kClockLabel = "UI Root/TopPanel/Time/Label";
constexpr int kLastCard = 51;  // the King of diamonds, alone on the first column

std::string LabelText(const std::string& path) {
    engine::GameObject* obj = engine::GameObject::Find(path);
    auto* label = obj ? obj->GetComponent<engine::UILabel>() : nullptr;
    return label ? label->text() : std::string("<none>");
}

// Where every card lies, face by face, in pile order: two tables that print alike are the same table.
std::string Describe(const klondike::Table& table) {
    std::ostringstream out;
    auto card = [&](int c) {
        const CompleteCardInfo face = table.Face(c);
        out << static_cast<int>(face._poolName) << ':' << face._cardNum << (table.IsFaceUp(c) ? '+' : '-') << ' ';
    };
    for (int l = 0; l < klondike::kLineCount; ++l) {
        out << "line" << l << ": ";
        for (int h = 0; h < table.LineSize(l); ++h) card(table.LineCard(l, h));
    }
    for (int f = 0; f < klondike::kFoundationCount; ++f) {
        out << "home" << f << ": ";
        for (int h = 0; h < table.FoundationSize(f); ++h) card(table.FoundationCard(f, h));
    }
    out << "stock: ";
    for (int p = 0; p < table.StockListSize(); ++p) card(table.StockListCard(p));
    out << "turned " << table.Turned() << " score " << table.Score();
    return out.str();
}

// Every suit home but the King of diamonds, which lies face up alone on the first column; the stock is empty and
// auto-complete has been offered for the table (it opens again now). The table goes through the stored-match
// record, as a resumed match does.
void LeaveTheLastCard(CardManager& cards, int coin) {
    GameSaveData record;
    ASSERT_TRUE(record.SaveGamePlayData(cards));
    auto stored = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(stored);
    GameSaveData& r = *stored;
    r._moveInfoStack.clear();
    r._isMoveOneMoreCard = {0};
    r._appearCardList.clear();
    r._appear1Card = r._appear2Card = -1;
    r._appear3Card.clear();
    r._currentAppearIndex = 0;
    r._upCardBaseList.clear();
    r._cardBaseList.clear();
    r._lineCardList.assign(klondike::kLineCount, {});
    r._resultCardList.assign(klondike::kFoundationCount, {});
    const CardSuit suits[] = {CardSuit::SPADE, CardSuit::HEART, CardSuit::CLOVER, CardSuit::DIAMOND};
    for (int card = 0; card < 52; ++card) {
        SAVE_CARD_INFO& info = r._wholeCardInfo[card];
        ASSERT_EQ(info._index, card);
        info._poolName = static_cast<POOL_NAME>(suits[card / 13]);
        info._cardNum = card % 13 + 1;
        info._status = CARD_STATUS::FRONT;
        info._parentCardIndex = -1;
        info._basePosLine = info._resultPosLine = CARD_LINE::NONE;
        if (card == kLastCard) {
            r._lineCardList[0].push_back(card);
            r._cardBaseList.push_back(card);
        } else {
            r._resultCardList[card / 13].push_back(card);
            r._upCardBaseList.push_back(card);
        }
    }
    r._cardLineCount = {1, 0, 0, 0, 0, 0, 0};
    r._botBaseCollider = {false, true, true, true, true, true, true};
    r._gameClear = true;
    r._coin = coin;
    r._moveCount = 90;
    ASSERT_TRUE(cards.StartSavedGame(r));
    ASSERT_FALSE(cards.Table().IsWon());
}

class MatchKill : public WonMatch {
protected:
    // A match started by the start tap and laid one card short of its win, 320 coins on its counter.
    void StartOneCardShort(test::GameLaunch& game) {
        StartMatch(game);
        if (HasFatalFailure()) return;
        LeaveTheLastCard(*test::GameLaunch::Stage()->Cards(), 320);
    }
};

// The auto-complete offer answered by a tap on one of its buttons, once it has opened.
void AnswerTheOffer(TestWorld& world, bool ok) {
    ASSERT_TRUE(world.RunUntil([] { return engine::GameObject::Find(kOfferBox) != nullptr; }, 300))
        << "the offer opens";
    world.RunFrames(20);  // the box's opening
    ASSERT_TRUE(world.Tap(std::string(kOfferBox) + (ok ? "/btn_ok" : "/btn_cancel")));
}

// Near the card's top edge, the strip a card lying on it leaves uncovered.
engine::Vector2 CardOnScreen(CardManager& cards, int card, engine::Vector3 local = {0, 50, 0}) {
    engine::UICamera* camera = engine::UICamera::FindCameraForLayer(cards.gameObject().layer);
    return camera->WorldToScreenPoint(cards._wholeCardList[card]->transform().TransformPoint(local));
}

bool CardsAtRest(CardManager& cards) {
    if (cards._isCardProcessing || !CardManager::_canCardClick || cards._isCardPushPullCount > 0) return false;
    for (const CCard* card : cards._wholeCardList)
        if (!card || card->_depth >= CCard::CARD_UP_DEPTH) return false;
    return true;
}

// ---- Finished by hand ----

struct Kill {
    std::string point;
    std::unique_ptr<KillCopy> copy = std::make_unique<KillCopy>();
    bool afterTheLastMove = false;
};

// The player declines auto-complete and taps the last card home. Killed at each frame from the tap until the
// celebration is under way, in its last frame and in the frame that stores the result, the next start brings back
// the table as it stood at that frame, or pays the stored result; the win is paid exactly once either way.
TEST_F(MatchKill, AKillAfterTheLastCardGoesHomeByHandResumesTheWonTableAndPaysOnce) {
    std::vector<Kill> kills;
    int storedCoin = 0, storedStar = 0;
    {
        test::GameLaunch game;
        test::TestWorld& world = game.world();
        StartOneCardShort(game);
        if (HasFatalFailure()) return;
        StageManager* stage = test::GameLaunch::Stage();
        CardManager* cards = stage->Cards();
        AnswerTheOffer(world, false);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(world.RunUntil([&] { return CardsAtRest(*cards) && UIPopupBase::PopupCount() == 0; }, 300));
        // What a focus loss would have stored before the last move: the table one card short.
        ASSERT_TRUE(stage->SaveData().SaveGamePlayData(*cards));

        auto take = [&](std::string point) {
            Kill& kill = kills.emplace_back();
            kill.point = std::move(point);
            kill.afterTheLastMove = cards->Table().IsWon();
            kill.copy->Take(world.prefsPath());
        };
        take("before the tap");
        const engine::Vector2 at = CardOnScreen(*cards, kLastCard);
        world.TouchDown(at);
        world.RunFrames(1);
        take("the frame of the touch");
        world.TouchUp(at);
        // Every frame from the release until the celebration has run a few frames of its own.
        int celebrating = 0;
        for (int frame = 0; frame < 60 && celebrating < 3; ++frame) {
            world.RunFrames(1);
            take("frame " + std::to_string(frame) + " after the release");
            if (stage->GetGameStatus() == GAME_STATUS::CARD_DIRECT) ++celebrating;
        }
        ASSERT_TRUE(cards->Table().IsWon()) << "the tap sent the King home";
        ASSERT_EQ(stage->GetGameStatus(), GAME_STATUS::CARD_DIRECT);
        // On through the celebration, keeping the last frame before the result and the frame that stores it.
        auto last = std::make_unique<KillCopy>();
        ASSERT_TRUE(world.RunUntil(
            [&] {
                if (stage->GetGameStatus() == GAME_STATUS::RESULT) return true;
                last->Take(world.prefsPath());
                return false;
            },
            1500));
        Kill& beforeResult = kills.emplace_back();
        beforeResult.point = "the last frame of the celebration";
        beforeResult.afterTheLastMove = true;
        beforeResult.copy = std::move(last);
        take("the frame the result is stored");
        const std::optional<StoredResult> stored = ResultRecord::Read();
        ASSERT_TRUE(stored && stored->coin);
        storedCoin = *stored->coin;
        storedStar = stored->star.value_or(0);
    }
    ASSERT_GT(storedCoin, 0);

    for (size_t k = 0; k < kills.size(); ++k) {
        const Kill& kill = kills[k];
        SCOPED_TRACE(kill.point);
        test::GameLaunch game;
        test::TestWorld& world = game.world();
        kill.copy->Restore(world.prefsPath());
        const bool stored = ResultRecord::Exists();
        game.LaunchReturningPlayer();
        int paid = 0, star = 0;
        if (stored) {
            ASSERT_TRUE(game.RunUntilLobby()) << "the stored result is paid at the start";
            paid = storedCoin;
            star = storedStar;
        } else {
            ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::GAMEPLAY); }, 3000))
                << "the match resumes";
            StageManager* stage = test::GameLaunch::Stage();
            stage->Neighbours().tower = std::make_shared<NextRestaurantTower>();
            CardManager* cards = stage->Cards();
            EXPECT_EQ(cards->Table().IsWon(), kill.afterTheLastMove)
                << "the table as it stood when the app died: " << Describe(cards->Table());
            // Either answer finishes it: accepting plays the rest out, declining a won table finishes it as the
            // last move would.
            AnswerTheOffer(world, kill.afterTheLastMove && k % 2 == 1);
            if (HasFatalFailure()) return;
            if (!cards->Table().IsWon()) {
                ASSERT_TRUE(world.RunUntil([&] { return CardsAtRest(*cards) && UIPopupBase::PopupCount() == 0; }, 300));
                const engine::Vector2 at = CardOnScreen(*cards, kLastCard);
                world.TouchDown(at);
                world.RunFrames(1);
                world.TouchUp(at);
            }
            ASSERT_TRUE(world.RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::RESULT; }, 1500))
                << "the resumed match celebrates its win and reaches the result";
            ASSERT_TRUE(WaitForOk(world));
            paid = Screen()->_totalCoin;
            star = Screen()->_totalStar;
            EXPECT_EQ(paid, storedCoin) << "the resumed win pays what the first would have";
            ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/OkBtn"));
            ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::LOBBY); }, 600));
        }
        world.RunFrames(5);
        EXPECT_FALSE(ResultRecord::Exists());
        EXPECT_EQ(GameSaveData::LoadGamePlayData(), std::nullopt) << "the finished match is gone once paid";
        const Wallet after = Wallet::Now();
        EXPECT_EQ(after.coin, before.coin + paid);
        EXPECT_EQ(after.star, before.star + star);
        EXPECT_EQ(after.mission1, before.mission1 + 1) << "one cleared match";
        EXPECT_EQ(after.dailyCoin, before.dailyCoin + paid);
    }
}

// ---- Closed from the desktop ----

struct Snapshot {
    std::string table;
    int coin = 0;
    float gameTime = 0;
    size_t moves = 0;
};

Snapshot Take(StageManager& stage, CardManager& cards) {
    return {Describe(cards.Table()), stage.Coin(), stage.GameTime(), cards.MoveRecords().size()};
}

// The window's close button quits without a focus loss. The quit stores the match in play (in GAMEPLAY or
// PAUSE, after a focus loss or not) with the play time of the main missions, the user record and the restaurants'
// notifications; the next launch resumes that very table with its coins and clock. A kill before the frame that
// reads the quit has nothing of it.
TEST_F(MatchKill, AQuitDuringPlayLeavesTheMatchTheNextLaunchResumes) {
    struct Case {
        const char* what;
        std::function<void(TestWorld&, StageManager&)> before;
    };
    const Case cases[] = {
        {"in play", nullptr},
        {"after a focus loss that stored it already",
         [](TestWorld& w, StageManager&) {
             w.LoseFocus();
             w.RunFrames(2);
         }},
        {"paused",
         [](TestWorld& w, StageManager& s) {
             s.Neighbours().topBar->OnClickPause(s);
             w.RunFrames(20);
             ASSERT_EQ(s.GetGameStatus(), GAME_STATUS::PAUSE);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KillCopy beforeQuit, afterQuit;
        Snapshot atQuit;
        bool storedBefore = false;
        int minutesAtQuit = 0;  // counted before the three minutes
        {
            test::GameLaunch game;
            test::TestWorld& world = game.world();
            StartMatch(game);
            if (HasFatalFailure()) return;
            StageManager* stage = test::GameLaunch::Stage();
            CardManager* cards = stage->Cards();
            // A card turned from the stock, some time on the clock, a restaurant's reward on its way.
            const engine::Vector2 stock = CardOnScreen(*cards, cards->Table().StockTop(), {0, 0, 0});
            world.TouchDown(stock);
            world.RunFrames(1);
            world.TouchUp(stock);
            world.RunFrames(1);
            ASSERT_TRUE(world.RunUntil([&] { return CardsAtRest(*cards); }, 300));
            ASSERT_GE(cards->_moveCount, 1);
            world.RunSeconds(3);
            ASSERT_GE(stage->GameTime(), 2.f) << "the clock runs once a card has moved";
            AppManager* app = AppManager::Existing();
            app->UserCook()->clearStoreTime->insert_or_assign(1, AppManager::NowUTC());
            app->UserInfoSave();
            // Three minutes of the app running since the missions last counted them.
            minutesAtQuit = app->UserMission()->GetCurrentCount(UserMainMissionData::kPlayMinutesCategory);
            app->AppRunningTime -= 180;
            if (c.before) c.before(world, *stage);
            if (HasFatalFailure()) return;
            atQuit = Take(*stage, *cards);
            auto* notifications =
                dynamic_cast<platform::RecordedNotifications*>(&platform::LocalNotifications::Current());
            ASSERT_NE(notifications, nullptr);
            notifications->scheduled.clear();
            storedBefore = GameSaveData::LoadGamePlayData().has_value();

            world.Quit();
            beforeQuit.Take(world.prefsPath());
            world.RunFrames(1);
            ASSERT_TRUE(engine::World::Current().QuitRequested());
            afterQuit.Take(world.prefsPath());
            EXPECT_FALSE(notifications->scheduled.empty()) << "the restaurant's reward is announced";
        }

        {
            // Killed before the quit was read: nothing of it is stored; what a focus loss stored before stays.
            test::GameLaunch game;
            beforeQuit.Restore(game.world().prefsPath());
            EXPECT_EQ(GameSaveData::LoadGamePlayData().has_value(), storedBefore);
        }

        test::GameLaunch game;
        test::TestWorld& world = game.world();
        afterQuit.Restore(world.prefsPath());
        game.LaunchReturningPlayer();
        ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::GAMEPLAY); }, 3000))
            << "the next launch resumes the match";
        StageManager* stage = test::GameLaunch::Stage();
        CardManager* cards = stage->Cards();
        const Snapshot resumed = Take(*stage, *cards);
        EXPECT_EQ(resumed.table, atQuit.table);
        EXPECT_EQ(resumed.coin, atQuit.coin);
        EXPECT_EQ(resumed.gameTime, atQuit.gameTime);
        EXPECT_EQ(resumed.moves, atQuit.moves) << "the undo stack comes back with it";
        EXPECT_GE(AppManager::Existing()->UserMission()->GetCurrentCount(UserMainMissionData::kPlayMinutesCategory),
                  minutesAtQuit + 3)
            << "the minutes the app ran are counted";
        const Wallet after = Wallet::Now();
        EXPECT_EQ(after.coin, before.coin);
        EXPECT_EQ(after.mission1, before.mission1);
    }
}

// ---- The play clock ----

// Killed in the celebration, the match comes back with its clock: the top bar shows the stored time from the first
// frame, the clock runs on from it, and the result counts it with what was played after.
TEST_F(MatchKill, AResumedMatchKeepsItsPlayClock) {
    constexpr float kStored = 16 * 60 + 26;
    KillCopy copy;
    {
        test::GameLaunch game;
        test::TestWorld& world = game.world();
        StartOneCardShort(game);
        if (HasFatalFailure()) return;
        StageManager* stage = test::GameLaunch::Stage();
        stage->SetStartTime(kStored);
        // Accepted: the auto-complete run stores the table before it plays the King home.
        AnswerTheOffer(world, true);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(world.RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::CARD_DIRECT; }, 600));
        world.RunFrames(10);
        ASSERT_FALSE(ResultRecord::Exists());
        copy.Take(world.prefsPath());
    }
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    copy.Restore(world.prefsPath());
    game.LaunchReturningPlayer();
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::GAMEPLAY); }, 3000));
    StageManager* stage = test::GameLaunch::Stage();
    stage->Neighbours().tower = std::make_shared<NextRestaurantTower>();
    CardManager* cards = stage->Cards();
    EXPECT_EQ(stage->GameTime(), kStored);
    EXPECT_EQ(LabelText(kClockLabel), "16:26") << "the top bar shows the stored clock";

    // Declined this time: the player plays on by hand for a while, then taps the King home.
    AnswerTheOffer(world, false);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(world.RunUntil([&] { return CardsAtRest(*cards) && UIPopupBase::PopupCount() == 0; }, 300));
    world.RunSeconds(7);
    EXPECT_GE(stage->GameTime(), kStored + 6);
    EXPECT_EQ(LabelText(kClockLabel), TopUI::ClockText(stage->GameSeconds())) << "the clock runs on from it";
    const engine::Vector2 at = CardOnScreen(*cards, kLastCard);
    world.TouchDown(at);
    world.RunFrames(1);
    world.TouchUp(at);
    ASSERT_TRUE(world.RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::RESULT; }, 1500));
    const float played = stage->GameTime() - kStored;
    EXPECT_GE(played, 6.f);
    EXPECT_LE(played, 9.f);
    const std::optional<StoredResult> stored = ResultRecord::Read();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->time, kStored + played) << "the result counts the stored time and what was played after";

    // The next match starts from 00:00 on the top bar, through its deal and until its first move.
    ASSERT_TRUE(WaitForOk(world));
    ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/OkBtn"));
    ASSERT_TRUE(world.RunUntil([&] { return stage->CanStart() && test::GameLaunch::StartPromptTakesTouches(); }, 1500));
    ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
    ASSERT_TRUE(world.RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::CARDMOVING; }, 600));
    EXPECT_EQ(LabelText(kClockLabel), "00:00") << "during the deal";
    ASSERT_TRUE(world.RunUntil([&] { return test::GameLaunch::Dealt(stage, cards); }, 1500));
    world.RunSeconds(2);
    EXPECT_EQ(cards->_moveCount, 0);
    EXPECT_EQ(LabelText(kClockLabel), "00:00") << "until the first move";
}

}  // namespace
