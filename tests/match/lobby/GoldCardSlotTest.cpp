#include "match/lobby/GoldCardSlot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLaunch.h"
#include "cards/effects/CardEffectTargets.h"
#include "cards/effects/FlyingObjects.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/saves/UserStore.h"
#include "data/user/UserWeekendEvent.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "engine/ui/UISprite.h"
#include "match/StageManager.h"

namespace {

WeekCardInfo DishOf(int id) {
    return {"dish" + std::to_string(id), 40 + id, 30 + id, 0};
}

// "dish6+" a filled cell of dish 6, "dish6-" an empty one, "." a cell the rule does not reach.
std::string Cells(const OrderedMap<int, int>& rule, const OrderedMap<int, int>& owned) {
    std::string shown;
    for (const auto& cell : GoldCardCells(rule, owned, DishOf)) {
        if (!shown.empty()) shown += ' ';
        shown += cell ? cell->dish.sprName + (cell->filled ? "+" : "-") : ".";
    }
    return shown;
}

TEST(GoldCardSlot, CellsFollowTheRuleAndTheCollection) {
    struct Case {
        OrderedMap<int, int> rule;
        OrderedMap<int, int> owned;
        const char* shown;
    };
    const OrderedMap<int, int> band1 = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
    for (const auto& [rule, owned, shown] : std::initializer_list<Case>{
             // The default rule with ids 1 and 3 held: cells 0 and 2 filled, the others show their grey dishes.
             {band1, {{1, 1}, {3, 1}}, "dish1+ dish2- dish3+ dish4- dish5-"},
             // A card held up to its requirement shows filled; a count above it changes nothing.
             {band1, {{2, 1}, {4, 7}}, "dish1- dish2+ dish3- dish4+ dish5-"},
             // Counts of more than one take as many cells, the held ones first.
             {{{6, 2}, {7, 1}, {8, 2}}, {{6, 1}, {8, 2}}, "dish6+ dish6- dish7- dish8+ dish8+"},
             // Entries below one are skipped; cells the rule does not reach keep what they showed.
             {{{11, 0}, {12, 1}, {13, -2}, {14, 1}}, {}, "dish12- dish14- . . ."},
         }) {
        EXPECT_EQ(Cells(rule, owned), shown);
    }
}

// The remote rule may ask a band for more than five cards: the slot stops at its fifth cell instead of writing past
// its band.
TEST(GoldCardSlot, ARuleAskingForMoreThanFiveCardsStopsAtTheFifthCell) {
    struct Case {
        OrderedMap<int, int> rule;
        OrderedMap<int, int> owned;
        const char* shown;
    };
    for (const auto& [rule, owned, shown] : std::initializer_list<Case>{
             {{{6, 3}, {7, 2}, {8, 2}, {9, 1}}, {{6, 3}, {7, 1}, {9, 1}}, "dish6+ dish6+ dish6+ dish7+ dish7-"},
             {{{16, 9}}, {{16, 4}}, "dish16+ dish16+ dish16+ dish16+ dish16-"},
             {{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}, {}, "dish1- dish1- dish2- dish2- dish3-"},
         }) {
        EXPECT_EQ(Cells(rule, owned), shown);
    }
}

// The slot of the main scene's overlay, with the weekend event's current record and its default rule (each card
// of a band wanted once).
class GoldCardSlotScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        game.LaunchReturningPlayer();
        stage = game.RunUntilStartTap();
        ASSERT_NE(stage, nullptr);
        world.RunFrames(30);
        slot = GoldCardSlot::Find();
        cards = CardManager::Existing();
        event = AppManager::Existing()->UserWeekendEvent()->GetCurrentWeekendEventData();
        ASSERT_TRUE(slot && cards && event);
    }
    void TearDown() override { engine::Log::SetQuiet(false); }

    float PanelX() const { return slot->_goldCardBgTr()->localPosition().x; }
    static const OrderedMap<int, int>& Stored(int band) {
        static UserInfoData stored;
        stored = UserStore::LoadUserInfo(AppLanguage::ENG).userInfo;
        return *stored.weekendEvent->GetCurrentWeekendEventData()->Combination(band - 1);
    }
    // A gold card found on the table, as the card engine sends one.
    void Launch(int id) {
        cards->IsFlyingGoldCardPlay = true;
        CardEffects::Targets().FlyingGoldCard(id, {0.1f, -0.3f, 0}, false, [this] { ++over; });
    }
    void StartMatch() {
        ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
        ASSERT_TRUE(world.RunUntil(
            [&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing; }, 1500));
        world.RunFrames(40);
    }

    test::GameLaunch game;
    test::TestWorld& world = game.world();
    StageManager* stage = nullptr;
    GoldCardSlot* slot = nullptr;
    CardManager* cards = nullptr;
    WeekendEventData* event = nullptr;
    int over = 0;
};

// The slot shows the new card's band as it was before the card, then counts the card and saves it at once.
TEST_F(GoldCardSlotScene, TheSlotShowsTheBandBeforeTheCardAndSavesTheCount) {
    struct Case {
        int id;
        std::vector<int> held;  // of the card's band
        const char* filled;     // cells with a card, '+'
        int color;              // the band's frame-line colour
        const char* frame;
        int countAfter;
    };
    for (const Case& c : std::initializer_list<Case>{{7, {}, "-----", 1, "menu2", 1},
                                                     {2, {1, 3}, "+-+--", 0, "menu1", 1},
                                                     {14, {14}, "---+-", 2, "menu3", 1}}) {
        const int band = (c.id - 1) / 5 + 1;
        OrderedMap<int, int>& owned = *event->Combination(band - 1);
        owned.clear();
        for (int id : c.held) owned[id] = 1;
        slot->SetGoldCardSlot(c.id);

        EXPECT_EQ(slot->Line()->color(), GoldCardSlot::_foreColors[c.color]) << c.id;
        EXPECT_TRUE(event->IsNewGetCard(band - 1, (c.id - 1) % 5)) << c.id << ": its grid cell is marked new";
        EXPECT_EQ(slot->goldCardDescIndex, (c.id - 1) % 5) << c.id << " lands in its column";
        std::string filled;
        for (int cell = 0; cell < 5; ++cell) {
            EXPECT_EQ(slot->CardSprite(cell)->spriteName(), c.frame) << c.id << " cell " << cell;
            EXPECT_TRUE(slot->CellDish(cell)->isGray()) << c.id << " cell " << cell << " asks for its dish in grey";
            filled += slot->CardSprite(cell)->enabled() ? '+' : '-';
        }
        EXPECT_EQ(filled, c.filled) << c.id << ": the collection before this card";
        EXPECT_EQ(owned[c.id], c.countAfter) << c.id << " counted, at most up to what the rule wants";
        EXPECT_EQ(Stored(band).at(c.id), c.countAfter) << c.id << " saved at once";
    }
}

// The panel slides in (0.5 s, ease-in-quart, to x 450), takes the card into its cell, holds 2 s and slides back;
// only then may the next gold card turn up.
TEST_F(GoldCardSlotScene, TheSlotOpensHoldsAndClosesAroundTheFlyingCard) {
    Launch(7);
    ASSERT_NE(slot->goldCard.Get(), nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return slot->SequenceRegistered(); }, 300)) << "the card reaches its first stop";
    const float dt = world.frameTime();
    world.RunSeconds(0.25f);
    EXPECT_GT(PanelX(), 0);
    EXPECT_LT(PanelX(), 450 * 0.1f) << "an ease-in: slow at first";
    world.RunSeconds(0.25f + 2 * dt);
    EXPECT_FLOAT_EQ(PanelX(), 450);
    world.RunSeconds(1.8f);
    EXPECT_FLOAT_EQ(PanelX(), 450) << "it holds";
    EXPECT_TRUE(cards->IsFlyingGoldCardPlay);
    CFlyingGoldCard* card = slot->goldCard.Get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->transform().parent(), slot->_goldCardBgTr()) << "the card lies in the panel";
    EXPECT_NEAR(card->transform().position().x, slot->CardSprite(1)->transform().position().x, 1e-3f) << "cell 1";
    world.RunSeconds(0.2f + 0.5f + 2 * dt);
    EXPECT_FLOAT_EQ(PanelX(), 0) << "closed";
    EXPECT_FALSE(cards->IsFlyingGoldCardPlay) << "the closing move lowers the flag";
    world.RunSeconds(1.5f);
    EXPECT_EQ(slot->goldCard.Get(), nullptr);
    EXPECT_EQ(over, 1);
}

// A new deal stops the slot however it is started: a card in flight or landed goes back to its pool, the panel
// goes home and the old sequence does not run on into the new deal.
TEST_F(GoldCardSlotScene, EveryNewDealStopsTheSlot) {
    StartMatch();
    struct Case {
        const char* name;
        float afterLaunch;  // seconds: in flight, or the slot open
    };
    for (const Case& c : std::initializer_list<Case>{{"in flight", 0.5f}, {"slot open", 2.6f}}) {
        Launch(7);
        world.RunSeconds(c.afterLaunch);
        CFlyingGoldCard* card = slot->goldCard.Get();
        ASSERT_NE(card, nullptr) << c.name;
        // The new-game panel's new game.
        engine::GameObject* button = engine::GameObject::Find("UI Root/BotPanel/ItemIcons/NewGame");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(world.Tap("UI Root/BotPanel/ItemIcons/NewGame"));
        world.RunFrames(15);
        ASSERT_TRUE(world.Tap(button->Path() + "/NewGame")) << c.name;
        world.RunFrames(1);
        EXPECT_EQ(slot->goldCard.Get(), nullptr) << c.name;
        EXPECT_FALSE(card->gameObject().activeSelf()) << c.name << ": back in its pool";
        EXPECT_FALSE(cards->IsFlyingGoldCardPlay) << c.name;
        EXPECT_FALSE(slot->SequenceRegistered()) << c.name;
        EXPECT_FLOAT_EQ(PanelX(), 0) << c.name;
        ASSERT_TRUE(world.RunUntil(
            [&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing; }, 1500));
        world.RunSeconds(3);
        EXPECT_FLOAT_EQ(PanelX(), 0) << c.name << ": nothing of the old sequence runs on";
        EXPECT_EQ(over, 0) << c.name;
    }
}

// With nothing registered a stop only lowers the card engine's flag.
TEST_F(GoldCardSlotScene, AStopWithNothingRegisteredOnlyLowersTheFlag) {
    cards->IsFlyingGoldCardPlay = true;
    slot->_goldCardBgTr()->SetLocalPosition({12, 0, 0});
    slot->StopGoldCardSlot();
    EXPECT_FALSE(cards->IsFlyingGoldCardPlay);
    EXPECT_FLOAT_EQ(PanelX(), 12) << "no sequence, so the panel stays where it was";
}

}  // namespace
