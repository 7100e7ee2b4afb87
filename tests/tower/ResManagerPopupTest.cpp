// The restaurant manager popup on the fake local clock: the free first hire, the running hire and its end, the
// blue-star hire, the daily reset, and the refund once the tower is complete.
#include "FakePopupOpeners.h"
#include "TowerPopupsFixture.h"
#include "data/app/AppServices.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserItemData.h"
#include "engine/motion/Animation.h"
#include "engine/timing/Clock.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupNoads.h"
#include "platform/Advertising.h"
#include "platform/Reachability.h"
#include "services/AdsManager.h"
#include "tower/manager/UIPopupResManager.h"

namespace {

using Form = UIPopupResManager::Form;
constexpr const char* kTag = "ui_popup_resmanager";

class ResManagerPopup : public test::TowerPopups {
protected:
    UserResManager& record() { return *app().UserResManager(); }
    UIPopupResManager* OpenManager() { return dynamic_cast<UIPopupResManager*>(Open(kTag)); }
    int BlueStars() { return app().UserItem()->_blueStar; }
    // The state the manager's figure plays, once its controller has taken the last change.
    std::string GuestState(UIPopupResManager* popup) {
        world().RunFrames(2);
        CookGuest* guest = popup ? popup->Guests() : nullptr;
        if (!guest || !guest->UnitAnimator() || !guest->UnitAnimator()->Controller()) return "no figure";
        EXPECT_EQ(guest->state(), CookGuest::GuestState::None) << "a parked figure";
        return guest->UnitAnimator()->Controller()->currentState();
    }
    bool CloseBy(UIPopupResManager* popup, const std::string& path) {
        if (!TapIn(popup, path)) return false;
        return world().RunUntil([] { return !IsOpen(kTag); }, 120);
    }
};

TEST_F(ResManagerPopup, HiresFreeOnceThenRunsOutAndHiresForBlueStars) {
    const engine::Ticks start = AppManager::Now();
    UIPopupResManager* popup = OpenManager();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurrentForm(), Form::FirstFree);
    EXPECT_EQ(GuestState(popup), "Action");
    EXPECT_TRUE(Shown(popup, "btn_group/btn_free"));
    EXPECT_FALSE(Shown(popup, "btn_group/btn_star"));
    ASSERT_TRUE(CloseBy(popup, "btn_group/btn_free"));
    EXPECT_EQ(record().firstFree, 1);
    EXPECT_EQ(record().currentCount, 1);
    EXPECT_EQ(record().hireKind, RES_MANAGER_HIRE::FREE);
    // Ten minutes from the tap (the fake clock moves on with the frames).
    EXPECT_GT(record().pointUpTime, start + 10 * engine::kTicksPerMinute);
    EXPECT_LE(record().pointUpTime, AppManager::Now() + 10 * engine::kTicksPerMinute);

    // While it runs only the time shows; the hours field goes when less than an hour is left.
    popup = OpenManager();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurrentForm(), Form::Running);
    EXPECT_FALSE(Shown(popup, "btn_group/btn_free"));
    EXPECT_FALSE(Shown(popup, "btn_group/btn_star"));
    auto* time = popup->transform().Find("btn_group/btn_time/Label")->gameObject().GetComponent<engine::UILabel>();
    EXPECT_EQ(time->text(), "Time left 09:59");
    driver.Screenshot("manager_popup_running.png");

    // The time runs out while the popup is open: it turns to the paid form, never the free one again.
    world().clock().AdvanceSeconds(10 * 60);
    world().RunSeconds(1.5f);
    EXPECT_EQ(popup->CurrentForm(), Form::Hire);
    EXPECT_TRUE(Shown(popup, "btn_group/btn_star"));
    EXPECT_TRUE(Shown(popup, "btn_group/btn_ads")) << "no ad removal owned";
    EXPECT_FALSE(Shown(popup, "btn_group/btn_free"));
    EXPECT_EQ(popup->transform().Find("ui_bg")->gameObject().GetComponent<engine::UIWidget>()->height(), 898);
    driver.Screenshot("manager_popup.png");

    // Exactly the price in blue stars hires and leaves none.
    app().UserItem()->_blueStar = popup->price;
    ASSERT_TRUE(CloseBy(popup, "btn_group/btn_star"));
    EXPECT_EQ(BlueStars(), 0);
    EXPECT_EQ(record().hireKind, RES_MANAGER_HIRE::STAR);
    EXPECT_EQ(record().currentCount, 2);
    EXPECT_EQ(record().totalManagerHire, 2);
}

// The video hire needs a network and a ready video, asks before the video, and hires only for one watched to its end.
TEST_F(ResManagerPopup, TheVideoHireAsksFirstAndHiresOnlyForAWatchedVideo) {
    auto ads = std::make_shared<platform::FakeAdvertising>();
    auto network = std::make_shared<platform::FakeReachability>();
    platform::Advertising::SetCurrent(ads);
    platform::Reachability::SetCurrent(network);
    const auto text = [](const char* key) { return DataManager::Existing()->GetGameText(key); };
    record().firstFree = 1;
    UIPopupResManager* popup = OpenManager();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Shown(popup, "btn_group/btn_ads"));
    // Tapping the video button; what stands above the manager then, which the next step closes.
    const auto tapVideo = [&]() -> UIPopupBase* {
        if (!TapIn(popup, "btn_group/btn_ads")) return nullptr;
        world().RunFrames(30);
        UIPopupBase* top = UIPopupBase::CurrentPopup();
        return top == popup ? nullptr : top;
    };

    network->reachable = false;
    UIPopupBase* box = tapVideo();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->PopupText().value_or(""), text("checkinternet"));
    ASSERT_TRUE(TapIn(box, "btn_ok"));
    world().RunFrames(30);

    // Without a video ready the no-video notice stands in: no question, no video; it goes by itself.
    network->reachable = true;
    UIPopupBase* notice = tapVideo();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->PopupTag(), UIPopupNoads::kTag);
    EXPECT_EQ(ads->rewardedShows, 0);
    ASSERT_TRUE(world().RunUntil([] { return !UIPopupBase::GetPopupTagName(UIPopupNoads::kTag); }, 200));

    ads->rewardedReady = true;
    for (const char* answer : {"btn_cancel", "btn_ok"}) {
        box = tapVideo();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->PopupText().value_or(""), text("adsfreebravik"));
        ads->rewardedWatched = false;
        ASSERT_TRUE(TapIn(box, answer));
        // A video plays under the busy indicator; its flow has ended once the manager's popup is on top again.
        ASSERT_TRUE(world().RunUntil(
            [] {
                return UIPopupBase::CurrentPopup() && UIPopupBase::CurrentPopup()->PopupTag() == kTag &&
                       !AppServices::Popups().IsProgressOpen();
            },
            600));
    }
    EXPECT_EQ(ads->rewardedShows, 1) << "only OK plays the video";
    EXPECT_EQ(record().hireKind, RES_MANAGER_HIRE::NONE) << "a video closed early hires nobody";
    ASSERT_TRUE(IsOpen(kTag));

    box = tapVideo();
    ASSERT_NE(box, nullptr);
    ads->rewardedWatched = true;
    ASSERT_TRUE(TapIn(box, "btn_ok"));
    ASSERT_TRUE(world().RunUntil([] { return !IsOpen(kTag); }, 120));
    EXPECT_EQ(ads->rewardedShows, 2);
    EXPECT_EQ(record().hireKind, RES_MANAGER_HIRE::ADS);
    EXPECT_FALSE(AdsManager::Instance()->_isCanShowFullBanner) << "no interstitial straight after the video";
    platform::Advertising::SetCurrent(nullptr);
    platform::Reachability::SetCurrent(nullptr);
}

// Hours appear from an hour on, counted in full, so a hire of more than a day does not read as a few hours.
TEST_F(ResManagerPopup, TheRemainingTimeShowsHoursFromAnHourOn) {
    record().firstFree = 1;
    struct Case {
        int64_t minutes;
        const char* shown;  // as the popup opens
    };
    for (auto [minutes, shown] : std::initializer_list<Case>{{30, "Time left 30:00"},
                                                             {59, "Time left 59:00"},
                                                             {60, "Time left 01:00:00"},
                                                             {26 * 60, "Time left 26:00:00"}}) {
        record().pointUpTime = AppManager::Now() + minutes * engine::kTicksPerMinute;
        UIPopupResManager* popup = OpenManager();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->CurrentForm(), Form::Running);
        auto* time = popup->transform().Find("btn_group/btn_time/Label")->gameObject().GetComponent<engine::UILabel>();
        EXPECT_EQ(time->text(), shown) << minutes << " min";
        ASSERT_TRUE(CloseBy(popup, "btn_close"));
    }
}

TEST_F(ResManagerPopup, TooFewBlueStarsSpendNothingAndTheAdRemovalHidesTheVideo) {
    record().firstFree = 1;
    app().UserOption()->hasAdsSkip = true;
    app().UserItem()->_blueStar = 3;
    UIPopupResManager* popup = OpenManager();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurrentForm(), Form::Hire);
    EXPECT_FALSE(Shown(popup, "btn_group/btn_ads"));
    EXPECT_EQ(popup->transform().Find("ui_bg")->gameObject().GetComponent<engine::UIWidget>()->height(), 816);
    ASSERT_TRUE(TapIn(popup, "btn_group/btn_star"));
    world().RunFrames(30);
    EXPECT_EQ(BlueStars(), 3);
    EXPECT_FALSE(record().IsValidatePointUpTime());
    UIPopupBase* box = UIPopupBase::CurrentPopup();
    ASSERT_NE(box, popup) << "the shortage message";
    EXPECT_EQ(box->PopupText().value_or(""), "Not enough blue stars. You need 2 more.");
}

// The shortage message's OK opens the shop on its item tab in game, scrolled to the stars; blue stars bought there
// show in the popup's own counter once the shop closes.
TEST_F(ResManagerPopup, TheShortageMessagesOkOpensTheShopsItemTabAndItsCloseRecountsTheBlueStars) {
    test::FakePopupOpeners openers;
    record().firstFree = 1;
    app().UserItem()->_blueStar = 3;
    UIPopupResManager* popup = OpenManager();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(TapIn(popup, "btn_group/btn_star"));
    world().RunFrames(30);
    UIPopupBase* box = UIPopupBase::CurrentPopup();
    ASSERT_NE(box, popup) << "the shortage message";
    EXPECT_TRUE(openers.Calls().empty());
    ASSERT_TRUE(TapIn(box, "btn_ok"));
    world().RunFrames(30);
    EXPECT_EQ(openers.Calls(), std::vector<std::string>{"OpenShop ITEM true STAR"});
    UIPopupBase* shop = UIPopupBase::GetPopupTagName("ui_popup_shop");
    ASSERT_NE(shop, nullptr);
    app().UserItem()->_blueStar = 40;
    shop->OnPopupCancel();
    world().RunFrames(30);
    EXPECT_FALSE(IsOpen("ui_popup_shop"));
    auto* own = popup->transform().Find("btn_group/myInfo/value")->gameObject().GetComponent<engine::UILabel>();
    EXPECT_EQ(own->text(), "40");
}

TEST_F(ResManagerPopup, TheDayCountersStartAgainAtLocalMidnight) {
    record().firstFree = 3;
    record().currentCount = 2;
    record().adsCount = 1;
    record().hireKind = RES_MANAGER_HIRE::ADS;
    record().nextInitTime = engine::MakeTicks(2026, 3, 3, 0, 0, 0);
    app().UserInfoSave();
    // 23:59:59 local: not yet.
    world().clock().SetLocal(engine::MakeTicks(2026, 3, 2, 23, 59, 59));
    UIPopupResManager* popup = OpenManager();
    ASSERT_TRUE(CloseBy(popup, "btn_close"));
    EXPECT_EQ(record().currentCount, 2);
    EXPECT_EQ(record().hireKind, RES_MANAGER_HIRE::ADS);
    // Midnight: the day's hires start again and the next reset is the following midnight.
    world().clock().SetLocal(engine::MakeTicks(2026, 3, 3, 0, 0, 0));
    popup = OpenManager();
    EXPECT_EQ(record().currentCount, 0);
    EXPECT_EQ(record().adsCount, 0);
    EXPECT_EQ(record().hireKind, RES_MANAGER_HIRE::NONE);
    EXPECT_EQ(record().nextInitTime, engine::MakeTicks(2026, 3, 4, 0, 0, 0));
    EXPECT_EQ(record().firstFree, 3) << "hires ever made are not a day's count";
    ASSERT_TRUE(CloseBy(popup, "btn_close"));
}

// The refund form gives blue stars back only for a blue-star hire that still runs, once, by any way of closing.
TEST_F(ResManagerPopup, TheCompleteTowerRefundsOnlyAPaidRunningHireOnce) {
    BuyStores(0, 100);
    ASSERT_FALSE(tower().IsExistNextRestaurant());
    app().UserItem()->_blueStar = 10;
    struct Case {
        RES_MANAGER_HIRE kind;
        bool running;
        const char* closeBy;
        int refund;
    };
    for (auto [kind, running, closeBy, refund] : std::initializer_list<Case>{
             {RES_MANAGER_HIRE::NONE, false, "btn_group/btn_ok", 0},  // the first showing: nothing was paid
             {RES_MANAGER_HIRE::FREE, true, "btn_close", 0},
             {RES_MANAGER_HIRE::ADS, true, "btn_group/btn_ok", 0},
             {RES_MANAGER_HIRE::STAR, false, "btn_close", 0},  // a paid hire that has ended
             {RES_MANAGER_HIRE::STAR, true, "btn_group/btn_ok", 2},
             {RES_MANAGER_HIRE::STAR, true, "back", 2},
         }) {
        record().hireKind = kind;
        record().pointUpTime = running ? AppManager::Now() + 5 * engine::kTicksPerMinute : 0;
        const int before = BlueStars();
        UIPopupResManager* popup = OpenManager();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->CurrentForm(), Form::Refund);
        EXPECT_EQ(GuestState(popup), "Greeting");
        EXPECT_EQ(Shown(popup, "ui_bg/refund"), refund > 0) << closeBy;
        EXPECT_FALSE(Shown(popup, "btn_group/btn_time")) << "OK alone, not over a running hire's time";
        if (refund > 0 && std::string(closeBy) == "back") driver.Screenshot("manager_popup_refund.png");
        if (std::string(closeBy) == "back") {
            world().Back();
            ASSERT_TRUE(world().RunUntil([] { return !IsOpen(kTag); }, 120));
        } else {
            ASSERT_TRUE(CloseBy(popup, closeBy)) << closeBy;
        }
        EXPECT_EQ(BlueStars(), before + refund) << int(kind) << " " << running << " " << closeBy;
        EXPECT_EQ(record().pointUpTime, 0);
        // Opening it again gives nothing more.
        popup = OpenManager();
        ASSERT_TRUE(CloseBy(popup, "btn_close"));
        EXPECT_EQ(BlueStars(), before + refund);
    }
}

}  // namespace
