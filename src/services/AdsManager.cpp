#include "services/AdsManager.h"

#include "platform/Advertising.h"

void AdsManager::AdsManagerInit() {
    _isInit = true;
}

bool AdsManager::GetAdReady() const {
    return platform::Advertising::Current().IsRewardedReady();
}

void AdsManager::ShowAds(const std::function<void(bool rewarded)>& onComplete) {
    platform::Advertising::Current().ShowRewarded(onComplete);
}
