#pragma once

// What the card engine asks of the ads manager (AdsManager) before a deal: the interstitial. The default goes to the
// ads manager, whose rules decide; tests put their own in its place.
class ICardAds {
public:
    virtual ~ICardAds() = default;
    // AdsManager::ShowFullBanner: true when an interstitial is now showing.
    virtual bool ShowFullBanner(bool isForced);
    // AdsManager::_isFullBannerShow: the interstitial has not closed yet.
    virtual bool IsFullBannerShow() const;
};
