#pragma once

// What the card engine asks of the ads manager (AdsManager) before a deal: the interstitial. The default asks the
// platform's advertising service, so until an ads manager plugs in, the desktop never has one ready.
class ICardAds {
public:
    virtual ~ICardAds() = default;
    // AdsManager::ShowFullBanner: true when an interstitial is now showing.
    virtual bool ShowFullBanner(bool isForced);
    // AdsManager::_isFullBannerShow: the interstitial has not closed yet.
    virtual bool IsFullBannerShow() const;
};
