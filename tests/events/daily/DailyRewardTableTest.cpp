/*
 * Checks how LoadDailyTable turns the loaded daily reward rows into the table for the draw. Once
 * the app has booted and its data is loaded, each test replaces the rows in the shared DataManager
 * and reads the table back. An unusable set of rows gives way to the whole built-in table, while a
 * usable one is kept with its numbers bounded.
 */
#include <string>
#include <vector>

#include "data/app/AppManagerFixture.h"
#include "events/daily/DailyRewardDraw.h"

namespace test {
namespace {

class DailyRewardTableTest : public AppManagerTest {
protected:
    void SetUp() override {
        AppManagerTest::SetUp();
        Boot();
        ASSERT_TRUE(world().RunUntil([] { return DataManager::Instance()->IsLoadedData; }));
        data = DataManager::Instance();
    }
    // Rows are stored by id, so of two rows with the same id the later one stays.
    void Rows(const std::vector<ExportDailyReward>& rows) {
        data->exportDailyReward.clear();
        for (const ExportDailyReward& row : rows) data->exportDailyReward[row.id] = row;
    }
    static std::vector<ExportDailyReward> Shipped(int count, int rate = 10) {
        std::vector<ExportDailyReward> rows;
        for (int id = 0; id < count; ++id) {
            ExportDailyReward row;
            row.id = id;
            row.count = id + 1;
            row.rate = rate;
            rows.push_back(row);
        }
        return rows;
    }
    DataManager* data = nullptr;
};

TEST_F(DailyRewardTableTest, UnusableTablesFallBackToTheBuiltInOne) {
    struct Case {
        const char* what;
        std::vector<ExportDailyReward> rows;
    };
    std::vector<ExportDailyReward> gap = Shipped(11);
    // Ten rows remain, enough to reach COIN, so the missing id 4 alone makes the table unusable.
    gap.erase(gap.begin() + 4);
    std::vector<ExportDailyReward> shifted = Shipped(10);
    for (ExportDailyReward& row : shifted) row.id += 1;
    const std::vector<Case> cases = {
        {"empty", {}},
        {"a gap in its ids", gap},
        {"ids starting at 1", shifted},
        {"every weight 0", Shipped(12, 0)},
        {"fewer rows than COIN", Shipped(9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rows(c.rows);
        const std::vector<DailyPresentInfo> table = LoadDailyTable(data);
        ASSERT_EQ(table.size(), 12u);
        // Shipped rows have rate 10 or 0 here, so a 20 can only come from the built-in table.
        EXPECT_EQ(table[0]._rate, 20);
        EXPECT_EQ(table[11]._count, 10);
    }
}

TEST_F(DailyRewardTableTest, AReadableTableIsTakenWithItsNumbersBounded) {
    std::vector<ExportDailyReward> rows = Shipped(10);
    rows[3].rate = -50;
    rows[4].count = -7;
    rows[5].rate = 2'000'000'000;
    Rows(rows);
    const std::vector<DailyPresentInfo> table = LoadDailyTable(data);
    ASSERT_EQ(table.size(), 10u);
    // Negative numbers become 0, and the huge rate is cut so that a sum of ten still fits an int.
    EXPECT_EQ(table[3]._rate, 0);
    EXPECT_EQ(table[4]._count, 0);
    EXPECT_LE(table[5]._rate, 1'000'000);
    EXPECT_EQ(table[9]._kind, DAILY_KIND::COIN);
}

}  // namespace
}  // namespace test
