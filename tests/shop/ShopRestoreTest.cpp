// The shop's restore button, as the player taps it: a build without a store says so; the test store delivers the
// once-only products bought on an earlier install again, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "GameLaunch.h"
#include "InappTestSupport.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Settings.h"
#include "platform/OutsideServices.h"
#include "platform/SandboxStore.h"
#include "shop/InappTexts.h"
#include "shop/UIPopupShop.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kItemShop = "UI Root/BotPanel/LobbyIcons/ItemShop";

UIPopupShop* Shop() {
    return dynamic_cast<UIPopupShop*>(UIPopupBase::GetPopupTagName(UIPopupShop::kTag));
}

std::string ShopPath(const std::string& part) {
    return Shop() ? Shop()->gameObject().Path() + "/" + part : "(no shop)";
}

bool RestoreShown() {
    engine::Transform* button = Shop() ? Shop()->transform().Find("Bg/RestoreBtn") : nullptr;
    return button && button->gameObject().activeInHierarchy();
}

// A returning player in the lobby with the store the settings name, the shop opened by its lobby button.
void OpenShop(test::GameLaunch& game, const std::string& store) {
    test::TestWorld& world = game.world();
    engine::Settings::Set("services.store", store);
    platform::ChooseOutsideServices(world.dataDir());
    game.LaunchReturningPlayer();
    ASSERT_NE(game.RunUntilStartTap(), nullptr);
    world.RunFrames(10);
    ASSERT_TRUE(world.Tap(kItemShop));
    ASSERT_TRUE(test::RunUntilTopPopupOpen(world, UIPopupShop::kTag));
}

// The restore button, then the notice it ends with: its text, after which its OK is tapped.
std::string TapRestore(test::TestWorld& world) {
    if (!world.Tap(ShopPath("Bg/RestoreBtn"))) return "(no restore button)";
    if (!test::RunUntilTopPopupOpen(world, "ui_popup_common")) return "(no notice)";
    return test::TopPopupText();
}

// The notice's OK, then until whatever it sent flying has landed (the shop's buttons wait for that).
bool TapNoticeOk(test::TestWorld& world) {
    return world.Tap(test::TopPopupPath("btn_ok")) && world.RunUntil(
                                                          [] {
                                                              UIPopupShop* shop = Shop();
                                                              return UIPopupBase::CurrentPopup() == shop &&
                                                                     shop->FlyingCount() == 0 && shop->isKeyBackUsed;
                                                          },
                                                          300);
}

TEST(ShopRestore, TheButtonStandsOnTheStoreTabsOnly) {
    test::GameLaunch game;
    ASSERT_NO_FATAL_FAILURE(OpenShop(game, "none"));
    test::TestWorld& world = game.world();
    struct Case {
        const char* tab;
        bool shown;
    };
    for (const Case c : {Case{"Bg/ItemBtnObj/ItemBtn", true}, Case{"Bg/CardBtnObj/CardBtn", false},
                         Case{"Bg/BgBtnObj/BgBtn", false}, Case{"Bg/PackageBtnObj/PackageBtn", true}}) {
        ASSERT_TRUE(world.Tap(ShopPath(c.tab))) << c.tab;
        world.RunFrames(10);
        EXPECT_EQ(RestoreShown(), c.shown) << c.tab;
    }
}

TEST(ShopRestore, WithoutAStoreTheRestoreSaysThereIsNone) {
    test::GameLaunch game;
    ASSERT_NO_FATAL_FAILURE(OpenShop(game, "none"));
    EXPECT_EQ(TapRestore(game.world()), InappText(InappManager::kNoStoreKey));
    EXPECT_TRUE(TapNoticeOk(game.world()));
    EXPECT_FALSE(InappManager::Existing()->_isRestore);
}

TEST(ShopRestore, TheTestStoreDeliversAnEarlierInstallsPackageOnce) {
    // An earlier install bought the Looking-Glass package; only the test store's ledger outlives it.
    std::string ledger;
    {
        test::GameLaunch game;
        ASSERT_NO_FATAL_FAILURE(OpenShop(game, "sandbox"));
        platform::SandboxStore* sandbox = platform::Store::Current().Sandbox();
        ASSERT_NE(sandbox, nullptr);
        ASSERT_TRUE(sandbox->Purchase("vl_package1"));
        ASSERT_TRUE(sandbox->Answer(platform::SandboxAnswer::Complete));
        ASSERT_TRUE(game.world().RunUntil([] { return test::Holdings::Now().deck12; }, 60));
        std::ifstream in(fs::path(game.world().dataDir()) / "store_sandbox.json", std::ios::binary);
        ledger.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    std::ofstream(fs::path(world.dataDir()) / "store_sandbox.json", std::ios::binary) << ledger;
    ASSERT_NO_FATAL_FAILURE(OpenShop(game, "sandbox"));
    const test::Holdings before = test::Holdings::Now();
    ASSERT_FALSE(before.deck12);
    const int bonus = FirebaseDatabaseManager::Existing()->_cardPackageBlueStar;

    EXPECT_EQ(TapRestore(world), InappText("limited01restore"));
    test::SaveScreenshot(world, "shop_restore.png");
    EXPECT_LT(test::TakeScreenPicture(world).LargestColourShare(), 0.8f) << "the notice draws over the shop";
    ASSERT_TRUE(TapNoticeOk(world));
    const test::Holdings restored = test::Holdings::Now();
    EXPECT_TRUE(restored.deck12 && restored.table7);
    EXPECT_EQ(restored.blueStar, before.blueStar + bonus);

    // Asked again, the store delivers it again; the game has it already and says there is nothing more.
    EXPECT_EQ(TapRestore(world), InappText(InappManager::kNothingRestoredKey));
    ASSERT_TRUE(TapNoticeOk(world));
    EXPECT_EQ(test::Holdings::Now(), restored);
}

}  // namespace
