#pragma once
// A dealt table of real cards and its own view, for tests that watch the card animations frame by frame.
#include <gtest/gtest.h>

#include <memory>

#include "CardTableScene.h"
#include "TestWorld.h"
#include "cards/CCard.h"
#include "cards/CardTableView.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"

namespace test {

// A dealt table of real cards; the deal is left running for the test to watch.
class AnimatedTable {
public:
    explicit AnimatedTable(GameMode mode, std::uint64_t seed = 7, CardPos hand = CardPos::Right) {
        engine::Log::SetQuiet(true);
        app = AppManager::Instance();
        app->UserOption()->card_pos = hand;
        test::PastTheFirstDeals(*app);
        app->UserItem()->undo = 50;
        app->UserOption()->game_mode = mode;
        cards = test::BuildCardTable(world);
        if (!cards) return;
        test::LoadSeededDeal(*cards, seed);
        view = std::make_unique<CardTableView>(*cards);
    }
    // As the match controller starts a match: CARDMOVING until the deal has landed.
    void Deal() {
        cards->Match().SetGameStatus(IMatchController::kCARDMOVING);
        cards->GameStart(false);
    }
    ~AnimatedTable() { engine::Log::SetQuiet(false); }

    const klondike::Table& table() const { return cards->Table(); }
    CCard* Card(int i) const { return cards->_wholeCardList[i]; }
    bool Busy() const {
        return cards->_isCardProcessing || !CardManager::_canCardClick || cards->_appearThreeCardCount > 0 ||
               cards->_canUndoCount > 0 || cards->_isCardPushPullCount > 0 || !cards->_canAppearCard;
    }
    // Runs until the engine is free again; false when it never is.
    bool Settle(int frames = 600) {
        const bool done = world.RunUntil([&] { return !Busy(); }, frames);
        world.RunFrames(10);
        return done;
    }
    // Every card rests where the table says, at a resting depth and with the face the table gives it.
    void ExpectAtRest() const {
        EXPECT_FALSE(Busy());
        for (int c = 0; c < 52; ++c) {
            const CCard* card = Card(c);
            ASSERT_NE(card, nullptr) << c;
            const engine::Vector3 want = view->RestPosition(c), got = card->transform().position();
            EXPECT_NEAR(got.x, want.x, 1e-3) << "card " << c;
            EXPECT_NEAR(got.y, want.y, 1e-3) << "card " << c;
            EXPECT_LT(card->_depth, CCard::CARD_UP_DEPTH) << c;
            EXPECT_EQ(card->_status == CARD_STATUS::FRONT, table().IsFaceUp(c)) << c;
            if (card->CardTr()) EXPECT_NEAR(card->CardTr()->localEulerAngles().y, 0, 1e-3) << "flat: " << c;
        }
    }

    test::TestWorld world;
    AppManager* app = nullptr;
    CardManager* cards = nullptr;
    std::unique_ptr<CardTableView> view;
};

}  // namespace test
