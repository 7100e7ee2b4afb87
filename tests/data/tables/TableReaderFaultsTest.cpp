// Broken tables through the table reader, which walks the text, and through the JSON reader (a tree of the whole
// text, then the record's fields): the same rows kept and the same error lines, for cut texts, members of the
// wrong type, numbers no member can hold and nesting beyond the limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/tables/DataManager.h"
#include "data/tables/TableReader.h"
#include "engine/system/Log.h"
#include "framework/serial/JsonRecord.h"

namespace test {
namespace {

// Both verdicts carry this path: ReadTableText gets it as the table's name, and
// ThroughTheJsonReader puts it before the lines it builds itself. The error lines match word for
// word because the two share it.
constexpr const char* kPath = "JsonData/Case";

// The rows kept, written back as JSON (std::nullopt when the table does not read), and the error lines logged.
struct Verdict {
    // An array whose rows are all dropped gives an empty list here, not std::nullopt, so a reader
    // that refuses a text and one that drops every row of it do not pass for equal.
    std::optional<std::string> rows;
    std::vector<std::string> errors;
    // Compares the error lines word for word and in order, as well as the rows. Whoever rewords a
    // message of the table reader has to reword it in ThroughTheJsonReader or RowFault too.
    bool operator==(const Verdict&) const = default;
};

// gtest prints both sides of a failed EXPECT_EQ through this operator, which it finds because it
// stands in the same namespace as Verdict.
std::ostream& operator<<(std::ostream& out, const Verdict& verdict) {
    out << (verdict.rows ? *verdict.rows : std::string("(no table)"));
    for (const auto& line : verdict.errors) out << "\n  " << line;
    return out;
}

template <class T>
Verdict ThroughTheTableReader(const std::string& text) {
    Verdict verdict;
    // Lines of other levels are passed over, so they do not count as a difference. Each line comes
    // as a view and is copied into a string of its own, since the verdict outlives the call that
    // logs it.
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) verdict.errors.emplace_back(line);
    });
    if (const auto rows = ReadTableText<T>(kPath, text)) verdict.rows = JsonRecord::Dump(JsonRecord::ToJson(*rows));
    // The sink refers to the local verdict, so it has to go before the function returns; a line
    // logged later would write into an object that is gone.
    engine::Log::RemoveSink(sink);
    return verdict;
}

// Why a row of the tree does not read, in the reader's words: the first member, in the text's order, whose value
// its field does not take.
template <class T>
std::string RowFault(const JsonValue& row) {
    // The caller puts "row N" in front, so this fault and the last one start with a blank, while
    // the one for a member starts with a colon.
    if (!row.is_object()) return " is not an object";
    const JsonSchema& schema = JsonRecordAccess::Schema<T>();
    for (const auto& [key, value] : row.items()) {
        const JsonField* field = schema.Find(key);
        // A fresh record for each member: every value is tried on its own, whatever the ones
        // before it left behind.
        T record{};
        // Unknown members, fields without a read function and nulls are not faults, so the search
        // goes on past them. In {"id":1,"name":"p","count":"many","price":0.5} it passes id and
        // name and stops at count.
        if (!field || !field->read || value.is_null() || field->read(value, &record)) continue;
        return ": \"" + key + "\" has the wrong type for " + schema.TypeName();
    }
    return " does not read as " + std::string(schema.TypeName());
}

// Builds the expected verdict by hand: the error lines are put together here, not caught from the
// log, so they serve as the fixed wording the table reader is held to.
template <class T>
Verdict ThroughTheJsonReader(const std::string& text) {
    Verdict verdict;
    const std::string path = kPath;
    // Has to come before the parse: a text of nothing but these four blanks is no JSON either, and
    // would otherwise get the "malformed JSON" line.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        verdict.errors.push_back(path + ": empty; the table stays empty");
        return verdict;
    }
    const auto json = JsonRecord::Parse(text);
    if (!json || !json->is_array()) {
        verdict.errors.push_back(path + (json ? ": not a JSON array" : ": malformed JSON") + "; the table stays empty");
        return verdict;
    }
    std::vector<T> rows;
    int dropped = 0;
    std::string first;
    for (std::size_t i = 0; i < json->size(); ++i) {
        const JsonValue& element = (*json)[i];
        std::optional<T> row;
        // Elements that are not objects never reach FromJson; row stays empty and they are counted
        // as dropped below.
        if (element.is_object()) row = JsonRecord::FromJson<T>(element);
        if (row) {
            rows.push_back(std::move(*row));
        } else if (dropped++ == 0) {
            // Only the first dropped row is described, and i counts every element, kept or not.
            // For [1,"x",null,[{"id":1}],true,{"id":2}] five rows are dropped, the line names "row
            // 0 is not an object", and the row with id 2 is kept.
            first = "row " + std::to_string(i) + RowFault<T>(element);
        }
    }
    // Set even when every row was dropped: the text was an array, so the table did read.
    verdict.rows = JsonRecord::Dump(JsonRecord::ToJson(rows));
    if (dropped > 0)
        verdict.errors.push_back(path + ": " + std::to_string(dropped) + " row(s) that do not read are left out (" +
                                 first + ")");
    return verdict;
}

template <class T>
void ExpectSame(const std::string& text, const std::string& what) {
    EXPECT_EQ(ThroughTheTableReader<T>(text), ThroughTheJsonReader<T>(text)) << what << "\n" << text;
}

// Opened as binary so that a cut falls on the same byte as in the file. A file that cannot be
// opened gives an empty string, which ExpectEveryCutSame checks for.
std::string ShippedText(const std::string& table) {
    std::ifstream in(std::filesystem::path(VT_ASSETS_DIR) / "JsonData" / (table + ".json"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TableReaderFaults : public ::testing::Test {
protected:
    // The log's quiet flag is shared by the whole process, so TearDown has to clear it for the
    // tests that follow. Sinks must still get their lines while it is set, or the verdicts would
    // hold no errors.
    void SetUp() override { engine::Log::SetQuiet(true); }
    void TearDown() override { engine::Log::SetQuiet(false); }

    // Every cut of the first `dense` bytes, then one cut in `step` up to the whole text.
    template <class T>
    void ExpectEveryCutSame(const std::string& table, std::size_t dense, std::size_t step) {
        const std::string text = ShippedText(table);
        ASSERT_FALSE(text.empty()) << table;
        // With dense 1500 and step 13 the cuts run 0, 1, 2 up to 1500, then 1513, 1526 and so on.
        // With step 1 dense makes no difference, and the last cut is the whole text.
        for (std::size_t cut = 0; cut <= text.size(); cut += cut < dense ? 1 : step) {
            const std::string part = text.substr(0, cut);
            const Verdict read = ThroughTheTableReader<T>(part);
            const Verdict expected = ThroughTheJsonReader<T>(part);
            if (read != expected) {
                ADD_FAILURE() << table << " cut at " << cut << ":\n"
                              << read << "\nwhere the JSON reader gives\n"
                              << expected;
                // One cut that differs is enough; its neighbours would often fail the same way and
                // flood the output with whole tables.
                return;
            }
        }
    }
};

TEST_F(TableReaderFaults, EveryCutOfAShippedTableReadsAsTheJsonReaderReadsIt) {
    // Every cut is read again from the first byte by both readers, so the work grows with the
    // square of the text's length; a larger step keeps that down.
    ExpectEveryCutSame<ExportIAB>("ExportIAB", 4000, 1);
    ExpectEveryCutSame<::ExportDailyMission>("ExportDailyMission", 4000, 1);
    ExpectEveryCutSame<ExportCardDeckProperty>("ExportCardProperty", 1500, 13);
    ExpectEveryCutSame<ExportCookGuestTalk>("ExportCookGuestTalk", 1500, 101);
    ExpectEveryCutSame<ExportGameText>("ExportGameText", 1500, 997);
}

TEST_F(TableReaderFaults, MembersOfTheWrongTypeDropTheRowsTheJsonReaderDrops) {
    // Most texts set a row that reads beside one that does not, so a reader that drops too much or
    // too little shows up in the rows as well as in the error line.
    const std::pair<const char*, std::string> texts[] = {
        {"a string for an int", R"([{"id":"7","name":"p"},{"id":8}])"},
        {"a number for a string", R"([{"id":1,"name":5},{"id":2,"name":"q"}])"},
        {"a list for an int", R"([{"id":[1],"name":"p"},{"id":2}])"},
        {"an object for a float", R"([{"id":1,"price":{"usd":1}},{"id":2,"price":[]}])"},
        {"a boolean for an int", R"([{"id":true},{"id":false},{"id":3}])"},
        {"a fraction for an int", R"([{"id":1.5},{"id":2.0},{"id":-0.0},{"id":3e0}])"},
        {"the float's names as strings", R"([{"id":1,"price":"NaN"},{"id":2,"price":"Infinity"},)"
                                         R"({"id":3,"price":"-Infinity"},{"id":4,"price":"nan"}])"},
        {"null members", R"([{"id":null,"name":null,"price":null},{"id":5,"count":null}])"},
        {"rows that are not objects", R"([1,"x",null,[{"id":1}],true,{"id":2}])"},
        {"a wrong member after a right one", R"([{"id":1,"name":"p","count":"many","price":0.5}])"},
        {"the wrong member repeated", R"([{"id":1,"id":"one"},{"id":"two","id":2}])"},
        {"wrong members of no field", R"([{"id":1,"x":"a","y":[{"z":{}}],"w":-1e300}])"},
    };
    for (const auto& [what, text] : texts) ExpectSame<ExportIAB>(text, what);

    const std::pair<const char*, std::string> lists[] = {
        {"a string in a list of ints", R"([{"id":1,"level":[1,"2",3]},{"id":2,"level":[4]}])"},
        {"a null in a list of ints", R"([{"id":1,"level":[1,null]},{"id":2,"level":null}])"},
        {"a list in a list of ints", R"([{"id":1,"level":[[1],2]},{"id":2,"level":[1.0,2e1]}])"},
        {"an object for a list", R"([{"id":1,"level":{"0":1}},{"id":2,"level":7}])"},
    };
    for (const auto& [what, text] : lists) ExpectSame<::ExportDailyMission>(text, what);

    const std::pair<const char*, std::string> texts2[] = {
        {"a number in a list of strings", R"([{"id":"a","text":["x",1,"y"]},{"id":"b","text":["z"]}])"},
        {"a string for a list of strings", R"([{"id":"a","text":"x"},{"id":"b","text":[]}])"},
        {"an escaped key and a wrong value", R"([{"\u0069d":1,"text":["x"]},{"i\u0064":"c","te\u0078t":[2]}])"},
        {"an escaped wrong value after an escaped key",
         R"([{"\u0069d":"a\nb","te\u0078t":["\u00e9", {"x":"\u0041"}]},{"id":"c"}])"},
    };
    for (const auto& [what, text] : texts2) ExpectSame<ExportGameText>(text, what);
    ExpectSame<ExportCookGuestTalk>(R"([{"id":1,"state":"2"},{"id":2,"state":3},{"id":3,"state":2.5}])",
                                    "enums from numbers only");
}

TEST_F(TableReaderFaults, NumbersNoMemberHoldsReadAsTheJsonReaderReadsThem) {
    // The values stand just inside or just outside a range: 2147483647 is the largest 32-bit int
    // and 2147483648 one more; 18446744073709551616 is 2^64, one past the largest unsigned 64-bit
    // number.
    const std::pair<const char*, std::string> numbers[] = {
        {"beyond int", R"([{"id":2147483648},{"id":-2147483649},{"id":2147483647}])"},
        {"beyond 64 bits", R"([{"id":18446744073709551616},{"id":-9223372036854775809},{"id":1}])"},
        {"the edges of 64 bits", R"([{"id":18446744073709551615},{"id":-9223372036854775808}])"},
        {"a fraction beyond 64 bits", R"([{"id":9223372036854775808.0},{"id":1e19},{"id":-1e19}])"},
        {"many digits", "[{\"id\":" + std::string(400, '9') + "},{\"id\":1}]"},
        {"many digits after the point", "[{\"id\":1,\"price\":0." + std::string(400, '1') + "}]"},
        {"beyond a float", R"([{"id":1,"price":3.4028236e38},{"id":2,"price":3.40282357e38},{"id":3,"price":-1e39}])"},
        {"beyond a double", R"([{"id":1,"price":1e400}])"},
        {"beyond a double, negative", R"([{"id":1,"price":-1e400}])"},
        {"beyond a double in no field", R"([{"id":1,"x":1e309}])"},
        {"below a double", R"([{"id":1,"price":1e-400},{"id":2,"price":-4.9e-325},{"id":3,"count":1e-400}])"},
        {"numbers that are not JSON", R"([{"id":01}])"},
        {"a bare minus", R"([{"id":-}])"},
        {"a bare point", R"([{"id":1.}])"},
        {"a bare exponent", R"([{"id":1e}])"},
        {"a plus sign", R"([{"id":+1}])"},
        {"a hexadecimal number", R"([{"id":0x10}])"},
        {"infinity as a word", R"([{"id":1,"price":Infinity}])"},
    };
    for (const auto& [what, text] : numbers) ExpectSame<ExportIAB>(text, what);
}

// The JSON reader takes a NUL byte for the end of the text, and would read what comes before it as the table.
TEST_F(TableReaderFaults, ANulByteAnywhereRefusesTheTable) {
    // The length is given because a string built from the bare literal would end at its first NUL.
    // In the third text the count of 12 takes in the literal's own closing NUL too.
    for (const std::string text : {std::string("[]\0", 3), std::string("[{\"id\":1}]\0[", 12),
                                   std::string("[{\"id\":1}\0]", 12), std::string("\0[]", 3)}) {
        const Verdict read = ThroughTheTableReader<ExportIAB>(text);
        EXPECT_FALSE(read.rows) << read;
        // The line is written out instead of taken from ThroughTheJsonReader, whose parser would
        // stop at the NUL. The comparison also demands that it is the one error logged.
        EXPECT_EQ(read.errors,
                  std::vector<std::string>{std::string(kPath) + ": malformed JSON; the table stays empty"});
    }
}

TEST_F(TableReaderFaults, NestingBeyondTheLimitFailsAsItDoesForTheJsonReader) {
    // Each text wraps the brackets in an array and an object, two levels more: 253 brackets reach
    // depth 255, 254 reach 256 and 255 reach 257.
    for (const int levels : {250, 253, 254, 255, 256, 300}) {
        const std::string deep = std::string(std::size_t(levels), '[') + std::string(std::size_t(levels), ']');
        // The same depth is tried in three places, as a value to skip, a value of the wrong type
        // and a list being filled, since each may be walked by different code.
        ExpectSame<ExportIAB>("[{\"id\":1,\"x\":" + deep + "}]", std::to_string(levels) + " levels in no field");
        ExpectSame<ExportIAB>("[{\"id\":" + deep + "}]", std::to_string(levels) + " levels for an int");
        ExpectSame<::ExportDailyMission>("[{\"id\":1,\"level\":" + deep + "}]",
                                         std::to_string(levels) + " levels in a list of ints");
    }
}

}  // namespace
}  // namespace test
