/*
 * Tests how a running card match is stored as a checked preference entry and resumed later. A
 * table source supplies a dealt table and its counters, SaveGamePlayData gathers them into a
 * record and stores it, and LoadGamePlayData reads the entry back and validates it. Bad entries
 * are made by editing the stored text or by serializing a changed record; each must load as no
 * match and move to a numbered name beside the original. The forged records start from the same
 * deal, so that deal has to satisfy every rule of the loader, or those cases would be refused for
 * the wrong reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "data/remote/RemoteConfigFixture.h"
#include "data/saves/CheckedPrefs.h"
#include "data/saves/GameSaveData.h"
#include "data/saves/MatchLimits.h"
#include "engine/system/PlayerPrefs.h"
#include "framework/serial/ConvertData.h"
#include "framework/serial/CryptUtil.h"

namespace {

constexpr std::string_view kEntry = GameSaveData::_saveFileName;
constexpr int kIntMax = std::numeric_limits<int>::max();

// A dealt table as the card engine would hand it over: columns of 1 to 7 cards, the other 24 in the stock and one
// of them drawn onto the waste.
void FillDealtTable(GameSaveData& record) {
    // Indexes 0 to 51 give 13 cards to a suit, with ranks from 1: index 14 is rank 2 of the second
    // suit. This needs the four suits to follow each other in POOL_NAME, starting at SPADE. A
    // parent of -1 means that the card lies on no other card.
    const auto card = [](int index) {
        SAVE_CARD_INFO c;
        c._index = index;
        c._isActive = true;
        c._cardNum = 1 + index % 13;
        c._poolName = static_cast<POOL_NAME>(static_cast<int>(POOL_NAME::SPADE) + index / 13);
        c._depth = 100 + 6 * index;
        c._parentCardIndex = -1;
        c._basePosLine = CARD_LINE::NONE;
        c._resultPosLine = CARD_LINE::NONE;
        c._x = 12.5f;  // where the card was drawn; never stored
        c._y = -3;
        return c;
    };
    // The retry snapshot repeats the placement of the live card. The parent fields of column cards
    // are filled in after this call.
    const auto retry = [](const SAVE_CARD_INFO& c) {
        return RETRY_INFO{c._poolName, c._index, c._cardNum, c._status, c._position, c._line, c._depth, 0, 0};
    };
    // These two lists are replaced, but the others below are only appended to, so they must be
    // empty when the function is called.
    record._lineCardList.assign(7, {});
    record._resultCardList.assign(4, {});
    int next = 0;
    // Column n gets n + 1 cards with consecutive indexes: card 0, then 1 and 2, then 3 to 5, and
    // so on up to card 27. Only the last card of a column is face up and active.
    for (int column = 0; column < 7; ++column) {
        for (int row = 0; row <= column; ++row) {
            SAVE_CARD_INFO c = card(next++);
            c._position = CARD_POSITION::BOTTOM;
            c._line = static_cast<CARD_LINE>(column);
            c._status = row == column ? CARD_STATUS::FRONT : CARD_STATUS::BACK;
            c._isActiveCard = row == column;
            c._parentCardIndex = row == 0 ? -1 : c._index - 1;
            if (row == 0) c._basePosLine = c._line;
            record._wholeCardInfo.push_back(c);
            record._cardBaseList.push_back(c._index);
            record._lineCardList[column].push_back(c._index);
            RETRY_INFO r = retry(c);
            r._parent = c._parentCardIndex;
            // A column card has either a parent card or a slot in the snapshot, and the other
            // field is -1.
            r._parentBase = row == 0 ? column : -1;
            record._retryData.push_back(r);
        }
        // Column counts and collider flags both get one entry per column, seven in all.
        // SixColumnCounts, FourSlotColliders and ElevenSlotColliders below are refused for other
        // lengths.
        record._cardLineCount.push_back(column + 1);
        record._botBaseCollider.push_back(false);
    }
    // Cards 28 to 51 form the stock. The drawn card 51 stays in this list too; being on the waste
    // is recorded separately below.
    while (next < 52) {
        SAVE_CARD_INFO c = card(next++);
        c._position = CARD_POSITION::TOP;
        c._line = CARD_LINE::NONE;
        record._wholeCardInfo.push_back(c);
        record._appearCardList.push_back(c._index);
        record._retryData.push_back(retry(c));
    }
    // One entry goes with a move stack that holds no recycle. The loader refuses an empty list,
    // and also a recycle that comes without a further entry.
    record._isMoveOneMoreCard = {0};
    // The draw has to agree in several places: the move on the stack, the card face up, one card
    // counted as turned, and its index in the first waste place. -1 marks the second place as
    // empty.
    MOVE_INFO draw;
    draw._myIndex = 51;
    draw._preIndex = static_cast<int>(INDEX_KIND::APPEARBASE);
    draw._resultIndex = static_cast<int>(INDEX_KIND::APPEAR);
    record._moveInfoStack = {draw};
    record._wholeCardInfo[51]._status = CARD_STATUS::FRONT;
    record._currentAppearIndex = 1;
    record._appear1Card = 51;
    record._appear2Card = -1;
}

// Supplies the same deal for every save. Tests set the fields before saving to choose whether the
// table is at rest, whether the match is won, and which coins and key text it carries.
struct TableSource : IMatchSnapshotSource {
    bool IsTableAtRest() const override { return atRest; }

    void FillTable(GameSaveData& record) const override {
        FillDealtTable(record);
        record._gameClear = gameClear;
        record._moveCount = 4;
        record.gameNo = 17;
        record.gamePlayKey = playKey;
    }

    // The single combo star is the starting point for the test that adds two and expects three.
    void FillMatchCounters(GameSaveData& record) const override {
        record._coin = coin;
        record._gameTime = 61.5f;
        record._combo = 2;
        record._comboStar = 1;
        record._comboRunCount = 3;
    }

    bool atRest = true;
    bool gameClear = false;
    int coin = 40;
    std::string playKey = "match-1";
};

class SuspendedMatchTest : public test::RemoteConfigTest {
protected:
    // Stores a record with the given coins and answers it as it was stored.
    GameSaveData Stored(int coins) {
        source.coin = coins;
        GameSaveData record;
        // A gtest ASSERT only works in a function that returns void, so a failed save is reported
        // here without ending the test.
        EXPECT_TRUE(record.SaveGamePlayData(source));
        return record;
    }

    TableSource source;
};

TEST_F(SuspendedMatchTest, ASavedMatchReadsBackWhole) {
    // The table source sets no draw mode. The save takes it from the user options, so the stored
    // match must stay at Three after the option changes to One.
    app->UserOption()->game_mode = GameMode::Three;
    GameSaveData record;
    // Leftovers in the reused record that must not reach the stored match: it loads with the
    // balloon off and a delay of 0.
    record._isBalloonOn = true;
    record._balloonDelay = 3;
    record._wholeCardInfo.resize(9);  // an earlier table: the refill starts from empty lists
    ASSERT_TRUE(record.SaveGamePlayData(source));
    app->UserOption()->game_mode = GameMode::One;  // the player changes the draw mode afterwards

    const auto loaded = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, record);
    EXPECT_EQ(loaded->_gameKind, GameMode::Three);
    // Stops the test before the indexing below if the list is short. Had the nine old cards
    // stayed, the size would be 61.
    ASSERT_EQ(loaded->_wholeCardInfo.size(), 52u);
    EXPECT_EQ(loaded->_wholeCardInfo[0]._x, 0);
    EXPECT_EQ(loaded->_wholeCardInfo[0]._y, 0);
    EXPECT_EQ(loaded->_wholeCardInfo[0]._parentCardIndex, -1);
    EXPECT_FALSE(loaded->_isBalloonOn);
    EXPECT_EQ(loaded->_balloonDelay, 0);
    EXPECT_EQ(loaded->_coin, 40);
    EXPECT_EQ(loaded->gamePlayKey, "match-1");
}

TEST_F(SuspendedMatchTest, ATableInMotionIsNotStoredAndTheOldRecordStays) {
    Stored(10);
    source.atRest = false;
    source.coin = 20;
    GameSaveData record;
    EXPECT_FALSE(record.SaveGamePlayData(source));
    const auto loaded = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(loaded);
    // 10 and not 20: the refused save left the stored entry as it was.
    EXPECT_EQ(loaded->_coin, 10);
}

TEST_F(SuspendedMatchTest, ARecordThatCannotBeWrittenKeepsTheOldOne) {
    Stored(10);
    source.coin = 20;
    // The bytes 0xFF and 0xFE never occur in UTF-8. Unlike a table in motion, this fails after the
    // record has been filled, so the whole text must be ready before the old entry is replaced.
    source.playKey = "bad \xff\xfe text";  // not UTF-8: the stream cannot carry it
    GameSaveData record;
    EXPECT_FALSE(record.SaveGamePlayData(source));
    const auto loaded = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(loaded) << "the last good table must survive a failed save";
    EXPECT_EQ(loaded->_coin, 10);
}

// ---- Damaged and hostile entries ----

std::string OtherTypeText() {
    // Builds a well-formed stream whose root is a class of the same library but with another name
    // and a single Int32 field. It decodes, so the type of the root object is what has to be
    // refused.
    nrbf::Graph graph;
    auto layout = std::make_shared<const nrbf::ClassLayout>(
        nrbf::ClassLayout{"UserInfoData",
                          std::string(GameSaveData::kLibrary),
                          {"value"},
                          {nrbf::TypeInfo::Primitive(nrbf::PrimitiveType::Int32)}});
    graph.SetRoot(graph.AddClass(layout, {nrbf::Value::Int32(3)}));
    return *ConvertData::SaveGraph(graph);
}

// Serializes a record without going through SaveGamePlayData. The change is applied last and so
// overrides the filled values; fields that neither fill method sets keep those of a new record.
// Nothing is stored here: the caller puts the text into CheckedPrefs.
std::string RecordText(const std::function<void(GameSaveData&)>& change) {
    TableSource source;
    GameSaveData record;
    source.FillTable(record);
    source.FillMatchCounters(record);
    change(record);
    return *ConvertData::SaveData(record);
}

// The name becomes part of the gtest test name, so it has to be unique and made of letters and
// digits.
struct TamperCase {
    std::string name;
    // Works on the stored entry (the text of a good record is given).
    std::function<void(const std::string& goodText)> tamper;
};

// A well-formed entry, check included, of a record that no table can be: the integrity keys ship with the game, so
// anyone can write one.
TamperCase Forged(std::string name, std::function<void(GameSaveData&)> change) {
    // The lambda keeps its own copy of the change, because the case is run long after this call
    // has returned. The record text is therefore built when the test runs, not when the cases are
    // registered.
    return {std::move(name), [change](const std::string&) { CheckedPrefs::SetString(kEntry, RecordText(change)); }};
}

// The source and target slot of a move that turns the waste back into the stock, the reverse of
// the draw in FillDealtTable.
constexpr int kRecycle[2] = {static_cast<int>(INDEX_KIND::APPEAR), static_cast<int>(INDEX_KIND::APPEARBASE)};

class TamperedEntryTest : public SuspendedMatchTest, public ::testing::WithParamInterface<TamperCase> {};

TEST_P(TamperedEntryTest, ReadsAsNoMatchWithoutCrashing) {
    const TamperCase& c = GetParam();
    // Gives the case a good entry to work on. What the case leaves behind is read raw afterwards,
    // so the copy set aside can be compared with it character by character.
    Stored(10);
    const std::string good = engine::PlayerPrefs::GetString(std::string(kEntry));
    c.tamper(good);
    const std::string stored = engine::PlayerPrefs::GetString(std::string(kEntry));

    EXPECT_FALSE(GameSaveData::LoadGamePlayData());
    EXPECT_FALSE(CheckedPrefs::HasKey(kEntry)) << "a damaged match is never resumed";
    const std::string aside = CheckedPrefs::AsideName(kEntry, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(aside), stored) << "and never lost: it is kept aside as stored";
    GameSaveData::AddComboStar();  // finds nothing to add to
    EXPECT_EQ(engine::PlayerPrefs::GetString(aside), stored);

    // The next save replaces whatever was there.
    Stored(30);
    const auto loaded = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->_coin, 30);
}

// Some cases break the outer layers: the check, the Base64 text, the stream or the root type.
// TruncatedStream cuts to a multiple of four characters, so the Base64 still decodes and the
// stream inside ends early. The others store a readable record that contradicts itself or leaves a
// range: TwoCardsOnOneCard puts card 3 on card 1, which card 2 already covers, and CardsInARing
// puts card 1 on card 2, which rests on card 1. Many values lie just past a limit, such as rank
// 14, card 52 or 25 cards turned from a stock of 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, TamperedEntryTest,
    ::testing::Values(
        TamperCase{"ValueEdited",
                   [](const std::string& good) {
                       // Swapping one Base64 letter for another keeps the text decodable, and the
                       // condition makes sure that the character really changes. The old check no
                       // longer fits the new text.
                       std::string edited = good;
                       edited[40] = edited[40] == 'A' ? 'B' : 'A';
                       engine::PlayerPrefs::SetString(std::string(kEntry), edited);
                   }},
        TamperCase{
            "CheckRemoved",
            [](const std::string&) { engine::PlayerPrefs::DeleteKey(std::string(kEntry) + "_encryption_check"); }},
        TamperCase{"NotBase64", [](const std::string&) { CheckedPrefs::SetString(kEntry, "%%% not base64 %%%"); }},
        TamperCase{"Base64OfGarbage",
                   [](const std::string&) { CheckedPrefs::SetString(kEntry, CryptUtil::Base64Encoding("hello")); }},
        TamperCase{
            "TruncatedStream",
            [](const std::string& good) { CheckedPrefs::SetString(kEntry, good.substr(0, good.size() / 3 / 4 * 4)); }},
        TamperCase{"CardOutsideTheDeck",
                   [](const std::string&) {
                       // SetString writes a fitting check for the new text, so the refusal has to
                       // come from the rules for the record: 77 lies outside the indexes 0 to 51.
                       CheckedPrefs::SetString(kEntry,
                                               RecordText([](GameSaveData& r) { r._wholeCardInfo[1]._index = 77; }));
                   }},
        TamperCase{"TheSameCardTwice",
                   [](const std::string&) {
                       // The list still has 52 cards, but index 0 occurs twice and index 1 is
                       // missing, so counting the cards is not enough.
                       CheckedPrefs::SetString(kEntry,
                                               RecordText([](GameSaveData& r) { r._wholeCardInfo[1]._index = 0; }));
                   }},
        TamperCase{"PileNamesACardOutsideTheDeck",
                   [](const std::string&) {
                       CheckedPrefs::SetString(kEntry,
                                               RecordText([](GameSaveData& r) { r._lineCardList[1].push_back(-5); }));
                   }},
        TamperCase{"MoreLinesThanTheTable",
                   [](const std::string&) {
                       // The two added columns are empty and no card is misplaced; only the number
                       // of columns is wrong.
                       CheckedPrefs::SetString(kEntry, RecordText([](GameSaveData& r) { r._lineCardList.resize(9); }));
                   }},
        TamperCase{"ClockThatIsNotANumber",
                   [](const std::string&) {
                       // NaN compares false with every number, so a test for "below the minimum or
                       // above the maximum" would let it through.
                       CheckedPrefs::SetString(kEntry, RecordText([](GameSaveData& r) { r._gameTime = NAN; }));
                   }},
        TamperCase{"AnotherTypeOfObject", [](const std::string&) { CheckedPrefs::SetString(kEntry, OtherTypeText()); }},
        Forged("FewerThan52Cards", [](GameSaveData& r) { r._wholeCardInfo.pop_back(); }),
        Forged("TheSameFaceTwice", [](GameSaveData& r) { r._wholeCardInfo[1]._cardNum = 1; }),
        Forged("ARankThatDoesNotExist", [](GameSaveData& r) { r._wholeCardInfo[1]._cardNum = 14; }),
        Forged("ASuitThatIsNoSuit", [](GameSaveData& r) { r._wholeCardInfo[1]._poolName = POOL_NAME::SHADOW; }),
        Forged("AFoundationThatDoesNotExist",
               [](GameSaveData& r) { r._wholeCardInfo[5]._resultPosLine = CARD_LINE::SEVEN; }),
        Forged("TwoCardsOnOneCard", [](GameSaveData& r) { r._wholeCardInfo[3]._parentCardIndex = 1; }),
        Forged("CardsInARing", [](GameSaveData& r) { r._wholeCardInfo[1]._parentCardIndex = 2; }),
        Forged("ACardOnItself", [](GameSaveData& r) { r._wholeCardInfo[0]._parentCardIndex = 0; }),
        Forged("ACardInTwoPiles", [](GameSaveData& r) { r._cardBaseList.push_back(51); }),
        Forged("ACardInNoPile", [](GameSaveData& r) { r._appearCardList.pop_back(); }),
        Forged("ACardInTwoColumns", [](GameSaveData& r) { r._lineCardList[2].push_back(0); }),
        Forged("AColumnCardNotOnTheTableau", [](GameSaveData& r) { r._lineCardList[2].push_back(40); }),
        Forged("SixColumns", [](GameSaveData& r) { r._lineCardList.pop_back(); }),
        Forged("TurnedMoreThanTheStock", [](GameSaveData& r) { r._currentAppearIndex = 25; }),
        Forged("AWastePlaceOffTheStock", [](GameSaveData& r) { r._appear2Card = 0; }),
        Forged("AWasteCardInTwoPlaces", [](GameSaveData& r) { r._appear3Card = {51}; }),
        Forged("AMoveOfACardOutsideTheDeck", [](GameSaveData& r) { r._moveInfoStack[0]._myIndex = 52; }),
        Forged("AMoveFromNoSlot", [](GameSaveData& r) { r._moveInfoStack[0]._preIndex = 113; }),
        Forged("AMoveToNoSlot", [](GameSaveData& r) { r._moveInfoStack[0]._resultIndex = -1; }),
        Forged("AThreeCardDrawOfFour", [](GameSaveData& r) { r._moveInfoStack[0]._gameKindThree_PreIndex = 3; }),
        Forged("AMagicMoveFromAFourthWastePlace", [](GameSaveData& r) { r._moveInfoStack[0]._wasteCardNumber = 4; }),
        Forged("AMagicMoveFromBelowTheStack", [](GameSaveData& r) { r._moveInfoStack[0]._stackIndex = 52; }),
        Forged("NoStockPass", [](GameSaveData& r) { r._isMoveOneMoreCard.clear(); }),
        Forged("ARecycleWithoutItsPass",
               [](GameSaveData& r) {
                   // The stack now holds a recycle while the pass list still has its single entry,
                   // so the two lists disagree.
                   MOVE_INFO recycle;
                   recycle._preIndex = kRecycle[0];
                   recycle._resultIndex = kRecycle[1];
                   r._moveInfoStack.push_back(recycle);
               }),
        Forged("APassWithANegativeCount", [](GameSaveData& r) { r._isMoveOneMoreCard = {-1}; }),
        Forged("AMovedCardOutsideTheDeck", [](GameSaveData& r) { r._currentClickCardIndex = 52; }),
        Forged("SixColumnCounts", [](GameSaveData& r) { r._cardLineCount.pop_back(); }),
        Forged("ANegativeColumnCount", [](GameSaveData& r) { r._cardLineCount[3] = -1; }),
        Forged("FourSlotColliders", [](GameSaveData& r) { r._botBaseCollider.resize(4); }),
        Forged("ElevenSlotColliders", [](GameSaveData& r) { r._botBaseCollider.resize(11); }),
        Forged("AShortRetrySnapshot", [](GameSaveData& r) { r._retryData.pop_back(); }),
        Forged("ARetryCardOutsideTheDeck", [](GameSaveData& r) { r._retryData[3]._index = 60; }),
        Forged("ARetryCardOnAStockCard", [](GameSaveData& r) { r._retryData[2]._parent = 40; }),
        Forged("ARetryCardOnNoSlot", [](GameSaveData& r) { r._retryData[0]._parentBase = 7; }),
        Forged("TwoRetryCardsOnOneSlot",
               [](GameSaveData& r) {
                   // Card 1 starts the second column and so owns slot 1. Moved to slot 0, it meets
                   // card 0, which is already there.
                   r._retryData[1]._parent = -1;
                   r._retryData[1]._parentBase = 0;
               }),
        Forged("ARetryTableauCardInTheStock", [](GameSaveData& r) { r._retryData[5]._position = CARD_POSITION::TOP; }),
        // Counters no match reaches, each of which would be paid at the win.
        Forged("CoinsAtIntMax", [](GameSaveData& r) { r._coin = kIntMax; }),
        Forged("CoinsJustBelowIntMax", [](GameSaveData& r) { r._coin = 2147480000; }),
        Forged("NegativeCoins", [](GameSaveData& r) { r._coin = -1; }),
        Forged("ComboStarsAtIntMax", [](GameSaveData& r) { r._comboStar = kIntMax; }),
        Forged("NegativeComboStars", [](GameSaveData& r) { r._comboStar = -4; }),
        Forged("ComboRunsAtIntMax", [](GameSaveData& r) { r._comboRunCount = kIntMax; }),
        Forged("ACurrentComboAtIntMax", [](GameSaveData& r) { r._combo = kIntMax; }),
        Forged("LuckyCoinsAtIntMax", [](GameSaveData& r) { r._luckyCardCount = kIntMax; }),
        Forged("NegativeLuckyCoins", [](GameSaveData& r) { r._luckyCardCount = -100; }),
        Forged("MoreGoldCardsThanCards", [](GameSaveData& r) { r.getGoldCardCount = 53; }),
        Forged("ClockAt3e38", [](GameSaveData& r) { r._gameTime = 3e38f; }),
        Forged("ClockAtMinus3e38", [](GameSaveData& r) { r._gameTime = -3e38f; }),
        Forged("AnInfiniteClock", [](GameSaveData& r) { r._gameTime = INFINITY; }),
        Forged("NegativeMoves", [](GameSaveData& r) { r._moveCount = -1; }),
        Forged("HintsUsedAtIntMax", [](GameSaveData& r) { r.useHintCount = kIntMax; }),
        Forged("AStartBeforeTime", [](GameSaveData& r) { r._gameStartTime = INT64_MIN; }),
        Forged("ADrawModeThatDoesNotExist", [](GameSaveData& r) { r._gameKind = static_cast<GameMode>(7); })),
    [](const ::testing::TestParamInfo<TamperCase>& info) { return info.param.name; });

TEST_F(SuspendedMatchTest, CountersAtWhatAMatchCanReachStillResume) {
    // The counterpart of the forged counters: a value equal to its limit is still accepted, so the
    // bounds are inclusive. All the limits are reached in one record, which shows that they may
    // also occur together.
    const auto text = RecordText([](GameSaveData& r) {
        using namespace match_limits;
        r._coin = kMaxMatchCoin;
        r._comboStar = kMaxComboStars;
        r._comboRunCount = kMaxComboRuns;
        r._luckyCardCount = kMaxLuckyCount;
        r._gameTime = kMaxGameTime;
        r.getGoldCardCount = kMaxGoldCards;
        r._moveCount = kMaxMatchActions;
    });
    CheckedPrefs::SetString(kEntry, text);
    const auto loaded = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->_coin, match_limits::kMaxMatchCoin);
    // A successful load leaves the entry in place; only a refused one is moved away.
    EXPECT_TRUE(CheckedPrefs::HasKey(kEntry));
}

TEST_F(SuspendedMatchTest, EachDamagedMatchIsKeptBesideTheOnesBefore) {
    for (int n = 1; n <= 3; ++n) {
        // Negative coins make each record invalid, and -1, -2 and -3 make the three texts differ,
        // so each backup can be told from the others. The load in each round moves the entry aside
        // before the next round writes over it.
        const std::string text = RecordText([n](GameSaveData& r) { r._coin = -n; });
        CheckedPrefs::SetString(kEntry, text);
        EXPECT_FALSE(GameSaveData::LoadGamePlayData());
        EXPECT_EQ(CheckedPrefs::ReadString(CheckedPrefs::AsideName(kEntry, n)), text)
            << "backup " << n << " reads again, check and all";
    }
}

// ---- Combo stars of the auto-complete run ----

TEST_F(SuspendedMatchTest, ComboStarsRaiseTheStoredRecordOnly) {
    GameSaveData record = Stored(10);
    // The static call works on the stored entry and knows nothing of `record`, so the stored stars
    // go from 1 to 3 while the record in memory keeps its 1.
    GameSaveData::AddComboStar();
    GameSaveData::AddComboStar();
    const auto loaded = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->_comboStar, 3);
    EXPECT_EQ(record._comboStar, 1);
    // Comparing whole records shows that storing the stars again does not disturb the table, the
    // clock or the other counters.
    GameSaveData expected = record;
    expected._comboStar = 3;
    EXPECT_EQ(*loaded, expected) << "nothing else changes";
}

TEST_F(SuspendedMatchTest, NoRecordNoComboStarAndNothingToDelete) {
    // With nothing stored, the call must not create an entry, and the delete after it must cope
    // with an empty store.
    GameSaveData::AddComboStar();
    EXPECT_FALSE(CheckedPrefs::HasKey(kEntry));
    GameSaveData::DeleteData();
    Stored(10);
    GameSaveData::DeleteData();
    EXPECT_FALSE(CheckedPrefs::HasKey(kEntry));
    // The check entry is looked up raw, since a leftover one would not show in the value entry.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(std::string(kEntry) + "_encryption_check"));
    EXPECT_FALSE(GameSaveData::LoadGamePlayData());
}

TEST_F(SuspendedMatchTest, AMatchStoredAtTheStartOfItsAutoCompleteKeepsTheFlag) {
    // The flag reaches the record through FillTable. The loader has to accept a match already
    // marked as cleared and hand the flag back.
    source.gameClear = true;
    Stored(10);
    const auto loaded = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->_gameClear);
}

}  // namespace
