// The companions and flyers of a real table: the hint ghost, the shuffle backs, the combo timer, badges and stars,
// the counter flyers; each goes back to its pool, also when the table is cleared or destroyed under it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CardTableScene.h"
#include "Screenshot.h"
#include "TestWorld.h"
#include "cards/CCard.h"
#include "cards/CardTableView.h"
#include "cards/effects/CComboCard.h"
#include "cards/effects/CHintCard.h"
#include "cards/effects/CShuffleCard.h"
#include "cards/effects/CardEffectTargets.h"
#include "cards/effects/ComboCount.h"
#include "cards/effects/ComboStar.h"
#include "cards/effects/FlyingObjects.h"
#include "cards/effects/RewardFlyers.h"
#include "cards/effects/Shadow.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/system/Log.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "framework/core/ObjectPool.h"

namespace {

// OutOfAll adds up exactly these pools, so a new kind of companion has to be listed here before
// the "nothing left out" checks can see it. CARD is not among them, which keeps the dealt cards
// out of the sum.
constexpr POOL_NAME kCompanionKinds[] = {
    POOL_NAME::SPADEHINT,      POOL_NAME::DIAMONDHINT,     POOL_NAME::CLOVERHINT, POOL_NAME::HEARTHINT,
    POOL_NAME::SHADOW,         POOL_NAME::SHUFFLECARD,     POOL_NAME::COMBOCARD,  POOL_NAME::COMBOSTAR,
    POOL_NAME::COMBOSTARGROUP, POOL_NAME::FLYINGCOINGROUP, POOL_NAME::COMBOCOUNT, POOL_NAME::SHOPITEM,
    POOL_NAME::SHOPSTAR,       POOL_NAME::FLYINGSTAR,      POOL_NAME::STAREFFECT, POOL_NAME::TOUCHBOOM,
    POOL_NAME::CFLYINGOBJECT,  POOL_NAME::CFLYINGGOLDCARD};

// A dealt table at rest in play, its pools empty of companions until a test asks for one.
class Table {
public:
    // The user data is filled in before the table is built. The seed then picks the deal, so
    // hints, combo targets and line tops are the same on every run. A test starts only after
    // Settle has seen the deal come to rest.
    explicit Table(std::uint64_t seed = 11) {
        engine::Log::SetQuiet(true);
        app = AppManager::Instance();
        test::PastTheFirstDeals(*app);
        app->UserItem()->hint = 5;
        app->UserItem()->shuffle = 5;
        app->UserItem()->currentCardDeck = 1;
        app->UserItem()->currentTable = 1;
        app->UserOption()->game_mode = GameMode::One;
        app->UserOption()->card_pos = CardPos::Right;
        cards = test::BuildCardTable(world);
        if (!cards) return;
        test::LoadSeededDeal(*cards, seed);
        cards->GameStart(false);
        Settle();
    }
    // This body runs before the members are destroyed, so the effect targets are detached while
    // the world still exists. Both settings here are global and would otherwise reach into the
    // next test.
    ~Table() {
        CardEffects::SetTargets(nullptr);
        engine::Log::SetQuiet(false);
    }

    // At rest means three things at once: no card is being processed, clicks are allowed and the
    // match is in play. A table that never gets there fails the expectation but does not stop the
    // test. The five frames afterwards let late follow-up work finish.
    void Settle() {
        EXPECT_TRUE(world.RunUntil(
            [&] {
                return !cards->_isCardProcessing && CardManager::_canCardClick &&
                       cards->Match().GetGameStatus() == IMatchController::kGAMEPLAY;
            },
            1000));
        world.RunFrames(5);
    }
    CCard* Card(int i) const { return cards->_wholeCardList[i]; }
    ObjectPool& Pool() const { return *ObjectPool::Instance(); }
    // Objects of the kind out of their pool (made and not idle).
    int Out(POOL_NAME kind) const {
        // With 8 objects made and 6 idle the result is 2. A kind that has no pool counts as 0 out.
        const PoolDataStruct* pool = Pool().FindPool(kind);
        return pool ? pool->_wholeCount - pool->_currentCount : 0;
    }
    // Used instead of a single Out where one effect may bring out objects of other kinds, such as
    // the burst that follows a star.
    int OutOfAll() const {
        int out = 0;
        for (POOL_NAME kind : kCompanionKinds) out += Out(kind);
        return out;
    }
    template <class T>
    std::vector<T*> Active() const {
        // Objects switched off themselves or through a parent are dropped. The result is a
        // snapshot of raw pointers: collect it again after running frames, since an object may
        // have gone back to its pool and another taken its place.
        std::vector<T*> found;
        for (T* t : engine::World::Current().FindObjectsOfType<T>(false))
            if (t->gameObject().activeInHierarchy()) found.push_back(t);
        return found;
    }
    void SaveScreenshot(const std::string& name) { test::SaveScreenshot(world, name); }

    // Declared first, so it exists before the constructor body builds the table in it. The two
    // pointers below are borrowed and nothing here frees them.
    test::TestWorld world;
    AppManager* app = nullptr;
    CardManager* cards = nullptr;
};

// ---- The hint ----

TEST(HintCompanion, FliesAgainAndAgainUntilTheHintIsClearedThenGoesBack) {
    Table t;
    t.cards->ClickHint();
    ASSERT_TRUE(t.cards->_isHIntPlay) << "this deal has a hint";
    // The ghost is looked up after two frames, not straight after the click, so that the display
    // has had time to put it out.
    t.world.RunFrames(2);
    auto ghosts = t.Active<CHintCard>();
    ASSERT_EQ(ghosts.size(), 1u);
    // Kept as a copy, because the ghost moves on and the second flight is measured against this
    // point.
    const engine::Vector3 start = ghosts[0]->transform().position();
    // One flight is a second; a new ghost starts from the card again.
    t.world.RunSeconds(0.6f);
    EXPECT_NE(ghosts[0]->transform().position().y, start.y);
    t.world.RunSeconds(0.6f);
    // By now about 1.2 seconds have passed, so the second flight is some 0.2 seconds old. The
    // ghosts are fetched anew since the one flying now need not be the same object, and it must
    // still be within 0.1 of the start.
    ghosts = t.Active<CHintCard>();
    ASSERT_EQ(ghosts.size(), 1u) << "the display repeats";
    EXPECT_NEAR(ghosts[0]->transform().position().y, start.y, 0.1f);

    // Clearing the hint must also end the repetition. Otherwise a new ghost would come out after
    // the current one and the pool counts below would not reach zero.
    t.cards->SetHintPlay(false);
    t.world.RunFrames(2);
    EXPECT_TRUE(t.Active<CHintCard>().empty());
    EXPECT_EQ(t.OutOfAll(), 0);
}

// Builds its own chain of cards rather than searching the deal for one, so the number of riders is
// known: everything below the first card, which makes four.
TEST(HintCompanion, RidingGhostsHang35ApartAndSixDeeper) {
    Table t;
    // Five cards of the deal in a chain: the ghost of the bottom one carries four riders.
    std::array<CCard*, 5> chain{};
    ObjectPool& pool = t.Pool();
    for (auto& c : chain) {
        c = pool.GetObject<CCard>(POOL_NAME::CARD);
        ASSERT_NE(c, nullptr);
        c->SetPosition({0, 0, 0}, 0, 9, POOL_NAME::SPADE);
        c->ObjectOn();
    }
    // Links 0 to 1, 1 to 2 and so on up to 3 to 4. The last card keeps no child, which is where
    // the ghost's walk down the chain ends.
    for (int i = 0; i + 1 < 5; ++i) chain[i]->SetChildCard(chain[i + 1]);
    auto* ghost = pool.GetObject<CHintCard>(POOL_NAME::SPADEHINT);
    ghost->InitHintCard(chain[0], {0, 0, 0}, {0.5f, 0, 0}, 500);
    ASSERT_EQ(ghost->Riders().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const CHintCard* rider = ghost->Riders()[i].Get();
        // The offsets are local, measured from the parent: -35, -70, -105 and -140. The depths
        // start from the 500 passed to InitHintCard and come out as 506, 512, 518 and 524, so a
        // later rider has the higher number.
        EXPECT_FLOAT_EQ(rider->transform().localPosition().y, -35.f * (i + 1)) << i;
        EXPECT_EQ(rider->_widget->depth(), 506 + 6 * i) << i;
        // A rider is carried along by the ghost. If it also flew by itself, its local offset would
        // drift away from the values above.
        EXPECT_FALSE(rider->IsFlying());
    }
    // Ended before its second has run: gone at once, riders and all.
    ghost->ObjectOff();
    EXPECT_EQ(t.Out(POOL_NAME::SPADEHINT), 0);
    // The test took these cards from the pool itself, so it also has to give them back. No
    // companion count would show them as missing.
    for (CCard* c : chain) c->ObjectOff();
}

// ---- The shuffle ----

TEST(ShuffleCompanion, BacksFlyTheHiddenCardsInAndGoBack) {
    Table t;
    t.cards->ClickShuffle();
    t.world.RunFrames(2);
    EXPECT_GT(t.Out(POOL_NAME::SHUFFLECARD), 0) << "backs fly";
    EXPECT_FALSE(CardManager::_canCardClick) << "no card input while they fly";
    // Settle waits for clicks to be allowed again, so getting past it also shows that the shuffle
    // has released the lock it took.
    t.Settle();
    EXPECT_EQ(t.Out(POOL_NAME::SHUFFLECARD), 0);
    // The whole deck is checked, not just the hidden cards, so a back sprite left switched off by
    // the flight is found wherever its card lies.
    for (int i = 0; i < 52; ++i)
        EXPECT_TRUE(t.Card(i)->_backSpr->gameObject().activeSelf()) << "card " << i << " shows again";
}

TEST(ShuffleCompanion, BothTripsLastTwoThirdsOfASecondAndReportTrue) {
    // Both kinds of trip must take the same time. Each gets a fresh table, so the pool count at
    // the end speaks for one back alone.
    for (bool topOnly : {false, true}) {
        Table t;
        auto* back = t.Pool().GetObject<CShuffleCard>(POOL_NAME::SHUFFLECARD);
        int reports = 0;
        bool landed = false;
        // The callback writes to locals of this loop pass, so it has to run before the pass ends.
        // Counting the calls, not just noting one, would reveal a double report.
        back->SetShuffleCard(
            {-0.3f, 0, 0}, {0.3f, 0, 0}, 1, "1_back", [&](bool ok) { reports += 1, landed = ok; }, 10, topOnly);
        // Two checks bracket the landing: at 0.6 seconds nothing may have been reported, at 0.75
        // the one report must be in. Two thirds of a second lies between them.
        t.world.RunSeconds(0.6f);
        EXPECT_EQ(reports, 0) << topOnly;
        t.world.RunSeconds(0.15f);
        EXPECT_EQ(reports, 1) << topOnly;
        EXPECT_TRUE(landed);
        EXPECT_EQ(t.Out(POOL_NAME::SHUFFLECARD), 0);
    }
}

// ---- Combos ----

TEST(ComboCompanion, TheBadgeShowsTheComboCount) {
    struct Case {
        int count;
        std::string_view sprite;
    };
    // 1, 2 and 4 have sprites of their own. Zero, negative counts and anything above 5 fall back
    // to COMBO5, so a long combo still gets a valid sprite.
    for (auto [count, sprite] : std::initializer_list<Case>{
             {1, "COMBO1"}, {2, "COMBO2"}, {4, "COMBO4"}, {0, "COMBO5"}, {5, "COMBO5"}, {6, "COMBO5"}, {-1, "COMBO5"}})
        EXPECT_EQ(ComboCount::SpriteFor(count), sprite) << count;
}

TEST(ComboCompanion, EachComboStepPopsABadgeWithTheStepAboveTheCard) {
    Table t;
    CCard* card = t.Card(t.cards->Table().LineTop(3));
    for (int step = 1; step <= 6; ++step) {
        // Called directly with the card's own transform, this stands for a successful move without
        // needing a legal one in the deal.
        card->SetMoveResult(&card->transform());
        auto badges = t.Active<ComboCount>();
        ASSERT_EQ(badges.size(), 1u) << step;
        // The expected sprite comes from the combo the match holds, not from the loop's step, so
        // the badge is tied to the real counter.
        EXPECT_EQ(badges[0]->_comboCountSpr->spriteName(), ComboCount::SpriteFor(t.cards->Match().Combo()));
        // 125 is in the card's local units. TransformPoint turns it into a world position, so the
        // check takes the card's scale into account.
        EXPECT_NEAR(badges[0]->transform().position().y, card->transform().TransformPoint({0, 125, 0}).y, 1e-3);
        EXPECT_NE(badges[0]->transform().parent(), &card->transform()) << "it does not follow the card";
        // The badge has to be back before the next step starts, or the count of exactly one active
        // badge would fail there.
        t.world.RunUntil([&] { return t.Out(POOL_NAME::COMBOCOUNT) == 0; }, 200);
        EXPECT_EQ(t.Out(POOL_NAME::COMBOCOUNT), 0) << "gone when its pop ends";
    }
}

TEST(ComboCompanion, TheTimerDrainsInTenSecondsOfPlayAndHoldsWhileCardsAreLocked) {
    Table t;
    // The result is an index into the whole card list, and a negative value means that no card
    // qualifies. It must be checked before it is used.
    const int target = t.cards->GetComboCompleteCard();
    ASSERT_GE(target, 0);
    CCard* card = t.Card(target);
    card->StartComboWaitProc();
    t.world.RunFrames(3);
    auto* timer = dynamic_cast<CComboCard*>(card->_comboCard.Get());
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->transform().parent(), &card->transform());
    // Five of ten seconds leave half the fill. The tolerance of 0.03 equals 0.3 seconds of
    // draining, which covers the three frames run before.
    t.world.RunSeconds(5);
    EXPECT_NEAR(timer->Fill(), 0.5f, 0.03f);
    // Three seconds of unheld draining would take the fill from 0.5 down to 0.2, far outside the
    // tolerance, so a timer that ignores the lock is caught.
    CardManager::_canCardClick = false;
    t.world.RunSeconds(3);
    EXPECT_NEAR(timer->Fill(), 0.5f, 0.03f) << "held while cards are locked";
    CardManager::_canCardClick = true;
    // About five seconds were left when the lock came off, and 5.2 carry it just past the end. The
    // locked time must not count towards the ten seconds.
    t.world.RunSeconds(5.2f);
    EXPECT_FALSE(card->_isComboCard) << "run out: no target any more";
    EXPECT_EQ(t.Out(POOL_NAME::COMBOCARD), 0);
    EXPECT_EQ(t.cards->ComboCardCount(), 0);
}

TEST(ComboCompanion, AMadeComboSendsAStarThroughTheCentreToTheCounter) {
    Table t;
    const int target = t.cards->GetComboCompleteCard();
    ASSERT_GE(target, 0);
    CCard* card = t.Card(target);
    card->StartComboWaitProc();
    t.world.RunFrames(3);
    // Read before the combo is completed, so that the gain can be compared with _coin5. The
    // match's coins are held against the same sum, which means the two totals have to stay in
    // step.
    const int score = t.cards->Table().Score();
    card->SetIsComboCardComplete();
    t.world.RunFrames(2);
    EXPECT_EQ(t.Out(POOL_NAME::COMBOCARD), 0) << "the timer goes when the combo is made";
    EXPECT_EQ(t.cards->Table().Score(), score + CardManager::_coin5);
    EXPECT_EQ(t.cards->Match().GetGameCoin(), score + CardManager::_coin5);
    auto stars = t.Active<FlyingStar>();
    ASSERT_EQ(stars.size(), 1u);
    FlyingStar* star = stars[0];
    // _bg being switched on is the sign of arrival. The position is read right after it, while the
    // star rests at the origin.
    EXPECT_TRUE(t.world.RunUntil([&] { return star->_bg->gameObject().activeSelf(); }, 100)) << "reaches the centre";
    EXPECT_NEAR(star->transform().position().x, 0, 1e-3);
    EXPECT_NEAR(star->transform().position().y, 0, 1e-3);
    t.world.RunSeconds(0.3f);
    EXPECT_NEAR(star->transform().position().y, 0, 1e-3) << "waits there";
    // The star's own return to the pool comes first, then two more frames before the counter is
    // read. The burst set off by the landing is waited for separately at the end.
    EXPECT_TRUE(t.world.RunUntil([&] { return t.Out(POOL_NAME::FLYINGSTAR) == 0; }, 300));
    t.world.RunFrames(2);
    EXPECT_EQ(t.cards->Match().ComboStar(), 1);
    EXPECT_FALSE(card->_isComboCard);
    EXPECT_TRUE(t.world.RunUntil([&] { return t.OutOfAll() == 0; }, 300)) << "its burst goes too";
}

// ---- Flyers go back ----

struct Launch {
    const char* name;
    POOL_NAME kind;
    std::function<void(Table&, engine::Transform*)> start;
};

TEST(Flyers, EveryFlyerGoesBackToItsPoolWhenItArrives) {
    const Launch launches[] = {
        {"coin group", POOL_NAME::FLYINGCOINGROUP,
         [](Table& t, engine::Transform* at) { t.Pool().GetObject(POOL_NAME::FLYINGCOINGROUP)->SetPosition(at); }},
        {"coin group at a position", POOL_NAME::FLYINGCOINGROUP,
         [](Table& t, engine::Transform* at) {
             t.Pool().GetObject(POOL_NAME::FLYINGCOINGROUP)->SetPosition(at, engine::Vector3{0.2f, -0.5f, 0});
         }},
        {"star group", POOL_NAME::COMBOSTARGROUP,
         [](Table& t, engine::Transform* at) {
             // Passes false and must leave the user's stars alone. The next row passes a count of
             // 3 with true and accounts for the whole difference of 3 checked at the end.
             t.Pool().GetObject<ComboStarGroup>(POOL_NAME::COMBOSTARGROUP)->SetPosition(at, 1.0f, false);
         }},
        {"star group with stars", POOL_NAME::COMBOSTARGROUP,
         [](Table& t, engine::Transform* at) {
             t.Pool().GetObject<ComboStarGroup>(POOL_NAME::COMBOSTARGROUP)->SetPositionWithCount(at, 3, true);
         }},
        {"combo star", POOL_NAME::FLYINGSTAR,
         [](Table& t, engine::Transform* at) { t.Pool().GetObject(POOL_NAME::FLYINGSTAR)->SetPosition(at); }},
        {"counter flyer", POOL_NAME::CFLYINGOBJECT,
         [](Table& t, engine::Transform* at) {
             // No arrival callback is given, so the flyer has to return itself. Compare
             // ADelayedCounterFlyerStaysHiddenForItsDelay, where the callback does the returning.
             t.Pool()
                 .GetObject<CFlyingObject>(POOL_NAME::CFLYINGOBJECT)
                 ->Flying(at->position(), {0, 0.9f, 0}, "resultStar", {70, 70}, {30, 30}, 0.3f, nullptr, at, true, true,
                          0.5f);
         }},
        {"shop item", POOL_NAME::SHOPITEM,
         [](Table& t, engine::Transform* at) {
             t.Pool()
                 .GetObject<FlyingShopItem>(POOL_NAME::SHOPITEM)
                 ->Init(ITEM_KIND::MAGIC, at->position(), {0.3f, 0.8f, 0}, nullptr);
         }},
        {"shop star", POOL_NAME::SHOPSTAR,
         [](Table& t, engine::Transform* at) {
             t.Pool()
                 .GetObject<FlyingShopStar>(POOL_NAME::SHOPSTAR)
                 ->Init(at->position(), {0.3f, 0.8f, 0}, nullptr, nullptr, "result_bluestar");
         }},
        {"star burst", POOL_NAME::STAREFFECT,
         [](Table& t, engine::Transform* at) {
             // The two bursts are placed first and then switched on with ObjectOn. For the coin
             // group and the combo star above, SetPosition is the whole launch.
             t.Pool().GetObject(POOL_NAME::STAREFFECT)->SetPosition(at)->ObjectOn();
         }},
        {"touch burst", POOL_NAME::TOUCHBOOM,
         [](Table& t, engine::Transform* at) {
             t.Pool().GetObject(POOL_NAME::TOUCHBOOM)->SetPosition(engine::Vector3{}, at)->ObjectOn();
         }},
    };
    Table t;
    const int starsBefore = t.app->UserItem()->star;
    // All launches share one table, so each must be fully finished before the next begins. That is
    // why the wait is on OutOfAll: a leftover from one row would otherwise be blamed on another.
    for (const Launch& l : launches) {
        engine::Transform* at = &t.Card(t.cards->Table().LineTop(5))->transform();
        l.start(t, at);
        EXPECT_EQ(t.Out(l.kind), 1) << l.name;
        EXPECT_TRUE(t.world.RunUntil([&] { return t.OutOfAll() == 0; }, 600)) << l.name << " never went back";
        EXPECT_EQ(t.Out(l.kind), 0) << l.name;
    }
    EXPECT_EQ(t.app->UserItem()->star, starsBefore + 3) << "only the group with stars credits them";
}

TEST(Flyers, ShopFlyersReportOnceWithTheirKind) {
    Table t;
    std::vector<std::pair<int, bool>> stars;
    std::vector<std::pair<int, ITEM_KIND>> items;
    // The two stars differ only in sprite, and the flag they report differs with it: true for the
    // first, false for the one with result_bluestar. Reports are expected in launch order.
    for (std::string sprite : {"", "result_bluestar"}) {
        t.Pool()
            .GetObject<FlyingShopStar>(POOL_NAME::SHOPSTAR)
            ->Init(
                {0, -0.5f, 0}, {0, 0.8f, 0}, [&](int n, bool isStar) { stars.emplace_back(n, isStar); }, nullptr,
                sprite);
    }
    t.Pool()
        .GetObject<FlyingShopItem>(POOL_NAME::SHOPITEM)
        ->Init(ITEM_KIND::SHUFFLE, {0, -0.5f, 0}, {0, 0.8f, 0},
               [&](int n, ITEM_KIND kind) { items.emplace_back(n, kind); });
    // Checked at 0.45 and at 0.65 seconds, on either side of the half second in flight. Comparing
    // the complete lists also rules out a second report.
    t.world.RunSeconds(0.45f);
    EXPECT_TRUE(stars.empty() && items.empty()) << "half a second on the way";
    t.world.RunSeconds(0.2f);
    EXPECT_EQ(stars, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
    EXPECT_EQ(items, (std::vector<std::pair<int, ITEM_KIND>>{{1, ITEM_KIND::SHUFFLE}}));
}

TEST(Flyers, ADelayedCounterFlyerStaysHiddenForItsDelay) {
    Table t;
    auto* flyer = t.Pool().GetObject<CFlyingObject>(POOL_NAME::CFLYINGOBJECT);
    int arrived = 0;
    // The 0.3 is the delay: the sprite must be hidden at 0.2 seconds and visible at 0.4. Because a
    // callback is given, it has to call ObjectOff itself, or the flyer would stay out of its pool.
    flyer->Flying(
        {0, -0.5f, 0}, {0, 0.9f, 0}, "resultCoin", {70, 70}, {30, 30}, 0.3f,
        [&](CFlyingObject* f) {
            ++arrived;
            f->ObjectOff();
        },
        nullptr, false, true, 0.5f);
    t.world.RunSeconds(0.2f);
    EXPECT_FALSE(flyer->_sprite->gameObject().activeSelf());
    t.world.RunSeconds(0.2f);
    EXPECT_TRUE(flyer->_sprite->gameObject().activeSelf());
    EXPECT_TRUE(t.world.RunUntil([&] { return arrived == 1; }, 300));
    EXPECT_EQ(t.Out(POOL_NAME::CFLYINGOBJECT), 0) << "its caller gave it back";
}

// ---- Torn down mid-flight ----

void StartEverything(Table& t) {
    t.cards->ClickHint();
    const int target = t.cards->GetComboCompleteCard();
    if (target >= 0) t.Card(target)->StartComboWaitProc();
    t.world.RunFrames(3);
    engine::Transform* at = &t.Card(t.cards->Table().LineTop(2))->transform();
    t.Pool().GetObject(POOL_NAME::FLYINGSTAR)->SetPosition(at);
    t.Pool().GetObject(POOL_NAME::FLYINGCOINGROUP)->SetPosition(at);
    t.Card(t.cards->Table().LineTop(4))->SetMoveResult(at);
    t.world.RunFrames(2);
}

TEST(Flyers, ClearingTheTableMidFlightGivesEveryCompanionBack) {
    Table t;
    StartEverything(t);
    EXPECT_EQ(t.Active<CHintCard>().size(), 1u);
    EXPECT_GT(t.Out(POOL_NAME::COMBOCARD), 0);
    t.cards->CardRemove();
    // No frame runs between CardRemove and this sum, so ghosts and timers must go back within the
    // call itself, not on a later update.
    EXPECT_EQ(t.Out(POOL_NAME::SPADEHINT) + t.Out(POOL_NAME::DIAMONDHINT) + t.Out(POOL_NAME::CLOVERHINT) +
                  t.Out(POOL_NAME::HEARTHINT) + t.Out(POOL_NAME::COMBOCARD),
              0);
    // What flies over the bars goes on and lands.
    EXPECT_TRUE(t.world.RunUntil([&] { return t.OutOfAll() == 0; }, 600));
}

TEST(Flyers, TheTableSwitchedOffOrDestroyedMidFlightLeavesNothingFlying) {
    for (bool destroy : {false, true}) {
        Table t;
        StartEverything(t);
        // Added on top of the other effects because the shuffle locks card input. Interrupting it
        // is the case in which that lock could be left behind.
        t.cards->ClickShuffle();
        t.world.RunFrames(2);
        // Taken before the table goes. Nothing after this block uses t.cards, which must stay so
        // because one of the two passes destroys it. The later checks go through the pools and the
        // world.
        engine::GameObject& table = t.cards->gameObject();
        if (destroy)
            engine::GameObject::Destroy(&table);
        else
            table.SetActive(false);
        EXPECT_TRUE(t.world.RunUntil([&] { return t.OutOfAll() == 0; }, 600)) << destroy;
        for (POOL_NAME kind : kCompanionKinds) EXPECT_EQ(t.Out(kind), 0) << EnumName(kind) << " " << destroy;
        EXPECT_TRUE(t.Active<CHintCard>().empty());
        EXPECT_TRUE(t.Active<CShuffleCard>().empty());
        // The flag is static and outlives the table, so a lock left on here would also block the
        // next table.
        EXPECT_TRUE(CardManager::_canCardClick) << "card input is not left locked";
        // The pools hand out working objects afterwards.
        for (POOL_NAME kind : {POOL_NAME::CLOVERHINT, POOL_NAME::SHUFFLECARD, POOL_NAME::FLYINGSTAR}) {
            // Taking an object out again shows that the pool did not keep one that died with the
            // table. It is handed back so that the counts stay even.
            CObject* next = t.Pool().GetObject(kind);
            ASSERT_NE(next, nullptr);
            EXPECT_TRUE(next->IsAlive());
            t.Pool().ReturnObject(kind, next);
        }
    }
}

// ---- The shadow ----

TEST(DragShadow, GrowsWithTheStackAndSlidesBackBeforeItGoes) {
    Table t;
    CCard* card = t.Card(t.cards->Table().LineTop(0));
    for (int count : {0, 3}) {
        auto* shadow = t.Pool().GetObject<Shadow>(POOL_NAME::SHADOW);
        // The count is the number of cards carried below the first. Each adds 35 to the height of
        // 150: 0 gives 150 and 3 gives 255, while the width stays at 110.
        shadow->SetPosition(card, count, 10);
        shadow->ObjectOn();
        // The link is set by hand here. The shadow has to clear it when it finally leaves, as the
        // last check of the loop expects.
        card->_shadow = shadow;
        EXPECT_EQ(shadow->_shadow->height(), 150 + 35 * count);
        EXPECT_EQ(shadow->_shadow->width(), 110);
        t.world.RunSeconds(0.2f);
        EXPECT_NEAR(shadow->_shadowTr->localPosition().x, 13, 1e-3);
        // ObjectOff only begins the way back. The shadow still counts as out until the slide has
        // run, so code that needs it gone at once cannot rely on this call.
        shadow->ObjectOff();
        EXPECT_EQ(t.Out(POOL_NAME::SHADOW), 1) << "slides back first";
        t.world.RunSeconds(0.2f);
        EXPECT_EQ(t.Out(POOL_NAME::SHADOW), 0);
        EXPECT_FALSE(card->_shadow) << "the card forgot it";
    }
}

// ---- Screens ----

TEST(CompanionScreens, HintAndCombo) {
    {
        Table t;
        t.cards->ClickHint();
        // Less than half of the one-second flight, so the ghost is caught between its start and
        // its goal.
        t.world.RunSeconds(0.45f);
        t.SaveScreenshot("hint_companion.png");
    }
    {
        Table t;
        const int target = t.cards->GetComboCompleteCard();
        ASSERT_GE(target, 0);
        CCard* card = t.Card(target);
        card->StartComboWaitProc();
        // Long enough for the timer to be visibly drained, about a third of its ten seconds,
        // before the badge and the star are added to the picture.
        t.world.RunSeconds(3.5f);
        CCard* other = t.Card(t.cards->Table().LineTop(1));
        for (int i = 0; i < 2; ++i) other->SetMoveResult(&other->transform());
        engine::Transform* from = &t.Card(t.cards->Table().LineTop(5))->transform();
        t.Pool().GetObject(POOL_NAME::FLYINGSTAR)->SetPosition(from);
        t.world.RunSeconds(0.3f);
        t.SaveScreenshot("combo_companion.png");
    }
}

}  // namespace

namespace {

TEST(WelcomeCard, HoldsSwingsInShrinkingAndCallsBackASecondAfterLanding) {
    Table t;
    auto tmpl = engine::Resources::LoadTemplate("Prefab/ObjectPool/FlyingWelcome");
    ASSERT_TRUE(tmpl);
    // This card comes straight from its template and not from a pool, so the test owns the object
    // and destroys it at the end.
    engine::GameObject* object = tmpl->Instantiate(nullptr);
    auto* card = object->GetComponent<FlyingWelcomeCard>();
    ASSERT_NE(card, nullptr);
    engine::Transform* from = &t.Card(t.cards->Table().LineTop(3))->transform();
    int landed = 0;
    card->Init(from, {0.4f, -0.9f, 0}, [&] { ++landed; });
    t.world.RunSeconds(0.45f);
    EXPECT_NEAR(card->transform().position().x, from->position().x, 1e-3) << "holds half a second";
    // The scale is that of the inner _cardTr, not of the object itself. Reaching zero marks the
    // landing, and the callback must still be outstanding then: it follows a second later, within
    // the 1.1 seconds run next.
    EXPECT_TRUE(t.world.RunUntil([&] { return card->_cardTr->localScale().x < 1e-3f; }, 400)) << "shrinks to nothing";
    EXPECT_EQ(landed, 0);
    t.world.RunSeconds(1.1f);
    EXPECT_EQ(landed, 1);
    engine::GameObject::Destroy(object);
}

TEST(DragShadow, AnOldShadowGoingLateLeavesTheCardsNewOne) {
    Table t;
    CCard* card = t.Card(t.cards->Table().LineTop(0));
    auto* old = t.Pool().GetObject<Shadow>(POOL_NAME::SHADOW);
    old->SetPosition(card, 0, 10);
    old->ObjectOn();
    card->_shadow = old;
    // The order matters: the old shadow is still sliding when the card gets a new one. On
    // finishing it may clear the card's link only if that link still points to itself, or the new
    // shadow would be lost to the card.
    card->OffShadow(false);  // slides back
    auto* fresh = t.Pool().GetObject<Shadow>(POOL_NAME::SHADOW);
    fresh->SetPosition(card, 0, 10);
    fresh->ObjectOn();
    card->_shadow = fresh;
    t.world.RunSeconds(0.3f);
    EXPECT_EQ(card->_shadow.Get(), fresh) << "the card keeps its new shadow";
    // With true the shadow goes at once, with no slide, so the pool is expected full without
    // running a frame.
    card->OffShadow(true);
    EXPECT_EQ(t.Out(POOL_NAME::SHADOW), 0);
}

}  // namespace

namespace {

TEST(GoldCard, ShowsAfterItsWaitFliesToTheBarAndGoesBackOnce) {
    // One row for a card found in ordinary play and one for a card found by the magic item. The
    // wait of 0.25 seconds is the same for both and begins once no magic card is in flight.
    struct Case {
        bool isMagic;
        float flight;  // how long the magic item's card is still on its way
        float wait;
    };
    for (auto [isMagic, flight, wait] : std::initializer_list<Case>{{false, 0, 0.25f}, {true, 4, 0.25f}}) {
        Table t;
        int over = 0;
        // Set before the launch, so the gold card sees the magic item at work from its first
        // frame. With a flight of 0 the run below passes no time.
        t.cards->_isMagicProc = isMagic;
        CardEffects::Targets().FlyingGoldCard(3, {0.2f, -0.4f, 0}, isMagic, [&] { ++over; });
        auto cards = t.Active<CFlyingGoldCard>();
        ASSERT_EQ(cards.size(), 1u);
        CFlyingGoldCard* card = cards[0];
        EXPECT_EQ(card->_sprite->spriteName(), "menu1");
        // A card found by the magic item waits for the item's card to land, however long its flight takes.
        t.world.RunSeconds(flight);
        EXPECT_FALSE(card->_sprite->gameObject().activeSelf()) << "hidden while the magic card flies";
        t.cards->_isMagicProc = false;
        // Looks 0.05 seconds before and after the end of the wait: hidden at 0.2, shown at 0.3.
        // For the magic card this is counted from the flag being cleared, not from the launch.
        t.world.RunSeconds(wait - 0.05f);
        EXPECT_FALSE(card->_sprite->gameObject().activeSelf()) << "hidden for " << wait;
        t.world.RunSeconds(0.1f);
        EXPECT_TRUE(card->_sprite->gameObject().activeSelf()) << "shown after " << wait;
        EXPECT_TRUE(t.world.RunUntil([&] { return over > 0; }, 600));
        EXPECT_EQ(over, 1);
        EXPECT_EQ(t.Out(POOL_NAME::CFLYINGGOLDCARD), 0);
    }
}

}  // namespace

namespace {

TEST(SmallEffects, AnUnscaledLoopingParticleRunsWhileTimeStandsAndStopsAfterStop) {
    test::TestWorld world;
    engine::GameObject* object = engine::GameObject::Create("Particle");
    auto* particle = object->AddComponent<engine::ParticleSystem>();
    particle->loop = true;
    particle->duration = 0.5f;
    auto* player = object->AddComponent<ParticleExtention>();
    player->_isUseTimeScale = false;
    // With the scale at zero, scaled time stands still, so any progress of the particle must come
    // from unscaled time. Sixty frames also give the half-second loop a chance to repeat.
    engine::Time::SetTimeScale(0);
    player->Play();
    world.RunFrames(60);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(particle->IsPlaying());
    EXPECT_GT(particle->time(), 0) << "it moves on the real clock";
    player->Stop();
    // Stop takes effect over the next frame and also switches the whole object off, so a caller
    // has to activate it again before reuse.
    world.RunFrames(1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(particle->IsPlaying());
    EXPECT_FALSE(object->activeSelf());
    // The time scale is global, and later tests would stand still without this reset. The checks
    // above are EXPECTs, which do not leave the test early, so this line is reached even when one
    // fails.
    engine::Time::SetTimeScale(1);
}

TEST(SmallEffects, ASpinTurnsAboutItsAxisUntilStopped) {
    test::TestWorld world;
    engine::GameObject* object = engine::GameObject::Create("Spin");
    auto* rot = object->AddComponent<Rot>();
    rot->_speed = 90;
    rot->_revers = true;
    rot->Play();
    world.RunSeconds(0.5f);
    const float z = object->transform().localEulerAngles().z;
    // 90 degrees a second for half a second, reversed, is -45. An angle read back as 315 is the
    // same turn, so values above 180 are brought down by 360 first.
    EXPECT_NEAR(z > 180 ? z - 360 : z, -45, 2);
    rot->Stop();
    world.RunSeconds(0.5f);
    EXPECT_NEAR(object->transform().localEulerAngles().z, z, 1e-3);
}

}  // namespace
