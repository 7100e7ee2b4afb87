// A purchase through the sandbox store as the player makes it once the buy entry is called: the confirmation's OK,
// the sandbox's dialog (which says it takes no payment) and its Complete, the notice and the grant.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "GameLaunch.h"
#include "InappTestSupport.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "framework/core/Culture.h"
#include "platform/Reachability.h"
#include "platform/SandboxStore.h"
#include "shop/InappTexts.h"
#include "shop/UIPopupSandboxStore.h"

namespace {

namespace fs = std::filesystem;

TEST(InappSandboxPurchaseTest, BuyingHintsThroughTheSandboxGrantsThemAndSaysNoPaymentIsTaken) {
    test::GameLaunch game;
    const fs::path ledger = fs::path(game.world().dataDir()) / "store_sandbox.json";
    auto sandbox = std::make_shared<platform::SandboxStore>(ledger);
    platform::Store::SetCurrent(sandbox);
    platform::Reachability::SetCurrent(std::make_shared<platform::FakeReachability>());
    game.LaunchReturningPlayer();
    // The lobby's queue is done and the store's product list has arrived.
    ASSERT_NE(game.RunUntilStartTap(), nullptr);
    InappManager* inapp = InappManager::Existing();
    ASSERT_TRUE(inapp && inapp->IsInitialized());
    // Every price the sandbox shows says it is a test price.
    EXPECT_EQ(inapp->PriceText(PURCHASE_KIND::HINT25), "$3.99 (test, no payment)");
    UIPopupBase::Clear();
    test::TestWorld& world = game.world();
    const int hints = test::Holdings::Now().hint;

    inapp->InappPurchase(PURCHASE_KIND::HINT25);
    const std::string ok = "UI Root/ui_popup_base/ui_popup_common/btn_ok";
    ASSERT_TRUE(test::RunUntilTopPopupOpen(world, "ui_popup_common"));
    ASSERT_TRUE(world.Tap(ok));
    ASSERT_TRUE(test::RunUntilTopPopupOpen(world, UIPopupSandboxStore::kTag));
    const std::string text = test::TopPopupText();
    EXPECT_NE(text.find(InappText("sandbox_info").substr(0, 20)), std::string::npos) << text;
    EXPECT_NE(text.find("$3.99 (test, no payment)"), std::string::npos) << text;
    test::SaveScreenshot(world, "sandbox_purchase.png");
    const test::ScreenPicture picture = test::TakeScreenPicture(world);
    EXPECT_LT(picture.LargestColourShare(), 0.9f) << "the dialog draws over the lobby";

    ASSERT_TRUE(world.Tap("UI Root/ui_popup_base/ui_popup_sandbox_store/btn_complete"));
    ASSERT_TRUE(test::RunUntilTopPopupOpen(world, "ui_popup_common"));
    EXPECT_EQ(test::TopPopupText(), Format::Text(InappText("addhint"), {"25"}));
    EXPECT_EQ(test::Holdings::Now().hint, hints + 25);
    ASSERT_TRUE(world.Tap(ok));
    ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::CurrentPopup() == nullptr; }));
    EXPECT_EQ(inapp->_kind, PURCHASE_KIND::NONE);
    EXPECT_TRUE(sandbox->Ledger().empty()) << "the consumed purchase is finished";
    platform::Reachability::SetCurrent(nullptr);
}

// The dialog gone without an answer (the popups cleared by a restart) cancels: the player can buy again.
TEST(InappSandboxPurchaseTest, ADialogDestroyedUnansweredCancelsThePurchase) {
    test::GameLaunch game;
    auto sandbox = std::make_shared<platform::SandboxStore>(fs::path(game.world().dataDir()) / "store_sandbox.json");
    platform::Store::SetCurrent(sandbox);
    game.LaunchReturningPlayer();
    ASSERT_NE(game.RunUntilStartTap(), nullptr);
    InappManager* inapp = InappManager::Existing();
    ASSERT_NE(inapp, nullptr);
    UIPopupBase::Clear();
    inapp->_kind = PURCHASE_KIND::UNDO5;  // as the confirmation's OK leaves it
    ASSERT_TRUE(sandbox->Purchase("vl_undo5"));
    ASSERT_TRUE(test::RunUntilTopPopupOpen(game.world(), UIPopupSandboxStore::kTag));
    UIPopupBase::Clear();
    game.world().RunFrames(3);
    EXPECT_FALSE(sandbox->OpenRequest().has_value());
    EXPECT_EQ(inapp->_kind, PURCHASE_KIND::NONE);
    EXPECT_TRUE(sandbox->Ledger().empty());
}

}  // namespace
