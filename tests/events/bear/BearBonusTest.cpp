// The bear's two popups as the ad balloon opens them in the lobby of a returning player: the price, the blue-star
// payment that charges once and is stored with the item, nothing to buy for an empty bag, and the bonus item shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "GameLaunch.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "WonMatch.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/text/UILabel.h"
#include "events/bear/UIPopupAdsbear.h"
#include "events/bear/UIPopupBearBonus.h"
#include "events/bear/UIPopupBonusItem.h"
#include "framework/core/Culture.h"
#include "framework/popups/UIPopupBase.h"
#include "match/PopupOpeners.h"

namespace {

CRecieveItem Hints(int count) {
    CRecieveItem item;
    item._hint = count;
    return item;
}

// A missing popup, node or label gives "?", so a wrong path fails the comparison in the test and
// does not crash on a null pointer.
std::string LabelText(UIPopupBase* popup, const std::string& path) {
    engine::Transform* t = popup ? popup->transform().Find(path) : nullptr;
    auto* label = t ? t->gameObject().GetComponent<engine::UILabel>() : nullptr;
    return label ? label->text() : std::string("?");
}

// Asks for activeInHierarchy, so a node under a hidden parent counts as hidden too. A missing
// popup or node also gives false.
bool Shown(UIPopupBase* popup, const std::string& path) {
    engine::Transform* t = popup ? popup->transform().Find(path) : nullptr;
    return t && t->gameObject().activeInHierarchy();
}

// Runs the opening out: a popup takes touches from the end of its opening tween, not from its first frame.
void OpenedFully(test::TestWorld& world, UIPopupBase* popup) {
    world.RunFrames(30);
    // The ASSERT macros need a void function and leave only this helper on failure. The popup is
    // therefore passed in, not returned, and the calling test goes on.
    ASSERT_TRUE(world.RunUntil([popup] { return popup->IsCanTouch(); }, 120));
}

class BearBonus : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<test::GameLaunch>();
        game->LaunchReturningPlayer();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can dereference
        // AppManager::Existing() through app() without asking again.
        ASSERT_NE(game->RunUntilStartTap(), nullptr);
    }
    test::TestWorld& world() { return game->world(); }
    AppManager& app() { return *AppManager::Existing(); }

    // Gives null when the opener yields no popup or one of another type, which is why the tests
    // assert the result. Otherwise the popup comes back ready for touches.
    UIPopupBearBonus* Open(ITEM_KIND kind, const CRecieveItem& item) {
        auto* popup = dynamic_cast<UIPopupBearBonus*>(PopupOpeners::Lucky().OpenBearBonus(kind, item));
        if (!popup) return nullptr;
        // The result is read before Pop, so nothing is taken from the popup once it is closed.
        // Counting the calls lets a test tell one close from two.
        popup->onPopupMessage = [this](UIPopupBase* p) {
            closedWith = p->popupParam.param;
            ++closes;
            UIPopupBase::Pop(p);
        };
        OpenedFully(world(), popup);
        return popup;
    }
    void SetBlueStars(int count) {
        app().UserItem()->_blueStar = count;
        app().UserInfoSave();
    }
    static bool IsOpen(const char* tag) { return UIPopupBase::GetPopupTagName(tag) != nullptr; }

    std::unique_ptr<test::GameLaunch> game;
    // Starts at -1, a value no test expects, so a popup that never closed cannot pass for one
    // closed with 0 (nothing bought) or 1 (earned).
    int closedWith = -1;
    int closes = 0;
};

TEST_F(BearBonus, ShowsTheItemThePriceAndTheOwnBlueStars) {
    SetBlueStars(12);
    UIPopupBearBonus* popup = Open(ITEM_KIND::UNDO, [] {
        CRecieveItem item;
        item._undo = 3;
        return item;
    }());
    ASSERT_NE(popup, nullptr);
    // The price comes from the remote cost, not from the daily price kept in the user's options.
    EXPECT_EQ(popup->Price(), FirebaseDatabaseManager::Existing()->_blueStarCost);
    EXPECT_EQ(LabelText(popup, "btn_group/btn_star/ui_count"), std::to_string(popup->Price()));
    EXPECT_EQ(LabelText(popup, "btn_group/myInfo/value"), "12");
    EXPECT_EQ(LabelText(popup, "ui_bg/Item/Count"), "X 3");
    EXPECT_TRUE(Shown(popup, "btn_group/btn_star"));
    EXPECT_TRUE(Shown(popup, "btn_group/btn_ads"));
    world().RunFrames(5);
    test::WriteScreenshot(world(), "bear_bonus.png");
    // A frame where a single colour covers 80 percent or more counts as blank, so this fails if
    // the popup's pictures are not drawn.
    EXPECT_LT(test::TakeScreenPicture(world()).LargestColourShare(), 0.8f) << "the popup is drawn";
}

// The button's handler may be called again by further taps before the close ends; the price is taken once.
TEST_F(BearBonus, TheBlueStarButtonChargesOnceAlsoWhileClosing) {
    SetBlueStars(20);
    const int hints = app().UserItem()->hint;
    UIPopupBearBonus* popup = Open(ITEM_KIND::HINT, Hints(2));
    ASSERT_NE(popup, nullptr);
    const int price = popup->Price();
    ASSERT_TRUE(world().Tap(popup->gameObject().Path() + "/btn_group/btn_star"));
    // Calling the handler directly reaches it even when the closing popup no longer takes touches.
    // A repeat that got through would grant another 2 hints or take the price again.
    popup->OnClickBlueStar();
    popup->OnClickBlueStar();
    EXPECT_EQ(app().UserItem()->_blueStar, 20 - price) << "charged once";
    EXPECT_EQ(app().UserItem()->hint, hints + 2) << "granted once";
    ASSERT_TRUE(world().RunUntil([this] { return closes > 0; }, 120));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(closedWith, 1) << "earned";
}

TEST_F(BearBonus, ExactlyThePriceLeavesNoneAndRaisesOnlyTheStoredDailyPrice) {
    UserOptionData& option = *app().UserOption();
    // Brings the stored daily price up to date before it is read, so the payment's own step is the
    // only change left to expect.
    option.InitBearStar();
    const int stored = option.currentBear_Star;
    UIPopupBearBonus* popup = Open(ITEM_KIND::HINT, Hints(1));
    ASSERT_NE(popup, nullptr);
    const int price = popup->Price();
    // The balance can only be set once the open popup has told its price. The payment must then go
    // by the current count, not by the one at opening.
    SetBlueStars(price);
    ASSERT_TRUE(world().Tap(popup->gameObject().Path() + "/btn_group/btn_star"));
    EXPECT_EQ(app().UserItem()->_blueStar, 0);
    // The stored price rises by one step per payment and stops at 25, so a stored 25 stays 25.
    EXPECT_EQ(option.currentBear_Star, std::min(stored + UserOptionData::kStarPriceStep, 25));
    EXPECT_EQ(popup->Price(), price) << "the price charged stays the remote cost";
}

TEST_F(BearBonus, TooFewBlueStarsOpenTheNoticeAndKeepThePopup) {
    // One star must be less than the remote cost for this test to reach the refusal.
    SetBlueStars(1);
    UIPopupBearBonus* popup = Open(ITEM_KIND::HINT, Hints(1));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(world().Tap(popup->gameObject().Path() + "/btn_group/btn_star"));
    // Gives the notice time to open, and a wrongly started close time to show up in the checks
    // below.
    world().RunFrames(30);
    EXPECT_EQ(app().UserItem()->_blueStar, 1) << "nothing taken";
    EXPECT_TRUE(IsOpen(UIPopupBearBonus::kTag));
    EXPECT_EQ(closes, 0);
    EXPECT_GE(UIPopupBase::PopupCount(), 2) << "the notice stands over the bear";
}

TEST_F(BearBonus, AnEmptyBagOffersNothingToBuy) {
    // With 50 stars the balance is no reason to refuse. The kind is set too, so only the item's
    // zero counts leave nothing to offer.
    SetBlueStars(50);
    UIPopupBearBonus* popup = Open(ITEM_KIND::MAGIC, CRecieveItem{});
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->Offers());
    EXPECT_FALSE(Shown(popup, "btn_group/btn_star"));
    EXPECT_FALSE(Shown(popup, "btn_group/btn_ads"));
    // The button is hidden, but the handler itself must also refuse, or the stars would go for
    // nothing.
    popup->OnClickBlueStar();
    EXPECT_EQ(app().UserItem()->_blueStar, 50);
    world().Back();
    ASSERT_TRUE(world().RunUntil([this] { return closes > 0; }, 120)) << "the back key closes it";
    EXPECT_EQ(closedWith, 0);
}

TEST_F(BearBonus, TheBonusItemShowsTheItemAndItsClaimGrantsNothingMore) {
    CRecieveItem item;
    item._shuffle = 4;
    const int shuffles = app().UserItem()->shuffle;
    auto* popup = dynamic_cast<UIPopupBonusItem*>(PopupOpeners::Lucky().OpenBonusItem(item));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isKeyBackUsed);
    // Holds a copy of the whole parameter, because the popup is popped in the handler and must not
    // be read afterwards.
    UIPopupBase::PopupParameter got;
    popup->onPopupMessage = [&got](UIPopupBase* p) {
        got = p->popupParam;
        UIPopupBase::Pop(p);
    };
    OpenedFully(world(), popup);
    EXPECT_NE(LabelText(popup, "Bg/Count1").find("x4"), std::string::npos) << LabelText(popup, "Bg/Count1");
    ASSERT_TRUE(world().Tap(popup->gameObject().Path() + "/Bg/btn_reward"));
    ASSERT_TRUE(world().RunUntil([] { return !UIPopupBase::GetPopupTagName(UIPopupBonusItem::kTag); }, 120));
    EXPECT_EQ(got.msg, UIPopupMsg::Custom);
    EXPECT_EQ(got.param, 1);
    // The popup only shows an item. If the claim granted it as well, the count would be 4 higher
    // here.
    EXPECT_EQ(app().UserItem()->shuffle, shuffles);
}

// A kill right after the payment: the restarted game has both the blue stars taken and the item given.
TEST(BearBonusKill, AKillAfterThePaymentRestartsWithThePriceAndTheItemTogether) {
    // The copy and the two counts outlive the inner block, whose end destroys the first game
    // before the second one is made.
    test::KillCopy afterPay;
    int blueStars = 0, hints = 0;
    {
        test::GameLaunch game;
        game.LaunchReturningPlayer();
        ASSERT_NE(game.RunUntilStartTap(), nullptr);
        AppManager& app = *AppManager::Existing();
        app.UserItem()->_blueStar = 30;
        app.UserInfoSave();
        const int hintsBefore = app.UserItem()->hint;
        auto* popup = dynamic_cast<UIPopupBearBonus*>(PopupOpeners::Lucky().OpenBearBonus(ITEM_KIND::HINT, Hints(3)));
        ASSERT_NE(popup, nullptr);
        OpenedFully(game.world(), popup);
        ASSERT_TRUE(game.world().Tap(popup->gameObject().Path() + "/btn_group/btn_star"));
        blueStars = app.UserItem()->_blueStar;
        hints = app.UserItem()->hint;
        ASSERT_EQ(blueStars, 30 - popup->Price());
        ASSERT_EQ(hints, hintsBefore + 3) << "the item comes with the payment, before any other popup";
        // Taken while the first game is still running, so anything an orderly shutdown might save
        // is not in the copy. Only what the payment itself stored can pass.
        afterPay.Take(game.world().prefsPath());
    }
    test::GameLaunch second;
    // The saved state has to be in place before Launch, which starts the game that reads it.
    afterPay.Restore(second.world().prefsPath());
    second.Launch();
    ASSERT_TRUE(
        second.world().RunUntil([] { return AppManager::Existing() && AppManager::Existing()->UserItem(); }, 300));
    EXPECT_EQ(AppManager::Existing()->UserItem()->_blueStar, blueStars);
    EXPECT_EQ(AppManager::Existing()->UserItem()->hint, hints);
}

// The bear's notice: the gift's text with its stars, the player's stars on OK, and its buttons closing it.
TEST_F(BearBonus, TheNoticeOffersTheGiftForStarsAndClosesWithItsButtons) {
    DataManager* data = DataManager::Existing();
    ASSERT_NE(data, nullptr);
    app().UserItem()->star = 1234;
    struct Case {
        bool withCancel;
        const char* okKey;
        const char* button;  // the button tapped
        UIPopupMsg closes;
    };
    // The OK button's text depends on withCancel: "btn_yes" beside a cancel button, "btn_confirm"
    // when it stands alone. Both buttons are tapped in the first form, OK alone in the second.
    for (const Case& c : {Case{true, "btn_yes", "Bg/btn_cancel", UIPopupMsg::Cancel},
                          Case{true, "btn_yes", "Bg/btn_ok", UIPopupMsg::Ok},
                          Case{false, "btn_confirm", "Bg/btn_ok", UIPopupMsg::Ok}}) {
        SCOPED_TRACE(c.button);
        auto* popup = dynamic_cast<UIPopupAdsbear*>(UIPopupBase::Push(UIPopupAdsbear::kTag));
        ASSERT_NE(popup, nullptr);
        popup->Init(c.withCancel);
        // Stays empty until the popup reports, so waiting for a value is waiting for the close.
        // The handler refers to this local, so the popup must be gone before the loop's next turn.
        std::optional<UIPopupMsg> closed;
        popup->onPopupMessage = [&](UIPopupBase* p) {
            closed = p->popupParam.msg;
            UIPopupBase::Pop(p);
        };
        OpenedFully(world(), popup);
        EXPECT_EQ(LabelText(popup, "Bg/ui_desc"), Format::Text(data->GetGameText("pellorbear"), {"3"}));
        EXPECT_EQ(LabelText(popup, "Bg/btn_ok/Label"), data->GetGameText(c.okKey));
        EXPECT_EQ(LabelText(popup, "Bg/btn_ok/Star"), Format::Number(1234));
        EXPECT_EQ(Shown(popup, "Bg/btn_cancel"), c.withCancel);
        if (!c.withCancel) EXPECT_EQ(popup->transform().Find("Bg/btn_ok")->localPosition().x, 0.f) << "centred";
        if (c.withCancel && c.closes == UIPopupMsg::Ok) {
            test::WriteScreenshot(world(), "bear_notice.png");
            EXPECT_LT(test::TakeScreenPicture(world()).LargestColourShare(), 0.8f);
        }
        ASSERT_TRUE(world().Tap(popup->gameObject().Path() + "/" + c.button));
        ASSERT_TRUE(world().RunUntil([&] { return closed.has_value(); }, 300));
        EXPECT_EQ(*closed, c.closes);
        // Lets the pop finish before the next case pushes a popup with the same tag.
        world().RunFrames(2);
    }
}

}  // namespace
