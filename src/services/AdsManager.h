#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/SceneSingleton.h"

namespace platform {
enum class AdPlacement : int;
enum class AdEvent : int;
struct AdapterStatus;
}  // namespace platform

// The one owner of the game's three advertising placements (rewarded video, interstitial, banner) on the
// platform's advertising service, with the game's rules: who never sees interstitials and banners, the gap between
// interstitials, the one-shot skip of the next interstitial, the boosts that lose no time to an advertisement, the
// mission counts of watched videos and the attribution report of the network that served an advertisement.
//
// A feature that offers a reward for a video asks GetAdReady first (no video: AppManager::OpenNoAds), then ShowAds,
// and grants in the callback only on true.
class AdsManager : public SceneSingleton<AdsManager> {
public:
    // How long a reward may come after the video's close and still count (real seconds).
    static constexpr float kLateRewardSeconds = 1.0f;
    // The gap between interstitials when the remote value is unusable.
    static constexpr float kDefaultFullBannerDelay = 15.0f;
    // The medium-rectangle banner, in density-independent pixels.
    static constexpr int kBannerWidth = 300;
    static constexpr int kBannerHeight = 250;

    // Registers the focus flag with AppManager's seam; the service itself starts in AdsManagerInit.
    void Init() override;
    // Hands the service's events to the handlers, on the frame loop.
    void Update() override;

    // Starts the advertising service once.
    void AdsManagerInit();
    // Shows the rewarded video: true when the show started, false offline (after the "checkinternet" notice). The
    // callback runs once when the flow ends, true when the reward was earned; a further ShowAds before that
    // replaces it, and the replaced one is never called.
    bool ShowAds(std::function<void(bool rewarded)> callback);
    // The rewarded video exists and is loaded.
    bool GetAdReady() const;
    // An interstitial by the rules; true when one was shown.
    bool ShowFullBanner(bool isForced);
    // The one-shot gate: false swallows the next interstitial request.
    void SetCanShowFullBanner(bool value) { _isCanShowFullBanner = value; }
    // The banner at pos (screen pixels, origin bottom left), or centred for the zero point.
    void OpenBanner(engine::Vector3 pos);
    void CloseBanner();
    // Reports the ad network named in a served advertisement's adapter class name to the attribution service.
    void SendEventLogAdsNetwork(const std::string& adapter_name);
    // The network reported for an adapter class name: the first of the known networks it names, else the whole
    // lower-cased name; empty for an empty name.
    static std::string AdsNetworkOf(const std::string& adapter_name);
    // The remote gap between interstitials, or the default when it is not a finite number of seconds >= 0.
    static float RemoteFullBannerDelay();
    // Starts the advertising service anew when it was replaced since the manager started it.
    void BindService();

    // Whether the banner may stay up when it finishes loading: set by the lobby (its new-game panel is open).
    // Without it the centred banner counts as having no screen to show on.
    std::function<bool()> isNewGamePanelOpen;
    // Called when a video moved the manager boost's end, so the overlay's timer can show it at once.
    std::function<void()> onResManagerTimeChanged;
    // The popup the positioned banner belongs to.
    static constexpr const char* kPauseTag = "ui_popup_pause";

    bool _isInit = false;
    std::function<void(bool)> _action;
    bool _isRewarded = false;
    // An interstitial is on screen.
    bool _isFullBannerShow = false;
    // An advertisement was put on screen since the last resume; AppManager's resume reads and clears it.
    bool _isAdShow = false;
    // An advertisement is on screen: the countdowns of the boosts hold while it is set.
    bool _isAdShow4ResManger = false;
    // Real time since start-up at which the current advertisement opened; 0 when none.
    double _adShowTime = 0;
    // Game time of the last interstitial shown (at start-up: of AdsManagerInit).
    double _fullBannerDelay = 0;
    bool _isCanShowFullBanner = true;
    // The service's placements exist (the rewarded video once the service has started; the interstitial from its
    // first request; the banner from the first OpenBanner until a failed load).
    bool _rewardBasedVideo = false;
    bool _interstitial = false;
    bool _bannerView = false;
    engine::Vector3 _bannerScreenPos{};
    bool _isAdWaitCoroutinComplete = false;
    engine::TaskHandle _adsCompleteProc;
    engine::TaskHandle _waitCompleteAdsProc;

private:
    // Where the current rewarded video is in its flow; events that do not fit it are ignored, so a repeated or
    // stray event can neither end a flow twice nor start one.
    enum class VideoPhase { None, Showing, Closed, Ended };

    void OnServiceReady(const std::vector<platform::AdapterStatus>& adapters);
    void OnAdEvent(platform::AdPlacement placement, platform::AdEvent event);
    void OnRewardedEvent(platform::AdEvent event);
    void OnInterstitialEvent(platform::AdEvent event);
    void OnBannerEvent(platform::AdEvent event);
    void RequestRewardViedo();
    void RequesFullBanner();
    void RequestBanner();
    void PlaceBanner();
    bool IsBannerCentred() const;
    engine::FrameTask AdsComplete();
    engine::FrameTask WaitCompleteAdsProc();
    // The running boosts move on by the time the advertisement took.
    void CheckResTime();
    void CheckDoublepoinTime();
    // Real seconds since the current advertisement opened.
    double AdSeconds() const;
    // A boost ending at `end` (local ticks) would still run now had it been moved on by the advertisement's time.
    static bool RunsPastTheAd(int64_t end, double seconds);
    void SetVolume(float volume);

    void StartService();

    VideoPhase _videoPhase = VideoPhase::None;
    uint64_t _serviceGeneration = 0;
    bool _showFailed = false;
};
