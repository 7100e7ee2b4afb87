#pragma once
#include <functional>
#include <memory>

namespace platform {

// The advertising network's state as far as the rest of the game asks for it.
class Advertising {
public:
    virtual ~Advertising() = default;
    // A full-screen advertisement took the focus since the last ClearAdShow.
    virtual bool IsAdShow() const = 0;
    virtual void ClearAdShow() = 0;
    // Asks for an interstitial; false, and nothing shown, when none is ready (isForced skips the pacing between
    // interstitials where the network paces them).
    virtual bool ShowFullBanner(bool /*isForced*/) { return false; }
    // An interstitial shown by ShowFullBanner has not closed yet.
    virtual bool IsFullBannerShow() const { return false; }
    // A rewarded video is loaded; ShowRewarded plays it and reports whether it was watched to its reward (false at
    // once without one).
    virtual bool IsRewardedReady() const { return false; }
    virtual void ShowRewarded(std::function<void(bool rewarded)> onDone) {
        if (onDone) onDone(false);
    }

    // The service the game uses: the one set last, else the settings' choice ("services.ads"; only "none" exists
    // on the desktop, and unknown choices are taken as it).
    static Advertising& Current();
    static void SetCurrent(std::shared_ptr<Advertising> service);
};

// No advertisement is ever ready, so none ever takes the focus.
class NoAdvertising final : public Advertising {
public:
    bool IsAdShow() const override { return false; }
    void ClearAdShow() override {}
};

// A test says when an advertisement took the focus, whether an interstitial is ready, and when it closes
// (fullBannerShow back to false); and whether a rewarded video is ready and is watched to its end.
class FakeAdvertising final : public Advertising {
public:
    bool IsAdShow() const override { return adShow; }
    void ClearAdShow() override { adShow = false; }
    bool ShowFullBanner(bool /*isForced*/) override {
        ++fullBannerRequests;
        if (!fullBannerReady) return false;
        fullBannerShow = true;
        return true;
    }
    bool IsFullBannerShow() const override { return fullBannerShow; }
    bool IsRewardedReady() const override { return rewardedReady; }
    void ShowRewarded(std::function<void(bool rewarded)> onDone) override {
        ++rewardedShows;
        if (onDone) onDone(rewardedReady && rewardedWatched);
    }

    bool rewardedReady = false;
    bool rewardedWatched = true;
    int rewardedShows = 0;
    bool adShow = false;
    bool fullBannerReady = false;
    bool fullBannerShow = false;
    int fullBannerRequests = 0;
};

}  // namespace platform
