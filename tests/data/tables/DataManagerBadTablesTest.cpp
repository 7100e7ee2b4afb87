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
    void SetUp() override {
        DataLoadFixture::SetUp();
        std::string pattern = (fs::temp_directory_path() / "vellotide-tables-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _assets = pattern;
        fs::create_directories(_assets / "JsonData");
    }
    void TearDown() override {
        DataLoadFixture::TearDown();
        std::error_code ec;
        fs::remove_all(_assets, ec);
    }

    void Write(const std::string& table, const std::string& text) {
        std::ofstream(_assets / "JsonData" / (table + ".json"), std::ios::binary) << text;
    }
    DataManager& LoadWritten() { return Load(_assets.string()); }

private:
    fs::path _assets;
};

constexpr const char* kStoreRow =
    R"({"sid":1,"theme":0,"text_id":"store_1","unlock_id":0,"retype":1,"restar":10,"retime":60,"res":"a",)"
    R"("clerk":"b","ribbon_open_id":0})";

TEST_F(DataManagerBadTables, ABrokenTableStaysEmptyWithOneLineAndTheRestLoads) {
    struct Case {
        const char* what;
        const char* table;
        std::string text;
        std::function<std::size_t(const DataManager&)> size;
    };
    const auto stores = [](const DataManager& d) { return d.exportCookStoreList.size(); };
    const auto decks = [](const DataManager& d) { return d.exportCardDeckDic.size(); };
    const auto missions = [](const DataManager& d) { return d.exportMainMission.size(); };
    const auto themes = [](const DataManager& d) { return d.exportCookThemeList.size(); };
    const auto texts = [](const DataManager& d) { return d.exportGameTextDic.size(); };
    for (const auto& [what, table, text, size] : std::initializer_list<Case>{
             {"empty text", "ExportCookStore", "", stores},
             {"blank text", "ExportCookStore", " \r\n\t", stores},
             {"malformed JSON", "ExportCookStore", std::string("[") + kStoreRow, stores},
             {"an object, not an array", "ExportCookStore", kStoreRow, stores},
             {"a row that is not an object", "ExportCookStore", std::string("[") + kStoreRow + ",7]", stores},
             {"a string for an int", "ExportCardDeck", R"([{"sid":1},{"sid":"2"}])", decks},
             {"a fraction for an int", "ExportCardDeck", R"([{"sid":1.5}])", decks},
             {"a number for a string", "ExportCardDeck", R"([{"sid":1,"limitdate":0}])", decks},
             {"a grouped table with a bad row", "ExportMainMission", R"([{"category":0},{"category":[]}])", missions},
             {"an unreadable date", "ExportCookTheme", R"([{"theme_id":0,"sdate":"soon"}])", themes},
             {"a text list that is not a list", "ExportGameText", R"([{"id":"a","text":"hello"}])", texts},
             {"a text list holding a number", "ExportGameText", R"([{"id":"a","text":["x",1]}])", texts},
         }) {
        SCOPED_TRACE(what);
        TearDown();
        SetUp();
        Write(table, text);
        Write("ExportCookRibbon", R"([{"id":1,"sid":0,"level":1,"cost":5,"bonus":1}])");
        DataManager& data = LoadWritten();
        EXPECT_TRUE(data.IsLoadedData);
        EXPECT_EQ(size(data), 0u);
        EXPECT_EQ(ErrorsNaming(std::string("JsonData/") + table + ":"), 1);
        EXPECT_EQ(data.exportCookRibbonList.size(), 1u) << "a later table still loads";
    }
}

TEST_F(DataManagerBadTables, TheReasonNamesTheRowAndTheMember) {
    Write("ExportCardDeck", R"([{"sid":1},{"sid":2,"cost":"cheap"}])");
    LoadWritten();
    ASSERT_EQ(ErrorsNaming("JsonData/ExportCardDeck:"), 1);
    for (const auto& line : errors) {
        if (line.find("ExportCardDeck:") == std::string::npos) continue;
        EXPECT_NE(line.find("row 1"), std::string::npos) << line;
        EXPECT_NE(line.find("\"cost\""), std::string::npos) << line;
    }
}

TEST_F(DataManagerBadTables, NoTablesAtAllLoadsEmptyAndStillRunsTheHooks) {
    int bgmCalls = 0, buffCalls = 0;
    DataManager::hooks.checkBgmList = [&] { ++bgmCalls; };
    DataManager::hooks.setUserCardBuffData = [&] { ++buffCalls; };
    DataManager& data = LoadWritten();
    EXPECT_TRUE(data.IsLoadedData);
    EXPECT_TRUE(data.exportBgmListDic.empty());
    EXPECT_EQ(bgmCalls, 1);
    EXPECT_EQ(buffCalls, 1);
    EXPECT_EQ(ErrorsNaming("JsonData/ExportBgmList: missing"), 1);
    EXPECT_EQ(errors.size(), 38u) << "one line per table";
}

TEST_F(DataManagerBadTables, AnEmptyMusicListStillChecksTheSelectedTracks) {
    int bgmCalls = 0;
    DataManager::hooks.checkBgmList = [&] { ++bgmCalls; };
    Write("ExportBgmList", "");
    LoadWritten();
    EXPECT_EQ(bgmCalls, 1);
}

TEST_F(DataManagerBadTables, ARepeatedKeyKeepsTheFirstRowWithOneLine) {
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
    EXPECT_EQ(ErrorsNaming("JsonData/ExportCookStore:"), 0);
}

TEST_F(DataManagerBadTables, AByteOrderMarkAndAbsentMembersAreFine) {
    Write("ExportCookStore", "\xEF\xBB\xBF[{\"sid\":7,\"unknown\":true}]");
    DataManager& data = LoadWritten();
    ASSERT_EQ(data.exportCookStoreList.size(), 1u);
    EXPECT_EQ(data.exportCookStoreList[0].sid, 7);
    EXPECT_EQ(data.exportCookStoreList[0].retime, 0);
    EXPECT_EQ(ErrorsNaming("JsonData/ExportCookStore:"), 0);
}

TEST_F(DataManagerBadTables, MalformedDealsAreLeftOutSoRowsAndDealsStayInStep) {
    std::string good;
    for (const char* suit : {"S", "D", "C", "H"})
        for (int rank = 1; rank <= 13; ++rank)
            good += std::string(good.empty() ? "" : ",") + suit + ":" + std::to_string(rank);
    good.replace(good.find(",", good.find("C:2")), 1, "/");  // 28 before the '/', 24 after
    std::string repeated = good;
    repeated.replace(repeated.find("S:2"), 3, "S:1");
    Write("ExportKLONDIKE_EASY", R"([{"id":1,"Deck":")" + good + R"("},{"id":2,"Deck":"S:1,S:2/D:1"},)" +
                                     R"({"id":3,"Deck":")" + repeated + R"("},{"id":4,"GameNo":40001,"Deck":")" + good +
                                     R"("}])");
    DataManager& data = LoadWritten();
    ASSERT_EQ(data.exportKlondikeEasy.size(), 2u);
    ASSERT_EQ(data._oneCompleteDeckList.size(), 2u);
    EXPECT_EQ(data.exportKlondikeEasy[1].GameNo, 40001);
    EXPECT_EQ(ErrorsNaming("JsonData/ExportKLONDIKE_EASY:"), 1);
}

}  // namespace
}  // namespace test
