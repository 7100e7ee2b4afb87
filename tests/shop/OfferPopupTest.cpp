// The two timed sales: what the super sale shows for each package, the offer ended by a vanished row and by the
// grant's fly-in, the star counts with and without the pause after ten; the Christmas sale's layout by the decks
// owned, its countdown to the theme's end, and the card of the package delivered.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenPicture.h"
#include "Screenshot.h"
#include "ShopFixture.h"
#include "data/user/UserEventRecords.h"
#include "engine/ui/UIWidget.h"
#include "match/PopupOpeners.h"
#include "match/lobby/IngameUIController.h"
#include "shop/UIPopupChristmassale.h"
#include "shop/UIPopupSupersale.h"

namespace {

using K = PURCHASE_KIND;

class OfferPopupTest : public test::ShopTest {
protected:
    // Opened as the lobby opens them: the close handler pops the popup.
    static UIPopupBase* Popping(UIPopupBase* popup) {
        if (popup) popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
        return popup;
    }
    UIPopupSupersale* OpenSuperSale(int id) {
        return dynamic_cast<UIPopupSupersale*>(Popping(PopupOpeners::Offers().OpenSuperSale(id)));
    }
    UIPopupChristmassale* OpenChristmasSale() {
        return dynamic_cast<UIPopupChristmassale*>(Popping(PopupOpeners::Offers().OpenChristmasSale()));
    }
    bool Gone(const char* tag) {
        return world().RunUntil([tag] { return UIPopupBase::GetPopupTagName(tag) == nullptr; }, 600);
    }
    UserEventData& event() { return *app().UserEvent(); }
    void RunOffer(EVENT_PACKAGE_ID id) {
        event().eventPackage_MaxId = id;
        event().eventPackage_CurrentId = id;
        event().eventPackage_ExpireTime = AppManager::Now() + 60 * engine::kTicksPerMinute;
    }
};

TEST_F(OfferPopupTest, EachPackageShowsItsLayoutItemsDiscountAndFallbackPrice) {
    struct Case {
        int id;
        const char* set;
        bool note;
        const char* first;  // the first slot's count
        const char* discount;
        const char* price;
    };
    for (const auto& [id, set, note, first, discount, price] : std::initializer_list<Case>{
             {1, "Set2", true, "x30", "60%", "$1.99"},
             {2, "Set2", false, "x60", "50%", "$3.99"},
             {3, "Set3", false, "x50", "50%", "$4.99"},
             {5, "Set2", false, "x100", "70%", "$9.99"},
         }) {
        SCOPED_TRACE(id);
        UIPopupSupersale* sale = OpenSuperSale(id);
        ASSERT_NE(sale, nullptr);
        EXPECT_TRUE(Shown(sale, set));
        EXPECT_FALSE(Shown(sale, std::string(set) == "Set2" ? "Set3" : "Set2"));
        EXPECT_EQ(Shown(sale, "ui_bg/Info"), note);
        EXPECT_EQ(Text(sale, std::string(set) + "/Item1/Label"), first);
        EXPECT_EQ(Text(sale, "ui_bg/SaleSpr/Percent"), discount);
        EXPECT_EQ(Text(sale, "ui_bg/PriceBtn/FinalPrice"), price) << "no store: the row's dollar price";
        if (id == 3) {
            world().RunFrames(30);
            test::SaveScreenshot(world(), "supersale.png");
            EXPECT_LT(test::TakeScreenPicture(world()).LargestColourShare(), 0.8f);
        }
        sale->OnClickClose();
        ASSERT_TRUE(Gone(UIPopupSupersale::kTag));
    }
    // With the store's list the store's price is shown, and the buy button buys the row's product.
    store->ready = true;
    store->prices[K::EVENTPACKAGE_02] = {"₩4,900", 1};
    UIPopupSupersale* sale = OpenSuperSale(2);
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(Text(sale, "ui_bg/PriceBtn/FinalPrice"), "₩4,900");
    ASSERT_TRUE(TapObject(sale, "ui_bg/PriceBtn"));
    EXPECT_EQ(store->bought, std::vector<K>{K::EVENTPACKAGE_02});
}

TEST_F(OfferPopupTest, AnOfferWhoseRowIsGoneEndsAndClosesAtOnce) {
    RunOffer(static_cast<EVENT_PACKAGE_ID>(9));
    OpenSuperSale(9);
    EXPECT_TRUE(Gone(UIPopupSupersale::kTag));
    EXPECT_EQ(event().eventPackage_CurrentId, EVENT_PACKAGE_ID::NONE);
    IngameUIController* overlay = IngameUIController::Find();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->SuperSaleButton().Shown());
}

// Ten stars pause 0.3 s (15 frames of the test world) after the last launch; twenty and thirty do not. Every
// fly-in ends the offer and closes the popup once the last star has landed.
TEST_F(OfferPopupTest, TheFlyInLaunchesThePackagesStarsThenEndsTheOffer) {
    struct Case {
        int id;
        K kind;
        int stars;
        int minFrames, maxFrames;  // frames spent launching
    };
    for (const auto& [id, kind, stars, minFrames, maxFrames] : std::initializer_list<Case>{
             {1, K::EVENTPACKAGE_01, 10, 24, 27},
             {2, K::EVENTPACKAGE_02, 20, 19, 21},
             {5, K::EVENTPACKAGE_05, 30, 29, 31},
             {3, K::EVENTPACKAGE_03, 10, 24, 27},
             {2, K::EVENTPACKAGE_02, 0, 0, 0},  // a package with no stars hands over 0: no fly-in
         }) {
        SCOPED_TRACE(id);
        RunOffer(static_cast<EVENT_PACKAGE_ID>(id));
        UIPopupSupersale* sale = OpenSuperSale(id);
        ASSERT_NE(sale, nullptr);
        world().RunFrames(5);
        sale->PurchaseComplete(stars > 0 ? item().star + 1 : 0, kind);
        if (stars > 0) EXPECT_FALSE(sale->IsKeyBackUsed()) << "no back key while stars fly";
        int frames = 0;
        for (; sale->Launching() && frames < 200; ++frames) world().RunFrames(1);
        if (stars > 0) EXPECT_EQ(sale->LaunchedCount(), stars);
        EXPECT_GE(frames, minFrames);
        EXPECT_LE(frames, maxFrames);
        EXPECT_TRUE(Gone(UIPopupSupersale::kTag));
        EXPECT_EQ(event().eventPackage_CurrentId, EVENT_PACKAGE_ID::NONE);
    }
}

// While the stars fly, neither sale's close button nor the back key closes it: the fly-in itself ends it once the
// last star has landed.
TEST_F(OfferPopupTest, WhileStarsFlyTheCloseButtonAndTheBackKeyAreRefused) {
    world().clock().SetLocal(engine::MakeTicks(2026, 12, 10, 10));
    RunOffer(EVENT_PACKAGE_ID::ID_05);
    struct Case {
        const char* tag;
        std::function<UIPopupBase*()> open;
        K kind;
        const char* close;
    };
    for (const auto& [tag, open, kind, close] : std::initializer_list<Case>{
             {UIPopupSupersale::kTag, [&] { return OpenSuperSale(5); }, K::EVENTPACKAGE_05, "ui_bg/Close"},
             {UIPopupChristmassale::kTag, [&] { return OpenChristmasSale(); }, K::CHRISTMAS_OZ, "ui_bg/Close"},
         }) {
        SCOPED_TRACE(tag);
        auto* sale = dynamic_cast<UIPopupSaleBase*>(open());
        ASSERT_NE(sale, nullptr);
        world().RunSeconds(0.5f);
        dynamic_cast<IInappPopupView*>(sale)->PurchaseComplete(item().star + 1, kind);
        ASSERT_TRUE(sale->Flying());
        ASSERT_TRUE(TapObject(sale, close, 1));
        world().Back();
        const engine::Ref<UIPopupSaleBase> held(sale);
        world().RunFrames(8);
        ASSERT_NE(held.Get(), nullptr) << "still open while stars fly";
        EXPECT_TRUE(sale->Flying());
        EXPECT_EQ(UIPopupBase::GetPopupTagName(tag), sale);
        EXPECT_FALSE(sale->IsPopupTweening()) << "not closing while stars fly";
        EXPECT_TRUE(Gone(tag)) << "the fly-in closes it";
    }
}

// The Christmas sale hides the package of a deck already owned; the Oz package alone moves to the middle of a
// half-height background.
TEST_F(OfferPopupTest, TheChristmasLayoutFollowsTheDecksOwned) {
    world().clock().SetLocal(engine::MakeTicks(2026, 12, 10, 10));
    std::vector<int>& decks = *item().cardOwnDeck;
    struct Case {
        int owned;  // 0: neither
        bool oz, alice;
        int bgHeight;
    };
    for (const auto& [owned, oz, alice, bgHeight] : std::initializer_list<Case>{
             {0, true, true, 880},
             {UIPopupChristmassale::kOzDeck, false, true, 540},
             {UIPopupChristmassale::kAliceDeck, true, false, 540},
         }) {
        SCOPED_TRACE(owned);
        const std::vector<int> before = decks;
        if (owned) decks.push_back(owned);
        UIPopupChristmassale* sale = OpenChristmasSale();
        ASSERT_NE(sale, nullptr);
        world().RunFrames(3);
        EXPECT_EQ(Shown(sale, "Item1"), oz);
        EXPECT_EQ(Shown(sale, "Item2"), alice);
        if (owned == UIPopupChristmassale::kOzDeck)
            EXPECT_EQ(sale->transform().Find("Item2")->localPosition(), UIPopupChristmassale::onePos);
        auto* bg = sale->transform().Find("ui_bg")->gameObject().GetComponent<engine::UIWidget>();
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->height(), bgHeight);
        EXPECT_EQ(Text(sale, "Item1/PriceBtn/FinalPrice"), "$4.99") << "no store: the template's price";
        if (owned == 0) {
            world().RunFrames(30);
            test::SaveScreenshot(world(), "christmassale.png");
            EXPECT_LT(test::TakeScreenPicture(world()).LargestColourShare(), 0.8f);
        }
        sale->OnClickClose();
        ASSERT_TRUE(Gone(UIPopupChristmassale::kTag));
        decks = before;
    }
}

// The countdown to the theme's end reads whole days from one day on, else hours, minutes and seconds; the popup
// closes when the theme is over, and opens closed when no event theme runs.
TEST_F(OfferPopupTest, TheChristmasCountdownRunsToTheThemesEnd) {
    world().clock().SetLocal(engine::MakeTicks(2027, 1, 6, 12));
    UIPopupChristmassale* sale = OpenChristmasSale();
    ASSERT_NE(sale, nullptr);
    world().RunFrames(3);
    EXPECT_EQ(Text(sale, "ui_bg/TimeBg/Label"), "D-1");
    world().clock().SetLocal(engine::MakeTicks(2027, 1, 7, 0, 54, 50));
    world().RunSeconds(1.1f);
    EXPECT_EQ(Text(sale, "ui_bg/TimeBg/Label").substr(0, 6), "23:05:");
    world().clock().SetLocal(engine::MakeTicks(2027, 1, 8, 0, 0, 1));
    EXPECT_TRUE(Gone(UIPopupChristmassale::kTag)) << "the theme is over";

    world().clock().SetLocal(engine::MakeTicks(2027, 3, 1, 10));
    OpenChristmasSale();
    EXPECT_TRUE(Gone(UIPopupChristmassale::kTag)) << "no event theme";
}

// The card and stars that fly are those of the package delivered, not of the button pressed last.
TEST_F(OfferPopupTest, TheChristmasFlyInShowsTheDeliveredPackagesCard) {
    struct Cards : IMatchWelcomeCard {
        std::vector<int> flown;
        void Fly(engine::Transform*, engine::Vector3, int cardId, std::function<void()> onLanded) override {
            flown.push_back(cardId);
            if (onLanded) onLanded();
        }
    };
    auto cards = std::make_shared<Cards>();
    stage->Neighbours().welcomeCard = cards;
    world().clock().SetLocal(engine::MakeTicks(2026, 12, 10, 10));
    UIPopupChristmassale* sale = OpenChristmasSale();
    ASSERT_NE(sale, nullptr);
    world().RunFrames(3);
    sale->OnClickOzBuy();  // cancelled in the store
    sale->OnClickAliceBuy();
    sale->OnClickOzBuy();
    EXPECT_TRUE(sale->isOz);
    EXPECT_EQ(store->bought, (std::vector<K>{K::CHRISTMAS_OZ, K::CHRISTMAS_ALICE, K::CHRISTMAS_OZ}));
    sale->PurchaseComplete(item().star + 1, K::CHRISTMAS_ALICE);
    EXPECT_EQ(cards->flown, std::vector<int>{UIPopupChristmassale::kAliceDeck});
    EXPECT_TRUE(Gone(UIPopupChristmassale::kTag));
}

}  // namespace
