// The ads manager on a scripted network, in a launched game's lobby: the interstitial's rules, the rewarded
// video's flow for each order its events may come in, the boosts that lose no time to a video, the consent the
// networks hear and the report of the network that served an advertisement.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameLaunch.h"
#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserItemData.h"
#include "data/user/UserMissionData.h"
#include "data/user/UserOptionData.h"
#include "engine/system/Log.h"
#include "engine/timing/Time.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/sound/SoundManager.h"
#include "platform/Advertising.h"
#include "platform/Attribution.h"
#include "platform/Reachability.h"
#include "services/AdsManager.h"
#include "services/AppsFlyerManager.h"

namespace {

using platform::AdEvent;
using platform::AdPlacement;
using Play = platform::ScriptedAdvertising::Play;

// Key handed to UserMission()->GetCurrentCount; the rewarded flow is expected to raise this count
// by one for a granted reward and to leave it alone otherwise.
constexpr int kVideoMission = 3;

// With these options a 30 s video spans about 300 frames, and the moment an event is noticed can
// be late by a frame, so timing checks need some slack.
test::TestWorld::Options CoarseFrames() {
    test::TestWorld::Options options;
    // A tenth of a second a frame keeps a half-minute video short to run; the clock moves with the frames.
    options.frameTime = 0.1f;
    return options;
}

// Fixture that launches the game on scripted advertising, network and attribution services and
// hands the tests the running manager. Tests script the next video through ads->plays, call the
// manager, run the world until the flow ends, and then read the fakes' counters and the player's
// data.
class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // The consent test expects one entry for each adapter flagged true, in this order. The
        // fourth, flagged false, also has applovin in its name but adds no second applovin entry.
        ads->adapters = {{"com.google.ads.mediation.applovin.AppLovinMediationAdapter", true},
                         {"com.google.ads.mediation.adcolony.AdColonyMediationAdapter", true},
                         {"com.google.ads.mediation.unity.UnityMediationAdapter", true},
                         {"com.google.ads.mediation.applovin.Sleeping", false}};
        ads->adapterName[int(AdPlacement::Rewarded)] = "com.google.ads.mediation.unity.UnityAdapter";
        // The fields are, in order, whether showing fails, the seconds until the close and the
        // seconds until the reward, with nullopt for no reward. The interstitial tests script no
        // plays of their own.
        ads->defaultPlay = {false, 0.5f, std::nullopt};
        // The three fakes go in before the launch because the intro starts the manager during it.
        // Put in later, they would miss that start and the consents it sends.
        platform::Advertising::SetCurrent(ads);
        platform::Reachability::SetCurrent(network);
        platform::Attribution::SetCurrent(attribution);
        game.LaunchReturningPlayer();
        ASSERT_TRUE(game.RunUntilLobby());
        manager = AdsManager::Existing();
        // A failed ASSERT leaves SetUp at once and gtest then skips the test body, so no test runs
        // with a null manager or app. TearDown still runs and turns the log back on.
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->_isInit) << "the intro starts the manager";
        ASSERT_TRUE(world.RunUntil([this] { return manager->GetAdReady(); }, 20));
        app = AppManager::Existing();
        ASSERT_TRUE(app && app->UserMission() && app->UserDailyMission() && app->UserItem());
    }
    void TearDown() override { engine::Log::SetQuiet(false); }

    int VideoMission() const { return app->UserMission()->GetCurrentCount(kVideoMission); }
    int DailyVideos() const { return app->UserDailyMission()->Progress(DAILY_MISSION::SHOW_ADS); }
    // Puts the daily video mission in a state where a video counts: active, reward not yet taken,
    // a day left to run, and a target of 100 that a single video cannot reach. Progress goes back
    // to 0, so DailyVideos() can afterwards be read as an absolute count.
    void ActivateDailyVideos() {
        UserDailyMissionData& daily = *app->UserDailyMission();
        daily.Active(DAILY_MISSION::SHOW_ADS) = true;
        daily.Target(DAILY_MISSION::SHOW_ADS) = 100;
        daily.Progress(DAILY_MISSION::SHOW_ADS) = 0;
        daily._isGetRewardDailyMission = false;
        daily._dailyMissionTime = AppManager::Now() + engine::kTicksPerDay;
    }
    int SentNamed(const std::string& name) const {
        int n = 0;
        for (const auto& e : attribution->sent) n += e.name == name;
        return n;
    }

    // Must stay ahead of world, which refers into it, since members are initialised in the order
    // they are declared.
    test::GameLaunch game{CoarseFrames()};
    test::TestWorld& world = game.world();
    // The fakes are shared with the platform's current services, so what a test scripts or reads
    // here is the very object the game is using.
    std::shared_ptr<platform::ScriptedAdvertising> ads = std::make_shared<platform::ScriptedAdvertising>();
    std::shared_ptr<platform::FakeReachability> network = std::make_shared<platform::FakeReachability>();
    std::shared_ptr<platform::FakeAttribution> attribution = std::make_shared<platform::FakeAttribution>();
    // Borrowed from the running game, not owned, and null until SetUp has reached the lobby.
    AdsManager* manager = nullptr;
    AppManager* app = nullptr;
};

// ---- Interstitial ----

TEST_F(AdsManagerTest, TheInterstitialFollowsTheGamesRules) {
    struct Case {
        const char* what;
        bool noAds;
        double sinceLast;  // game seconds since the last interstitial
        bool gateOpen;
        bool forced;
        bool loaded;
        bool shown;
        bool newRequest;  // a fresh interstitial was asked for
        // True in each row, even where the gate was closed before the call: ShowFullBanner opens
        // it again whether or not it shows anything.
        bool gateAfter;
    };
    // With the remote delay at 15 s, 20 s since the last is due and 5 s is not. Forcing gets past
    // the delay, as the third row shows, but neither past a no-ads player nor past a closed gate.
    const Case cases[] = {
        {"due and loaded", false, 20, true, false, true, true, false, true},
        {"too soon after the last", false, 5, true, false, true, false, false, true},
        {"too soon, but forced", false, 5, true, true, true, true, false, true},
        {"a paying player, even forced", true, 20, true, true, true, false, false, true},
        {"the gate swallows one call", false, 20, false, false, true, false, false, true},
        {"the gate swallows a forced one too", false, 20, false, true, true, false, false, true},
        {"not loaded yet: replaced by a new request", false, 20, true, false, false, false, true, true},
    };
    FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Instance();
    ASSERT_NE(remote, nullptr);
    remote->_fullBannerDelay = 15;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier row may have used up or destroyed its interstitial, so each row first waits
        // for a loaded one; the row that needs none then destroys it.
        ASSERT_TRUE(world.RunUntil([this] { return ads->IsLoaded(AdPlacement::Interstitial); }, 20));
        if (!c.loaded) ads->Destroy(AdPlacement::Interstitial);
        app->UserOption()->hasNoAdsItem = c.noAds;
        manager->SetCanShowFullBanner(c.gateOpen);
        // The manager's _fullBannerDelay is the game time of the last interstitial, whereas the
        // remote field of the same name is a length in seconds. A sinceLast of 20 therefore means
        // the last one was shown 20 s before now.
        manager->_fullBannerDelay = engine::Time::time() - c.sinceLast;
        // Counted right before the call and compared right after it, with no frame run between, so
        // the reload a shown interstitial needs before the next row is not taken for a request
        // made by the call.
        const int loads = ads->loadsAsked[int(AdPlacement::Interstitial)];
        const int shows = ads->showsAsked[int(AdPlacement::Interstitial)];
        EXPECT_EQ(manager->ShowFullBanner(c.forced), c.shown);
        EXPECT_EQ(manager->_isFullBannerShow, c.shown);
        EXPECT_EQ(ads->showsAsked[int(AdPlacement::Interstitial)] - shows, c.shown ? 1 : 0);
        EXPECT_EQ(ads->loadsAsked[int(AdPlacement::Interstitial)] - loads, c.newRequest ? 1 : 0);
        EXPECT_EQ(manager->_isCanShowFullBanner, c.gateAfter);
        // Passes at once where nothing was shown; otherwise it keeps the next row from starting
        // with an interstitial still open.
        ASSERT_TRUE(world.RunUntil([this] { return !manager->_isFullBannerShow; }, 30)) << "it closes";
        EXPECT_FALSE(manager->_isAdShow4ResManger);
        app->UserOption()->hasNoAdsItem = false;
    }
    // After the swallowed call the next one is judged normally.
    ASSERT_TRUE(world.RunUntil([this] { return ads->IsLoaded(AdPlacement::Interstitial); }, 20));
    // Two calls in a row with the same 20 s: the closed gate refuses the first and the second
    // shows. The refused call must therefore not move the time of the last interstitial, or the
    // second would come too soon.
    manager->SetCanShowFullBanner(false);
    manager->_fullBannerDelay = engine::Time::time() - 20;
    EXPECT_FALSE(manager->ShowFullBanner(false));
    EXPECT_TRUE(manager->ShowFullBanner(false));
}

// NaN, negative and infinite delays are replaced by 15 s, checked from both sides with 10 s and 16
// s since the last interstitial. Zero is a usable setting and is kept as it is.
TEST_F(AdsManagerTest, AnUnusableRemoteDelayKeepsFifteenSeconds) {
    FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Instance();
    ASSERT_NE(remote, nullptr);
    // An ordered comparison with NaN is false, so letting one through would either lift the limit
    // or block the interstitial for good, depending on how the comparison is written.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), -1.0f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        remote->_fullBannerDelay = bad;
        EXPECT_EQ(AdsManager::RemoteFullBannerDelay(), 15.0f);
        ASSERT_TRUE(world.RunUntil([this] { return ads->IsLoaded(AdPlacement::Interstitial); }, 20));
        manager->_fullBannerDelay = engine::Time::time() - 10;
        EXPECT_FALSE(manager->ShowFullBanner(false)) << "10 s is too soon";
        manager->_fullBannerDelay = engine::Time::time() - 16;
        EXPECT_TRUE(manager->ShowFullBanner(false));
        ASSERT_TRUE(world.RunUntil([this] { return !manager->_isFullBannerShow; }, 30));
    }
    remote->_fullBannerDelay = 0;
    EXPECT_EQ(AdsManager::RemoteFullBannerDelay(), 0.0f);
}

// ---- Rewarded video ----

// Each order the service's events may come in ends the flow once: the callback, the mission counts and the busy
// indicator as the flow's outcome says.
TEST_F(AdsManagerTest, TheRewardedFlowEndsOnceForEveryOrderOfEvents) {
    struct Case {
        const char* what;
        Play play;
        bool rewarded;
        bool watched;  // counts for the daily missions
    };
    // Times count from the opening, so with the close at 3 s a reward at 3.5 s is still granted
    // and one at 4.5 s is not: the flow waits for a late reward, but less than 1.5 s. A video
    // closed without a reward still counts for the daily mission, while the other mission count
    // and the network report need the reward.
    const Case cases[] = {
        {"reward before the close", {false, 3.0f, 2.0f}, true, true},
        {"reward 0.5 s after the close", {false, 3.0f, 3.5f}, true, true},
        {"reward 1.5 s after the close", {false, 3.0f, 4.5f}, false, true},
        {"closed without a reward", {false, 3.0f, std::nullopt}, false, true},
        {"the video fails to show", {true, 3.0f, 2.0f}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(world.RunUntil([this] { return manager->GetAdReady(); }, 20));
        // Resets the daily progress for each row, which is why that count is checked as 0 or 1
        // below while the mission count, which runs on, is checked as a difference.
        ActivateDailyVideos();
        ads->plays = {c.play};
        const int mission = VideoMission();
        const size_t reports = attribution->sent.size();
        int calls = 0;
        bool got = false;
        ASSERT_TRUE(manager->ShowAds([&](bool rewarded) {
            ++calls;
            got = rewarded;
        }));
        EXPECT_TRUE(app->ShowProgress()) << "the busy indicator while the video runs";
        EXPECT_TRUE(manager->_isAdShow4ResManger);
        EXPECT_TRUE(AppServices::AdsFocus().IsAdShow()) << "the focus the video takes does not pause the match";
        // Lets the service report the opening or the failure. In the row that fails to show, the
        // sound is expected at full volume, hence the expectation that follows c.watched.
        world.RunFrames(2);
        EXPECT_EQ(SoundManager::Existing()->VolumeAudio(), c.watched ? 0.0f : 1.0f) << "silent while it plays";
        ASSERT_TRUE(world.RunUntil([&] { return calls > 0; }, 100)) << "the flow ends";
        // In the third row the flow ends before its reward at 4.5 s. Checking at once would miss a
        // second callback caused by that reward.
        world.RunSeconds(3);  // a late reward falls due meanwhile
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, c.rewarded);
        EXPECT_EQ(VideoMission() - mission, c.rewarded ? 1 : 0);
        EXPECT_EQ(DailyVideos(), c.watched ? 1 : 0);
        EXPECT_FALSE(app->ShowProgress());
        EXPECT_FALSE(manager->_isAdShow4ResManger);
        EXPECT_EQ(manager->_adShowTime, 0);
        EXPECT_EQ(SoundManager::Existing()->VolumeAudio(), 1.0f);
        EXPECT_EQ(attribution->sent.size() - reports, c.rewarded ? 1u : 0u) << "the network reported per reward";
    }
}

// Events repeated or out of order never end a flow twice, never start one and never grant after the flow ended.
TEST_F(AdsManagerTest, StrayEventsNeverCallTheCallbackAgain) {
    // Sends events directly from the service, beside whatever play is scripted, so they reach the
    // manager in the state its flow happens to be in.
    const auto emit = [this](std::initializer_list<AdEvent> events) {
        for (AdEvent e : events) ads->Emit(AdPlacement::Rewarded, e);
    };
    // Counts over the whole test and is never reset: 1 after the first video's flow and 2 after
    // the second, which is why the later wait asks for more than 1.
    int calls = 0;
    bool got = false;
    const auto callback = [&](bool rewarded) {
        ++calls;
        got = rewarded;
    };
    // A close and a reward with no video asked for.
    emit({AdEvent::Closed, AdEvent::Rewarded, AdEvent::Closed});
    world.RunSeconds(2);
    EXPECT_FALSE(manager->_isRewarded);
    EXPECT_FALSE(app->ShowProgress());

    // Two closes, the second with a reward after it, then a reward long after the flow.
    ASSERT_TRUE(world.RunUntil([this] { return manager->GetAdReady(); }, 20));
    ads->plays = {{false, 1.0f, std::nullopt}};
    ASSERT_TRUE(manager->ShowAds(callback));
    // Idle first, then running: the running wait is the sign that this video has closed. One still
    // going from the stray close above could otherwise satisfy the next check too early.
    ASSERT_TRUE(world.RunUntil([this] { return !manager->_waitCompleteAdsProc.IsRunning(); }, 5));
    ASSERT_TRUE(world.RunUntil([this] { return manager->_waitCompleteAdsProc.IsRunning(); }, 30)) << "closed";
    // Arrives while the flow is waiting for a late reward, and must not bring about a second end.
    emit({AdEvent::Closed});
    ASSERT_TRUE(world.RunUntil([&] { return calls > 0; }, 40));
    emit({AdEvent::Closed, AdEvent::Rewarded});
    world.RunSeconds(2);
    emit({AdEvent::Rewarded, AdEvent::FailedToShow});
    world.RunSeconds(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(got);
    EXPECT_FALSE(manager->_isRewarded) << "a late reward leaves nothing for the next video";
    EXPECT_FALSE(app->ShowProgress());

    // A reward and a close twice over inside one flow: one rewarded end.
    ASSERT_TRUE(world.RunUntil([this] { return manager->GetAdReady(); }, 20));
    ads->plays = {{false, 1.0f, 0.5f}};
    ASSERT_TRUE(manager->ShowAds(callback));
    // No frame has run since ShowAds, so these two come ahead of the scripted reward at 0.5 s. The
    // flow thus hears three rewards and must still grant and report one.
    emit({AdEvent::Rewarded, AdEvent::Rewarded});
    ASSERT_TRUE(world.RunUntil([&] { return calls > 1; }, 40));
    emit({AdEvent::Closed});
    world.RunSeconds(2);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(got);
    // Counts everything sent since the launch, so it also shows that the first, unrewarded flow
    // reported no network.
    EXPECT_EQ(SentNamed("af_ads_unity"), 1) << "one report for the one reward";
}

// The callback runs inside ShowAds, before it returns false, as no frame is run before the checks.
// A caller must therefore be ready for its callback during the call itself.
TEST_F(AdsManagerTest, OfflineTheVideoIsRefusedAtOnce) {
    network->reachable = false;
    int calls = 0;
    // Starts as true so that the false checked below can only have come from the callback.
    bool got = true;
    EXPECT_FALSE(manager->ShowAds([&](bool rewarded) {
        ++calls;
        got = rewarded;
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(got);
    EXPECT_FALSE(app->ShowProgress());
    EXPECT_EQ(ads->showsAsked[int(AdPlacement::Rewarded)], 0);
}

// A running boost loses none of its time to a half-minute video; one that ended before the video stays ended.
TEST_F(AdsManagerTest, RunningBoostsMoveOnByTheVideosTime) {
    struct Case {
        const char* what;
        double leftAtOpening;  // seconds
        // Where the end lies once the video has ended: seconds after the end of the flow; nullopt: unchanged.
        bool restartsFromClose;
        // Decides before restartsFromClose when the expected end is worked out.
        bool unchanged;
    };
    const Case cases[] = {
        {"100 s left: ends 30 s later than it would have", 100, false, false},
        {"10 s left: runs 30 s from the close", 10, true, false},
        {"ended before the video: not restarted", -5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(world.RunUntil([this] { return manager->GetAdReady(); }, 20));
        // The reward comes a second before the close, so the flow has no late reward to wait for
        // and can end with the video.
        ads->plays = {{false, 30.0f, 29.0f}};
        const engine::Ticks opening = AppManager::Now();
        const engine::Ticks end = opening + engine::Ticks(c.leftAtOpening * engine::kTicksPerSecond);
        // Both boosts get the same end, so a single expected value checks the two.
        app->UserItem()->_spinPointDoubleTime = end;
        app->UserResManager()->pointUpTime = end;
        bool done = false;
        ASSERT_TRUE(manager->ShowAds([&](bool) { done = true; }));
        ASSERT_TRUE(world.RunUntil([&] { return done; }, 400));
        const engine::Ticks closed = AppManager::Now();
        const double took = double(closed - opening) / engine::kTicksPerSecond;
        // The measured length is used below instead of a flat 30 s because the end falls on a
        // frame; these bounds only make sure that the video's time is what was measured.
        ASSERT_GE(took, 30.0);
        ASSERT_LT(took, 30.5);
        engine::Ticks expected = end;
        // Take a video open from 0 to 30 s. An end at 100 moves to 130, so 100 s are still left at
        // the close. An end at 10 passed during the video and becomes 30 + 30 = 60, not 40. An end
        // at -5 stays.
        if (!c.unchanged) expected = c.restartsFromClose ? closed + (closed - opening) : end + (closed - opening);
        // A hundredth of a second is a tenth of a frame, so an end worked out from the frame
        // before or after fails.
        const engine::Ticks tolerance = engine::kTicksPerSecond / 100;
        EXPECT_NEAR(double(app->UserItem()->_spinPointDoubleTime), double(expected), double(tolerance));
        EXPECT_NEAR(double(app->UserResManager()->pointUpTime), double(expected), double(tolerance));
    }
}

// ---- Banner ----

// A paying player gets none; one that loads after its screen has gone stays hidden, and shows at the anchor once
// asked for again; a failed load is dropped and the next request makes a new one.
TEST_F(AdsManagerTest, TheBannerShowsOnlyOnTheScreenThatAskedForIt) {
    constexpr int kBanner = int(AdPlacement::Banner);
    const engine::Vector3 anchor{100, 300, 0};
    app->UserOption()->hasNoAdsItem = true;
    manager->OpenBanner(anchor);
    world.RunFrames(2);
    EXPECT_EQ(ads->loadsAsked[kBanner], 0) << "a paying player";
    app->UserOption()->hasNoAdsItem = false;

    // With no popup left, the banner finishes loading while the pause screen is not open, which is
    // the case that has to stay hidden.
    UIPopupBase::Clear();
    manager->OpenBanner(anchor);
    EXPECT_EQ(ads->loadsAsked[kBanner], 1);
    world.RunFrames(2);
    EXPECT_TRUE(ads->IsLoaded(AdPlacement::Banner));
    EXPECT_FALSE(ads->bannerVisible) << "loaded with no pause popup open: hidden";

    // The open pause popup is what lets the banner show. The request after it finds the banner
    // already loaded and shows it without a frame being run.
    ASSERT_NE(UIPopupBase::Push(AdsManager::kPauseTag), nullptr);
    manager->OpenBanner(anchor);
    EXPECT_TRUE(ads->bannerVisible);
    EXPECT_EQ(ads->loadsAsked[kBanner], 1) << "the banner is made once";
    EXPECT_FALSE(ads->bannerPlace.centred);
    manager->CloseBanner();
    EXPECT_FALSE(ads->bannerVisible);
    manager->OpenBanner({});
    EXPECT_TRUE(ads->bannerPlace.centred) << "the zero point centres it";
    UIPopupBase::Clear();

    ads->Destroy(AdPlacement::Banner);
    // The failure has to make the manager forget its banner; if it kept the old one, the next
    // request would ask for no load and the count would stay at 1.
    ads->Emit(AdPlacement::Banner, AdEvent::FailedToLoad);
    world.RunFrames(2);
    manager->OpenBanner(anchor);
    EXPECT_EQ(ads->loadsAsked[kBanner], 2) << "a failed banner is made anew";
}

// ---- Consent and the network report ----

TEST_F(AdsManagerTest, TheNetworksHearThePlayersOwnConsent) {
    using Consents = std::vector<std::pair<std::string, bool>>;
    // These were recorded during the launch in SetUp, before the test changed anything.
    EXPECT_EQ(ads->consents, (Consents{{"applovin", false}, {"adcolony", false}, {"unity", false}}))
        << "nobody has answered the data policy on a fresh start";
    app->UserOption()->confirmPolicy = true;
    ads->consents.clear();
    // The launch has already started the manager, so the flag is cleared to have the start run
    // again and pass on the changed answer. The list was emptied first so that it holds this
    // second round alone.
    manager->_isInit = false;
    manager->AdsManagerInit();
    world.RunFrames(2);
    EXPECT_EQ(ads->consents, (Consents{{"applovin", true}, {"adcolony", true}, {"unity", true}}));
}

// Letter case is ignored, and a name holding two networks gives just one, as
// AppLovinAdColonyBridge gives applovin. A name with no known network comes back whole in lower
// case, and an empty one stays empty.
TEST(AdsNetworkOf, TheFirstKnownNetworkInTheAdapterNameOrTheWholeName) {
    const std::pair<const char*, const char*> cases[] = {
        {"com.google.ads.mediation.unity.UnityAdapter", "unity"},
        {"GoogleMobileAds.AdMobAdapter", "admob"},
        {"com.google.ads.mediation.facebook.FacebookUnityAdapter", "facebook"},
        {"AppLovinAdColonyBridge", "applovin"},
        {"com.google.ads.mediation.AdColony", "adcolony"},
        {"com.Vungle.MediationAdapter", "com.vungle.mediationadapter"},
        {"", ""},
    };
    for (const auto& [name, network] : cases) EXPECT_EQ(AdsManager::AdsNetworkOf(name), network) << name;
}

// The missing name costs only the report: the player still gets the reward, which the wait for got
// relies on.
TEST_F(AdsManagerTest, AnEmptyAdapterNameReportsNothing) {
    ads->adapterName[int(AdPlacement::Rewarded)].clear();
    ads->plays = {{false, 1.0f, 0.5f}};
    bool got = false;
    ASSERT_TRUE(manager->ShowAds([&](bool rewarded) { got = rewarded; }));
    ASSERT_TRUE(world.RunUntil([&] { return got; }, 40));
    // The played video reports its own events (its mission and reward); only the network report is asked here.
    const auto networkReports = [&] {
        // Collects positions, not copies, so the caller can look up both the name and the values
        // in sent.
        std::vector<size_t> found;
        for (size_t i = 0; i < attribution->sent.size(); ++i)
            if (attribution->sent[i].name.starts_with("af_ads_")) found.push_back(i);
        return found;
    };
    EXPECT_TRUE(networkReports().empty());
    // Sends one report by hand to show that the filter does find them, so the empty result above
    // is not owed to a wrong prefix.
    manager->SendEventLogAdsNetwork("com.example.UnityAdapter");
    const std::vector<size_t> reports = networkReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(attribution->sent[reports[0]].name, "af_ads_unity");
    EXPECT_EQ(attribution->sent[reports[0]].values, (platform::AttributionValues{{"af_param_1", "1"}}));
}

// A served advertisement's network is reported as the attribution manager's ad event, the same event the
// attribution manager sends for that network's name.
TEST_F(AdsManagerTest, TheServedNetworkIsReportedAsTheAttributionManagersAdEvent) {
    AppsFlyerManager* attributionManager = AppsFlyerManager::Instance();
    ASSERT_NE(attributionManager, nullptr);
    // One adapter with a known network and one without, whose whole name in lower case serves as
    // the network.
    for (const char* adapter : {"com.google.ads.mediation.applovin.AppLovinMediationAdapter", "MyOwnNetworkAdapter"}) {
        SCOPED_TRACE(adapter);
        // Emptied for each adapter so that entry 0 is the ads manager's event and entry 1 the
        // attribution manager's.
        attribution->sent.clear();
        manager->SendEventLogAdsNetwork(adapter);
        attributionManager->SendEventAds(AdsManager::AdsNetworkOf(adapter));
        ASSERT_EQ(attribution->sent.size(), 2u);
        EXPECT_EQ(attribution->sent[0].name, attribution->sent[1].name);
        EXPECT_EQ(attribution->sent[0].values, attribution->sent[1].values);
        // Equality alone would also hold if both sent the same wrong event, so the prefix is
        // checked as well.
        EXPECT_TRUE(attribution->sent[0].name.starts_with("af_ads_"));
    }
}

}  // namespace
