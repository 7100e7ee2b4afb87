// The shop as a player reaches it: by the lobby's shop buttons and its own tabs, its buy buttons, the free blue
// stars of a video, the fly-in lock, and the star-paid skins whose price may change before the OK.
#include <map>

#include "LocalSinks.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "ShopFixture.h"
#include "data/tables/ExportSkinRecords.h"
#include "engine/objects/World.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/scrolling/UIScrollView.h"
#include "platform/Advertising.h"
#include "platform/Reachability.h"
#include "shop/ShopSkinItems.h"
#include "shop/UIPopupPurchase.h"

namespace {

// Full scene paths, as world().Tap takes them; paths inside the shop are joined to the popup's own
// by PathIn.
constexpr const char* kItemShop = "UI Root/BotPanel/LobbyIcons/ItemShop";
constexpr const char* kDeckShop = "UI Root/BotPanel/LobbyIcons/CardDeckShop";

class ShopPopup : public test::ShopTest {
protected:
    // Waits until the shop takes touches, not just until it exists, as a tap during its opening
    // could be lost. It does not choose a tab, so tests that need a certain page tap its tab next.
    UIPopupShop* OpenByTap(const char* button) {
        if (!world().Tap(button)) return nullptr;
        if (!world().RunUntil([] { return Shop() && Shop()->IsCanTouch(); }, 120)) return nullptr;
        world().RunFrames(5);
        return Shop();
    }
    bool TapIn(UIPopupBase* popup, const std::string& path) {
        // The shop's own parts by their full path, so that a cover over them fails the tap.
        if (popup != Shop()) return TapObject(popup, path);
        if (!popup || !world().Tap(PathIn(popup, path))) return false;
        world().RunFrames(10);
        return true;
    }
    // Works on whichever popup is on top and presses its OK, so where that leads depends on the
    // box. False means that there was no popup or no such button to tap.
    bool CloseTop() {
        UIPopupBase* top = UIPopupBase::CurrentPopup();
        return top && TapIn(top, "btn_ok");
    }
    // The list item that shows the deck now, or null.
    CCardDeck* DeckItem(int sid) {
        for (CCardDeck* item : engine::World::Current().FindObjectsOfType<CCardDeck>())
            if (item->Data() && item->Data()->sid == sid && item->gameObject().activeInHierarchy()) return item;
        return nullptr;
    }
};

TEST_F(ShopPopup, TheLobbyButtonsAndTheTabsShowEveryPage) {
    // An uninitialised store has no prices to give, which makes the package page fall back on the
    // price table.
    store->ready = false;
    UIPopupShop* shop = OpenByTap(kItemShop);
    ASSERT_NE(shop, nullptr) << "the lobby's shop button opens the shop";
    // Pushed by its tag alone it shows the tab it showed last.
    ASSERT_TRUE(TapIn(shop, "Bg/PackageBtnObj/PackageBtn"));
    EXPECT_EQ(UIPopupShop::ShopKind(), SHOP_KIND::PACKAGE);
    EXPECT_TRUE(Shown(shop, "Bg/PackageShop"));
    // No deck 12 or 25 owned: the second limited package on top.
    const auto y = [&](const char* entry) {
        return shop->transform()
            .Find(std::string("Bg/PackageShop/PackageScrollObj/ScrollView/") + entry)
            ->localPosition()
            .y;
    };
    // The larger y stands higher in the scroll view, so 230 against -55 puts ShopLimited2 above
    // ShopLimited.
    EXPECT_EQ(y("ShopLimited2"), 230);
    EXPECT_EQ(y("ShopLimited"), -55);
    EXPECT_EQ(Text(shop, "Bg/PackageShop/PackageScrollObj/ScrollView/ShopUltimate/Button1/price"),
              data().GetPriceString(PURCHASE_KIND::ULTIMATE))
        << "the table price while the store has not answered";
    test::SaveScreenshot(world(), "shop_package.png");

    ASSERT_TRUE(TapIn(shop, "Bg/ItemBtnObj/ItemBtn"));
    EXPECT_TRUE(Shown(shop, "Bg/ItemShop"));
    // Opening one page has to hide the one before it, or both would be drawn over each other.
    EXPECT_FALSE(Shown(shop, "Bg/PackageShop"));
    const std::string grid = "Bg/ItemShop/ItemScrollObj/ScrollView/Grid/";
    EXPECT_EQ(Text(shop, grid + "Hint/Button2/Label"), "Hints x 25");
    EXPECT_EQ(Text(shop, grid + "Hint/Button2/price"), data().GetPriceString(PURCHASE_KIND::HINT25));
    EXPECT_TRUE(Shown(shop, grid + "FreeBlueStar"));
    EXPECT_FALSE(Shown(shop, grid + "VideoSkip")) << "the ad skip is not offered";
    test::SaveScreenshot(world(), "shop_item.png");

    ASSERT_TRUE(TapIn(shop, grid + "Hint/Button2"));
    // The list must hold this one entry, which also shows that the tab taps before it bought
    // nothing.
    EXPECT_EQ(store->bought, std::vector<PURCHASE_KIND>{PURCHASE_KIND::HINT25}) << "the buy goes to the store";

    ASSERT_TRUE(TapIn(shop, "Bg/CardBtnObj/CardBtn"));
    world().RunFrames(5);
    EXPECT_TRUE(Shown(shop, "Bg/CardDeckShop"));
    EXPECT_FALSE(Shown(shop, "Bg/BotItemPos"));
    ASSERT_NE(DeckItem(1), nullptr) << "the first deck is drawn";
    EXPECT_EQ(DeckItem(1)->State(), shop_rules::SkinButton::INUSE);
    // The label is compared with its colour markup, owned before listed: 3 decks owned of 20
    // listed would read "[A0D468]3[-]/20".
    EXPECT_EQ(Text(shop, "Bg/CardDeckShop/Count"), "[A0D468]" + std::to_string(item().CardDeckOwnCount()) + "[-]/" +
                                                       std::to_string(shop->UserViewCardList().size()));
    test::SaveScreenshot(world(), "shop_decks.png");

    ASSERT_TRUE(TapIn(shop, "Bg/BgBtnObj/BgBtn"));
    world().RunFrames(5);
    EXPECT_TRUE(Shown(shop, "Bg/BackgroundShop"));
    EXPECT_EQ(Text(shop, "Bg/BackgroundShop/Count"), "[A0D468]" + std::to_string(item().TableOwnCount()) + "[-]/" +
                                                         std::to_string(shop->UserViewTableList().size()));
    test::SaveScreenshot(world(), "shop_tables.png");
    const test::ScreenPicture picture = test::TakeScreenPicture(world());
    // A page that failed to draw its pictures would be mostly background, with one colour covering
    // nearly the whole screen.
    EXPECT_LT(picture.LargestColourShare(), 0.8f) << "the tables page draws more than one flat colour";

    ASSERT_TRUE(TapIn(shop, "CloseBtn"));
    // Closing takes some frames, so the shop is awaited to disappear and not expected gone at
    // once.
    EXPECT_TRUE(world().RunUntil([] { return Shop() == nullptr; }, 120)) << "close leaves the shop";
}

// A deck bought with stars: the confirmation, and a price raised by the remote values before the OK.
TEST_F(ShopPopup, ADeckIsPaidOnlyWhenAddedAndCoveredAtTheOk) {
    item().star = 100;
    UIPopupShop* shop = OpenByTap(kDeckShop);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(TapIn(shop, "Bg/CardBtnObj/CardBtn"));
    world().RunFrames(5);
    CCardDeck* deck = DeckItem(3);
    ASSERT_NE(deck, nullptr);
    ASSERT_EQ(deck->State(), shop_rules::SkinButton::PRICE);
    // Copied as a number, because the table row is changed to 500 below and later set back from
    // this value.
    const int cost = deck->Data()->cost;
    // The balance of 100 has to cover the first price, or the tap would bring the too-few-stars
    // box instead of the confirmation.
    ASSERT_LE(cost, 100);

    ASSERT_TRUE(world().Tap(deck->gameObject().Path() + "/Btn"));
    ASSERT_TRUE(world().RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupPurchase::kTag) != nullptr; }, 60));
    world().RunFrames(20);
    UIPopupBase* confirm = UIPopupBase::GetPopupTagName(UIPopupPurchase::kTag);
    EXPECT_NE(Text(confirm, "ui_text").find(std::to_string(cost)), std::string::npos);
    test::SaveScreenshot(world(), "purchase_deck.png");

    // The price goes up while the confirmation stands: the OK buys nothing and spends nothing.
    data().GetCardDeckData(3)->cost = 500;
    // The price is read again at the OK and not taken from the confirmation, which still shows the
    // old one.
    ASSERT_TRUE(TapIn(confirm, "btn_yes"));
    world().RunFrames(20);
    EXPECT_FALSE(app().IsOwnCard(3));
    EXPECT_EQ(item().star, 100) << "no stars go below the price";
    UIPopupBase* box = UIPopupBase::CurrentPopup();
    ASSERT_NE(box, shop) << "the too-few-stars box";
    // The box counts from the new price: 500 - 100 = 400 stars are missing.
    EXPECT_NE(box->PopupText().value_or("").find("400"), std::string::npos);
    ASSERT_TRUE(CloseTop());
    world().RunFrames(10);
    EXPECT_EQ(UIPopupShop::ShopKind(), SHOP_KIND::ITEM) << "its OK leads to the stars";

    // A deck that is owned by the time of the OK costs nothing again.
    data().GetCardDeckData(3)->cost = cost;
    // Called directly, without a confirmation, to reach the payment twice. With a price of 30 the
    // balance would go from 100 to 70 at the first call and stay at 70 at the second.
    shop->PurchaseCard(3, false);
    EXPECT_TRUE(app().IsOwnCard(3));
    EXPECT_EQ(item().star, 100 - cost);
    shop->PurchaseCard(3, false);
    EXPECT_EQ(item().star, 100 - cost) << "an owned deck is not paid twice";
}

TEST_F(ShopPopup, FreeBlueStarsForVideosUpToTheDailyCapWithTheFlyInLock) {
    auto ads = std::make_shared<platform::FakeAdvertising>();
    auto network = std::make_shared<platform::FakeReachability>();
    // Both fakes are in place before the shop opens, so that the page never asks the real
    // services.
    platform::Advertising::SetCurrent(ads);
    platform::Reachability::SetCurrent(network);
    ads->rewardedReady = true;
    ads->rewardedWatched = true;
    // Created before the first video, because the events of the five grants are read from it at
    // the end.
    test::LocalSinks sinks(world().dataDir());
    UIPopupShop* shop = OpenByTap(kItemShop);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(TapIn(shop, "Bg/ItemBtnObj/ItemBtn"));
    const std::string free = "Bg/ItemShop/ItemScrollObj/ScrollView/Grid/FreeBlueStar";
    const int before = item()._blueStar;
    // The label counts what is left, so a player who has watched nothing today starts at 5 of 5.
    ASSERT_EQ(Text(shop, free + "/info"), data().GetGameText("free_bluestar_limit") + " (5/5)");
    // Each pass goes through the whole path: the button asks a question, its OK plays the video,
    // the blue stars fly, and the lock is released.
    for (int video = 0; video < 5; ++video) {
        ASSERT_TRUE(TapIn(shop, free + "/Button1")) << video;
        world().RunFrames(20);
        ASSERT_TRUE(CloseTop()) << "the question's OK plays the video";
        world().RunFrames(5);
        EXPECT_GT(shop->FlyingCount(), 0) << "blue stars fly";
        EXPECT_FALSE(shop->OnKeyBack()) << "the back key waits for them";
        // Both must hold before the next pass: the icons have landed and the back key is free
        // again. A tap made while the shop is still locked would be ignored, and the next question
        // would not open.
        ASSERT_TRUE(world().RunUntil([&] { return shop->FlyingCount() == 0 && shop->isKeyBackUsed; }, 300));
    }
    // Five videos bring five blue stars each, 5 x 5 = 25.
    EXPECT_EQ(item()._blueStar, before + 25);
    // The saved count goes up with each video used, while the label counts down.
    EXPECT_EQ(app().UserOption()->curretnFreeBlueStarCount, 5);
    // Each video's blue stars are reported as earned for free in the shop, and as the shop's video currency change.
    const auto earned = sinks.Analytics("earn_virtual_currency");
    // The size is asserted first, because the checks below index into the list.
    ASSERT_EQ(earned.size(), 5u);
    EXPECT_EQ(earned[0]["virtual_currency_name"], "bluestar");
    EXPECT_EQ(earned[0]["value"], 5);
    EXPECT_EQ(earned[0]["placement"], "item_shop");
    EXPECT_EQ(earned[0]["source"], "free");
    const auto currency = sinks.Analytics("currency_log");
    ASSERT_EQ(currency.size(), 5u);
    EXPECT_EQ(currency[0]["in_out"], "store_free_rv");
    // The video pays in blue stars alone, so the yellow star change is reported as 0 and not left
    // out.
    EXPECT_EQ(currency[0]["delta_bluestar"], 5);
    EXPECT_EQ(currency[0]["delta_yellowstar"], 0);
    auto* button = shop->transform().Find(free + "/Button1")->gameObject().GetComponent<engine::UICollider>();
    // At the cap the collider is switched off, so the button takes no taps, and the label turns
    // from the count to the remaining time.
    EXPECT_FALSE(button->enabled()) << "the sixth video is not offered";
    EXPECT_EQ(Text(shop, free + "/info"), data().GetGameText("remain_time"));

    // Midnight passes with the shop open: the button is offered again.
    world().clock().SetLocal(app().UserOption()->nextInitFreeBlueStarTime + engine::kTicksPerSecond);
    // The clock stands one second past the saved reset time. The open shop gets 1.5 seconds to
    // notice this by itself, without being opened again.
    world().RunSeconds(1.5f);
    EXPECT_EQ(Text(shop, free + "/info"), data().GetGameText("free_bluestar_limit") + " (5/5)");
    // Both services are static state and would otherwise stay faked for later tests.
    platform::Advertising::SetCurrent(nullptr);
    platform::Reachability::SetCurrent(nullptr);
}

}  // namespace

namespace {

// Decks of equal order stand by their ids; an owned hidden deck is listed, an unowned one is not.
TEST_F(ShopPopup, TheDeckListSortsByOrderThenIdAndListsOwnedHiddenDecks) {
    UIPopupShop* shop = OpenByTap(kDeckShop);
    ASSERT_NE(shop, nullptr);
    data().GetCardDeckData(5)->sort = data().GetCardDeckData(3)->sort;
    // The list was built when the shop opened, so a changed sort value shows only after it is
    // loaded again.
    shop->LoadUserViewCardList();
    std::vector<int> ids;
    for (const ExportCardDeck* deck : shop->UserViewCardList()) ids.push_back(deck->sid);
    // An id that is not listed gives the size of the list, one past the last index.
    const auto at = [&](int sid) { return std::find(ids.begin(), ids.end(), sid) - ids.begin(); };
    EXPECT_EQ(at(5), at(3) + 1);
    // Deck 4 comes after 5 although its id is smaller, so the order value goes first and the id
    // decides only between equals: 3, 5, 4.
    EXPECT_EQ(at(4), at(5) + 1);
    EXPECT_EQ(shop->GetUserViewCardIndex(33), -1) << "hidden until owned";
    // Ownership is what lists a hidden deck, so the list has to be loaded once more after the
    // grant.
    ASSERT_TRUE(app().PurchaseCardDeckId(33, false));
    shop->LoadUserViewCardList();
    EXPECT_GE(shop->GetUserViewCardIndex(33), 0);
}

}  // namespace

namespace {

// A grant's icons lock the tabs, the buy buttons, close and back until the last one lands on its counter.
TEST_F(ShopPopup, AGrantsIconsLockTheShopUntilTheyLand) {
    UIPopupShop* shop = OpenByTap(kItemShop);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(TapIn(shop, "Bg/ItemBtnObj/ItemBtn"));
    const int hints = item().hint;
    // The balance changes first and the icon only shows it: CallFlyingItem animates a grant that
    // has already been made.
    item().hint += 25;
    shop->CallFlyingItem(PURCHASE_KIND::HINT25, 0);
    // A hint grant flies as a single icon, whatever the amount of hints.
    EXPECT_EQ(shop->FlyingCount(), 1);
    EXPECT_FALSE(shop->OnKeyBack());
    // The tap itself succeeds, since the tab is there to be touched; it is the shop that ignores
    // it while an icon is in the air.
    ASSERT_TRUE(TapIn(shop, "Bg/PackageBtnObj/PackageBtn"));
    EXPECT_EQ(UIPopupShop::ShopKind(), SHOP_KIND::ITEM) << "tabs wait for the icons";
    ASSERT_TRUE(TapIn(shop, "Bg/ItemShop/ItemScrollObj/ScrollView/Grid/Star/Button1"));
    EXPECT_TRUE(store->bought.empty()) << "buy buttons wait too";
    // The count reaching 0 is not enough, since the back key is given free by a flag of its own.
    ASSERT_TRUE(world().RunUntil([&] { return shop->FlyingCount() == 0 && shop->isKeyBackUsed; }, 120));
    EXPECT_EQ(Text(shop, "Bg/BotItemPos/Hint/Label"), std::to_string(hints + 25)) << "the counter shows the landing";

    // Ten stars pause before the bar counts; twenty fly straight on.
    shop->CallFylingStar(item().star, PURCHASE_KIND::STAR500);
    // Stars take longer than the single hint icon: after 25 frames some must still be on their
    // way.
    world().RunFrames(25);
    EXPECT_GT(shop->FlyingCount(), 0);
    ASSERT_TRUE(world().RunUntil([&] { return shop->FlyingCount() == 0 && shop->isKeyBackUsed; }, 300));
    EXPECT_TRUE(shop->OnKeyBack()) << "back works again once everything landed";
    EXPECT_TRUE(world().RunUntil([] { return Shop() == nullptr; }, 120));
}

}  // namespace

namespace {

// The rooms below open the shop through its opener, on the tab they ask for.
TEST_F(ShopPopup, TheOpenerOpensTheTabAskedForAndHidesTheSkinTabsInAMatch) {
    // The deck tab is asked for together with the match flag, and the flag wins: the shop opens on
    // the item tab instead.
    UIPopupBase* popup = PopupOpeners::Shop().OpenShop(SHOP_KIND::CARD, true, ITEM_SCROLL_FOCUS::STAR);
    ASSERT_EQ(popup, Shop());
    world().RunFrames(30);
    EXPECT_EQ(UIPopupShop::ShopKind(), SHOP_KIND::ITEM) << "no skin tab in a match";
    EXPECT_FALSE(Shown(popup, "Bg/CardBtnObj/CardBtn"));
    EXPECT_FALSE(Shown(popup, "Bg/BgBtnObj/BgBtn"));
    EXPECT_TRUE(Shown(popup, "Bg/ItemShop"));
    // The shop is taken down and given two frames before the next opening, so that the checks
    // below look at a new one.
    UIPopupBase::Pop(popup);
    world().RunFrames(2);

    popup = PopupOpeners::Shop().OpenShopOnDeck(4);
    ASSERT_EQ(popup, Shop());
    ASSERT_TRUE(world().RunUntil([] { return Shop()->DetailScrollComplete() && Shop()->DetailCard(); }, 300));
    EXPECT_EQ(Shop()->DetailCard()->Data()->sid, 4);
    // The skin tabs were hidden for the match opening only and are back when the shop opens on a
    // deck.
    EXPECT_TRUE(Shown(popup, "Bg/CardBtnObj/CardBtn"));
    UIPopupBase::Pop(popup);
    world().RunFrames(2);

    // The too-few-stars box leads to the item tab.
    ASSERT_NE(PopupOpeners::OpenTooFewStars(false, 3, false), nullptr);
    world().RunFrames(30);
    ASSERT_TRUE(TapObject(UIPopupBase::CurrentPopup(), "btn_ok"));
    // No shop is open behind the box here, so its OK has to open one, and that takes some frames.
    ASSERT_TRUE(world().RunUntil([] { return Shop() != nullptr; }, 60));
    EXPECT_EQ(UIPopupShop::ShopKind(), SHOP_KIND::ITEM);
}

}  // namespace

namespace {

// Exactly the price in stars buys and asks for the tap; one star less tells how many are missing.
TEST_F(ShopPopup, ABalanceEqualToThePriceBuysAndOneLessSaysOneIsMissing) {
    const int cost = data().GetCardDeckData(3)->cost;
    item().star = cost;
    // The limit is inclusive: a balance equal to the price already asks for the tap. The balance
    // is not passed in, so item().star has to be set before the call.
    EXPECT_TRUE(skin_look::WantsAttention(shop_rules::SkinButton::PRICE, cost));
    item().star = cost - 1;
    EXPECT_FALSE(skin_look::WantsAttention(shop_rules::SkinButton::PRICE, cost));
    UIPopupShop* shop = OpenByTap(kItemShop);
    ASSERT_NE(shop, nullptr);
    // Decides by the balance which popup comes: too few stars bring the box, enough bring the
    // confirmation. Nothing is paid yet in either case.
    shop->PurchaseProcess(3, false);
    world().RunFrames(30);
    UIPopupBase* box = UIPopupBase::CurrentPopup();
    ASSERT_NE(box, shop);
    // The missing amount is the price less the balance: cost - (cost - 1) = 1.
    EXPECT_EQ(box->PopupText().value_or(""), "Not enough stars. You need 1 more.");
    ASSERT_TRUE(CloseTop());
    item().star = cost;
    shop->PurchaseProcess(3, false);
    world().RunFrames(30);
    ASSERT_NE(UIPopupBase::GetPopupTagName(UIPopupPurchase::kTag), nullptr);
    ASSERT_TRUE(TapObject(UIPopupBase::GetPopupTagName(UIPopupPurchase::kTag), "btn_yes"));
    world().RunFrames(10);
    EXPECT_TRUE(app().IsOwnCard(3));
    // The whole balance was the price, so paying leaves exactly 0 and not a negative number.
    EXPECT_EQ(item().star, 0);
}

}  // namespace

namespace {

// A landing icon pulses its counter: it swells and settles back, and only once the icon is down.
TEST_F(ShopPopup, ACounterPulsesWhenItsIconLands) {
    UIPopupShop* shop = OpenByTap(kItemShop);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(TapIn(shop, "Bg/ItemBtnObj/ItemBtn"));
    engine::Transform* counter = shop->transform().Find("Bg/BotItemPos/Undo");
    ASSERT_NE(counter, nullptr);
    item().undo += 5;
    shop->CallFlyingItem(PURCHASE_KIND::UNDO5, 0);
    // Starts at 0 so that the check for 1 also fails if no frame with a flying icon was seen.
    float inFlight = 0;
    ASSERT_TRUE(world().RunUntil(
        [&] {
            // The condition runs while the frames pass and doubles as a sampler: it keeps the
            // counter's largest scale while the icon is in the air.
            if (shop->FlyingCount() > 0) inFlight = std::max(inFlight, counter->localScale().x);
            return shop->FlyingCount() == 0;
        },
        120));
    EXPECT_FLOAT_EQ(inFlight, 1.f) << "still while the icon flies";
    float landed = counter->localScale().x;
    // Twenty frames are enough for the whole pulse, so the peak is caught on the way and the scale
    // is back at 1 at the end.
    for (int frame = 0; frame < 20; ++frame) {
        world().RunFrames(1);
        landed = std::max(landed, counter->localScale().x);
    }
    EXPECT_GT(landed, 1.15f) << "it swells as the icon lands";
    EXPECT_FLOAT_EQ(counter->localScale().x, 1.f) << "and settles back";
}

// The deck tab's benefit panel sums what the owned decks bring, and follows a deck bought while it shows.
TEST_F(ShopPopup, TheBenefitPanelShowsWhatTheOwnedDecksBring) {
    // Enough for any deck the search below may pick, so the purchase cannot fail for want of
    // stars.
    item().star = 100000;
    UIPopupShop* shop = OpenByTap(kDeckShop);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(TapIn(shop, "Bg/CardBtnObj/CardBtn"));
    world().RunFrames(5);
    const std::string bg = "Bg/CardDeckShop/MyInfo/Bg/";
    // Works out the expected numbers from the owned decks at the moment of the call, so the same
    // checks serve before and after the purchase.
    auto expectPanel = [&](const char* when) {
        int coin = 0, star = 0;
        for (int sid : *item().cardOwnDeck) {
            const ExportCardDeck* deck = data().GetCardDeckData(sid);
            // Coin bonuses do not add up, the best one counts, while star bonuses are summed: coin
            // effects of 10 and 20 give 20, star effects of 3 and 5 give 8.
            if (deck && deck->kind == CARD_EFFECT_KIND::COIN) coin = std::max(coin, deck->effect);
            if (deck && deck->kind == CARD_EFFECT_KIND::STAR) star += deck->effect;
        }
        EXPECT_EQ(Text(shop, bg + "BonusCoin/value"), std::to_string(coin)) << when;
        EXPECT_EQ(Text(shop, bg + "BonusStar/value"), std::to_string(star)) << when;
        // Each owned deck adds 50, whatever its kind, so four decks show 200.
        EXPECT_EQ(Text(shop, bg + "Collection/value"), std::to_string(item().CardDeckOwnCount() * 50)) << when;
        EXPECT_EQ(Text(shop, bg + "Collection/Sprite/Label"), "50 / " + data().GetGameText("deck") + " )") << when;
        EXPECT_EQ(Text(shop, bg + "MenuDiscount/value"), std::to_string(DataManager::GetCookMenuSale()) + "%") << when;
        const std::string coinSprite(AppManager::GetCoinSprNames(COIN_SPR_KIND::RESULT));
        for (const char* icon : {"BonusCoin/icon", "Collection/Sprite", "Collection/icon"}) {
            engine::Transform* t = shop->transform().Find(bg + icon);
            auto* sprite = t ? t->gameObject().GetComponent<engine::UISprite>() : nullptr;
            ASSERT_NE(sprite, nullptr) << icon;
            EXPECT_EQ(sprite->spriteName(), coinSprite) << icon << " " << when;
        }
    };
    expectPanel("on opening");

    // The coin deck with the largest bonus the player does not own yet, bought with stars.
    const ExportCardDeck* best = nullptr;
    // The strongest coin deck is chosen because the coin figure is a maximum: a deck weaker than
    // one already owned would leave it unchanged and prove little.
    for (const ExportCardDeck* deck : shop->UserViewCardList())
        if (deck->kind == CARD_EFFECT_KIND::COIN && deck->costkind == CARD_COST_KIND::STAR &&
            !app().IsOwnCard(deck->sid) && (!best || deck->effect > best->effect))
            best = deck;
    ASSERT_NE(best, nullptr);
    const int owned = item().CardDeckOwnCount();
    shop->PurchaseCard(best->sid, false);
    ASSERT_EQ(item().CardDeckOwnCount(), owned + 1);
    // No frame is run after the purchase, so the panel has to be redrawn within PurchaseCard
    // itself.
    expectPanel("after a coin deck");
}

// A package that granted a deck re-draws both deck lists and shows every item counter again with its pulse.
TEST_F(ShopPopup, APackagesDeckRefreshesTheListsAndPulsesEveryCounter) {
    UIPopupShop* shop = OpenByTap(kItemShop);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(TapIn(shop, "Bg/ItemBtnObj/ItemBtn"));
    // Different amounts for the four items, so that a label fed from the wrong counter is more
    // likely to be noticed.
    item().hint += 3;
    item().undo += 4;
    item().shuffle += 5;
    item().magic += 6;
    shop->RefreshLimited01CardGrid();
    struct Counter {
        const char* name;
        int count;
    };
    // The counts are copied here, after the additions, and are what the labels must show at the
    // end.
    const Counter counters[] = {
        {"Hint", item().hint}, {"Undo", item().undo}, {"Shuffle", item().shuffle}, {"Magic", item().magic}};
    // A counter that is not found keeps a swell of 0 and fails the pulse check below.
    std::map<std::string, float> swell;
    for (int frame = 0; frame < 20; ++frame) {
        world().RunFrames(1);
        for (const Counter& c : counters)
            if (engine::Transform* t = shop->transform().Find(std::string("Bg/BotItemPos/") + c.name))
                swell[c.name] = std::max(swell[c.name], t->localScale().x);
    }
    for (const Counter& c : counters) {
        EXPECT_EQ(Text(shop, std::string("Bg/BotItemPos/") + c.name + "/Label"), std::to_string(c.count)) << c.name;
        EXPECT_GT(swell[c.name], 1.15f) << c.name << " pulses";
    }
}

// Too few stars for a deck lead to the item tab with its star rows in view, wherever the player left that list.
TEST_F(ShopPopup, TooFewStarsBringTheStarRowsIntoView) {
    // With no stars the deck's price button leads to the box and not to the confirmation.
    item().star = 0;
    UIPopupShop* shop = OpenByTap(kItemShop);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(TapIn(shop, "Bg/ItemBtnObj/ItemBtn"));
    engine::Transform* view = shop->transform().Find("Bg/ItemShop/ItemScrollObj/ScrollView");
    ASSERT_NE(view, nullptr);
    auto* scroll = view->gameObject().GetComponent<engine::UIScrollView>();
    ASSERT_NE(scroll, nullptr);
    world().RunFrames(30);
    // The resting height of the list is remembered as the measure for both later checks.
    const float rest = view->localPosition().y;
    scroll->MoveRelative({0, 180, 0});
    world().RunFrames(30);
    // The list was moved by 180 and may settle a little afterwards, so only 100 of it is asked
    // for. Without a real move the last check would pass for nothing.
    ASSERT_GT(view->localPosition().y, rest + 100) << "the list scrolled on to its last rows";

    ASSERT_TRUE(TapIn(shop, "Bg/CardBtnObj/CardBtn"));
    CCardDeck* deck = DeckItem(3);
    ASSERT_NE(deck, nullptr);
    ASSERT_EQ(deck->State(), shop_rules::SkinButton::PRICE);
    ASSERT_TRUE(world().Tap(deck->gameObject().Path() + "/Btn"));
    world().RunFrames(20);
    ASSERT_NE(UIPopupBase::CurrentPopup(), shop) << "the too-few-stars box";
    ASSERT_TRUE(CloseTop());
    // Gives the box time to close and the list time to scroll back before its place is compared.
    world().RunFrames(60);
    EXPECT_EQ(UIPopupShop::ShopKind(), SHOP_KIND::ITEM);
    EXPECT_NEAR(view->localPosition().y, rest, 1.f) << "back at the top, where the star rows stand";
}

}  // namespace
