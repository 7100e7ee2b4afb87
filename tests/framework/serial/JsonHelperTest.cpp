/*
 * Defines sample records whose schemas are declared with the VT_JSON macros, then writes them to
 * JSON text, reads them back and compares the results with fixed texts. Writing follows the order
 * of the schema. Reading starts from a default-made object, so absent keys keep what the
 * constructor set, unknown keys are skipped, and one wrong type fails the whole read. Both the
 * reading helpers and the in-place variants leave no half-read result behind. The last part checks
 * that the direct text writer gives the same bytes as dumping the JSON tree of the same records.
 */
#include "framework/serial/JsonHelper.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "framework/core/OrderedMap.h"
#include "framework/serial/JsonRecord.h"

namespace {

// Written as its number, so Right appears as 1 in the text. Changing the numbers would change the
// meaning of stored texts.
enum class Side : int { Left = 0, Right = 1 };

// Stays an aggregate despite the macro, so the tests can write Graph{5, 6} with the time first and
// the count second.
struct Graph {
    VT_JSON_RECORD(Graph);
    std::int64_t _dateTime = 0;
    int count = 0;
    bool operator==(const Graph&) const = default;
};
// VT_MEMBER takes the member's own name as the key, underscore included, so renaming a member
// changes the text.
VT_JSON_FIELDS(Graph, VT_MEMBER(_dateTime), VT_MEMBER(count));

// Short keys, some made only of digits, declared out of alphabetical order.
struct Options {
    VT_JSON_RECORD(Options);
    bool bgm = true;
    bool effect = true;
    // Defaults to the nonzero value, so a test can tell a 0 that was read from a member that was
    // left alone.
    Side card_pos = Side::Right;
    bool hasEvent03 = false;
    std::vector<int> bgmList;
    std::int64_t bear_star_refresh = 0;
    int currentBear_Star = 5;
    float volume = 0.5f;
    bool autoSync = false;
    bool operator==(const Options&) const = default;
};
// The order of this list is the order of the written text, whatever the members' own order or the
// sorting of the keys. "O5" therefore comes after "19".
VT_JSON_FIELDS(Options, VT_FIELD("O1", bgm), VT_FIELD("O2", effect), VT_FIELD("O4", card_pos),
               VT_FIELD("10", hasEvent03), VT_FIELD("13", bgmList), VT_FIELD("18", bear_star_refresh),
               VT_FIELD("19", currentBear_Star), VT_FIELD("O5", volume), VT_FIELD("O99", autoSync));

// A record with a read-only property written beside its fields.
class Spin {
public:
    VT_JSON_RECORD(Spin);
    int limitCount = 3;
    int currentCount = 0;
    int currentAdsCount = 0;
    // Computed from the three counters and stored nowhere, so there is nothing a reader could
    // assign.
    int RemainCount() const { return limitCount - currentCount - currentAdsCount; }
};
// VT_GETTER adds a key that is written but skipped on reading.
VT_JSON_FIELDS(Spin, VT_FIELD("LS2", limitCount), VT_FIELD("LS3", currentCount), VT_FIELD("LS6", currentAdsCount),
               VT_GETTER("remainCount", RemainCount));

// Written through properties (getter and setter), with its data private.
class Mission {
public:
    VT_JSON_RECORD(Mission);
    int category() const { return _category; }
    void set_category(int value) { _category = value; }
    const std::vector<Graph>& missionData() const { return _missionData; }
    void set_missionData(std::vector<Graph> value) { _missionData = std::move(value); }
    int setterCalls = 0;

private:
    // A default other than zero shows whether the setter was left alone when the key is absent.
    int _category = 7;
    std::vector<Graph> _missionData;
};
// Takes the key, the getter and the setter. The schema reaches the private data only through these
// two functions.
VT_JSON_FIELDS(Mission, VT_PROPERTY("category", category, set_category),
               VT_PROPERTY("missionData", missionData, set_missionData));

// Gathers the kinds of members the codecs have to handle: numbers of several widths, maps with
// number and text keys, nullable values, lists in lists, a fixed array and nested records.
struct Wallet {
    VT_JSON_RECORD(Wallet);
    // Starts at -1 so that an untouched value differs from a 0 that was read.
    int totalCoin = -1;
    std::map<int, int> eventCoin;
    std::map<std::string, bool> flags;
    // An optional and a shared_ptr can be empty. They are written as null then, and null empties
    // them on reading.
    std::optional<int> bonus;
    std::shared_ptr<Graph> last;
    std::vector<Graph> playCountGraph;
    std::vector<std::vector<Side>> grid;
    std::int64_t _spinPointDoubleTime = 0;
    double ratio = 0;
    std::uint8_t shade = 0;
    std::array<int, 3> rgb{};
    // Keeps the order of insertion, where the std::map members sort by key.
    OrderedMap<int, Graph> byDay;
    std::map<int, std::shared_ptr<Graph>> maybe;
    std::string name;
};
VT_JSON_FIELDS(Wallet, VT_FIELD("UI0", totalCoin), VT_FIELD("I9", eventCoin), VT_FIELD("F", flags),
               VT_FIELD("B", bonus), VT_FIELD("L", last), VT_FIELD("P10", playCountGraph), VT_FIELD("G", grid),
               VT_FIELD("I11", _spinPointDoubleTime), VT_FIELD("R", ratio), VT_FIELD("S", shade), VT_FIELD("RGB", rgb),
               VT_FIELD("D", byDay), VT_FIELD("M", maybe), VT_FIELD("N", name));

// Holds nested records in three ways: by value, through a pointer filled by the constructor, and
// as an optional that starts empty.
struct Root {
    VT_JSON_RECORD(Root);
    Root() {
        spin = std::make_shared<Spin>();
        spin->limitCount = 4;  // the owner's constructor sets up its child with values of its own
    }
    std::string uid;
    Wallet item;
    Options option;
    std::shared_ptr<Spin> spin;
    std::optional<Wallet> extra;
};
VT_JSON_FIELDS(Root, VT_MEMBER(uid), VT_FIELD("U1", item), VT_FIELD("U2", option), VT_FIELD("U10", spin),
               VT_FIELD("X", extra));

// Table rows keyed by member names.
struct Ribbon {
    VT_JSON_RECORD(Ribbon);
    int id = 0;
    int sid = 0;
    // The only default here that is not 0, so a row without a level is easy to recognise.
    int level = 1;
    int cost = 0;
    int bonus = 0;
    bool operator==(const Ribbon&) const = default;
};
// Declares the listed members in one go, each under its own name.
VT_JSON_MEMBERS(Ribbon, id, sid, level, cost, bonus);

// The schema declared in a private section, with private data.
class Hidden {
    VT_JSON_RECORD(Hidden);
    int _secret = 1;

public:
    int Secret() const { return _secret; }
};
VT_JSON_FIELDS(Hidden, VT_FIELD("h", _secret));

// Its containers start with content, which would show up twice if reading added to them instead of
// replacing them.
struct Preset {
    VT_JSON_RECORD(Preset);
    std::vector<int> owned{1};
    std::map<int, int> coins{{0, 0}};
};
VT_JSON_FIELDS(Preset, VT_MEMBER(owned), VT_MEMBER(coins));

// Reports a failed read with its text and then returns a default-made T, so the calling test
// carries on instead of using an empty optional. T must therefore have a default constructor.
template <class T>
T Read(std::string_view text) {
    auto value = JsonHelper::DeserializeObject<T>(text);
    EXPECT_TRUE(value) << text;
    return value ? std::move(*value) : T{};
}

TEST(JsonHelper, GoldenTextOfOneRecord) {
    Options options;
    options.hasEvent03 = true;
    options.bgmList = {3, 1};
    options.bear_star_refresh = 638400000000000000;
    // Must be written as 0.1, the shortest text that gives this float again, and not with the
    // extra digits it shows as a double.
    options.volume = 0.1f;
    EXPECT_EQ(JsonHelper::SerializeObject(options),
              R"({"O1":true,"O2":true,"O4":1,"10":true,"13":[3,1],"18":638400000000000000,"19":5,"O5":0.1,)"
              R"("O99":false})");
}

TEST(JsonHelper, PrivateSchemaAndMembersAreReached) {
    EXPECT_EQ(JsonHelper::SerializeObject(Hidden{}), R"({"h":1})");
    EXPECT_EQ(Read<Hidden>(R"({"h":4})").Secret(), 4);
}

TEST(JsonHelper, DigitKeysAndEnumsReadBack) {
    // The keys come in another order than in the schema, which must not matter for reading.
    const auto options = Read<Options>(R"({"10":true,"19":25,"O4":0,"13":[]})");
    EXPECT_TRUE(options.hasEvent03);
    EXPECT_EQ(options.currentBear_Star, 25);
    EXPECT_EQ(options.card_pos, Side::Left);
    EXPECT_TRUE(options.bgmList.empty());
}

TEST(JsonHelper, AbsentMembersKeepConstructorValuesAndUnknownKeysAreIgnored) {
    // "I12" is unknown inside the nested wallet and "zzz" at the top, and both are skipped with
    // whatever they hold. The spin names only LS3, so its limit stays at the 4 set by Root's
    // constructor, not the 3 a new Spin has.
    const auto root = Read<Root>(R"({"U1":{"I12":9},"U2":{"O2":false},"U10":{"LS3":1},"zzz":[1,{"a":null}]})");
    EXPECT_EQ(root.item.totalCoin, -1);
    EXPECT_TRUE(root.option.bgm);
    EXPECT_FALSE(root.option.effect);
    EXPECT_EQ(root.option.currentBear_Star, 5);
    ASSERT_TRUE(root.spin);
    EXPECT_EQ(root.spin->limitCount, 4) << "a nested record starts from what its owner's constructor made";
    EXPECT_EQ(root.spin->currentCount, 1);
}

TEST(JsonHelper, ReadOnlyPropertyIsWrittenAndIgnoredOnReading) {
    Spin spin;
    spin.currentCount = 1;
    EXPECT_EQ(JsonHelper::SerializeObject(spin), R"({"LS2":3,"LS3":1,"LS6":0,"remainCount":2})");
    // The second text gives the property a wrong type and still reads, so the value is skipped
    // unchecked. The result 5 comes from 5 - 0 - 0, not from the 99.
    for (const char* text : {R"({"LS2":5,"remainCount":99})", R"({"LS2":5,"remainCount":"not a number"})"}) {
        const auto read = Read<Spin>(text);
        EXPECT_EQ(read.limitCount, 5) << text;
        EXPECT_EQ(read.RemainCount(), 5) << text;
    }
}

TEST(JsonHelper, PropertiesGoThroughGetterAndSetter) {
    Mission mission;
    mission.set_missionData({{10, 1}});
    const std::string text = JsonHelper::SerializeObject(mission);
    EXPECT_EQ(text, R"({"category":7,"missionData":[{"_dateTime":10,"count":1}]})");
    const auto read = Read<Mission>(R"({"category":2,"missionData":[{"count":3}]})");
    EXPECT_EQ(read.category(), 2);
    EXPECT_EQ(read.missionData(), (std::vector<Graph>{{0, 3}}));
    // Without the key the setter has nothing to store, and the default 7 remains.
    EXPECT_EQ(Read<Mission>("{}").category(), 7);
}

TEST(JsonHelper, MapsAreObjectsKeyedByTheKeyText) {
    Wallet wallet;
    wallet.eventCoin = {{0, 120}, {1000, 5}, {-1, 2}};
    wallet.flags = {{"b", true}, {"a", false}};
    const auto json = JsonRecord::ToJson(wallet);
    // The std::map sorts its keys as numbers, so -1 comes before 0 and 1000 after both, and each
    // is then written as text.
    EXPECT_EQ(JsonRecord::Dump(json["I9"]), R"({"-1":2,"0":120,"1000":5})");
    EXPECT_EQ(JsonRecord::Dump(json["F"]), R"({"a":false,"b":true})");
    const auto read = Read<Wallet>(JsonHelper::SerializeObject(wallet));
    EXPECT_EQ(read.eventCoin, wallet.eventCoin);
    EXPECT_EQ(read.flags, wallet.flags);
}

TEST(JsonHelper, MapKeysMustBeWholeNumbersInRange) {
    // The whole key has to be a plain decimal number that fits the key type. Blanks on either
    // side, a hex prefix, an exponent or an empty key fail the read, as does 99999999999, which is
    // beyond int.
    for (const char* key : {"abc", "3.5", "", " 3", "3 ", "0x10", "99999999999", "1e3"}) {
        const std::string text = std::string(R"({"I9":{")") + key + R"(":1}})";
        EXPECT_FALSE(JsonHelper::DeserializeObject<Wallet>(text)) << text;
    }
}

TEST(JsonHelper, OrderedMapKeepsTheTextsOrder) {
    const auto wallet = Read<Wallet>(R"({"D":{"5":{"count":1},"1":{"count":2},"3":{"count":3}}})");
    std::vector<int> keys;
    for (const auto& [key, graph] : wallet.byDay) keys.push_back(key);
    // A sorted map would give 1, 3, 5 here.
    EXPECT_EQ(keys, (std::vector<int>{5, 1, 3}));
    ASSERT_TRUE(wallet.byDay.get(1));
    EXPECT_EQ(wallet.byDay.get(1)->count, 2);
    EXPECT_EQ(JsonRecord::Dump(JsonRecord::ToJson(wallet)["D"]),
              R"({"5":{"_dateTime":0,"count":1},"1":{"_dateTime":0,"count":2},"3":{"_dateTime":0,"count":3}})");
}

TEST(JsonHelper, EmptyNullablesAreWrittenAsNullAndNullEmptiesThem) {
    Root root;
    root.spin.reset();
    const std::string text = JsonHelper::SerializeObject(root);
    // The two keys stand side by side in the schema, so one search checks both the nulls and their
    // order.
    EXPECT_NE(text.find(R"("B":null,"L":null)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("U10":null,"X":null})"), std::string::npos) << text;
    // Null and a missing key differ: a missing "U10" would keep the Spin made by the constructor.
    EXPECT_FALSE(Read<Root>(text).spin) << "null replaces the record the constructor made";

    Wallet wallet;
    // An entry with a null pointer is still an entry. It must come back as key 1 with an empty
    // value, not vanish from the map.
    wallet.maybe = {{1, nullptr}, {2, std::make_shared<Graph>(Graph{5, 6})}};
    const auto read = Read<Wallet>(JsonHelper::SerializeObject(wallet));
    ASSERT_EQ(read.maybe.size(), 2u);
    EXPECT_FALSE(read.maybe.at(1));
    ASSERT_TRUE(read.maybe.at(2));
    EXPECT_EQ(*read.maybe.at(2), (Graph{5, 6}));
}

TEST(JsonHelper, NullOnAMemberThatCannotBeEmptyKeepsItsValue) {
    // The number, the map, the string and the list have no empty state, so null leaves them alone.
    // Only "B", an optional, takes the null as its value.
    const auto wallet = Read<Wallet>(R"({"UI0":null,"I9":null,"N":null,"P10":null,"B":null})");
    EXPECT_EQ(wallet.totalCoin, -1);
    EXPECT_TRUE(wallet.eventCoin.empty());
    EXPECT_FALSE(wallet.bonus);
}

TEST(JsonHelper, WrongTypesFailTheWholeRead) {
    // Each text has a single mismatch, so a failing line names the rule it broke. Null is refused
    // inside a list, although null for a whole member is accepted.
    for (const char* text : {
             R"({"UI0":"5"})",                  // string for an int
             R"({"UI0":1.5})",                  // fraction for an int
             R"({"UI0":2147483648})",           // beyond int
             R"({"UI0":-2147483649})",          // below int
             R"({"UI0":1e300})",                // far beyond int
             R"({"UI0":true})",                 // bool for an int
             R"({"S":256})",                    // beyond uint8
             R"({"S":-1})",                     // below uint8
             R"({"I11":9223372036854775808})",  // beyond int64
             R"({"I11":1e19})",                 // beyond int64 as a float
             R"({"P10":{"count":1}})",          // object for a list
             R"({"P10":[1]})",                  // number for a record
             R"({"P10":[null]})",               // null element in a list of records
             R"({"G":[[0,1],[null]]})",         // null element in a list of enums
             R"({"G":[0]})",                    // number for an inner list
             R"({"I9":[1,2]})",                 // list for a map
             R"({"I9":{"1":"x"}})",             // string for a map value
             R"({"F":{"a":1}})",                // number for a bool
             R"({"R":"1.5"})",                  // string for a double
             R"({"R":"nan"})",                  // not one of the special texts
             R"({"RGB":[1,2]})",                // too short for the fixed array
             R"({"RGB":[1,2,3,4]})",            // too long for it
             R"({"N":5})",                      // number for a string
             R"({"L":[]})",                     // list for a record
             R"({"B":"1"})",                    // string for an optional int
             R"({"D":{"1":{"count":"x"}}})",    // deep in an ordered map
         }) {
        EXPECT_FALSE(JsonHelper::DeserializeObject<Wallet>(text)) << text;
    }
    // A mismatch inside a nested record fails the outer read too. It does not merely skip the
    // inner record.
    EXPECT_FALSE(JsonHelper::DeserializeObject<Root>(R"({"U1":{"UI0":"x"}})"));
    EXPECT_FALSE(JsonHelper::DeserializeObject<Root>(R"({"U1":[]})"));
    EXPECT_FALSE(JsonHelper::DeserializeObject<Root>(R"([])")) << "a record is read from an object only";
}

TEST(JsonHelper, NumbersAcceptedWhereTheyFit) {
    // 3.0 and -0.0 have no fraction and so fit an int, while the 1.5 of the previous test does
    // not. The other numbers lie on the limits of their types.
    const auto wallet =
        Read<Wallet>(R"({"UI0":3.0,"S":255,"I11":-9223372036854775808,"R":7,"RGB":[0,-0.0,2.0],"B":-2147483648})");
    EXPECT_EQ(wallet.totalCoin, 3);
    EXPECT_EQ(wallet.shade, 255);
    EXPECT_EQ(wallet._spinPointDoubleTime, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(wallet.ratio, 7.0);
    EXPECT_EQ(wallet.rgb, (std::array<int, 3>{0, 0, 2}));
    EXPECT_EQ(wallet.bonus, std::numeric_limits<int>::min());
    EXPECT_EQ(Read<Options>(R"({"O5":2})").volume, 2.0f);
    // This shortest text of the largest float is not exactly that float, so the range check must
    // allow for rounding. 1e39 in the next check is a fine double but too large for a float.
    EXPECT_EQ(Read<Options>(R"({"O5":3.4028235e+38})").volume, std::numeric_limits<float>::max());
    EXPECT_FALSE(JsonHelper::DeserializeObject<Options>(R"({"O5":1e39})")) << "beyond float";
}

TEST(JsonHelper, FloatsReadBackExactlyInTheirShortestForm) {
    // The fixed seed gives the same patterns in each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    // The first two have shortest texts that, read through a double, round to their neighbours.
    std::vector<std::uint32_t> patterns{0x15ae43fd, 0x95ae43fd, 0x00000001, 0x7f7fffff, 0x80000000};
    for (int i = 0; i < 4000; ++i) patterns.push_back(bits(random));
    for (const std::uint32_t b : patterns) {
        Options options;
        // Copies the bits as they are, as assigning the integer would convert its value instead.
        std::memcpy(&options.volume, &b, sizeof b);
        // Random bits also give NaN and infinity. These are written as quoted text and have a test
        // of their own.
        if (!std::isfinite(options.volume)) continue;
        const auto read = Read<Options>(JsonHelper::SerializeObject(options));
        // Compares bits, since == would accept 0.0 for the -0.0 of the pattern 0x80000000.
        EXPECT_EQ(std::memcmp(&read.volume, &options.volume, sizeof b), 0) << options.volume;
    }
    Wallet wallet;
    // Gives 0.30000000000000004, which needs all 17 digits to read back as the same double.
    wallet.ratio = 0.1 + 0.2;
    EXPECT_EQ(Read<Wallet>(JsonHelper::SerializeObject(wallet)).ratio, 0.1 + 0.2);
    Options whole;
    whole.volume = 3;
    // A whole number in a float member keeps ".0" in the text, so it still looks like a float.
    EXPECT_NE(JsonHelper::SerializeObject(whole).find(R"("O5":3.0,)"), std::string::npos);
}

TEST(JsonHelper, NonFiniteFloatsAreWrittenAsTextAndReadBack) {
    struct Case {
        double value;
        const char* text;
    };
    // JSON has no number for these values, so they are written in quotes. Reading takes these
    // exact spellings, while "nan" in lower case was refused above.
    for (const auto& [value, text] :
         std::initializer_list<Case>{{std::numeric_limits<double>::infinity(), "\"Infinity\""},
                                     {-std::numeric_limits<double>::infinity(), "\"-Infinity\""},
                                     {std::numeric_limits<double>::quiet_NaN(), "\"NaN\""}}) {
        Wallet wallet;
        wallet.ratio = value;
        const std::string written = JsonHelper::SerializeObject(wallet);
        EXPECT_NE(written.find(std::string("\"R\":") + text), std::string::npos) << written;
        const double read = Read<Wallet>(written).ratio;
        // NaN is not equal to itself, so it needs a test of its own.
        EXPECT_TRUE(std::isnan(value) ? std::isnan(read) : read == value) << text;
    }
}

TEST(JsonHelper, MalformedTextFails) {
    // Covers text that ends too early or goes on after the value, a trailing comma, single quotes,
    // a leading zero, a byte that is not UTF-8 and a number beyond double. Both readers answer
    // with an empty optional.
    for (const char* text : {"", " ", "{", "{\"UI0\":}", "{\"UI0\":1,}", "{\"UI0\":1} x", "nul", "{'UI0':1}",
                             "{\"UI0\":01}", "{\"N\":\"\xff\"}", "{\"UI0\":1}}", "[", "{\"UI0\":1e400}"}) {
        EXPECT_FALSE(JsonHelper::DeserializeObject<Wallet>(text)) << text;
        EXPECT_FALSE(JsonHelper::DeserializeList<Ribbon>(text)) << text;
    }
}

TEST(JsonHelper, TextWithByteOrderMarkOrCommentsReads) {
    // The three bytes EF BB BF are the UTF-8 byte order mark. The parser has to skip them before
    // the first brace.
    EXPECT_EQ(Read<Wallet>("\xEF\xBB\xBF{\"UI0\":4}").totalCoin, 4);
    EXPECT_EQ(Read<Wallet>("{/* older build */ \"UI0\":5 // coins\n}").totalCoin, 5);
}

TEST(JsonHelper, NestingDeeperThanTheLimitFails) {
    // The surrounding object counts as a level of its own. The deep text has MaxDepth + 2 levels
    // and fails, the shallow one MaxDepth - 1 brackets plus the object, exactly MaxDepth, and
    // reads. The key is unknown, so the limit also covers content that is skipped.
    const int depth = JsonRecord::MaxDepth + 1;
    const std::string text = "{\"zzz\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
    EXPECT_FALSE(JsonHelper::DeserializeObject<Wallet>(text));
    const std::string shallow = "{\"zzz\":" + std::string(depth - 2, '[') + std::string(depth - 2, ']') + "}";
    EXPECT_TRUE(JsonHelper::DeserializeObject<Wallet>(shallow));
}

TEST(JsonHelper, RepeatedKeyTakesTheLastValue) {
    EXPECT_EQ(Read<Wallet>(R"({"UI0":1,"UI0":2})").totalCoin, 2);
    // The repeated key 2 keeps its first place in the order but takes its last value, so the map
    // starts with 2 and its count is 3.
    const auto wallet = Read<Wallet>(R"({"D":{"2":{"count":1},"1":{},"2":{"count":3}}})");
    ASSERT_EQ(wallet.byDay.size(), 2u);
    EXPECT_EQ(wallet.byDay.begin()->first, 2);
    EXPECT_EQ(wallet.byDay.begin()->second.count, 3);
}

TEST(JsonHelper, NestedRecordsAndListsRoundTrip) {
    Root root;
    root.uid = "2401011230001";
    root.item.totalCoin = 1200;
    root.item.eventCoin = {{0, 1}, {2000, 3}};
    root.item.flags = {{"x", true}};
    // A zero, not an empty optional: it must be written as 0 and come back as a value.
    root.item.bonus = 0;
    root.item.last = std::make_shared<Graph>(Graph{99, 1});
    root.item.playCountGraph = {{1, 2}, {3, 4}, {5, 6}};
    root.item.grid = {{Side::Left, Side::Right}, {}, {Side::Right}};
    root.item._spinPointDoubleTime = 638000000000000000;
    root.item.ratio = 1.25;
    root.item.shade = 200;
    root.item.rgb = {1, 2, 3};
    root.item.byDay.try_emplace(9, Graph{9, 9});
    root.item.byDay.try_emplace(4, Graph{4, 4});
    // A two-byte UTF-8 character passes as it is, while the quotes, the backslash and the line
    // break have to be escaped.
    root.item.name = "caf\xC3\xA9 \"quoted\" \\ \n";
    root.option.bgmList = {1, 2, 3};
    root.spin->currentCount = 2;
    root.extra.emplace();
    root.extra->totalCoin = 8;

    const std::string text = JsonHelper::SerializeObject(root);
    const auto read = Read<Root>(text);
    // Wallet and Root have no equality operator, so the second text stands in for comparing all
    // written members. The checks below compare some of them directly.
    EXPECT_EQ(JsonHelper::SerializeObject(read), text);
    EXPECT_EQ(read.item.playCountGraph, root.item.playCountGraph);
    EXPECT_EQ(read.item.grid, root.item.grid);
    EXPECT_EQ(read.item.byDay, root.item.byDay);
    EXPECT_EQ(read.item.name, root.item.name);
    EXPECT_EQ(read.option, root.option);
    ASSERT_TRUE(read.extra);
    EXPECT_EQ(read.extra->totalCoin, 8);
}

TEST(JsonHelper, ListsAndMapsMadeByTheConstructorAreReplacedNotAppendedTo) {
    // The text holds the same values the constructor makes. Appending would give a list of {1, 1}.
    const auto read = Read<Preset>(JsonHelper::SerializeObject(Preset{}));
    EXPECT_EQ(read.owned, (std::vector<int>{1}));
    EXPECT_EQ(read.coins, (std::map<int, int>{{0, 0}}));
    // The constructor's entry for key 0 is gone, although the text never mentions that key.
    EXPECT_EQ(Read<Preset>(R"({"owned":[4],"coins":{"7":1}})").coins, (std::map<int, int>{{7, 1}}));
}

TEST(JsonHelper, PopulateObjectLeavesTheTargetAloneOnFailure) {
    Wallet wallet;
    wallet.totalCoin = 10;
    // "UI0" is valid and comes before the wrong "S", so reading straight into the target would
    // have left 11 in it.
    EXPECT_FALSE(JsonHelper::PopulateObject(R"({"UI0":11,"S":"x"})", wallet));
    EXPECT_EQ(wallet.totalCoin, 10);
    EXPECT_TRUE(JsonHelper::PopulateObject(R"({"UI0":11})", wallet));
    EXPECT_EQ(wallet.totalCoin, 11);
}

TEST(JsonHelper, TablesAreArraysOfRecordsInFileOrder) {
    // A full row, a row with missing and unknown keys, and an empty row, which takes defaults
    // throughout and so has level 1.
    const auto rows = JsonHelper::DeserializeList<Ribbon>(
        R"([{"id":3,"sid":1,"level":2,"cost":10,"bonus":5},{"id":1,"extra":"x"},{}])");
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (std::vector<Ribbon>{{3, 1, 2, 10, 5}, {1, 0, 1, 0, 0}, {0, 0, 1, 0, 0}}));
    EXPECT_EQ(JsonHelper::SerializeList(*rows),
              R"([{"id":3,"sid":1,"level":2,"cost":10,"bonus":5},{"id":1,"sid":0,"level":1,"cost":0,"bonus":0},)"
              R"({"id":0,"sid":0,"level":1,"cost":0,"bonus":0}])");
    // An empty table is a valid result, not a failure.
    EXPECT_EQ(JsonHelper::DeserializeList<Ribbon>("[]"), std::vector<Ribbon>{});
    // One bad row fails the whole table, even when the rows before it were good, and so does a
    // single record without the brackets.
    for (const char* text : {R"({"id":1})", R"([{"id":1},null])", R"([{"id":1},{"cost":"x"}])", R"([[]])"}) {
        EXPECT_FALSE(JsonHelper::DeserializeList<Ribbon>(text)) << text;
    }
}

TEST(JsonHelper, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    Wallet wallet;
    // The byte 0xff cannot occur in UTF-8. It is written as U+FFFD, the bytes EF BF BD, so the
    // text stays readable but the original byte is lost.
    wallet.name = "ab\xff";
    const std::string text = JsonHelper::SerializeObject(wallet);
    EXPECT_EQ(Read<Wallet>(text).name, "ab\xEF\xBF\xBD");
}

TEST(JsonHelper, RecordsConvertToAndFromJsonValues) {
    Graph graph{5, 2};
    const JsonValue ordered = JsonRecord::ToJson(graph);
    EXPECT_EQ(ordered.begin().key(), "_dateTime");
    // The plain json type sorts its keys, while JsonValue keeps their order. Members are looked up
    // by key, so records read from either.
    const nlohmann::json plain = ordered;
    EXPECT_EQ(JsonRecord::FromJson<Graph>(plain), graph);
    // The extra parentheses keep the comma in the map type from splitting the macro's arguments.
    EXPECT_EQ((JsonRecord::FromJson<std::map<int, int>>(nlohmann::json{{"4", 1}})), (std::map<int, int>{{4, 1}}));
    EXPECT_FALSE(JsonRecord::FromJson<Graph>(nlohmann::json{{"count", "x"}}));
    Graph target{1, 1};
    // The count is valid and only the time has a wrong type, yet the target must keep both of its
    // old values.
    EXPECT_FALSE(JsonRecord::ReadInto(nlohmann::json{{"count", 3}, {"_dateTime", false}}, target));
    EXPECT_EQ(target, (Graph{1, 1}));
}

// A member kept as a raw JSON value and one whose codec has no text writer of its own: both are written through a
// JSON value.
struct Tinted {
    int shade = 0;
};

}  // namespace

// A specialization has to stand in a namespace that encloses its template, so the unnamed
// namespace is closed before it and opened again after it.
template <>
struct JsonCodec<Tinted> {
    static void Write(const Tinted& value, JsonValue& out) { out = "#" + std::to_string(value.shade); }
    // Answers false for any input, so a Tinted can be written but a record that holds one cannot
    // be read from text that has its key.
    static bool Read(const JsonValue&, Tinted&) { return false; }
};

namespace {

struct Raw {
    VT_JSON_RECORD(Raw);
    JsonValue node;
    Tinted tint;
    std::array<std::optional<double>, 2> pair{};
};
// The second key contains quotes and a backslash, so the key itself has to be escaped in the text.
VT_JSON_FIELDS(Raw, VT_FIELD("node", node), VT_FIELD("\"odd\\key\"", tint), VT_FIELD("pair", pair));

// The text is written straight from the records; stored saves rely on it being, byte for byte, the dump of the JSON
// tree the records make.
TEST(JsonHelper, TextIsTheDumpOfTheJsonTree) {
    // The reference result: builds the whole tree and dumps it, where SerializeObject writes the
    // text without that step.
    const auto tree = [](const auto& value) { return JsonRecord::Dump(JsonRecord::ToJson(value)); };
    Root full;
    // Mixes characters with short escapes, other control characters, valid UTF-8 of two, three and
    // four bytes, and broken sequences: a lone 0xff, a cut two-byte character and an encoded
    // surrogate. Both ways of writing must escape and replace them alike.
    full.uid =
        std::string("q\"b\\s/\b\f\n\r\t\x01\x1f\x7f \xc3\xa9\xe2\x82\xac\xf0\x9f\x83\x8f \xff\xc3( \xed\xa0\x80");
    full.item.totalCoin = std::numeric_limits<int>::min();
    full.item.eventCoin = {{-5, 1}, {0, 0}, {std::numeric_limits<int>::max(), -1}};
    full.item.flags = {{"", true}, {"a\"b", false}, {"\xe6\x97\xa5", true}};
    full.item.bonus = 0;
    full.item.last = std::make_shared<Graph>(Graph{std::numeric_limits<std::int64_t>::min(), 3});
    full.item.playCountGraph = {{1, 2}, {std::numeric_limits<std::int64_t>::max(), -3}};
    full.item.grid = {{}, {Side::Left, Side::Right}, {}};
    full.item.ratio = -0.0;
    full.item.shade = 255;
    full.item.rgb = {-1, 0, 1};
    full.item.byDay.insert_or_assign(9, Graph{9, 9});
    full.item.byDay.insert_or_assign(-1, Graph{});
    full.item.maybe = {{1, nullptr}, {2, std::make_shared<Graph>()}};
    full.option.bgmList = {0};
    full.option.volume = 1e-7f;
    full.spin.reset();
    full.extra.emplace().name = "x";
    std::vector<Root> roots{Root{}, full};
    // Runs through whole and broken numbers, very large and very small ones, the smallest and
    // largest doubles and the non-finite values, as number formatting differs between these
    // ranges.
    for (const double ratio :
         {0.0, 1.0, -1.5, 0.1, 1e20, 1e21, 1e-5, 123456789012345680.0, 5e-324, 1.7976931348623157e308,
          std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
        roots.emplace_back().item.ratio = ratio;
    }
    std::mt19937_64 random(11);
    for (int i = 0; i < 2000; ++i) {
        // This reference holds only until the next emplace_back, which may move the elements, so
        // it is taken anew in each turn.
        Root& root = roots.emplace_back();
        const std::uint64_t bits = random();
        std::memcpy(&root.item.ratio, &bits, sizeof bits);
        // Takes bits 17 to 48 of the same draw as the float's pattern. Non-finite values are kept
        // this time, since both ways must write them alike too.
        const auto floatBits = static_cast<std::uint32_t>(bits >> 17);
        std::memcpy(&root.option.volume, &floatBits, sizeof floatBits);
    }
    for (const Root& root : roots) EXPECT_EQ(JsonHelper::SerializeObject(root), tree(root)) << tree(root);

    Raw raw;
    raw.node = JsonValue::parse(R"({"b":[1,2.5,null,"\u00e9"],"a":{}})");
    raw.tint.shade = 4;
    raw.pair = {std::nullopt, 2.0};
    EXPECT_EQ(JsonHelper::SerializeObject(raw), tree(raw));
    EXPECT_EQ(JsonHelper::SerializeObject(raw),
              R"({"node":{"b":[1,2.5,null,"é"],"a":{}},"\"odd\\key\"":"#4","pair":[null,2.0]})");

    const std::vector<Graph> table{{1, 2}, {3, 4}};
    EXPECT_EQ(JsonHelper::SerializeList(table), JsonRecord::Dump(JsonRecord::ToJson(table)));
    EXPECT_EQ(JsonHelper::SerializeList(std::vector<Graph>{}), "[]");

    // Filled beforehand to show that the call does not append to what it finds.
    std::string buffer = "left over";
    JsonHelper::SerializeObjectTo(full, buffer);
    EXPECT_EQ(buffer, tree(full)) << "the buffer's old text is replaced";
}

struct Twice {
    VT_JSON_RECORD(Twice);
    int a = 0;
    int b = 0;
};
// Both members claim "k" on purpose, which compiles and is only noticed when the program uses the
// schema.
VT_JSON_FIELDS(Twice, VT_FIELD("k", a), VT_FIELD("k", b));

TEST(JsonHelperDeathTest, TwoMembersUnderOneKeyStopTheProgram) {
    // The statement runs in a child process, so its end does not stop the other tests. The text is
    // matched against what the child writes to stderr.
    EXPECT_DEATH(JsonHelper::SerializeObject(Twice{}), "declares the key \"k\" twice");
}

}  // namespace
