// The guests of a floor in the launched game: a visit from the door to the way out with its coins paid once, the
// register that keeps the event and special guests apart, and the floors' timed rewards on a fake UTC clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameLaunch.h"
#include "TowerDriver.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserItemData.h"
#include "engine/Animation.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "match/StageManager.h"
#include "tower/MenuPurchase.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"
#include "tower/guests/CookGuest.h"
#include "tower/guests/CookingMessage.h"
#include "tower/storetime/UICookStoreTime.h"

namespace {

using State = CookGuest::GuestState;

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
    UICookStore& floor(int sid) {
        for (const auto& ref : tower().Floors())
            if (UICookStore* f = ref.Get(); f && f->CookStoreData() && f->CookStoreData()->sid == sid) return *f;
        ADD_FAILURE() << "no floor " << sid;
        return *tower().FirstCookeStore();
    }
    // The menus of the stores before sid are bought once the game has loaded.
    void BuyStoresBefore(int sid) { _buyBefore = sid; }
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
    // Waits for the floor's next guest.
    CookGuest* NextGuest(UICookStore& f, size_t known) {
        world().RunUntil([&] { return f.CookGuestList().size() > known; }, 600);
        return f.CookGuestList().size() > known ? f.CookGuestList().back().Get() : nullptr;
    }

    test::GameLaunch game;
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
    guest->cookGuestData = row;
    engine::Ref<CookGuest> ref(guest);
    std::vector<State> seen{guest->state()};
    auto floorEvent = guest->onGuestStateEvent;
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
    EXPECT_EQ(app->GetCoinTheme(), before + row->buff_val);
    ASSERT_NE(guest->CoinCount(), nullptr);
    EXPECT_EQ(guest->CoinCount()->GetComponentInChildren<engine::UILabel>(true)->text(),
              "+ " + std::to_string(row->buff_val));
    world().RunFrames(70);  // past the one second between accepted taps
    ASSERT_TRUE(ref);
    EXPECT_EQ(guest->TouchCoinCount(), 1);
    if (ref->state() == State::Wait || ref->state() == State::MoveExit) driver.TapObject(&guest->gameObject());
    world().RunFrames(2);
    EXPECT_EQ(app->GetCoinTheme(), before + row->buff_val) << "a guest pays once a visit";

    ASSERT_TRUE(world().RunUntil([&] { return !ref; }, 3000)) << "the floor removes the guest once it has left";
    const std::vector<State> visit{State::Delay, State::Enter,    State::MoveWait,
                                   State::Wait,  State::MoveExit, State::Exit};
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
    EXPECT_EQ(first, 2 + 4 * 100 + 100) << "template depth + order x 100 + 100";
    for (int i = 0; i < 3; ++i) guest->SetOrderDepth(4);
    EXPECT_EQ(text->depth(), first) << "the same order again moves nothing";
    guest->SetOrderDepth(5);
    EXPECT_EQ(text->depth(), first + 100);
    guest->SetOrderDepth(3);
    EXPECT_EQ(text->depth(), first - 100);
}

TEST_F(FloorGuests, ADrawWithoutFiguresEndsAndCountsNoOne) {
    ApplyPurchases();
    UICookStore& f = floor(2);
    for (const auto& ref : f.CookGuestList())
        if (CookGuest* g = ref.Get()) {
            g->onGuestStateEvent = nullptr;
            engine::GameObject::Destroy(&g->gameObject());
        }
    world().RunFrames(1);
    std::vector<std::string> kept;
    for (ExportCookGuest& g : DataManager::Existing()->GetCookGuestList()) {
        kept.push_back(g.res);
        g.res = "no_such_figure";
    }
    CookStoreGuestHelper& helper = UICookStore::storeGuestHelper();
    const size_t present = helper.activeGuestList().size();
    f.LoadCookGuest(0);  // ends: every candidate lacks its figure
    EXPECT_TRUE(
        std::none_of(f.CookGuestList().begin(), f.CookGuestList().end(), [](const auto& g) { return bool(g); }));
    EXPECT_EQ(helper.activeGuestList().size(), present) << "a guest without a figure is not counted as present";
    size_t i = 0;
    for (ExportCookGuest& g : DataManager::Existing()->GetCookGuestList()) g.res = kept[i++];
}

TEST_F(FloorGuests, TheRegisterKeepsSpecialGuestsToTwoAndAwayForTwoMinutes) {
    CookStoreGuestHelper helper;
    std::vector<const ExportCookGuest*> special, normal;
    for (const ExportCookGuest& g : DataManager::Existing()->GetCookGuestList()) {
        if (g.kind == GuestKind::Special) special.push_back(&g);
        if (g.kind == GuestKind::Normal) normal.push_back(&g);
    }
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
    EXPECT_FALSE(helper.IsEnterStoreGuest(*special[0], 0)) << "just left";
    EXPECT_TRUE(helper.IsEnterStoreGuest(*special[0], 1000)) << "the wait is the base tower's only";
    world().clock().AdvanceSeconds(119);
    EXPECT_FALSE(helper.IsEnterStoreGuest(*special[0], 0));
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

    cook->SetClearStoreTime(store->sid, 0);
    const engine::Ticks start = AppManager::NowUTC();
    EXPECT_EQ(timer->CurrentRewardStarCount().count, 0);
    EXPECT_EQ(cook->GetClearStoreTime(store->sid), start) << "a store first seen starts its interval now";
    EXPECT_EQ(timer->RewardCompleteTime(), start + 120 * engine::kTicksPerMinute);

    world().clock().AdvanceSeconds(30 * 60);
    timer->RefreshUI();
    EXPECT_EQ(timer->State(), UICookStoreTime::StoreTimeState::Waiting);
    EXPECT_NEAR(timer->Gage()->fillAmount(), 0.25f, 1e-4);
    timer->AniShowTimeDiff();
    EXPECT_EQ(timer->TimeDiff()->text(), "01:30:00");
    EXPECT_EQ(timer->SetUserTimeRewardProc(false), 0) << "nothing is paid while it waits";

    world().clock().AdvanceSeconds(90 * 60 + 1);
    timer->RefreshUI();
    ASSERT_EQ(timer->State(), UICookStoreTime::StoreTimeState::Complete);
    // Paid from the seasonal tower (as the tower-star popup pays every store): the base tower's coins grow.
    const int base = app->UserItem()->GetCoin(0), season = app->UserItem()->GetCoin(1000);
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
    const int token =
        CookingMessage::AddEventCallcak([&](CookingEvent e) { told += e == CookingEvent::StoreTimeReward; });
    const int coins = app->GetCoinTheme();
    timer->OnClick();
    timer->OnClick();
    EXPECT_EQ(app->GetCoinTheme(), coins + store->restar);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(world().RunUntil([&] { return timer->State() == UICookStoreTime::StoreTimeState::Waiting; }, 300));
    CookingMessage::RemoveEventCallcak(token);
}

TEST_F(FloorGuests, Screenshot) {
    ApplyPurchases();
    UICookStore& f = floor(1);
    // The table lowered under the lobby, so the view shows the floor; the ground floor on the bottom of the view.
    test::GameLaunch::Stage()->Neighbours().table->DownCardPos(true);
    tower().SetCameraZoomIn(true, true, 0);
    tower().SetCameraPosition(nullptr);
    CookGuest* first = f.CookGuestList().empty() ? NextGuest(f, 0) : f.CookGuestList().front().Get();
    ASSERT_NE(first, nullptr);
    first->cookGuestData = CoinGuest();
    engine::Ref<CookGuest> a(first);
    ASSERT_TRUE(world().RunUntil([&] { return a && a->state() == State::Wait; }, 1500));
    a->ShowTalkBalloon(TalkState::Order, "One bowl of noodles, please!");
    HideStartTap();
    driver.TapObject(&a->gameObject());
    world().RunFrames(20);
    driver.Screenshot("guests_on_floor.png");
}

}  // namespace

namespace {

TEST(ParkedGuest, TheFirstRestaurantsChefIsItsClerkGreetingInPlace) {
    test::GameLaunch game;
    game.Launch();
    ASSERT_TRUE(game.RunUntilLobby());
    MenuPurchase* sequence = nullptr;
    ASSERT_TRUE(game.world().RunUntil(
        [&] { return (sequence = MenuPurchase::Existing()) && sequence->IsRestaurantPanelShown(); }, 1500));
    engine::GameObject* slot = engine::GameObject::Find("UI Root/MenuPurchase/restaurant/ChefObj");
    ASSERT_NE(slot, nullptr);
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
