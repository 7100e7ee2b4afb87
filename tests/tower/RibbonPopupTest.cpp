// The ribbon popup as a floor's plate opens it, for a player who cannot pay the next challenge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePopupOpeners.h"
#include "TowerPopupsFixture.h"
#include "data/user/UserItemData.h"
#include "tower/ribbon/UIPopupRibbon.h"

namespace {

using RibbonPopup = test::TowerPopups;

// The shortage message's OK opens the shop on its item tab with the deck and table tabs shown: the challenge is
// played from the lobby, not in a match.
TEST_F(RibbonPopup, TooFewStarsForTheChallengeOpenTheShopsItemTabWithAllItsTabs) {
    BuyStores(0, 3);  // the first floor's plate opens once the second restaurant is cleared
    ExportCookStore* store = DataManager::Existing()->GetCookStoreById(1);
    ASSERT_TRUE(store && store->IsRibbonPlateOpen());
    ASSERT_NE(store->NextRibbonLevelData(), nullptr);
    app().UserItem()->star = 0;
    test::FakePopupOpeners openers;
    auto* ribbon = dynamic_cast<UIPopupRibbon*>(UIPopupBase::Push(UIPopupRibbon::kTag));
    ASSERT_NE(ribbon, nullptr);
    ribbon->SetCookStoreData(store);
    ribbon->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
    world().RunFrames(30);
    ASSERT_NE(ribbon->ButtonPlay(), nullptr);
    ASSERT_TRUE(driver.TapObject(ribbon->ButtonPlay()));
    world().RunFrames(30);
    UIPopupBase* box = UIPopupBase::CurrentPopup();
    ASSERT_NE(box, ribbon) << "the shortage message";
    EXPECT_TRUE(openers.Calls().empty());
    ASSERT_TRUE(TapIn(box, "btn_ok"));
    world().RunFrames(30);
    EXPECT_EQ(openers.Calls(), std::vector<std::string>{"OpenShop ITEM false NONE"});
    EXPECT_TRUE(IsOpen("ui_popup_shop"));
    EXPECT_TRUE(IsOpen(std::string(UIPopupRibbon::kTag))) << "the ribbon stays underneath";
}

}  // namespace
