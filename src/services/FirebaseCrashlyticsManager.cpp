/*
 * Starts the platform's crash reporting at most once per manager and keeps Start's answer.
 */
#include "services/FirebaseCrashlyticsManager.h"

#include "platform/PlatformSdk.h"

void FirebaseCrashlyticsManager::FirebaseCrashlyticsInit() {
    if (_isInit) return;
    _isInit = true;
    _isAvailable = platform::CrashReporting::Current().Start();
}
