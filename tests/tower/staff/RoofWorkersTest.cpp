// The rooftop workers and the restaurant manager on a launched tower: the workers' wander between the roof's ends,
// their hiding and showing, and the manager's patrol until its time ends.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "GameLaunch.h"
#include "TowerDriver.h"
#include "data/app/AppManager.h"
#include "data/user/UserEventRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Clock.h"
#include "engine/ui/UISprite.h"
#include "match/StageManager.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"
#include "tower/staff/CookStaff.h"
#include "tower/staff/CookWorker.h"

namespace {

using WorkerState = CookWorker::WorkerState;
using GuestState = CookGuest::GuestState;

// Test fixture that brings a returning player's game to a startable lobby and watches the figures
// on its tower. The rooftop tests read the workers straight from the tower and hold them to the
// roof's two end markers, either frame by frame or after forcing a state. Manager builds on this
// set-up: it gives the manager a hire time and can place a staff figure on the top floor, whose
// state changes it records.
class Rooftop : public ::testing::Test {
protected:
    void SetUp() override {
        game.LaunchReturningPlayer();
        ASSERT_TRUE(game.RunUntilLobby());
        ASSERT_TRUE(world().RunUntil([] { return test::GameLaunch::Stage()->CanStart(); }, 1500));
        ASSERT_NE(UIVellotide::Instance(), nullptr);
    }
    test::TestWorld& world() { return game.world(); }
    static UIVellotide& tower() { return *UIVellotide::Instance(); }
    static float Left() { return tower().trans_roofLeft->position().x; }
    static float Right() { return tower().trans_roofRight->position().x; }

    test::GameLaunch game;
};

TEST_F(Rooftop, WorkersWanderBetweenTheRoofEndsAtTheirWalkSpeeds) {
    const auto& workers = tower().CookWorkers();
    ASSERT_EQ(workers.size(), 3u);
    for (size_t i = 0; i < workers.size(); ++i) {
        // The three workers get 150, 160 and 170, ten apart, so each has a layer of its own.
        EXPECT_EQ(workers[i]->OrderDepth(), 150 + 10 * int(i)) << i;
        EXPECT_TRUE(workers[i]->gameObject().activeInHierarchy()) << i;
    }
    std::set<WorkerState> seen;
    std::set<int> speeds;
    const float eps = 1e-4f;
    // 90 seconds at 50 frames a second, long enough for the random wander to pass through walking,
    // pausing and greeting. The checks run after each frame, so a brief step outside the roof is
    // caught too.
    for (int frame = 0; frame < 50 * 90; ++frame) {
        world().RunFrames(1);
        for (const auto& ref : workers) {
            CookWorker& w = *ref;
            seen.insert(w.state());
            const float x = w.transform().position().x;
            ASSERT_GE(x, Left() - eps);
            ASSERT_LE(x, Right() + eps);
            if (w.state() == WorkerState::Move) {
                // Speeds come in tenths, so ten times the speed must be a whole number within
                // rounding. Storing the tenths as integers lets the set compare them exactly: 0.3
                // is kept as 3 and 0.9 as 9.
                const float tenths = w.MoveSpeed() * 10;
                ASSERT_NEAR(tenths, std::round(tenths), 1e-4) << w.MoveSpeed();
                speeds.insert(int(std::round(tenths)));
            }
            // Two walks in a row are not allowed; a pause or a greeting has to come between them.
            if (w.state() == WorkerState::Move) ASSERT_NE(w.PrevState(), WorkerState::Move);
            // A pause follows a walk; only the roof's work (re)starting begins with one (from None to Wait).
            if (w.state() == WorkerState::Greeting) ASSERT_EQ(w.PrevState(), WorkerState::Move);
            if (w.state() == WorkerState::Wait)
                ASSERT_TRUE(w.PrevState() == WorkerState::Move || w.PrevState() == WorkerState::None)
                    << "a pause follows a walk";
        }
    }
    EXPECT_TRUE(seen.count(WorkerState::Wait) && seen.count(WorkerState::Move) && seen.count(WorkerState::Greeting));
    ASSERT_FALSE(speeds.empty());
    // Checks the slowest and the fastest walk seen against the range 0.3 to 0.9; it does not
    // require both limits to turn up.
    EXPECT_GE(*speeds.begin(), 3);
    EXPECT_LE(*speeds.rbegin(), 9);
    // The table lowered and the camera on the title sign, so the roof shows whole.
    test::GameLaunch::Stage()->Neighbours().table->DownCardPos(true);
    tower().SetCameraZoomIn(false, true, 0);
    tower().SetCameraPosition(tower().ui_tower_title ? &tower().ui_tower_title->transform() : nullptr);
    world().RunFrames(30);
    test::TowerDriver(game).Screenshot("tower_rooftop_workers.png");
}

TEST_F(Rooftop, AWorkerThatReachesAnEndStopsThereAndTurnsBack) {
    CookWorker& w = *tower().CookWorkers().front();
    // Ends whatever the worker was doing, so the position, direction and speed set next are not
    // mixed with a walk in progress.
    w.SetState(WorkerState::None);
    engine::Vector3 p = w.transform().position();
    // With just 0.001 left to go, the worker reaches the end within the 3 frames run below. Its x
    // must then equal the end itself, not a point slightly past it.
    p.x = Right() - 0.001f;
    w.transform().SetPosition(p);
    w.SetDirectionRight(true);
    w.SetMoveSpeed(0.9f);
    w.SetState(WorkerState::Move);
    world().RunFrames(3);
    EXPECT_FLOAT_EQ(w.transform().position().x, Right());
    EXPECT_FALSE(w.DirectionRight());
    EXPECT_TRUE(w.state() == WorkerState::Wait || w.state() == WorkerState::Greeting);
}

TEST_F(Rooftop, HiddenWorkersStopWhereTheyAreAndComeBackWaiting) {
    // Gives the workers time to spread out, so staying in place can be told from being sent back
    // to a starting point.
    world().RunSeconds(12);
    std::vector<float> xs;
    for (const auto& w : tower().CookWorkers()) xs.push_back(w->transform().position().x);
    tower().SetRoofWorksVisible(false);
    // Time passes while they are hidden, so a worker that went on walking unseen would show up as
    // a changed x.
    world().RunSeconds(5);
    for (size_t i = 0; i < xs.size(); ++i) {
        CookWorker& w = *tower().CookWorkers()[i];
        EXPECT_EQ(w.state(), WorkerState::None);
        EXPECT_FALSE(w.gameObject().activeSelf());
        EXPECT_FALSE(w.VisibleRender());
        EXPECT_FLOAT_EQ(w.transform().position().x, xs[i]) << "stopped where it stood";
    }
    tower().SetRoofWorksVisible(true);
    // No frame runs after the tower shows the workers again, so the state, the visibility and the
    // ends must be set by that call itself.
    for (const auto& w : tower().CookWorkers()) {
        EXPECT_EQ(w->state(), WorkerState::Wait);
        EXPECT_TRUE(w->VisibleRender());
        EXPECT_FLOAT_EQ(w->EnterPosition().x, Left());
        EXPECT_FLOAT_EQ(w->ExitPosition().x, Right());
    }
}

// ---- The manager ----

class Manager : public Rooftop {
protected:
    void SetUp() override {
        Rooftop::SetUp();
        // Ten minutes of hire outlast the minute of patrols, so a manager leaves early only when a
        // test shortens the time. The base set-up has to run first because the user data comes
        // with the launched game.
        HireFor(600);
    }
    // Stores the end of the hire as a point on the local clock. A negative number puts it in the
    // past: HireFor(-1) ends the hire at once. The cast keeps the product in 64 bits.
    static void HireFor(int seconds) {
        UserResManager* res = AppManager::Existing()->UserResManager();
        res->pointUpTime = engine::Clock::Current().NowLocal() + int64_t(seconds) * engine::kTicksPerSecond;
    }
    // A manager on the top floor, placed as the floor places it (facing left: its ends exchanged).
    CookStaff* Place(bool facingLeft) {
        // Returns nullptr when there is no top floor or the figure's template does not load, so
        // callers assert on the result before using it.
        UICookStore* top = tower().CurrentCookeStore();
        auto tmpl = engine::Resources::LoadTemplate("Prefab/Guest/guest_bravik");
        if (!top || !tmpl) return nullptr;
        engine::GameObject* object = tmpl->Instantiate(&top->transform());
        auto* staff = object->GetComponent<CookStaff>();
        const engine::Vector3 base = top->transform().position();
        // The ends lie 0.4 to either side of the floor's origin, 0.8 apart, the width the patrol
        // test adds to the left end to get the right one.
        engine::Vector3 enter = base + engine::Vector3{-0.4f, 0, 0}, exit = base + engine::Vector3{0.4f, 0, 0};
        if (facingLeft) std::swap(enter, exit);
        staff->SetEnterPosition(enter);
        staff->SetExitPosition(exit);
        staff->SetDirectionRight(!facingLeft);
        staff->cookStore = top;
        staff->delay = 0;
        staff->SetOrderDepth(1);
        // Set before the first state, so the list starts with Delay. Setting that state comes last
        // because it begins the visit, which needs the ends, floor and depth already in place.
        staff->onGuestStateEvent = [this](CookGuest* g) { states.push_back(g->state()); };
        staff->SetGuestState(GuestState::Delay);
        return staff;
    }
    std::vector<GuestState> states;
};

TEST_F(Manager, PatrolsBetweenTheEndsUntilItsTimeEndsThenLeavesAtTheRight) {
    CookStaff* staff = Place(true);
    ASSERT_NE(staff, nullptr);
    ASSERT_NE(staff->CoinObject(), nullptr);
    engine::Ref<CookStaff> ref(staff);
    // The ends are exchanged for a manager facing left, so the left one is found by comparing them
    // and not taken from the enter position.
    const float left =
        staff->EnterPosition().x < staff->ExitPosition().x ? staff->EnterPosition().x : staff->ExitPosition().x;
    const float right = left + 0.8f;
    int patrols = 0, burstsSeen = 0;
    bool coinShown = false;
    // About a minute of patrols: the burst comes in some of them, never twice in one, and is hidden after each.
    for (int frame = 0; frame < 50 * 60; ++frame) {
        world().RunFrames(1);
        ASSERT_TRUE(ref.Get());
        const float x = staff->transform().position().x;
        ASSERT_GE(x, left - 1e-4f);
        ASSERT_LE(x, right + 1e-4f);
        const bool shown = staff->CoinObject()->activeSelf();
        // Counts the change from hidden to shown, so a burst that stays up for many frames counts
        // once. The total is compared with the manager's own count after the run.
        if (shown && !coinShown) ++burstsSeen;
        coinShown = shown;
        if (staff->state() != GuestState::MoveWait) ASSERT_FALSE(shown) << "the burst ends with the patrol";
        patrols = staff->PatrolCount();
    }
    EXPECT_GE(patrols, 8);
    EXPECT_EQ(burstsSeen, staff->BurstCount());
    EXPECT_LE(staff->BurstCount(), patrols);
    EXPECT_GE(staff->BurstCount(), 1);
    // Which patrols get a burst is left to chance, so the test asks for at least one and fewer
    // than the patrols made, not for an exact third.
    EXPECT_LT(staff->BurstCount(), patrols) << "about one patrol in three";

    // The time ends during a pause: that pause ends, one more patrol runs, then it walks out at the right.
    ASSERT_TRUE(world().RunUntil([&] { return staff->state() == GuestState::Wait; }, 400));
    const int before = staff->PatrolCount();
    HireFor(-1);
    // The reference is tested first, so a manager that has been removed ends the wait without its
    // pointer being used; the assertion after it then reports the loss.
    ASSERT_TRUE(world().RunUntil([&] { return !ref.Get() || staff->state() == GuestState::MoveExit; }, 600));
    ASSERT_TRUE(ref.Get());
    EXPECT_EQ(staff->PatrolCount(), before + 1);
    // This manager was placed facing left, with its exit at the left end, so the way out must have
    // been moved to the right for the departure.
    EXPECT_FLOAT_EQ(staff->ExitPosition().x, right);
    ASSERT_TRUE(world().RunUntil([&] { return staff->state() == GuestState::Exit; }, 900));
    EXPECT_NEAR(staff->transform().position().x, right, 1e-4);
}

TEST_F(Manager, ATapChangesNothing) {
    CookStaff* staff = Place(false);
    ASSERT_NE(staff, nullptr);
    ASSERT_TRUE(world().RunUntil([&] { return staff->state() == GuestState::MoveWait; }, 300));
    const int coins = AppManager::Existing()->GetCoinTheme();
    const int clicks = staff->ClickCount();
    // The number of state changes so far. Comparing it after the tap shows that the tap did not
    // disturb the patrol, even for a moment.
    const size_t changes = states.size();
    staff->OnClick();
    world().RunFrames(2);
    EXPECT_EQ(staff->ClickCount(), clicks);
    EXPECT_EQ(AppManager::Existing()->GetCoinTheme(), coins);
    // The balloon may not have been made at all or may exist but be hidden; either one means the
    // manager said nothing.
    EXPECT_TRUE(!staff->TalkBalloon() || !staff->TalkBalloon()->activeSelf());
    EXPECT_EQ(states.size(), changes);
}

// Hired through the tower, the manager is the floor's staff figure: it enters the top floor and patrols there.
TEST_F(Manager, AHireBringsTheManagerToTheTopFloor) {
    UICookStore* top = tower().CurrentCookeStore();
    ASSERT_NE(top, nullptr);
    top->OnPurchaseStaffManager();
    CookStaff* staff = nullptr;
    ASSERT_TRUE(world().RunUntil(
        [&] {
            // The figure appears some time after the purchase, so the floor is searched again on
            // each try, inactive children included, and staff stays nullptr until one is found.
            std::vector<CookStaff*> found;
            top->gameObject().GetComponentsInChildren<CookStaff>(found, true);
            staff = found.empty() ? nullptr : found.front();
            return staff && staff->state() == GuestState::MoveWait;
        },
        600));
    EXPECT_EQ(staff->OrderDepth(), 1);
    EXPECT_LT(staff->EnterPosition().x, staff->ExitPosition().x) << "the patrol's ends, left first";
}

}  // namespace
