/*
 * Looks up texts, rows, prices and groups through the manager that LookupTest provides, and
 * compares the answers with known table content. A test first sets the state a lookup depends on,
 * such as the language, the clock, the culture or a player counter. That state outlives a loop
 * pass, so later expectations rest on what an earlier line selected. A miss shows as an empty
 * string for a text, a null pointer for a row and zero for a count, so callers can tell it without
 * an exception.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "data/app/AppTexts.h"
#include "data/tables/LookupFixture.h"

namespace test {
namespace {

class DataLookups : public LookupTest {};

TEST_F(DataLookups, TextsFollowTheLanguage) {
    struct Case {
        AppLanguage language;
        const char* notice;
        const char* store;
    };
    // The order of the cases matters: Japanese comes last and stays selected, which is why the
    // menu description after the loop is expected to end in .jpn.
    for (auto [language, notice, store] : std::initializer_list<Case>{
             {AppLanguage::ENG, "notice.eng", "store_1.eng"}, {AppLanguage::JPN, "notice.jpn", "store_1.jpn"}}) {
        AppManager::SetLanguage(language);
        EXPECT_EQ(data->GetGameText("notice"), notice);
        EXPECT_EQ(app_data::GameText("notice"), notice) << "AppManager's reads answer the same";
        EXPECT_EQ(data->GetCookText("store_1"), store);
        EXPECT_EQ(data->GetCookStoreById(1)->Name(), store);
        EXPECT_EQ(data->GetGameText("no_such_key"), "");
        EXPECT_EQ(data->GetCookText("no_such_key"), "");
    }
    // An explicit index overrides the selected language, so index 0 gives the .kor text while
    // Japanese is still current.
    EXPECT_EQ(data->GetGameText("notice", 0), "notice.kor");
    EXPECT_EQ(data->GetCookText("store_1", 12), "store_1.ind");
    EXPECT_EQ(data->GetGameText("short"), "") << "a row without this language";
    // These are the first indexes outside the range on either side: 12 still answers above, 13
    // does not.
    for (int index : {-1, 13}) EXPECT_EQ(data->GetGameText("notice", index), "") << index;
    EXPECT_EQ(data->GetCookMenuById(101)->Description(), "menu_101_desc.jpn");
    EXPECT_EQ(data->GetCookTextData("no_such_key"), nullptr);
}

TEST_F(DataLookups, EventThemeByDateBothEndsIncluded) {
    struct Case {
        engine::Ticks now;
        int theme;  // -1: none
    };
    // Each window is probed on its edges. Theme 2000 matches at midnight on 25 December but not
    // one second later, so its end is compared as an exact instant and is not stretched to the
    // whole day.
    for (auto [now, theme] : std::initializer_list<Case>{
             {engine::MakeTicks(2026, 9, 30, 23, 59, 59), -1},
             {engine::MakeTicks(2026, 10, 1), 1000},
             {engine::MakeTicks(2026, 10, 31, 23, 59, 59), 1000},
             {engine::MakeTicks(2026, 11, 1), -1},
             {engine::MakeTicks(2026, 12, 25), 2000},
             {engine::MakeTicks(2026, 12, 25, 0, 0, 1), -1},
         }) {
        // The lookup takes no date and reads the world's clock, so the time must be set before the
        // call.
        world().clock().SetLocal(now);
        ExportCookTheme* current = data->GetCookThemeCurrentEvent();
        EXPECT_EQ(current ? current->theme_id : -1, theme)
            << engine::ToDateTime(now).month << "/" << engine::ToDateTime(now).day;
    }
    EXPECT_EQ(data->GetCookThemeById(2000)->res_bg, "bg_christmas");
}

TEST_F(DataLookups, PositionsOutsideTheirListAnswerNothing) {
    // Selects the .eng texts expected for the mission, tutorial and how-to names below.
    DataManager::LanguageCode = 1;
    UserPlayData& play = *app->UserPlay();
    struct DealCase {
        int counter;
        int deal;  // -1: none
    };
    // The counters serve as zero-based positions. With two deals in one list and one in the other,
    // counter 1 finds a deal only in the first, and 2 is already past the end of both.
    for (auto [counter, deal] : std::initializer_list<DealCase>{{0, 0}, {1, 1}, {2, -1}, {99, -1}, {-1, -1}}) {
        play.newbie_one = counter;
        play.newbie_three = counter;
        const CompleteCardDeckList* one = data->GetDeck_One();
        const CompleteCardDeckList* three = data->GetDeck_Three();
        // Comparing addresses proves that the result points into the manager's own list and is not
        // a copy. The conditional keeps -1 from being used as an index.
        EXPECT_EQ(one, deal < 0 ? nullptr : &data->_oneCompleteDeckList[deal]) << counter;
        // The hard table holds one deal.
        EXPECT_EQ(three, deal != 0 ? nullptr : &data->_threeCompleteDeckList[0]) << counter;
    }
    EXPECT_EQ(data->GetKlondike_OneInfo(1)->GameNo, 10002);
    for (int index : {-1, 2}) EXPECT_EQ(data->GetKlondike_OneInfo(index), nullptr) << index;
    EXPECT_EQ(data->GetKlondike_ThreeInfo(1), nullptr);

    EXPECT_EQ(data->GetMissionName(2), "mission_2.eng");
    for (int id : {-1, 3}) EXPECT_EQ(data->GetMissionName(id), "") << id;
    EXPECT_EQ(data->CategoryCount(), 3);
    // The second argument is a position within the category, not an id: position 1 of category 1
    // is the row with id 4, and position 2 is past its end.
    EXPECT_EQ(data->GetDataToIdInCategory(1, 1)->id, 4);
    EXPECT_EQ(data->GetDataToIdInCategory(1, 2), nullptr);
    EXPECT_EQ(data->GetDataToIdInCategory(1, -1), nullptr);
    EXPECT_EQ(data->GetDataToIdInCategory(9, 0), nullptr);
    EXPECT_EQ(data->GetCategoryData(9), nullptr);

    // Tutorial groups 0: [1], 1: [2], 2: [3]; tutorial texts 0: [], 1: [1, 2]; how-to 0: [1, 2], 1: [3].
    EXPECT_EQ(data->MaxTutorialCategory(), 2);
    EXPECT_EQ(data->GetTutorialInfo(2, 0)->id, 3);
    EXPECT_EQ(data->GetTutorialInfo(2, 1), nullptr);
    EXPECT_EQ(data->GetTutorialCategoryIdCount(0), 1);
    EXPECT_EQ(data->GetTutorialCategoryIdCount(7), 0);
    // Positions count from zero, so position 1 in group [1, 2] is text 2 and position 2 is
    // outside. Group 0 exists but is empty, so even its position 0 answers an empty string.
    EXPECT_EQ(data->GetTutorialDesc(1, 1), "tutorial_2.eng");
    EXPECT_EQ(data->GetTutorialDesc(1, 2), "");
    EXPECT_EQ(data->GetTutorialDesc(0, 0), "");
    EXPECT_EQ(data->GetTutorialTexture1(0, 1), "howto2a");
    EXPECT_EQ(data->GetTutorialTexture2(1, 0), "howto3b");
    EXPECT_EQ(data->GetTutorialTexture1(1, 1), "");
    EXPECT_EQ(data->GetTutorialTitle(0, 0), "howto_1_title.eng");
    EXPECT_EQ(data->GetHowtoDesc(1, 0), "howto_2.eng");
    EXPECT_EQ(data->GetHowtoDesc(1, 5), "");
    EXPECT_EQ(data->GetHowtoCategoryIdCount(0), 2);
    EXPECT_EQ(Ids(data->GetHowRibbonTextListByGoup(1), &ExportHowRibbonText::id), (std::vector<int>{1, 2}));
    EXPECT_EQ(data->GetHowRibbonTextDesc(1, 2)->id, 2);
    EXPECT_EQ(data->GetHowBackupTextDesc(1, 2), nullptr);
}

TEST_F(DataLookups, PricesInTheCulturesFormat) {
    EXPECT_EQ(data->GetPriceString(PURCHASE_KIND::HINT5), "$0.99");
    EXPECT_EQ(data->GetPriceString(PURCHASE_KIND::ULTIMATE), "$1,234.50");
    EXPECT_EQ(data->GetPriceString(PURCHASE_KIND::STAR50), "") << "a product the table lacks";
    EXPECT_EQ(data->GetPricePellor(PURCHASE_KIND::ULTIMATE), 150000);
    EXPECT_EQ(data->GetPricePellor(PURCHASE_KIND::STAR50), 0);
    EXPECT_EQ(DataManager::GetSuperSalePriceString(*data->GetIabEvent(EVENT_PACKAGE_ID::ID_01)), "$2.99");
    // The culture changes only the separators; the dollar sign stays in front and the amount is
    // not converted.
    Culture::SetCurrent("de");
    EXPECT_EQ(data->GetPriceString(PURCHASE_KIND::ULTIMATE), "$1.234,50");
    Culture::SetCurrent("fr");
    EXPECT_EQ(data->GetPriceString(PURCHASE_KIND::ULTIMATE), "$1\u00a0234,50");
    // The culture is global state, and the table below expects a comma between thousands and a
    // point before the cents, so it has to be switched back first.
    Culture::SetCurrent("en");

    struct Case {
        double price;
        const char* text;
    };
    // Rounding comes before grouping: 9999.999 becomes 10000.00 and only then gets its comma. A
    // minus sign follows the dollar sign, and a value that is not a number prints as zero.
    for (auto [price, text] : std::initializer_list<Case>{{0, "$0.00"},
                                                          {0.125, "$0.13"},   // an exact half goes up
                                                          {2.675f, "$2.67"},  // the float lies below the half
                                                          {9999.999, "$10,000.00"},
                                                          {1234567.891, "$1,234,567.89"},
                                                          {-1.5, "$-1.50"},
                                                          {std::nan(""), "$0.00"}}) {
        EXPECT_EQ(DataManager::FormatDollars(price), text) << price;
    }
}

TEST_F(DataLookups, RewardAndEventRows) {
    // Attendance rows of group 1 are listed out of day order in the file.
    EXPECT_EQ(Ids(data->GetAttendRewardGroupList(1), &ExportAttendReward::id), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(data->GetAttendRewardByDay(1, 3)->id, 3);
    EXPECT_EQ(data->GetAttendRewardByDay(2, 1), nullptr);

    struct Case {
        int id;
        const char* sprName;
        int x, y, ypos;
    };
    // Id 2 has an empty sprite name but non-zero numbers, so an empty name alone does not mark a
    // blank result such as the one for id 3.
    for (auto [id, sprName, x, y, ypos] :
         std::initializer_list<Case>{{1, "icon101", 80, 80, -4}, {2, "", 60, 70, 3}, {3, "", 0, 0, 0}}) {
        const WeekCardInfo info = data->GetWeekendMenuSprName(id);
        EXPECT_EQ(info.sprName, sprName) << id;
        EXPECT_EQ(info.x, x) << id;
        EXPECT_EQ(info.y, y) << id;
        EXPECT_EQ(info.ypos, ypos) << id;
    }

    // The expected order is not ascending, so sorting these lists by id would break the test.
    EXPECT_EQ(Ids(data->GetAllDailyRewardDataToList(), &ExportDailyReward::id), (std::vector<int>{0, 9, 1}));
    EXPECT_EQ(data->GetDailyRewardData(404), nullptr);
    EXPECT_EQ(Ids(data->GetBgmList(), &ExportBgmList::id), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(Ids(data->GetAllIabDataToList(), &ExportIAB::id), (std::vector<int>{0, 9, 15}));
    EXPECT_EQ(data->GetIabEventByIabId(PURCHASE_KIND::EVENTPACKAGE_02)->eid, EVENT_PACKAGE_ID::ID_02);
    EXPECT_EQ(data->GetIabEvent(EVENT_PACKAGE_ID::ID_05), nullptr);
}

}  // namespace
}  // namespace test
