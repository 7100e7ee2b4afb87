// The tower's timed rewards of every theme summed and collected through the tower-star popup, and the screenshot of
// the whole tower with its popup.

#include "Screenshot.h"
#include "TowerPopupsFixture.h"
#include "data/user/UserItemData.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/timing/Clock.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/input/UICamera.h"
#include "match/hud/TopUI.h"
#include "platform/ShareSheet.h"
#include "tower/towerstar/UIPopupTowerScreen.h"
#include "tower/towerstar/UIPopupTowerStar.h"

namespace {

constexpr const char* kStarTag = "ui_popup_towerstar";
constexpr int64_t kMinute = engine::kTicksPerMinute;

class TowerStarPopup : public test::TowerPopups {
protected:
    // Store sid was cleared (or last paid) `minutes` ago.
    void ClearedAgo(int sid, int64_t minutes) {
        app().UserCook()->SetClearStoreTime(sid, AppManager::NowUTC() - minutes * kMinute);
    }
    // Flattens the rewards to (kind, count) pairs in their stored order, so a comparison checks
    // the order as well as the amounts. In these tests kind 0 is stars, 1 is coins and 2 is hints.
    static std::vector<std::pair<int, int>> Sums(const Cook_Store_Total_Reward_Info& info) {
        std::vector<std::pair<int, int>> out;
        for (const auto& e : info.data) out.emplace_back(int(e.type), e.count);
        return out;
    }
    using Sum = std::vector<std::pair<int, int>>;
};

// Stores 1 (2 stars every 60 min), 2 (100 coins every 120 min), 3 (1 hint every 180 min), 4 (2 stars every 90 min)
// and the Halloween store 1001 (3 stars every 120 min).
TEST_F(TowerStarPopup, SumsEveryThemesDueStoresByKindInTheOrderFirstMet) {
    BuyStores(0, 5);
    BuyStores(1000, 2000);
    ClearedAgo(1, 61);
    ClearedAgo(2, 120);  // exactly its interval: not yet due
    ClearedAgo(3, 500);
    ClearedAgo(4, 91);
    ClearedAgo(1001, 121);
    // Stores 1, 4 and 1001 are each one minute past their intervals and give 2 + 2 + 3 = 7 stars.
    // Store 3 has waited 500 minutes, more than twice its 180, and still gives a single hint:
    // waiting longer does not multiply a reward.
    EXPECT_EQ(Sums(tower().CurrentStoreTimeRewardCount()), (Sum{{0, 2 + 2 + 3}, {2, 1}}));
    world().clock().AdvanceSeconds(1);
    // The coins land between the stars and the hint, not at the end, because store 2 is met before
    // store 3.
    EXPECT_EQ(Sums(tower().CurrentStoreTimeRewardCount()), (Sum{{0, 7}, {1, 100}, {2, 1}}))
        << "one tick past its interval, store 2 pays";
    app().UserCook()->SetClearStoreTime(4, 0);
    // Without store 4's 2 stars the sum falls from 7 to 5; the entry for stars stays first because
    // store 1 still pays.
    EXPECT_EQ(Sums(tower().CurrentStoreTimeRewardCount()), (Sum{{0, 5}, {1, 100}, {2, 1}}))
        << "a store without a clear time pays nothing";
}

TEST_F(TowerStarPopup, OkPaysEverythingFliesTheStarsAndRestartsEachInterval) {
    BuyStores(0, 5);
    BuyStores(1000, 2000);
    ClearedAgo(1, 61);
    ClearedAgo(3, 500);
    ClearedAgo(1001, 121);
    // The balances are read beforehand so that the checks hold whatever the returning player
    // already owns.
    const int stars = app().UserItem()->star;
    const int hints = app().UserItem()->hint;
    auto* popup = dynamic_cast<UIPopupTowerStar*>(Open(kStarTag));
    ASSERT_NE(popup, nullptr);
    // Stores 1 and 1001 merge into 2 + 3 = 5 stars, and store 3 adds the hint. Two kinds fill two
    // item slots, hence the third one is hidden below.
    EXPECT_EQ(Sums(popup->Shown()), (Sum{{0, 5}, {2, 1}}));
    EXPECT_TRUE(Shown(popup, "ui_item2"));
    EXPECT_FALSE(Shown(popup, "ui_item3"));
    driver.Screenshot("tower_star_popup.png");

    // Taken just before the tap, as the moment the three clear times are compared with further
    // down.
    const engine::Ticks paidAt = AppManager::NowUTC();
    ASSERT_TRUE(TapIn(popup, "btn_ok"));
    EXPECT_EQ(app().UserItem()->star, stars + 5) << "paid at the tap, before the stars fly";
    EXPECT_EQ(app().UserItem()->hint, hints + 1);
    EXPECT_EQ(popup->FlyingStarCount(), 5);
    // The balance checked after the popup has closed is what shows that this tap paid nothing
    // more.
    ASSERT_TRUE(TapIn(popup, "btn_ok")) << "the second tap finds the button without its collider";
    world().RunFrames(25);
    EXPECT_TRUE(IsOpen(kStarTag)) << "the count-up lasts at least a second";
    ASSERT_TRUE(world().RunUntil([] { return !IsOpen(kStarTag); }, 200));
    EXPECT_EQ(app().UserItem()->star, stars + 5);
    // Each collected store takes the time of the payment as its new clear time, within a tolerance
    // of 1e6 ticks. Store 3's long wait is not carried over.
    for (int sid : {1, 3, 1001}) EXPECT_NEAR(double(app().UserCook()->GetClearStoreTime(sid)), double(paidAt), 1e6);
    EXPECT_TRUE(tower().CurrentStoreTimeRewardCount().data.empty());
    // The next reward of store 1 counts from the collection.
    world().clock().AdvanceSeconds(60 * 60 + 2);
    // A little over 60 minutes on, only store 1 is due again; store 1001 needs 120 minutes and
    // store 3 needs 180.
    EXPECT_EQ(Sums(tower().CurrentStoreTimeRewardCount()), (Sum{{0, 2}}));
}

TEST_F(TowerStarPopup, OkWithoutStarsStillClosesAndCancelLeavesTheRewardsDue) {
    BuyStores(0, 4);
    // Only store 2 is made due, so the offer is 100 coins and no star, which leaves nothing for
    // the star count-up to do.
    ClearedAgo(2, 121);
    const int coins = app().GetCoinTheme();
    auto* popup = Open(kStarTag);
    ASSERT_TRUE(TapIn(popup, "btn_cancel"));
    ASSERT_TRUE(world().RunUntil([] { return !IsOpen(kStarTag); }, 60));
    EXPECT_EQ(app().GetCoinTheme(), coins);
    EXPECT_EQ(Sums(tower().CurrentStoreTimeRewardCount()), (Sum{{1, 100}}));

    // The first popup was popped on cancel, so the old pointer must not be used again; this opens
    // a fresh one.
    popup = Open(kStarTag);
    // Starts as Cancel so that the Ok expected below can only come from the handler having run.
    UIPopupMsg answer = UIPopupMsg::Cancel;
    // Replaces the handler that Open installed, so it has to pop the popup itself as well as note
    // the answer.
    popup->onPopupMessage = [&answer](UIPopupBase* p) {
        answer = p->popupParam.msg;
        UIPopupBase::Pop(p);
    };
    ASSERT_TRUE(TapIn(popup, "btn_ok"));
    ASSERT_TRUE(world().RunUntil([] { return !IsOpen(kStarTag); }, 60)) << "no star count-up, yet it closes";
    EXPECT_EQ(answer, UIPopupMsg::Ok);
    EXPECT_EQ(app().GetCoinTheme(), coins + 100);
}

// The back key is the cancel button while the rewards are offered; once OK has paid them it waits for the stars.
TEST_F(TowerStarPopup, TheBackKeyCancelsUntilOkAndThenWaitsForTheStars) {
    BuyStores(0, 3);
    ClearedAgo(1, 61);
    const int stars = app().UserItem()->star;
    // Climbs from the counter's icon through its parents and is true if the holder is among them.
    // It tells whether the counter currently hangs under the popup or under the top bar, since it
    // is moved between the two.
    auto counterIn = [](const engine::Component* holder) {
        const engine::Transform* t = TopUI::Instance()->ComboIcon();
        while (t && t != &holder->transform()) t = t->parent();
        return t != nullptr;
    };
    std::vector<UIPopupMsg> answers;
    // Opens the popup as Open does, then swaps in a handler that also records the answer. The list
    // is shared by both openings, so it shows the order of answers and any extra one.
    auto open = [&] {
        UIPopupBase* popup = Open(kStarTag);
        if (popup)
            popup->onPopupMessage = [&answers](UIPopupBase* p) {
                answers.push_back(p->popupParam.msg);
                UIPopupBase::Pop(p);
            };
        return popup;
    };

    UIPopupBase* popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(counterIn(popup)) << "the star counter stands above the popup";
    world().Back();
    ASSERT_TRUE(world().RunUntil([] { return !IsOpen(kStarTag); }, 60));
    EXPECT_EQ(answers, std::vector<UIPopupMsg>{UIPopupMsg::Cancel});
    EXPECT_EQ(app().UserItem()->star, stars);
    EXPECT_EQ(Sums(tower().CurrentStoreTimeRewardCount()), (Sum{{0, 2}})) << "declined, still due";
    EXPECT_TRUE(counterIn(TopUI::Instance())) << "the counter went back to the top bar";

    popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(TapIn(popup, "btn_ok"));
    // Pressed with no frame run after OK, so it arrives while the payment's star flight has only
    // just begun.
    world().Back();
    world().RunFrames(5);
    EXPECT_TRUE(IsOpen(kStarTag)) << "the stars are flying";
    ASSERT_TRUE(world().RunUntil([] { return !IsOpen(kStarTag); }, 200));
    // Exactly one Ok follows the earlier Cancel: the back key pressed during the flight neither
    // closed the popup nor added an answer of its own.
    EXPECT_EQ(answers, (std::vector<UIPopupMsg>{UIPopupMsg::Cancel, UIPopupMsg::Ok}));
    EXPECT_EQ(app().UserItem()->star, stars + 2);
}

TEST_F(TowerStarPopup, TheLobbyOffersDueRewardsAgainOnlyWhenTheyChange) {
    BuyStores(0, 3);
    ClearedAgo(1, 61);
    StageManager* stage = test::GameLaunch::Stage();
    // Runs the lobby queue's reward check directly, which stands for coming back to the lobby
    // without playing a match in between.
    auto enterLobby = [&] { stage->Neighbours().lobbyQueue->CheckDailyReward(*stage); };
    enterLobby();
    ASSERT_TRUE(world().RunUntil([] { return IsOpen(kStarTag); }, 300));
    world().RunFrames(30);  // its opening
    // This popup was pushed by the lobby and not by Open, so it is looked up by its tag and closes
    // through the lobby's own handling.
    ASSERT_TRUE(TapIn(UIPopupBase::GetPopupTagName(kStarTag), "btn_cancel"));
    ASSERT_TRUE(world().RunUntil([] { return !IsOpen(kStarTag); }, 60));

    enterLobby();
    // An absence can only be checked after a wait, so the frames give an unwanted offer time to
    // appear.
    world().RunFrames(200);
    EXPECT_FALSE(IsOpen(kStarTag)) << "the same sums, once declined, are not offered again";

    // The sums grow from 2 stars to 2 stars and 100 coins, so they no longer match the offer that
    // was declined.
    ClearedAgo(2, 121);
    enterLobby();
    ASSERT_TRUE(world().RunUntil([] { return IsOpen(kStarTag); }, 300)) << "store 2's coins change the sums";
    world().RunFrames(30);
    ASSERT_TRUE(TapIn(UIPopupBase::GetPopupTagName(kStarTag), "btn_ok"));
    ASSERT_TRUE(world().RunUntil([] { return !IsOpen(kStarTag); }, 200));
    EXPECT_TRUE(tower().LastStoreTimeRewardCount.data.empty()) << "collected: the offer is forgotten";
}

TEST_F(TowerStarPopup, TheScreenshotButtonPhotographsTheWholeTowerForSharing) {
    BuyStores(0, 5);
    // Four cleared stores plus the next one to buy make five floors.
    ASSERT_EQ(tower().Floors().size(), 5u);
    TopUI* top = TopUI::Instance();
    ASSERT_NE(top, nullptr);
    top->MenuPurchaseProcConfigBtnSwitch(true);
    world().RunFrames(2);
    engine::Transform* button = top->transform().Find("ScreenShot");
    ASSERT_TRUE(driver.TapObject(button ? &button->gameObject() : nullptr));
    ASSERT_TRUE(world().RunUntil([] { return IsOpen("ui_popup_towerscreen"); }, 30));
    auto* popup = dynamic_cast<UIPopupTowerScreen*>(UIPopupBase::GetPopupTagName("ui_popup_towerscreen"));
    ASSERT_NE(popup, nullptr);
    std::shared_ptr<engine::Texture> picture = popup->Capture();
    ASSERT_NE(picture, nullptr);
    const engine::UIRoot* root = tower().gameObject().GetComponentInParent<engine::UIRoot>();
    // The picture is as high as the UI root's active height, and its width follows the screen's
    // proportions, rounded down. For example, a 720 by 1280 screen with an active height of 1280
    // would give 720 by 1280.
    EXPECT_EQ(picture->height, int(root->activeHeight()));
    const engine::Vector2 screen = world().backend().ScreenSize();
    EXPECT_EQ(picture->width, int(std::floor(screen.x / screen.y * float(picture->height))));
    // Not a black frame: the sky and the floors are in it.
    int dark = 0;
    // Steps four bytes per pixel and adds the first three, leaving the fourth out. A pixel of 10,
    // 10, 9 sums to 29 and counts as dark, while 10, 10, 10 does not. Fewer than a tenth of the
    // pixels may be dark.
    for (size_t i = 0; i < picture->pixels.size(); i += 4)
        if (picture->pixels[i] + picture->pixels[i + 1] + picture->pixels[i + 2] < 30) ++dark;
    EXPECT_LT(dark, int(picture->pixels.size() / 4 / 10));
    EXPECT_FALSE(tower().captureCamera->gameObject().activeSelf()) << "the capture camera goes back to sleep";

    ASSERT_TRUE(engine::WriteTexturePng(*picture, test::ScreenshotPath("tower_share.png")));
    world().RunFrames(30);
    driver.Screenshot("tower_screen_popup.png");

    // The desktop has no app to share to: the game says so, and the share ends.
    ASSERT_TRUE(TapIn(popup, "ui_group/btn_twiter"));
    world().RunFrames(30);
    EXPECT_EQ(popup->ShareKind(), SHARE_KIND::NONE);
    UIPopupBase* notice = UIPopupBase::CurrentPopup();
    // The notice must be a popup of its own on top of the share popup, otherwise the text below
    // would be read from the wrong one.
    ASSERT_NE(notice, popup);
    EXPECT_EQ(notice->PopupText().value_or(""), "Please install Twitter to share.");
}

TEST_F(TowerStarPopup, ASecondScreenshotWhileOneIsBeingTakenIsIgnored) {
    BuyStores(0, 3);
    int pictures = 0;
    // Counts only callbacks that bring a picture; a null one adds nothing. Both requests share
    // this counter, so a total of 1 means the second request delivered none.
    auto count = [&pictures](std::shared_ptr<engine::Texture> picture) { pictures += picture ? 1 : 0; };
    tower().ScreenCaptureTower(count);
    EXPECT_TRUE(tower().IsScreenCapturing());
    tower().ScreenCaptureTower(count);
    ASSERT_TRUE(world().RunUntil([&] { return !tower().IsScreenCapturing(); }, 30));
    // A few more frames let a late second picture arrive before the count is checked.
    world().RunFrames(5);
    EXPECT_EQ(pictures, 1);
    int screens = 0;
    // Taking a picture also opens the share popup, so the open popups are counted by tag to catch
    // a duplicate.
    for (UIPopupBase* p : UIPopupBase::listPopup()) screens += p->PopupTag() == "ui_popup_towerscreen" ? 1 : 0;
    EXPECT_EQ(screens, 1) << "one picture, one popup";

    // Once the picture is taken the next one may come.
    tower().ScreenCaptureTower(count);
    ASSERT_TRUE(world().RunUntil([&] { return !tower().IsScreenCapturing(); }, 30));
    // The total runs on from the first picture, so 2 means this request delivered exactly one.
    EXPECT_EQ(pictures, 2);
}

}  // namespace
