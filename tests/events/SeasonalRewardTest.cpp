// The seasonal reward popups: the layout of the bundle, the theme's guests, and that neither popup grants (the
// gauge routine that opens them grants once they have gone).
#include <algorithm>

#include "AttendanceFixture.h"
#include "Screenshot.h"
#include "cards/effects/RewardFlyers.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "engine/objects/World.h"
#include "events/seasonal/UIPopupRewardCard.h"
#include "events/seasonal/UIPopupRewardItem.h"
#include "tower/guests/CookGuest.h"

namespace {

using Seasonal = test::AttendanceBoard;

// A snapshot of what a seasonal reward could change, compared as a whole, so a popup that granted
// even one item or the deck would show up as a difference.
struct Wallet {
    int star, shuffle, hint, undo, magic;
    bool deck5;
    bool operator==(const Wallet&) const = default;
    static Wallet Now() {
        const UserItemData& i = *AppManager::Existing()->UserItem();
        return {i.star, i.shuffle, i.hint, i.undo, i.magic, i.IsCardDeckOwn(5)};
    }
};

// The coins are set in every bundle so that a popup counting them would show one entry too many.
CRecieveItem Bundle(int star, int shuffle, int hint, int undo, int magic) {
    CRecieveItem item;
    item._star = star;
    item._shuffle = shuffle;
    item._hint = hint;
    item._undo = undo;
    item._magic = magic;
    item._coin = 100;  // not this popup's
    return item;
}

TEST_F(Seasonal, TheItemPopupLaysOutItsEntriesAndTheStarStandsAboveFourOrMore) {
    struct Case {
        CRecieveItem item;
        int shown;
        bool starAbove;
        engine::Vector3 gridPos;
    };
    // Only counts above zero make an entry. Stars 10 and hints 2 give two entries; stars 3 with
    // one shuffle, one hint and one undo give four, which lifts the star out and moves the grid
    // from y 50 to -10; shuffle -4 is left out, so magic 2 stands alone.
    for (const Case& c :
         {Case{Bundle(10, 0, 2, 0, 0), 2, false, {0, 50, 0}}, Case{Bundle(3, 1, 1, 1, 0), 4, true, {0, -10, 0}},
          Case{Bundle(0, -4, 0, 0, 2), 1, false, {0, 50, 0}}}) {
        UIPopupBase* popup = PopupOpeners::Missions().OpenSeasonalReward(2000, c.item);
        auto* reward = dynamic_cast<UIPopupRewardItem*>(popup);
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->popupTagName, "ui_popup_reward_christmas");
        EXPECT_EQ(reward->ShownEntries(), c.shown);
        EXPECT_EQ(reward->StarAboveGrid(), c.starAbove);
        EXPECT_EQ(reward->transform().Find("Root/Items")->localPosition(), c.gridPos);
        // Popped here directly, since no message handler was set, so that the next case does not
        // open over this popup.
        UIPopupBase::Pop(popup);
        world().RunFrames(2);
    }
}

TEST_F(Seasonal, TheItemPopupShowsTheBundleAndClosesWithoutGranting) {
    const Wallet before = Wallet::Now();
    UIPopupBase* popup = PopupOpeners::Missions().OpenSeasonalReward(2000, Bundle(10, 1, 2, 3, 0));
    ASSERT_NE(popup, nullptr);
    // Both locals are captured by reference, so the popup has to be gone before the test returns.
    // The wait for its tag below sees to that.
    int closes = 0;
    UIPopupBase::PopupParameter closed;
    popup->onPopupMessage = [&](UIPopupBase* p) {
        ++closes;
        closed = p->popupParam;
        UIPopupBase::Pop(p);
    };
    world().RunFrames(40);
    EXPECT_GT(static_cast<int>(dynamic_cast<UIPopupRewardItem*>(popup)->Guests().size()), 0);
    test::SaveScreenshot(world(), "reward_christmas.png");
    ASSERT_TRUE(TapIn(popup, "Root/btn_reward"));
    // A back key right after the button must not send a second message: `closes` stays 1 and the
    // message stays Ok.
    world().Back();
    ASSERT_TRUE(world().RunUntil([] { return !UIPopupBase::GetPopupTagName("ui_popup_reward_christmas"); }, 100));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(closed.msg, UIPopupMsg::Ok);
    EXPECT_EQ(Wallet::Now(), before) << "the gauge grants, not the popup";
}

TEST_F(Seasonal, WithoutGuestsOfItsThemeTheItemPopupShowsTheBaseThemesGuests) {
    std::vector<ExportCookGuest>& rows = DataManager::Existing()->exportCookGuestList;
    // Removes the theme's rows from the live table before the popup opens, so its search for
    // guests of theme 2000 finds none.
    std::erase_if(rows, [](const ExportCookGuest& r) { return r.theme == 2000; });
    UIPopupBase* popup = PopupOpeners::Missions().OpenSeasonalReward(2000, Bundle(5, 0, 0, 0, 0));
    ASSERT_NE(popup, nullptr);
    world().RunFrames(5);
    int placed = 0;
    for (const auto& guest : dynamic_cast<UIPopupRewardItem*>(popup)->Guests()) {
        // The list can hold empty places. Counting the guests actually placed keeps a list of
        // nothing but empty places from passing.
        if (!guest) continue;
        ++placed;
        EXPECT_EQ(guest->cookGuestData->theme, 0);
    }
    EXPECT_GT(placed, 0);
}

TEST_F(Seasonal, TheCardPopupShowsTheDeckAndClosesOnceWithoutGranting) {
    const Wallet before = Wallet::Now();
    // The deck must not be owned at the start, or a grant of it by the popup would leave the
    // wallet unchanged and go unnoticed.
    ASSERT_FALSE(before.deck5);
    UIPopupBase* popup = PopupOpeners::Missions().OpenRewardCard(5);
    auto* card = dynamic_cast<UIPopupRewardCard*>(popup);
    ASSERT_NE(card, nullptr);
    int closes = 0;
    popup->onPopupMessage = [&](UIPopupBase* p) {
        ++closes;
        UIPopupBase::Pop(p);
    };
    world().RunFrames(40);
    EXPECT_EQ(card->item_card_id, 5);
    test::SaveScreenshot(world(), "reward_card.png");
    ASSERT_TRUE(TapIn(popup, "btn_ok"));
    EXPECT_TRUE(card->Clicked());
    // Looked for straight after the tap, while the card is still in flight.
    EXPECT_NE(engine::FindObjectOfType<FlyingWelcomeCard>(), nullptr) << "the deck flies to the deck shop";
    // A second tap and a back key while the popup is closing must be ignored, so that one message
    // is sent and one card flies.
    TapIn(popup, "btn_ok");
    world().Back();
    ASSERT_TRUE(world().RunUntil([] { return !UIPopupBase::GetPopupTagName("ui_popup_reward_card"); }, 200));
    EXPECT_TRUE(world().RunUntil([] { return !engine::FindObjectOfType<FlyingWelcomeCard>(); }, 300))
        << "one card, gone when it lands";
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Wallet::Now(), before) << "the gauge grants the deck with the rest of the bundle";
}

}  // namespace
