#pragma once
// A real card table in a headless world, a seeded deal dealt and at rest, and the screen points a finger uses.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "CardTableScene.h"
#include "Screenshot.h"
#include "TestWorld.h"
#include "cards/CCard.h"
#include "cards/CardTableView.h"
#include "cards/klondike/Search.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "engine/ui/input/UICamera.h"

namespace test {

using klondike::Pile;
using klondike::Zone;

class CardTableFixture {
public:
    explicit CardTableFixture(GameMode mode, CardPos hand, int deck = 1, std::uint64_t seed = 7) {
        engine::Log::SetQuiet(true);
        app = AppManager::Instance();
        test::PastTheFirstDeals(*app);
        app->UserItem()->undo = 5;
        app->UserItem()->currentCardDeck = deck;
        app->UserItem()->currentTable = 1;
        app->UserOption()->game_mode = mode;
        app->UserOption()->card_pos = hand;
        cards = test::BuildCardTable(world);
        if (!cards) return;
        test::LoadSeededDeal(*cards, seed);
        cards->GameStart(false);
        Settle();
        view = std::make_unique<CardTableView>(*cards);
    }
    ~CardTableFixture() { engine::Log::SetQuiet(false); }

    // Runs until no card animation plays any more (the deal, a flight, a spring-back).
    void Settle() {
        const bool settled = world.RunUntil(
            [&] {
                if (cards->_isCardProcessing || !CardManager::_canCardClick || cards->_appearThreeCardCount > 0)
                    return false;
                for (CCard* card : cards->_wholeCardList)
                    if (card && (card->IsMovingBack() || card->_depth >= CCard::CARD_UP_DEPTH)) return false;
                return cards->Match().GetGameStatus() == IMatchController::kGAMEPLAY;
            },
            1000);
        EXPECT_TRUE(settled) << "the table never came to rest";
        world.RunFrames(20);
    }
    const klondike::Table& table() const { return cards->Table(); }
    CCard* Card(int i) const { return cards->_wholeCardList[i]; }
    engine::UICamera* Camera() const { return engine::UICamera::FindCameraForLayer(0); }
    engine::Vector2 Screen(engine::Vector3 world) const { return Camera()->WorldToScreenPoint(world); }
    // Where a finger takes a card: near its top edge, the strip a card lying on it leaves uncovered.
    engine::Vector3 GrabWorld(int card) const { return Card(card)->transform().TransformPoint({0, 55, 0}); }
    engine::Vector2 Grab(int card) const { return Screen(GrabWorld(card)); }
    // The finger's end point that lays the card's centre on the target's centre.
    engine::Vector2 DropAt(int card, engine::Vector3 target) const {
        return Screen(target + (GrabWorld(card) - Card(card)->transform().position()));
    }
    engine::Vector3 PileWorld(Pile to) const {
        const int top = to.zone == Zone::BOTTOM ? table().LineTop(to.index) : table().FoundationTop(to.index);
        if (top >= 0) return Card(top)->transform().position();
        return to.zone == Zone::BOTTOM ? cards->GetBasePos(to.index) : cards->GetAPos(to.index);
    }
    // Every card rests where the table says, lowered, not held.
    void ExpectAtRest() const {
        EXPECT_EQ(cards->_clickCardIndex, -1);
        EXPECT_FALSE(cards->_isCardProcessing);
        for (int c = 0; c < 52; ++c) {
            const CCard* card = Card(c);
            ASSERT_NE(card, nullptr) << c;
            const engine::Vector3 want = view->RestPosition(c), got = card->transform().position();
            EXPECT_NEAR(got.x, want.x, 1e-3) << "card " << c;
            EXPECT_NEAR(got.y, want.y, 1e-3) << "card " << c;
            EXPECT_LT(card->_depth, CCard::CARD_UP_DEPTH) << c;
            EXPECT_FALSE(card->IsOnPress()) << c;
            EXPECT_EQ(card->_status == CARD_STATUS::FRONT, table().IsFaceUp(c)) << c;
        }
    }
    // Draws (or recycles) until the hint finds a move the player can drag: a face-up card onto a pile.
    std::optional<klondike::Move> NextDragMove() {
        for (int i = 0; i < 60; ++i) {
            if (auto hint = klondike::FindHint(table()); hint && hint->kind == klondike::MoveKind::ToPile) return hint;
            TapStock();
        }
        return std::nullopt;
    }
    void TapStock() {
        const int top = table().StockTop();
        const engine::Vector2 at =
            top >= 0 ? Grab(top)
                     : *engine::UIInput::ScreenPointOf(*engine::GameObject::Find("UI Root/CardTable/BackCard"));
        world.TouchDown(at);
        world.RunFrames(1);
        world.TouchUp(at);
        world.RunFrames(1);
        Settle();
    }
    void SaveScreenshot(const std::string& name) { test::SaveScreenshot(world, name); }

    test::TestWorld world;
    AppManager* app = nullptr;
    CardManager* cards = nullptr;
    std::unique_ptr<CardTableView> view;
};

}  // namespace test
