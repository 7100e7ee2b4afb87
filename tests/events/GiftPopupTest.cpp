// The gift popup shows every kind of a bundle, up to all seven and a card deck, and closes with Custom and 1 by its
// button and by the back key.
#include "MissionFixture.h"
#include "ScreenPicture.h"

namespace {

using test::MissionPopups;
using Shown = UIPopupPushMessage::Shown;

// The counts follow the order in which the popup fills its slots. The card comes last and defaults
// to 0, as it takes no numbered slot.
CRecieveItem Bundle(int coin, int star, int blue, int shuffle, int hint, int undo, int magic, int card = 0) {
    CRecieveItem item;
    item._coin = coin;
    item._star = star;
    item._blueStar = blue;
    item._shuffle = shuffle;
    item._hint = hint;
    item._undo = undo;
    item._magic = magic;
    item._cardId = card;
    return item;
}

// Slots close up over absent kinds: 100 coins and 5 hints give two entries, with hints directly
// after coins although three kinds lie between them in the order.
TEST(GiftSlots, EveryKindAboveZeroTakesTheNextSlotInAFixedOrder) {
    struct Case {
        const char* what;
        CRecieveItem item;
        std::vector<Shown> shown;
    };
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus is applied.
    for (const Case& c : std::initializer_list<Case>{
             {"coins and hints", Bundle(100, 0, 0, 0, 5, 0, 0), {{"resultCoin", "coin", 100}, {"hint", "hint", 5}}},
             {"all seven kinds",
              Bundle(1, 2, 3, 4, 5, 6, 7),
              {{"resultCoin", "coin", 1},
               {"star_effect", "star", 2},
               {"bluestar_effect", "bluestar", 3},
               {"shuffle", "shuffle", 4},
               {"hint", "hint", 5},
               {"undo", "undo", 6},
               {"magic", "magic", 7}}},
             {"a card alone takes no slot", Bundle(0, 0, 0, 0, 0, 0, 0, 3), {}},
             {"counts of 0 and below are not shown",
              Bundle(-5, 0, -1, 2, -2147483647 - 1, 0, 0),
              {{"shuffle", "shuffle", 2}}},
         }) {
        EXPECT_EQ(UIPopupPushMessage::SlotsOf(c.item), c.shown) << c.what;
    }
}

class GiftPopup : public MissionPopups {
protected:
    // Opens the popup through the registered opener and takes over its close message. The handler
    // copies popupParam before Pop, so the tests can read the result once the popup is gone. The
    // result is null when nothing opened or the popup is of another type, hence the null check in
    // each test.
    UIPopupPushMessage* OpenGift(const CRecieveItem& item) {
        UIPopupBase* popup = PopupOpeners::Missions().OpenGift(item);
        if (!popup) return nullptr;
        popup->onPopupMessage = [this](UIPopupBase* p) {
            lastClose = p->popupParam;
            ++closes;
            UIPopupBase::Pop(p);
        };
        world().RunFrames(30);
        return dynamic_cast<UIPopupPushMessage*>(popup);
    }
    // Slots count from 1, and a slot object that is not found reads as not shown. The popup itself
    // must not be null.
    static bool SlotShown(UIPopupPushMessage* popup, int slot) {
        engine::Transform* t = popup->transform().Find("Bg/Items/item" + std::to_string(slot));
        return t && t->gameObject().activeSelf();
    }
    // Counts close messages, so that a confirm reported twice fails the tests, which expect
    // exactly 1.
    int closes = 0;
};

TEST_F(GiftPopup, ShowsSevenKindsAndACardWithALineEach) {
    // The final 3 is the card's id, not a count: its line below still reads x 1.
    UIPopupPushMessage* popup = OpenGift(Bundle(1200, 30, 5, 2, 3, 4, 1, 3));
    ASSERT_NE(popup, nullptr);
    for (int slot = 1; slot <= 7; ++slot) EXPECT_TRUE(SlotShown(popup, slot)) << "slot " << slot;
    EXPECT_TRUE(popup->transform().Find("Bg/Items/itemCard")->gameObject().activeSelf());
    // The card's line comes first, ahead of the seven kinds in slot order, and 1200 is written
    // with a thousands separator.
    EXPECT_EQ(popup->Lines(),
              "Card deck x 1\nCoins x 1,200\nStars x 30\nBlue Stars x 5\nShuffles x 2\nHints x 3\nUndos x 4\n"
              "Magic x 1\n");
    test::SaveScreenshot(world(), "gift_seven_kinds.png");
    const test::ScreenPicture picture = test::TakeScreenPicture(world());
    EXPECT_LT(picture.LargestColourShare(), 0.6f) << "the popup and its icons show, not one flat colour";

    ASSERT_TRUE(TapIn(popup, "Bg/RewardBtn"));
    // Waits until the popup has left the screen, since the close handler has filled closes and
    // lastClose by then.
    ASSERT_TRUE(world().RunUntil([] { return !IsOpen(kGiftTag); }, 100));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(lastClose.msg, UIPopupMsg::Custom);
    EXPECT_EQ(lastClose.param, 1);
}

TEST_F(GiftPopup, TheBackKeyConfirmsLikeTheButton) {
    // Stars alone land in slot 1, although coins precede them in the order, and slot 2 stays
    // hidden.
    UIPopupPushMessage* popup = OpenGift(Bundle(0, 5, 0, 0, 0, 0, 0));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isKeyBackUsed) << "the frame leaves the back key to the popup";
    EXPECT_TRUE(SlotShown(popup, 1));
    EXPECT_FALSE(SlotShown(popup, 2));
    // No button is tapped here, yet the close must carry the same Custom and 1 as the button's
    // tap.
    world().Back();
    ASSERT_TRUE(world().RunUntil([] { return !IsOpen(kGiftTag); }, 100));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(lastClose.msg, UIPopupMsg::Custom);
    EXPECT_EQ(lastClose.param, 1);
}

}  // namespace
