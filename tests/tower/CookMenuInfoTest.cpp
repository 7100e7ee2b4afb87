// The menu-info popup around a purchase: the coin total lent to the popup and counted down by the price, the chef
// who cooks the bought menu, and the share cards of bought menus.
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "Screenshot.h"
#include "TowerPopupsFixture.h"
#include "data/user/UserItemData.h"
#include "engine/motion/Animation.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/text/UILabel.h"
#include "match/hud/TopUI.h"
#include "tower/UICookMenuCapture.h"
#include "tower/UICookStore.h"
#include "tower/UIPopupCookMenuInfo.h"

namespace {

// Climbs the parent chain by address, starting with t itself, so a transform counts as under
// itself. A null t answers false, which lets a missing coin icon fail an expectation instead of
// crashing it.
bool Under(const engine::Transform* t, const engine::Transform& root) {
    for (; t; t = t->parent())
        if (t == &root) return true;
    return false;
}

class CookMenuInfo : public test::TowerPopups {
protected:
    // Looked up anew on each call, because BuyFirstMenus reloads the tower: a reference kept from
    // before the reload need not be the store that is current afterwards.
    ExportCookStore& Store() { return *tower().CurrentCookeStore()->CookStoreData(); }
    // Index of the first unbought menu in list order, or -1 once the store is sold out. Callers
    // assert it is at least 0 before using it as an index.
    int NextMenu() {
        for (int i = 0; i < Store().MenuCount(); ++i)
            if (!Store().menuDataList[size_t(i)]->isClear) return i;
        return -1;
    }
    // Pushes the popup directly, without the floor, so a test can choose the force flag: true
    // opens it as the forced purchase, false for browsing. TapMenuSlot takes the player's way
    // instead.
    UIPopupCookMenuInfo* OpenMenus(int index, bool force) {
        auto* popup = dynamic_cast<UIPopupCookMenuInfo*>(UIPopupBase::Push(UICookStore::kMenuInfoPopup));
        if (!popup) return nullptr;
        popup->SetCookMenuDataList(&Store(), index, force);
        // The test stands in for the opener here: whatever message the popup sends, it is popped.
        // The closing taps below depend on this handler.
        popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
        world().RunFrames(30);  // its opening
        return popup;
    }
    // Buys the store's first menus, as earlier visits would have, and lets the floor show them.
    void BuyFirstMenus(int count) {
        for (int i = 0; i < count; ++i) {
            ExportCookMenu& menu = *Store().menuDataList[size_t(i)];
            // A purchase is kept in two places, the user's cook data by menu id and the flag on
            // the store's record. NextMenu reads only the flag, so both are set together.
            app().UserCook()->AddMenuClear(menu.mid);
            menu.SetIsClear(true);
        }
        app().UserInfoSave();
        // Comes after the marks and the save, so that the floor is loaded with the menus already
        // bought.
        tower().LoadCookStore(true);
        world().RunFrames(30);
    }
    // The floor's slot of menu i, tapped as the player does.
    UIPopupCookMenuInfo* TapMenuSlot(int i) {
        // Slot names count from 1 while menu indexes count from 0: menu 0 is tapped at
        // ui_menu_1/ui_menu.
        const std::string slot =
            tower().CurrentCookeStore()->gameObject().Path() + "/ui_menu_" + std::to_string(i + 1) + "/ui_menu";
        if (!driver.TapObject(slot)) return nullptr;
        if (!world().RunUntil([] { return test::TowerDriver::MenuInfoPopup() != nullptr; }, 60)) return nullptr;
        world().RunFrames(30);  // its opening
        return test::TowerDriver::MenuInfoPopup();
    }
    // Counts the common notices rather than asking whether one is open, so a notice shown twice is
    // told apart from one shown once.
    static int Notices() {
        int n = 0;
        for (UIPopupBase* p : UIPopupBase::listPopup()) n += p->PopupTag() == "ui_popup_common" ? 1 : 0;
        return n;
    }
};

// A pixel of a picture at card coordinates (the centre is 0, 0; y grows upwards).
const uint8_t* PixelAt(const engine::Texture& picture, int x, int y) {
    // Rows are stored from the top down, hence the minus for y. In a 1024 by 1024 picture (-500,
    // 500) becomes column 12, row 12, at byte (12 * 1024 + 12) * 4 = 49200. Nothing is clamped:
    // there x must stay within -512 to 511 and y within -511 to 512.
    const int px = picture.width / 2 + x, py = picture.height / 2 - y;
    return &picture.pixels[(size_t(py) * size_t(picture.width) + size_t(px)) * 4];
}

// All three channels must be bright, with the bound falling from red to blue, so a warm off-white
// passes as well as pure white. Alpha is not looked at.
bool IsPaper(const uint8_t* p) {
    return p[0] > 235 && p[1] > 225 && p[2] > 205;
}

TEST_F(CookMenuInfo, WhileAMenuIsBoughtTheCoinTotalShowsAboveThePopupAndCountsDownByThePrice) {
    const int index = NextMenu();
    ASSERT_GE(index, 0);
    ExportCookMenu& menu = *Store().menuDataList[size_t(index)];
    const int price = menu.FinalCost();
    // The count-down has to pass through more than two totals between start and end, which a price
    // of a few coins could not offer.
    ASSERT_GT(price, 10);
    // SetCoinAdd takes a difference, not a total. With a price of 100 and 40 coins held it adds
    // 85, making 125, so 25 are left after the purchase and an end at 0 would be noticed.
    app().SetCoinAdd(price + 25 - app().GetCoinTheme(), false);
    const int coins = app().GetCoinTheme();
    TopUI* top = TopUI::Instance();
    ASSERT_NE(top, nullptr);
    // The balance has just been changed, so the bar is set up on it before the popup borrows the
    // counter; the shown number is compared with that balance below.
    top->InitCoin();

    UIPopupCookMenuInfo* popup = OpenMenus(index, true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Under(top->CoinIcon(), popup->transform())) << "the coin total is lent to the popup";
    EXPECT_EQ(top->ShownCoin(), coins);

    ASSERT_TRUE(TapIn(popup, "btn_ok"));
    std::vector<int> shown;
    // One sample per frame, taken after the frame has run. The last sample must equal the final
    // total, so the whole count-down has to fit into these 40 frames.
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
        // Both ends are left out: going from 125 down to 25, only 26 to 124 count. A jump straight
        // to the end would leave this at 0.
        between += shown[i] < coins && shown[i] > coins - price ? 1 : 0;
    }
    EXPECT_GT(between, 2) << "a count-down, not a jump";
    driver.Screenshot("menu_info_coin_countdown.png");

    // The wait may outlast the popup, so the condition holds a Ref and tests it before reading
    // isKeyBackUsed; a raw pointer could dangle there.
    engine::Ref<UIPopupCookMenuInfo> ref(popup);
    ASSERT_TRUE(world().RunUntil([ref] { return ref && ref->isKeyBackUsed; }, 600)) << "the chef has cooked";
    EXPECT_TRUE(Under(top->CoinIcon(), popup->transform())) << "still lent while the popup stays";
    ASSERT_TRUE(TapIn(popup, "btn_cancel"));
    ASSERT_TRUE(world().RunUntil([] { return !IsOpen(UICookStore::kMenuInfoPopup); }, 300));
    EXPECT_TRUE(Under(top->CoinIcon(), top->transform())) << "given back to the top bar";
    // Hanging under the bar again is not enough: the icon and each of its parents must be active
    // for the total to be seen.
    EXPECT_TRUE(top->CoinIcon()->gameObject().activeInHierarchy());
    EXPECT_EQ(top->ShownCoin(), coins - price);
}

// A price from outside (a broken table, a forged remote price) that is below 0 or absurd is no price: the forced
// purchase refuses it however the player taps, no coins change hands and the menu stays unbought.
// Browsing sells nothing, but the price tapped before the coins reach it answers with the untitled "not enough
// coins" box; with the coins there it stays quiet, as the purchase itself runs from the tower.
TEST_F(CookMenuInfo, APriceTappedWithoutTheCoinsSaysSo) {
    const int index = NextMenu();
    ASSERT_GE(index, 0);
    const int price = Store().menuDataList[size_t(index)]->FinalCost();
    // The three balances sit around the limit: for a price of 100 they are 0, 99 and 100. Holding
    // exactly the price counts as enough and brings no notice.
    for (const int coins : {0, price - 1, price}) {
        app().SetCoinAdd(coins - app().GetCoinTheme(), false);
        UIPopupCookMenuInfo* popup = TapMenuSlot(index);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(TapIn(popup, "btn_ok"));
        world().RunFrames(30);
        const bool short_ = coins < price;
        ASSERT_EQ(Notices(), short_ ? 1 : 0) << coins << " coins";
        if (short_) {
            UIPopupBase* box = UIPopupBase::CurrentPopup();
            EXPECT_EQ(box->PopupText().value_or(""), DataManager::Instance()->GetGameText("enough_coin"));
            // Find answers null when the box has no title child, so the plate may be null. A
            // missing title and a hidden one both pass.
            engine::GameObject* plate = box->gameObject().transform().Find("title")
                                            ? &box->gameObject().transform().Find("title")->gameObject()
                                            : nullptr;
            EXPECT_FALSE(plate && plate->activeInHierarchy()) << "no empty title banner";
            if (coins == 0) test::SaveScreenshot(world(), "menu_price_without_coins.png");
        }
        EXPECT_FALSE(Store().menuDataList[size_t(index)]->isClear) << "browsing buys nothing";
        // Each round must start with no popup open, or the notice from one balance would be
        // counted in the next.
        UIPopupBase::Clear();
        world().RunFrames(5);
    }
}

TEST_F(CookMenuInfo, AMenuWithoutAPriceIsNotSoldAndPaysNothing) {
    const int index = NextMenu();
    ASSERT_GE(index, 0);
    ExportCookMenu& menu = *Store().menuDataList[size_t(index)];
    // The loop writes its prices into the store's own record, so the table's price is kept here
    // and put back after the last round.
    const int shipped = menu.cost;
    app().SetCoinAdd(5000 - app().GetCoinTheme(), false);
    // The values just outside the allowed range, -1 and kMaxCost + 1, test the bounds themselves.
    // The two int limits test the arithmetic, since a sum or a negation with them can overflow.
    for (const int price :
         {std::numeric_limits<int>::min(), -1, ExportCookMenu::kMaxCost + 1, std::numeric_limits<int>::max()}) {
        menu.cost = price;
        UIPopupCookMenuInfo* popup = OpenMenus(index, true);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(TapIn(popup, "btn_ok"));
        world().RunFrames(30);
        // Calls the purchase step directly, past the button, so the refusal has to hold in that
        // step too and not only in what the button allows.
        popup->AddMenuProc(&menu);
        world().RunFrames(30);
        EXPECT_EQ(app().GetCoinTheme(), 5000) << "price " << price;
        EXPECT_FALSE(menu.isClear) << "price " << price;
        EXPECT_FALSE(app().UserCook()->IsMenuClear(menu.mid)) << "price " << price;
        EXPECT_EQ(popup->MenuBuyCount(), 0) << "price " << price;
        UIPopupBase::Clear();
        world().RunFrames(5);
    }
    menu.cost = shipped;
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
    // Shows that the returned counter still works: 55 coins are added, the count starts from the
    // number on show, and it must reach the new balance within half a second.
    app().SetCoinAdd(55, false);
    top->RefreshCoinLerp(top->ShownCoin(), app().GetCoinTheme());
    world().RunSeconds(0.5f);
    EXPECT_EQ(top->ShownCoin(), app().GetCoinTheme()) << "and counts on";
}

TEST_F(CookMenuInfo, TheMenuBeingBoughtWaitsAsItsUncookedDishAndTheChefLaughsItOntoThePlate) {
    const int index = NextMenu();
    ASSERT_GE(index, 0);
    ExportCookMenu& menu = *Store().menuDataList[size_t(index)];
    app().SetCoinAdd(menu.FinalCost() + 5 - app().GetCoinTheme(), false);
    UIPopupCookMenuInfo* popup = OpenMenus(index, true);
    ASSERT_NE(popup, nullptr);
    // The popup's items stand in the order of the store's menu list, so the same index finds the
    // item of the menu being bought.
    UIPopupCookMenuItem* item = popup->Items()[size_t(index)].Get();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->PictureShown()) << "the dish that is bought shows";
    EXPECT_FALSE(item->LockShown()) << "no lock on a menu that is being bought";
    auto* dish = item->transform().Find("ui_menu")->gameObject().GetComponent<engine::UITexture>();
    EXPECT_TRUE(dish->isGray()) << "uncooked until the chef has been";
    auto* chef = item->transform().Find("ui_chef");
    auto* chefAnimator = chef->gameObject().GetComponent<engine::Animator>();
    auto* chefSprite = chef->gameObject().GetComponent<engine::UISprite>();
    auto* dishAnimator = dish->gameObject().GetComponent<engine::Animator>();
    ASSERT_TRUE(chefAnimator && chefSprite && dishAnimator);

    ASSERT_TRUE(TapIn(popup, "btn_ok"));
    std::vector<std::string> states;
    std::set<std::string> frames;
    float smallest = 1;
    bool served = false;
    // Runs for at most 240 frames, but once the popup can be closed only 40 more, enough to watch
    // the dish settle. If that happens at frame 100, the loop ends near frame 140.
    for (int f = 0, after = 0; f < 240 && after < 40; ++f, after += popup->isKeyBackUsed ? 1 : 0) {
        if (chef->gameObject().activeInHierarchy()) {
            // A state is noted only when it differs from the last one, so many frames of Haha_in
            // make one entry. The comparison below therefore checks the order and that no state
            // comes back.
            if (states.empty() || states.back() != chefAnimator->currentState())
                states.push_back(chefAnimator->currentState());
            frames.insert(chefSprite->spriteName());
            if (f == 27) driver.Screenshot("menu_info_chef.png");
        }
        // The dish counts as served only when the chef's own object is switched off and Food_in
        // plays; activeSelf leaves out a chef hidden merely by a parent.
        if (!chef->gameObject().activeSelf() && dishAnimator->currentState() == "Food_in") {
            served = true;
            smallest = std::min(smallest, dish->transform().localScale().x);
        }
        world().RunFrames(1);
    }
    EXPECT_EQ(states, (std::vector<std::string>{"Haha_in", "Haha_Out"}));
    EXPECT_EQ(frames, (std::set<std::string>{"chef_haha", "chef_haha_2"})) << "the chef laughs in two beats";
    EXPECT_TRUE(served);
    EXPECT_LT(smallest, 0.9f) << "the dish springs up from small";
    EXPECT_TRUE(popup->isKeyBackUsed) << "served, the popup can be closed";
    EXPECT_FLOAT_EQ(dish->transform().localScale().x, 1);
    EXPECT_FALSE(dish->isGray());
    EXPECT_FLOAT_EQ(dish->alpha(), 1);
    EXPECT_FALSE(item->LockShown());
}

TEST_F(CookMenuInfo, TheShareCardDrawsTheDishItsNameAndItsClerkIntoASquarePicture) {
    BuyFirstMenus(2);
    ExportCookMenu& menu = *Store().menuDataList[1];
    UIPopupCookMenuInfo* popup = OpenMenus(1, false);
    ASSERT_NE(popup, nullptr);
    auto tmpl = engine::Resources::LoadTemplate(UICookMenuCapture::kTemplate);
    ASSERT_NE(tmpl, nullptr);
    engine::GameObject* object = tmpl->Instantiate(&popup->transform());
    ASSERT_NE(object, nullptr);
    // Far to the left of the popup, the same offset the popup gives its own card when it shares.
    object->transform().SetLocalPosition({-1920, 0, 0});
    auto* card = object->GetComponent<UICookMenuCapture>();
    ASSERT_NE(card, nullptr);
    card->SetMenuInfo(&menu);
    EXPECT_EQ(object->transform().Find("ui_title")->gameObject().GetComponent<engine::UILabel>()->text(), menu.Name());
    EXPECT_EQ(object->transform().Find("ui_info")->gameObject().GetComponent<engine::UILabel>()->text(),
              menu.Description());
    auto* dish = object->transform().Find("ui_menu")->gameObject().GetComponent<engine::UITexture>();
    auto* clerk = object->transform().Find("ui_clerk")->gameObject().GetComponent<engine::UITexture>();
    EXPECT_EQ(dish->texturePath(), "Tower/Menu/" + menu.res_detail + ".png");
    EXPECT_EQ(clerk->texturePath(), "Tower/ShareClerk/Share_" + Store().clerk + ".png");
    EXPECT_EQ(dish->width(), dish->mainTexture()->width) << "at its own pixel size";
    EXPECT_EQ(clerk->height(), clerk->mainTexture()->height);

    bool done = false;
    // The capture runs as a task over the coming frames and calls back at its end, so the picture
    // is read only after done is set. The callback writes to a local, which is why the test waits
    // here.
    card->StartTask(card->ScreenCapture([&done] { done = true; }));
    ASSERT_TRUE(world().RunUntil([&] { return done; }, 10));
    const std::shared_ptr<engine::Texture> picture = card->Capture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 1024);
    EXPECT_EQ(picture->height, 1024);
    // The card fills the picture: its cloth at the edge, its paper between the dish and the text, the dish and the
    // clerk where they stand; nothing of the popup around it.
    EXPECT_FALSE(IsPaper(PixelAt(*picture, -500, 500)));
    EXPECT_TRUE(IsPaper(PixelAt(*picture, -400, -260)));
    // This point is read again at the end of the test, where a card without its dish must show
    // paper in the same place.
    EXPECT_FALSE(IsPaper(PixelAt(*picture, -150, 0))) << "the dish";
    EXPECT_FALSE(IsPaper(PixelAt(*picture, 290, -40))) << "the clerk";
    EXPECT_FALSE(object->transform().Find("Camera")->gameObject().activeSelf()) << "the card's camera sleeps again";
    ASSERT_TRUE(engine::WriteTexturePng(*picture, test::ScreenshotPath("menu_share_card.png")));

    // A menu whose pictures are missing still gets its card, with empty places where they would be.
    ExportCookMenu lost = menu;
    // Works on a copy, so the table's menu keeps its picture name. The clerk is found through the
    // store id, and with -1 there is no store to name one.
    lost.res_detail = "no_such_dish";
    lost.sid = -1;
    card->SetMenuInfo(&lost);
    EXPECT_FALSE(dish->gameObject().activeSelf());
    EXPECT_FALSE(clerk->gameObject().activeSelf());
    // Still true from the first capture; without the reset the wait would end at once and the old
    // picture would be read.
    done = false;
    card->StartTask(card->ScreenCapture([&done] { done = true; }));
    ASSERT_TRUE(world().RunUntil([&] { return done; }, 10));
    ASSERT_NE(card->Capture(), nullptr);
    EXPECT_TRUE(IsPaper(PixelAt(*card->Capture(), -150, 0)));
}

TEST_F(CookMenuInfo, OnTheDesktopTheShareButtonsSayThereIsNoAppToShareToAndPayNothing) {
    BuyFirstMenus(2);
    // Coins and blue stars are noted before the first share, and each button is held against these
    // same numbers, so a payment by any of the three would show.
    const int coins = app().GetCoinTheme();
    const int blueStars = app().UserItem()->_blueStar;
    UIPopupCookMenuInfo* popup = TapMenuSlot(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->ForceMenuBuy());
    ASSERT_TRUE(Shown(popup, "ui_share_group")) << "a bought menu offers its share";
    driver.Screenshot("menu_info_bought.png");
    struct Case {
        const char* button;
        const char* app;
    };
    for (const Case& c : {Case{"btn_sns1", "Twitter"}, Case{"btn_sns2", "Facebook"}, Case{"btn_sns3", "Instagram"}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(TapIn(popup, std::string("ui_share_group/") + c.button));
        ASSERT_TRUE(world().RunUntil([] { return IsOpen("ui_popup_common"); }, 30));
        world().RunFrames(30);
        UIPopupBase* notice = UIPopupBase::GetPopupTagName("ui_popup_common");
        EXPECT_EQ(notice->PopupText().value_or(""), std::string("Please install ") + c.app + " to share.");
        EXPECT_EQ(popup->ShareKind(), SHARE_KIND::NONE) << "the share has ended";
        EXPECT_EQ(popup->CookMenuCapture(), nullptr) << "its card goes with it";
        EXPECT_EQ(popup->transform().Find(UICookMenuCapture::kName), nullptr);
        EXPECT_EQ(app().GetCoinTheme(), coins);
        EXPECT_EQ(app().UserItem()->_blueStar, blueStars);
        EXPECT_EQ(popup->MenuBuyCount(), 0);
        // The notice has to be gone before the next button is tapped, or the wait for a notice
        // would be met by the old one.
        ASSERT_TRUE(TapIn(notice, "btn_ok"));
        ASSERT_TRUE(world().RunUntil([] { return !IsOpen("ui_popup_common"); }, 60));
    }
    // Two taps before the card is drawn share once.
    popup->ScreenShotShare(SHARE_KIND::TWITTER);
    // No frame runs between the two calls, so the first share is still under way when the second
    // comes. The second must be dropped: one notice, naming the first app.
    popup->ScreenShotShare(SHARE_KIND::FACEBOOK);
    ASSERT_TRUE(world().RunUntil([] { return IsOpen("ui_popup_common"); }, 30));
    world().RunFrames(5);
    EXPECT_EQ(Notices(), 1);
    EXPECT_NE(UIPopupBase::GetPopupTagName("ui_popup_common")->PopupText().value_or("").find("Twitter"),
              std::string::npos);
}

TEST_F(CookMenuInfo, ClosingThePopupWhileItsCardIsDrawnTakesTheCardAlong) {
    BuyFirstMenus(1);
    UIPopupCookMenuInfo* popup = OpenMenus(0, false);
    ASSERT_NE(popup, nullptr);
    popup->ScreenShotShare(SHARE_KIND::INSTA);
    // The card exists as soon as the share is asked for, before any frame has run. The Ref turns
    // empty when the card is destroyed, so it can still be tested after the popup is gone.
    engine::Ref<UICookMenuCapture> card(popup->CookMenuCapture());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->gameObject().name, UICookMenuCapture::kName);
    EXPECT_EQ(card->transform().localPosition().x, -1920) << "out of sight beside the popup";
    UIPopupBase::Pop(popup);
    // Time for the popup and its card to be destroyed, and for a share that wrongly went on to
    // bring up its notice.
    world().RunFrames(3);
    EXPECT_FALSE(card) << "destroyed with the popup";
    EXPECT_FALSE(IsOpen("ui_popup_common")) << "a share cut short shows nothing";
}

}  // namespace
