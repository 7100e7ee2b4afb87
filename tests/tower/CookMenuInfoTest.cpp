// The menu-info popup around a purchase: the coin total lent to the popup and counted down by the price, and the
// share cards of bought menus.
#include <vector>

#include "TowerPopupsFixture.h"
#include "match/hud/TopUI.h"
#include "tower/UICookStore.h"
#include "tower/UIPopupCookMenuInfo.h"

namespace {

bool Under(const engine::Transform* t, const engine::Transform& root) {
    for (; t; t = t->parent())
        if (t == &root) return true;
    return false;
}

class CookMenuInfo : public test::TowerPopups {
protected:
    ExportCookStore& Store() { return *tower().CurrentCookeStore()->CookStoreData(); }
    int NextMenu() {
        for (int i = 0; i < Store().MenuCount(); ++i)
            if (!Store().menuDataList[size_t(i)]->isClear) return i;
        return -1;
    }
    UIPopupCookMenuInfo* OpenMenus(int index, bool force) {
        auto* popup = dynamic_cast<UIPopupCookMenuInfo*>(UIPopupBase::Push(UICookStore::kMenuInfoPopup));
        if (!popup) return nullptr;
        popup->SetCookMenuDataList(&Store(), index, force);
        popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
        world().RunFrames(30);  // its opening
        return popup;
    }
};

TEST_F(CookMenuInfo, WhileAMenuIsBoughtTheCoinTotalShowsAboveThePopupAndCountsDownByThePrice) {
    const int index = NextMenu();
    ASSERT_GE(index, 0);
    ExportCookMenu& menu = *Store().menuDataList[size_t(index)];
    const int price = menu.FinalCost();
    ASSERT_GT(price, 10);
    app().SetCoinAdd(price + 25 - app().GetCoinTheme(), false);
    const int coins = app().GetCoinTheme();
    TopUI* top = TopUI::Instance();
    ASSERT_NE(top, nullptr);
    top->InitCoin();

    UIPopupCookMenuInfo* popup = OpenMenus(index, true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Under(top->CoinIcon(), popup->transform())) << "the coin total is lent to the popup";
    EXPECT_EQ(top->ShownCoin(), coins);

    ASSERT_TRUE(TapIn(popup, "btn_ok"));
    std::vector<int> shown;
    for (int f = 0; f < 40; ++f) {
        world().RunFrames(1);
        shown.push_back(top->ShownCoin());
    }
    EXPECT_EQ(app().GetCoinTheme(), coins - price);
    EXPECT_EQ(shown.back(), coins - price);
    int between = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (i > 0) {
            EXPECT_LE(shown[i], shown[i - 1]) << "the count only goes down";
        }
        between += shown[i] < coins && shown[i] > coins - price ? 1 : 0;
    }
    EXPECT_GT(between, 2) << "a count-down, not a jump";
    driver.Screenshot("menu_info_coin_countdown.png");

    engine::Ref<UIPopupCookMenuInfo> ref(popup);
    ASSERT_TRUE(world().RunUntil([ref] { return ref && ref->isKeyBackUsed; }, 600)) << "the chef has cooked";
    EXPECT_TRUE(Under(top->CoinIcon(), popup->transform())) << "still lent while the popup stays";
    ASSERT_TRUE(TapIn(popup, "btn_cancel"));
    ASSERT_TRUE(world().RunUntil([] { return !IsOpen(UICookStore::kMenuInfoPopup); }, 300));
    EXPECT_TRUE(Under(top->CoinIcon(), top->transform())) << "given back to the top bar";
    EXPECT_TRUE(top->CoinIcon()->gameObject().activeInHierarchy());
    EXPECT_EQ(top->ShownCoin(), coins - price);
}

// The popup holds the coin total on loan; gone without its close (popped at once by its opener), it used to take
// the counter with it and leave the bar pointing at it.
TEST_F(CookMenuInfo, ThePopupGoneWithoutItsCloseLeavesTheCoinTotalWithTheBar) {
    const int index = NextMenu();
    ASSERT_GE(index, 0);
    TopUI* top = TopUI::Instance();
    ASSERT_NE(top, nullptr);
    top->InitCoin();
    UIPopupCookMenuInfo* popup = OpenMenus(index, false);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Under(top->CoinIcon(), popup->transform()));

    UIPopupBase::Pop(popup);
    world().RunFrames(2);
    ASSERT_FALSE(IsOpen(UICookStore::kMenuInfoPopup));
    ASSERT_NE(top->CoinIcon(), nullptr);
    EXPECT_TRUE(Under(top->CoinIcon(), top->transform())) << "the coin total is back on the bar";
    EXPECT_TRUE(top->CoinIcon()->gameObject().activeInHierarchy());
    app().SetCoinAdd(55, false);
    top->RefreshCoinLerp(top->ShownCoin(), app().GetCoinTheme());
    world().RunSeconds(0.5f);
    EXPECT_EQ(top->ShownCoin(), app().GetCoinTheme()) << "and counts on";
}

}  // namespace
