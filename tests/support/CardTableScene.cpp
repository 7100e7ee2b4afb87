/*
 * Sets up a card table for tests without a whole match: the player's saved progress is moved on,
 * the scene is built into a running world, and a deal fixed by its seed is loaded into the
 * resulting CardManager.
 */
#include "CardTableScene.h"

#include <gtest/gtest.h>

#include <string>

#include "DealText.h"
#include "TestWorld.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"

namespace test {

void PastTheFirstDeals(AppManager& app) {
    app.UserPlay()->tutorialIndex = 1;
    app.UserPlay()->newbie_one = app.UserPlay()->newbie_three = 100;
}

CardManager* BuildCardTable(TestWorld& world) {
    auto tmpl = engine::Resources::LoadTemplate("Scenes/CardTable");
    EXPECT_TRUE(tmpl) << "the card table scene loads";
    if (!tmpl) return nullptr;
    // Each root is built inactive and switched on only when its whole subtree exists.
    for (const auto& node : tmpl->root().children)
        engine::Template::BuildInactive(node, tmpl->source())->SetActive(true);
    world.RunFrames(2);
    CardManager* cards = CardManager::Instance();
    EXPECT_NE(cards, nullptr) << "the scene has its card table";
    return cards;
}

void LoadSeededDeal(CardManager& cards, std::uint64_t seed) {
    const std::string deal = test_deals::DealText(test_deals::SeededDeal(seed));
    // One text fills all three deal arguments.
    cards.LoadCompleteDeckTexts(deal, 1, deal, 1, deal);
}

}  // namespace test
