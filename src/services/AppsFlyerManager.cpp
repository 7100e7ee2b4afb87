#include "services/AppsFlyerManager.h"

#include "data/app/AppServices.h"

void AppsFlyerManager::AppFlyerInit() {
    _isInit = true;
}

void AppsFlyerManager::SendEvent(APPSFLYER_EVENT event) {
    AppServices::SendAttributionEvent(event);
}
