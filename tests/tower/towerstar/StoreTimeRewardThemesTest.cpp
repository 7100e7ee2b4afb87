// The tower-star collection pays each due store's coins into that store's own tower, whichever tower is shown.
#include <gtest/gtest.h>

#include <vector>

#include "data/saves/UserStore.h"
#include "data/user/UserInfoData.h"
#include "data/user/UserItemData.h"
#include "tower/TowerPopupsFixture.h"

namespace {

constexpr int64_t kMinute = engine::kTicksPerMinute;

using TowerStarCollection = test::TowerPopups;

// One coin total for each of the three towers, read by theme id 0, 1000 and 2000. Subtracting two
// snapshots gives what a collection paid into each tower, so coins that land in the wrong one show
// up as a mismatch in two fields at once.
struct Coins {
    int base = 0, halloween = 0, christmas = 0;
    static Coins Of(const UserItemData& item) { return {item.GetCoin(0), item.GetCoin(1000), item.GetCoin(2000)}; }
    static Coins Now() { return Of(*AppManager::Existing()->UserItem()); }
    // Loads the user info back from the save instead of reading the live item data, so a payout
    // that changed only memory would differ from Now().
    static Coins Stored() { return Of(*UserStore::LoadUserInfo(AppManager::Language()).userInfo.item); }
    Coins operator-(const Coins& o) const { return {base - o.base, halloween - o.halloween, christmas - o.christmas}; }
    bool operator==(const Coins&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Coins& c) {
    return out << "{base " << c.base << ", halloween " << c.halloween << ", christmas " << c.christmas << "}";
}

// Store 2 pays 100 coins every 120 minutes; the event towers' first stores are made to pay coins as well (40 and
// 30 every 120 minutes), as an event store may.
TEST_F(TowerStarCollection, CoinsGoToTheTowerOfTheStoreThatEarnedThem) {
    BuyStores(0, 3);
    BuyStores(1000, 2000);
    BuyStores(2000, 3000);
    DataManager* data = DataManager::Existing();
    // The store records themselves are changed, so the collection reads the new reward type and
    // amount from the same table it uses for store 2.
    for (auto [sid, coins] : {std::pair{1001, 40}, std::pair{2001, 30}}) {
        ExportCookStore* store = data->GetCookStoreById(sid);
        ASSERT_NE(store, nullptr);
        store->retype = COOK_STORE_REWARD_TYPE::COIN;
        store->restar = coins;
    }
    struct Case {
        const char* what;
        int shown;
        std::vector<int> due;
        Coins paid;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"the base tower shown, a base and a Halloween store due", 0, {2, 1001}, {100, 40, 0}},
             {"the Halloween tower shown, a base store due", 1000, {2}, {100, 0, 0}},
             {"the Christmas tower shown, both event stores due", 2000, {1001, 2001}, {0, 40, 30}},
             {"the Halloween tower shown, all three due", 1000, {2, 1001, 2001}, {100, 40, 30}},
             {"the base tower shown, only the Christmas store due", 0, {2001}, {0, 0, 30}},
         }) {
        SCOPED_TRACE(c.what);
        // Stamping all four stores now clears what the previous case left due. The due ones are
        // then set back 500 minutes, well past their 120-minute interval.
        for (int sid : {1, 2, 1001, 2001}) app().UserCook()->SetClearStoreTime(sid, AppManager::NowUTC());
        for (int sid : c.due) app().UserCook()->SetClearStoreTime(sid, AppManager::NowUTC() - 500 * kMinute);
        app().SetThemeID(c.shown);
        // Totals carry over from case to case, so each case measures from its own start. Both the
        // live and the saved totals are compared with this one snapshot.
        const Coins before = Coins::Now();
        tower().UserStoreTimeRewardProc();
        EXPECT_EQ(Coins::Now() - before, c.paid);
        EXPECT_EQ(Coins::Stored() - before, c.paid) << "saved as paid";
    }
    app().SetThemeID(0);
}

}  // namespace
