// The clear rewards a purchase notes in the cook record: what a purchase notes, and what stored notes pay. The
// notes are outside input (a forged or an older record): only a bought menu or a cleared store that earns its
// reward pays, each once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePopupOpeners.h"
#include "data/saves/UserStore.h"
#include "data/user/UserInfoData.h"
#include "data/user/UserItemData.h"
#include "tower/OwedClearRewards.h"
#include "tower/TowerPopupsFixture.h"

namespace {

using owed_clear_rewards::Kind;
using owed_clear_rewards::Owed;
using OwedClearRewards = test::TowerPopups;

TEST_F(OwedClearRewards, APurchaseNotesWhatItEarns) {
    DataManager* data = DataManager::Existing();
    struct Case {
        const char* what;
        int mid;
        std::vector<int> menus, stores;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"a menu of the first restaurant", 1, {1}, {}},
             {"its fifth menu, which clears it", 5, {}, {1}},
             {"a Halloween menu, for the event gauge", 10011, {10011}, {}},
         }) {
        SCOPED_TRACE(c.what);
        UserCookData& cook = *app().UserCook();
        cook.owedMenuReward.clear();
        cook.owedStoreReward.clear();
        ExportCookMenu* menu = data->GetCookMenuById(c.mid);
        ASSERT_NE(menu, nullptr);
        for (ExportCookMenu& other : data->exportCookMenuList)
            if (other.sid == menu->sid && other.mid <= c.mid) {
                cook.AddMenuClear(other.mid);
                other.SetIsClear(true);
            }
        owed_clear_rewards::RecordPurchase(cook, *menu);
        EXPECT_EQ(cook.owedMenuReward, c.menus);
        EXPECT_EQ(cook.owedStoreReward, c.stores);
    }
}

TEST_F(OwedClearRewards, OnlyANoteOfWhatWasBoughtPaysAndOnlyOnce) {
    BuyStores(0, 2);  // the first restaurant: menus 1 to 5, the store cleared
    BuyStores(1000, 2000);
    UserCookData& cook = *app().UserCook();
    cook.owedMenuReward = {2, 2, 7, 5, 10011, 999999, -3, 2};
    cook.owedStoreReward = {1, 2, 1001, 1};
    const std::vector<Owed> owed = owed_clear_rewards::AllOwed();
    EXPECT_EQ(owed, (std::vector<Owed>{{Kind::Menu, 2}, {Kind::Menu, 10011}, {Kind::Store, 1}}))
        << "menu 7 is not bought, 5 is a fifth, 10011 a Halloween menu (its gauge reward), 999999 and -3 no menu; "
           "store 2 is not cleared, 1001 a Halloween store";
    EXPECT_EQ(cook.owedMenuReward, (std::vector<int>{2, 10011}));
    EXPECT_EQ(cook.owedStoreReward, (std::vector<int>{1}));

    const int stars = app().UserItem()->star;
    const int menuStars = owed_clear_rewards::RewardOf({Kind::Menu, 2})._star;
    ASSERT_GT(menuStars, 0);
    EXPECT_TRUE(owed_clear_rewards::Pay({Kind::Menu, 2}));
    EXPECT_FALSE(owed_clear_rewards::Pay({Kind::Menu, 2})) << "paid once";
    EXPECT_FALSE(owed_clear_rewards::Pay({Kind::Menu, 3})) << "never noted";
    EXPECT_EQ(app().UserItem()->star, stars + menuStars);
    EXPECT_FALSE(owed_clear_rewards::IsOwed({Kind::Menu, 2}));
    EXPECT_TRUE(owed_clear_rewards::IsOwed({Kind::Store, 1}));
    // Paid and its note cleared in one save.
    const UserInfoData stored = UserStore::LoadUserInfo(AppManager::Language()).userInfo;
    EXPECT_EQ(stored.item->star, stars + menuStars);
    EXPECT_EQ(stored.cookData->owedMenuReward, (std::vector<int>{10011}));
    EXPECT_EQ(stored.cookData->owedStoreReward, (std::vector<int>{1}));
}

// The offer shows the reward it pays in the gift popup of the missions room; the popup's close pays it.
TEST_F(OwedClearRewards, TheOfferShowsItsRewardInTheGiftPopupAndItsClosePays) {
    BuyStores(0, 2);
    app().UserCook()->owedMenuReward = {2};
    const Owed owed{Kind::Menu, 2};
    ASSERT_TRUE(owed_clear_rewards::IsOwed(owed));
    test::FakePopupOpeners openers;
    const CRecieveItem reward = owed_clear_rewards::RewardOf(owed);
    ASSERT_GT(reward._star, 0);
    const int stars = app().UserItem()->star;
    bool then = false;
    owed_clear_rewards::Offer(owed, [&then] { then = true; });
    EXPECT_EQ(openers.Calls(), std::vector<std::string>{"OpenGift"});
    ASSERT_EQ(openers.Gifts().size(), 1u);
    EXPECT_EQ(openers.Gifts()[0], reward);
    EXPECT_EQ(app().UserItem()->star, stars) << "paid at the close";
    UIPopupBase* gift = UIPopupBase::GetPopupTagName("ui_popup_pushmessage");
    ASSERT_NE(gift, nullptr);
    world().RunFrames(2);
    gift->OnPopupOk();
    world().RunFrames(10);
    EXPECT_TRUE(then);
    EXPECT_EQ(app().UserItem()->star, stars + reward._star);
    EXPECT_FALSE(owed_clear_rewards::IsOwed(owed));
}

}  // namespace
