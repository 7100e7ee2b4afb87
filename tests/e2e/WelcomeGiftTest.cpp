// The welcome deck through the game's input: a player without it wins a match, the lobby queue offers it, the
// button sends the deck's card flying into the bottom bar's deck shop, and the deck is owned and stored once it has
// landed, so that the next start has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Screenshot.h"
#include "WonMatch.h"
#include "data/user/UserItemData.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UITexture.h"
#include "events/welcome/UIPopupWelcome.h"
#include "framework/popups/UIPopupBase.h"

namespace {

using namespace test;
using WelcomeGiftPlay = WonMatch;

constexpr int kWelcomeDeck = StageManager::kWelcomeCardDeckId;

UIPopupWelcome* Welcome() {
    return dynamic_cast<UIPopupWelcome*>(UIPopupBase::GetPopupTagName(UIPopupWelcome::kTag));
}

TEST_F(WelcomeGiftPlay, AWonMatchOffersTheDeckWhoseCardFliesToTheDeckShopAndIsOwnedWhenItLands) {
    KillCopy landed;
    {
        GameLaunch game;
        // A player who has not taken the deck yet.
        prepare = [](AppManager& app) { std::erase(*app.UserItem()->cardOwnDeck, kWelcomeDeck); };
        PlayToResult(game);
        if (HasFatalFailure()) return;
        TestWorld& world = game.world();
        ASSERT_FALSE(AppManager::Existing()->IsOwnCard(kWelcomeDeck));
        ASSERT_TRUE(WaitForOk(world));
        ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/OkBtn"));
        ASSERT_TRUE(world.RunUntil([] { return Welcome() && Welcome()->IsCanTouch(); }, 1500))
            << "the lobby after a win offers the deck";
        world.RunFrames(20);
        WriteScreenshot(world, "welcome_gift_after_win.png");

        StageManager* stage = GameLaunch::Stage();
        const engine::Vector3 deckShop = stage->Neighbours().bottomBar->DeckShopPosition();
        ASSERT_TRUE(world.Tap(Welcome()->gameObject().Path() + "/btn_ok"));
        EXPECT_TRUE(stage->IsWelcomeCardFlying());
        engine::GameObject* card = nullptr;
        ASSERT_TRUE(world.RunUntil([&] { return (card = engine::GameObject::Find("UI Root/FlyingWelcome")); }, 30))
            << "the deck's card leaves the popup";
        auto* face = card->transform().Find("Texture")->gameObject().GetComponent<engine::UITexture>();
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->texturePath(), "CardShop/34_SHOP_F") << "it shows the won deck";
        ASSERT_TRUE(world.RunUntil([] { return !Welcome(); }, 300)) << "the popup closes behind the card";
        EXPECT_FALSE(AppManager::Existing()->IsOwnCard(kWelcomeDeck)) << "granted when the card lands, not before";

        // The card is followed to its end: it comes to rest on the deck shop's button.
        float nearest = 1e9f;
        ASSERT_TRUE(world.RunUntil(
            [&] {
                if (engine::GameObject* flying = engine::GameObject::Find("UI Root/FlyingWelcome")) {
                    const engine::Vector3 at = flying->transform().position();
                    nearest = std::min(nearest, std::hypot(at.x - deckShop.x, at.y - deckShop.y));
                }
                return !stage->IsWelcomeCardFlying();
            },
            900));
        EXPECT_LT(nearest, 0.01f) << "the card lands on the deck shop";
        EXPECT_EQ(engine::GameObject::Find("UI Root/FlyingWelcome"), nullptr) << "and is gone once landed";
        EXPECT_TRUE(AppManager::Existing()->IsOwnCard(kWelcomeDeck));
        landed.Take(world.prefsPath());
        ASSERT_NE(game.RunUntilStartTap(), nullptr) << "the queue goes on to the start tap";
    }
    // The next start has the deck.
    GameLaunch again;
    landed.Restore(again.world().prefsPath());
    again.Launch();
    ASSERT_TRUE(
        again.world().RunUntil([] { return AppManager::Existing() && AppManager::Existing()->UserItem(); }, 300));
    EXPECT_TRUE(AppManager::Existing()->IsOwnCard(kWelcomeDeck));
}

}  // namespace
