// The deck carousel: its card sizes across the centre band, opening on a deck from the list by a tap, the free
// deck of a sibling product granted as confirmed, a deck the shop does not list, and the blue-star ability row.
#include "Screenshot.h"
#include "ShopFixture.h"
#include "data/tables/ExportSkinRecords.h"
#include "engine/objects/World.h"
#include "platform/AddressOpener.h"
#include "shop/CDetailCardDeck.h"
#include "shop/ShopSkinItems.h"

namespace {

// The expected looks fall on a straight line over the distance from the centre, the same on both
// sides: at 0.25, half of the 0.5 band, the front width is (214 + 150) / 2 = 182 and the
// brightness (1 + 0.6) / 2 = 0.8. From 0.5 outwards the smallest look holds, so -0.9 expects the
// same numbers as 0.5.
TEST(ShopCarouselLook, SizesAndBrightnessAcrossTheCentreBand) {
    struct Case {
        float x;
        Dimension front, touch;
        float brightness;
    };
    for (const Case& c : std::initializer_list<Case>{
             {0, {214, 294}, {306, 380}, 1.f},
             {0.25f, {182, 250}, {203, 240}, 0.8f},
             {-0.25f, {182, 250}, {203, 240}, 0.8f},
             {0.5f, {150, 206}, {100, 100}, 0.6f},
             {-0.9f, {150, 206}, {100, 100}, 0.6f},
         }) {
        const DetailCardLook look = DetailLookAt(c.x);
        EXPECT_EQ(look.front.x, c.front.x) << c.x;
        EXPECT_EQ(look.front.y, c.front.y) << c.x;
        EXPECT_EQ(look.touch.x, c.touch.x) << c.x;
        EXPECT_EQ(look.touch.y, c.touch.y) << c.x;
        EXPECT_FLOAT_EQ(look.brightness, c.brightness) << c.x;
        // The edges do not belong to the band: 0.5 itself must answer false.
        EXPECT_EQ(look.inBand, c.x > -0.5f && c.x < 0.5f) << c.x;
    }
}

class ShopCarousel : public test::ShopTest {
protected:
    // Gives null as soon as one step fails, so a caller asserts on the result before it goes on.
    // The deck tab is tapped only when the shop opened on another one.
    UIPopupShop* OpenDecks() {
        if (!world().Tap("UI Root/BotPanel/LobbyIcons/CardDeckShop")) return nullptr;
        if (!world().RunUntil([] { return Shop() && Shop()->IsCanTouch(); }, 120)) return nullptr;
        UIPopupShop* shop = Shop();
        if (UIPopupShop::ShopKind() != SHOP_KIND::CARD && !world().Tap(PathIn(shop, "Bg/CardBtnObj/CardBtn")))
            return nullptr;
        world().RunFrames(10);
        return shop;
    }
    CCardDeck* DeckItem(int sid) {
        for (CCardDeck* item : engine::World::Current().FindObjectsOfType<CCardDeck>())
            if (item->Data() && item->Data()->sid == sid) return item;
        return nullptr;
    }
    // Both conditions are needed: with the scroll over but no card centred, Centred would answer
    // -1, which also differs from the deck a test expects to have left.
    bool Settled(UIPopupShop* shop) {
        return world().RunUntil([shop] { return shop->DetailScrollComplete() && shop->DetailCard(); }, 300);
    }
    int Centred(UIPopupShop* shop) { return shop->DetailCard() ? shop->DetailCard()->Data()->sid : -1; }
};

TEST_F(ShopCarousel, AFreeDeckIsGrantedAsConfirmedWhereverTheCarouselMovesMeanwhile) {
    auto opener = std::make_shared<platform::FakeAddressOpener>();
    // The fake has to stand in before the grant, since confirming the deck opens the address
    // checked below.
    platform::AddressOpener::SetCurrent(opener);
    UIPopupShop* shop = OpenDecks();
    ASSERT_NE(shop, nullptr);
    CCardDeck* deck = DeckItem(2);
    ASSERT_NE(deck, nullptr);
    ASSERT_EQ(deck->State(), shop_rules::SkinButton::FREE);
    ASSERT_TRUE(world().Tap(deck->gameObject().Path() + "/Card")) << "the card picture opens the carousel";
    ASSERT_TRUE(Settled(shop));
    EXPECT_TRUE(shop->IsDetailOpen());
    EXPECT_EQ(Centred(shop), 2);
    EXPECT_EQ(Text(shop, "Bg/CardDeckShop/DetailObj/DetailBtnUiPanel/Btn/Own/Label"), data().GetGameText("use"));
    world().RunFrames(60);  // the spring comes to rest
    test::SaveScreenshot(world(), "shop_carousel.png");

    const int stars = item().star;
    ASSERT_TRUE(world().Tap(PathIn(shop, "Bg/CardDeckShop/DetailObj/DetailBtnUiPanel/Btn")));
    world().RunFrames(20);
    UIPopupBase* box = UIPopupBase::CurrentPopup();
    ASSERT_NE(box, shop);
    EXPECT_EQ(box->PopupText().value_or(""), data().GetGameText("corvellumcard"));
    // The carousel moves on before the OK.
    shop->OnClickDetailRight();
    ASSERT_TRUE(Settled(shop));
    ASSERT_NE(Centred(shop), 2);
    // Kept before the OK, so that the grant can be checked against the deck that was centred at
    // that moment.
    const int moved = Centred(shop);
    ASSERT_TRUE(TapObject(box, "btn_ok"));
    world().RunFrames(5);
    EXPECT_TRUE(app().IsOwnCard(2)) << "the confirmed deck";
    EXPECT_FALSE(app().IsOwnCard(moved)) << "not the one centred at the grant";
    EXPECT_EQ(item().star, stars);
    // Comparing the whole list proves a single opening: none or two would fail just as a wrong
    // address does.
    EXPECT_EQ(opener->opened, std::vector<std::string>{app()._corvellumUrl});

    EXPECT_TRUE(shop->OnKeyBack()) << "the back key closes the carousel first";
    EXPECT_FALSE(shop->IsDetailOpen());
    EXPECT_TRUE(Shop() != nullptr);
    // The current opener is static state, so it is cleared for the tests that follow.
    platform::AddressOpener::SetCurrent(nullptr);
}

TEST_F(ShopCarousel, AnUnlistedDeckOpensOnTheFirstAndABlueStarDeckShowsItsBonus) {
    UIPopupShop* shop = OpenDecks();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->GetUserViewCardIndex(33), -1) << "a hidden deck the shop does not list";
    shop->OnClickDetail(33);
    ASSERT_TRUE(Settled(shop));
    // A deck with index -1 falls back to the front of the list.
    EXPECT_EQ(shop->FocusIndex(), 0);
    EXPECT_EQ(Centred(shop), shop->UserViewCardList().front()->sid);
    EXPECT_EQ(shop->OnGetItemCountDetail(), int(shop->UserViewCardList().size()));

    // At rest the centred card has its full brightness and each other card the brightness of where it stands.
    world().RunFrames(60);
    int dimmed = 0;
    for (CDetailCardDeck* card : engine::World::Current().FindObjectsOfType<CDetailCardDeck>()) {
        if (!card->gameObject().activeInHierarchy()) continue;
        const engine::Color tint = card->CurrentColor();
        const float x = card->transform().position().x;
        if (card == shop->DetailCard()) {
            // Brightness falls by 0.4 over 0.5 units of x, so a tolerance of 0.02 lets the resting
            // card stand about 0.025 off the centre.
            EXPECT_NEAR(tint.r, 1, 0.02);
        } else {
            EXPECT_NEAR(tint.r, DetailLookAt(x).brightness, 1e-4) << x;
            // Below 0.9 means more than 0.125 from the centre, so no second card may stand in the
            // middle.
            EXPECT_LT(tint.r, 0.9f) << x;
            ++dimmed;
        }
        EXPECT_FLOAT_EQ(tint.a, 1);
    }
    // Without a side card on show the loop would have checked no dimming at all.
    EXPECT_GT(dimmed, 0);

    // A blue-star deck's row says what it brings, not what the deck before it showed.
    ExportCardDeck& blue = *data().GetCardDeckData(33);
    ASSERT_EQ(blue.kind, CARD_EFFECT_KIND::BLUESTAR);
    // Deck 3 fills the row first, so that a value left over from it would show in the checks
    // below.
    shop->SetAbilityInfo(*data().GetCardDeckData(3));
    shop->SetAbilityInfo(blue);
    const std::string row = "Bg/CardDeckShop/DetailObj/DetailBtnUiPanel/AbilityObj/";
    EXPECT_EQ(Text(shop, row + "AbilityName"), data().GetGameText("abilitybluestar"));
    EXPECT_EQ(Text(shop, row + "AbilityValue"), "+" + std::to_string(blue.effect));
    shop->OnClickDetailClose();
    EXPECT_FALSE(shop->IsDetailOpen());
}

}  // namespace
