#include "services/FireBaseAnalyticsManager.h"

void FireBaseAnalyticsManager::FirebaseAnalyticeInit() {
    _isInit = true;
}
