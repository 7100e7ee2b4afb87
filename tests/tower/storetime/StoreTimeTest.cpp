// The floors' timed rewards tapped in the launched game: stars, items and the day's missions they complete, and the
// widgets while a match is played.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "FakePopupOpeners.h"
#include "GameLaunch.h"
#include "TowerDriver.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserItemData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/timing/Clock.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/ObjectPool.h"
#include "framework/core/ResourceHelper.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/hud/TopUI.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"
#include "tower/storetime/UICookStoreTime.h"

namespace {

using TimeState = UICookStoreTime::StoreTimeState;
using RewardType = COOK_STORE_REWARD_TYPE;

// The first floor bought, its widget set to the reward of each case.
class StoreTime : public ::testing::Test {
protected:
    void SetUp() override {
        game.LaunchReturningPlayer();
        ASSERT_TRUE(game.RunUntilLobby());
        ASSERT_TRUE(world().RunUntil([] { return test::GameLaunch::Stage()->CanStart(); }, 1500));
        AppManager* app = AppManager::Existing();
        for (ExportCookMenu& menu : DataManager::Existing()->exportCookMenuList)
            if (menu.sid == 1) {
                app->UserCook()->AddMenuClear(menu.mid);
                menu.SetIsClear(true);
            }
        app->UserInfoSave();
        UIVellotide::Instance()->LoadCookStore(true);
        world().RunFrames(30);
        for (const auto& ref : UIVellotide::Instance()->Floors())
            if (UICookStore* f = ref.Get(); f && f->CookStoreData() && f->CookStoreData()->sid == 1) floor = f;
        ASSERT_NE(floor, nullptr);
        timer = floor->StoreTime();
        store = floor->CookStoreData();
        ASSERT_TRUE(timer && store);
        UIVellotide::Instance()->SetCameraViewStore(floor, true, 0);
        // The lobby's start tap lies over the whole screen, tower included.
        test::GameLaunch::Stage()->SetCanStart(false);
        world().RunFrames(2);
    }
    test::TestWorld& world() { return game.world(); }
    AppManager& app() { return *AppManager::Existing(); }
    UserDailyMissionData& daily() { return *app().UserDailyMission(); }

    // The store's reward, due now.
    void Due(RewardType type, int amount) {
        store->retype = type;
        store->restar = amount;
        app().UserCook()->SetClearStoreTime(
            store->sid, AppManager::NowUTC() - int64_t(store->retime + 1) * engine::kTicksPerMinute);
        timer->RefreshUI();
        ASSERT_EQ(timer->State(), TimeState::Complete);
    }
    bool Tap() { return driver.TapObject(&timer->gameObject()); }
    static int FlyersOut(POOL_NAME kind) {
        const PoolDataStruct* pool = ObjectPool::Existing()->FindPool(kind);
        return pool ? pool->_wholeCount - pool->_currentCount : 0;
    }
    static bool Shown(const std::string& child, UICookStoreTime& t) {
        engine::Transform* c = t.transform().Find(child);
        return c && c->gameObject().activeSelf();
    }

    test::GameLaunch game;
    test::TowerDriver driver{game};
    UICookStore* floor = nullptr;
    UICookStoreTime* timer = nullptr;
    ExportCookStore* store = nullptr;
};

// Stars are paid at the tap, the restaurant-star mission counted once, a star flyer starts for each star at most,
// and the top bar's star label counts from the old total to the new one; a tap during the payout does nothing.
TEST_F(StoreTime, ADueStarRewardPaysCountsTheMissionOnceAndCountsTheLabelUp) {
    daily()._dailyGetStarRestaurant = true;
    daily()._descDailyStarRestaurant = 5;
    daily()._currentDailyStarRestaurant = 0;
    Due(RewardType::STAR, 5);
    const int before = app().UserItem()->star;
    ASSERT_TRUE(Tap());
    EXPECT_EQ(app().UserItem()->star, before + 5);
    EXPECT_EQ(daily()._currentDailyStarRestaurant, 1) << "counted once";
    EXPECT_EQ(timer->State(), TimeState::GetCoin);
    ASSERT_TRUE(Tap());
    EXPECT_EQ(app().UserItem()->star, before + 5) << "a tap during the payout pays nothing";
    EXPECT_EQ(daily()._currentDailyStarRestaurant, 1);

    TopUI* bar = TopUI::Instance();
    std::vector<int> shown;
    int flyers = 0;
    for (int frame = 0; frame < 300 && timer->State() != TimeState::Waiting; ++frame) {
        flyers = std::max(flyers, FlyersOut(POOL_NAME::COMBOSTARGROUP));
        if (shown.empty() || shown.back() != bar->ShownStar()) shown.push_back(bar->ShownStar());
        world().RunFrames(1);
    }
    EXPECT_EQ(timer->State(), TimeState::Waiting) << "back to waiting for the next interval";
    EXPECT_GE(flyers, 1);
    EXPECT_LE(flyers, 5) << "at most one flyer a star";
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), before) << "the label starts from the old total";
    EXPECT_EQ(shown.back(), before + 5);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "and only counts up";
}

// Items are paid at the tap; the count floats without an icon, the widget waits again and a tap then pays nothing.
TEST_F(StoreTime, HintAndUndoRewardsFloatTheirCountWithoutAnIconAndWaitAgain) {
    struct Case {
        RewardType type;
        int UserItemData::*item;
    };
    for (const Case& c : {Case{RewardType::HINT, &UserItemData::hint}, Case{RewardType::UNDO, &UserItemData::undo}}) {
        Due(c.type, 2);
        const int before = app().UserItem()->*c.item;
        ASSERT_TRUE(Tap());
        EXPECT_EQ(app().UserItem()->*c.item, before + 2) << int(c.type);
        world().RunFrames(10);
        EXPECT_TRUE(Shown("ui_count", *timer)) << int(c.type) << ": the count floats";
        auto* icon = timer->transform().Find("ui_count/ui_icon")->gameObject().GetComponent<engine::UISprite>();
        EXPECT_EQ(icon->spriteName(), "") << int(c.type) << ": no icon";
        EXPECT_FALSE(Shown("ui_coin_set", *timer)) << int(c.type);
        ASSERT_TRUE(world().RunUntil([&] { return timer->State() == TimeState::Waiting; }, 300)) << int(c.type);
        ASSERT_TRUE(Tap());
        EXPECT_EQ(app().UserItem()->*c.item, before + 2) << int(c.type) << ": nothing until the next interval";
        world().RunSeconds(4.5f);
    }
}

// While a match is played the tower hides every widget and takes no taps on them, and a store without a stamped
// interval gets none.
TEST_F(StoreTime, DuringAMatchEveryWidgetIsHiddenAndNoIntervalIsStamped) {
    test::GameLaunch::Stage()->SetCanStart(true);
    world().RunFrames(2);
    ASSERT_TRUE(world().Tap("UI Root/IngameUI/TouchToStart"));
    ASSERT_TRUE(world().RunUntil([] { return UIVellotide::Instance()->IsGamePlay(); }, 600));
    app().UserCook()->SetClearStoreTime(store->sid, 0);
    UIVellotide::Instance()->RefreshCookStoreTime();
    for (const auto& ref : UIVellotide::Instance()->Floors()) {
        UICookStore* f = ref.Get();
        UICookStoreTime* t = f ? f->StoreTime() : nullptr;
        if (!t) continue;
        EXPECT_EQ(t->State(), TimeState::None);
        for (const char* child : {"ui_coin_set", "ui_time_set", "ui_count"}) EXPECT_FALSE(Shown(child, *t)) << child;
        EXPECT_FALSE(t->gameObject().GetComponent<engine::UICollider>()->enabled());
    }
    EXPECT_EQ(app().UserCook()->GetClearStoreTime(store->sid), 0) << "no interval starts in a match";
}

// A payout that completes the day's third mission opens the mission popup, whose close takes it away again; a game
// without the popup still ends the payout.
TEST_F(StoreTime, APayoutThatCompletesTheDaysMissionsOpensTheMissionPopup) {
    // A game without the popup: a root searched first whose template of that name does not read.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "vt_storetime_popups";
    std::filesystem::create_directories(root / "UIPopup");
    { std::ofstream(root / "UIPopup" / "ui_popup_mission.json") << "not a template"; }
    const std::vector<std::string> roots = engine::Resources::Roots();
    for (bool withPopup : {false, true}) {
        ResourceHelper::UnLoadObject("UIPopup/ui_popup_mission");
        engine::Resources::SetRoot(withPopup ? roots.front() : root.string());
        for (size_t i = withPopup ? 1 : 0; i < roots.size(); ++i) engine::Resources::AddRoot(roots[i]);
        // The missions room opens its popup; a stand-in records what it was asked for.
        std::optional<test::FakePopupOpeners> openers;
        if (withPopup) openers.emplace([](std::string_view tag) { return UIPopupBase::Push(tag); });
        daily().InitDailyMissionValue();
        daily()._isGetRewardDailyMission = false;
        daily()._dailyCoin = daily()._dailyGamePlay = daily()._dailyGetStarRestaurant = true;
        daily()._descDailyCoin = daily()._currentDailyCoin = 1;
        daily()._descDailyGamePlay = daily()._currentDailyGamePlay = 1;
        daily()._descDailyStarRestaurant = 1;
        ASSERT_FALSE(daily().CanRewardDailyMission());
        Due(RewardType::STAR, 2);
        ASSERT_TRUE(Tap());
        EXPECT_TRUE(daily().CanRewardDailyMission()) << "the payout completed the third";
        EXPECT_EQ(UIPopupBase::GetPopupTagName(UICookStoreTime::kMissionTag), nullptr) << "not before the count-up";
        ASSERT_TRUE(world().RunUntil([&] { return timer->State() == TimeState::Waiting; }, 300)) << withPopup;
        world().RunFrames(2);
        UIPopupBase* popup = UIPopupBase::GetPopupTagName(UICookStoreTime::kMissionTag);
        if (!withPopup) {
            EXPECT_EQ(popup, nullptr);
            continue;
        }
        ASSERT_NE(popup, nullptr) << "the mission popup opens";
        EXPECT_EQ(openers->Calls(), std::vector<std::string>{"OpenMission DAILY"}) << "on its daily list";
        world().RunFrames(30);
        world().Back();
        world().RunFrames(30);
        EXPECT_EQ(UIPopupBase::GetPopupTagName(UICookStoreTime::kMissionTag), nullptr) << "its close pops it";
    }
    ResourceHelper::UnLoadObject("UIPopup/ui_popup_mission");
    engine::Resources::SetRoot(roots.front());
    for (size_t i = 1; i < roots.size(); ++i) engine::Resources::AddRoot(roots[i]);
    std::filesystem::remove_all(root);
}

}  // namespace
