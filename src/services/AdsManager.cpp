/*
 * Runs rewarded videos, interstitials and the banner over the platform's advertising service.
 * Update has the service deliver its events, which pass through the listener to OnAdEvent and on
 * to one handler per placement. For a video, ShowAds starts the AdsComplete task, the events move
 * _videoPhase along, and the task settles missions and calls back. Videos and interstitials share
 * _adShowTime, from which running boosts are corrected after the show. AdsManagerInit has to come
 * first; until then nothing is loaded or shown.
 */
#include "services/AdsManager.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/app/AppTexts.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserItemData.h"
#include "data/user/UserMissionData.h"
#include "data/user/UserOptionData.h"
#include "data/user/UserRecordSupport.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/timing/Clock.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISystem.h"
#include "framework/device/NativeManager.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/sound/SoundManager.h"
#include "platform/Advertising.h"
#include "platform/DeviceInfo.h"
#include "services/AppsFlyerManager.h"

using platform::AdEvent;
using platform::AdPlacement;

namespace {

// The main-mission category of watched rewarded videos.
constexpr int kRewardedVideoMission = 3;

// The focus flag as AppManager's resume reads it.
class AdsManagerFocus : public IAdsFocus {
public:
    bool IsAdShow() const override {
        const AdsManager* ads = AdsManager::Existing();
        return ads && ads->_isAdShow;
    }
    void ClearAdShow() override {
        if (AdsManager* ads = AdsManager::Existing()) ads->_isAdShow = false;
    }
};

// Binding first means that a service swapped in since the last call gets its listener and start-up
// before it is used. Before AdsManagerInit, BindService does nothing.
platform::Advertising& Service() {
    if (AdsManager* ads = AdsManager::Existing()) ads->BindService();
    return platform::Advertising::Current();
}

// The attribution event of the network that served an advertisement goes through the attribution manager, the
// one writer of attribution events, which names it "af_ads_{network}".
void SendAdsNetworkAttribution(const std::string& network) {
    if (AppsFlyerManager* attribution = AppsFlyerManager::Instance()) attribution->SendEventAds(network);
}

bool PlayerHasNoAds() {
    AppManager* app = AppManager::Existing();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    return option && option->hasNoAdsItem;
}

// The player's recorded answer to the data policy; false until given.
bool PlayerConsented() {
    AppManager* app = AppManager::Existing();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    return option && option->confirmPolicy;
}

void SaveUserInfo() {
    if (AppManager* app = AppManager::Existing()) app->UserInfoSave();
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

void AdsManager::Init() {
    AppServices::SetAdsFocus(std::make_shared<AdsManagerFocus>());
}

void AdsManager::Update() {
    if (_isInit) Service().DeliverEvents();
}

void AdsManager::BindService() {
    if (!_isInit || _serviceGeneration == platform::Advertising::Generation()) return;
    // Stored before StartService, whose events can lead back here through Service(); the equal
    // generation then ends the recursion.
    _serviceGeneration = platform::Advertising::Generation();
    StartService();
}

void AdsManager::StartService() {
    // What the old service showed ends here, since its events will not come; what it had loaded is gone with it.
    if (_videoPhase == VideoPhase::Showing) OnRewardedEvent(AdEvent::FailedToShow);
    if (_isFullBannerShow) OnInterstitialEvent(AdEvent::FailedToShow);
    _rewardBasedVideo = false;
    _interstitial = false;
    _bannerView = false;
    platform::Advertising& service = platform::Advertising::Current();
    service.SetListener([](AdPlacement placement, AdEvent event) {
        if (AdsManager* ads = AdsManager::Existing()) ads->OnAdEvent(placement, event);
    });
    service.Initialize([](const std::vector<platform::AdapterStatus>& adapters) {
        if (AdsManager* ads = AdsManager::Existing()) ads->OnServiceReady(adapters);
    });
}

// ---- Start-up ----

void AdsManager::AdsManagerInit() {
    if (_isInit) return;
    _isCanShowFullBanner = true;
    _serviceGeneration = platform::Advertising::Generation();
    StartService();
    // Counted from start-up, so the first unforced interstitial waits out the delay as well.
    _fullBannerDelay = engine::Time::time();
    _isInit = true;
}

void AdsManager::OnServiceReady(const std::vector<platform::AdapterStatus>& adapters) {
    // Each network hears the player's own answer to the data policy, never a consent they did not give.
    const bool consented = PlayerConsented();
    platform::Advertising& service = Service();
    for (const platform::AdapterStatus& adapter : adapters) {
        if (!adapter.ready) continue;
        if (Contains(adapter.className, "applovin")) service.SetNetworkConsent("applovin", consented);
        if (Contains(adapter.className, "adcolony")) service.SetNetworkConsent("adcolony", consented);
        if (Contains(adapter.className, "unity")) service.SetNetworkConsent("unity", consented);
    }
    _rewardBasedVideo = true;
    RequestRewardViedo();
    RequesFullBanner();
}

void AdsManager::OnAdEvent(AdPlacement placement, AdEvent event) {
    switch (placement) {
        case AdPlacement::Rewarded:
            OnRewardedEvent(event);
            break;
        case AdPlacement::Interstitial:
            OnInterstitialEvent(event);
            break;
        case AdPlacement::Banner:
            OnBannerEvent(event);
            break;
    }
}

void AdsManager::SetVolume(float volume) {
    if (SoundManager* sound = SoundManager::Existing()) sound->SetVolumeAudio(volume);
}

// ---- Rewarded video ----

bool AdsManager::GetAdReady() const {
    return _rewardBasedVideo && Service().IsLoaded(AdPlacement::Rewarded);
}

void AdsManager::RequestRewardViedo() {
    if (_rewardBasedVideo) Service().Load(AdPlacement::Rewarded);
}

// True means that a flow has begun, not that a video plays; the outcome reaches the callback from
// AdsComplete. Offline, the callback hears false before the method returns false.
bool AdsManager::ShowAds(std::function<void(bool rewarded)> callback) {
    _action = std::move(callback);
    _isRewarded = false;
    if (!AppManager::IsNetworkConnected()) {
        AppServices::Popups().OpenMessageOk(app_data::GameText("notice"), app_data::GameText("checkinternet"), true);
        if (std::function<void(bool)> action = std::exchange(_action, nullptr)) action(false);
        return false;
    }
    _adsCompleteProc.Stop();
    _waitCompleteAdsProc.Stop();
    _isAdShow = true;
    // A value left true by the previous flow would keep AdsComplete from waiting, and the new
    // video would count as watched before it had played.
    _isAdWaitCoroutinComplete = false;
    _showFailed = false;
    // Set before Show, since OnRewardedEvent ignores a close or a failed show outside this phase.
    _videoPhase = VideoPhase::Showing;
    _adsCompleteProc = StartTask(AdsComplete());
    if (AppManager* app = AppManager::Existing()) app->SetShowProgress(true);
    if (_rewardBasedVideo && _isInit) {
        Service().Show(AdPlacement::Rewarded);
    } else {
        // Nothing to show before the service has started: the flow ends as a show that failed.
        OnRewardedEvent(AdEvent::FailedToShow);
    }
    return true;
}

// A flow goes from Showing to Closed to Ended, and AdsComplete puts it back to None; a failed show
// skips Closed. Openings, rewards and ends that do not fit the phase are dropped, so a repeated
// close does not restart the wait.
void AdsManager::OnRewardedEvent(AdEvent event) {
    switch (event) {
        case AdEvent::Loaded:
            break;
        case AdEvent::FailedToLoad:
            RequestRewardViedo();
            break;
        case AdEvent::Opening:
            if (_videoPhase == VideoPhase::Showing) SetVolume(0);
            break;
        case AdEvent::Rewarded:
            // Only while a video is showing or in the short wait after its close; a reward outside a flow (after
            // the wait, or with no video asked for) grants nothing.
            if (_videoPhase != VideoPhase::Showing && _videoPhase != VideoPhase::Closed) break;
            if (!_isRewarded) SendEventLogAdsNetwork(Service().AdapterClassName(AdPlacement::Rewarded));
            _isRewarded = true;
            break;
        case AdEvent::Closed:
            if (_videoPhase != VideoPhase::Showing) break;
            _videoPhase = VideoPhase::Closed;
            SetVolume(1);
            _isAdShow = true;
            _waitCompleteAdsProc.Stop();
            _waitCompleteAdsProc = StartTask(WaitCompleteAdsProc());
            break;
        case AdEvent::FailedToShow:
            // Nothing will close: the flow ends at once, unrewarded.
            if (_videoPhase != VideoPhase::Showing) break;
            _videoPhase = VideoPhase::Ended;
            _showFailed = true;
            SetVolume(1);
            _waitCompleteAdsProc.Stop();
            _isAdWaitCoroutinComplete = true;
            break;
    }
}

engine::FrameTask AdsManager::WaitCompleteAdsProc() {
    float t = 0;
    // The reward may come before or after the close. One that came before ends the loop without
    // waiting a frame; otherwise frames pass until it comes or kLateRewardSeconds are over.
    // Unscaled time keeps a slowed or paused game from stretching the wait.
    while (!_isRewarded && t <= kLateRewardSeconds) {
        co_await engine::NextFrame{};
        t += engine::Time::unscaledDeltaTime();
    }
    _waitCompleteAdsProc = {};
    _videoPhase = VideoPhase::Ended;
    _isAdWaitCoroutinComplete = true;
}

// Waits for the close or the failure, corrects the boosts, then settles the missions and calls
// back. A flow ends rewarded, watched without a reward, or failed; a failure sets aside even a
// reward already received.
engine::FrameTask AdsManager::AdsComplete() {
    _isAdShow4ResManger = true;
    _adShowTime = engine::Time::realtimeSinceStartup();
    while (!_isAdWaitCoroutinComplete) co_await engine::NextFrame{};
    if (!_showFailed) {
        // Must come before _adShowTime goes back to zero, or AdSeconds would return the whole time
        // since start-up.
        CheckResTime();
        CheckDoublepoinTime();
    }
    _isAdShow4ResManger = false;
    _adShowTime = 0;
    const bool rewarded = _isRewarded && !_showFailed;
    const bool watched = !_showFailed;
    // The action and the state are reset before the callback, so that a ShowAds from inside it
    // begins a flow that nothing here overwrites.
    std::function<void(bool)> action = std::exchange(_action, nullptr);
    _isRewarded = false;
    _adsCompleteProc = {};
    _videoPhase = VideoPhase::None;
    AppManager* app = AppManager::Existing();
    // The counts and whatever the callback grants are one commit: a kill keeps all or none of them.
    engine::PlayerPrefs::Batch batch;
    if (rewarded && app && app->UserMission()) {
        app->UserMission()->UpdateCount(kRewardedVideoMission, 1);
        app->UserInfoSave();
    }
    if (app) app->SetShowProgress(false);
    // A watched video counts for the daily missions whether or not it earned its reward; one that never played
    // does not.
    if (watched && app && app->UserDailyMission() &&
        app->UserDailyMission()->UpdateDailyMission2(1, 0, 0, 0, 0, 0, 0, 0, 0, 0))
        app->UserInfoSave();
    RequestRewardViedo();
    // Last: the callback may start the next video.
    if (action) action(rewarded);
}

// ---- Boosts ----

double AdsManager::AdSeconds() const {
    return engine::Time::realtimeSinceStartup() - _adShowTime;
}

// True when the boost was still running as the advertisement began: now < end + seconds is the
// same as now - seconds < end. With an end at 12:00:10 and a 30-second advertisement, a return at
// 12:00:25 is before 12:00:40 and counts. At 12:00:45 it does not, since the advertisement began
// at 12:00:15, after the end.
bool AdsManager::RunsPastTheAd(int64_t end, double seconds) {
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (!(seconds > 0)) return false;
    const auto span = static_cast<engine::Ticks>(seconds * static_cast<double>(engine::kTicksPerSecond));
    return AppManager::Now() < user_records::SaturatingAdd(end, span);
}

void AdsManager::CheckResTime() {
    const double s = AdSeconds();
    AppManager* app = AppManager::Existing();
    ::UserResManager* manager = app ? app->UserResManager() : nullptr;
    if (!manager || !RunsPastTheAd(manager->pointUpTime, s)) return;
    manager->SetPointUpDelayTime(static_cast<float>(s));
    app->UserInfoSave();
    if (onResManagerTimeChanged) onResManagerTimeChanged();
}

void AdsManager::CheckDoublepoinTime() {
    const double s = AdSeconds();
    AppManager* app = AppManager::Existing();
    UserItemData* item = app ? app->UserItem() : nullptr;
    if (!item || !RunsPastTheAd(item->_spinPointDoubleTime, s)) return;
    item->SetDoublePointTime(static_cast<float>(s));
    app->UserInfoSave();
}

// ---- Interstitial ----

float AdsManager::RemoteFullBannerDelay() {
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    const float delay = remote ? remote->_fullBannerDelay : kDefaultFullBannerDelay;
    // NaN, an infinity or a negative delay falls back to the default; zero is accepted and means
    // no wait. A NaN let through would make the comparison in ShowFullBanner false and so lift the
    // delay.
    return std::isfinite(delay) && delay >= 0 ? delay : kDefaultFullBannerDelay;
}

bool AdsManager::ShowFullBanner(bool isForced) {
    if (_interstitial) {
        if (PlayerHasNoAds()) return false;
        // Forcing skips this delay but not the no-ads item. With a delay of 60 and the last show
        // at 100, unforced calls are refused until 160.
        if (!isForced && engine::Time::time() - _fullBannerDelay < RemoteFullBannerDelay()) return false;
        // A lowered flag costs one call: it is raised here, and the next call may show.
        if (!_isCanShowFullBanner) {
            _isCanShowFullBanner = true;
            return false;
        }
        if (Service().IsLoaded(AdPlacement::Interstitial)) {
            // Set before Show, because OnInterstitialEvent ignores an opening or an end without
            // it.
            _isFullBannerShow = true;
            _isAdShow4ResManger = true;
            _adShowTime = engine::Time::realtimeSinceStartup();
            _isAdShow = true;
            _fullBannerDelay = engine::Time::time();
            Service().Show(AdPlacement::Interstitial);
            return true;
        }
    }
    // Reached when no interstitial was requested or the requested one is not loaded; this call
    // only prepares for a later one.
    RequesFullBanner();
    return false;
}

void AdsManager::RequesFullBanner() {
    if (!_isInit) return;
    platform::Advertising& service = Service();
    if (_interstitial) service.Destroy(AdPlacement::Interstitial);
    _interstitial = true;
    service.Load(AdPlacement::Interstitial);
}

void AdsManager::OnInterstitialEvent(AdEvent event) {
    switch (event) {
        case AdEvent::Loaded:
        case AdEvent::Rewarded:
            break;
        case AdEvent::FailedToLoad:
            RequesFullBanner();
            break;
        case AdEvent::Opening:
            if (_isFullBannerShow) SetVolume(0);
            break;
        case AdEvent::Closed:
        case AdEvent::FailedToShow:
            // A close (or a show that never opened) ends the interstitial once; a repeated one finds none showing.
            if (!_isFullBannerShow) break;
            _isFullBannerShow = false;
            if (event == AdEvent::Closed) {
                // As with the video, boosts are corrected while the start time is still known; a
                // show that never opened corrects none.
                CheckResTime();
                CheckDoublepoinTime();
            }
            _isAdShow4ResManger = false;
            _adShowTime = 0;
            SetVolume(1);
            // The name is read before RequesFullBanner destroys the interstitial it belongs to.
            if (event == AdEvent::Closed) SendEventLogAdsNetwork(Service().AdapterClassName(AdPlacement::Interstitial));
            RequesFullBanner();
            break;
    }
}

// ---- Banner ----

void AdsManager::OpenBanner(engine::Vector3 pos) {
    if (PlayerHasNoAds() || !_isInit) return;
    // Kept for the Loaded event, which places the banner: the first call only requests it, and
    // later calls place and show it directly.
    _bannerScreenPos = pos;
    if (!_bannerView) {
        RequestBanner();
        return;
    }
    PlaceBanner();
    Service().Show(AdPlacement::Banner);
}

void AdsManager::CloseBanner() {
    // Hidden, not destroyed: _bannerView stays set, so reopening needs no new load.
    if (_bannerView) Service().Hide(AdPlacement::Banner);
}

void AdsManager::RequestBanner() {
    _bannerView = true;
    Service().PlaceBanner({false, 10, 10});
    Service().Load(AdPlacement::Banner);
}

bool AdsManager::IsBannerCentred() const {
    const engine::Vector3& p = _bannerScreenPos;
    // The squared length is compared, so anything closer than 0.00001 to the origin counts as
    // centred. (0, 0.001, 0) gives 0.000001 and is not.
    return p.x * p.x + p.y * p.y + p.z * p.z < 1e-10f;
}

void AdsManager::PlaceBanner() {
    if (IsBannerCentred()) {
        Service().PlaceBanner({});
        return;
    }
    const float dpi = platform::DeviceInfo::Current().ScreenDpi();
    // The density of the phone platforms: density-independent pixels are pixels at 160 per inch.
    const double density = dpi > 0 ? dpi / 160.0 : 1.0;
    const engine::Vector2 screen = engine::UISystem::ScreenSize();
    const NativeManager* native = NativeManager::Existing();
    const double inset = native ? native->TopHeight() : 0;
    // On a 1080 by 1920 screen at 320 dpi the density is 2. If kBannerWidth were 320, x would be
    // (540 - 320) / 2 = 110. A stored y of 1720 with an inset of 40 gives (1920 - 1720 - 40) / 2 =
    // 80, counted from the opposite edge of the screen.
    const int x = static_cast<int>(screen.x / density - kBannerWidth) / 2;
    const int y = static_cast<int>((screen.y - _bannerScreenPos.y - inset) / density);
    Service().PlaceBanner({false, x, y});
}

void AdsManager::OnBannerEvent(AdEvent event) {
    switch (event) {
        case AdEvent::Loaded: {
            // The service shows a banner as it loads; one whose screen has gone meanwhile stays hidden.
            const bool anyPopup = UIPopupBase::PopupCount() > 0;
            bool hide;
            // A centred banner goes with the new-game panel: it is hidden when the panel is
            // closed, when no panel test is set, or when a popup is up. A placed one goes with the
            // kPauseTag popup and is hidden without it.
            if (IsBannerCentred()) {
                hide = !(isNewGamePanelOpen && isNewGamePanelOpen()) || anyPopup;
            } else {
                hide = !anyPopup || !UIPopupBase::GetPopupTagName(kPauseTag);
            }
            if (hide) Service().Hide(AdPlacement::Banner);
            PlaceBanner();
            break;
        }
        case AdEvent::FailedToLoad:
            Service().Destroy(AdPlacement::Banner);
            // Lets the next OpenBanner request a new banner instead of showing the destroyed one.
            _bannerView = false;
            break;
        case AdEvent::Opening:
            SendEventLogAdsNetwork(Service().AdapterClassName(AdPlacement::Banner));
            break;
        default:
            break;
    }
}

// ---- Ad-network report ----

std::string AdsManager::AdsNetworkOf(const std::string& adapter_name) {
    if (adapter_name.empty()) return {};
    std::string lower = adapter_name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The first match in list order wins, so "com.example.FacebookAdapter" gives "facebook". A
    // name with none of them comes back whole in lower case: "OtherAdapter" gives "otheradapter".
    for (std::string_view network : {"admob", "facebook", "applovin", "unity", "adcolony"})
        if (Contains(lower, network)) return std::string(network);
    return lower;
}

void AdsManager::SendEventLogAdsNetwork(const std::string& adapter_name) {
    const std::string network = AdsNetworkOf(adapter_name);
    if (!network.empty()) SendAdsNetworkAttribution(network);
}
