// The table reader reads the text straight into the records; it must give every record exactly what the JSON
// reader (JsonRecord::Parse, then the record's fields) gives it, for the shipped tables and for the odd corners of
// JSON.
#include "data/tables/TableReader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/tables/DataLoadFixture.h"
#include "data/tables/DataManager.h"
#include "framework/serial/JsonRecord.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// Reads as binary so that no line end is changed; a file that cannot be opened gives an empty
// string.
std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rows as the JSON reader gives them (a row that does not read left out), written back as JSON; std::nullopt
// when the text is not a JSON array.
template <class T>
std::optional<std::string> ThroughTheJsonReader(const std::string& text) {
    const auto json = JsonRecord::Parse(text);
    // Malformed text and JSON that is no array come out alike here; the reason is not compared,
    // only that there is no table.
    if (!json || !json->is_array()) return std::nullopt;
    std::vector<T> rows;
    for (const JsonValue& element : *json) {
        if (!element.is_object()) continue;
        if (auto row = JsonRecord::FromJson<T>(element)) rows.push_back(std::move(*row));
    }
    return JsonRecord::Dump(JsonRecord::ToJson(rows));
}

// Takes a path, not the text, so ReadTable also has to find and load the file under the assets
// folder that SetUp loaded. Both sides are compared as dumped JSON, so the record types need no
// operator== of their own.
template <class T>
std::optional<std::string> ThroughTheTableReader(const std::string& path) {
    const auto rows = ReadTable<T>(path);
    if (!rows) return std::nullopt;
    return JsonRecord::Dump(JsonRecord::ToJson(*rows));
}

// Gives each test an assets folder of its own in the temporary directory. The helpers write a
// table there, read it back through ReadTable and hold it against the JSON reader's result for the
// same bytes.
class TableReaderTest : public DataLoadFixture {
protected:
    void SetUp() override {
        DataLoadFixture::SetUp();
        std::string pattern = (fs::temp_directory_path() / "vellotide-reader-XXXXXX").string();
        // mkdtemp writes the name it made over the XXXXXX in place, so it needs the string's own
        // buffer, and pattern holds the real path only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _assets = pattern;
        // ExpectSame and ExpectSameAsShipped open files in this subfolder, and an ofstream does
        // not create missing folders.
        fs::create_directories(_assets / "JsonData");
        Load(_assets.string());
    }
    void TearDown() override {
        DataLoadFixture::TearDown();
        // With an error code remove_all does not throw, so a folder that cannot be deleted does
        // not fail the test. gtest runs TearDown even when the ASSERT in SetUp failed; _assets is
        // then empty and there is nothing to delete.
        std::error_code ec;
        fs::remove_all(_assets, ec);
    }

    // The table written under a name of its own, read both ways.
    template <class T>
    void ExpectSame(const std::string& text, const std::string& what) {
        // The counter goes up before use, so the files of one test are Case1, Case2 and so on;
        // gtest builds a new fixture for every test, which starts the count again.
        const std::string name = "Case" + std::to_string(++_cases);
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the next one reads the file. A named stream would still be open there and might hold
        // back part of the text.
        std::ofstream(_assets / "JsonData" / (name + ".json"), std::ios::binary) << text;
        EXPECT_EQ(ThroughTheTableReader<T>("JsonData/" + name), ThroughTheJsonReader<T>(text)) << what;
    }

    template <class T>
    void ExpectSameAsShipped(const std::string& table) {
        const std::string text = FileText(fs::path(VT_ASSETS_DIR) / "JsonData" / (table + ".json"));
        // The shipped table is copied because ReadTable looks in the temporary folder, not in
        // VT_ASSETS_DIR.
        std::ofstream(_assets / "JsonData" / (table + ".json"), std::ios::binary) << text;
        const auto read = ThroughTheTableReader<T>("JsonData/" + table);
        // Without this check a table that neither reader can read would pass, as two empty
        // optionals compare equal. The ASSERT leaves this helper alone, so the tables after it are
        // still checked.
        ASSERT_TRUE(read) << table;
        EXPECT_EQ(read, ThroughTheJsonReader<T>(text)) << table;
    }

private:
    fs::path _assets;
    int _cases = 0;
};

TEST_F(TableReaderTest, TheShippedTablesReadAsTheJsonReaderReadsThem) {
    // Each line pairs a record type with the table it is read from. The two names differ in
    // places, as with ExportLuckySpin and ExportSpinReward, and ExportKlondike serves two tables.
    ExpectSameAsShipped<ExportGameText>("ExportGameText");
    ExpectSameAsShipped<ExportCookText>("ExportCookText");
    ExpectSameAsShipped<ExportCookTheme>("ExportCookTheme");
    ExpectSameAsShipped<ExportCookStore>("ExportCookStore");
    ExpectSameAsShipped<ExportCookRibbon>("ExportCookRibbon");
    ExpectSameAsShipped<ExportCookMenu>("ExportCookMenu");
    ExpectSameAsShipped<ExportCookGuest>("ExportCookGuest");
    ExpectSameAsShipped<ExportCookGuestTalk>("ExportCookGuestTalk");
    ExpectSameAsShipped<ExportCookReward>("ExportCookReward");
    ExpectSameAsShipped<ExportCardDeck>("ExportCardDeck");
    ExpectSameAsShipped<ExportCardDeckProperty>("ExportCardProperty");
    ExpectSameAsShipped<ExportCardDeckText>("ExportCardText");
    ExpectSameAsShipped<ExportCardReward>("ExportCardReward");
    ExpectSameAsShipped<ExportDailyReward>("ExportDailyReward");
    ExpectSameAsShipped<ExportAttendReward>("ExportAttendReward");
    ExpectSameAsShipped<ExportLuckyBonus>("ExportLuckyBonus");
    ExpectSameAsShipped<ExportLuckyCardRate>("ExportLuckyCardRate");
    ExpectSameAsShipped<ExportWeekendEvent>("ExportWeekendEvent");
    ExpectSameAsShipped<ExportMainMission>("ExportMainMission");
    ExpectSameAsShipped<ExportMainMissionTextData>("ExportMainMissionTextData");
    ExpectSameAsShipped<::ExportDailyMission>("ExportDailyMission");
    ExpectSameAsShipped<ExportIAB>("ExportIAB");
    ExpectSameAsShipped<ExportIABInfo>("ExportIABInfo");
    ExpectSameAsShipped<ExportIABEvent>("ExportIABEvent");
    ExpectSameAsShipped<ExportIABEventItem>("ExportIABEventItem");
    ExpectSameAsShipped<ExportTutorial>("ExportTutorial");
    ExpectSameAsShipped<ExportTutorialText>("ExportTutorialText");
    ExpectSameAsShipped<ExportHowto>("ExportHowto");
    ExpectSameAsShipped<ExportHowtoText>("ExportHowtoText");
    ExpectSameAsShipped<ExportHowBackupText>("ExportHowBackupText");
    ExpectSameAsShipped<ExportHowRibbonText>("ExportHowRibbonText");
    ExpectSameAsShipped<ExportTable>("ExportTable");
    ExpectSameAsShipped<ExportTableProperty>("ExportTableProperty");
    ExpectSameAsShipped<ExportTableText>("ExportTableText");
    ExpectSameAsShipped<ExportBgmList>("ExportBgmList");
    ExpectSameAsShipped<ExportLuckySpin>("ExportSpinReward");
    ExpectSameAsShipped<ExportKlondike>("ExportKLONDIKE_EASY");
    ExpectSameAsShipped<ExportKlondike>("ExportKLONDIKE_HARD");
}

TEST_F(TableReaderTest, TheCornersOfJsonReadAsTheJsonReaderReadsThem) {
    const std::pair<const char*, std::string> texts[] = {
        {"escapes", R"([{"id":"a\"b\\c\/d\b\f\n\r\t","text":["\u0041\u00e9\u4e2d","\ud83d\ude00","\u0000x"]}])"},
        {"raw UTF-8", "[{\"id\":\"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\",\"text\":[\"\xED\x9F\xBF\"]}]"},
        {"blanks and comments",
         "\xEF\xBB\xBF /* head */ [ // line\n{ \"id\" /*k*/ : \"x\" ,\r\n\"text\":[ ]}\t] // end"},
        {"a repeated member", R"([{"id":"a","text":["1"],"id":"b","text":null,"text":["2","3"]}])"},
        {"unknown members of every kind", R"([{"x":{"y":[1,{"z":null}]},"id":"k","w":-1.5e-3,"v":true}])"},
        {"nested repeated keys", R"([{"id":"n","other":{"a":1,"b":2,"a":3}}])"},
    };
    for (const auto& [what, text] : texts) ExpectSame<ExportGameText>(text, what);

    // 1E2 is 100 and 2e1 is 20, whole numbers written with an exponent, and 3.0 is one with a
    // fraction. At the small end 1e-400 is too small for any double, while -4.9e-324 still rounds
    // to the smallest negative one.
    const std::pair<const char*, std::string> numbers[] = {
        {"ints and floats", R"([{"id":7,"name":"p","price":0.99,"price_kr":-0,"price_pellor":1E2,"count":3.0}])"},
        {"exponents", R"([{"id":1,"price":1e-7,"count":2e1},{"id":2,"price":-12345.678e-2}])"},
        {"the edges of int", R"([{"id":2147483647,"count":-2147483648},{"id":-1,"price":3.4028234e38}])"},
        {"too large for int", R"([{"id":2147483648}])"},
        {"too large for 64 bits", R"([{"id":18446744073709551616},{"id":-9223372036854775809}])"},
        {"too large for a float", R"([{"id":1,"price":1e39}])"},
        {"too large for a double", R"([{"id":1,"price":1e400}])"},
        {"too small for a double", R"([{"id":1,"price":1e-400},{"id":2,"price":-4.9e-324}])"},
    };
    for (const auto& [what, text] : numbers) ExpectSame<ExportIAB>(text, what);
    ExpectSame<::ExportDailyMission>(R"([{"id":0,"level":[1,2,3,4]},{"id":1,"level":[]}])", "lists of ints");
    ExpectSame<ExportCardDeckProperty>(R"([{"sid":1,"px":-21.5,"py":31.25,"tenposx":0.1}])", "floats");
}

// Strings are checked where they lie, sixteen or eight bytes at a time where they are plain ASCII: every kind of byte
// sequence, well-formed or not, at every place in such a block reads as the JSON reader reads it.
TEST_F(TableReaderTest, EveryByteSequenceInAStringReadsAsTheJsonReaderReadsIt) {
    // Each sequence is a literal of its own, joined to the text after it at run time: within one
    // literal a hex escape would swallow the letters a to f that follow.
    const std::pair<const char*, std::string> sequences[] = {
        {"two bytes", "\xC3\xA9"},
        {"three bytes", "\xE4\xB8\xAD"},
        {"four bytes", "\xF0\x9F\x98\x80"},
        {"the last before the surrogates", "\xED\x9F\xBF"},
        {"the highest", "\xF4\x8F\xBF\xBF"},
        {"an overlong two", "\xC0\x80"},
        {"an overlong two from C1", "\xC1\xBF"},
        {"an overlong three", "\xE0\x9F\xBF"},
        {"a surrogate", "\xED\xA0\x80"},
        {"an overlong four", "\xF0\x8F\xBF\xBF"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
        {"a lead that is never one", "\xF5\x80\x80\x80"},
        {"a lone continuation", "\x80"},
        {"a lead without its continuation", "\xE4\xB8"},
        {"a control character", "\x01"},
        {"the last control character", "\x1F"},
        {"delete, which is allowed", "\x7F"},
        {"an escaped quote", "\\\""},
        {"an escaped backslash", "\\\\"},
        {"a bare backslash", "\\q"},
        {"an escape at the end", "\\"},
    };
    for (const auto& [what, sequence] : sequences) {
        // Moves the sequence over every offset of a sixteen-byte block and one past it. A
        // four-byte character after 14 letters fills bytes 14 to 17 and so lies across the block's
        // end.
        for (int before = 0; before <= 17; ++before) {
            // The sixteen plain letters after the sequence leave enough text for another block, so
            // a reader that resumes at the wrong byte after it gives a different string.
            const std::string value = std::string(size_t(before), 'a') + sequence + "abcdefghijklmnop";
            const std::string where = std::string(what) + " after " + std::to_string(before);
            ExpectSame<ExportGameText>("[{\"id\":\"" + value + "\",\"text\":[\"x\"]}]", where + " in a string");
            ExpectSame<ExportGameText>("[{\"id\":\"k\",\"text\":[\"x\",\"" + value + "\"]}]", where + " in a list");
            // The key names no field, so its value is skipped, but its bytes must be checked all
            // the same; the id after it shows whether the reader found its place again.
            ExpectSame<ExportGameText>("[{\"" + value + "\":1,\"id\":\"k\"}]", where + " in a key");
        }
    }
    ExpectSame<ExportGameText>(R"([{"\u0069d":"escaped key","te\u0078t":["k"]}])", "keys with escapes");
    // The second row turns the order of the first around and the third has no text, so a reader
    // that expects the members where the last row had them must still find the right field.
    ExpectSame<ExportGameText>(R"([{"text":["a"],"id":"b"},{"id":"c","text":["d"]},{"id":"e"}])",
                               "members in another order from row to row");
}

}  // namespace
}  // namespace test
