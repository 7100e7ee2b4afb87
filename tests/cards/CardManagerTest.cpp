/*
 * Tests the card manager through its public calls and a few open fields, mostly with no view
 * attached, so a draw or drop is complete as soon as the call returns. Deals come from a small
 * text file of seeded deals, which lets a test work out the expected game number and first card
 * from the seed. Tests that need a table normal play would not give save a running match, edit the
 * loaded record and hand it to StartSavedGame. The stored record, the item counts and the loaded
 * tables are shared state, so a test reads the counts before acting and compares against them.
 */
#include "cards/manager/CardManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DealText.h"
#include "NearWin.h"
#include "TestWorld.h"
#include "cards/CardManagerFixture.h"
#include "cards/klondike/Random.h"
#include "cards/klondike/Shuffle.h"
#include "data/app/AppManager.h"
#include "data/saves/CheckedPrefs.h"
#include "data/saves/GameSaveData.h"
#include "data/tables/DataManager.h"
#include "engine/system/Log.h"

namespace {

using test_deals::DealText;
using test_deals::SeededDeal;

using klondike::MoveKind;
using klondike::Pile;

// The same cards in the same places and faces, score and passes (a stored match keeps no foundation-arrival
// counts).
void ExpectSameTable(const klondike::Table& a, const klondike::Table& b) {
    // The fatal checks stop at the first card that differs, so one misplaced card does not print a
    // failure for each card after it. They return from this helper only; the calling test carries
    // on.
    for (int c = 0; c < 52; ++c) {
        ASSERT_EQ(a.Face(c), b.Face(c)) << c;
        ASSERT_EQ(a.ZoneOf(c), b.ZoneOf(c)) << c;
        ASSERT_EQ(a.PileOf(c), b.PileOf(c)) << c;
        ASSERT_EQ(a.HeightOf(c), b.HeightOf(c)) << c;
        ASSERT_EQ(a.IsFaceUp(c), b.IsFaceUp(c)) << c;
    }
    EXPECT_EQ(a.Turned(), b.Turned());
    EXPECT_EQ(a.Score(), b.Score());
    EXPECT_EQ(a.PassOut(), b.PassOut());
    EXPECT_EQ(a.Mode(), b.Mode());
}

// A view whose moves stay in flight until the test lands them.
struct SlowView : ICardTableView {
    // With this true, a draw leaves _isCardProcessing set until the test calls OnMoveAnimationEnd
    // itself.
    bool AnimatesMoves() const override { return true; }
};

// Adds the manager and one deal text for both draw modes, so a test may switch mode before
// GameStart without loading anything again.
class CardManagerTest : public test::CardManagerFixture {
protected:
    void SetUp() override {
        CardManagerFixture::SetUp();
        // A fatal failure in the base SetUp leaves only that function. Without this check the
        // lines below would run with app possibly null.
        if (HasFatalFailure()) return;
        cards = CardManager::Instance();
        // The bad piece takes place 0, so seeds 1, 2 and 3 sit at places 1, 2 and 3 and a place
        // can be used directly as a seed.
        file = "not a deal@" + DealText(SeededDeal(1)) + "@" + DealText(SeededDeal(2)) + "@" + DealText(SeededDeal(3));
        LoadDeals(file);
    }
    // Takes effect at the next GameStart; a match already dealt is not what the tests change with
    // it.
    void SetMode(GameMode mode) { app->UserOption()->game_mode = mode; }
    // The first move the hint would show, else a draw or recycle.
    void PlayOne() {
        // Following the hint first makes the play repeatable for a given deal and fills the undo
        // records with real moves, not only draws.
        if (auto hint = klondike::FindHint(cards->Table())) {
            ASSERT_TRUE(cards->DropCard(hint->card, hint->to));
        } else if (cards->Table().CanDraw()) {
            // The manager has a separate entry point for each draw mode, chosen here by the mode
            // of the table in play, not by the player's option.
            cards->Table().Mode() == klondike::DrawMode::One ? cards->AppearCardOne() : cards->ClickAppearCardThree();
        } else {
            // Reached only with no hint and nothing to draw.
            cards->ResetAppearCard(false);
        }
    }

    // Kept as a member so that a test can load it again beside another text.
    std::string file;
};

TEST_F(CardManagerTest, AFileDealIsNumberedByItsPlaceInTheFileAndNeverRepeats) {
    SetMode(GameMode::One);
    std::set<int> numbers;
    for (int game = 0; game < 3; ++game) {
        cards->GameStart(false);
        // A file deal's number is the file number times 10000 plus its place: file 7, place 2
        // gives 70002, and the subtraction leaves 2.
        const int number = cards->_gameNo - 7 * 10000;
        ASSERT_GE(number, 1) << "piece 0 is not a deal and is skipped";
        ASSERT_LE(number, 3);
        EXPECT_EQ(cards->Table().Face(0), SeededDeal(number)._dataList[0]) << "the deal at that place";
        numbers.insert(number);
    }
    // A set drops duplicates, so three entries after three games prove that no deal came twice.
    EXPECT_EQ(numbers.size(), 3u);
    cards->GameStart(false);
    EXPECT_EQ(cards->_gameNo, CardManager::kRandomGameNo) << "used up: a random deal says so";
}

// A damaged deal file of many bad pieces says so in one line per file, not one per piece, and its good deals
// still play.
TEST_F(CardManagerTest, ADealFileOfBadPiecesLogsOneLine) {
    // One good deal followed by 20000 bad pieces: the good one is at place 0, and the expected
    // count in the log is exactly the number of loop turns.
    std::string damaged = DealText(SeededDeal(1));
    for (int i = 0; i < 20000; ++i) damaged += "@x";
    std::vector<std::string> lines;
    // The sink sees every log line, so it keeps only those that name a deck file. It holds a
    // reference to the local list and must be removed before that list goes away.
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view line) {
        if (line.find("Deck/") != std::string_view::npos) lines.emplace_back(line);
    });
    cards->LoadCompleteDeckTexts(damaged, 7, file, 9, DealText(SeededDeal(99)));
    engine::Log::RemoveSink(sink);
    // Fatal, because the next two checks index into the list.
    ASSERT_EQ(lines.size(), 2u) << "one for each damaged file";
    EXPECT_NE(lines[0].find("Deck/OneCard/7: 20000 piece(s)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Deck/ThreeCard/9: 1 piece(s)"), std::string::npos) << lines[1];
    SetMode(GameMode::One);
    cards->GameStart(false);
    EXPECT_EQ(cards->_gameNo, 7 * 10000) << "the one good deal, at place 0";
}

TEST_F(CardManagerTest, ANewPlayersFirstMatchIsTheTutorialInOneCardDraw) {
    SetMode(GameMode::Three);
    // The fixture has moved the player past the first deals; zero makes the player new again.
    // Three-card draw is chosen above so that the one-card result can only come from the tutorial
    // overriding the option.
    app->UserPlay()->tutorialIndex = 0;
    cards->GameStart(false);
    EXPECT_EQ(cards->_gameNo, CardManager::kTutorialGameNo);
    EXPECT_EQ(cards->Table().Mode(), klondike::DrawMode::One);
    EXPECT_EQ(cards->Table().Face(0), SeededDeal(99)._dataList[0]);
    EXPECT_FALSE(cards->Match()._canGameSave) << "the tutorial match is not stored";
}

TEST_F(CardManagerTest, APresetCounterPastTheTableEndDealsFromTheFiles) {
    DataManager* data = DataManager::Instance();
    ASSERT_NE(data, nullptr);
    ASSERT_GE(data->exportKlondikeEasy.size(), 2u);
    // A table shorter than the hundred preset deals.
    data->exportKlondikeEasy.resize(2);
    // Both lists are cut to the same two rows, so the deal table and its decks still match row by
    // row.
    data->_oneCompleteDeckList.resize(2);
    SetMode(GameMode::One);
    app->UserPlay()->newbie_one = 1;
    cards->GameStart(false);
    // The counter is a zero-based row: 1 picks the second and last row and then moves to 2, which
    // is past the end. The next game therefore falls back to the file and leaves the counter at 2.
    EXPECT_EQ(cards->_gameNo, data->exportKlondikeEasy[1].GameNo) << "the table's last row";
    EXPECT_EQ(app->UserPlay()->newbie_one, 2);
    cards->GameStart(false);
    EXPECT_EQ(cards->_gameNo / 10000, 7) << "past the end: a deal of the file";
    EXPECT_EQ(app->UserPlay()->newbie_one, 2);
    // The rows were cut in the shared data object, so the full tables are loaded back.
    data->LoadKlondikeData();
}

TEST_F(CardManagerTest, MagicSpendsOnlyWhenItFindsACard) {
    cards->GameStart(false);
    const int before = app->UserItem()->magic;
    // A precondition: if the deal offered no magic card, the spend expected below could not
    // happen.
    ASSERT_TRUE(klondike::FindMagic(cards->Table()));
    cards->ClickMagic();
    EXPECT_EQ(app->UserItem()->magic, before - 1);

    // Every card home, the match still in play: the search finds nothing, so nothing is spent.
    GameSaveData record;
    // Starting from a real saved record keeps the fields this test does not care about valid; only
    // the card places and the move history are rewritten.
    ASSERT_TRUE(record.SaveGamePlayData(*cards));
    auto stored = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(stored);
    // The old moves and waste lists describe cards where they no longer lie, so they are emptied
    // before the new places are filled in.
    stored->_moveInfoStack.clear();
    stored->_isMoveOneMoreCard = {0};
    stored->_appearCardList.clear();
    stored->_appear1Card = stored->_appear2Card = -1;
    stored->_appear3Card.clear();
    stored->_currentAppearIndex = 0;
    stored->_cardBaseList.clear();
    stored->_upCardBaseList.clear();
    for (auto& line : stored->_lineCardList) line.clear();
    for (auto& foundation : stored->_resultCardList) foundation.clear();
    const CardSuit suits[] = {CardSuit::SPADE, CardSuit::DIAMOND, CardSuit::CLOVER, CardSuit::HEART};
    // Thirteen cards to a suit: card 17 has 17 / 13 = 1 and 17 % 13 + 1 = 5, the five of diamonds
    // on foundation 1. Counting upwards pushes each Ace first and leaves the King on top.
    for (int card = 0; card < 52; ++card) {
        auto& info = stored->_wholeCardInfo[card];
        info._poolName = static_cast<POOL_NAME>(suits[card / 13]);
        info._cardNum = card % 13 + 1;
        info._status = CARD_STATUS::FRONT;
        info._parentCardIndex = -1;
        stored->_resultCardList[card / 13].push_back(card);
        stored->_upCardBaseList.push_back(card);
    }
    stored->_gameClear = false;
    ASSERT_TRUE(cards->StartSavedGame(*stored));
    // The match must still be in play, or the tap below could be refused for being over and not
    // for finding no card.
    ASSERT_EQ(cards->Match().GetGameStatus(), IMatchController::kGAMEPLAY);
    ASSERT_FALSE(klondike::FindMagic(cards->Table()));
    cards->ClickMagic();
    EXPECT_EQ(app->UserItem()->magic, before - 1);
    EXPECT_TRUE(cards->MoveRecords().empty());
}

TEST_F(CardManagerTest, UndoAndItemsWaitWhileACardIsHeld) {
    cards->GameStart(false);
    cards->AppearCardOne();
    const int undos = app->UserItem()->undo;
    // Any index other than -1 counts as a held card.
    cards->SetClickCardIndex(5);
    cards->ClickUndo();
    cards->ClickHint();
    cards->ClickMagic();
    cards->ClickShuffle();
    // The single record is the draw made before the card was picked up, so the undo tap took
    // nothing back.
    EXPECT_EQ(cards->MoveRecords().size(), 1u);
    EXPECT_EQ(app->UserItem()->undo, undos);
    // Three items at five each: the sum stays 15 only if none was spent.
    EXPECT_EQ(app->UserItem()->hint + app->UserItem()->magic + app->UserItem()->shuffle, 15);
    cards->SetClickCardIndex(-1);
    cards->ClickUndo();
    EXPECT_TRUE(cards->MoveRecords().empty());
    EXPECT_EQ(app->UserItem()->undo, undos - 1);
}

// The items store their table with their spend; a card still settling into the waste leaves a table that cannot be
// stored yet, so the tap spends nothing and changes nothing.
TEST_F(CardManagerTest, ItemsThatStoreTheTableWaitWhileACardSettles) {
    cards->GameStart(false);
    cards->AppearCardOne();
    // Rules out a match that is never stored, so the refusals below come from the settling card.
    ASSERT_TRUE(cards->Match()._canGameSave);
    struct Tap {
        const char* name;
        std::function<void()> tap;
        std::function<int()> count;
    };
    const Tap taps[] = {
        {"shuffle", [&] { cards->ClickShuffle(); }, [&] { return app->UserItem()->shuffle; }},
        {"magic", [&] { cards->ClickMagic(); }, [&] { return app->UserItem()->magic; }},
        {"undo", [&] { cards->ClickUndo(); }, [&] { return app->UserItem()->undo; }},
    };
    // Each accepted tap changes the table for the next one, so the table and the count are read
    // afresh on every turn.
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.name);
        const klondike::Table before = cards->Table();
        const int have = t.count();
        cards->_isCardPushPullCount = 1;
        t.tap();
        EXPECT_EQ(t.count(), have) << "nothing spent";
        EXPECT_EQ(cards->Table(), before) << "nothing changed";
        cards->_isCardPushPullCount = 0;
        // The same tap on the same table now works, which shows that the counter alone held it
        // back.
        t.tap();
        EXPECT_EQ(t.count(), have - 1) << "at rest the tap spends";
    }
}

TEST_F(CardManagerTest, UndoOfAMagicCardFromTheHiddenStockLowersThePassCount) {
    cards->GameStart(false);
    // Play until the magic card lies in the hidden stock.
    for (int i = 0; i < 200; ++i) {
        // Zone TOP also holds the open waste, so the card must be face down as well. The loop is
        // bounded, and the assertion after it fails if no such position turned up.
        const auto magic = klondike::FindMagic(cards->Table());
        if (magic && cards->Table().ZoneOf(magic->card) == klondike::Zone::TOP && !cards->Table().IsFaceUp(magic->card))
            break;
        PlayOne();
    }
    const auto magic = klondike::FindMagic(cards->Table());
    ASSERT_TRUE(magic && !cards->Table().IsFaceUp(magic->card));
    // The last entry is the count for the current pass; magic adds one to it and undo has to take
    // that one back.
    const int before = cards->IsMoveOneMoreCard().back();
    cards->ClickMagic();
    EXPECT_EQ(cards->IsMoveOneMoreCard().back(), before + 1);
    cards->ClickUndo();
    EXPECT_EQ(cards->IsMoveOneMoreCard().back(), before);
}

TEST_F(CardManagerTest, ASaveAskedForMidAnimationKeepsTheStoredRecord) {
    cards->GameStart(false);
    GameSaveData first;
    ASSERT_TRUE(first.SaveGamePlayData(*cards));
    auto view = std::make_shared<SlowView>();
    cards->SetTableView(view);
    cards->AppearCardOne();
    // Shows that the draw really is in flight; otherwise the refused save below would have another
    // cause.
    ASSERT_TRUE(cards->_isCardProcessing);
    GameSaveData mid;
    EXPECT_FALSE(mid.SaveGamePlayData(*cards));
    const auto stored = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(stored);
    // The first save was made before any move. An empty move list therefore means the refused save
    // did not overwrite it.
    EXPECT_TRUE(stored->_moveInfoStack.empty()) << "the record before the draw stays";
    cards->OnMoveAnimationEnd();
    EXPECT_TRUE(mid.SaveGamePlayData(*cards));
}

TEST_F(CardManagerTest, ARestoredMatchContinuesWithTheSameTableScoreAndUndo) {
    for (const GameMode mode : {GameMode::One, GameMode::Three}) {
        SetMode(mode);
        cards->GameStart(false);
        for (int i = 0; i < 60; ++i) PlayOne();
        GameSaveData saved;
        ASSERT_TRUE(saved.SaveGamePlayData(*cards));
        // The table and the undo records are copied, since the manager's own are replaced by the
        // next deal.
        const klondike::Table table = cards->Table();
        const auto undo = cards->MoveRecords();
        auto stored = GameSaveData::LoadGamePlayData();
        ASSERT_TRUE(stored);
        stored->_canUndoCount = 3;  // whatever in-flight counts the record holds
        stored->_appearThreeCardCount = 2;
        // Dealing another match in the other mode first means that whatever matches afterwards
        // came from the record and was not left over in the manager.
        SetMode(mode == GameMode::One ? GameMode::Three : GameMode::One);
        cards->GameStart(false);
        ASSERT_TRUE(cards->StartSavedGame(*stored));
        ExpectSameTable(cards->Table(), table);
        EXPECT_EQ(cards->MoveRecords(), undo);
        EXPECT_EQ(app->UserOption()->game_mode, mode) << "the saved draw mode";
        // The record was given 3 and 2, but no animation is running after a restore to count them
        // down, so both must start at zero.
        EXPECT_EQ(cards->_canUndoCount, 0);
        EXPECT_EQ(cards->_appearThreeCardCount, 0);
        EXPECT_FALSE(cards->_isCardProcessing);
        // Undo everything: the deal comes back.
        app->UserItem()->undo = 1000;
        while (!cards->MoveRecords().empty()) cards->ClickUndo();
        // The seven lines take 1 + 2 + ... + 7 = 28 cards, which leaves 52 - 28 = 24 in the hidden
        // stock of a fresh deal. The large undo count above keeps the loop from running out before
        // the records do.
        EXPECT_EQ(cards->Table().HiddenStockCount(), 24);
    }
}

TEST_F(CardManagerTest, AnInconsistentRecordIsKeptAsideAndNothingIsDealt) {
    cards->GameStart(false);
    GameSaveData saved;
    ASSERT_TRUE(saved.SaveGamePlayData(*cards));
    auto stored = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(stored);
    std::swap(stored->_lineCardList[6].back(), stored->_lineCardList[6].front());  // a hidden card on top
    EXPECT_FALSE(cards->StartSavedGame(*stored));
    // The bad record is gone from its own name, so it cannot be offered again, yet its content is
    // still there under the first aside name.
    EXPECT_FALSE(GameSaveData::LoadGamePlayData());
    EXPECT_TRUE(CheckedPrefs::HasKey(CheckedPrefs::AsideName(GameSaveData::_saveFileName, 1)));
    EXPECT_FALSE(cards->_isInGame);
}

TEST_F(CardManagerTest, ATableWhoseAutoCompleteWouldStallIsNotRestored) {
    // Every card face up, each suit a line from its Ace at the bottom to its King on top: no card could go up, and
    // no game lays a line so. A stored match that says so is damaged.
    GameSaveData record;
    cards->GameStart(false);
    ASSERT_TRUE(record.SaveGamePlayData(*cards));
    auto stored = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(stored);
    stored->_moveInfoStack.clear();
    stored->_appearCardList.clear();
    stored->_appear1Card = stored->_appear2Card = -1;
    stored->_appear3Card.clear();
    stored->_currentAppearIndex = 0;
    stored->_cardBaseList.clear();
    for (auto& line : stored->_lineCardList) line.clear();
    const CardSuit suits[] = {CardSuit::SPADE, CardSuit::DIAMOND, CardSuit::CLOVER, CardSuit::HEART};
    for (int card = 0; card < 52; ++card) {
        auto& info = stored->_wholeCardInfo[card];
        info._poolName = static_cast<POOL_NAME>(suits[card / 13]);
        info._cardNum = card % 13 + 1;
        info._status = CARD_STATUS::FRONT;
        info._parentCardIndex = card % 13 == 0 ? -1 : card - 1;  // the record's stacks must hold together
        stored->_lineCardList[card / 13].push_back(card);
        stored->_cardBaseList.push_back(card);
    }
    EXPECT_FALSE(cards->StartSavedGame(*stored));
    EXPECT_FALSE(cards->_isInGame);
    EXPECT_FALSE(cards->_isAutoCompleteBtnOn) << "no auto-complete is offered";
    EXPECT_FALSE(GameSaveData::LoadGamePlayData());
}

TEST_F(CardManagerTest, AcceptedAutoCompleteWinsAndHandsOverToTheResult) {
    SetMode(GameMode::One);
    cards->GameStart(false);
    test::WinNow(*cards);
    // A fatal failure inside WinNow returns only from that helper, so the test has to stop here
    // itself.
    if (HasFatalFailure()) return;
    world.RunFrames(2);
    EXPECT_TRUE(cards->Table().IsWon());
    EXPECT_EQ(cards->Match().GetGameStatus(), IMatchController::kRESULT);
    // Fatal, because the next line reads through it.
    ASSERT_TRUE(cards->PendingGameLog());
    EXPECT_TRUE(cards->PendingGameLog()->game_win);
}

// Either answer to the auto-complete offer ends the balloon's part in the match.
TEST_F(CardManagerTest, EitherAnswerToTheAutoCompleteOfferStopsTheAdBalloon) {
    struct CountingSurroundings : ICardMatchSurroundings {
        void StopAdsBalloon() override { ++stops; }
        int stops = 0;
    };
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "ok" : "cancel");
        // A new counter for each answer, so the expected count is one both times.
        auto surroundings = std::make_shared<CountingSurroundings>();
        cards->SetSurroundings(surroundings);
        cards->GameStart(false);
        if (ok)
            cards->OkAutoComplete();
        else
            cards->NoAutoComplete();
        EXPECT_EQ(surroundings->stops, 1);
        world.RunFrames(2);
    }
    // Detaches the test's own object from the manager before the test ends.
    cards->SetSurroundings(nullptr);
}

}  // namespace
