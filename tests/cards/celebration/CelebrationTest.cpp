// The win celebration on a real table: every direction ends and each card (each butterfly pair) reports once,
// also when a tap skips it or the table goes away half way, and every burst and butterfly goes back to its pool.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CardTableScene.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "TestWorld.h"
#include "cards/CCard.h"
#include "cards/celebration/CardDirEff.h"
#include "cards/celebration/CardDirect.h"
#include "cards/celebration/GameWin.h"
#include "cards/celebration/WinGuestFigure.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/ObjectPool.h"

namespace {

constexpr int kCARD_DIRECT = IMatchController::kCARD_DIRECT;
constexpr int kRESULT = IMatchController::kRESULT;

// A match controller that stays in the celebration after the result is set, so that a card reporting twice (or
// late) would still be counted; it remembers how often the result was set.
class StickyMatch : public IMatchController {
public:
    int GetGameStatus() const override { return _status; }
    // Setting the result only raises the counter; the status keeps its earlier value.
    // GetGameStatus therefore never answers kRESULT, and the tests wait on `results` instead.
    void SetGameStatus(int status) override {
        if (status == kRESULT) {
            ++results;
            return;
        }
        _status = status;
    }
    int results = 0;

private:
    int _status = kGAMEPLAY;
};

const CARD_DIRECT kAll[] = {CARD_DIRECT::JUMP_DISAPPEAR, CARD_DIRECT::RAIN_SHOWER, CARD_DIRECT::ROT_CORNER,
                            CARD_DIRECT::BUTTERFLY,      CARD_DIRECT::FIREWORKS,   CARD_DIRECT::TRAIN_ROT,
                            CARD_DIRECT::SHOT,           CARD_DIRECT::SPEED};

const POOL_NAME kCelebrationPools[] = {POOL_NAME::CARDDIREFF_R, POOL_NAME::CARDDIREFF_B, POOL_NAME::CARDDIREFF_Y,
                                       POOL_NAME::BUTTERFLY};

// A table brought to its won state without playing the game through: the constructor deals, waits
// for the cards to settle and then clears them. Each test, and each case in a loop, builds its
// own, so that deck, hand and report counts start afresh.
class WonTable {
public:
    explicit WonTable(int deck = 1, CardPos hand = CardPos::Left) {
        engine::Log::SetQuiet(true);
        app = AppManager::Instance();
        test::PastTheFirstDeals(*app);
        // The deck, table, mode and hand are stored in the app's data before the table is built.
        app->UserItem()->currentCardDeck = deck;
        app->UserItem()->currentTable = 1;
        app->UserOption()->game_mode = GameMode::One;
        app->UserOption()->card_pos = hand;
        cards = test::BuildCardTable(world);
        if (!cards) return;
        cards->SetMatchController(match);
        test::LoadSeededDeal(*cards, 3);
        cards->GameStart(false);
        // The celebration must not start over a deal still in motion, so this waits until the
        // match is in play and no card is being processed.
        world.RunUntil(
            [&] { return match->GetGameStatus() == IMatchController::kGAMEPLAY && !cards->_isCardProcessing; }, 1000);
        world.RunFrames(5);
        cards->SetIsIngame(true);
        // Puts the cards where a finished game has them; the first test below confirms that the
        // rules see the table as won.
        cards->SetClearCard();
        world.RunFrames(2);
    }
    ~WonTable() { engine::Log::SetQuiet(false); }

    // Butterflies carry the cards in pairs and each pair reports once: 52 / 2 = 26. In the other
    // directions each card reports for itself.
    int Expected(CARD_DIRECT direct) const { return direct == CARD_DIRECT::BUTTERFLY ? 26 : 52; }
    // A missing card counts as not hidden, so a damaged card list can't pass for a finished
    // celebration.
    bool AllPicturesHidden() const {
        for (CCard* card : cards->_wholeCardList)
            if (!card || card->CardTr()->gameObject().activeSelf()) return false;
        return true;
    }
    // Every burst and butterfly made for the celebration is back in its pool.
    bool PoolsFull() const {
        // A kind that has no pool counts as full. Otherwise the pool's own count must equal its
        // queue length and each queued object must be switched off, so one that is still showing
        // is caught even when the numbers agree.
        ObjectPool* pool = ObjectPool::Instance();
        for (POOL_NAME kind : kCelebrationPools) {
            const PoolDataStruct* p = pool->FindPool(kind);
            if (p && p->_currentCount != int(p->_queue.size())) return false;
            if (p) {
                for (const auto& object : p->_queue)
                    if (!object || object->gameObject().activeSelf()) return false;
            }
        }
        return true;
    }
    // Answers 0 both for an empty pool and for one that was never set up, so "no bursts" reads the
    // same either way.
    int Made(POOL_NAME kind) const {
        const PoolDataStruct* p = ObjectPool::Instance()->FindPool(kind);
        return p ? int(p->_queue.size()) : 0;
    }
    void Screenshot(const std::string& name) { test::SaveScreenshot(world, name); }

    // Declared first and so destroyed last of the members. `app` and `cards` are plain pointers
    // and own nothing.
    test::TestWorld world;
    AppManager* app = nullptr;
    CardManager* cards = nullptr;
    std::shared_ptr<StickyMatch> match = std::make_shared<StickyMatch>();
};

class CelebrationTest : public testing::TestWithParam<CARD_DIRECT> {};

TEST_P(CelebrationTest, EndsWithOneReportPerCardAndEveryBurstBack) {
    const CARD_DIRECT direct = GetParam();
    WonTable t;
    ASSERT_TRUE(t.cards->Table().IsWon());
    t.cards->CardDirectPlay(direct);
    // The status and the number of expected reports are set within the call itself, before a
    // single frame has run.
    EXPECT_EQ(t.match->GetGameStatus(), kCARD_DIRECT);
    EXPECT_EQ(t.cards->_directWholeCompleteIndex, t.Expected(direct));
    // The 3000 limit turns a celebration that never ends into a failure with the number of reports
    // so far, where an open wait would hang.
    ASSERT_TRUE(t.world.RunUntil([&] { return t.match->results > 0; }, 3000))
        << "the celebration never ended; reports " << t.cards->_directCompleteIndex;
    EXPECT_EQ(t.match->results, 1);
    // Everything still flying lands; nothing reports a second time.
    t.world.RunSeconds(3);
    EXPECT_EQ(t.cards->_directCompleteIndex, t.Expected(direct)) << "one report per card (per pair)";
    EXPECT_EQ(t.match->results, 1);
    EXPECT_TRUE(t.AllPicturesHidden());
    EXPECT_TRUE(t.PoolsFull()) << "every burst and butterfly went back";
    if (direct == CARD_DIRECT::BUTTERFLY) {
        EXPECT_GE(t.Made(POOL_NAME::BUTTERFLY), 1);
        // During the flight a picture can hang under something other than its own card. Left
        // there, it would no longer follow its card in the next game.
        for (CCard* card : t.cards->_wholeCardList)
            EXPECT_EQ(card->CardTr()->parent(), card->PressTr()) << "each picture went back to its card";
    }
    if (direct == CARD_DIRECT::SPEED) {
        EXPECT_EQ(t.Made(POOL_NAME::CARDDIREFF_R) + t.Made(POOL_NAME::CARDDIREFF_B) + t.Made(POOL_NAME::CARDDIREFF_Y),
                  0)
            << "the runners do not burst";
    }
    // The next placement puts every picture back on its card, face showing.
    t.cards->CardRemove();
    t.cards->GameStart(false);
    t.world.RunFrames(200);
    for (CCard* card : t.cards->_wholeCardList) {
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->CardTr()->gameObject().activeSelf());
        // The position is local, so 0 means centred on its own card, wherever that card lies on
        // the table.
        EXPECT_NEAR(card->CardTr()->localPosition().x, 0, 1e-4);
        EXPECT_NEAR(card->CardTr()->localPosition().y, 0, 1e-4);
    }
}

TEST_P(CelebrationTest, ATapSkipsAtOnceAndNothingReportsAfterIt) {
    const CARD_DIRECT direct = GetParam();
    WonTable t;
    t.cards->CardDirectPlay(direct);
    // Far enough in for cards to be flying, yet before the end; the next check proves that no
    // result has come so far, without which the tap would have nothing to skip.
    t.world.RunSeconds(1.2f);
    ASSERT_EQ(t.match->results, 0) << "still celebrating";
    const int before = t.cards->_directCompleteIndex;
    // Pressing is enough: the result is expected after one frame, before the finger is lifted.
    t.world.TouchDown({100, 100});
    t.world.RunFrames(1);
    EXPECT_EQ(t.match->results, 1) << "the result comes in the frame of the tap";
    t.world.TouchUp({100, 100});
    t.world.RunSeconds(6);
    EXPECT_EQ(t.match->results, 1);
    // The count was read before the tap, so a few reports may still land around it. With 10
    // before, 14 passes and 15 fails.
    EXPECT_LE(t.cards->_directCompleteIndex, before + 4) << "reports after the skip count for nothing";
    EXPECT_TRUE(t.cards->_directBgmComplete);
    GameWin* win = GameWin::Existing();
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->IsProcess());
    EXPECT_FALSE(win->GuestObject()->activeSelf()) << "the win screen closed";
    EXPECT_TRUE(t.PoolsFull());
}

TEST_P(CelebrationTest, ATableTornDownHalfWayLeavesNothingBehind) {
    const CARD_DIRECT direct = GetParam();
    WonTable t;
    t.cards->CardDirectPlay(direct);
    t.world.RunSeconds(1.5f);
    // From here `t.cards` points at a destroyed table and must not be read. The checks below ask
    // CardManager::Existing and the pools, which do not go through it. The four seconds that
    // follow let anything still in flight run on without its cards.
    engine::GameObject::Destroy(&t.cards->gameObject());
    t.world.RunSeconds(4);
    EXPECT_EQ(CardManager::Existing(), nullptr);
    EXPECT_TRUE(t.PoolsFull()) << "the bursts left over the screen went back";
}

// The enum's value is the index, so the names must stand in the enum's order, and a new direction
// needs a name here or the read runs past the array. GoogleTest accepts only letters, digits and
// underscores in such names, and each must be unique.
std::string DirectName(const testing::TestParamInfo<CARD_DIRECT>& info) {
    static const char* const names[] = {"JumpDisappear", "RainShower", "RotCorner", "ButterFly",
                                        "FireWorks",     "TrainRot",   "Shot",      "Speed"};
    return names[static_cast<int>(info.param)];
}

// Eight directions through the three parameterised tests above make 24 runs.
INSTANTIATE_TEST_SUITE_P(Directions, CelebrationTest, testing::ValuesIn(kAll), DirectName);

TEST(GameWin, TheEquippedDeckChoosesTheLook) {
    struct Case {
        int deck;
        int shown;  // 0 guests, 1 the running pair, 2 the dancers
    };
    // Only two of these decks have a look of their own, 12 and 25. Decks 0, 1 and 34 all bring the
    // guests, which covers the default on both sides of the special ones.
    for (auto [deck, shown] : std::initializer_list<Case>{{1, 0}, {0, 0}, {12, 1}, {25, 2}, {34, 0}}) {
        WonTable t(deck);
        t.cards->CardDirectPlay(CARD_DIRECT::JUMP_DISAPPEAR);
        t.world.RunSeconds(1.5f);
        GameWin* win = GameWin::Existing();
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->GuestObject()->activeSelf(), shown == 0) << deck;
        EXPECT_EQ(win->AliceObject()->activeSelf(), shown == 1) << deck;
        EXPECT_EQ(win->OzObject()->activeSelf(), shown == 2) << deck;
        if (shown == 0) {
            // The set drops repeats: a choice of 5, 2, 7, 2, 9 would leave four and fail.
            const std::set<int> chosen(win->SelectList().begin(), win->SelectList().end());
            EXPECT_EQ(chosen.size(), 5u) << "five different guests";
            for (int i : chosen) {
                EXPECT_TRUE(win->Guests()[i]->IsShown());
                EXPECT_EQ(win->Guests()[i]->GuestFigure(), nullptr) << "a table without the tower keeps its stand-ins";
            }
            // The table number 1 is the one WonTable stored as the current table. The colour is
            // compared on the first curtain piece alone, while the group sizes are checked as
            // totals.
            const engine::Color want = DataManager::Instance()->GetCurtainColor(TABLE_KIND::BASIC, 1);
            EXPECT_EQ(win->CurtainGroups()[0].size(), 36u);
            EXPECT_EQ(win->CurtainGroups()[1].size() + win->CurtainGroups()[2].size(), 45u);
            EXPECT_EQ(win->CurtainGroups()[0].front()->color(), want);
        }
        if (shown == 1) {
            // The second figure is the rabbit, to the right of the first. A lead of 1 s that
            // measures 0.4 means the pair runs 0.4 world units a second, so changing either the
            // speed or the lead moves this number.
            const float gap = win->Alice()[1]->transform().position().x - win->Alice()[0]->transform().position().x;
            EXPECT_NEAR(gap, 0.4f, 0.02f) << "the rabbit keeps 1 s ahead";
        }
        if (shown == 2) {
            for (WinGuestFigure* dancer : win->Oz()) EXPECT_EQ(dancer->AnimationState(), WinGuestFigure::kAniDance);
        }
        // No frame runs between the forced stop and the check, so a look that faded out or waited
        // for the next update would fail.
        win->StopGameWin(true);
        EXPECT_FALSE(win->GuestObject()->activeSelf() || win->AliceObject()->activeSelf() ||
                     win->OzObject()->activeSelf())
            << "a forced stop hides the look at once";
    }
}

// The guests start under and hop onto the table's own guest line, wherever the table puts it.
TEST(GameWin, TheGuestsStandOnTheTablesGuestLine) {
    WonTable t(1);
    engine::Transform* line = t.cards->_newUITopPosTr;
    ASSERT_NE(line, nullptr);
    ASSERT_NE(t.cards->_UITopPosTr, nullptr);
    // The line is moved 0.05 above the tower's edge to keep the two heights apart; if they were
    // equal, an answer taken from the wrong one would pass too.
    line->SetPosition({0, t.cards->_UITopPosTr->position().y + 0.05f, 0});
    EXPECT_FLOAT_EQ(GameWin::TopLine(), line->position().y);
    EXPECT_NE(GameWin::TopLine(), t.cards->_UITopPosTr->position().y) << "not the tower's edge";
}

TEST(GameWin, Screenshots) {
    struct Case {
        int deck;
        CARD_DIRECT direct;
        float seconds;
        const char* name;
    };
    for (const Case& c :
         std::initializer_list<Case>{{1, CARD_DIRECT::FIREWORKS, 2.2f, "celebration_fireworks.png"},
                                     {12, CARD_DIRECT::ROT_CORNER, 2.0f, "win_screen_looking_glass.png"},
                                     {25, CARD_DIRECT::RAIN_SHOWER, 1.6f, "win_screen_emerald_road.png"}}) {
        WonTable t(c.deck);
        t.cards->CardDirectPlay(c.direct);
        t.world.RunSeconds(c.seconds);
        t.Screenshot(c.name);
        // What the picture must show: more than one flat colour, and the deck's own look (the guests, the rabbit
        // or the dancers) drawn inside the screen.
        const test::ScreenPicture picture = test::TakeScreenPicture(t.world);
        EXPECT_LT(picture.LargestColourShare(), 0.92f) << c.name;
        GameWin* win = GameWin::Existing();
        ASSERT_NE(win, nullptr);
        // Follows the same choice of look by deck as the test above; a new deck with its own look
        // needs a branch here, or the hidden guests would be searched.
        engine::GameObject* look = c.deck == 12   ? win->AliceObject()
                                   : c.deck == 25 ? win->OzObject()
                                                  : win->GuestObject();
        std::vector<engine::UIWidget*> widgets;
        look->GetComponentsInChildren(widgets);
        const engine::Rect screen{0, 0, float(picture.width), float(picture.height)};
        int onScreen = 0;
        for (engine::UIWidget* w : widgets) {
            // A widget without drawn bounds is skipped, so being active is not enough to count.
            const std::optional<engine::Rect> r = test::DrawnBounds(t.world.world().drawList(), *w);
            // The two rectangles must really overlap. A widget at x = -50 counts with a width of
            // 60, which reaches 10 pixels in, but not with a width of 50, which only touches the
            // edge.
            if (r && r->x < screen.width && r->x + r->width > 0 && r->y < screen.height && r->y + r->height > 0)
                ++onScreen;
        }
        EXPECT_GT(onScreen, 0) << c.name << ": the deck's look is on screen";
        // The cards celebrate: the table is not the felt alone under the look.
        EXPECT_GT(picture.ShareUnlike(screen, picture.At(picture.width / 2, 4)), 0.1f) << c.name;
    }
}

// The corner run: the first corner as given, then round the panel in the sense of the side flag, each corner 20 %
// nearer the world's origin than the points of the leg before; a 0.1 s rest on each corner.
TEST(CardDirectPaths, TheCornerRunVisitsTheCornersInTheSenseOfTheSideFlagOnAShrinkingSquare) {
    struct Case {
        bool isRight;
        std::array<int, 5> order;
    };
    for (auto [isRight, order] : std::initializer_list<Case>{{true, {0, 1, 2, 3, 0}}, {false, {0, 3, 2, 1, 0}}}) {
        WonTable t;
        // The side flag and the panel are static and shared by all cards. This test starts one
        // card directly, without CardDirectPlay, so both must be set before PlayDirect reads them.
        CardDirect::_isRight = isRight;
        CardDirect::_panel = CardPanelPoints::Find();
        const auto corners = CardDirect::_panel.corners;
        // Place 5 counted from 0 is the pile's Six, a rank that does not burst in the corner run.
        CCard* card = t.cards->_wholeCardList[t.cards->Table().FoundationCard(0, 5)];
        engine::Transform* picture = card->CardTr();
        CardDirect::Of(*card).PlayDirect(CARD_DIRECT::ROT_CORNER, {.index = 0});
        // Where the picture rests for a few frames: the corners, in the order visited.
        std::vector<engine::Vector3> rests;
        engine::Vector3 last = picture->position();
        int still = 0;
        float spin = 0;
        for (int frame = 0; frame < 1000 && CardDirect::Of(*card).IsPlaying(); ++frame) {
            t.world.RunFrames(1);
            const engine::Vector3 now = picture->position();
            // Counts frames in a row without movement and starts again at 0 as soon as the picture
            // moves.
            still = (now - last).Magnitude() < 1e-6f ? still + 1 : 0;
            // Testing for exactly 2 records a rest once, however many frames it lasts, and ignores
            // a single still frame.
            if (still == 2) rests.push_back(now);
            // Taken once, early on the way to the first corner, while the turn is still small and
            // its sign shows the direction.
            if (rests.empty() && frame == 5) spin = picture->rotation().z;
            last = now;
        }
        ASSERT_EQ(rests.size(), 5u) << isRight;
        float scale = 1;
        for (int i = 0; i < 5; ++i) {
            // The scale is 1, 0.8, 0.64, 0.512 and 0.4096 for the five rests, so the last one lies
            // in the first corner's direction at about two fifths of its distance.
            const engine::Vector3 want = corners[order[i]] * scale;
            EXPECT_NEAR(rests[i].x, want.x, 1e-3) << isRight << " corner " << i;
            EXPECT_NEAR(rests[i].y, want.y, 1e-3) << isRight << " corner " << i;
            scale *= 0.8f;
        }
        EXPECT_EQ(spin > 0, isRight) << "forward (counter-clockwise) when the flag is set";
        EXPECT_FALSE(picture->gameObject().activeSelf()) << "hidden at the centre";
    }
}

// In the corner run only the 4, 8 and Queen burst at the centre; the Ace started from corner 3 bursts and reports
// half a second after it is hidden, every other card at once.
TEST(CardDirectPaths, TheCornerRunBurstsOnlyForItsRanksAndTheLastAceWaits) {
    // `index` is the corner the card starts from, `bursts` the number of bursts expected from it,
    // and `waits` whether its report comes later than its hiding. The two Aces differ only in
    // their corner, which shows that rank alone does not decide.
    struct Case {
        int rank;
        int index;
        int bursts;
        bool waits;
    };
    for (auto [rank, index, bursts, waits] : std::initializer_list<Case>{{4, 3, 1, false},
                                                                         {8, 0, 1, false},
                                                                         {12, 2, 1, false},
                                                                         {5, 1, 0, false},
                                                                         {1, 3, 1, true},
                                                                         {1, 2, 0, false}}) {
        WonTable t;
        // Sets by hand what CardDirectPlay would have set, since only one card runs here. With 52
        // reports expected, its single one can't complete the celebration.
        t.match->SetGameStatus(kCARD_DIRECT);
        t.cards->_directCompleteIndex = 0;
        t.cards->_directWholeCompleteIndex = 52;
        CardDirect::_panel = CardPanelPoints::Find();
        CCard* card = t.cards->_wholeCardList[t.cards->Table().FoundationCard(1, rank - 1)];
        ASSERT_EQ(card->_cardNum, rank);
        CardDirect::Of(*card).PlayDirect(CARD_DIRECT::ROT_CORNER, {.index = index});
        ASSERT_TRUE(t.world.RunUntil([&] { return !card->CardTr()->gameObject().activeSelf(); }, 1000));
        float waited = 0;
        // The clock starts when the picture is hidden. A report made in that same frame leaves
        // `waited` at 0, and the 2 s cap ends the loop for a card that never reports.
        while (t.cards->_directCompleteIndex == 0 && waited < 2) {
            t.world.RunFrames(1);
            waited += t.world.frameTime();
        }
        EXPECT_EQ(t.cards->_directCompleteIndex, 1) << rank << " reports once";
        if (waits)
            EXPECT_NEAR(waited, 0.5f, 0.05f) << "the last Ace reports after its wait";
        else
            EXPECT_LE(waited, t.world.frameTime() + 1e-4f) << rank << " reports as it hides";
        // Gives a burst time to finish and return before the pools are counted, and a second
        // report time to show itself.
        t.world.RunSeconds(1);
        const int made =
            t.Made(POOL_NAME::CARDDIREFF_R) + t.Made(POOL_NAME::CARDDIREFF_B) + t.Made(POOL_NAME::CARDDIREFF_Y);
        EXPECT_EQ(made, bursts) << "rank " << rank << " from corner " << index;
    }
}

// The bursts outside the card celebration: the big ones bang and go back, the star bursts tell when they are over,
// the gauge's burst leaves its gauge as it goes back.
TEST(CelebrationBursts, EveryBurstPlaysOnceAndGoesBackToItsPool) {
    WonTable t;
    ObjectPool* pool = ObjectPool::Instance();
    engine::GameObject* gauge = engine::GameObject::Create("Gauge", &t.cards->transform());
    // All six are taken out before any time passes, so each is checked at its start: in place,
    // without a parent and with its particles running.
    for (POOL_NAME kind : {POOL_NAME::CARDDIREFF_R, POOL_NAME::CARDDIREFF_B, POOL_NAME::CARDDIREFF_Y,
                           POOL_NAME::BIG_CARDDIREFF_R, POOL_NAME::BIG_CARDDIREFF_B, POOL_NAME::BIG_CARDDIREFF_G}) {
        auto* burst = pool->GetObject<CardDirEff>(kind);
        ASSERT_NE(burst, nullptr) << EnumName(kind);
        EXPECT_EQ(burst->Kind(), kind);
        burst->SetPosition({0.1f, 0.2f, 0});
        EXPECT_TRUE(burst->gameObject().activeSelf());
        EXPECT_EQ(burst->transform().parent(), nullptr) << "left free of any parent";
        EXPECT_NEAR(burst->transform().position().x, 0.1f, 1e-4);
        ASSERT_NE(burst->Particle(), nullptr);
        EXPECT_TRUE(burst->Particle()->IsPlaying());
    }
    auto* star = pool->GetObject<CardEffect>(POOL_NAME::CARDEFFECT);
    ASSERT_NE(star, nullptr);
    star->SetPosition(&gauge->transform());
    EXPECT_TRUE(star->_isPlay);
    auto* box = pool->GetObject<BoxOpenEffect>(POOL_NAME::BOXOPEN);
    ASSERT_NE(box, nullptr);
    // Unlike the bursts above, this one is hung under the gauge and moves with it, which is why
    // its parent is checked again after the burst.
    box->SetPosition(&gauge->transform());
    EXPECT_EQ(box->transform().parent(), &gauge->transform());
    t.world.RunSeconds(2);
    EXPECT_FALSE(star->_isPlay) << "the top bar learns that the burst is over";
    // A burst left under the gauge would be destroyed along with it and be lost to the pool.
    EXPECT_NE(box->transform().parent(), &gauge->transform());
    for (POOL_NAME kind :
         {POOL_NAME::CARDDIREFF_R, POOL_NAME::CARDDIREFF_B, POOL_NAME::CARDDIREFF_Y, POOL_NAME::BIG_CARDDIREFF_R,
          POOL_NAME::BIG_CARDDIREFF_B, POOL_NAME::BIG_CARDDIREFF_G, POOL_NAME::CARDEFFECT, POOL_NAME::BOXOPEN}) {
        const PoolDataStruct* p = pool->FindPool(kind);
        ASSERT_NE(p, nullptr);
        // Stricter than PoolsFull: here the pool must exist, and its current count must equal its
        // whole count.
        EXPECT_EQ(p->_currentCount, p->_wholeCount) << EnumName(kind) << " went back";
    }
}

}  // namespace
