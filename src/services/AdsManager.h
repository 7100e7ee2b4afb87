#pragma once
#include <functional>

#include "framework/core/SceneSingleton.h"

// The advertising service as far as the game has one on the desktop: it starts, and no video is ever ready, so
// the features that offer a video show the game's own no-ad notice instead. No reward is ever granted here.
class AdsManager : public SceneSingleton<AdsManager> {
public:
    void Init() override {}
    // Starts the advertising service; later calls do nothing.
    void AdsManagerInit();
    bool GetAdReady() const { return false; }
    // Calls back at once with false: without a video there is no reward.
    void ShowAds(const std::function<void(bool rewarded)>& onComplete);

    bool _isInit = false;
    // A full-screen advertisement is showing (never on the desktop).
    bool _isAdShow4ResManger = false;
    // While false the next interstitial that the rules would show is skipped.
    bool _isCanShowFullBanner = true;
};
