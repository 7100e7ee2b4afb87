/*
 * Runs the table loader over one fixture set and checks the containers it fills: row counts,
 * parsed field values, enumeration order, grouping, sorting and the pointers that tie rows
 * together. Each test starts with its own Load of the fixture assets and then reads the public
 * containers of the DataManager it returns. Tests on hooks install them before Load, because the
 * load itself calls them. The last tests run the load task again on the same manager, which is
 * where the loaded flag, UnloadData and ClearData matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/tables/DataLoadFixture.h"
#include "engine/timing/Clock.h"

namespace test {
namespace {

// Collects the keys in the map's own iteration order, so comparing the result with a vector checks
// the order as well as the membership.
template <class Map>
std::vector<int> Keys(const Map& map) {
    std::vector<int> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

// Turns a grouped table into nested id lists, so that one comparison covers the number of groups,
// their order and the order of rows inside them. The position in the outer vector stands for the
// group key, which holds only while the keys have no gaps.
template <class Row>
std::vector<std::vector<int>> GroupIds(const std::map<int, std::vector<Row>>& groups) {
    std::vector<std::vector<int>> ids;
    for (const auto& [key, rows] : groups) {
        // The vector has not grown yet, so its size is the number of groups already visited and
        // thus the key expected next: 0 for the first group, 1 for the second. A wrong key is
        // reported but does not stop the walk.
        EXPECT_EQ(key, int(ids.size())) << "group keys run 0, 1, 2, ...";
        // The entry is added before its rows are read, so a group without rows still shows up as
        // {}.
        auto& group = ids.emplace_back();
        for (const Row& row : rows) group.push_back(row.id);
    }
    return ids;
}

class DataManagerLoad : public DataLoadFixture {};

// A complete set must load silently: the flag is set, no error is collected and each container
// listed below has its exact size.
TEST_F(DataManagerLoad, FullSetFillsEveryContainerWithoutAnError) {
    DataManager& data = Load(FixtureAssets());
    EXPECT_TRUE(data.IsLoadedData);
    // The message is evaluated only when the check fails, that is when there is at least one
    // error, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    // The container name travels with the numbers because the shared check in the loop could not
    // otherwise tell which row failed.
    struct Case {
        const char* container;
        std::size_t size;
        std::size_t expected;
    };
    // For grouped tables the size counts groups, not rows: exportMainMission holds five missions
    // in 3 groups, and exportTutorialTextDic has 2 groups although its first one is empty.
    for (const auto& [container, size, expected] : std::initializer_list<Case>{
             {"exportGameTextDic", data.exportGameTextDic.size(), 3},
             {"exportCookTextDic", data.exportCookTextDic.size(), 2},
             {"exportCookThemeList", data.exportCookThemeList.size(), 2},
             {"exportCookStoreList", data.exportCookStoreList.size(), 4},
             {"exportCookRibbonList", data.exportCookRibbonList.size(), 5},
             {"exportCookMenuList", data.exportCookMenuList.size(), 5},
             {"exportCookGuestList", data.exportCookGuestList.size(), 5},
             {"exportCookGuestTalkList", data.exportCookGuestTalkList.size(), 2},
             {"exportCookRewardList", data.exportCookRewardList.size(), 2},
             {"exportCardDeckDic", data.exportCardDeckDic.size(), 3},
             {"exportCardDeckPropertyDic", data.exportCardDeckPropertyDic.size(), 3},
             {"exportCardDeckTextyDic", data.exportCardDeckTextyDic.size(), 3},
             {"exportCardRewardList", data.exportCardRewardList.size(), 2},
             {"exportDailyReward", data.exportDailyReward.size(), 3},
             {"exportAttendRewardList", data.exportAttendRewardList.size(), 3},
             {"exportLuckBonusList", data.exportLuckBonusList.size(), 2},
             {"exportLuckCardRateList", data.exportLuckCardRateList.size(), 1},
             {"exportWeekendEventList", data.exportWeekendEventList.size(), 1},
             {"exportMainMission", data.exportMainMission.size(), 3},
             {"exportMainMissionText", data.exportMainMissionText.size(), 3},
             {"exportDailyMission", data.exportDailyMission.size(), 2},
             {"exportIABItemDic", data.exportIABItemDic.size(), 3},
             {"exportIABTextDic", data.exportIABTextDic.size(), 1},
             {"exportIABEventList", data.exportIABEventList.size(), 2},
             {"exportIABEventItemList", data.exportIABEventItemList.size(), 3},
             {"exportTutorialDic", data.exportTutorialDic.size(), 3},
             {"exportTutorialTextDic", data.exportTutorialTextDic.size(), 2},
             {"exportHowtoDic", data.exportHowtoDic.size(), 2},
             {"exportHowtoTextDic", data.exportHowtoTextDic.size(), 2},
             {"exportHowBackupTextList", data.exportHowBackupTextList.size(), 1},
             {"exportHowRibbonTextList", data.exportHowRibbonTextList.size(), 2},
             {"exporTableDic", data.exporTableDic.size(), 3},
             {"exportTablePropertyDic", data.exportTablePropertyDic.size(), 3},
             {"exportTableTextyDic", data.exportTableTextyDic.size(), 3},
             {"exportBgmListDic", data.exportBgmListDic.size(), 3},
             {"exportLuckySpinDic", data.exportLuckySpinDic.size(), 2},
             {"exportKlondikeEasy", data.exportKlondikeEasy.size(), 2},
             {"exportKlondikeHard", data.exportKlondikeHard.size(), 1},
             {"_oneCompleteDeckList", data._oneCompleteDeckList.size(), 2},
             {"_threeCompleteDeckList", data._threeCompleteDeckList.size(), 1},
         }) {
        EXPECT_EQ(size, expected) << container;
    }
}

// Picks one row for each kind of value the tables carry: enums, dates, negative and fractional
// numbers, plain text and lists of numbers.
TEST_F(DataManagerLoad, RecordsReadEveryKindOfField) {
    DataManager& data = Load(FixtureAssets());

    const ExportCookTheme& halloween = data.exportCookThemeList[1];
    EXPECT_EQ(halloween.type, ThemeType::Event);
    // A date given without a time is compared with the ticks of that day alone, while the end date
    // below also carries 12:30.
    EXPECT_EQ(halloween.sdate.ticks, engine::MakeTicks(2025, 10, 1));
    EXPECT_EQ(halloween.edate.ticks, engine::MakeTicks(2025, 11, 1, 12, 30));

    // Keyed tables are asked by id, so 3 is the deck's sid here, whereas the theme list above is
    // indexed by position.
    const ExportCardDeckProperty& property = *data.exportCardDeckPropertyDic.get(3);
    EXPECT_FLOAT_EQ(property.px, -21.5f);
    EXPECT_EQ(property.number, 2);
    EXPECT_EQ(data.exportCardDeckDic.get(2)->buffKind, CARD_BUFF_KIND::SALE_MENU);
    // The deck limit is still text after loading, unlike the theme dates, which are already ticks.
    EXPECT_EQ(data.exportCardDeckDic.get(2)->limitdate, "2025-12-31T00:00:00");
    EXPECT_FLOAT_EQ(data.exportIABItemDic.get(15)->price, 4.99f);
    EXPECT_EQ(data.exportIABEventList[1].iab_id, PURCHASE_KIND::EVENTPACKAGE_02);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ(data.exportDailyMission[0].level, (std::vector<int>{3, 5, 7, 10}));
    EXPECT_EQ(data.exportCookRewardList[1].item, ExportCookReward::ItemType::Card);
    // The list is already sorted at this point, so front() is guest 2, the one with the lowest
    // sort value, and not the first row of the file.
    EXPECT_EQ(data.exportCookGuestList.front().kind, GuestKind::Staff);
}

// The expected keys are deliberately out of numeric order: a container that sorted its keys would
// give 1, 2, 3 for the decks instead of 3, 1, 2.
TEST_F(DataManagerLoad, KeyedTablesEnumerateInFileOrder) {
    DataManager& data = Load(FixtureAssets());
    EXPECT_EQ(Keys(data.exportCardDeckDic), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(Keys(data.exportDailyReward), (std::vector<int>{0, 9, 1}));
    EXPECT_EQ(Keys(data.exporTableDic), (std::vector<int>{1, 7, 2}));
    EXPECT_EQ(Keys(data.exportBgmListDic), (std::vector<int>{3, 1, 2}));
    // Text tables have string keys, so the order is checked by asking for the entry at a position
    // and reading its key.
    EXPECT_EQ(data.exportGameTextDic.at_position(1).first, "game_exit_msg");
}

// Group keys are running numbers and need not equal the category written in the rows, so code that
// looks up a group by category has to keep this in mind.
TEST_F(DataManagerLoad, GroupedTablesRiseByOneAtEachCategoryChange) {
    DataManager& data = Load(FixtureAssets());
    // Main missions 0, 0, 1, 1, 2; tutorials 0, 2, 2; tutorial texts start at 1.
    EXPECT_EQ(GroupIds(data.exportMainMission), (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5}}));
    // The two rows of category 2 end up in separate groups, as if each category were compared with
    // the running group number: 2 against 0 opens group 1, then 2 against 1 opens group 2.
    EXPECT_EQ(GroupIds(data.exportTutorialDic), (std::vector<std::vector<int>>{{1}, {2}, {3}}));
    // The first row already differs from the starting group 0, so group 0 exists but stays empty
    // and both rows go to group 1.
    EXPECT_EQ(GroupIds(data.exportTutorialTextDic), (std::vector<std::vector<int>>{{}, {1, 2}}));
    EXPECT_EQ(GroupIds(data.exportHowtoDic), (std::vector<std::vector<int>>{{1, 2}, {3}}));
}

// Guests 3 and 4 share sort 1, guests 1 and 5 share sort 2. Guest 5 comes before 1 in the file, so
// a sort by the sort value alone that kept file order would end in 5, 1; the id has to break the
// tie.
TEST_F(DataManagerLoad, GuestsAreSortedBySortThenId) {
    DataManager& data = Load(FixtureAssets());
    std::vector<int> ids;
    for (const auto& guest : data.exportCookGuestList) ids.push_back(guest.id);
    // File order 5(2), 3(1), 1(2), 4(1), 2(0).
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 4, 1, 5}));
}

// Checks the pointers set between stores, menus and ribbons once their tables are loaded. The
// expected values are addresses of elements in the loaded lists, so a link to a copy with equal
// fields would fail.
TEST_F(DataManagerLoad, RestaurantRecordsAreLinked) {
    DataManager& data = Load(FixtureAssets());
    // These have to be references: copied lists would have elements at other addresses and no link
    // could match.
    auto& stores = data.exportCookStoreList;
    auto& menus = data.exportCookMenuList;
    // Gives the address of the menu with this mid. The mid must exist in the table, because the
    // result of the search is dereferenced without comparing it with end().
    const auto menu = [&](int mid) {
        return &*std::find_if(menus.begin(), menus.end(), [&](auto& m) { return m.mid == mid; });
    };

    struct MenuCase {
        int mid;
        const ExportCookMenu* unlockTarget;
        const ExportCookStore* store;
    };
    // The unlock chain crosses stores: menu 201 of the second store waits for menu 102 of the
    // first.
    for (const auto& [mid, unlockTarget, store] : std::initializer_list<MenuCase>{
             {101, nullptr, &stores[0]},  // unlock_id 0 names no menu
             {102, menu(101), &stores[0]},
             {201, menu(102), &stores[1]},
             {202, menu(201), &stores[1]},
             {301, nullptr, &stores[2]},  // unlock_id 999 names no menu
         }) {
        EXPECT_EQ(menu(mid)->unlockTarget, unlockTarget) << mid;
        EXPECT_EQ(menu(mid)->menuStore, store) << mid;
        EXPECT_FALSE(menu(mid)->isClear) << mid;
    }

    const auto ribbonIds = [](const ExportCookStore& store) {
        std::vector<int> ids;
        // Ids are read in list order, so a link list with the right rows in another order fails
        // too.
        for (const auto* ribbon : store.ribbonDataList) ids.push_back(ribbon->id);
        return ids;
    };
    const auto menuIds = [](const ExportCookStore& store) {
        std::vector<int> ids;
        for (const auto* m : store.menuDataList) ids.push_back(m->mid);
        return ids;
    };
    // The index is a position in the store list, not a sid; the sid appears only in the failure
    // messages.
    struct StoreCase {
        int index;
        const ExportCookStore* unlockTarget;
        std::vector<int> ribbons;
        std::vector<int> menus;
    };
    // Rows of a store's own replace the default ribbons instead of adding to them: the third store
    // has 31 and 32 but none of 1, 2, 3. The fourth store shows that a store may have no menus at
    // all.
    for (const auto& [index, unlockTarget, ribbons, menuList] : std::initializer_list<StoreCase>{
             {0, nullptr, {1, 2, 3}, {101, 102}},  // no ribbon rows of its own: the rows of sid 0
             {1, &stores[0], {1, 2, 3}, {201, 202}},
             {2, &stores[1], {31, 32}, {301}},
             {3, &stores[2], {1, 2, 3}, {}},
         }) {
        const ExportCookStore& store = stores[index];
        EXPECT_EQ(store.unlockTarget, unlockTarget) << store.sid;
        EXPECT_EQ(ribbonIds(store), ribbons) << store.sid;
        EXPECT_EQ(menuIds(store), menuList) << store.sid;
        // These are the stored flags, not the methods that work them out. Even the first store,
        // which has no unlock target, is not marked open by the load.
        EXPECT_FALSE(store.isClear || store.isUnlock) << store.sid;
    }
}

// Package items are reached through the event that offers them, by pointers in each event's
// itemList.
TEST_F(DataManagerLoad, PackageOffersHoldTheirItemsInFileOrder) {
    DataManager& data = Load(FixtureAssets());
    std::vector<std::vector<int>> items;
    for (const auto& event : data.exportIABEventList) {
        // One entry is made per event before its items are read, so an event that lost its items
        // would appear as {} and not shift the ones after it.
        auto& ids = items.emplace_back();
        for (const auto* item : event.itemList) ids.push_back(item->id);
    }
    EXPECT_EQ(items, (std::vector<std::vector<int>>{{1, 3}, {2}}));
}

TEST_F(DataManagerLoad, DealsAreParsedPerRowAndWrappedTextParsesTheSame) {
    DataManager& data = Load(FixtureAssets());
    // Fatal checks, because the lines below index into both lists.
    ASSERT_EQ(data._oneCompleteDeckList.size(), 2u);
    ASSERT_EQ(data._threeCompleteDeckList.size(), 1u);
    // The hard table's only deal is the easy table's first one, wrapped over lines with tabs and CRLF.
    EXPECT_NE(data.exportKlondikeHard[0].Deck, data.exportKlondikeEasy[0].Deck);
    // The raw texts were just shown to differ, so equal deals mean that line breaks and tabs had
    // no effect on parsing.
    EXPECT_EQ(data._threeCompleteDeckList[0], data._oneCompleteDeckList[0]);
    // The two easy deals must stay different; otherwise the equality above would also hold for a
    // parser that gave the same result for any text.
    EXPECT_NE(data._oneCompleteDeckList[1], data._oneCompleteDeckList[0]);
    // One known card ties the comparison to real content, so two equally empty deals could not
    // pass.
    EXPECT_EQ(data._oneCompleteDeckList[0]._dataList[0], (CompleteCardInfo{CardSuit::HEART, 11}));
}

// Texts are picked when they are asked for, by the static language code, so the same loaded row
// answers differently after the code changes and no reload is needed.
TEST_F(DataManagerLoad, TextsAnswerTheCurrentLanguageAndShortListsAnswerEmpty) {
    DataManager& data = Load(FixtureAssets());
    const ExportGameText& notice = *data.exportGameTextDic.get("notice");
    const ExportGameText& shortText = *data.exportGameTextDic.get("short");
    const ExportCardDeckText& deckText = *data.exportCardDeckTextyDic.get(1);
    struct Case {
        int language;
        std::string notice, shortText, deckName;
    };
    // Code 12 still has an entry in the full rows but lies past the end of the short one. Codes 13
    // and -1 are outside both, and the answer is an empty string instead of an error or another
    // language.
    for (const auto& [language, noticeText, shortExpected, deckName] : std::initializer_list<Case>{
             {0, "notice.kor", "짧은", "deck_1.kor"},
             {1, "notice.eng", "Short", "deck_1.eng"},
             {12, "notice.ind", "", "deck_1.ind"},
             {13, "", "", ""},
             {-1, "", "", ""},
         }) {
        DataManager::LanguageCode = language;
        EXPECT_EQ(notice.Text(), noticeText) << language;
        EXPECT_EQ(shortText.Text(), shortExpected) << language;
        EXPECT_EQ(deckText.Name(), deckName) << language;
        // The English name does not depend on the language code, not even on one outside the
        // range.
        EXPECT_EQ(deckText.NameEn(), "deck_1.eng") << language;
    }
}

// Counts the hook calls over two runs of the load task: the first does all the work, the second
// finds the data loaded.
TEST_F(DataManagerLoad, HooksRunAtTheirStepsAndASecondLoadOnlyRepeatsTheBuff) {
    int buffCalls = 0, bgmCalls = 0;
    std::size_t tracksSeenByBgmCheck = 0;
    // The hooks are set before Load because a hook installed later would miss the first run.
    DataManager::hooks.setUserCardBuffData = [&] { ++buffCalls; };
    DataManager::hooks.checkBgmList = [&] {
        ++bgmCalls;
        // The number of tracks is taken inside the hook, so the 3 expected below proves that the
        // track table was filled before the check ran, not just by the end of the load.
        tracksSeenByBgmCheck = DataManager::Instance()->exportBgmListDic.size();
    };
    DataManager::hooks.hasUserCookData = [] { return true; };
    // Menu 201 is reported clear while 102, which unlocks it, is not. The load takes the answer
    // for each menu as it is and does not check it against the unlock chain.
    DataManager::hooks.isMenuClear = [](int mid) { return mid == 101 || mid == 201; };

    DataManager& data = Load(FixtureAssets());
    EXPECT_EQ(buffCalls, 1);
    EXPECT_EQ(bgmCalls, 1);
    EXPECT_EQ(tracksSeenByBgmCheck, 3u);
    std::vector<int> clear;
    for (const auto& menu : data.exportCookMenuList)
        if (menu.isClear) clear.push_back(menu.mid);
    EXPECT_EQ(clear, (std::vector<int>{101, 201}));

    // The manager is still loaded, so this run calls the buff hook once more and leaves the track
    // check at one call.
    data.StartTask(data.LoadData());
    EXPECT_EQ(buffCalls, 2);
    EXPECT_EQ(bgmCalls, 1);
}

// The menu hook answers true for every mid, so the flags can stay false only because the missing
// cook record takes precedence.
TEST_F(DataManagerLoad, NoCookRecordLeavesMenusNotClear) {
    DataManager::hooks.hasUserCookData = [] { return false; };
    DataManager::hooks.isMenuClear = [](int) { return true; };
    DataManager& data = Load(FixtureAssets());
    EXPECT_TRUE(std::none_of(data.exportCookMenuList.begin(), data.exportCookMenuList.end(),
                             [](const auto& menu) { return menu.isClear; }));
}

// UnloadData drops the rows but not the flag, so IsLoadedData being true does not by itself mean
// that the containers have content.
TEST_F(DataManagerLoad, UnloadEmptiesEveryContainerAndKeepsTheLoadedFlag) {
    DataManager& data = Load(FixtureAssets());
    data.UnloadData();
    EXPECT_TRUE(data.IsLoadedData);
    // The containers are joined in one condition, so a failure says that at least one of them kept
    // rows but not which.
    EXPECT_TRUE(data.exportGameTextDic.empty() && data.exportCookStoreList.empty() && data.exportCardDeckDic.empty() &&
                data.exportDailyReward.empty() && data.exportMainMission.empty() && data.exportIABEventList.empty() &&
                data.exportTutorialDic.empty() && data.exporTableDic.empty() && data.exportBgmListDic.empty() &&
                data.exportLuckySpinDic.empty() && data.exportKlondikeEasy.empty() &&
                data._oneCompleteDeckList.empty() && data._threeCompleteDeckList.empty());

    // Cleared, the next run of the task loads again.
    data.ClearData();
    // ClearData has to come first: a run that finds the data loaded only repeats the buff hook, as
    // the hook test shows, and the flag was still set after UnloadData.
    data.StartTask(data.LoadData());
    EXPECT_TRUE(data.IsLoadedData);
    EXPECT_EQ(data.exportCookStoreList.size(), 4u);
    // The link must point into the list as it is now; a pointer kept from the first load would not
    // match.
    EXPECT_EQ(data.exportCookMenuList[0].menuStore, &data.exportCookStoreList[0]);
}

}  // namespace
}  // namespace test
