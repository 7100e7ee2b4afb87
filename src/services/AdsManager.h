#pragma once
#include <functional>

#include "framework/core/SceneSingleton.h"

// The advertising service as far as the game has one: the rewarded videos of the platform's network. The
// desktop's network has none ready, so the features that offer a video show the game's own no-ad notice instead.
class AdsManager : public SceneSingleton<AdsManager> {
public:
    void Init() override {}
    // Starts the advertising service; later calls do nothing.
    void AdsManagerInit();
    bool GetAdReady() const;
    // Plays the video; calls back with whether it earned its reward (false at once without a video).
    void ShowAds(const std::function<void(bool rewarded)>& onComplete);

    bool _isInit = false;
    // A full-screen advertisement is showing (never on the desktop).
    bool _isAdShow4ResManger = false;
    // While false the next interstitial that the rules would show is skipped.
    bool _isCanShowFullBanner = true;
};
