// The shipped tables under assets/JsonData, loaded as the game loads them: the counts, ids and links the game relies
// on, the texts every screen asks for, and the economy a player meets on the way up the tower.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cards/matchgame/MatchGameRules.h"
#include "data/tables/DataLoadFixture.h"
#include "data/tables/TableValues.h"
#include "engine/timing/Clock.h"

namespace test {
namespace {

// The pace test turns prices into wins with this number: a menu of 1600 coins counts as 4 wins.
constexpr int kCoinsPerWin = 400;  // a won one-card match pays about 300 to 500 coins before doubling

// Plain numbers that the tests cast to GuestKind when they compare, so they have to stay equal to
// that enum's values.
enum Kind : int { NORMAL = 0, CLERK = 1, EVENT = 4, SPECIAL = 5, STAFF = 6 };

// One key per line, with blank lines skipped. A file that cannot be opened gives an empty list,
// which the caller has to reject, or its loop would pass without checking a key.
std::vector<std::string> TextKeysUsed() {
    std::ifstream in(std::string(VT_TEST_DATA_DIR) + "/text_keys_used.txt");
    std::vector<std::string> keys;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) keys.push_back(line);
    return keys;
}

// The size check is needed beside none_of, which is true for an empty list. A row with a language
// too few or too many fails as well as one with a blank text.
bool AllLanguages(const LanguageTexts& texts) {
    return texts.size() == kAppLanguageCount &&
           std::none_of(texts.begin(), texts.end(), [](const std::string& t) { return t.empty(); });
}

// Loads the shipped tables again for each test and offers lookups by id. The row pointers it hands
// out point into the lists of the loaded data, so they can be compared by address with the links
// between rows.
class ShippedContent : public DataLoadFixture {
protected:
    void SetUp() override {
        // This override replaces the base set-up, so it has to call it, and does so before
        // loading.
        DataLoadFixture::SetUp();
        data = &Load(VT_ASSETS_DIR);
    }

    // Returns the row itself and not a copy, or null for an unknown id. Tests use the null to
    // check references, and the address to follow unlockTarget links.
    const ExportCookMenu* Menu(int mid) const {
        for (const auto& menu : data->exportCookMenuList)
            if (menu.mid == mid) return &menu;
        return nullptr;
    }
    // Like Menu, gives the address of the list's own row or null; the tower test compares that
    // address with unlockTarget.
    const ExportCookStore* Store(int sid) const {
        for (const auto& store : data->exportCookStoreList)
            if (store.sid == sid) return &store;
        return nullptr;
    }
    bool HasTheme(int theme) const {
        return std::any_of(data->exportCookThemeList.begin(), data->exportCookThemeList.end(),
                           [&](const ExportCookTheme& row) { return row.theme_id == theme; });
    }

    // Points at the manager that Load returns; the fixture class here does not own it.
    DataManager* data = nullptr;
};

TEST_F(ShippedContent, EveryTableLoadsWithoutAnErrorLine) {
    EXPECT_TRUE(data->IsLoadedData);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Rows the loader dropped would have logged; every deal row must also have parsed.
    EXPECT_EQ(data->_oneCompleteDeckList.size(), data->exportKlondikeEasy.size());
    EXPECT_EQ(data->_threeCompleteDeckList.size(), data->exportKlondikeHard.size());
}

TEST_F(ShippedContent, KeyedTablesHoldTheIdsTheGameEnumerates) {
    // Ids are collected in the map's own order and compared with a rising range, so a gap, an
    // extra id or a map that does not iterate in ascending order all fail.
    auto keys = [](const auto& map) {
        std::vector<int> out;
        for (const auto& [key, row] : map) out.push_back(key);
        return out;
    };
    auto range = [](int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i) out.push_back(i);
        return out;
    };
    EXPECT_EQ(keys(data->exportCardDeckDic), range(1, 38));
    EXPECT_EQ(keys(data->exportCardDeckPropertyDic), range(1, 38));
    EXPECT_EQ(keys(data->exportCardDeckTextyDic), range(1, 38));
    EXPECT_EQ(keys(data->exporTableDic), range(1, 16));
    EXPECT_EQ(keys(data->exportTablePropertyDic), range(1, 16));
    EXPECT_EQ(keys(data->exportTableTextyDic), range(1, 16));
    EXPECT_EQ(keys(data->exportIABItemDic), range(0, 25)) << "a product for every PURCHASE_KIND";
    EXPECT_EQ(keys(data->exportDailyReward), range(0, 11)) << "the daily reward reads ids 0 .. count - 1";
    EXPECT_EQ(keys(data->exportBgmListDic), range(1, 16)) << "track n plays the clip BGM_n";
    for (const auto& [id, track] : data->exportBgmListDic) EXPECT_EQ(track.name, "BGM_" + std::to_string(id));

    ASSERT_EQ(data->exportDailyMission.size(), 29u);
    // Row i has to carry id i, so inserting or removing a row in the middle breaks this check for
    // the rows after it.
    for (std::size_t i = 0; i < data->exportDailyMission.size(); ++i) {
        const auto& row = data->exportDailyMission[i];
        EXPECT_EQ(row.id, int(i)) << "daily missions are addressed by position";
        // An ASSERT on the size comes first; each of the four targets then has to be positive.
        ASSERT_EQ(row.level.size(), 4u) << "mission " << row.id;
        EXPECT_TRUE(std::all_of(row.level.begin(), row.level.end(), [](int t) { return t > 0; })) << row.id;
    }
    EXPECT_EQ(data->exportLuckySpinDic.size(), 6u) << "the wheel has six segments";
    for (const auto& prize : data->exportLuckySpinDic) {
        EXPECT_GE(int(prize.item), 0);
        EXPECT_LE(int(prize.item), 5);
        EXPECT_GT(prize.rate, 0);
    }

    ASSERT_EQ(data->exportWeekendEventList.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        const auto& card = data->exportWeekendEventList[i];
        EXPECT_EQ(card.id, int(i) + 1);
        // Integer division groups the cards by five: ids 1 to 5 give group 1, id 6 gives 5 / 5 + 1
        // = 2, and id 20 gives 19 / 5 + 1 = 4.
        EXPECT_EQ(card.gid, int(i) / 5 + 1) << "four prize rows of five";
        EXPECT_NE(Menu(card.mid), nullptr) << "gold card " << card.id;
    }
}

TEST_F(ShippedContent, GroupedTablesRunByCategoryWithoutGaps) {
    // A generic lambda because each table has its own row type; it needs only a map of lists whose
    // rows have a category. An empty group fails too, as it would otherwise pass the row loop
    // unchecked.
    auto expectGroupsMatchCategories = [](const auto& groups, const char* name) {
        for (const auto& [key, rows] : groups) {
            EXPECT_FALSE(rows.empty()) << name << " group " << key;
            for (const auto& row : rows) EXPECT_EQ(row.category, key) << name;
        }
    };
    expectGroupsMatchCategories(data->exportMainMission, "main missions");
    expectGroupsMatchCategories(data->exportTutorialDic, "tutorial");
    expectGroupsMatchCategories(data->exportTutorialTextDic, "tutorial texts");
    expectGroupsMatchCategories(data->exportHowtoDic, "how-to");
    expectGroupsMatchCategories(data->exportHowtoTextDic, "how-to texts");

    EXPECT_EQ(data->exportMainMission.size(), 42u) << "categories 0 to 41";
    ASSERT_EQ(data->exportMainMissionText.size(), 42u) << "one name per category, by position";
    // Names are found by position, and the name check below indexes this list with the category
    // number, so id and position have to agree.
    for (std::size_t i = 0; i < 42; ++i) EXPECT_EQ(data->exportMainMissionText[i].id, int(i));
    for (const auto& [category, steps] : data->exportMainMission) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // Step ids start again at 0 in each category and follow the row order.
            EXPECT_EQ(steps[i].id, int(i)) << "category " << category;
            EXPECT_GT(steps[i].reward, 0);
            if (i > 0) {
                // Strictly rising, so two steps of a category can never share a target. The first
                // step has no earlier one to compare with.
                EXPECT_GT(steps[i].count, steps[i - 1].count) << "category " << category << " rises";
            }
        }
        // Only the text at index 1 is searched for the placeholder; the other languages are not
        // checked here.
        EXPECT_NE(data->exportMainMissionText[category].name[1].find("{0}"), std::string::npos)
            << "the name shows the target";
    }

    // The first match's tutorial: the eight fixed moves, each step with its text.
    int moves = 0;
    ASSERT_EQ(data->exportTutorialDic.size(), data->exportTutorialTextDic.size());
    for (const auto& [category, steps] : data->exportTutorialDic) {
        // Equal group counts alone would not prove that both tables have the same categories. at()
        // throws for a category without texts, and that fails the test.
        EXPECT_EQ(steps.size(), data->exportTutorialTextDic.at(category).size()) << "category " << category;
        for (const auto& step : steps) {
            // The comparison adds 1 or 0, so this counts the steps whose playable is exactly 1,
            // over all categories.
            moves += step.playable == 1;
            EXPECT_GE(step.round, -1);
            EXPECT_LE(step.round, 3);
        }
    }
    EXPECT_EQ(moves, 8);
    // Protects the next line, which reads the second step of category 4 and so needs the group and
    // at least two rows in it.
    ASSERT_TRUE(data->exportTutorialDic.count(4) && data->exportTutorialDic.at(4).size() > 1);
    EXPECT_EQ(data->exportTutorialDic.at(4)[1].playable, 1) << "step (4, 1) moves the combo target";
    EXPECT_EQ(data->exportHowtoDic.size(), data->exportHowtoTextDic.size());
    ASSERT_TRUE(data->exportHowtoDic.count(0));
    EXPECT_LE(data->exportHowtoDic.at(0).size(), 8u) << "the how-to popup has eight page dots";

    // Sets keep each group id once, so the comparison says which groups exist and nothing about
    // how many rows each has.
    std::set<int> backupGroups, ribbonGroups;
    for (const auto& row : data->exportHowBackupTextList) backupGroups.insert(row.gid);
    for (const auto& row : data->exportHowRibbonTextList) ribbonGroups.insert(row.gid);
    EXPECT_EQ(backupGroups, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(ribbonGroups, (std::set<int>{1}));
}

TEST_F(ShippedContent, RestaurantsAndMenusFormTowersWhoseChainsEnd) {
    // Nineteen base floors of five menus (ids 1 to 95), and one seasonal restaurant per event theme.
    for (int floor = 1; floor <= 19; ++floor) {
        const ExportCookStore* store = Store(floor);
        ASSERT_NE(store, nullptr) << "floor " << floor;
        EXPECT_EQ(store->theme, 0);
        ASSERT_EQ(store->menuDataList.size(), 5u) << "floor " << floor;
        // Menu ids run on from floor to floor: floor 1 has 1 to 5, floor 3 starts at 2 * 5 + 0 + 1
        // = 11, and floor 19 ends at 18 * 5 + 4 + 1 = 95.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(store->menuDataList[k]->mid, (floor - 1) * 5 + k + 1);
        // Compares addresses: floor 1 has no target, and each later floor has to point at the very
        // row of the floor below it.
        EXPECT_EQ(store->unlockTarget, floor == 1 ? nullptr : Store(floor - 1));
        std::set<int> levels;
        // Repeated levels fold together in the set, so a floor may have more than three ribbons as
        // long as levels 1, 2 and 3 all occur and no other does.
        for (const ExportCookRibbon* ribbon : store->ribbonDataList) levels.insert(ribbon->level);
        EXPECT_EQ(levels, (std::set<int>{1, 2, 3})) << "floor " << floor << " ribbon levels";
    }
    for (int theme : {1000, 2000}) {
        std::vector<const ExportCookStore*> stores;
        for (const auto& store : data->exportCookStoreList)
            if (store.theme == theme) stores.push_back(&store);
        ASSERT_EQ(stores.size(), 1u) << "theme " << theme;
        EXPECT_EQ(stores[0]->unlockTarget, nullptr) << "a theme's first restaurant is open from the start";
        ASSERT_EQ(stores[0]->menuDataList.size(), 5u);
        // Theme 1000 has menus 10011 to 10015 and theme 2000 has 20011 to 20015. The pace test
        // starts its seasonal climbs from the first id of each.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(stores[0]->menuDataList[k]->mid, theme * 10 + 11 + k);
    }

    // Every unlock chain ends: following the targets never comes back to a row.
    for (const auto& menu : data->exportCookMenuList) {
        // insert reports false for a row already visited. The ASSERT then leaves the test, which
        // also stops the walk that would otherwise go round for ever.
        std::set<const ExportCookMenu*> seen;
        for (const ExportCookMenu* m = &menu; m; m = m->unlockTarget) ASSERT_TRUE(seen.insert(m).second) << menu.mid;
        EXPECT_NE(menu.menuStore, nullptr) << "menu " << menu.mid;
    }
    for (const auto& store : data->exportCookStoreList) {
        std::set<const ExportCookStore*> seen;
        for (const ExportCookStore* s = &store; s; s = s->unlockTarget) ASSERT_TRUE(seen.insert(s).second) << store.sid;
        EXPECT_TRUE(HasTheme(store.theme)) << "store " << store.sid;
        // 0 stands for no store; any other value has to name an existing one.
        if (store.ribbon_open_id != 0) {
            EXPECT_NE(Store(store.ribbon_open_id), nullptr);
        }
    }
    // A ribbon with sid 0 is accepted without a store; any other sid has to resolve.
    for (const auto& ribbon : data->exportCookRibbonList)
        EXPECT_TRUE(ribbon.sid == 0 || Store(ribbon.sid)) << "ribbon " << ribbon.id;

    // The match-card game draws dish pictures 10 upward from the menus of stores below 16.
    const auto matchMenus = std::count_if(data->exportCookMenuList.begin(), data->exportCookMenuList.end(),
                                          [](const ExportCookMenu& m) { return m.sid < 16; });
    EXPECT_GE(matchMenus, 31);
    for (const auto& menu : data->exportCookMenuList) {
        if (menu.sid >= 16) continue;
        // Works the sprite name out from the id. Menu 7 gives v = 6, so shop 6 / 5 + 1 = 2 and
        // menu 6 % 5 + 1 = 2: "shop02_menu2". Menu 47 gives v = 46 and "shop10_menu2", where the
        // shop number needs no leading zero.
        const int v = menu.mid - 1;
        EXPECT_EQ(menu.res_icon, "shop" + std::string(v / 5 + 1 < 10 ? "0" : "") + std::to_string(v / 5 + 1) + "_menu" +
                                     std::to_string(v % 5 + 1))
            << "the dish sprite the match game names";
    }
}

// The mini game draws each pair's dish from the tenth row of its menu list on; a shorter list would leave pairs
// without a picture.
TEST_F(ShippedContent, TheMatchGameMenuListHasADishForEveryPairId) {
    const auto menus = data->GetCookMenuListByMatchGame();
    // The needed row count comes from the game's own rules header, so a change there is checked
    // against the tables without an edit here.
    EXPECT_GE(static_cast<int>(menus.size()), matchgame::kMenuRowsNeeded);
    for (const ExportCookMenu* menu : menus) EXPECT_FALSE(menu->res_icon.empty()) << "menu " << menu->mid;
}

TEST_F(ShippedContent, ThemesRecurOverTheirSeasons) {
    ASSERT_TRUE(HasTheme(0));
    // Finds the first event row whose dates include the given time, with both ends counted as
    // inside. Outside every season the answer is 0, the base theme, whose own row does not need to
    // match.
    auto current = [&](engine::Ticks now) -> int {
        for (const auto& row : data->exportCookThemeList)
            if (row.type == ThemeType::Event && row.sdate.ticks <= now && now <= row.edate.ticks) return row.theme_id;
        return 0;
    };
    struct Case {
        int year, month, day, hour;
        int theme;
    };
    // Each year is tested separately, so the table needs date ranges that cover all five years and
    // not just the first.
    for (int year = 2026; year <= 2030; ++year) {
        // Most cases sit in the hours on either side of a change: 23:00 on November 7 is still in
        // season and 00:00 on November 8 is not. The second season runs over New Year, so its last
        // two cases use year + 1.
        for (auto [y, month, day, hour, theme] : std::initializer_list<Case>{{year, 9, 30, 23, 0},
                                                                             {year, 10, 1, 0, 1000},
                                                                             {year, 11, 7, 23, 1000},
                                                                             {year, 11, 8, 0, 0},
                                                                             {year, 12, 1, 0, 2000},
                                                                             {year, 12, 31, 12, 2000},
                                                                             {year + 1, 1, 7, 23, 2000},
                                                                             {year + 1, 1, 8, 0, 0},
                                                                             {year, 6, 15, 12, 0}}) {
            EXPECT_EQ(current(engine::MakeTicks(y, month, day, hour)), theme) << y << "-" << month << "-" << day;
        }
    }
}

TEST_F(ShippedContent, GuestsStaffAndTalkLinesFitTheirThemes) {
    // Looks guests up by res. If two rows share one, the later row replaces the earlier.
    std::map<std::string, const ExportCookGuest*> byRes;
    for (const auto& guest : data->exportCookGuestList) byRes[guest.res] = &guest;
    for (const auto& store : data->exportCookStoreList) {
        // Has to be an ASSERT before the lookups below: operator[] would insert a null pointer for
        // a missing clerk, and the next line would read through it.
        ASSERT_TRUE(byRes.count(store.clerk)) << "store " << store.sid << " clerk " << store.clerk;
        EXPECT_EQ(byRes[store.clerk]->kind, GuestKind(CLERK));
        EXPECT_EQ(byRes[store.clerk]->theme, store.theme);
    }
    for (int theme : {0, 1000, 2000}) {
        const auto& talk = data->exportCookGuestTalkList;
        EXPECT_TRUE(std::any_of(talk.begin(), talk.end(),
                                [&](const auto& t) { return t.theme == theme && t.state != TalkState::Touch; }))
            << "a random line of theme " << theme << " needs a line that is not a touch line";
        EXPECT_TRUE(std::any_of(talk.begin(), talk.end(),
                                [&](const auto& t) { return t.theme == theme && t.state == TalkState::Touch; }));
    }
    // size() counts bytes, so the text at index 1 may have at most 39 of them; a character outside
    // ASCII uses up more than one.
    for (const auto& line : data->exportCookGuestTalkList) EXPECT_LT(line.text[1].size(), 40u) << line.text[1];
    // Exactly one row may have this kind; none or two both fail.
    EXPECT_EQ(std::count_if(data->exportCookGuestList.begin(), data->exportCookGuestList.end(),
                            [](const auto& g) { return g.kind == GuestKind(STAFF); }),
              1)
        << "the restaurant manager";
    // A new player's base tower has guests from the start, and every seasonal tower its own.
    EXPECT_TRUE(std::any_of(data->exportCookGuestList.begin(), data->exportCookGuestList.end(), [](const auto& g) {
        return g.kind == GuestKind(NORMAL) && g.collect == GUEST_COLLECT::Normal;
    }));
    // Clerks do not count here: a theme whose only guests are clerks fails.
    for (int theme : {1000, 2000}) {
        EXPECT_TRUE(std::any_of(data->exportCookGuestList.begin(), data->exportCookGuestList.end(),
                                [&](const auto& g) { return g.theme == theme && g.kind != GuestKind(CLERK); }));
    }
    // The guest list is sorted by `sort`, then `id`.
    EXPECT_TRUE(
        std::is_sorted(data->exportCookGuestList.begin(), data->exportCookGuestList.end(),
                       [](const auto& a, const auto& b) { return a.sort != b.sort ? a.sort < b.sort : a.id < b.id; }));
}

TEST_F(ShippedContent, CrossReferencesResolve) {
    const auto& decks = data->exportCardDeckDic;
    const auto& tables = data->exporTableDic;
    for (const auto& guest : data->exportCookGuestList) {
        // What this number refers to depends on the collect kind: a store, a deck, a table or a
        // theme. The other kinds fall through to default, where nothing is looked up.
        const int v = guest.collect_val;
        switch (guest.collect) {
            case GUEST_COLLECT::StoreOpenID:
            case GUEST_COLLECT::StoreClearID:
                EXPECT_NE(Store(v), nullptr) << "guest " << guest.id;
                break;
            case GUEST_COLLECT::CardOwnerID:
                EXPECT_TRUE(decks.contains(v)) << "guest " << guest.id;
                break;
            case GUEST_COLLECT::TableOwnerID:
                EXPECT_TRUE(tables.contains(v)) << "guest " << guest.id;
                break;
            case GUEST_COLLECT::ThemeOpenID:
                EXPECT_TRUE(HasTheme(v)) << "guest " << guest.id;
                break;
            default:
                break;
        }
    }
    for (const auto& reward : data->exportCookRewardList) {
        const bool store = reward.cate == ExportCookReward::Category::Store;
        // Once this has passed, a reward that is not for a store is for a menu, so the single bool
        // is enough to choose the lookup below.
        ASSERT_TRUE(store || reward.cate == ExportCookReward::Category::Menu) << "reward " << reward.id;
        // A tid of 0 names no particular store or menu, so there is nothing to resolve.
        if (reward.tid != 0) {
            EXPECT_TRUE(store ? Store(reward.tid) != nullptr : Menu(reward.tid) != nullptr);
        }
        // For a card reward, count holds a deck id instead of an amount.
        if (reward.item == ExportCookReward::ItemType::Card) {
            EXPECT_TRUE(decks.contains(reward.count));
        }
        EXPECT_GT(reward.count, 0);
    }
    for (const auto& [sid, deck] : decks) {
        // costValue is read according to costkind: here it has to be the id of another row in the
        // deck table, and for STAR_STORECOUNT below the id of a store.
        if (deck.costkind == CARD_COST_KIND::STAR_CARDOWN) {
            EXPECT_TRUE(decks.contains(deck.costValue)) << sid;
        }
        if (deck.costkind == CARD_COST_KIND::STAR_STORECOUNT) {
            EXPECT_NE(Store(deck.costValue), nullptr) << sid;
        }
    }
    for (const auto& reward : data->exportCardRewardList) EXPECT_TRUE(decks.contains(reward.sid));
    // tid is checked as a deck id only for card deck rewards; rows with another reward type are
    // passed over.
    for (const auto& row : data->exportAttendRewardList)
        if (row.reward == ExportAttendReward::RewardType::CardDeck) {
            EXPECT_TRUE(decks.contains(row.tid)) << row.id;
        }
    for (const auto& [iabid, info] : data->exportIABTextDic) {
        EXPECT_TRUE(data->exportIABItemDic.contains(iabid));
        EXPECT_TRUE(decks.contains(info.cardid));
    }
    // Filled from the package rows first, because the item rows further down are checked against
    // it.
    std::set<int> eids;
    for (const auto& event : data->exportIABEventList) {
        eids.insert(int(event.eid));
        EXPECT_TRUE(data->exportIABItemDic.contains(int(event.iab_id)));
        // A package that no item row was linked to would have nothing to hand out.
        EXPECT_FALSE(event.itemList.empty()) << "package " << int(event.eid);
        EXPECT_GT(event.time, 0);
    }
    EXPECT_EQ(eids, (std::set<int>{1, 2, 3, 4, 5}));
    for (const auto& item : data->exportIABEventItemList) {
        EXPECT_TRUE(eids.count(int(item.eid))) << "item " << item.id;
        // item_id is resolved only for cards and tables, each in its own table; other item kinds
        // are not looked up.
        if (item.item == ExportIABEventItem::Item::Card) {
            EXPECT_TRUE(decks.contains(item.item_id));
        }
        if (item.item == ExportIABEventItem::Item::Table) {
            EXPECT_TRUE(tables.contains(item.item_id));
        }
    }
}

TEST_F(ShippedContent, AttendanceGroupsHoldFifteenDays) {
    std::map<int, std::set<int>> days;
    for (const auto& row : data->exportAttendRewardList) {
        // insert returns false for a day the group already has, so a repeated day is reported at
        // its own row and not only through the size below.
        EXPECT_TRUE(days[row.gid].insert(row.day).second) << "group " << row.gid << " day " << row.day;
        EXPECT_GT(row.count, 0);
    }
    ASSERT_FALSE(days.empty());
    int expected = 1;
    for (const auto& [gid, group] : days) {
        // The map runs through group ids in ascending order, so counting along with it shows a
        // first group other than 1 as well as any gap.
        EXPECT_EQ(gid, expected++) << "groups run 1, 2, 3, ...";
        // Together with the next two lines this proves the group is complete: fifteen different
        // whole numbers with 1 as the lowest and 15 as the highest can only be 1 to 15.
        EXPECT_EQ(group.size(), 15u) << "group " << gid;
        EXPECT_EQ(*group.begin(), 1);
        EXPECT_EQ(*group.rbegin(), 15);
    }
}

TEST_F(ShippedContent, SkinsCanBeObtainedTheWayTheShopOffersThem) {
    const auto& decks = data->exportCardDeckDic;
    for (int sid : {2, 15, 23, 30, 38}) {
        // The sibling-product decks: granted through the star purchase step, so they must cost nothing.
        const ExportCardDeck& deck = decks.at(sid);
        EXPECT_EQ(deck.costkind, CARD_COST_KIND::FREE) << sid;
        EXPECT_NE(deck.costValue, 2) << "a FREE deck with costValue 2 is never listed";
        EXPECT_EQ(deck.cost, 0) << sid;
    }
    EXPECT_EQ(decks.at(34).costkind, CARD_COST_KIND::FREE_HIDE) << "the welcome deck is a gift";
    for (int sid : {12, 25}) EXPECT_EQ(decks.at(sid).costkind, CARD_COST_KIND::IAB) << "package deck " << sid;
    for (int sid : {7, 14}) EXPECT_EQ(data->exporTableDic.at(sid).costkind, CARD_COST_KIND::IAB);
    EXPECT_NE(data->exporTableDic.at(1).costkind, CARD_COST_KIND::NONE) << "the starting table must be listed";

    // Star-paid decks cost a few days of play; the menu discounts of all decks together stay modest.
    constexpr unsigned kStarPaid = 0x27E2;
    // Adds up the menu discount of every deck in the table, as for a player who owns them all.
    int discount = 0;
    for (const auto& [sid, deck] : decks) {
        // Bit n of the mask marks cost kind n as paid in stars. For kind 5, 0x27E2 >> 5 is 0x13F,
        // whose lowest bit is 1, so the price limits apply. A new star-paid kind needs its bit set
        // in the mask, or its decks skip this check.
        if ((kStarPaid >> int(deck.costkind)) & 1) {
            EXPECT_GT(deck.cost, 0) << sid;
            EXPECT_LE(deck.cost, 200) << sid;
        }
        if (deck.buffKind == CARD_BUFF_KIND::SALE_MENU) discount += deck.buffValue;
    }
    EXPECT_LE(discount, 25);
    // One set serves both loops, so a deck and a table may not share a name either.
    std::set<std::string> names;
    for (const auto& [sid, text] : data->exportCardDeckTextyDic) EXPECT_TRUE(names.insert(text.NameEn()).second);
    for (const auto& [sid, text] : data->exportTableTextyDic) EXPECT_TRUE(names.insert(text.NameEn()).second);
}

TEST_F(ShippedContent, EveryTextKeyAndTextColumnHasAllLanguages) {
    const auto keys = TextKeysUsed();
    ASSERT_FALSE(keys.empty());
    for (const auto& key : keys) {
        // The ASSERT ends the test at a missing key, before the iterator is dereferenced on the
        // next line.
        const auto it = data->exportGameTextDic.find(key);
        ASSERT_NE(it, data->exportGameTextDic.end()) << "text key " << key;
        EXPECT_TRUE(AllLanguages(it->second.text)) << key;
    }
    // Checks every text column of every row. The texts callback picks the columns by address, so
    // one lambda fits row types whose columns have different names and numbers; table only labels
    // a failure.
    auto expectAll = [](const auto& rows, auto texts, const char* table) {
        for (const auto& row : rows)
            for (const LanguageTexts* t : texts(row)) EXPECT_TRUE(AllLanguages(*t)) << table;
    };
    // Copies the rows out of a map so that expectAll can treat maps and lists alike. The temporary
    // list lives until the call that uses it ends, so the addresses taken from its rows stay valid
    // throughout.
    auto values = [](const auto& map) {
        std::vector<std::decay_t<decltype(map.begin()->second)>> out;
        for (const auto& [key, row] : map) out.push_back(row);
        return out;
    };
    using V = std::vector<const LanguageTexts*>;
    expectAll(
        values(data->exportGameTextDic), [](const auto& r) { return V{&r.text}; }, "ExportGameText");
    expectAll(
        values(data->exportCookTextDic), [](const auto& r) { return V{&r.text}; }, "ExportCookText");
    expectAll(
        data->exportCookGuestTalkList, [](const auto& r) { return V{&r.text}; }, "ExportCookGuestTalk");
    // Deck rows have two columns to translate, so the callback returns both.
    expectAll(
        values(data->exportCardDeckTextyDic),
        [](const auto& r) {
            return V{&r.text, &r.desc};
        },
        "ExportCardText");
    expectAll(
        values(data->exportTableTextyDic), [](const auto& r) { return V{&r.text}; }, "ExportTableText");
    expectAll(
        data->exportMainMissionText, [](const auto& r) { return V{&r.name}; }, "ExportMainMissionTextData");
    expectAll(
        values(data->exportIABTextDic), [](const auto& r) { return V{&r.desc}; }, "ExportIABInfo");
    expectAll(
        data->exportHowBackupTextList, [](const auto& r) { return V{&r.desc}; }, "ExportHowBackupText");
    expectAll(
        data->exportHowRibbonTextList, [](const auto& r) { return V{&r.desc}; }, "ExportHowRibbonText");
    // Grouped tables are a map of lists, so expectAll runs once for each category's rows.
    for (const auto& [category, rows] : data->exportTutorialTextDic)
        expectAll(
            rows, [](const auto& r) { return V{&r.desc}; }, "ExportTutorialText");
    for (const auto& [category, rows] : data->exportHowtoTextDic)
        expectAll(
            rows,
            [](const auto& r) {
                return V{&r.title, &r.desc};
            },
            "ExportHowtoText");

    // Restaurant rows name their texts by cook-text key.
    auto cook = [&](const std::string& key) { return data->exportCookTextDic.contains(key); };
    // Only the key's presence is checked from here on; the ExportCookText pass above has already
    // covered the languages of each text it can lead to.
    for (const auto& store : data->exportCookStoreList) EXPECT_TRUE(cook(store.text_id)) << store.text_id;
    for (const auto& menu : data->exportCookMenuList) {
        EXPECT_TRUE(cook(menu.text_id)) << menu.text_id;
        EXPECT_TRUE(cook(menu.desc_id)) << menu.desc_id;
    }
    for (const auto& guest : data->exportCookGuestList) {
        EXPECT_TRUE(cook(guest.name_id)) << guest.name_id;
        EXPECT_TRUE(cook(guest.desc_id)) << guest.desc_id;
    }
    // Each language's own name for the language switch.
    const auto& language = data->exportGameTextDic.at("language").text;
    // The set drops repeats, so its size reaches the language count only if no two languages show
    // the same name.
    EXPECT_EQ(std::set<std::string>(language.begin(), language.end()).size(), std::size_t(kAppLanguageCount));
}

TEST_F(ShippedContent, ASimulatedPlayerClimbsTheTowerAtTheIntendedPace) {
    // The player banks kCoinsPerWin per won match and buys each menu as soon as the coins allow, in chain order;
    // leftover coins carry over to the next menu.
    auto climb = [&](int firstMid) {
        // Holds one entry per menu bought, in the order of the chain; its size is therefore also
        // the chain's length.
        std::vector<std::pair<int, int>> winsPerMenu;  // (mid, wins spent on it)
        int coins = 0;
        // Bounded by the menu count, so a chain that loops fails the size check instead of hanging.
        for (const ExportCookMenu* menu = Menu(firstMid);
             menu && winsPerMenu.size() <= data->exportCookMenuList.size();) {
            // Starts at 0 for each menu, and stays there if the coins left over already cover the
            // price.
            int wins = 0;
            // With 0 coins, a menu of 500 takes two wins and leaves 300. A next menu of 600 then
            // takes only one win, since 300 + 400 = 700, and leaves 100.
            while (coins < menu->cost) {
                coins += kCoinsPerWin;
                ++wins;
            }
            coins -= menu->cost;
            winsPerMenu.emplace_back(menu->mid, wins);
            // unlockTarget points back to the menu that comes before, so the way up is found by
            // searching for the row that points at this one. If several do, the last in the list
            // is taken; if none does, the climb ends.
            const ExportCookMenu* next = nullptr;
            for (const auto& m : data->exportCookMenuList)
                if (m.unlockTarget == menu) next = &m;
            menu = next;
        }
        return winsPerMenu;
    };
    const auto base = climb(1);
    ASSERT_EQ(base.size(), 95u) << "the base chain runs from menu 1 through menu 95";
    // Average wins per menu of a floor from the prices alone, without rounding or leftover coins,
    // unlike the counts from climb. An average price of 1600 gives 4.0, so the tolerance of 0.5
    // for floor 5 allows 1400 to 1800 coins.
    auto floorAverage = [&](int floor) {
        double wins = 0;
        for (int k = 0; k < 5; ++k) wins += double(Menu((floor - 1) * 5 + k + 1)->cost) / kCoinsPerWin;
        return wins / 5;
    };
    // The climb starts with no coins, so one win means a price from 1 to 400.
    EXPECT_EQ(base[0].second, 1) << "menu 1 takes one win";
    // Rounds the price alone up to whole wins, ignoring coins left from earlier menus: 401 to 800
    // coins give 2.
    EXPECT_EQ(std::ceil(double(Menu(5)->cost) / kCoinsPerWin), 2) << "the end of floor 1 takes two wins";
    EXPECT_NEAR(floorAverage(5), 4, 0.5);
    EXPECT_NEAR(floorAverage(10), 7, 0.5);
    EXPECT_NEAR(floorAverage(19), 12, 1.0);
    int total = 0, firstFloor = 0;
    for (const auto& [mid, wins] : base) {
        total += wins;
        // Ids 1 to 5 are the menus of floor 1.
        if (mid <= 5) firstFloor += wins;
    }
    EXPECT_LE(firstFloor, 15) << "a few wins a day clear the first floor in the first week";
    // Leftovers carry over, so the total is the sum of all prices divided by 400 and rounded up.
    // The limits of 300 and 1000 wins therefore keep that sum above 119,600 and at most 400,000
    // coins.
    EXPECT_GE(total, 300) << "the base tower takes a few months";
    EXPECT_LE(total, 1000);
    // Neighbouring menus may cost the same; only a drop in price fails.
    for (std::size_t i = 1; i < base.size(); ++i)
        EXPECT_GE(Menu(base[i].first)->cost, Menu(base[i - 1].first)->cost) << "prices rise up the tower";

    // Each seasonal climb starts again from 0 coins at the theme's first menu.
    for (int first : {10011, 20011}) {
        const auto seasonal = climb(first);
        ASSERT_EQ(seasonal.size(), 5u);
        int wins = 0;
        for (const auto& [mid, w] : seasonal) wins += w;
        // Passes for 22 to 28 wins over the five menus together.
        EXPECT_NEAR(wins, 25, 3) << "the seasonal tower from menu " << first;
    }
}

TEST_F(ShippedContent, PresetDealsCoverANewPlayersFirstHundredMatches) {
    EXPECT_GE(data->exportKlondikeEasy.size(), 100u);
    EXPECT_GE(data->exportKlondikeHard.size(), 100u);
    // Goes through pointers, so neither list is copied.
    for (const auto* table : {&data->exportKlondikeEasy, &data->exportKlondikeHard}) {
        // Created anew for each table: a deal may not repeat within one table, but the easy and
        // hard tables are not compared with each other.
        std::set<std::string> deals;
        for (const auto& row : *table) {
            // Integer division takes the file number from the front of GameNo: 120034 gives 12.
            // The two limits together allow 10000 to 509999.
            EXPECT_GE(row.GameNo / 10000, 1) << "GameNo names a deal file 1 to 50";
            EXPECT_LE(row.GameNo / 10000, 50);
            EXPECT_TRUE(deals.insert(row.Deck).second) << "deal " << row.id << " repeats";
        }
    }
}

}  // namespace
}  // namespace test
