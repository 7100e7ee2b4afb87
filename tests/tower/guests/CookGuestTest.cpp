// The guests of a floor in the launched game: a visit from the door to the way out with its coins paid once, the
// register that keeps the event and special guests apart, and the floors' timed rewards on a fake UTC clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameLaunch.h"
#include "ScreenPicture.h"
#include "ScreenPlace.h"
#include "TowerDriver.h"
#include "cards/effects/RewardFlyers.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserItemData.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/timing/Clock.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/ObjectPool.h"
#include "match/StageManager.h"
#include "match/hud/TopUI.h"
#include "tower/MenuPurchase.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"
#include "tower/guests/CookGuest.h"
#include "tower/guests/CookingMessage.h"
#include "tower/storetime/UICookStoreTime.h"

namespace {

using State = CookGuest::GuestState;

// Test fixture that launches a returning player's game, waits until the stage can start, and then
// works on the live tower through its singletons. A test normally buys the early stores with
// ApplyPurchases, takes a floor by sid, obtains a guest, and taps it through the driver or calls
// OnClick directly. Results are read back from the guest, the coin totals and the draw list. The
// order matters: BuyStoresBefore records a limit before the launch, ApplyPurchases uses it once
// the tables are loaded, and floor and guest pointers are taken after that.
class FloorGuests : public ::testing::Test {
protected:
    void SetUp() override {
        BuyStoresBefore(3);
        game.LaunchReturningPlayer();
        ASSERT_TRUE(game.RunUntilLobby());
        ASSERT_TRUE(world().RunUntil([] { return test::GameLaunch::Stage()->CanStart(); }, 1500));
        ASSERT_NE(UIVellotide::Instance(), nullptr);
        world().RunFrames(60);
    }
    test::TestWorld& world() { return game.world(); }
    UIVellotide& tower() { return *UIVellotide::Instance(); }
    // A missing sid records a non-fatal failure and hands back the first floor, so the caller
    // still holds a valid reference and the test runs on, already marked as failed.
    UICookStore& floor(int sid) {
        for (const auto& ref : tower().Floors())
            if (UICookStore* f = ref.Get(); f && f->CookStoreData() && f->CookStoreData()->sid == sid) return *f;
        ADD_FAILURE() << "no floor " << sid;
        return *tower().FirstCookeStore();
    }
    // The menus of the stores before sid are bought once the game has loaded.
    void BuyStoresBefore(int sid) { _buyBefore = sid; }
    // Marks each bought menu twice, in the user's record and on the loaded table row, then saves
    // and reloads the floors so the tower reflects both. With the fixture's limit of 3, menus of
    // sid 1 and 2 are bought and those of sid 3 are not.
    void ApplyPurchases() {
        AppManager* app = AppManager::Existing();
        for (ExportCookMenu& menu : DataManager::Existing()->exportCookMenuList)
            if (menu.sid < _buyBefore && menu.sid < 100) {
                app->UserCook()->AddMenuClear(menu.mid);
                menu.SetIsClear(true);
            }
        app->UserInfoSave();
        tower().LoadCookStore(true);
        world().RunFrames(2);
    }
    // Finds the first normal base-theme row that pays coins on a tap. The result points into the
    // table's own list, so it stays usable while that list is not resized; nullptr means no row
    // qualifies.
    static const ExportCookGuest* CoinGuest() {
        for (const ExportCookGuest& g : DataManager::Existing()->GetCookGuestList())
            if (g.kind == GuestKind::Normal && g.theme == 0 && g.buff == ExportCookGuest::BuffKind::TouchCoin &&
                g.buff_val > 0)
                return &g;
        return nullptr;
    }
    // The lobby's start tap lies over the whole screen, tower included: the guests are tapped while it is off.
    void HideStartTap() {
        test::GameLaunch::Stage()->SetCanStart(false);
        world().RunFrames(1);
    }
    // A guest of the floor not tapped yet, standing at the counter.
    CookGuest* WaitingGuest(UICookStore& f) {
        // The search runs inside the wait's condition and leaves its result in found. When several
        // guests qualify at once the last in the list wins, and a timeout leaves nullptr, which
        // callers assert on.
        CookGuest* found = nullptr;
        world().RunUntil(
            [&] {
                for (const auto& ref : f.CookGuestList())
                    if (CookGuest* g = ref.Get(); g && g->state() == State::Wait && g->ClickCount() == 0) found = g;
                return found != nullptr;
            },
            3000);
        return found;
    }
    // Counts the groups taken from the pool as those made minus those lying in it: 12 made with 9
    // at rest gives 3 out. A pool that does not exist yet counts as 0, so this can be read before
    // the first payout.
    static int CoinGroupsOut() {
        const PoolDataStruct* pool = ObjectPool::Existing()->FindPool(POOL_NAME::FLYINGCOINGROUP);
        return pool ? pool->_wholeCount - pool->_currentCount : 0;
    }
    // Waits for the floor's next guest.
    CookGuest* NextGuest(UICookStore& f, size_t known) {
        // known is the list's size before the wait. Growth past it signals an arrival, and the
        // newcomer is taken from the back of the list; a timeout gives nullptr.
        world().RunUntil([&] { return f.CookGuestList().size() > known; }, 600);
        return f.CookGuestList().size() > known ? f.CookGuestList().back().Get() : nullptr;
    }

    CookGuest* ShowTappedGuest(UICookStore& f);
    static std::vector<FlyingCoinGroup*> FlyingCoins();
    void ExpectFloorAndGuestShown(UICookStore& f, CookGuest& guest);

    test::GameLaunch game;
    // Built from game, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    test::TowerDriver driver{game};
    int _buyBefore = 0;
};

TEST_F(FloorGuests, AGuestWalksInWaitsAndLeavesAndPaysItsCoinsOnceOnTap) {
    ApplyPurchases();
    UICookStore& f = floor(1);
    tower().SetCameraViewStore(&f, true, 0);
    HideStartTap();
    const ExportCookGuest* row = CoinGuest();
    ASSERT_NE(row, nullptr);
    CookGuest* guest = f.CookGuestList().empty() ? NextGuest(f, 0) : f.CookGuestList().front().Get();
    ASSERT_NE(guest, nullptr);
    // Swapping in a known coin row makes the payout predictable, whichever guest the floor
    // happened to draw.
    guest->cookGuestData = row;
    // The floor destroys the guest at the end of its visit, after which the raw pointer dangles.
    // This reference turns empty instead, and the later waits and checks rely on that.
    engine::Ref<CookGuest> ref(guest);
    // The handler below hears later changes alone, so the list is seeded with the state the guest
    // is in now. The comparison at the end therefore needs a guest picked up while still in Delay.
    std::vector<State> seen{guest->state()};
    auto floorEvent = guest->onGuestStateEvent;
    // Records the state first and then passes the event on to the floor's own handler, so the
    // floor keeps reacting to the visit as it would without the test.
    guest->onGuestStateEvent = [&seen, floorEvent](CookGuest* g) {
        seen.push_back(g->state());
        floorEvent(g);
    };
    ASSERT_TRUE(world().RunUntil([&] { return ref && ref->state() == State::Wait; }, 1500));
    EXPECT_FLOAT_EQ(guest->transform().position().x, guest->WaitPosition().x) << "it stops exactly at the counter";

    AppManager* app = AppManager::Existing();
    const int before = app->GetCoinTheme();
    ASSERT_TRUE(driver.TapObject(&guest->gameObject()));
    world().RunFrames(2);
    // The balance rises with the tap itself, while the coins are still to fly; it does not wait
    // for the top bar's count-up.
    EXPECT_EQ(app->GetCoinTheme(), before + row->buff_val);
    ASSERT_NE(guest->CoinCount(), nullptr);
    EXPECT_EQ(guest->CoinCount()->GetComponentInChildren<engine::UILabel>(true)->text(),
              "+ " + std::to_string(row->buff_val));
    world().RunFrames(70);  // past the one second between accepted taps
    ASSERT_TRUE(ref);
    EXPECT_EQ(guest->TouchCoinCount(), 1);
    // More than a second has passed, so the delay between taps cannot be what refuses a second
    // payment; the once-a-visit rule has to. The tap's result is not asserted because the guest
    // may already be walking off.
    if (ref->state() == State::Wait || ref->state() == State::MoveExit) driver.TapObject(&guest->gameObject());
    world().RunFrames(2);
    EXPECT_EQ(app->GetCoinTheme(), before + row->buff_val) << "a guest pays once a visit";

    ASSERT_TRUE(world().RunUntil([&] { return !ref; }, 3000)) << "the floor removes the guest once it has left";
    const std::vector<State> visit{State::Delay, State::Enter,    State::MoveWait,
                                   State::Wait,  State::MoveExit, State::Exit};
    // An exact comparison: a skipped, repeated or reordered state fails it.
    EXPECT_EQ(seen, visit);
}

TEST_F(FloorGuests, RepeatedDepthOrdersKeepTheBalloonWhereTheFirstPutIt) {
    ApplyPurchases();
    UICookStore& f = floor(1);
    CookGuest* guest = f.CookGuestList().empty() ? NextGuest(f, 0) : f.CookGuestList().front().Get();
    ASSERT_NE(guest, nullptr);
    guest->SetOrderDepth(4);
    guest->ShowTalkBalloon(TalkState::Order, "Two bowls, please!");
    ASSERT_NE(guest->TalkBalloon(), nullptr);
    auto* text = guest->TalkText();
    const int first = text->depth();
    // For order 4 this is 2 + 400 + 100 = 502. Orders 5 and 3 below must then give 602 and 402,
    // which shows that the depth is worked out from the order and not from the previous depth.
    EXPECT_EQ(first, 2 + 4 * 100 + 100) << "template depth + order x 100 + 100";
    // If each call added its offset to the current depth, these repeats would push the text
    // further forward every time.
    for (int i = 0; i < 3; ++i) guest->SetOrderDepth(4);
    EXPECT_EQ(text->depth(), first) << "the same order again moves nothing";
    guest->SetOrderDepth(5);
    EXPECT_EQ(text->depth(), first + 100);
    guest->SetOrderDepth(3);
    EXPECT_EQ(text->depth(), first - 100);
}

// A draw ends after a bounded number of tries however its candidates fail, and counts no one: when no guest has a
// figure, and when every guest is refused (each one a special guest already on a floor).
TEST_F(FloorGuests, ADrawWhoseEveryCandidateFailsEndsAndCountsNoOne) {
    ApplyPurchases();
    UICookStore& f = floor(2);
    for (const char* how : {"no figures", "every guest blocked"}) {
        for (const auto& ref : f.CookGuestList())
            if (CookGuest* g = ref.Get()) {
                // With its handler cleared, a guest destroyed here cannot report a state change to
                // the floor, which would otherwise treat it as part of a visit.
                g->onGuestStateEvent = nullptr;
                engine::GameObject::Destroy(&g->gameObject());
            }
        world().RunFrames(1);
        CookStoreGuestHelper& helper = UICookStore::storeGuestHelper();
        std::vector<ExportCookGuest>& rows = DataManager::Existing()->exportCookGuestList;
        // The originals are kept as a copy and written back field by field below. The rows
        // themselves must stay in place meanwhile, because entered holds pointers into them.
        const std::vector<ExportCookGuest> kept = rows;
        std::vector<const ExportCookGuest*> entered;
        for (ExportCookGuest& g : rows) {
            if (std::string(how) == "no figures") {
                g.res = "no_such_figure";
            } else if (g.kind == GuestKind::Normal || g.kind == GuestKind::Event || g.kind == GuestKind::Special) {
                // The kind is changed before the guest is entered, so the register sees a special
                // guest that is already on a floor and refuses to admit it again.
                g.kind = GuestKind::Special;
                helper.EnterStoreGuest(g);
                entered.push_back(&g);
            }
        }
        // Taken after the blocked guests were entered, so the check below isolates what the draw
        // itself adds.
        const size_t present = helper.activeGuestList().size();
        f.LoadCookGuest(0);  // ends: every candidate fails
        // Looks at whether the references are alive rather than at the list's length, so an entry
        // left behind by a destroyed guest does not count as a new one.
        EXPECT_TRUE(std::none_of(f.CookGuestList().begin(), f.CookGuestList().end(), [](const auto& g) {
            return bool(g);
        })) << how;
        EXPECT_EQ(helper.activeGuestList().size(), present) << how << ": no one more is counted as present";
        // The guests leave while their rows still say Special, the kind they entered with; the
        // rows are restored after that. The helper is shared by the stores, so entries left in it
        // would carry over beyond this pass.
        for (const ExportCookGuest* g : entered) helper.ExitStoreGuest(*g);
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].res = kept[i].res;
            rows[i].kind = kept[i].kind;
        }
    }
}

TEST_F(FloorGuests, TheRegisterKeepsSpecialGuestsToTwoAndAwayForTwoMinutes) {
    // A register of the test's own, apart from the one the floors share, so guests already in the
    // tower cannot use up its places.
    CookStoreGuestHelper helper;
    std::vector<const ExportCookGuest*> special, normal;
    for (const ExportCookGuest& g : DataManager::Existing()->GetCookGuestList()) {
        if (g.kind == GuestKind::Special) special.push_back(&g);
        if (g.kind == GuestKind::Normal) normal.push_back(&g);
    }
    // Three are needed: two to fill the places and a third that has never entered, whose refusal
    // can then come from the limit alone.
    ASSERT_GE(special.size(), 3u);
    ASSERT_FALSE(normal.empty());
    world().clock().AdvanceSeconds(1000);
    EXPECT_TRUE(helper.IsEnterStoreGuest(*special[0], 0));
    helper.EnterStoreGuest(*special[0]);
    EXPECT_FALSE(helper.IsEnterStoreGuest(*special[0], 0)) << "never the same one twice";
    helper.EnterStoreGuest(*special[1]);
    EXPECT_FALSE(helper.IsEnterStoreGuest(*special[2], 0)) << "two at once at most";
    helper.EnterStoreGuest(*normal[0]);
    EXPECT_TRUE(helper.IsEnterStoreGuest(*normal[0], 0)) << "a normal guest may be on two floors";
    helper.ExitStoreGuest(*special[0]);
    EXPECT_EQ(helper.GetGuestLife(special[0]->id).active_count, 0);
    // One special guest is left inside, so a place is free and this refusal comes from the wait
    // after leaving, not from the limit of two.
    EXPECT_FALSE(helper.IsEnterStoreGuest(*special[0], 0)) << "just left";
    EXPECT_TRUE(helper.IsEnterStoreGuest(*special[0], 1000)) << "the wait is the base tower's only";
    world().clock().AdvanceSeconds(119);
    EXPECT_FALSE(helper.IsEnterStoreGuest(*special[0], 0));
    // 119 + 1 = 120 seconds since it left: the wait includes its 119th second and is over at
    // exactly 120.
    world().clock().AdvanceSeconds(1);
    EXPECT_TRUE(helper.IsEnterStoreGuest(*special[0], 0));
}

TEST_F(FloorGuests, ATimedRewardFallsDueAfterItsIntervalAndPaysTheStoresOwnTheme) {
    ApplyPurchases();
    UICookStore& f = floor(2);  // coins: 100 every 120 minutes
    UICookStoreTime* timer = f.StoreTime();
    ASSERT_NE(timer, nullptr);
    ExportCookStore* store = f.CookStoreData();
    ASSERT_EQ(store->retype, COOK_STORE_REWARD_TYPE::COIN);
    AppManager* app = AppManager::Existing();
    UserCookData* cook = app->UserCook();

    // A stored time of 0 stands for a store not seen yet. The next call to CurrentRewardStarCount
    // replaces it with the current time, so that call has to come before the stored time is
    // checked.
    cook->SetClearStoreTime(store->sid, 0);
    const engine::Ticks start = AppManager::NowUTC();
    EXPECT_EQ(timer->CurrentRewardStarCount().count, 0);
    EXPECT_EQ(cook->GetClearStoreTime(store->sid), start) << "a store first seen starts its interval now";
    EXPECT_EQ(timer->RewardCompleteTime(), start + 120 * engine::kTicksPerMinute);

    world().clock().AdvanceSeconds(30 * 60);
    timer->RefreshUI();
    EXPECT_EQ(timer->State(), UICookStoreTime::StoreTimeState::Waiting);
    // 30 of the 120 minutes have passed, 30 / 120 = 0.25 of the gauge; the 90 minutes left read
    // 01:30:00 below.
    EXPECT_NEAR(timer->Gage()->fillAmount(), 0.25f, 1e-4);
    timer->AniShowTimeDiff();
    EXPECT_EQ(timer->TimeDiff()->text(), "01:30:00");
    EXPECT_EQ(timer->SetUserTimeRewardProc(false), 0) << "nothing is paid while it waits";

    // 30 minutes and then 90 minutes and 1 second make 7201 seconds, one past the 7200 of the
    // interval.
    world().clock().AdvanceSeconds(90 * 60 + 1);
    timer->RefreshUI();
    ASSERT_EQ(timer->State(), UICookStoreTime::StoreTimeState::Complete);
    // Paid from the seasonal tower (as the tower-star popup pays every store): the base tower's coins grow.
    const int base = app->UserItem()->GetCoin(0), season = app->UserItem()->GetCoin(1000);
    // The seasonal theme is set just around the payout and put back before the totals are
    // compared. The payout must follow the store's theme, not the one current at the time.
    app->SetThemeID(1000);
    EXPECT_EQ(timer->SetUserTimeRewardProc(false), store->restar);
    app->SetThemeID(0);
    EXPECT_EQ(app->UserItem()->GetCoin(0), base + store->restar);
    EXPECT_EQ(app->UserItem()->GetCoin(1000), season);
    EXPECT_EQ(cook->GetClearStoreTime(store->sid), AppManager::NowUTC()) << "the next interval starts";

    // Through the tap: once due again, one payout, the tower told, the widget back to waiting.
    world().clock().AdvanceSeconds(121 * 60);
    timer->RefreshUI();
    int told = 0;
    // The listener writes to the local variable told, so its token must be removed before the test
    // ends; left registered, it would write to a variable that no longer exists.
    const int token =
        CookingMessage::AddEventCallcak([&](CookingEvent e) { told += e == CookingEvent::StoreTimeReward; });
    const int coins = app->GetCoinTheme();
    timer->OnClick();
    // The second tap follows with no frame between. The first has already restarted the interval,
    // so this one must find nothing due and tell no one.
    timer->OnClick();
    EXPECT_EQ(app->GetCoinTheme(), coins + store->restar);
    EXPECT_EQ(told, 1);
    // Its coins fly from the widget to the top bar at their own size.
    int drawn = 0;
    float widest = 0;
    // The measuring is done inside the wait's condition, so the coins are sampled repeatedly until
    // the widget is back to Waiting. drawn therefore counts sightings, not separate coins, and
    // widest keeps the largest side seen.
    EXPECT_TRUE(world().RunUntil(
        [&] {
            for (FlyingCoinGroup* coin : FlyingCoins())
                if (auto r = test::DrawnBounds(world().world().drawList(), *coin->_sprite)) {
                    ++drawn;
                    widest = std::max({widest, r->width, r->height});
                }
            return timer->State() == UICookStoreTime::StoreTimeState::Waiting;
        },
        300));
    EXPECT_GT(drawn, 0) << "the payout's coins fly";
    EXPECT_LE(widest, 100) << "an 80 x 80 coin at most";
    CookingMessage::RemoveEventCallcak(token);
}

// A tap counts only while the guest walks to the counter, waits or walks out, and only a whole second after the
// last one that counted; a refused tap shows no line and pays nothing.
TEST_F(FloorGuests, ATapCountsInTheVisitsWalkOnlyAndOneSecondAfterTheLast) {
    ApplyPurchases();
    UICookStore& f = floor(1);
    tower().SetCameraViewStore(&f, true, 0);
    HideStartTap();
    CookGuest* guest = WaitingGuest(f);
    ASSERT_NE(guest, nullptr);
    engine::Ref<CookGuest> ref(guest);
    ASSERT_TRUE(driver.TapObject(&guest->gameObject()));
    ASSERT_EQ(guest->ClickCount(), 1);
    const float frame = world().frameTime();
    struct Case {
        float since;  // seconds after the tap that counted
        int count;
    };
    // Both times run from the first tap. The tap at 0.9 s is refused and must not restart the
    // second, or the one at 1.0 s would be refused as well.
    for (const Case& c : {Case{0.9f, 1}, Case{1.0f, 2}}) {
        // TapObject lifts the finger in its second frame: the tap lands 2 frames after the call.
        world().RunFrames(int(std::lround(c.since / frame)) - 2 - (c.count == 2 ? int(std::lround(0.9f / frame)) : 0));
        ASSERT_TRUE(ref && ref->state() == State::Wait);
        ASSERT_TRUE(driver.TapObject(&guest->gameObject()));
        EXPECT_EQ(guest->ClickCount(), c.count) << c.since << " s after";
    }
    for (State s : {State::Delay, State::Enter, State::JumpEvent, State::GreetingEvent, State::Exit}) {
        // Longer than the one-second gap, so a refusal in the states below is owed to the state
        // and not to the time since the last tap.
        world().RunSeconds(1.1f);
        ASSERT_TRUE(ref);
        const int before = guest->ClickCount();
        // The states are forced, not reached by walking. Without a handler the floor does not hear
        // of them and cannot act on, say, an Exit that did not end a real visit.
        guest->onGuestStateEvent = nullptr;
        guest->SetGuestState(s);
        guest->OnClick();
        EXPECT_EQ(guest->ClickCount(), before) << "state " << int(s);
    }
}

// Coins fly in groups, one group for every 20 coins and at most 10, one every 0.05 s; the top bar counts up one
// second after the first group.
TEST_F(FloorGuests, TapCoinsFlyInAtMostTenGroupsAndCountUpASecondAfterTheFirst) {
    ApplyPurchases();
    UICookStore& f = floor(1);
    tower().SetCameraViewStore(&f, true, 0);
    HideStartTap();
    struct Case {
        int coins;
        int groups;
    };
    // 40 / 20 = 2 groups; 1000 / 20 would be 50, which the limit cuts to 10.
    for (const Case& c : {Case{40, 2}, Case{1000, 10}}) {
        CookGuest* guest = WaitingGuest(f);
        ASSERT_NE(guest, nullptr);
        // A copy, so the shared table keeps its own value. The guest points at this local row
        // until its data is set back at the end of the pass, which must happen before the row goes
        // out of scope.
        ExportCookGuest row = *CoinGuest();
        row.buff_val = c.coins;
        guest->cookGuestData = &row;
        TopUI* bar = TopUI::Instance();
        // Read before the tap, because the balance itself rises at once; the bar has to keep
        // showing this old value for the next second.
        const int old = AppManager::Existing()->GetCoinTheme();
        int launched = 0, out = CoinGroupsOut(), frames = 0;
        ASSERT_TRUE(driver.TapObject(&guest->gameObject()));
        const float frame = world().frameTime();
        // Ten groups 0.05 s apart are out 0.45 s after the first, well inside this 0.9 s window,
        // which also ends before the bar may start counting.
        for (; frames < int(0.9f / frame); ++frames) {
            // Adds up the rises alone, since groups that land go back to the pool: a count going
            // 0, 1, 2, 1, 2 gives 3 launched.
            launched += std::max(0, CoinGroupsOut() - out);
            out = CoinGroupsOut();
            EXPECT_EQ(bar->ShownCoin(), old) << c.coins << ": no count-up " << frames * frame << " s after";
            world().RunFrames(1);
        }
        EXPECT_EQ(launched, c.groups) << c.coins << " coins";
        world().RunSeconds(0.3f);
        EXPECT_GT(bar->ShownCoin(), old) << c.coins << ": counting up";
        ASSERT_TRUE(world().RunUntil([&] { return bar->ShownCoin() == old + c.coins; }, 200)) << c.coins;
        guest->cookGuestData = CoinGuest();
        world().RunSeconds(1.5f);
    }
}

// A seasonal tower with nothing left to build pays no tap coins (its guests still talk); the base tower pays even
// then, and so does a seasonal tower with a restaurant still to build. A refused reward is not used up.
TEST_F(FloorGuests, AFinishedSeasonalTowerPaysNoTapCoins) {
    ApplyPurchases();
    UICookStore& f = floor(1);
    tower().SetCameraViewStore(&f, true, 0);
    HideStartTap();
    AppManager* app = AppManager::Existing();
    ExportCookStore* top = tower().CurrentCookeStore()->CookStoreData();
    ASSERT_NE(top, nullptr);
    struct Case {
        int theme;
        bool nothingLeft;
        bool paid;
    };
    CookGuest* guest = nullptr;
    for (const Case& c : {Case{1000, true, false}, Case{1000, false, true}, Case{0, true, true}}) {
        // A guest that was refused its coins is used again. The first case pays nothing, so the
        // same guest must still be able to pay in the second; once it has paid, the third case
        // needs a fresh one.
        if (!guest || guest->TouchCoinCount() > 0) guest = WaitingGuest(f);
        ASSERT_NE(guest, nullptr);
        guest->cookGuestData = CoinGuest();
        std::vector<ExportCookMenu*> opened;
        if (c.nothingLeft)
            for (ExportCookMenu* menu : top->menuDataList)
                if (!menu->IsClear()) {
                    menu->SetIsClear(true);
                    opened.push_back(menu);
                }
        // Confirms the set-up before the tap: whether a next restaurant exists follows from the
        // top store's menus being clear.
        ASSERT_EQ(tower().IsExistNextRestaurant(), !c.nothingLeft);
        app->SetThemeID(c.theme);
        const int coins = app->GetCoinTheme(), taps = guest->ClickCount();
        guest->OnClick();
        EXPECT_EQ(app->GetCoinTheme() - coins, c.paid ? CoinGuest()->buff_val : 0)
            << "theme " << c.theme << (c.nothingLeft ? ", nothing left" : "");
        EXPECT_EQ(guest->ClickCount(), taps + 1) << "the tap still counts and talks";
        app->SetThemeID(0);
        for (ExportCookMenu* menu : opened) menu->SetIsClear(false);
        top->isClear = false;
        // The next case may tap this same guest, so the second between accepted taps has to pass
        // first.
        world().RunSeconds(1.1f);
    }
}

// The tower view on the ground floor with its first guest waiting at the counter, tapped for its coins.
CookGuest* FloorGuests::ShowTappedGuest(UICookStore& f) {
    // The table lowered under the lobby, so the view shows the floor; the ground floor on the bottom of the view.
    test::GameLaunch::Stage()->Neighbours().table->DownCardPos(true);
    tower().SetCameraZoomIn(true, true, 0);
    tower().SetCameraPosition(nullptr);
    CookGuest* first = f.CookGuestList().empty() ? NextGuest(f, 0) : f.CookGuestList().front().Get();
    if (!first) return nullptr;
    first->cookGuestData = CoinGuest();
    // The wait below can outlast the guest's visit. If the guest is removed meanwhile the
    // reference turns empty, and the function returns nullptr instead of a dangling pointer.
    engine::Ref<CookGuest> a(first);
    if (!world().RunUntil([&] { return a && a->state() == State::Wait; }, 1500)) return nullptr;
    a->ShowTalkBalloon(TalkState::Order, "One bowl of noodles, please!");
    HideStartTap();
    if (!driver.TapObject(&a->gameObject())) return nullptr;
    return a.Get();
}

// The coin groups on their way to the top bar.
std::vector<FlyingCoinGroup*> FloorGuests::FlyingCoins() {
    // Returns plain pointers that describe this moment; callers ask again after running frames,
    // since a group may have landed by then.
    std::vector<FlyingCoinGroup*> coins, moving;
    if (TopUI* bar = TopUI::Instance(); bar && bar->TopPanel())
        bar->TopPanel()->gameObject().GetComponentsInChildren<FlyingCoinGroup>(coins);
    // Groups that have landed can still hang under the panel, so a group has to be both moving and
    // active to count.
    for (FlyingCoinGroup* c : coins)
        if (c->_isMove && c->gameObject().activeInHierarchy()) moving.push_back(c);
    return moving;
}

// What a picture of the floor must show: more than one flat colour, and the floor and the guest drawn on the
// screen.
void FloorGuests::ExpectFloorAndGuestShown(UICookStore& f, CookGuest& guest) {
    const test::ScreenPicture picture = test::TakeScreenPicture(world());
    EXPECT_LT(picture.LargestColourShare(), 0.6f) << "most of the screen is one colour";
    const engine::Rect screen{0, 0, float(picture.width), float(picture.height)};
    // Counts the widgets below an object that were really drawn. Those with no drawn bounds are
    // left out, and touching the screen in part is enough.
    auto drawnOnScreen = [&](engine::GameObject& object) {
        std::vector<engine::UIWidget*> widgets;
        object.GetComponentsInChildren<engine::UIWidget>(widgets);
        int shown = 0;
        for (engine::UIWidget* w : widgets)
            if (auto r = test::DrawnBounds(world().world().drawList(), *w); r && test::Overlap(*r, screen)) ++shown;
        return shown;
    };
    EXPECT_GT(drawnOnScreen(f.gameObject()), 3) << "the floor on the screen";
    EXPECT_GT(drawnOnScreen(guest.gameObject()), 0) << "the guest on the screen";
}

TEST_F(FloorGuests, Screenshot) {
    ApplyPurchases();
    UICookStore& f = floor(1);
    CookGuest* guest = ShowTappedGuest(f);
    ASSERT_NE(guest, nullptr);
    world().RunFrames(20);
    // The picture is written before the checks, so it is there to look at when one of them fails.
    driver.Screenshot("guests_on_floor.png");
    ExpectFloorAndGuestShown(f, *guest);
}

// A tapped guest's coins leave from the guest at their own size and fly over the floor, which stays in view.
TEST_F(FloorGuests, TapCoinsFlyFromTheGuestAtTheirOwnSize) {
    ApplyPurchases();
    UICookStore& f = floor(1);
    CookGuest* guest = ShowTappedGuest(f);
    ASSERT_NE(guest, nullptr);
    ASSERT_TRUE(world().RunUntil([&] { return !FlyingCoins().empty(); }, 30)) << "the coins set off";
    world().RunFrames(1);
    // The guest's world position is converted to screen coordinates, the space the drawn bounds
    // are in, so the two can be compared below.
    const engine::Vector2 at = tower().ViewCamera()->WorldToScreenPoint(guest->transform().position());
    for (FlyingCoinGroup* coin : FlyingCoins()) {
        auto drawn = test::DrawnBounds(world().world().drawList(), *coin->_sprite);
        ASSERT_TRUE(drawn) << "the coin is drawn";
        // Measures from the centre of the drawn coin: one drawn at x 100 and 80 wide has its
        // centre at 140. The limit of 160, two coin widths, allows for the distance flown since it
        // set off.
        EXPECT_LT(std::hypot(drawn->x + drawn->width / 2 - at.x, drawn->y + drawn->height / 2 - at.y), 160)
            << "it leaves from the guest at " << at.x << ", " << at.y << ", not from " << drawn->x << ", " << drawn->y;
    }
    world().RunFrames(8);  // on its way
    driver.Screenshot("guest_coin.png");
    const std::vector<FlyingCoinGroup*> coins = FlyingCoins();
    ASSERT_FALSE(coins.empty()) << "still on their way";
    const engine::Vector2 screen = world().backend().ScreenSize();
    for (FlyingCoinGroup* coin : coins) {
        auto drawn = test::DrawnBounds(world().world().drawList(), *coin->_sprite);
        ASSERT_TRUE(drawn);
        EXPECT_LE(drawn->width, 100) << "an 80 x 80 coin at most, not " << drawn->width << " x " << drawn->height;
        EXPECT_LE(drawn->height, 100);
        // The whole coin must lie inside the screen, edges included; a partly cut one fails.
        EXPECT_TRUE(drawn->x >= 0 && drawn->y >= 0 && drawn->x + drawn->width <= screen.x &&
                    drawn->y + drawn->height <= screen.y)
            << "on the screen";
    }
    ExpectFloorAndGuestShown(f, *guest);
}

}  // namespace

namespace {

TEST(ParkedGuest, TheFirstRestaurantsChefIsItsClerkGreetingInPlace) {
    test::GameLaunch game;
    game.Launch();
    ASSERT_TRUE(game.RunUntilLobby());
    MenuPurchase* sequence = nullptr;
    // The panel's owner may not exist yet, so the condition looks it up again on each try and
    // keeps it in sequence for the check.
    ASSERT_TRUE(game.world().RunUntil(
        [&] { return (sequence = MenuPurchase::Existing()) && sequence->IsRestaurantPanelShown(); }, 1500));
    engine::GameObject* slot = engine::GameObject::Find("UI Root/MenuPurchase/restaurant/ChefObj");
    ASSERT_NE(slot, nullptr);
    // The chef is attached some time after the panel shows. Waiting for the child makes the
    // GetChild(0) below valid.
    ASSERT_TRUE(game.world().RunUntil([&] { return slot->transform().childCount() > 0; }, 300));
    auto* chef = slot->transform().GetChild(0)->gameObject().GetComponent<CookGuest>();
    ASSERT_NE(chef, nullptr) << "the chef is the store's clerk figure";
    game.world().RunFrames(10);
    EXPECT_EQ(chef->state(), CookGuest::GuestState::None) << "parked: no walk, no visit";
    EXPECT_FLOAT_EQ(chef->MoveSpeed(), 1);
    ASSERT_NE(chef->UnitAnimator()->Controller(), nullptr);
    EXPECT_EQ(chef->UnitAnimator()->Controller()->currentState(), "Greeting");
}

}  // namespace
