/*
 * Checks what the card manager does around the moves themselves: daily missions, bonus flags, play
 * counts and events, the interstitial before a deal, stored moves, the clear shortcut and the
 * searches for possible moves. Each test starts from a woken manager with three seeded deals
 * loaded and a fake attribution service that records what is sent. The tests then set user data or
 * load a built deal, call the manager directly, and read its fields, its table or the mission
 * progress. Platform services are shared by the whole process, so each test's fakes are taken out
 * again at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "DealText.h"
#include "TestWorld.h"
#include "cards/CardManagerFixture.h"
#include "cards/CardMoveInfo.h"
#include "cards/klondike/Random.h"
#include "cards/klondike/Shuffle.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserEventRecords.h"
#include "engine/system/Log.h"
#include "engine/timing/Clock.h"
#include "engine/timing/Time.h"
#include "platform/Advertising.h"
#include "platform/Attribution.h"
#include "platform/Reachability.h"
#include "services/AdsManager.h"

namespace {

using test_deals::DealText;
using test_deals::SeededDeal;

// The deal indices of the seven line tops (row c on column c).
constexpr int kTops[7] = {0, 7, 13, 18, 22, 25, 27};

// A deal whose line tops are black Kings to Tens (none fits on another, no Ace), whose red Queens to Nines hide in
// the lines, and whose stock holds nothing that fits on a top.
CompleteCardDeckList NoMoveDeal() {
    // Listed in line order, so tops[c] lands on deal place kTops[c]. All seven are black, so none
    // can be laid on another.
    const CompleteCardInfo tops[7] = {{CardSuit::SPADE, 13},  {CardSuit::CLOVER, 13}, {CardSuit::SPADE, 12},
                                      {CardSuit::CLOVER, 12}, {CardSuit::SPADE, 11},  {CardSuit::CLOVER, 11},
                                      {CardSuit::SPADE, 10}};
    std::vector<CompleteCardInfo> hidden, stock;
    for (CardSuit suit : {CardSuit::SPADE, CardSuit::DIAMOND, CardSuit::CLOVER, CardSuit::HEART}) {
        for (int rank = 1; rank <= 13; ++rank) {
            const CompleteCardInfo card{suit, rank};
            if (std::find(std::begin(tops), std::end(tops), card) != std::end(tops)) continue;
            // A red Queen fits a black King, and so on down to a red Nine on the black Ten. These
            // eight cards must stay out of the stock and off the line tops, or the deal would have
            // a move.
            const bool fitsATop = IsRedSuit(suit) && rank >= 9 && rank <= 12;
            (fitsATop ? hidden : stock).push_back(card);
        }
    }
    CompleteCardDeckList deal;
    std::size_t h = 0, s = 0;
    for (int i = 0; i < 28; ++i) {
        const int* top = std::find(std::begin(kTops), std::end(kTops), i);
        if (top != std::end(kTops)) {
            deal._dataList[i] = tops[top - kTops];
        } else if (h < hidden.size()) {
            // The lines have 28 - 7 = 21 covered places. The eight fitting cards take the first of
            // them and 13 others fill the rest, which leaves exactly 24 of the 37 other cards for
            // the stock.
            deal._dataList[i] = hidden[h++];
        } else {
            deal._dataList[i] = stock[s++];
        }
    }
    // Places 28 to 51 are the stock, and 51 is its top card, the first to be drawn.
    for (int i = 28; i < 52; ++i) deal._dataList[i] = stock[s++];
    return deal;
}

// Swaps the cards at two deal places.
CompleteCardDeckList Swapped(CompleteCardDeckList deal, int a, int b) {
    std::swap(deal._dataList[a], deal._dataList[b]);
    return deal;
}

// Gives -1 for a card that is not in the deal. Callers use the result as an index unchecked, which
// holds because NoMoveDeal places all 52 cards.
int PlaceOf(const CompleteCardDeckList& deal, CompleteCardInfo card) {
    for (int i = 0; i < 52; ++i)
        if (deal._dataList[i] == card) return i;
    return -1;
}

class CardManagerExtrasTest : public test::CardManagerFixture {
protected:
    void SetUp() override {
        CardManagerFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        app->UserOption()->game_mode = GameMode::One;
        cards = CardManager::Instance();
        cards->CardManagerAwake();
        // The text carries three deals joined by "@".
        LoadDeals(DealText(SeededDeal(1)) + "@" + DealText(SeededDeal(2)) + "@" + DealText(SeededDeal(3)));
        attribution = std::make_shared<platform::FakeAttribution>();
        platform::Attribution::SetCurrent(attribution);
        // Events are named by their number, which is why the tests look for names such as "160".
        AppServices::SetAttributionEventNames([](APPSFLYER_EVENT e) { return std::to_string(int(e)); });
    }
    // The fakes and the event namer are dropped before the base fixture is torn down, so none of
    // them reaches the next test.
    void TearDown() override {
        platform::Attribution::SetCurrent(nullptr);
        platform::Reachability::SetCurrent(nullptr);
        platform::Advertising::SetCurrent(nullptr);
        AppServices::Reset();
        CardManagerFixture::TearDown();
    }

    UserDailyMissionData& Daily() { return *app->UserDailyMission(); }
    // The target of 100 is far above what these tests count, so no mission is completed along the
    // way.
    void Activate(DAILY_MISSION kind) {
        Daily().Active(kind) = true;
        Daily().Target(kind) = 100;
        Daily().Progress(kind) = 0;
    }
    bool Sent(const std::string& name) const {
        for (const auto& e : attribution->sent)
            if (e.name == name) return true;
        return false;
    }
    engine::Ticks NowLocal() const { return engine::Clock::Current().NowLocal(); }

    std::shared_ptr<platform::FakeAttribution> attribution;
};

TEST_F(CardManagerExtrasTest, DealsCountTheirDailyMissionsAndOnlyARealDeckChange) {
    for (auto kind : {DAILY_MISSION::GAMEPLAY, DAILY_MISSION::PLAY_1CARD, DAILY_MISSION::PLAY_3CARD,
                      DAILY_MISSION::CHANGE_CARDDECK})
        Activate(kind);
    // Steps are given relative to the equipped deck, so the test does not depend on which deck the
    // user data starts with.
    const int deck = app->UserItem()->currentCardDeck;
    struct Step {
        const char* what;
        GameMode mode;
        int deck;
        int plays, one, three, deckChanges;
    };
    // The expected numbers are running totals over one manager, so the steps depend on their
    // order. The new deck of the third step counts once, and the fourth step keeps that deck and
    // leaves the total at 1.
    for (const Step& s : std::initializer_list<Step>{
             {"the run's first deal, deck unchanged", GameMode::One, deck, 1, 1, 0, 0},
             {"a three-card deal", GameMode::Three, deck, 2, 1, 1, 0},
             {"a retry with a new deck", GameMode::Three, deck + 1, 3, 1, 2, 1},
             {"the same deck again", GameMode::One, deck + 1, 4, 2, 2, 1},
         }) {
        app->UserOption()->game_mode = s.mode;
        app->UserItem()->currentCardDeck = s.deck;
        // The wording of the step selects the call: a text that begins with "a retry" goes through
        // ReTry, so rewording it would change what is tested.
        if (std::string(s.what).starts_with("a retry"))
            cards->ReTry();
        else
            cards->GameStart(false);
        EXPECT_EQ(Daily().Progress(DAILY_MISSION::GAMEPLAY), s.plays) << s.what;
        EXPECT_EQ(Daily().Progress(DAILY_MISSION::PLAY_1CARD), s.one) << s.what;
        EXPECT_EQ(Daily().Progress(DAILY_MISSION::PLAY_3CARD), s.three) << s.what;
        EXPECT_EQ(Daily().Progress(DAILY_MISSION::CHANGE_CARDDECK), s.deckChanges) << s.what;
    }
}

TEST_F(CardManagerExtrasTest, ATableChangeCountsOnceAndNeverOnARestart) {
    Activate(DAILY_MISSION::TABLE_CHANGE);
    const int table = app->UserItem()->currentTable;
    cards->GameStart(false);
    EXPECT_EQ(Daily().Progress(DAILY_MISSION::TABLE_CHANGE), 0) << "the equipped table at wiring";
    app->UserItem()->currentTable = table + 1;
    // With true the changed table is neither counted nor taken up. The old id stays in
    // _currentTableId, so the change is still there for the next start with false to find.
    cards->GameStart(true);
    EXPECT_EQ(Daily().Progress(DAILY_MISSION::TABLE_CHANGE), 0) << "a new game asked for in play";
    EXPECT_EQ(cards->_currentTableId, table);
    cards->GameStart(false);
    // The second start finds the table already taken up, so the total must stay at 1.
    cards->GameStart(false);
    EXPECT_EQ(Daily().Progress(DAILY_MISSION::TABLE_CHANGE), 1);
    EXPECT_EQ(cards->_currentTableId, table + 1);
}

TEST_F(CardManagerExtrasTest, TheBonusFlagsAreTakenAtEachDealAndRetry) {
    // All three bonuses end ten hours from now, well beyond the length of the test.
    const engine::Ticks later = NowLocal() + 10 * engine::kTicksPerHour;
    app->UserItem()->_spinPointDoubleTime = later;
    app->UserResManager()->pointUpTime = later;
    UserLuckyCardData& lucky = *app->UserLuckyCard();
    lucky.finishTime = later;
    // The lucky bonus also needs the lucky card to be the equipped deck, which is the condition
    // the second half breaks.
    lucky.cardID = app->UserItem()->currentCardDeck;
    lucky.luckyItem = LUCKY_CARD_ITEM::Coin;
    lucky.itemCount = 3;
    cards->GameStart(false);
    EXPECT_TRUE(cards->_isCoinDoubleBonus);
    EXPECT_TRUE(cards->_isResManagerBonous);
    EXPECT_TRUE(cards->_isLuckyBonus);
    EXPECT_EQ(cards->_luckyBonusCount, 3);
    EXPECT_EQ(cards->_luckyBonusKind, LUCKY_CARD_ITEM::Coin);

    // Two bonuses are ended by their times, but the lucky one keeps its finish time, so only its
    // card id can switch it off. The retry has to judge all three afresh instead of keeping the
    // flags of the last deal.
    app->UserItem()->_spinPointDoubleTime = 0;
    app->UserResManager()->pointUpTime = 0;
    lucky.cardID = app->UserItem()->currentCardDeck + 1;  // another deck is the lucky one
    cards->ReTry();
    EXPECT_FALSE(cards->_isCoinDoubleBonus);
    EXPECT_FALSE(cards->_isResManagerBonous);
    EXPECT_FALSE(cards->_isLuckyBonus);
}

TEST_F(CardManagerExtrasTest, EveryStartCountsAPlayAndRetryAndRestartSendTheirEvents) {
    cards->GameStart(false);
    // The first start is the baseline, so plays counted earlier do not matter.
    const int plays = app->UserAppsFlyerEvent()->playCount;
    EXPECT_GE(plays, 1);
    int expected = plays;
    for (const bool retry : {true, false}) {
        // Cleared each round, so an event sent by the retry cannot pass for the restart's.
        attribution->sent.clear();
        retry ? cards->ReTry() : cards->ReStart();
        // The expected count goes up inside the check, by one for each call; EXPECT_EQ evaluates
        // its arguments once.
        EXPECT_EQ(app->UserAppsFlyerEvent()->playCount, ++expected) << retry;
        EXPECT_TRUE(Sent(retry ? "160" : "161")) << retry;
    }
}

TEST_F(CardManagerExtrasTest, UndoAndEachItemCountTheirDailyMission) {
    for (auto kind :
         {DAILY_MISSION::UNDO_USE, DAILY_MISSION::HINT_USE, DAILY_MISSION::SHUFFLE_USE, DAILY_MISSION::MAGIC_USE})
        Activate(kind);
    cards->GameStart(false);
    // The draw gives the undo something to take back.
    cards->AppearCardOne();
    // The undo has to come first, because the shuffle empties the undo stack.
    const std::pair<std::function<void()>, DAILY_MISSION> uses[] = {
        {[&] { cards->ClickUndo(); }, DAILY_MISSION::UNDO_USE},
        {[&] { cards->ClickShuffle(); }, DAILY_MISSION::SHUFFLE_USE},
        {[&] { cards->ClickMagic(); }, DAILY_MISSION::MAGIC_USE},
    };
    for (const auto& [use, kind] : uses) {
        use();
        EXPECT_EQ(Daily().Progress(kind), 1) << int(kind);
    }
    // The hint needs a move to show; a table with none spends nothing and counts nothing.
    for (int i = 0; i < 30 && !klondike::FindHint(cards->Table()); ++i) cards->AppearCardOne();
    // Asked before ClickHint, on the table the hint will see. The loop above may end without a
    // move, and the expected count then is 0.
    const bool found = klondike::FindHint(cards->Table()).has_value();
    cards->ClickHint();
    EXPECT_EQ(Daily().Progress(DAILY_MISSION::HINT_USE), found ? 1 : 0);
}

TEST_F(CardManagerExtrasTest, TheInterstitialComesBeforeTheDealWhenDue) {
    auto reach = std::make_shared<platform::FakeReachability>();
    auto ads = std::make_shared<platform::FakeAdvertising>();
    platform::Reachability::SetCurrent(reach);
    platform::Advertising::SetCurrent(ads);
    // The ads manager judges the interstitial: started, and long past its gap since start-up.
    AdsManager* manager = AdsManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->AdsManagerInit();
    world.RunFrames(1);
    // Puts the start of the gap 100 seconds into the past, so the time since the last interstitial
    // cannot hold it back.
    manager->_fullBannerDelay = engine::Time::time() - 100;
    struct Case {
        const char* what;
        bool online, ready;
        int framesUndealt;  // frames after the start with no deal yet (-1: dealt in the same call)
        int countAfter;     // _checkGameCountForFullBanner once dealt, from 100 before
    };
    for (const Case& c : std::initializer_list<Case>{
             {"offline: nothing counted, dealt at once", false, true, -1, 100},
             {"due but none ready: a frame later, the count stays", true, false, 0, 101},
             {"shown: dealt when it closes, the count starts over", true, true, 40, 0},
         }) {
        reach->reachable = c.online;
        ads->fullBannerReady = c.ready;
        cards->_checkGameCountForFullBanner = 100;
        // Cleared before the start, so that _isInGame turning true is the sign that the deal has
        // been made.
        cards->SetIsIngame(false);
        cards->GameStart(false);
        if (c.framesUndealt < 0) {
            EXPECT_TRUE(cards->_isInGame) << c.what;
        } else {
            EXPECT_FALSE(cards->_isInGame) << c.what;
            // With 0 no frame runs here, so that case only shows that the deal was not made within
            // the call. With 40 the deal has to stay away for as long as the interstitial is open.
            world.RunFrames(c.framesUndealt);
            EXPECT_FALSE(cards->_isInGame) << c.what;
            // Closes the fake interstitial. The deal must follow within the limit given to
            // RunUntil.
            ads->fullBannerShow = false;
            EXPECT_TRUE(world.RunUntil([&] { return cards->_isInGame; }, 60)) << c.what;
        }
        EXPECT_EQ(cards->_checkGameCountForFullBanner, c.countAfter) << c.what;
    }
}

TEST_F(CardManagerExtrasTest, AStoredMoveIsTakenOnlyWhenItIsTheTablesNewestMoveMissingFromTheStack) {
    cards->GameStart(false);
    // A move between lines, then a shuffle, which empties the undo stack.
    std::optional<klondike::MoveRecord> moved;
    // Plays hint after hint, drawing or recycling when there is none, until a move goes from one
    // line to another. The limit of 300 ends the search on a deal that never offers one.
    for (int i = 0; i < 300 && !moved; ++i) {
        const auto hint = klondike::FindHint(cards->Table());
        if (!hint) {
            cards->Table().CanDraw() ? cards->AppearCardOne() : cards->ResetAppearCard(false);
            continue;
        }
        // Worked out before the drop, because afterwards ZoneOf would give the card's new place.
        const bool lineToLine =
            cards->Table().ZoneOf(hint->card) == klondike::Zone::BOTTOM && hint->to.zone == klondike::Zone::BOTTOM;
        ASSERT_TRUE(cards->DropCard(hint->card, hint->to));
        if (lineToLine) moved = cards->MoveRecords().back();
    }
    ASSERT_TRUE(moved) << "no line-to-line move in 300 steps";
    std::vector<MOVE_INFO> stored;
    card_move_info::Append(*moved, cards->Table().Mode(), stored);
    // Takes the last entry that Append made from the record.
    const MOVE_INFO info = stored.back();
    EXPECT_FALSE(cards->SetMoveInfo(info)) << "already on the stack";

    if (cards->Table().StockListSize() > 0) {
        // The shuffle drops the record but leaves the moved card where the move put it, which is
        // the state in which a stored move may be taken.
        cards->ClickShuffle();
        ASSERT_TRUE(cards->MoveRecords().empty());
    }
    MOVE_INFO elsewhere = info;
    // Still a valid card index, wrapping from 51 to 0, but of a card that did not make the move.
    elsewhere._myIndex = (info._myIndex + 1) % 52;
    MOVE_INFO unreadable = info;
    // Outside the card indices 0 to 51.
    unreadable._myIndex = 60;
    EXPECT_FALSE(cards->SetMoveInfo(elsewhere)) << "that card did not make this move";
    EXPECT_FALSE(cards->SetMoveInfo(unreadable));
    EXPECT_TRUE(cards->MoveRecords().empty());

    const int moves = cards->_moveCount;
    // The overload that takes the fields one by one has to accept the same move that is refused
    // while its record is still on the stack.
    EXPECT_TRUE(cards->SetMoveInfo(info._myIndex, info._preIndex, info._resultIndex, info._depth, info._parentIsBack,
                                   info._gameKindThree_PreIndex, info._coin, info._status, info._position,
                                   info._lineIndex, info._preResultCount));
    EXPECT_EQ(cards->_moveCount, moves + 1);
    ASSERT_EQ(cards->MoveRecords().size(), 1u);
    // Undoing shows that the rebuilt record is complete: the card has to return to the zone and
    // line noted when the move was first made.
    cards->ClickUndo();
    EXPECT_EQ(cards->Table().ZoneOf(moved->card), moved->zone);
    EXPECT_EQ(cards->Table().PileOf(moved->card), moved->line) << "taken back to where it came from";
}

TEST_F(CardManagerExtrasTest, TheClearShortcutLaysEverySuitOnItsFoundation) {
    cards->GameStart(false);
    cards->AppearCardOne();
    cards->SetIsIngame(false);
    // A copy, not a reference, or the comparison below would hold the table against itself.
    const klondike::Table before = cards->Table();
    cards->SetClearCard();
    EXPECT_TRUE(cards->Table() == before) << "only during a match";

    cards->SetIsIngame(true);
    cards->SetClearCard();
    ASSERT_TRUE(cards->Table().IsWon());
    const CardSuit suits[4] = {CardSuit::SPADE, CardSuit::DIAMOND, CardSuit::CLOVER, CardSuit::HEART};
    // The first card of each foundation shows its suit, so this fixes which suit goes on which
    // foundation as well as the win.
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(cards->Table().Face(cards->Table().FoundationCard(f, 0))._poolName, suits[f]) << f;
    EXPECT_TRUE(cards->MoveRecords().empty()) << "no move leads there";

    // Ends the match from the won table: play is off and the status goes to the result.
    cards->CheatComplete();
    EXPECT_FALSE(cards->_isInGame);
    EXPECT_EQ(cards->Match().GetGameStatus(), IMatchController::kRESULT);
}

TEST_F(CardManagerExtrasTest, APossibleMoveIsAnAceATopOntoATopOrAStockCardThePassShows) {
    // Each case below is this deal with at most one pair of cards swapped, so a changed answer
    // comes from that swap alone.
    const CompleteCardDeckList none = NoMoveDeal();
    const int heartNine = PlaceOf(none, {CardSuit::HEART, 9});  // fits on the spade Ten, line 6's top
    const int aceOfSpades = PlaceOf(none, {CardSuit::SPADE, 1});
    struct Case {
        const char* what;
        CompleteCardDeckList deal;
        GameMode mode;
        bool possible;
    };
    // A three-card pass shows every third card from the top: places 49, 46, 43 and so on down to
    // 28. The Nine at 28 + 21 = 49 is therefore reached, while at 28 + 5 = 33 it stays under
    // others. One-card mode reaches both.
    for (const Case& c : std::initializer_list<Case>{
             {"nothing moves", none, GameMode::One, false},
             {"an Ace on top", Swapped(none, kTops[3], aceOfSpades), GameMode::One, true},
             {"a red Nine on top, onto the Ten", Swapped(none, kTops[2], heartNine), GameMode::One, true},
             {"one-card: any stock card", Swapped(none, 28 + 5, heartNine), GameMode::One, true},
             {"three-card: a card no pass shows", Swapped(none, 28 + 5, heartNine), GameMode::Three, false},
             {"three-card: the third from the top", Swapped(none, 28 + 21, heartNine), GameMode::Three, true},
         }) {
        LoadDeals(DealText(c.deal));
        app->UserOption()->game_mode = c.mode;
        cards->GameStart(false);
        // Stops the case if the loaded deal is not the one on the table, since the answer would
        // then say nothing about it.
        ASSERT_EQ(cards->Table().Face(0), c.deal._dataList[0]) << c.what;
        EXPECT_EQ(cards->CardCompletePossible(), c.possible) << c.what;
    }
}

TEST_F(CardManagerExtrasTest, TheChangeSearchesFindTheFirstCardLinesFirst) {
    LoadDeals(DealText(NoMoveDeal()));
    cards->GameStart(false);
    EXPECT_EQ(cards->GetChangeCard_OneMinus(13, POOL_NAME::HEART), 0) << "the spade King, line 0";
    EXPECT_EQ(cards->GetChangeCard_UpNumbe(13, POOL_NAME::CLOVER), kTops[1]);
    // No card has rank 14, and a search that finds nothing gives -1.
    EXPECT_EQ(cards->GetChangeCard_UpNumber(14), -1);
    // Index 0 is the spade King, so with it listed the search has to go on to the clover King at
    // 7.
    cards->_changeIndex = {0};
    EXPECT_EQ(cards->GetChangeCard_UpNumber(13), kTops[1]) << "an index in the list is passed over";
}

}  // namespace
