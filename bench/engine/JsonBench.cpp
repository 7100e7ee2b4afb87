// Serialising and reading a user-record tree of realistic size: a daily-mission record of 90 members, 100 main
// missions, 100 guests in an int-keyed map, an ordered map of 100 rows, and a game-data table of 500 rows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/timing/Clock.h"
#include "framework/core/OrderedMap.h"
#include "framework/serial/JsonHelper.h"
#include "framework/serial/JsonRecord.h"

namespace {

// Times JsonHelper writing and reading two shapes of data: one nested user tree and one flat list
// of rows. Each struct has VT_JSON_RECORD in its body and a member list after it, and the smaller
// structs nest inside UserTree. MakeTree and MakeTable fill them with fixed values, so repeated
// runs work on the same data. The read benchmarks make their text with the matching serialize call
// before timing starts, so they depend on the writer. Throughput counts bytes of JSON, except for
// the table writer, which reports time alone.
struct DailyMissions {
    VT_JSON_RECORD(DailyMissions);
    std::int64_t _dailyMissionTime = 0;
    bool _daily0 = false;
    bool _daily1 = false;
    bool _daily2 = false;
    bool _daily3 = false;
    bool _daily4 = false;
    bool _daily5 = false;
    bool _daily6 = false;
    bool _daily7 = false;
    bool _daily8 = false;
    bool _daily9 = false;
    bool _daily10 = false;
    bool _daily11 = false;
    bool _daily12 = false;
    bool _daily13 = false;
    bool _daily14 = false;
    bool _daily15 = false;
    bool _daily16 = false;
    bool _daily17 = false;
    bool _daily18 = false;
    bool _daily19 = false;
    bool _daily20 = false;
    bool _daily21 = false;
    bool _daily22 = false;
    bool _daily23 = false;
    bool _daily24 = false;
    bool _daily25 = false;
    bool _daily26 = false;
    bool _daily27 = false;
    bool _daily28 = false;
    // The _daily, _descDaily and _currentDaily groups share the numbers 0 to 28, so adding a
    // number means adding three members and three list entries.
    int _descDaily0 = 0;
    int _descDaily1 = 0;
    int _descDaily2 = 0;
    int _descDaily3 = 0;
    int _descDaily4 = 0;
    int _descDaily5 = 0;
    int _descDaily6 = 0;
    int _descDaily7 = 0;
    int _descDaily8 = 0;
    int _descDaily9 = 0;
    int _descDaily10 = 0;
    int _descDaily11 = 0;
    int _descDaily12 = 0;
    int _descDaily13 = 0;
    int _descDaily14 = 0;
    int _descDaily15 = 0;
    int _descDaily16 = 0;
    int _descDaily17 = 0;
    int _descDaily18 = 0;
    int _descDaily19 = 0;
    int _descDaily20 = 0;
    int _descDaily21 = 0;
    int _descDaily22 = 0;
    int _descDaily23 = 0;
    int _descDaily24 = 0;
    int _descDaily25 = 0;
    int _descDaily26 = 0;
    int _descDaily27 = 0;
    int _descDaily28 = 0;
    int _currentDaily0 = 0;
    int _currentDaily1 = 0;
    int _currentDaily2 = 0;
    int _currentDaily3 = 0;
    int _currentDaily4 = 0;
    int _currentDaily5 = 0;
    int _currentDaily6 = 0;
    int _currentDaily7 = 0;
    int _currentDaily8 = 0;
    int _currentDaily9 = 0;
    int _currentDaily10 = 0;
    int _currentDaily11 = 0;
    int _currentDaily12 = 0;
    int _currentDaily13 = 0;
    int _currentDaily14 = 0;
    int _currentDaily15 = 0;
    int _currentDaily16 = 0;
    int _currentDaily17 = 0;
    int _currentDaily18 = 0;
    int _currentDaily19 = 0;
    int _currentDaily20 = 0;
    int _currentDaily21 = 0;
    int _currentDaily22 = 0;
    int _currentDaily23 = 0;
    int _currentDaily24 = 0;
    int _currentDaily25 = 0;
    int _currentDaily26 = 0;
    int _currentDaily27 = 0;
    int _currentDaily28 = 0;
    int _dailyMissionLevel = 0;
};
// The list names its members one by one, so a member added to the struct needs its own entry here
// to be part of the measured record.
VT_JSON_MEMBERS(DailyMissions, _dailyMissionTime, _daily0, _daily1, _daily2, _daily3, _daily4, _daily5, _daily6,
                _daily7, _daily8, _daily9, _daily10, _daily11, _daily12, _daily13, _daily14, _daily15, _daily16,
                _daily17, _daily18, _daily19, _daily20, _daily21, _daily22, _daily23, _daily24, _daily25, _daily26,
                _daily27, _daily28, _descDaily0, _descDaily1, _descDaily2, _descDaily3, _descDaily4, _descDaily5,
                _descDaily6, _descDaily7, _descDaily8, _descDaily9, _descDaily10, _descDaily11, _descDaily12,
                _descDaily13, _descDaily14, _descDaily15, _descDaily16, _descDaily17, _descDaily18, _descDaily19,
                _descDaily20, _descDaily21, _descDaily22, _descDaily23, _descDaily24, _descDaily25, _descDaily26,
                _descDaily27, _descDaily28, _currentDaily0, _currentDaily1, _currentDaily2, _currentDaily3,
                _currentDaily4, _currentDaily5, _currentDaily6, _currentDaily7, _currentDaily8, _currentDaily9,
                _currentDaily10, _currentDaily11, _currentDaily12, _currentDaily13, _currentDaily14, _currentDaily15,
                _currentDaily16, _currentDaily17, _currentDaily18, _currentDaily19, _currentDaily20, _currentDaily21,
                _currentDaily22, _currentDaily23, _currentDaily24, _currentDaily25, _currentDaily26, _currentDaily27,
                _currentDaily28, _dailyMissionLevel);

struct MainMission {
    VT_JSON_RECORD(MainMission);
    // MakeTree fills this struct by position, so swapping two int members would still compile and
    // put the values in the wrong places.
    int id = 0;
    int descCount = 0;
    bool isReward = false;
    int category = 0;
    bool isComplete = false;
};
VT_JSON_MEMBERS(MainMission, id, descCount, isReward, category, isComplete);

struct Guest {
    VT_JSON_RECORD(Guest);
    bool collected = false;
    bool is_read = false;
    int param = 0;
};
// The keys are written out here and differ from the member names, so renaming a member does not by
// itself change its key.
VT_JSON_FIELDS(Guest, VT_FIELD("GC1", collected), VT_FIELD("GC2", is_read), VT_FIELD("GC3", param));

struct Graph {
    VT_JSON_RECORD(Graph);
    std::int64_t _dateTime = 0;
    int count = 0;
};
VT_JSON_MEMBERS(Graph, _dateTime, count);

struct Item {
    VT_JSON_RECORD(Item);
    // MakeTree leaves this unset, so the measured tree carries -1, a negative number for the
    // writer and reader to handle.
    int totalCoin = -1;
    int star = 0;
    int hint = 0;
    std::vector<int> cardOwnDeck;
    std::map<int, int> eventCoin;
    std::int64_t _spinPointDoubleTime = 0;
};
VT_JSON_FIELDS(Item, VT_FIELD("UI0", totalCoin), VT_FIELD("I1", star), VT_FIELD("I2", hint),
               VT_FIELD("I5", cardOwnDeck), VT_FIELD("I9", eventCoin), VT_FIELD("I11", _spinPointDoubleTime));

struct UserTree {
    VT_JSON_RECORD(UserTree);
    std::string uid;
    // Created with the tree, so MakeTree can write through the pointer at once. Copying a UserTree
    // copies the pointer, and both copies then share one Item.
    std::shared_ptr<Item> item = std::make_shared<Item>();
    DailyMissions daily;
    std::vector<MainMission> missions;
    std::map<int, Guest> collectGuest;
    std::map<int, bool> clearMenu;
    OrderedMap<int, Graph> byDay;
    std::vector<Graph> playCountGraph;
    float _appRunningTime = 0;
};
VT_JSON_FIELDS(UserTree, VT_FIELD("uid", uid), VT_FIELD("U1", item), VT_FIELD("U6", daily), VT_FIELD("M1", missions),
               VT_FIELD("C3", collectGuest), VT_FIELD("C1", clearMenu), VT_FIELD("D", byDay),
               VT_FIELD("P10", playCountGraph), VT_FIELD("M3", _appRunningTime));

struct Row {
    VT_JSON_RECORD(Row);
    int sid = 0;
    int theme = 0;
    std::string text_id;
    int unlock_id = 0;
    int retype = 0;
    int restar = 0;
    int retime = 0;
    std::string res;
    std::string clerk;
    int ribbon_open_id = 0;
    float price = 0;
};
VT_JSON_MEMBERS(Row, sid, theme, text_id, unlock_id, retype, restar, retime, res, clerk, ribbon_open_id, price);

// Produces the same tree on each call; the tick values are constants and do not come from the
// clock.
UserTree MakeTree() {
    UserTree tree;
    tree.uid = "240101123000123";
    tree.item->cardOwnDeck = {1, 2, 3, 5, 8, 12, 25};
    tree.item->eventCoin = {{0, 123456}, {1000, 77}, {2000, 9}};
    tree.daily._currentDaily3 = 4;
    for (int i = 0; i < 100; ++i) {
        // Reward and completion follow separate remainders, so all four combinations occur.
        // Mission 36 has both flags, 37 has neither, 38 is only complete and 39 is only rewarded;
        // all four fall in category 3, since i / 10 drops the remainder.
        tree.missions.push_back({i, i * 10, i % 3 == 0, i / 10, i % 2 == 0});
        tree.collectGuest[1000 + i] = {i % 2 == 0, i % 3 == 0, i};
        // Keys step by seven from 0 to 693, so the map is sparse.
        tree.clearMenu[i * 7] = true;
        // 101 is prime, so the 100 products leave 100 different remainders and try_emplace never
        // meets an existing key. The keys arrive as 0, 13, 26 and so on up to 91, then 3, so
        // insertion order differs from numeric order.
        tree.byDay.try_emplace(i * 13 % 101, Graph{638400000000000000 + i, i});
    }
    // Seven entries exactly one day apart, counting up from the base tick value.
    for (int i = 0; i < 7; ++i) tree.playCountGraph.push_back({638400000000000000 + i * engine::kTicksPerDay, i});
    // A float cannot hold this value exactly; the nearest one is 12345.677734375, so the writer
    // has a real fraction to format.
    tree._appRunningTime = 12345.678f;
    return tree;
}

std::vector<Row> MakeTable() {
    std::vector<Row> rows;
    for (int i = 0; i < 500; ++i) {
        // The values go in by member order. The division comes before the multiplication, so theme
        // moves in blocks of 100 rows: row 250 gets theme 2000, unlock_id 249, retype 4,
        // ribbon_open_id 125 and a price near 250.99. Row 0 gets unlock_id -1.
        rows.push_back({i, i / 100 * 1000, "store_name_" + std::to_string(i), i - 1, i % 6, 5, 60, "res_store",
                        "clerk_a", i / 2, 0.99f + i});
    }
    return rows;
}

void BM_SerializeUserTree(benchmark::State& state) {
    const UserTree tree = MakeTree();
    for (auto _ : state) benchmark::DoNotOptimize(JsonHelper::SerializeObject(tree));
    // The tree is const and does not change between iterations, so one more serialisation after
    // the loop gives the byte count for all of them.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(JsonHelper::SerializeObject(tree).size()));
}
BENCHMARK(BM_SerializeUserTree);

void BM_DeserializeUserTree(benchmark::State& state) {
    const std::string text = JsonHelper::SerializeObject(MakeTree());
    for (auto _ : state) {
        auto tree = JsonHelper::DeserializeObject<UserTree>(text);
        // A failed read marks the run as an error, so its time is not taken for a valid result.
        if (!tree) state.SkipWithError("tree did not read");
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DeserializeUserTree);

void BM_DeserializeTable(benchmark::State& state) {
    const std::string text = JsonHelper::SerializeList(MakeTable());
    for (auto _ : state) {
        // The rows are local to the loop body, so freeing all 500 of them with their strings is
        // part of the measured time.
        auto rows = JsonHelper::DeserializeList<Row>(text);
        if (!rows) state.SkipWithError("table did not read");
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DeserializeTable);

void BM_SerializeTable(benchmark::State& state) {
    const std::vector<Row> rows = MakeTable();
    // The table is built before the loop, so the time covers the writing and the release of the
    // returned text.
    for (auto _ : state) benchmark::DoNotOptimize(JsonHelper::SerializeList(rows));
}
BENCHMARK(BM_SerializeTable);

}  // namespace
