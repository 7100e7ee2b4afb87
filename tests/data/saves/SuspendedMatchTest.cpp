#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/remote/RemoteConfigFixture.h"
#include "data/saves/CheckedPrefs.h"
#include "data/saves/GameSaveData.h"
#include "engine/PlayerPrefs.h"
#include "framework/serial/ConvertData.h"
#include "framework/serial/CryptUtil.h"

namespace {

constexpr std::string_view kEntry = GameSaveData::_saveFileName;

// A small table as the card engine would hand it over.
struct TableSource : IMatchSnapshotSource {
    bool IsTableAtRest() const override { return atRest; }

    void FillTable(GameSaveData& record) const override {
        for (int i = 0; i < 3; ++i) {
            SAVE_CARD_INFO card;
            card._index = i;
            card._isActive = true;
            card._isActiveCard = i == 2;
            card._cardNum = 101 + i;
            card._depth = 100 + 6 * i;
            card._parentCardIndex = i - 1;
            card._status = i == 2 ? CARD_STATUS::FRONT : CARD_STATUS::BACK;
            card._position = CARD_POSITION::BOTTOM;
            card._line = CARD_LINE::TWO;
            card._basePosLine = CARD_LINE::TWO;
            card._resultPosLine = CARD_LINE::NONE;
            card._poolName = POOL_NAME::SPADE;
            card._x = 12.5f;  // where the card was drawn; never stored
            card._y = -3;
            record._wholeCardInfo.push_back(card);
        }
        record._cardBaseList = {0, 1, 2};
        record._lineCardList = {{}, {0, 1, 2}, {}, {}, {}, {}, {}};
        record._resultCardList = {{}, {}, {}, {}};
        MOVE_INFO move;
        move._myIndex = 2;
        move._preIndex = static_cast<int>(INDEX_KIND::APPEAR);
        record._moveInfoStack = {move};
        record._appear1Card = -1;
        record._appear2Card = -1;
        record._cardLineCount = {0, 3, 0, 0, 0, 0, 0};
        record._retryData = {RETRY_INFO{}};
        record._botBaseCollider = {true, false, true, true, true, true, true, false, false, false, false};
        record._gameClear = gameClear;
        record._moveCount = 4;
        record.gameNo = 17;
        record.gamePlayKey = playKey;
    }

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
        EXPECT_TRUE(record.SaveGamePlayData(source));
        return record;
    }

    TableSource source;
};

TEST_F(SuspendedMatchTest, ASavedMatchReadsBackWhole) {
    app->UserOption()->game_mode = GameMode::Three;
    GameSaveData record;
    record._isBalloonOn = true;
    record._balloonDelay = 3;
    record._wholeCardInfo.resize(9);  // an earlier table: the refill starts from empty lists
    ASSERT_TRUE(record.SaveGamePlayData(source));
    app->UserOption()->game_mode = GameMode::One;  // the player changes the draw mode afterwards

    const auto loaded = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, record);
    EXPECT_EQ(loaded->_gameKind, GameMode::Three);
    ASSERT_EQ(loaded->_wholeCardInfo.size(), 3u);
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
    EXPECT_EQ(loaded->_coin, 10);
}

TEST_F(SuspendedMatchTest, ARecordThatCannotBeWrittenKeepsTheOldOne) {
    Stored(10);
    source.coin = 20;
    source.playKey = "bad \xff\xfe text";  // not UTF-8: the stream cannot carry it
    GameSaveData record;
    EXPECT_FALSE(record.SaveGamePlayData(source));
    const auto loaded = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(loaded) << "the last good table must survive a failed save";
    EXPECT_EQ(loaded->_coin, 10);
}

// ---- Damaged and hostile entries ----

std::string OtherTypeText() {
    nrbf::Graph graph;
    auto layout = std::make_shared<const nrbf::ClassLayout>(
        nrbf::ClassLayout{"UserInfoData",
                          std::string(GameSaveData::kLibrary),
                          {"value"},
                          {nrbf::TypeInfo::Primitive(nrbf::PrimitiveType::Int32)}});
    graph.SetRoot(graph.AddClass(layout, {nrbf::Value::Int32(3)}));
    return *ConvertData::SaveGraph(graph);
}

std::string RecordText(const std::function<void(GameSaveData&)>& change) {
    TableSource source;
    GameSaveData record;
    source.FillTable(record);
    source.FillMatchCounters(record);
    change(record);
    return *ConvertData::SaveData(record);
}

struct TamperCase {
    std::string name;
    // Works on the stored entry (the text of a good record is given).
    std::function<void(const std::string& goodText)> tamper;
    bool entryStays;
};

class TamperedEntryTest : public SuspendedMatchTest, public ::testing::WithParamInterface<TamperCase> {};

TEST_P(TamperedEntryTest, ReadsAsNoMatchWithoutCrashing) {
    const TamperCase& c = GetParam();
    Stored(10);
    const std::string good = engine::PlayerPrefs::GetString(std::string(kEntry));
    c.tamper(good);
    const std::string stored = engine::PlayerPrefs::GetString(std::string(kEntry));

    EXPECT_FALSE(GameSaveData::LoadGamePlayData());
    GameSaveData::AddComboStar();  // finds nothing to add to
    EXPECT_EQ(CheckedPrefs::HasKey(kEntry), c.entryStays);
    if (c.entryStays) EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(kEntry)), stored);

    // The next save replaces whatever was there.
    Stored(30);
    const auto loaded = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->_coin, 30);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TamperedEntryTest,
    ::testing::Values(
        TamperCase{"ValueEdited",
                   [](const std::string& good) {
                       std::string edited = good;
                       edited[40] = edited[40] == 'A' ? 'B' : 'A';
                       engine::PlayerPrefs::SetString(std::string(kEntry), edited);
                   },
                   true},
        TamperCase{
            "CheckRemoved",
            [](const std::string&) { engine::PlayerPrefs::DeleteKey(std::string(kEntry) + "_encryption_check"); },
            true},
        TamperCase{"NotBase64", [](const std::string&) { CheckedPrefs::SetString(kEntry, "%%% not base64 %%%"); },
                   true},
        TamperCase{"Base64OfGarbage",
                   [](const std::string&) { CheckedPrefs::SetString(kEntry, CryptUtil::Base64Encoding("hello")); },
                   true},
        TamperCase{
            "TruncatedStream",
            [](const std::string& good) { CheckedPrefs::SetString(kEntry, good.substr(0, good.size() / 3 / 4 * 4)); },
            true},
        TamperCase{"CardOutsideTheDeck",
                   [](const std::string&) {
                       CheckedPrefs::SetString(kEntry,
                                               RecordText([](GameSaveData& r) { r._wholeCardInfo[1]._index = 77; }));
                   },
                   true},
        TamperCase{"TheSameCardTwice",
                   [](const std::string&) {
                       CheckedPrefs::SetString(kEntry,
                                               RecordText([](GameSaveData& r) { r._wholeCardInfo[1]._index = 0; }));
                   },
                   true},
        TamperCase{"PileNamesACardOutsideTheDeck",
                   [](const std::string&) {
                       CheckedPrefs::SetString(kEntry,
                                               RecordText([](GameSaveData& r) { r._lineCardList[1].push_back(-5); }));
                   },
                   true},
        TamperCase{"MoreLinesThanTheTable",
                   [](const std::string&) {
                       CheckedPrefs::SetString(kEntry, RecordText([](GameSaveData& r) { r._lineCardList.resize(9); }));
                   },
                   true},
        TamperCase{"ClockThatIsNotANumber",
                   [](const std::string&) {
                       CheckedPrefs::SetString(kEntry, RecordText([](GameSaveData& r) { r._gameTime = NAN; }));
                   },
                   true},
        TamperCase{"AnotherTypeOfObject", [](const std::string&) { CheckedPrefs::SetString(kEntry, OtherTypeText()); },
                   false}),
    [](const ::testing::TestParamInfo<TamperCase>& info) { return info.param.name; });

// ---- Combo stars of the auto-complete run ----

TEST_F(SuspendedMatchTest, ComboStarsRaiseTheStoredRecordOnly) {
    GameSaveData record = Stored(10);
    GameSaveData::AddComboStar();
    GameSaveData::AddComboStar();
    const auto loaded = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->_comboStar, 3);
    EXPECT_EQ(record._comboStar, 1);
    GameSaveData expected = record;
    expected._comboStar = 3;
    EXPECT_EQ(*loaded, expected) << "nothing else changes";
}

TEST_F(SuspendedMatchTest, NoRecordNoComboStarAndNothingToDelete) {
    GameSaveData::AddComboStar();
    EXPECT_FALSE(CheckedPrefs::HasKey(kEntry));
    GameSaveData::DeleteData();
    Stored(10);
    GameSaveData::DeleteData();
    EXPECT_FALSE(CheckedPrefs::HasKey(kEntry));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(std::string(kEntry) + "_encryption_check"));
    EXPECT_FALSE(GameSaveData::LoadGamePlayData());
}

TEST_F(SuspendedMatchTest, AMatchStoredAtTheStartOfItsAutoCompleteKeepsTheFlag) {
    source.gameClear = true;
    Stored(10);
    const auto loaded = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->_gameClear);
}

}  // namespace
