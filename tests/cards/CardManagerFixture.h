#pragma once
#include <gtest/gtest.h>

#include <string>

#include "CardTableScene.h"
#include "DealText.h"
#include "TestWorld.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "engine/system/Log.h"

namespace test {

// A headless world and a player past the first deals with five of every item, for the card manager without its
// scene; each test's SetUp makes the card manager when its options are set.
class CardManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        app = AppManager::Instance();
        ASSERT_NE(app, nullptr);
        ASSERT_NE(app->UserPlay(), nullptr);
        PastTheFirstDeals(*app);
        app->UserItem()->undo = app->UserItem()->hint = app->UserItem()->magic = app->UserItem()->shuffle = 5;
    }
    void TearDown() override { engine::Log::SetQuiet(false); }

    // The text as the deal file of both modes, numbered 7 for one-card draw and 9 for three-card draw, beside the
    // tutorial's own deal.
    void LoadDeals(const std::string& text) {
        cards->LoadCompleteDeckTexts(text, 7, text, 9, test_deals::DealText(test_deals::SeededDeal(99)));
    }

    // One-card draw on the seeded deals 1 to count, the card manager made for them.
    void OneCardDrawOnSeededDeals(int count) {
        app->UserOption()->game_mode = GameMode::One;
        cards = CardManager::Instance();
        std::string text;
        for (int deal = 1; deal <= count; ++deal)
            text += (deal > 1 ? "@" : "") + test_deals::DealText(test_deals::SeededDeal(deal));
        LoadDeals(text);
    }

    TestWorld world;
    AppManager* app = nullptr;
    CardManager* cards = nullptr;
};

}  // namespace test
