/*
 * Drives a StageManager inside a simulated world and checks which state it ends in after deals,
 * pauses, back keys, focus loss and restarts. The fixture prepares the app data and a set of
 * seeded deals, builds the controller with fake neighbours that count calls or hold back
 * callbacks, and steps frames until the state under test is reached. Each test calls MakeStage
 * first, because the helpers work on the stage pointer it returns, and StartMatch then takes the
 * lobby to GAMEPLAY. AppManager and CardManager come from Instance(), so the tear-down resets
 * popups, time scale and logging.
 */
#include "match/StageManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "DealText.h"
#include "TestWorld.h"
#include "cards/klondike/Random.h"
#include "cards/klondike/Search.h"
#include "cards/klondike/Shuffle.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/saves/GameSaveData.h"
#include "engine/objects/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "engine/timing/Time.h"
#include "framework/popups/UIPopupBase.h"

namespace {

// The inner call is qualified because this function carries the same name; the fixture can then
// write DealText(1) without building the deal itself.
std::string DealText(std::uint64_t seed) {
    return test_deals::DealText(test_deals::SeededDeal(seed));
}

// Reports that moves are animated, so a card drawn under this view stays in flight, with
// _isCardProcessing set, until the test calls OnMoveAnimationEnd.
struct SlowView : ICardTableView {
    bool AnimatesMoves() const override { return true; }
};

struct FakeTower : IMatchTower {
    bool Exists() const override { return true; }
    bool IsExistNextRestaurant() const override { return nextRestaurant; }
    bool IsUserMenuBuyCheck() override { return menuBuyable; }
    // Spans buyFrames frames, five by default, before it sets buyEnded. The gap lets a test look
    // at the stage while this check is still suspended.
    engine::FrameTask UserMenuBuyCheck() override {
        for (int i = 0; i < buyFrames; ++i) co_await engine::NextFrame{};
        buyEnded = true;
    }
    // Counts calls and ignores the value, so an unchanged count shows that setting GAMEPLAY a
    // second time did not run the state's entry again.
    void SetIsGamePlay(bool) override { ++inMatchEntries; }
    bool nextRestaurant = false;
    bool menuBuyable = false;
    int buyFrames = 5;
    bool buyEnded = false;
    int inMatchEntries = 0;
};

// A sequence that stays on screen until the test returns to the lobby.
struct HeldMenuPurchase : IMatchMenuPurchase {
    void MenuPurchaseOpen(StageManager&) override { ++opened; }
    void OnNextBtn() override { ++nextBtn; }
    int opened = 0;
    int nextBtn = 0;
};

struct CountingQueue : IMatchLobbyQueue {
    void CheckDailyReward(StageManager& stage) override {
        ++runs;
        // Forwarding keeps the real behaviour: the base call is what enables the start tap, so
        // counting alone would leave CanStart() false.
        IMatchLobbyQueue::CheckDailyReward(stage);
    }
    int runs = 0;
};

struct FakeResult : IMatchResultScreen {
    void OpenResultUI(std::function<void(bool)> action) override {
        ++opened;
        // The callback is kept instead of run, so the stage waits in its early-result state until
        // the test calls it.
        early = std::move(action);
    }
    void ClickEscOkButton() override { ++escOk; }
    int opened = 0;
    int escOk = 0;
    std::function<void(bool)> early;
};

class StageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
        app = AppManager::Instance();
        // A fatal assertion returns from SetUp, so the dereferences below are not reached with a
        // null pointer.
        ASSERT_NE(app, nullptr);
        app->UserPlay()->tutorialIndex = 1;
        app->UserPlay()->newbie_one = app->UserPlay()->newbie_three = 100;
        app->UserOption()->game_mode = GameMode::One;
        cards = CardManager::Instance();
        // Five fields joined by "@": a leading x, then the deals of seeds 1 to 4. The same text
        // serves as both file arguments of the loader.
        const std::string file = "x@" + DealText(1) + "@" + DealText(2) + "@" + DealText(3) + "@" + DealText(4);
        cards->LoadCompleteDeckTexts(file, 7, file, 9, DealText(99));
    }
    // A test may end, or fail, with the pause popup up and the time scale at 0. Both are undone
    // here, because a stopped clock would carry over into the next test.
    void TearDown() override {
        UIPopupBase::Clear();
        AppManager::SetTimeScale(1);
        engine::Log::SetQuiet(false);
    }

    // A controller as the main scene holds it, started: PREPLAY, then LOBBY or a resumed match.
    StageManager* MakeStage() {
        engine::GameObject* object = engine::GameObject::Create(std::string(StageManager::kObjectName));
        StageManager* s = object->AddComponent<StageManager>();
        // The card manager and the neighbours must be in place before the first frame runs, since
        // start-up already reaches the lobby and asks the queue and the tower.
        s->SetCardManager(cards);
        MatchNeighbours& n = s->Neighbours();
        // The pointers are shared with the fixture, so the counters outlive a destroyed controller
        // and go on counting for the next one.
        n.tower = tower;
        n.menuPurchase = purchase;
        n.lobbyQueue = queue;
        n.result = result;
        world.RunFrames(3);
        return s;
    }

    // A fatal assertion in a helper leaves only the helper, not the calling test; later checks
    // still run after a failed start.
    void StartMatch() {
        stage->GameStart();
        ASSERT_TRUE(world.RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY; }, 10));
    }
    // Plays the hinted move while the table offers one and otherwise calls AppearCardOne, so n
    // counts steps and not necessarily card drops.
    void PlayMoves(int n) {
        for (int i = 0; i < n; ++i) {
            if (auto hint = klondike::FindHint(cards->Table())) {
                ASSERT_TRUE(cards->DropCard(hint->card, hint->to));
            } else {
                cards->AppearCardOne();
            }
        }
    }
    // Returns null when the stage refuses the pause, because the popup is looked up by its tag
    // after the state was requested.
    UIPopupBase* OpenPause() {
        stage->SetGameStatus(GAME_STATUS::PAUSE);
        return UIPopupBase::GetPopupTagName(StageManager::kPausePopupTag);
    }
    // Sends the reply, waits until no popup is left, and runs two more frames for what the reply
    // set off. The popup must not be null.
    void CloseAndSettle(UIPopupBase* popup, UIPopupMsg msg, int param) {
        popup->OnMessageParam(msg, param);
        ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::PopupCount() == 0; }, 100));
        world.RunFrames(2);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    test::TestWorld world;
    AppManager* app = nullptr;
    CardManager* cards = nullptr;
    std::shared_ptr<FakeTower> tower = std::make_shared<FakeTower>();
    std::shared_ptr<HeldMenuPurchase> purchase = std::make_shared<HeldMenuPurchase>();
    std::shared_ptr<CountingQueue> queue = std::make_shared<CountingQueue>();
    std::shared_ptr<FakeResult> result = std::make_shared<FakeResult>();
    StageManager* stage = nullptr;
};

TEST_F(StageManagerTest, StartUpReachesTheLobbyWhoseQueueEnablesTheStartTap) {
    stage = MakeStage();
    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::LOBBY);
    EXPECT_EQ(queue->runs, 1);
    EXPECT_TRUE(stage->CanStart());
}

TEST_F(StageManagerTest, NoneAndMatchGameResultAreNeverSetAndARepeatedStateRunsNoEntry) {
    stage = MakeStage();
    // The raw values 14 and -1 join the two named states; each request must be ignored and leave
    // LOBBY in place.
    for (GAME_STATUS never : {GAME_STATUS::NONE, GAME_STATUS::MATCHGAMERESULT, static_cast<GAME_STATUS>(14),
                              static_cast<GAME_STATUS>(-1)}) {
        stage->SetGameStatus(never);
        EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::LOBBY) << static_cast<int>(never);
    }
    StartMatch();
    const int entries = tower->inMatchEntries;
    stage->SetGameStatus(GAME_STATUS::GAMEPLAY);
    EXPECT_EQ(tower->inMatchEntries, entries);
}

// The start tap's slide ends in GameStart; the card engine deals and sets GAMEPLAY; the pause button pauses only
// from GAMEPLAY.
TEST_F(StageManagerTest, WhoSetsWhichState) {
    stage = MakeStage();
    StartMatch();
    EXPECT_TRUE(cards->_isInGame);
    EXPECT_TRUE(stage->CanGameSave()) << "the deal's end allows saving";
    for (int n = 1; n < kGameStatusCount; ++n) {
        const auto status = static_cast<GAME_STATUS>(n);
        if (status == GAME_STATUS::MATCHGAMERESULT || status == GAME_STATUS::PREPLAY) continue;
        stage->SetGameStatus(status);
        // Read back instead of assuming n, because a request can be refused or the entry can move
        // the stage on. The expectation then rests on the state really reached.
        const GAME_STATUS before = stage->GetGameStatus();
        stage->Neighbours().topBar->OnClickPause(*stage);
        const GAME_STATUS expected = before == GAME_STATUS::GAMEPLAY ? GAME_STATUS::PAUSE : before;
        EXPECT_EQ(stage->GetGameStatus(), expected) << "pause button in " << n;
        // From GAMEPLAY the button opens the pause popup and stops time; both are cleared so the
        // next state starts without them.
        UIPopupBase::Clear();
        AppManager::SetTimeScale(1);
    }
}

TEST_F(StageManagerTest, PauseRepliesByTable) {
    struct Case {
        UIPopupMsg msg;
        int reply;
        int coin;
        bool nextRestaurant;
        GAME_STATUS after;
        bool resultOpened;
        const char* what;
    };
    // Coins and a next restaurant are both needed for the early result: reply 2 with 40 coins
    // gives EALRYRESULT when nextRestaurant is true and LOBBY when it is false, and 0 coins gives
    // LOBBY even when it is true. Reply 3 goes back to GAMEPLAY with the same 40 coins and opens
    // no result.
    const Case cases[] = {
        {UIPopupMsg::Custom, 1, 0, false, GAME_STATUS::GAMEPLAY, false, "resume"},
        {UIPopupMsg::Custom, 2, 0, true, GAME_STATUS::LOBBY, false, "leave without coins"},
        {UIPopupMsg::Custom, 2, 40, false, GAME_STATUS::LOBBY, false, "leave with coins, no next restaurant"},
        {UIPopupMsg::Custom, 2, 40, true, GAME_STATUS::EALRYRESULT, true, "leave with coins"},
        {UIPopupMsg::Custom, 3, 40, true, GAME_STATUS::GAMEPLAY, false, "retry"},
        {UIPopupMsg::Custom, 4, 0, true, GAME_STATUS::GAMEPLAY, false, "new game without coins"},
        {UIPopupMsg::Custom, 4, 40, true, GAME_STATUS::EALRYRESULT, true, "new game with coins"},
        {UIPopupMsg::Custom, 9, 40, true, GAME_STATUS::GAMEPLAY, false, "unknown reply resumes"},
        {UIPopupMsg::Cancel, 0, 40, true, GAME_STATUS::GAMEPLAY, false, "back key resumes"},
    };
    stage = MakeStage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tower->nextRestaurant = c.nextRestaurant;
        // One FakeResult serves the whole table, so the count starts again for each row.
        result->opened = 0;
        StartMatch();
        stage->SetGameCoin(c.coin);
        UIPopupBase* popup = OpenPause();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_TRUE(stage->IsPause());
        CloseAndSettle(popup, c.msg, c.reply);
        EXPECT_EQ(stage->GetGameStatus(), c.after);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_FALSE(stage->IsPause());
        EXPECT_EQ(result->opened > 0, c.resultOpened);
        if (c.after == GAME_STATUS::LOBBY) EXPECT_FALSE(GameSaveData::LoadGamePlayData()) << "a left match stays gone";
        if (result->early) {
            result->early(false);  // the result screen hands the action back
            // Cleared because the next row tests this pointer too; a leftover callback would run
            // again in a row that opened no result.
            result->early = nullptr;
            // The held action finishes what the reply asked for: reply 2 ends in the lobby, reply
            // 4 in a new match.
            const GAME_STATUS expected = c.reply == 2 ? GAME_STATUS::LOBBY : GAME_STATUS::GAMEPLAY;
            EXPECT_TRUE(world.RunUntil([&] { return stage->GetGameStatus() == expected; }, 10));
        }
        // StartMatch begins from the lobby, so rows that end in play are led back there.
        if (stage->GetGameStatus() != GAME_STATUS::LOBBY) stage->SetGameStatus(GAME_STATUS::LOBBY);
        world.RunFrames(2);
    }
}

TEST_F(StageManagerTest, PauseIsRefusedWhileTheNewGamePanelShows) {
    // Overrides just the one question the pause rule asks; everything else keeps the base
    // overlay's behaviour.
    struct PanelOpen : IMatchOverlay {
        bool IsNewGamePanelActive() const override { return true; }
    };
    stage = MakeStage();
    stage->Neighbours().overlay = std::make_shared<PanelOpen>();
    StartMatch();
    EXPECT_EQ(OpenPause(), nullptr);
    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::GAMEPLAY);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(StageManagerTest, BackKeyByState) {
    stage = MakeStage();
    // Lobby: the exit question; Cancel keeps the game, OK quits.
    stage->OnBackKey();
    UIPopupBase* ask = UIPopupBase::CurrentPopup();
    ASSERT_NE(ask, nullptr);
    // Two questions are asked in this test; this Cancel must leave no quit request behind, or the
    // last check would prove nothing.
    CloseAndSettle(ask, UIPopupMsg::Cancel, 0);
    EXPECT_FALSE(world.world().QuitRequested());

    StartMatch();
    ASSERT_FALSE(cards->_isCardProcessing);
    stage->OnBackKey();
    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::PAUSE) << "during play it pauses";
    // With the pause popup up the back key is the popup's: it resumes.
    UIPopupBase* pause = UIPopupBase::GetPopupTagName(StageManager::kPausePopupTag);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->OnKeyBack());
    ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::PopupCount() == 0; }, 100));
    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::GAMEPLAY);

    for (GAME_STATUS quiet : {GAME_STATUS::CARDMOVING, GAME_STATUS::PAUSE, GAME_STATUS::MENU_PURCHASE}) {
        stage->SetGameStatus(quiet);
        // Setting PAUSE may open its popup, which would take the back key itself. It is removed so
        // that OnBackKey meets the bare state.
        UIPopupBase::Clear();
        AppManager::SetTimeScale(1);
        const GAME_STATUS before = stage->GetGameStatus();
        stage->OnBackKey();
        EXPECT_EQ(stage->GetGameStatus(), before);
        EXPECT_EQ(UIPopupBase::PopupCount(), 0);
    }
    stage->SetGameStatus(GAME_STATUS::RESULT);
    world.RunFrames(2);
    stage->OnBackKey();
    EXPECT_EQ(result->escOk, 1) << "on the result screen it confirms";

    stage->SetGameStatus(GAME_STATUS::LOBBY);
    world.RunFrames(2);
    stage->OnBackKey();
    CloseAndSettle(UIPopupBase::CurrentPopup(), UIPopupMsg::Ok, 0);
    EXPECT_TRUE(world.world().QuitRequested()) << "OK on the exit question quits";
}

TEST_F(StageManagerTest, FocusLossDuringPlayStoresAMatchThatANewStartRestores) {
    stage = MakeStage();
    StartMatch();
    PlayMoves(6);
    // The 3.5 seconds start after the moves, since the play clock runs from the first move; at
    // least 3 whole seconds are then on it.
    world.RunSeconds(3.5f);
    // Table, move records and time are copied out now, because the restored match overwrites the
    // card manager's own.
    const klondike::Table table = cards->Table();
    const auto undo = cards->MoveRecords();
    const float seconds = stage->GameTime();
    EXPECT_GE(seconds, 3.0f);
    world.LoseFocus();
    world.RunFrames(1);
    ASSERT_TRUE(GameSaveData::LoadGamePlayData());

    // A new start: a fresh controller finds the record and plays on from it.
    engine::GameObject::Destroy(&stage->gameObject());
    world.RunFrames(1);
    world.ReopenPrefs();
    // The queue is shared by both controllers, so the resumed start is measured against the count
    // reached so far.
    const int lobbyRuns = queue->runs;
    stage = MakeStage();
    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::GAMEPLAY);
    EXPECT_EQ(cards->MoveRecords(), undo);
    EXPECT_EQ(cards->Table().Score(), table.Score());
    EXPECT_EQ(stage->Coin(), table.Score());
    EXPECT_FLOAT_EQ(stage->GameTime(), seconds);
    EXPECT_EQ(queue->runs, lobbyRuns) << "a resumed match skips the lobby";
}

TEST_F(StageManagerTest, FocusLossMidAnimationOrMidDealKeepsTheRecordStoredBefore) {
    stage = MakeStage();
    StartMatch();
    PlayMoves(3);
    world.LoseFocus();
    world.RunFrames(1);
    // Holds the three moves played so far. The draw below would make the stack differ if it were
    // stored.
    const auto before = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(before);
    world.GainFocus();
    world.RunFrames(1);

    cards->SetTableView(std::make_shared<SlowView>());
    cards->AppearCardOne();
    ASSERT_TRUE(cards->_isCardProcessing);
    world.LoseFocus();
    world.RunFrames(1);
    const auto after = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->_moveInfoStack, before->_moveInfoStack) << "a card in flight is never stored";

    // While the deal runs saving is not allowed at all.
    cards->OnMoveAnimationEnd();
    // Sets by hand the two conditions of a running deal: saving switched off and the state at
    // CARDMOVING.
    stage->CanSaveGame(false);
    stage->SetGameStatus(GAME_STATUS::CARDMOVING);
    world.LoseFocus();
    world.RunFrames(1);
    EXPECT_EQ(GameSaveData::LoadGamePlayData()->_moveInfoStack, before->_moveInfoStack);
}

TEST_F(StageManagerTest, TheLobbyEntryLeftRunningDuringMenuPurchaseEnablesNothing) {
    // Set before MakeStage, because the first lobby entry asks the tower during the start-up
    // frames.
    tower->menuBuyable = true;
    app->SetFirstCallLobby(false);
    stage = MakeStage();
    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::MENU_PURCHASE);
    // The check ends after five frames while the state is already MENU_PURCHASE, so the suspended
    // lobby entry resumes in a state that is no longer its own. It may press the next button but
    // must not run the queue.
    ASSERT_TRUE(world.RunUntil([&] { return tower->buyEnded; }, 20));
    world.RunFrames(2);
    EXPECT_EQ(purchase->opened, 1);
    EXPECT_EQ(purchase->nextBtn, 1) << "the sequence still gets its next button";
    EXPECT_FALSE(stage->CanStart()) << "no start tap while the purchase runs";
    EXPECT_EQ(queue->runs, 0);

    // The sequence returns to the lobby: that entry runs the queue, which enables the tap.
    tower->menuBuyable = false;
    stage->SetGameStatus(GAME_STATUS::LOBBY);
    world.RunFrames(1);
    EXPECT_EQ(queue->runs, 1);
    EXPECT_TRUE(stage->CanStart());
}

TEST_F(StageManagerTest, PlayClockCountsWholeSecondsFromTheFirstMoveAndStopsUnderAPopup) {
    stage = MakeStage();
    StartMatch();
    world.RunSeconds(2);
    EXPECT_EQ(stage->GameTime(), 0) << "no move yet";
    PlayMoves(1);
    // Slightly more than two seconds, so that rounding in the summed frame times cannot leave the
    // clock just short of the second tick.
    world.RunSeconds(2.01f);
    EXPECT_EQ(stage->GameSeconds(), 2);
    UIPopupBase* popup = UIPopupBase::Push(UIPopupPrefab::Ok);
    ASSERT_NE(popup, nullptr);
    world.RunSeconds(3);
    EXPECT_EQ(stage->GameSeconds(), 2);
}

TEST_F(StageManagerTest, CoinsNeverFallBelowZeroAndFiveComboStepsCompleteOneRun) {
    stage = MakeStage();
    StartMatch();
    stage->SetGameCoin(30);
    // 30 - 50 would be -20; the balance stops at 0.
    stage->SetAddGameCoin(-50, true);
    EXPECT_EQ(stage->Coin(), 0);
    for (int i = 0; i < 5; ++i) stage->SetAddCombo();
    EXPECT_EQ(stage->Combo(), 0);
    // The fifth step sets the chain from 4 back to 0 and completes a run, which is counted only
    // when the card manager reports combo cards.
    EXPECT_EQ(stage->ComboRun(), cards->ComboCardCount() > 0 ? 1 : 0);
    stage->SetAddCombo();
    EXPECT_EQ(stage->Combo(), 1) << "the chain starts again";
}

// The coins of a match come from the table's score and from a restored match: they stay between 0 and the
// largest int whatever is set or added.
TEST_F(StageManagerTest, MatchCoinsStayBetweenZeroAndTheLargestInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    stage = MakeStage();
    StartMatch();
    struct Case {
        int set;
        int add;
        int coins;
    };
    // Set and add are clamped separately. For {kMin, kMax} the set gives 0 and the add kMax, where
    // a clamp of the plain sum -1 would give 0. {kMax - 1, kMax} would overflow an int and must
    // stop at kMax; {kMax, kMin} sums to -1 and ends at 0.
    for (const auto& [set, add, coins] : std::vector<Case>{
             {-5, 0, 0}, {kMin, 0, 0}, {kMin, kMax, kMax}, {kMax - 1, kMax, kMax}, {kMax, kMin, 0}, {10, 5, 15}}) {
        stage->SetGameCoin(set);
        EXPECT_GE(stage->Coin(), 0) << "set " << set;
        stage->SetAddGameCoin(add, false);
        EXPECT_EQ(stage->Coin(), coins) << "set " << set << ", add " << add;
    }
}

}  // namespace
