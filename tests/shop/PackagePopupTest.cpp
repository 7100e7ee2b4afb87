// The limited package popup: what it shows for each package, its flipping card, the bought state when the grant
// lands, and the star payment that sells a deck only once, spends only what it grants and saves both together.
#include <gtest/gtest.h>

#include <string>

#include "InappTestSupport.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "ShopFixture.h"
#include "TestWorld.h"
#include "WonMatch.h"
#include "data/app/AppTexts.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/user/UserOptionData.h"
#include "framework/core/Culture.h"
#include "match/PopupOpeners.h"
#include "shop/InappManager.h"
#include "shop/UIPopupPackage.h"

namespace {

using K = PURCHASE_KIND;
// The same label carries the price before the sale and the purchase-complete text after it, so
// both states are read through this one path.
constexpr const char* kPriceLabel = "Bg/PackageDetail/DetailObj/Btn/NoOwn/Label";
constexpr const char* kCardArea = "Bg/PackageDetail/DetailObj/DetailCard";

// Looks the popup up by its tag on each call and gives null once it has been popped. The waiting
// loops call this again each frame instead of keeping a pointer that could outlive the popup.
UIPopupPackage* Package() {
    return dynamic_cast<UIPopupPackage*>(UIPopupBase::GetPopupTagName(UIPopupPackage::kTag));
}

// Starts each test from the shop fixture and reaches the package through real taps, so the handler
// the shop gives the package is under test too.
class PackagePopupTest : public test::ShopTest {
protected:
    // Through the shop's own package button, as a player opens it.
    UIPopupPackage* OpenFromShop(const char* entry) {
        UIPopupBase* shop = PopupOpeners::Shop().OpenShop(SHOP_KIND::PACKAGE, false, ITEM_SCROLL_FOCUS::NONE);
        // The handler pops whichever popup reports to it. The first test waits for the shop to
        // disappear after its close call, which relies on this.
        if (shop) shop->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
        // A tap counts only once the shop takes touches, so the wait comes before it, at most 120
        // frames. Each step that fails gives null, which the callers assert on.
        if (!shop || !world().RunUntil([] { return Shop() && Shop()->IsCanTouch(); }, 120)) return nullptr;
        world().RunFrames(5);
        const std::string button = "Bg/PackageShop/PackageScrollObj/ScrollView/" + std::string(entry) + "/Button1";
        if (!world().Tap(PathIn(shop, button))) return nullptr;
        if (!world().RunUntil([] { return Package() && Package()->IsCanTouch(); }, 120)) return nullptr;
        return Package();
    }
    // Answers the common message box, whichever text it holds. It returns false when no such box
    // comes to the top, so a missing question fails the test and no tap lands on another popup.
    bool TapOk() {
        if (!test::RunUntilTopPopupOpen(world(), "ui_popup_common")) return false;
        return TapObject(UIPopupBase::CurrentPopup(), "btn_ok");
    }
};

TEST_F(PackagePopupTest, EachPackageShowsTheDeckOfItsProductTextWithItsPrice) {
    struct Case {
        const char* entry;
        K kind;
        bool storeListed;
    };
    for (const auto& [entry, kind, storeListed] : std::initializer_list<Case>{
             {"ShopLimited", K::Limited01, false},
             {"ShopLimited2", K::Limited02, true},
         }) {
        SCOPED_TRACE(entry);
        store->ready = storeListed;
        // The price is set in both rounds, but the store is ready only in the second. The first
        // round therefore proves that a price alone is not shown while the store is not ready.
        store->prices[kind] = ShopPrice{"4,900 KRW", 1};
        UIPopupPackage* package = OpenFromShop(entry);
        ASSERT_NE(package, nullptr);
        world().RunFrames(30);
        // The expected deck comes from the product's own table row, so title, text and effect
        // below are checked against the data and not against fixed numbers.
        const int deck = data().GetIabInfoData(int(kind))->cardid;
        EXPECT_EQ(package->CardId(), deck);
        EXPECT_EQ(Text(package, "Bg/PackageDetail/Title"), data().GetCardName(deck));
        EXPECT_EQ(Text(package, "Bg/PackageDetail/DetailObj/Content"), data().GetCardDesc(deck));
        EXPECT_EQ(Text(package, "Bg/PackageDetail/DetailObj/AbilityObj/AbilityName"),
                  app_data::GameText("abilitycoin"));
        EXPECT_EQ(Text(package, "Bg/PackageDetail/DetailObj/AbilityObj/AbilityValue"),
                  "+" + Format::Number(data().GetCardDeckData(deck)->effect));
        EXPECT_EQ(Text(package, kPriceLabel), storeListed ? "4,900 KRW" : data().GetPriceString(kind))
            << "the store's price once it lists the product, the table's dollars before";
        EXPECT_FALSE(Shown(package, "Bg/PackageDetail/DetailObj/Btn/NoOwn/Sprite"));
        if (!storeListed) {
            test::SaveScreenshot(world(), "limited_package.png");
            // A picture that failed to draw would be nearly all one colour. Requiring the largest
            // colour to stay under 80% catches that without comparing pixels.
            EXPECT_LT(test::TakeScreenPicture(world()).LargestColourShare(), 0.8f);
        }

        ASSERT_TRUE(TapObject(package, "Bg/PackageDetail/DetailObj/Btn"));
        ASSERT_EQ(store->bought.size(), 1u);
        EXPECT_EQ(store->bought.back(), kind) << "the buy button goes through the store";
        // Emptied so that the next round again finds exactly one purchase.
        store->bought.clear();

        // The package goes first and the shop under it second, each awaited, because the next
        // round opens a new shop and looks both up by tag.
        ASSERT_TRUE(TapObject(package, "Bg/PackageDetail/Close"));
        ASSERT_TRUE(world().RunUntil([] { return Package() == nullptr; }, 120)) << "the shop's handler pops it";
        Shop()->OnClickClose();
        ASSERT_TRUE(world().RunUntil([] { return Shop() == nullptr; }, 120));
    }
}

TEST_F(PackagePopupTest, TheCardFlipsAndTwoQuickTapsEndOnTheFaceItStartedWith) {
    UIPopupPackage* package = OpenFromShop("ShopLimited");
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->Face(), CARD_STATUS::FRONT);
    ASSERT_TRUE(TapObject(package, kCardArea, 1));
    // Flipping counts the flips still running: 1 after one tap, 0 when the card rests. The face is
    // read only at 0, when it is settled.
    EXPECT_EQ(package->Flipping(), 1);
    ASSERT_TRUE(world().RunUntil([package] { return package->Flipping() == 0; }, 60));
    EXPECT_EQ(package->Face(), CARD_STATUS::BACK);

    // The card rests on its back here, so two overlapping flips go back, front, back. Were the
    // second tap dropped, the count would stay at 1 and the card would end on the front.
    ASSERT_TRUE(TapObject(package, kCardArea, 1));
    ASSERT_TRUE(TapObject(package, kCardArea, 1));
    EXPECT_EQ(package->Flipping(), 2) << "each tap starts its own flip";
    ASSERT_TRUE(world().RunUntil([package] { return package->Flipping() == 0; }, 60));
    EXPECT_EQ(package->Face(), CARD_STATUS::BACK) << "two flips: back where it was";
}

TEST_F(PackagePopupTest, TheGrantLandingWhileOpenGreysTheButtonAndRefusesTaps) {
    UIPopupPackage* package = OpenFromShop("ShopLimited");
    ASSERT_NE(package, nullptr);
    InappManager* inapp = InappManager::Instance();
    ASSERT_NE(inapp, nullptr);
    // The delivery is handed straight to the manager, as if the store had reported it. No purchase
    // goes through the fake store, so its bought list is still empty when the last check reads it.
    InappDelivery delivery;
    delivery.productId = inapp->GetProductID(K::Limited01);
    delivery.transactionId = "package-1";
    inapp->GiveItmeToUser(delivery);
    world().RunFrames(5);
    EXPECT_TRUE(item().IsCardDeckOwn(12));
    EXPECT_EQ(Text(package, kPriceLabel), app_data::GameText("purchasecomplete"));
    EXPECT_TRUE(package->Purchased());
    // The grant may lay notices over the package. They are confirmed from the top down until the
    // package is the current popup; the null test ends the loop if the stack runs empty, and the
    // assertion after it then fails.
    while (UIPopupBase::CurrentPopup() != package && UIPopupBase::CurrentPopup() != nullptr) {
        UIPopupBase* notice = UIPopupBase::CurrentPopup();
        ASSERT_TRUE(test::RunUntilTopPopupOpen(world(), notice->PopupTag()));
        notice->OnPopupOk();
        // Waits until this notice is no longer on top, otherwise the next pass would confirm the
        // same one twice. After the confirmation the pointer is only compared, never followed.
        ASSERT_TRUE(world().RunUntil([notice] { return UIPopupBase::CurrentPopup() != notice; }, 120));
    }
    ASSERT_EQ(UIPopupBase::CurrentPopup(), package);
    // A finger on the greyed button: it no longer takes the touch, and nothing is bought.
    engine::Transform* button = package->transform().Find("Bg/PackageDetail/DetailObj/Btn");
    const auto at = engine::UIInput::ScreenPointOf(button->gameObject());
    ASSERT_TRUE(at);
    // Press and release are one frame apart so that the input handling sees both, and the ten
    // frames after them give a purchase time to show up.
    world().TouchDown(*at);
    world().RunFrames(1);
    world().TouchUp(*at);
    world().RunFrames(10);
    EXPECT_TRUE(store->bought.empty()) << "the greyed button buys nothing";
}

// The star payment: a deck owned is not sold again, too few stars say how many are missing, and a sale spends the
// price and grants the deck with its table and the no-ads flag.
TEST_F(PackagePopupTest, TheStarPaymentChecksOwnershipAndBalanceBeforeItSpends) {
    UIPopupPackage* package = OpenFromShop("ShopLimited2");
    ASSERT_NE(package, nullptr);
    // Balances below are set relative to the table's price, so the test holds when that price
    // changes.
    const int price = data().GetPricePellor(K::Limited02);
    ASSERT_GT(price, 0);

    // Three stars short: the notice must name 3, the price minus the balance, and confirming it
    // must leave both stars and deck untouched.
    item().star = price - 3;
    package->PurchaseItem(K::Limited02);
    ASSERT_TRUE(test::RunUntilTopPopupOpen(world(), "ui_popup_common"));
    EXPECT_EQ(test::TopPopupText(), Format::Text(app_data::GameText("starnotenough"), {"3"}));
    ASSERT_TRUE(TapOk());
    EXPECT_EQ(item().star, price - 3);
    EXPECT_FALSE(item().IsCardDeckOwn(25));

    // Five more than needed, so the purchase question appears and a balance of exactly 5
    // afterwards shows that the price was taken once.
    item().star = price + 5;
    package->PurchaseItem(K::Limited02);
    ASSERT_TRUE(test::RunUntilTopPopupOpen(world(), "ui_popup_common"));
    EXPECT_EQ(test::TopPopupText(), app_data::GameText("purchase_check"));
    ASSERT_TRUE(TapOk());
    EXPECT_EQ(item().star, 5);
    EXPECT_TRUE(item().IsCardDeckOwn(25));
    EXPECT_TRUE(item().IsTableOwnID(14));
    EXPECT_TRUE(app().UserOption()->hasNoAdsItem);
    EXPECT_TRUE(package->Purchased());
    // A second box follows the sale with the product's own thank-you text. It has to be confirmed
    // as well, or it would still lie over the package in the check for a deck already owned.
    ASSERT_TRUE(test::RunUntilTopPopupOpen(world(), "ui_popup_common"));
    EXPECT_EQ(test::TopPopupText(), app_data::GameText("limited02purchase"));
    ASSERT_TRUE(TapOk());

    // Owned now: asking again neither spends nor asks.
    item().star = price * 2;
    package->PurchaseItem(K::Limited02);
    // Gives a question or notice time to open, so that finding the package still on top means
    // something.
    world().RunFrames(10);
    EXPECT_EQ(UIPopupBase::CurrentPopup(), package) << "no question for a deck already owned";
    EXPECT_EQ(item().star, price * 2);
}

// The game dropped right after the star payment's answer: the next start finds the stars spent and the deck owned.
TEST(PackageStarPaymentKillTest, TheSpendAndTheDeckSurviveTheDropTogether) {
    test::KillCopy copy;
    int price = 0;
    {
        // The first game lives only inside this block, so it is gone before the second one starts
        // on the restored copy.
        test::GameLaunch first;
        first.LaunchReturningPlayer();
        ASSERT_TRUE(first.RunUntilLobby());
        first.world().RunFrames(5);
        AppManager& app = *AppManager::Existing();
        price = DataManager::Existing()->GetPricePellor(K::Limited01);
        app.UserItem()->star = price + 11;
        // The balance before the sale is stored on purpose. If the payment were not saved, the
        // next start would find price + 11 stars and no deck; if only the deck were, it would find
        // the deck with the stars unspent.
        app.UserInfoSave();
        UIPopupPackage* package = dynamic_cast<UIPopupPackage*>(PopupOpeners::Offers().OpenPackage(int(K::Limited01)));
        ASSERT_NE(package, nullptr);
        package->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
        package->PurchaseItem(K::Limited01);
        ASSERT_TRUE(test::RunUntilTopPopupOpen(first.world(), "ui_popup_common"));
        UIPopupBase* box = UIPopupBase::CurrentPopup();
        auto at = engine::UIInput::ScreenPointOf(box->transform().Find("btn_ok")->gameObject());
        ASSERT_TRUE(at);
        first.world().TouchDown(*at);
        first.world().RunFrames(1);
        first.world().TouchUp(*at);
        // Stops at the first frame that shows the deck as owned and copies the stored data right
        // there. What later frames or the end of this launch might write is not in the copy, so
        // the sale itself must have saved both.
        ASSERT_TRUE(first.world().RunUntil([] { return AppManager::Existing()->UserItem()->IsCardDeckOwn(12); }, 60));
        copy.Take(first.world().prefsPath());
    }
    test::GameLaunch again;
    // The copy has to be in place before the launch, since the player's data is read while the
    // game starts.
    copy.Restore(again.world().prefsPath());
    again.LaunchReturningPlayer();
    ASSERT_TRUE(again.RunUntilLobby());
    const UserItemData& item = *AppManager::Existing()->UserItem();
    EXPECT_TRUE(item.IsCardDeckOwn(12));
    EXPECT_TRUE(item.IsTableOwnID(7));
    EXPECT_EQ(item.star, 11) << "the stars paid are stored with the deck they bought";
}

}  // namespace
