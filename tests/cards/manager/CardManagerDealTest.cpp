// The deal snapshot, the retry built from it and the interstitial's pace.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "cards/CardManagerFixture.h"
#include "cards/manager/CardManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "platform/Reachability.h"

namespace {

class CardManagerDealTest : public test::CardManagerFixture {
protected:
    void SetUp() override {
        CardManagerFixture::SetUp();
        if (HasFatalFailure()) return;
        OneCardDrawOnSeededDeals(2);
    }
    void TearDown() override {
        platform::Reachability::SetCurrent(nullptr);
        CardManagerFixture::TearDown();
    }
};

// The snapshot is taken before the deal flights: the tableau cards still lie parked at the depth of a placed card,
// the stock cards stacked 6 apart from the bottom.
TEST_F(CardManagerDealTest, TheSnapshotKeepsTheDepthsOfTheFreshDeal) {
    cards->GameStart(false);
    const std::vector<RETRY_INFO>& snapshot = cards->RetryCardInfo();
    ASSERT_EQ(snapshot.size(), 52u);
    for (int i = 0; i < 52; ++i) {
        const int want = i < 28 ? 1 : 6 * (i - 28 + 1);
        EXPECT_EQ(snapshot[i]._depth, want) << "entry " << i;
    }
}

// A retry with no whole deck to deal again leaves the match as it was: not a retry, and still saved.
TEST_F(CardManagerDealTest, ARetryWithoutASnapshotLeavesTheMatchAsItWas) {
    ASSERT_TRUE(cards->RetryCardInfo().empty()) << "nothing dealt yet";
    cards->Match()._canGameSave = true;
    const klondike::Table before = cards->Table();
    cards->RetryCallBack();
    EXPECT_FALSE(cards->_isRetry);
    EXPECT_TRUE(cards->Match()._canGameSave);
    EXPECT_TRUE(cards->Table() == before);
}

// The interstitial's pace follows the highest open restaurant: the first and the second have their own entries,
// every other answer (none open included) the last.
TEST_F(CardManagerDealTest, TheInterstitialThresholdFollowsTheHighestOpenRestaurant) {
    auto reach = std::make_shared<platform::FakeReachability>();
    platform::Reachability::SetCurrent(reach);
    FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Instance();
    ASSERT_NE(remote, nullptr);
    remote->_gameCountFullBanner = {3, 5, 7};
    DataManager* data = DataManager::Instance();
    ASSERT_NE(data, nullptr);
    // The shipped rows step aside (their addresses stay valid for the records that link to them) and come back.
    std::vector<ExportCookStore> shipped;
    shipped.swap(data->GetCookStoreList());
    ExportCookMenu menu;
    struct Case {
        int openId;  // the highest open restaurant, 0 for none
        int threshold;
    };
    for (const Case& c : {Case{0, 7}, Case{1, 3}, Case{2, 5}, Case{3, 7}, Case{9, 7}}) {
        std::vector<ExportCookStore> stores;
        for (int sid = 1; sid <= c.openId; ++sid) {
            ExportCookStore store;
            store.sid = sid;
            store.isUnlock = true;
            store.menuDataList = {&menu};
            stores.push_back(store);
        }
        data->GetCookStoreList() = stores;
        EXPECT_EQ(data->GetCookStoreUnlockMaxID(), c.openId);
        cards->_checkGameCountForFullBanner = c.threshold - 2;
        EXPECT_FALSE(cards->CheckFullBanner()) << "one match short, restaurant " << c.openId;
        EXPECT_TRUE(cards->CheckFullBanner()) << "restaurant " << c.openId;
    }
    data->GetCookStoreList().swap(shipped);
}

}  // namespace
