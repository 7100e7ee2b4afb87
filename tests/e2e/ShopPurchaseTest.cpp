// The shop as a player uses it, by taps on the shipped screens: hints bought through the test store the settings
// choose, granted once across a kill; a deck bought with stars and equipped, on the next match's cards; too few
// stars leading to the items; and a build without a store saying so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "GameLaunch.h"
#include "WonMatch.h"
#include "cards/CCard.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserItemData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/system/Settings.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "platform/OutsideServices.h"
#include "platform/SandboxStore.h"
#include "platform/Store.h"
#include "shop/InappManager.h"
#include "shop/InappTestSupport.h"
#include "shop/InappTexts.h"
#include "shop/ShopRules.h"
#include "shop/ShopSkinItems.h"
#include "shop/UIPopupPurchase.h"
#include "shop/UIPopupSandboxStore.h"
#include "shop/UIPopupShop.h"

namespace {

namespace fs = std::filesystem;

// Plays the shop from the lobby by tapping scene paths, then checks both what the screen shows and
// what the player's data holds. The outside services are chosen before the launch, so the game
// starts against the store under test. A helper then brings the game to the lobby, a lobby button
// opens the shop, and further taps buy or equip. The store is wrapped so that a test can act at
// the moment a purchase is about to be finished. The shop, the player's items and the deck entries
// are looked up afresh from the running game, because popups close and launches end between steps.
constexpr const char* kItemShop = "UI Root/BotPanel/LobbyIcons/ItemShop";
constexpr const char* kDeckShop = "UI Root/BotPanel/LobbyIcons/CardDeckShop";
const std::string kGrid = "Bg/ItemShop/ItemScrollObj/ScrollView/Grid/";

// The store the settings choose, with a look at the moment the game asks it to finish a purchase: by then the
// grant is saved, and a kill there leaves a delivered purchase the store still holds.
class FinishWatch final : public platform::Store {
public:
    // Inside the initializer's parentheses the name means the parameter, which is moved into the
    // member of the same name.
    explicit FinishWatch(std::shared_ptr<platform::Store> chosen) : chosen(std::move(chosen)) {}
    void Initialize(std::vector<platform::StoreProductRequest> products,
                    std::shared_ptr<platform::StoreListener> listener) override {
        chosen->Initialize(std::move(products), std::move(listener));
    }
    bool IsStarted() const override { return chosen->IsStarted(); }
    bool IsInitialized() const override { return chosen->IsInitialized(); }
    bool Purchase(const std::string& storeId) override { return chosen->Purchase(storeId); }
    // The hook runs before the call is passed on, so whatever it copies still shows the purchase
    // as unfinished. The chosen store then finishes it as usual and its answer goes back
    // unchanged.
    bool Finish(const std::string& transactionId) override {
        // Tests that set no hook leave the function empty, and calling an empty std::function
        // would throw.
        if (beforeFinish) beforeFinish();
        return chosen->Finish(transactionId);
    }
    void Restore() override { chosen->Restore(); }
    bool IsSandbox() const override { return chosen->IsSandbox(); }
    platform::SandboxStore* Sandbox() override { return chosen->Sandbox(); }

    std::shared_ptr<platform::Store> chosen;
    std::function<void()> beforeFinish;
};

// The game's outside services as the settings choose them for this data folder, the store watched.
std::shared_ptr<FinishWatch> ChooseServices(test::TestWorld& world, const std::string& store) {
    // Both settings must be in place before the next calls, which choose the services and build
    // the store from them.
    engine::Settings::Set("services.store", store);
    engine::Settings::Set("network.reachable", "true");
    platform::ChooseOutsideServices(world.dataDir());
    auto watch = std::make_shared<FinishWatch>(platform::Store::FromSettings(world.dataDir()));
    // Set last, so the wrapper is the current store when the launch begins, and the caller holds
    // the same object to hook into.
    platform::Store::SetCurrent(watch);
    return watch;
}

// The file that holds the test store's purchases between launches. The kill test copies it out and
// writes it back as raw bytes, so it has to be the path the store itself uses in this data folder.
fs::path LedgerOf(test::TestWorld& world) {
    return fs::path(world.dataDir()) / "store_sandbox.json";
}

// Null while no popup carries the shop's tag, which is how the tests wait for the shop to close.
UIPopupShop* Shop() {
    return dynamic_cast<UIPopupShop*>(UIPopupBase::GetPopupTagName(UIPopupShop::kTag));
}

// Usable only once a launch has created the AppManager. The reference is to the live data, so a
// test that assigns stars through it changes what the running game sees.
UserItemData& Items() {
    return *AppManager::Existing()->UserItem();
}

// Needs an open shop, since the path is built from the popup's own place in the scene.
std::string ShopPath(const std::string& part) {
    return Shop()->gameObject().Path() + "/" + part;
}

// A missing shop, part or label yields a marker naming the part, so the comparison fails with a
// readable message instead of a null dereference.
std::string ShopText(const std::string& part) {
    engine::Transform* t = Shop() ? Shop()->transform().Find(part) : nullptr;
    auto* label = t ? t->gameObject().GetComponent<engine::UILabel>() : nullptr;
    return label ? label->text() : "<missing " + part + ">";
}

// The lobby's shop button, then the shop open and still.
void OpenShopByTap(test::TestWorld& world, const char* button) {
    ASSERT_TRUE(world.Tap(button));
    ASSERT_TRUE(test::RunUntilTopPopupOpen(world, UIPopupShop::kTag));
}

void TapShop(test::TestWorld& world, const std::string& part) {
    ASSERT_TRUE(world.Tap(ShopPath(part)));
    // Gives the shop a few frames to react before the next tap looks for its target.
    world.RunFrames(10);
}

// The shop's buy button of the 25 hints, then the confirmation's OK.
void TapBuyHints25(test::TestWorld& world) {
    TapShop(world, "Bg/ItemBtnObj/ItemBtn");
    // A failed ASSERT inside TapShop leaves only TapShop, so the failure has to be checked here to
    // keep this helper from tapping on.
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(world.Tap(ShopPath(kGrid + "Hint/Button2")));
    ASSERT_TRUE(test::RunUntilTopPopupOpen(world, "ui_popup_common"));
    // The confirmation, the grant notice and the no-store notice all use the same common popup
    // tag. Only the text tells which one is open.
    EXPECT_EQ(test::TopPopupText(), InappText(InappManager::kPurchaseCheckKey));
    ASSERT_TRUE(world.Tap(test::TopPopupPath("btn_ok")));
}

// The list item that shows the deck now, or null.
CCardDeck* DeckItem(int sid) {
    // Matches by the data an item holds at this moment and skips inactive ones, so callers search
    // again after a purchase instead of keeping an old pointer.
    for (CCardDeck* item : engine::World::Current().FindObjectsOfType<CCardDeck>())
        if (item->Data() && item->Data()->sid == sid && item->gameObject().activeInHierarchy()) return item;
    return nullptr;
}

// A returning player in the lobby, its queue done and the store's answer in.
StageManager* ToLobby(test::GameLaunch& game) {
    game.LaunchReturningPlayer();
    StageManager* stage = game.RunUntilStartTap();
    // The extra frames run only when the lobby was reached. A null stage goes back to the caller,
    // which asserts on it.
    if (stage) game.world().RunFrames(10);
    return stage;
}

// Two launches share one purchase. The copies and the starting count are declared outside the
// inner block, because they must outlive the first game, which is destroyed at the block's end
// before the second one is built.
TEST(ShopPurchase, HintsBoughtThroughTheTestStoreLandOnTheirCounterAndAKillGrantsThemOnce) {
    test::KillCopy prefs;
    std::string ledger;
    int hintsBefore = 0;
    {
        test::GameLaunch game;
        test::TestWorld& world = game.world();
        auto store = ChooseServices(world, "sandbox");
        ASSERT_TRUE(store->IsSandbox()) << "the setting chooses the test store";
        ASSERT_NE(ToLobby(game), nullptr);
        hintsBefore = Items().hint;
        store->beforeFinish = [&] {
            // Only the first finish is copied. A later one would replace the state of the kill
            // with a newer one.
            if (prefs.taken) return;
            prefs.Take(world.prefsPath());
            // The ledger is read at the same moment as the preferences. Together they form the
            // state a kill leaves: the preferences already hold the 25 hints, while the store
            // still lists the purchase.
            std::ifstream in(LedgerOf(world), std::ios::binary);
            ledger.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        };

        OpenShopByTap(world, kItemShop);
        ASSERT_NO_FATAL_FAILURE(TapBuyHints25(world));
        ASSERT_TRUE(test::RunUntilTopPopupOpen(world, UIPopupSandboxStore::kTag));
        ASSERT_TRUE(world.Tap(test::TopPopupPath("btn_complete")));
        ASSERT_TRUE(test::RunUntilTopPopupOpen(world, "ui_popup_common"));
        EXPECT_EQ(test::TopPopupText(), Format::Text(InappText("addhint"), {"25"}));
        // Without this copy the second half would have no kill to restore, so the test stops here
        // if the finish was never asked for.
        ASSERT_TRUE(prefs.taken) << "the grant was saved and the store asked to finish it";
        ASSERT_TRUE(world.Tap(test::TopPopupPath("btn_ok")));
        // The start of the flight is awaited first. Waiting only for a count of zero could succeed
        // before any icon had taken off.
        ASSERT_TRUE(world.RunUntil([] { return Shop() && Shop()->FlyingCount() > 0; }, 60)) << "an icon flies";
        ASSERT_TRUE(world.RunUntil([] { return Shop()->FlyingCount() == 0 && Shop()->isKeyBackUsed; }, 300));
        EXPECT_EQ(ShopText("Bg/BotItemPos/Hint/Label"), std::to_string(hintsBefore + 25)) << "when the icon lands";
        // The label above is what the player reads, and this is the stored count behind it. Both
        // must have moved by the same 25.
        EXPECT_EQ(Items().hint, hintsBefore + 25);
    }
    // The kill came between the grant's save and the store's finish: the restart finds the purchase delivered
    // again and grants nothing more.
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    prefs.Restore(world.prefsPath());
    // The temporary stream is closed at the end of this statement, so the whole ledger is on disk
    // before the store is built from the data folder on the next line.
    std::ofstream(LedgerOf(world), std::ios::binary) << ledger;
    auto store = ChooseServices(world, "sandbox");
    ASSERT_NE(ToLobby(game), nullptr);
    // If the player had 10 hints, the restored preferences hold 35. The store hands over the
    // unfinished purchase again, and a second grant would make it 60.
    EXPECT_EQ(Items().hint, hintsBefore + 25) << "25 more, not 50";
    platform::SandboxStore* sandbox = store->Sandbox();
    ASSERT_NE(sandbox, nullptr);
    EXPECT_TRUE(sandbox->Ledger().empty()) << "the redelivered purchase is finished";
    EXPECT_EQ(UIPopupBase::CurrentPopup(), nullptr) << "no second notice";
}

TEST(ShopPurchase, ADeckBoughtWithStarsAndEquippedDealsTheNextMatch) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    ChooseServices(world, "none");
    StageManager* stage = ToLobby(game);
    ASSERT_NE(stage, nullptr);
    const int sid = 3;
    const int cost = DataManager::Existing()->GetCardDeckData(sid)->cost;
    // Seven stars over the price leave a remainder that is neither zero nor the starting sum, so
    // the later check shows that exactly the price was taken.
    Items().star = cost + 7;

    OpenShopByTap(world, kDeckShop);
    TapShop(world, "Bg/CardBtnObj/CardBtn");
    CCardDeck* deck = DeckItem(sid);
    ASSERT_NE(deck, nullptr);
    // The same button buys or equips depending on this state, so the state is checked before each
    // tap to know what the tap will do.
    ASSERT_EQ(deck->State(), shop_rules::SkinButton::PRICE);
    ASSERT_TRUE(world.Tap(deck->gameObject().Path() + "/Btn"));
    ASSERT_TRUE(test::RunUntilTopPopupOpen(world, UIPopupPurchase::kTag));
    ASSERT_TRUE(world.Tap(test::TopPopupPath("btn_yes")));
    ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::CurrentPopup() == Shop(); }, 120));
    world.RunFrames(10);
    EXPECT_TRUE(AppManager::Existing()->IsOwnCard(sid));
    EXPECT_EQ(Items().star, 7);
    // Searched again because the list may show the deck through another item after the purchase.
    deck = DeckItem(sid);
    ASSERT_NE(deck, nullptr);
    ASSERT_EQ(deck->State(), shop_rules::SkinButton::USE);
    ASSERT_TRUE(world.Tap(deck->gameObject().Path() + "/Btn"));
    world.RunFrames(10);
    EXPECT_EQ(Items().currentCardDeck, sid);
    TapShop(world, "CloseBtn");
    ASSERT_TRUE(world.RunUntil([] { return Shop() == nullptr; }, 120));

    // Both conditions are needed: the stage must be able to start, and the prompt must already
    // take touches, or the tap would be lost.
    ASSERT_TRUE(world.RunUntil([&] { return stage->CanStart() && test::GameLaunch::StartPromptTakesTouches(); }, 600));
    ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
    CardManager* cards = stage->Cards();
    ASSERT_TRUE(world.RunUntil([&] { return test::GameLaunch::Dealt(stage, cards); }, 1500));
    const auto dealt = engine::World::Current().FindObjectsOfType<CCard>();
    // With no cards found the final comparison would be 0 with 0 and pass without having checked
    // anything.
    ASSERT_FALSE(dealt.empty());
    int onDeck = 0;
    for (CCard* card : dealt) {
        engine::Transform* sprite = card->transform().Find("PressTr/Card/Sprite");
        auto* spr = sprite ? sprite->gameObject().GetComponent<engine::UISprite>() : nullptr;
        // A card without the sprite is not counted either, so it makes the count fall short. For
        // deck 3 the expected atlas is "Cards/3".
        if (spr && spr->atlasName() == "Cards/" + std::to_string(sid)) ++onDeck;
    }
    EXPECT_EQ(onDeck, int(dealt.size())) << "every card wears the equipped deck";
}

TEST(ShopPurchase, TooFewStarsForADeckLeadToTheItems) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    ChooseServices(world, "none");
    ASSERT_NE(ToLobby(game), nullptr);
    const int sid = 3;
    const int cost = DataManager::Existing()->GetCardDeckData(sid)->cost;
    // Two stars short, so the notice is expected to name the missing 2.
    Items().star = cost - 2;

    OpenShopByTap(world, kDeckShop);
    TapShop(world, "Bg/CardBtnObj/CardBtn");
    CCardDeck* deck = DeckItem(sid);
    ASSERT_NE(deck, nullptr);
    ASSERT_TRUE(world.Tap(deck->gameObject().Path() + "/Btn"));
    ASSERT_TRUE(test::RunUntilTopPopupOpen(world, "ui_popup_common"));
    EXPECT_NE(test::TopPopupText().find('2'), std::string::npos) << test::TopPopupText();
    ASSERT_TRUE(world.Tap(test::TopPopupPath("btn_ok")));
    ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::CurrentPopup() == Shop(); }, 120));
    world.RunFrames(10);
    // OK on the notice has to bring the player to the item page of the same shop, both in the
    // shop's own state and in what is visible. The deck stays unowned and the stars untouched.
    EXPECT_EQ(UIPopupShop::ShopKind(), SHOP_KIND::ITEM);
    engine::Transform* items = Shop()->transform().Find("Bg/ItemShop");
    EXPECT_TRUE(items && items->gameObject().activeInHierarchy());
    EXPECT_FALSE(AppManager::Existing()->IsOwnCard(sid));
    EXPECT_EQ(Items().star, cost - 2);
}

TEST(ShopPurchase, WithoutAStoreTheBuyEndsWithTheNoStoreNotice) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    ChooseServices(world, "none");
    ASSERT_NE(ToLobby(game), nullptr);
    const int hints = Items().hint;

    OpenShopByTap(world, kItemShop);
    ASSERT_NO_FATAL_FAILURE(TapBuyHints25(world));
    ASSERT_TRUE(test::RunUntilTopPopupOpen(world, "ui_popup_common"));
    EXPECT_EQ(test::TopPopupText(), InappText(InappManager::kNoStoreKey));
    ASSERT_TRUE(world.Tap(test::TopPopupPath("btn_ok")));
    ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::CurrentPopup() == Shop(); }, 120));
    EXPECT_EQ(Items().hint, hints);
    // The purchase was confirmed before the missing store was noticed, so its pending state must
    // have been cleared again.
    EXPECT_EQ(InappManager::Existing()->_kind, PURCHASE_KIND::NONE) << "nothing is pending";
    EXPECT_FALSE(InappManager::Existing()->IsPurchaseInFlight());
}

}  // namespace
