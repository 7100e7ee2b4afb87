/*
 * Times the loading of the game's data tables, once over a generated set and once over the shipped
 * one, and the parsing of a single deal text. TableSet writes the generated JSON files to a
 * temporary folder, LoadedWorld points the resource root at a folder and keeps a headless world
 * alive, and LoadEveryIteration then clears and reloads the DataManager on each pass. The order
 * matters: the files come first, then the world, then the manager, and they go in reverse.
 * Counters report logged errors and loaded rows, so that a fast but incomplete load can be
 * noticed.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cards/klondike/CompleteCardDeckList.h"
#include "data/tables/DataManager.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/objects/Resources.h"
#include "engine/objects/World.h"
#include "engine/system/Log.h"
#include "framework/core/SceneSingleton.h"

namespace {

namespace fs = std::filesystem;

// Gives a JSON array of 13 strings, one per language code, each opening with base and the code:
// "t" yields "t.kor — the quick…", then "t.eng — …". The base goes in unescaped, so it must hold
// no quote or backslash.
std::string Languages(const std::string& base) {
    static const char* kLanguages[] = {"kor", "eng", "jpn", "chi", "tai", "rus", "spa",
                                       "ger", "tur", "fra", "por", "ita", "ind"};
    // With the bracket alone the size is 1, which is how the loop knows to put no comma before the
    // first string.
    std::string list = "[";
    for (const char* language : kLanguages) {
        // Texts of a realistic length: a line of a popup.
        list += std::string(list.size() > 1 ? "," : "") + "\"" + base + "." + language +
                " — the quick brown fox jumps over the lazy dog\"";
    }
    return list + "]";
}

// A shuffled deck as text, its cards written "S:1" to "H:13". The generator is taken by reference
// and moves on, so successive calls give different decks.
std::string Deal(std::mt19937& random) {
    std::vector<std::string> cards;
    for (const char* suit : {"S", "D", "C", "H"})
        for (int rank = 1; rank <= 13; ++rank) cards.push_back(std::string(suit) + ":" + std::to_string(rank));
    std::shuffle(cards.begin(), cards.end(), random);
    std::string text;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // The slash comes before card 28, leaving 28 cards ahead of it and 24 behind; the other
        // cards are parted by commas. As 28 is also a multiple of 7, a line break follows the
        // slash.
        if (i > 0) text += i == 28 ? "/" : ",";
        // The doubled backslashes put the escapes themselves in the text, since a JSON string may
        // not hold raw control characters. The first card gets a break too.
        if (i % 7 == 0) text += "\\r\\n\\t";  // wrapped as the deal files are
        text += cards[i];
    }
    return text;
}

// A full set of tables of the sizes the shipped game carries (a few thousand texts, a hundred preset deals per
// mode, dozens of restaurants with their menus and guests), written to a temporary assets folder.
class TableSet {
public:
    TableSet() {
        std::string pattern = (fs::temp_directory_path() / "vellotide-bench-XXXXXX").string();
        // mkdtemp writes the folder's real name over the six X's in place, so the pattern has to
        // be a writable string and is the path afterwards.
        if (mkdtemp(pattern.data())) _root = pattern;
        fs::create_directories(_root / "JsonData");
        // One generator serves both deal tables, which is why their row functions capture by
        // reference. The second table's decks depend on how many the first has drawn.
        std::mt19937 random(7);

        Write("ExportGameText", 2000,
              [](int i) { return R"({"id":"text_)" + std::to_string(i) + R"(","text":)" + Languages("t") + "}"; });
        Write("ExportCookText", 1200,
              [](int i) { return R"({"id":"cook_)" + std::to_string(i) + R"(","text":)" + Languages("c") + "}"; });
        // Ids 0, 1000 and 2000; the comparison turns into a number, so the first theme has type 0
        // and the other two type 1.
        Write("ExportCookTheme", 3, [](int i) {
            return R"({"theme_id":)" + std::to_string(i * 1000) + R"(,"type":)" + std::to_string(i > 0) +
                   R"(,"sdate":"2025-10-01T00:00:00","edate":"2025-11-01T00:00:00","res_bg":"bg"})";
        });
        // A row's unlock_id is its own sid less one: 0 for the first, and from then on the sid of
        // the row before.
        Write("ExportCookStore", 60, [](int i) {
            return R"({"sid":)" + std::to_string(i + 1) + R"(,"theme":0,"text_id":"cook_1","unlock_id":)" +
                   std::to_string(i) +
                   R"(,"retype":1,"restar":100,"retime":60,"res":"s","clerk":"c","ribbon_open_id":0})";
        });
        // Three levels to a sid, on even sids from 0 to 18. Row 7 gives 7 / 3 * 2 = 4 with integer
        // division, and level 7 % 3 + 1 = 2.
        Write("ExportCookRibbon", 30, [](int i) {
            return R"({"id":)" + std::to_string(i) + R"(,"sid":)" + std::to_string(i < 3 ? 0 : i / 3 * 2) +
                   R"(,"level":)" + std::to_string(i % 3 + 1) + R"(,"cost":10,"bonus":1})";
        });
        // Eight menus to a sid, so 480 rows reach sids 1 to 60, the same range as the stores
        // above. Changing one count means changing the other.
        Write("ExportCookMenu", 480, [](int i) {
            return R"({"mid":)" + std::to_string(i + 1) + R"(,"sid":)" + std::to_string(i / 8 + 1) +
                   R"(,"text_id":"cook_2","desc_id":"cook_3","unlock_id":)" + std::to_string(i) +
                   R"(,"cost":500,"res_icon":"icon","res_detail":"detail"})";
        });
        // 37 and 50 share no factor, so the sort values run through 0 to 49 out of order and each
        // occurs four times in 200 rows: unsorted input with ties.
        Write("ExportCookGuest", 200, [](int i) {
            return R"({"id":)" + std::to_string(i) + R"(,"name_id":"cook_4","desc_id":"cook_5","theme":0,"gender":1,)" +
                   R"("res":"g","sort":)" + std::to_string((i * 37) % 50) +
                   R"(,"kind":0,"collect":1,"collect_val":3,"buff":0,"buff_val":0})";
        });
        Write("ExportCookGuestTalk", 400, [](int i) {
            return R"({"id":)" + std::to_string(i) + R"(,"theme":0,"state":)" + std::to_string(i % 5) + R"(,"text":)" +
                   Languages("talk") + "}";
        });
        Write("ExportCookReward", 100, [](int i) {
            return R"({"id":)" + std::to_string(i) + R"(,"cate":1,"tid":0,"item":5,"count":1,"rate":10})";
        });
        // Decks, their properties and their texts share the sids 1 to 38, so a deck finds a row in
        // each of the other two tables.
        Write("ExportCardDeck", 38, [](int i) {
            return R"({"sid":)" + std::to_string(i + 1) +
                   R"(,"text_id":"d","sort":1,"cost":500,"costkind":1,"costValue":0,"kind":1,"effect":5,)"
                   R"("buffKind":0,"buffValue":0,"limitdate":""})";
        });
        Write("ExportCardProperty", 38, [](int i) {
            return R"({"mid":1,"sid":)" + std::to_string(i + 1) +
                   R"(,"rr":1,"rg":2,"rb":3,"br":4,"bg":5,"bb":6,"px":-21.5,"py":31.25,"x":24,"y":30,"number":1,)"
                   R"("nindex":2,"tenposx":-19.5,"acard":0,"front":0,"jqk":0})";
        });
        Write("ExportCardText", 38, [](int i) {
            return R"({"sid":)" + std::to_string(i + 1) + R"(,"text":)" + Languages("n") + R"(,"desc":)" +
                   Languages("d") + "}";
        });
        Write("ExportTable", 16, [](int i) {
            return R"({"sid":)" + std::to_string(i + 1) +
                   R"(,"sort":1,"cost":300,"costkind":1,"kind":0,"effect":0,"buffKind":0,"buffValue":0,"limitdate":""})";
        });
        Write("ExportTableText", 16,
              [](int i) { return R"({"sid":)" + std::to_string(i + 1) + R"(,"text":)" + Languages("tb") + "}"; });
        // Six missions to a category, giving categories 0 to 49.
        Write("ExportMainMission", 300, [](int i) {
            return R"({"category":)" + std::to_string(i / 6) + R"(,"id":)" + std::to_string(i) +
                   R"(,"count":10,"reward":5})";
        });
        Write("ExportBgmList", 20,
              [](int i) { return R"({"id":)" + std::to_string(i) + R"(,"name":"bgm","newBgm":0})"; });
        // The deck text goes straight between the quotes, as its breaks are already escaped. Game
        // numbers start at 10000 here and at 20000 in the next table, so the two ranges never
        // meet.
        Write("ExportKLONDIKE_EASY", 100, [&](int i) {
            return R"({"id":)" + std::to_string(i) + R"(,"GameNo":)" + std::to_string(10000 + i) + R"(,"Deck":")" +
                   Deal(random) + "\"}";
        });
        Write("ExportKLONDIKE_HARD", 100, [&](int i) {
            return R"({"id":)" + std::to_string(i) + R"(,"GameNo":)" + std::to_string(20000 + i) + R"(,"Deck":")" +
                   Deal(random) + "\"}";
        });
        // 40 rows over 38 sids: rows 38 and 39 wrap round to sids 1 and 2, which therefore have
        // two rewards each.
        Write("ExportCardReward", 40, [](int i) {
            return R"({"id":)" + std::to_string(i) + R"(,"sid":)" + std::to_string(i % 38 + 1) +
                   R"(,"itemkind":1,"itemValue":100})";
        });
        Write("ExportDailyReward", 12,
              [](int i) { return R"({"id":)" + std::to_string(i) + R"(,"name":"prize","count":1,"rate":10})"; });
        // Three groups of 15 days, days counted from 1: row 14 is day 15 of group 0 and row 15 is
        // day 1 of group 1.
        Write("ExportAttendReward", 45, [](int i) {
            return R"({"id":)" + std::to_string(i) + R"(,"gid":)" + std::to_string(i / 15) + R"(,"day":)" +
                   std::to_string(i % 15 + 1) + R"(,"reward":1,"count":100,"tid":0})";
        });
        Write("ExportLuckyBonus", 6,
              [](int i) { return R"({"id":)" + std::to_string(i) + R"(,"item":1,"count":100,"rate":10})"; });
        Write("ExportLuckyCardRate", 3,
              [](int i) { return R"({"id":)" + std::to_string(i) + R"(,"card_rate":30,"win_rate":50})"; });
        Write("ExportWeekendEvent", 40, [](int i) {
            return R"({"id":)" + std::to_string(i) + R"(,"gid":1,"mid":)" + std::to_string(i + 1) +
                   R"(,"x":80,"y":80,"ypos":0})";
        });
        Write("ExportMainMissionTextData", 50,
              [](int i) { return R"({"id":)" + std::to_string(i) + R"(,"name":)" + Languages("m") + "}"; });
        Write("ExportDailyMission", 29,
              [](int i) { return R"({"id":)" + std::to_string(i) + R"(,"level":[1,2,3,4]})"; });
        Write("ExportIAB", 26, [](int i) {
            return R"({"id":)" + std::to_string(i) +
                   R"(,"name":"p","price":0.99,"price_kr":1200,"price_pellor":100,"count":5})";
        });
        Write("ExportIABInfo", 4, [](int i) {
            return R"({"cardid":12,"iabid":)" + std::to_string(15 + i) + R"(,"desc":)" + Languages("i") + "}";
        });
        // These iab_id values run from 17 to 21, and the iabid values above from 15 to 18, both
        // inside the ids 0 to 25 that ExportIAB writes.
        Write("ExportIABEvent", 5, [](int i) {
            return R"({"eid":)" + std::to_string(i + 1) + R"(,"iab_id":)" + std::to_string(17 + i) +
                   R"(,"price":2.99,"price_kr":3300,"time":24,"terms":1,"terms_id":2,"iab_status":1,"iab_terms_id":0,"discount_percent":50})";
        });
        // The eids cycle through 1 to 5, the five events above, so each event gets four items.
        Write("ExportIABEventItem", 20, [](int i) {
            return R"({"id":)" + std::to_string(i) + R"(,"eid":)" + std::to_string(i % 5 + 1) +
                   R"(,"item":1,"item_id":0,"count":1000})";
        });
        // Eight categories of five steps. The text table after it splits its 40 rows the same way,
        // so category and id match row for row.
        Write("ExportTutorial", 40, [](int i) {
            return R"({"category":)" + std::to_string(i / 5) + R"(,"id":)" + std::to_string(i) +
                   R"(,"playable":1,"round":0,"item":0})";
        });
        Write("ExportTutorialText", 40, [](int i) {
            return R"({"category":)" + std::to_string(i / 5) + R"(,"id":)" + std::to_string(i) + R"(,"desc":)" +
                   Languages("u") + "}";
        });
        Write("ExportHowto", 30, [](int i) {
            return R"({"category":)" + std::to_string(i / 3) + R"(,"id":)" + std::to_string(i) +
                   R"(,"texture1":"a","texture2":"b"})";
        });
        Write("ExportHowtoText", 30, [](int i) {
            return R"({"category":)" + std::to_string(i / 3) + R"(,"id":)" + std::to_string(i) + R"(,"title":)" +
                   Languages("h") + R"(,"desc":)" + Languages("h") + "}";
        });
        Write("ExportHowBackupText", 10, [](int i) {
            return R"({"id":)" + std::to_string(i) + R"(,"gid":1,"num":)" + std::to_string(i) + R"(,"desc":)" +
                   Languages("b") + "}";
        });
        Write("ExportHowRibbonText", 10, [](int i) {
            return R"({"id":)" + std::to_string(i) + R"(,"gid":1,"num":)" + std::to_string(i) + R"(,"desc":)" +
                   Languages("r") + "}";
        });
        // The 27 keys share one value, so they are appended in a loop and the closing brace is
        // added last.
        Write("ExportTableProperty", 16, [](int i) {
            std::string row = R"({"mid":1,"sid":)" + std::to_string(i + 1);
            for (const char* key :
                 {"tr",  "tg",  "tb",  "dr",  "dg",  "db",  "br",  "bg", "bb", "ir", "ig",  "ib",  "cr1", "cg1",
                  "cb1", "cr2", "cg2", "cb2", "cr3", "cg3", "cb3", "lr", "lg", "lb", "llr", "llg", "llb"})
                row += std::string(",\"") + key + "\":128";
            return row + "}";
        });
        Write("ExportSpinReward", 8,
              [](int i) { return R"({"id":)" + std::to_string(i) + R"(,"item":0,"count":1,"rate":10})"; });
    }
    ~TableSet() {
        // With the error code a failed removal is passed over; the throwing form would end the
        // program if it threw from a destructor.
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    std::string root() const { return _root.string(); }

private:
    // Writes one JSON array with a row to a line, where row(i) must return a complete object
    // without a comma of its own. The separator goes before each row but the first, so none
    // trails, and a count of 0 still gives a valid empty array. The JsonData folder must exist
    // already, as a stream does not create folders. The file is closed on return, before a load
    // reads it.
    template <class Row>
    void Write(const std::string& name, int count, Row row) {
        std::ofstream out(_root / "JsonData" / (name + ".json"));
        out << "[\n";
        for (int i = 0; i < count; ++i) out << (i ? ",\n" : "") << row(i);
        out << "\n]\n";
    }

    fs::path _root;
};

class LoadedWorld {
public:
    // The root is set and the scene singletons are reset before the world is made, so that it does
    // not start on what an earlier bench left.
    explicit LoadedWorld(const std::string& assets) {
        engine::Log::SetQuiet(true);
        engine::Resources::SetRoot(assets);
        SceneSingletons::ResetAll();
        _world = std::make_unique<engine::World>(std::make_unique<engine::HeadlessBackend>());
    }
    ~LoadedWorld() {
        // Destroyed by hand, since a member would otherwise outlive the destructor's body and the
        // singletons would be reset while the world still stood.
        _world.reset();
        SceneSingletons::ResetAll();
        // Quiet is a setting of the whole process, so it is turned off here for what runs next,
        // whatever it was before.
        engine::Log::SetQuiet(false);
    }

private:
    std::unique_ptr<engine::World> _world;
};

// The intro's table load once an iteration, with the errors it logged in the "errors" counter.
DataManager* LoadEveryIteration(benchmark::State& state) {
    int errors = 0;
    // The sink holds a reference to the local count, so it has to be removed before this function
    // returns.
    const int sink = engine::Log::AddSink(
        [&](engine::LogLevel level, std::string_view) { errors += level == engine::LogLevel::Error; });
    DataManager* data = DataManager::Instance();
    for (auto _ : state) {
        // Emptying the manager is part of the timed work; without it a later pass would load over
        // the tables of the one before.
        data->UnloadData();
        data->ClearData();
        // No frame is stepped in this loop, so the time covers what runs before StartTask returns.
        data->StartTask(data->LoadData());
        benchmark::DoNotOptimize(data->IsLoadedData);
    }
    state.counters["errors"] = double(errors);
    engine::Log::RemoveSink(sink);
    // Callers read their row counts from the manager after the loop, while their LoadedWorld is
    // still alive.
    return data;
}

// The intro's whole table load: files read, parsed, indexed, linked and the deals parsed.
void BM_LoadAllTables(benchmark::State& state) {
    // Declared before the world so that it is destroyed after it, and the files stay in place as
    // long as the world does.
    TableSet tables;
    LoadedWorld world(tables.root());
    DataManager* data = LoadEveryIteration(state);
    // The set writes 2,000 game texts and 100 decks to each of its two deal tables, figures to
    // hold these two counters against.
    state.counters["texts"] = double(data->exportGameTextDic.size());
    state.counters["deals"] = double(data->_oneCompleteDeckList.size() + data->_threeCompleteDeckList.size());
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

// The same over the tables the game ships (assets/JsonData).
void BM_LoadShippedTables(benchmark::State& state) {
    LoadedWorld world(VT_ASSETS_DIR);
    DataManager* data = LoadEveryIteration(state);
    // Cook texts are counted here as well, so this number does not compare with the "texts"
    // counter of the generated set.
    state.counters["texts"] = double(data->exportGameTextDic.size() + data->exportCookTextDic.size());
}
BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMillisecond);

void BM_ParseDeal(benchmark::State& state) {
    std::mt19937 random(11);
    // Carries eight breaks, before cards 0, 7 and so on to 49. Each shrinks from six characters to
    // three below, ahead of the loop, so the replacing is not timed.
    std::string text = Deal(random);
    // The bench's deals carry JSON escapes; a parsed deal holds the real characters.
    for (std::size_t at; (at = text.find("\\r\\n\\t")) != std::string::npos;) text.replace(at, 6, "\r\n\t");
    for (auto _ : state) benchmark::DoNotOptimize(CompleteCardDeckList::Parse(text));
}
BENCHMARK(BM_ParseDeal);

}  // namespace
