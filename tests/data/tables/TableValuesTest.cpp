/*
 * Checks the helpers that turn table rows and cell texts into values: grouping rows by category,
 * parsing dates, picking a text by language and summing rewards by kind. The grouping cases go
 * through Grouped, which numbers the rows so that a group can be compared as a list of positions.
 * The tests share no state and need no loaded tables.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/tables/DataRecords.h"
#include "data/tables/TableGrouping.h"
#include "data/tables/TableValues.h"

namespace {

struct Row {
    int category;
    int id;
};

std::vector<std::vector<int>> Grouped(const std::vector<int>& categories) {
    std::vector<Row> rows;
    // The size before the push is the new row's position, which becomes its id.
    for (int category : categories) rows.push_back({category, int(rows.size())});
    std::vector<std::vector<int>> groups;
    for (const auto& [key, group] : GroupByCategory(rows)) {
        // Keys have to come out as 0, 1, 2 with no gap, which is what lets a group's index stand
        // for its key.
        EXPECT_EQ(key, int(groups.size()));
        auto& ids = groups.emplace_back();
        for (const Row& row : group) ids.push_back(row.id);
    }
    return groups;
}

TEST(GroupByCategory, KeyRisesByOneAtEachChangeFromTheCurrentKey) {
    using Groups = std::vector<std::vector<int>>;
    struct Case {
        std::vector<int> categories;
        Groups groups;  // row positions per key 0, 1, ...
    };
    // The key starts at 0 and a row is compared with the key, not with the row before it. For {0,
    // 2, 2} row 0 stays at 0, the first 2 moves the key to 1, and the second 2 moves it to 2.
    for (const auto& [categories, groups] : std::initializer_list<Case>{
             {{0, 0, 1, 1, 2}, {{0, 1}, {2, 3}, {4}}},
             {{0, 2, 2}, {{0}, {1}, {2}}},      // the second 2 differs from the key 1 it now stands at
             {{1, 1}, {{}, {0, 1}}},            // a first category other than 0 leaves group 0 empty
             {{0, 1, 0}, {{0}, {1}, {2}}},      // out of order: a new group each time
             {{5, 5, 5}, {{}, {0}, {1}, {2}}},  // every row differs from the key it meets
             {{}, {{}}},                        // no rows: the empty current group is still stored
         }) {
        EXPECT_EQ(Grouped(categories), groups) << ::testing::PrintToString(categories);
    }
}

TEST(ParseTableDateTime, ReadsTheTableFormsAndRefusesTheRest) {
    using engine::MakeTicks;
    struct Case {
        const char* text;
        std::optional<engine::Ticks> ticks;
    };
    // A second has 10,000,000 ticks, so .5 adds 5'000'000 and the seven digits of .1234567 are
    // single ticks.
    for (const auto& [text, ticks] : std::initializer_list<Case>{
             {"2025-10-01", MakeTicks(2025, 10, 1)},
             {"2025/10/01", MakeTicks(2025, 10, 1)},
             {"2025-10-01T08:30:15", MakeTicks(2025, 10, 1, 8, 30, 15)},
             {"2025-10-01 08:30", MakeTicks(2025, 10, 1, 8, 30)},
             {"2025-10-01T08:30:15.5", MakeTicks(2025, 10, 1, 8, 30, 15) + 5'000'000},
             {"2025-10-01T08:30:15.1234567Z", MakeTicks(2025, 10, 1, 8, 30, 15) + 1'234'567},
             {"2024-02-29", MakeTicks(2024, 2, 29)},
             {"2025-02-29", std::nullopt},
             {"2025-13-01", std::nullopt},
             {"2025-10-01T24:00", std::nullopt},
             {"2025-10/01", std::nullopt},
             {"2025-10-01T08", std::nullopt},
             {"2025-10-01T08:30:15.", std::nullopt},
             {"2025-10-01 trailing", std::nullopt},
             {"25-10-01", std::nullopt},
             {"", std::nullopt},
         }) {
        EXPECT_EQ(ParseTableDateTime(text), ticks) << text;
    }
}

TEST(LanguageText, AnswersEmptyOutsideTheList) {
    const LanguageTexts texts = {"kor", "eng"};
    EXPECT_EQ(LanguageText(texts, 1), "eng");
    EXPECT_EQ(LanguageText(texts, 2), "");
    EXPECT_EQ(LanguageText(texts, -1), "");
    EXPECT_EQ(LanguageText({}, 0), "");
}

TEST(CookStoreTotalReward, AddsUpByKindInTheOrderFirstMet) {
    Cook_Store_Total_Reward_Info total;
    total.AddItem(COOK_STORE_REWARD_TYPE::COIN, 100);
    total.AddItem(COOK_STORE_REWARD_TYPE::STAR, 2);
    total.AddItem(COOK_STORE_REWARD_TYPE::COIN, 50);
    ASSERT_EQ(total.data.size(), 2u);
    EXPECT_EQ(total.data[0].type, COOK_STORE_REWARD_TYPE::COIN);
    // The second COIN adds to the first entry, 100 + 50, instead of making a third.
    EXPECT_EQ(total.data[0].count, 150);
    EXPECT_EQ(total.data[1].count, 2);
}

}  // namespace
