/*
 * Feeds the table loader damaged, odd or absent JSON and checks how much survives and what is
 * logged. A test writes files into its private folder, then boots the world on it, and finally
 * inspects the manager's containers and the collected error lines. Damage to the file as a whole
 * empties that table, while a bad row costs only itself. Either way the table logs a single line
 * and loading goes on. Tables a test does not write are missing and log lines of their own, so
 * checks count the errors by resource path.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "data/tables/DataLoadFixture.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// An assets folder of its own per test, holding only the tables the test writes.
class DataManagerBadTables : public DataLoadFixture {
protected:
    // The base set-up runs first to reset the singletons, hooks and collected errors. mkdtemp
    // replaces the six X characters inside the buffer it is given, so the path may be stored only
    // after the call.
    void SetUp() override {
        DataLoadFixture::SetUp();
        std::string pattern = (fs::temp_directory_path() / "vellotide-tables-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _assets = pattern;
        fs::create_directories(_assets / "JsonData");
    }
    // The world is dropped before its folder is deleted. The error_code overload reports a failed
    // removal without throwing, so leftovers on disk do not fail a test.
    void TearDown() override {
        DataLoadFixture::TearDown();
        std::error_code ec;
        fs::remove_all(_assets, ec);
    }

    // Binary mode keeps carriage returns, a byte order mark and invalid bytes exactly as given.
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // load starts.
    void Write(const std::string& table, const std::string& text) {
        std::ofstream(_assets / "JsonData" / (table + ".json"), std::ios::binary) << text;
    }
    // Call it after the writes, since booting the world is what loads the tables. The reference is
    // meant for use before TearDown, which drops the world and resets the singletons.
    DataManager& LoadWritten() { return Load(_assets.string()); }

private:
    fs::path _assets;
};

// One valid store row without the enclosing brackets, so that cases can wrap, repeat or cut it.
// Used bare, it is the case of an object where an array is needed.
constexpr const char* kStoreRow =
    R"({"sid":1,"theme":0,"text_id":"store_1","unlock_id":0,"retype":1,"restar":10,"retime":60,"res":"a",)"
    R"("clerk":"b","ribbon_open_id":0})";

TEST_F(DataManagerBadTables, ABrokenTableStaysEmptyWithOneLineAndTheRestLoads) {
    const auto stores = [](const DataManager& d) { return d.exportCookStoreList.size(); };
    // Good rows do not rescue a damaged file: two complete rows followed by a stray comma still
    // give zero stores. The brackets of the nested case are balanced, 301 levels deep.
    for (const auto& [what, text] : std::initializer_list<std::pair<const char*, std::string>>{
             {"empty text", ""},
             {"blank text", " \r\n\t"},
             {"malformed JSON", std::string("[") + kStoreRow},
             {"malformed after good rows", std::string("[") + kStoreRow + "," + kStoreRow + ",]"},
             {"trailing text", std::string("[") + kStoreRow + "] x"},
             {"an object, not an array", kStoreRow},
             {"too deep", "[" + std::string(300, '[') + std::string(300, ']') + "]"},
             {"a broken comment", std::string("[") + kStoreRow + "] /* open"},
             {"a string that is not UTF-8", "[{\"sid\":1,\"res\":\"\xC3\x28\"}]"},
         }) {
        SCOPED_TRACE(what);
        // The framework has already run SetUp once, so each pass closes the previous round and
        // opens a new one with an empty folder and no errors. The framework's own TearDown closes
        // the last round.
        TearDown();
        SetUp();
        Write("ExportCookStore", text);
        Write("ExportCookRibbon", R"([{"id":1,"sid":0,"level":1,"cost":5,"bonus":1}])");
        DataManager& data = LoadWritten();
        EXPECT_TRUE(data.IsLoadedData);
        EXPECT_EQ(stores(data), 0u);
        // The colon ends the table name in the search, so a table whose name merely starts the
        // same way is not counted.
        EXPECT_EQ(ErrorsNaming("JsonData/ExportCookStore:"), 1);
        EXPECT_EQ(data.exportCookRibbonList.size(), 1u) << "a later table still loads";
    }
}

// A mistyped row costs that row only (a text row must not blank every text of the game).
TEST_F(DataManagerBadTables, ARowThatDoesNotReadIsLeftOutWithOneLine) {
    struct Case {
        const char* what;
        const char* table;
        std::string text;
        // Each lambda has its own type; std::function lets cases with different containers share
        // one field.
        std::function<std::size_t(const DataManager&)> size;
        std::size_t kept;
    };
    const auto stores = [](const DataManager& d) { return d.exportCookStoreList.size(); };
    const auto decks = [](const DataManager& d) { return d.exportCardDeckDic.size(); };
    // This table is stored as lists by group, so the rows are summed over the groups; the size of
    // the outer container would count groups instead.
    const auto missions = [](const DataManager& d) {
        std::size_t rows = 0;
        for (const auto& [group, list] : d.exportMainMission) rows += list.size();
        return rows;
    };
    const auto themes = [](const DataManager& d) { return d.exportCookThemeList.size(); };
    const auto texts = [](const DataManager& d) { return d.exportGameTextDic.size(); };
    // A wrong value drops the whole row, while an absent member does not: the theme without a date
    // stays and the one dated "soon" goes. Likewise, a text list with one number in it loses its
    // row, not just that entry.
    for (const auto& [what, table, text, size, kept] : std::initializer_list<Case>{
             {"a row that is not an object", "ExportCookStore", std::string("[") + kStoreRow + ",7,[1]]", stores, 1},
             {"a string for an int", "ExportCardDeck", R"([{"sid":1},{"sid":"2"},{"sid":3}])", decks, 2},
             {"a fraction for an int", "ExportCardDeck", R"([{"sid":1.5},{"sid":2}])", decks, 1},
             {"a number for a string", "ExportCardDeck", R"([{"sid":1,"limitdate":0}])", decks, 0},
             {"a grouped table with a bad row", "ExportMainMission", R"([{"category":0},{"category":[]}])", missions,
              1},
             {"an unreadable date", "ExportCookTheme", R"([{"theme_id":0,"sdate":"soon"},{"theme_id":1}])", themes, 1},
             {"a text list that is not a list", "ExportGameText",
              R"([{"id":"a","text":"hello"},{"id":"b","text":["x"]}])", texts, 1},
             {"a text list holding a number", "ExportGameText", R"([{"id":"a","text":["x",1]},{"id":"b"}])", texts, 1},
             {"a bad member repeated with a good value", "ExportCardDeck",
              R"([{"sid":1,"cost":"x","cost":5},{"sid":2,"cost":4,"cost":"y"}])", decks, 1},
         }) {
        SCOPED_TRACE(what);
        TearDown();
        SetUp();
        Write(table, text);
        DataManager& data = LoadWritten();
        EXPECT_TRUE(data.IsLoadedData);
        EXPECT_EQ(size(data), kept);
        // The line is per table, not per row: the first case has two bad rows, 7 and [1], and
        // still logs once.
        EXPECT_EQ(ErrorsNaming(std::string("JsonData/") + table + ":"), 1);
    }
}

TEST_F(DataManagerBadTables, TheRowsAroundABadRowKeepTheirValuesAndOrder) {
    // The bad row sits in the middle in both tables, so a loader that stopped there would lose the
    // third row.
    Write("ExportGameText", R"([{"id":"a","text":["first"]},{"id":"b","text":"typo"},{"id":"c","text":["third"]}])");
    Write("ExportCardDeck", R"([{"sid":4,"cost":1,"cost":7},{"sid":2,"cost":[]},{"sid":3,"cost":null}])");
    DataManager& data = LoadWritten();
    ASSERT_EQ(data.exportGameTextDic.size(), 2u);
    EXPECT_EQ(data.exportGameTextDic.get("a")->Text(), "first");
    EXPECT_EQ(data.exportGameTextDic.get("c")->Text(), "third");
    ASSERT_EQ(data.exportCardDeckDic.size(), 2u);
    // Key 4 stays ahead of key 3, so positions follow the file and not the key order.
    EXPECT_EQ(data.exportCardDeckDic.at_position(0).first, 4);
    EXPECT_EQ(data.exportCardDeckDic.get(4)->cost, 7) << "a repeated member takes its last value";
    EXPECT_EQ(data.exportCardDeckDic.get(3)->cost, ExportCardDeck{}.cost) << "null keeps the constructor value";
}

TEST_F(DataManagerBadTables, TheReasonNamesTheRowAndTheMember) {
    Write("ExportCardDeck", R"([{"sid":1},{"sid":2,"cost":"cheap"}])");
    LoadWritten();
    // Stops here if the line is absent; otherwise the loop below would skip every entry and pass
    // without checking anything.
    ASSERT_EQ(ErrorsNaming("JsonData/ExportCardDeck:"), 1);
    for (const auto& line : errors) {
        if (line.find("ExportCardDeck:") == std::string::npos) continue;
        // Rows are numbered from zero, so the second row, with sid 2, is row 1.
        EXPECT_NE(line.find("row 1"), std::string::npos) << line;
        EXPECT_NE(line.find("\"cost\""), std::string::npos) << line;
    }
}

TEST_F(DataManagerBadTables, NoTablesAtAllLoadsEmptyAndStillRunsTheHooks) {
    int bgmCalls = 0, buffCalls = 0;
    // The hooks must be set between SetUp, which clears them, and the load, which calls them. They
    // capture local counters by reference, so they must not run after the test body ends.
    DataManager::hooks.checkBgmList = [&] { ++bgmCalls; };
    DataManager::hooks.setUserCardBuffData = [&] { ++buffCalls; };
    DataManager& data = LoadWritten();
    EXPECT_TRUE(data.IsLoadedData);
    EXPECT_TRUE(data.exportBgmListDic.empty());
    EXPECT_EQ(bgmCalls, 1);
    EXPECT_EQ(buffCalls, 1);
    EXPECT_EQ(ErrorsNaming("JsonData/ExportBgmList: missing"), 1);
    // The total covers the whole set of tables, so adding or removing one changes this number.
    EXPECT_EQ(errors.size(), 38u) << "one line per table";
}

TEST_F(DataManagerBadTables, AnEmptyMusicListStillChecksTheSelectedTracks) {
    int bgmCalls = 0;
    DataManager::hooks.checkBgmList = [&] { ++bgmCalls; };
    // An empty file is a failed table, not an empty list, and the hook must still run exactly
    // once.
    Write("ExportBgmList", "");
    LoadWritten();
    EXPECT_EQ(bgmCalls, 1);
}

TEST_F(DataManagerBadTables, ARepeatedKeyKeepsTheFirstRowWithOneLine) {
    // Two different keys are repeated, yet one line is expected for the table. Between rows the
    // first wins, unlike a member repeated within one row, where the last value counts.
    Write("ExportCardDeck", R"([{"sid":4,"cost":1},{"sid":2,"cost":2},{"sid":4,"cost":3},{"sid":2,"cost":4}])");
    Write("ExportGameText", R"([{"id":"a","text":["first"]},{"id":"a","text":["second"]}])");
    DataManager& data = LoadWritten();
    ASSERT_EQ(data.exportCardDeckDic.size(), 2u);
    EXPECT_EQ(data.exportCardDeckDic.get(4)->cost, 1);
    EXPECT_EQ(data.exportCardDeckDic.get(2)->cost, 2);
    EXPECT_EQ(data.exportGameTextDic.get("a")->Text(), "first");
    EXPECT_EQ(ErrorsNaming("JsonData/ExportCardDeck:"), 1);
    EXPECT_EQ(ErrorsNaming("JsonData/ExportGameText:"), 1);
}

TEST_F(DataManagerBadTables, AnEmptyArrayIsATableWithNoRows) {
    Write("ExportCookStore", "[]");
    Write("ExportMainMission", "[]");
    DataManager& data = LoadWritten();
    EXPECT_TRUE(data.exportCookStoreList.empty());
    // The group rule stores the (empty) current group even when no row came.
    ASSERT_EQ(data.exportMainMission.size(), 1u);
    EXPECT_TRUE(data.exportMainMission.at(0).empty());
    // An empty array is valid and logs nothing, whereas an empty file counts as an error.
    EXPECT_EQ(ErrorsNaming("JsonData/ExportCookStore:"), 0);
}

TEST_F(DataManagerBadTables, AByteOrderMarkAndAbsentMembersAreFine) {
    // The three leading bytes are the UTF-8 byte order mark. The unknown member is ignored, and
    // the absent retime stays 0.
    Write("ExportCookStore", "\xEF\xBB\xBF[{\"sid\":7,\"unknown\":true}]");
    DataManager& data = LoadWritten();
    ASSERT_EQ(data.exportCookStoreList.size(), 1u);
    EXPECT_EQ(data.exportCookStoreList[0].sid, 7);
    EXPECT_EQ(data.exportCookStoreList[0].retime, 0);
    EXPECT_EQ(ErrorsNaming("JsonData/ExportCookStore:"), 0);
}

TEST_F(DataManagerBadTables, MalformedDealsAreLeftOutSoRowsAndDealsStayInStep) {
    // Builds a full deck of 52 cards, four suits of 13. The slash goes after C:2, the 28th card:
    // 13 spades, 13 diamonds and two clubs.
    std::string good;
    for (const char* suit : {"S", "D", "C", "H"})
        for (int rank = 1; rank <= 13; ++rank)
            good += std::string(good.empty() ? "" : ",") + suit + ":" + std::to_string(rank);
    good.replace(good.find(",", good.find("C:2")), 1, "/");  // 28 before the '/', 24 after
    std::string repeated = good;
    // The text keeps its length and still lists 52 cards, but S:1 now appears twice and S:2 is
    // gone, so counting the cards alone would not catch it.
    repeated.replace(repeated.find("S:2"), 3, "S:1");
    Write("ExportKLONDIKE_EASY", R"([{"id":1,"Deck":")" + good + R"("},{"id":2,"Deck":"S:1,S:2/D:1"},)" +
                                     R"({"id":3,"Deck":")" + repeated + R"("},{"id":4,"GameNo":40001,"Deck":")" + good +
                                     R"("}])");
    DataManager& data = LoadWritten();
    ASSERT_EQ(data.exportKlondikeEasy.size(), 2u);
    // Rows and deals are matched by index. Ids 2 and 3 are dropped from both lists, which moves id
    // 4 to index 1 in each; dropping only the deal would pair later rows with the wrong cards.
    ASSERT_EQ(data._oneCompleteDeckList.size(), 2u);
    EXPECT_EQ(data.exportKlondikeEasy[1].GameNo, 40001);
    EXPECT_EQ(ErrorsNaming("JsonData/ExportKLONDIKE_EASY:"), 1);
}

}  // namespace
}  // namespace test
