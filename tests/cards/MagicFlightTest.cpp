// The magic item on a table of real cards: the card rises, turns, flies over the dimmed table and lands on the
// foundation the rules give it; its combo steps count, the cards it leaves slide down, undo and the stored match
// follow it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "AnimatedTable.h"
#include "DealText.h"
#include "cards/CCard.h"
#include "cards/effects/FlyingObjects.h"
#include "cards/klondike/Search.h"
#include "cards/klondike/Table.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/saves/GameSaveData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace {

using klondike::Zone;
using test::AnimatedTable;

// Where the rules' table holds one card. The defaulted comparison lets two whole tables be
// compared card by card with a single ==.
struct Place {
    Zone zone;
    int pile;
    int height;
    bool up;
    bool operator==(const Place&) const = default;
};

// The result is indexed by card number and copied out, so a snapshot taken before a move stays as
// it was while the table changes. Score and move records are left out: equal snapshots mean the
// same piles, heights and faces, nothing more.
std::array<Place, 52> Places(const klondike::Table& t) {
    std::array<Place, 52> places{};
    for (int c = 0; c < 52; ++c) places[c] = {t.ZoneOf(c), t.PileOf(c), t.HeightOf(c), t.IsFaceUp(c)};
    return places;
}

// A dealt table at rest on the first deal the test wants, with magic items to use.
std::unique_ptr<AnimatedTable> DealtTable(const std::function<bool(const klondike::Table&)>& wanted) {
    // A seed of 0 counts as no deal found. The check is an EXPECT because gtest's ASSERT cannot be
    // used in a function that returns a value; callers therefore assert on the returned pointer
    // themselves.
    const std::uint64_t seed = test_deals::FirstSeed(wanted);
    EXPECT_NE(seed, 0u) << "a deal of that kind";
    auto t = std::make_unique<AnimatedTable>(GameMode::One, seed);
    if (!t->cards) return nullptr;
    // Three items, so that a test can see one spent as 3 - 1 = 2.
    t->app->UserItem()->magic = 3;
    t->Deal();
    EXPECT_TRUE(t->Settle());
    return t;
}

// Each test gets a freshly dealt table, with the magic card and its neighbours noted before
// anything moves.
class MagicFlight : public ::testing::Test {
protected:
    void SetUp() override {
        t = DealtTable(test_deals::BuriesItsMagicCard);
        ASSERT_TRUE(t);
        const auto magic = klondike::FindMagic(t->table());
        ASSERT_TRUE(magic);
        card = magic->card;
        // Both neighbours are read now, because the move takes the card out of its line and the
        // heights above it shift. A card at height 2 has its neighbours at 1 and 3, so the deal
        // has to bury it between two others.
        below = t->table().LineCard(t->table().PileOf(card), t->table().HeightOf(card) - 1);
        above = t->table().LineCard(t->table().PileOf(card), t->table().HeightOf(card) + 1);
        foundation = magic->to.index;
        seenAt = t->Card(card)->transform().position();
    }

    CardManager& cards() { return *t->cards; }
    const engine::UISprite* Dim() const { return t->cards->_magicBg; }
    // The flying card is recognised by its parent: it hangs under the dim layer during the flight
    // and leaves it on landing.
    bool UnderDim(int c) const { return t->Card(c)->transform().parent() == t->cards->_magicBgTr; }

    std::unique_ptr<AnimatedTable> t;
    int card = -1, below = -1, above = -1, foundation = -1;
    engine::Vector3 seenAt;
};

TEST_F(MagicFlight, TheCardRisesTurnsFliesOverTheDimmedTableAndLandsOnItsFoundation) {
    ASSERT_NE(cards()._magicBgTr, nullptr) << "the table has its dim layer";
    ASSERT_NE(Dim(), nullptr);
    EXPECT_NEAR(Dim()->alpha(), 0, 1e-4) << "the dim layer is clear until the item is used";
    // The click changes the rules' table before any frame runs, while the card on screen still has
    // its whole flight ahead. That is why the zone can be checked at once but the position only
    // after frames have run.
    cards().ClickMagic();
    EXPECT_EQ(t->table().ZoneOf(card), Zone::RESULT) << "the rules move the card at once";
    EXPECT_TRUE(t->Busy()) << "the table waits for the flight";

    // The rise: up where it lay, still showing its back.
    t->world.RunSeconds(0.2f);
    CCard* flyer = t->Card(card);
    EXPECT_GT(flyer->transform().position().y, seenAt.y) << "it rises";
    EXPECT_NEAR(flyer->transform().position().x, seenAt.x, 1e-3);
    EXPECT_EQ(flyer->_status, CARD_STATUS::BACK) << "a hidden card shows its back while it rises";
    // Then it turns up and flies over the dimmed table.
    ASSERT_TRUE(t->world.RunUntil([&] { return UnderDim(card) && Dim()->alpha() > 0.55f; }, 200));
    EXPECT_EQ(flyer->_status, CARD_STATUS::FRONT) << "turned up before it flies";
    EXPECT_EQ(flyer->_cardSpr->panel(), cards()._magicBgTr->gameObject().GetComponent<engine::UIPanel>())
        << "drawn in the dim layer's panel, over the dimmed table";
    EXPECT_TRUE(t->Busy());
    EXPECT_FALSE(CardManager::_canCardClick) << "no card takes a touch meanwhile";

    ASSERT_TRUE(t->Settle());
    EXPECT_FALSE(UnderDim(card)) << "back under its foundation";
    EXPECT_NEAR(Dim()->alpha(), 0, 1e-3) << "the table brightens again";
    EXPECT_EQ(t->table().PileOf(card), foundation);
    EXPECT_FALSE(cards()._isMagicProc);
    t->ExpectAtRest();
    // The gap closes in the card links too: the card that lay on the magic card now has the one
    // beneath it as its parent.
    EXPECT_EQ(t->Card(above)->ParentCard(), t->Card(below)) << "the cards above it lie on the card beneath";
}

// The chain starts at 2 so that a restarted count would show. The magic card lies hidden inside
// its line, so its leaving turns no other card up and the count goes 2 + 1 = 3.
TEST_F(MagicFlight, TheMoveCountsItsComboStepAndSpendsOneItem) {
    cards().Match().SetAddCombo();
    cards().Match().SetAddCombo();
    ASSERT_EQ(cards().Match().Combo(), 2);
    cards().ClickMagic();
    ASSERT_TRUE(t->Settle());
    EXPECT_EQ(cards().Match().Combo(), 3) << "the foundation it reached is one step of the chain";
    EXPECT_EQ(t->app->UserItem()->magic, 2);
    EXPECT_EQ(cards().useMagicCount, 1);
}

TEST_F(MagicFlight, AGoldCardItFindsShowsOnItsFoundationOnceTheCardHasLanded) {
    cards().ClickMagic();
    // As the weekend event's roll hands a found gold card to the table while the move is applied.
    t->view->FlyingGoldCard(3, card, true);
    CFlyingGoldCard* gold = nullptr;
    for (CFlyingGoldCard* g : engine::World::Current().FindObjectsOfType<CFlyingGoldCard>(false))
        if (g->gameObject().activeInHierarchy()) gold = g;
    ASSERT_NE(gold, nullptr);
    // The rest position is asked for while the card is still in flight; it already lies on the
    // foundation, since the rules' table has moved on.
    const engine::Vector3 home = t->view->RestPosition(card);
    ASSERT_TRUE(t->world.RunUntil([&] { return !cards()._isMagicProc; }, 600));
    // Checked on the very frame the magic process ends, so the sprite must still be hidden then;
    // the short limit on the next wait catches a reveal that comes late.
    EXPECT_FALSE(gold->_sprite->gameObject().activeSelf()) << "hidden for the whole flight";
    ASSERT_TRUE(t->world.RunUntil([&] { return gold->_sprite->gameObject().activeSelf(); }, 20))
        << "shown a moment after the landing, not seconds later";
    EXPECT_NEAR(gold->transform().position().x, home.x, 1e-3) << "where the card came to rest";
    EXPECT_NEAR(gold->transform().position().y, home.y, 1e-3);
}

TEST_F(MagicFlight, UndoPutsTheCardBackUnderTheCardsThatSlidDown) {
    const auto before = Places(t->table());
    cards().ClickMagic();
    ASSERT_TRUE(t->Settle());
    // Without this, a click that moved nothing would let the undo comparison below pass.
    ASSERT_NE(Places(t->table()), before);
    cards().ClickUndo();
    ASSERT_TRUE(t->Settle());
    EXPECT_EQ(Places(t->table()), before) << "every card where it was before the magic";
    t->ExpectAtRest();
    EXPECT_EQ(t->Card(above)->ParentCard(), t->Card(card));
    EXPECT_EQ(t->Card(card)->_status, CARD_STATUS::BACK);
}

TEST_F(MagicFlight, TheStoredMatchHoldsTheMoveFromTheSpendOn) {
    cards().Match()._canGameSave = true;
    cards().ClickMagic();
    t->world.RunSeconds(0.5f);
    ASSERT_TRUE(t->Busy());
    GameSaveData mid;
    // The refused save must also leave the earlier one alone: the load that follows still finds
    // the table stored when the item was spent.
    EXPECT_FALSE(mid.SaveGamePlayData(cards())) << "no table is stored mid-flight";
    const auto stored = GameSaveData::LoadGamePlayData();
    ASSERT_TRUE(stored) << "the table was stored with the spend";
    ASSERT_FALSE(stored->_moveInfoStack.empty());
    EXPECT_TRUE(stored->_moveInfoStack.back()._isMagic);
    EXPECT_EQ(stored->_moveInfoStack.back()._myIndex, card);
    // The stored position is already the foundation although the card is still in the air, so a
    // match resumed from here has the move complete.
    EXPECT_EQ(stored->_wholeCardInfo[card]._position, CARD_POSITION::RESULT);
    ASSERT_TRUE(t->Settle());
    GameSaveData after;
    EXPECT_TRUE(after.SaveGamePlayData(cards())) << "the landed table stores again";
}

TEST(MagicFlightFromTheStock, AHiddenStockCardFliesHomeAndUndoReturnsIt) {
    const auto dealt = DealtTable([](const klondike::Table& table) {
        const auto magic = klondike::FindMagic(table);
        return magic && table.ZoneOf(magic->card) == Zone::TOP;
    });
    ASSERT_TRUE(dealt);
    AnimatedTable& t = *dealt;
    const auto before = Places(t.table());
    const int card = klondike::FindMagic(t.table())->card;
    t.cards->ClickMagic();
    // Seeing the card under the dim layer proves that it flew; the end position alone would also
    // fit a jump.
    ASSERT_TRUE(t.world.RunUntil([&] { return t.Card(card)->transform().parent() == t.cards->_magicBgTr; }, 200));
    ASSERT_TRUE(t.Settle());
    EXPECT_EQ(t.table().ZoneOf(card), Zone::RESULT);
    t.ExpectAtRest();
    t.cards->ClickUndo();
    ASSERT_TRUE(t.Settle());
    EXPECT_EQ(Places(t.table()), before);
    t.ExpectAtRest();
}

// The deal must offer a face-up line card with another beneath it. On a fresh deal that one is
// still hidden, so one magic earns two steps: 1 from the start, 1 for the card turned up and 1 for
// the foundation make 3.
TEST(MagicFlightOffAHiddenCard, TheCardItTurnsUpCountsAStepOfItsOwn) {
    const auto dealt = DealtTable([](const klondike::Table& table) {
        const auto magic = klondike::FindMagic(table);
        return magic && table.ZoneOf(magic->card) == Zone::BOTTOM && table.IsFaceUp(magic->card) &&
               table.HeightOf(magic->card) > 0;
    });
    ASSERT_TRUE(dealt);
    AnimatedTable& t = *dealt;
    const int card = klondike::FindMagic(t.table())->card;
    // Read before the click, while the magic card still lies on it.
    const int beneath = t.table().CardBelow(card);
    t.cards->Match().SetAddCombo();
    t.cards->ClickMagic();
    ASSERT_TRUE(t.Settle());
    EXPECT_TRUE(t.table().IsFaceUp(beneath));
    EXPECT_EQ(t.cards->Match().Combo(), 3) << "the card turned up and the foundation reached";
    t.ExpectAtRest();
}

}  // namespace
