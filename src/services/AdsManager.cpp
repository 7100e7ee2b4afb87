#include "services/AdsManager.h"

void AdsManager::AdsManagerInit() {
    _isInit = true;
}

void AdsManager::ShowAds(const std::function<void(bool rewarded)>& onComplete) {
    if (onComplete) onComplete(false);
}
