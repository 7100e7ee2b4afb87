#pragma once
#include "framework/core/SceneSingleton.h"

// Crash reporting through platform::CrashReporting; on the desktop it is not available and sends nothing.
class FirebaseCrashlyticsManager : public SceneSingleton<FirebaseCrashlyticsManager> {
public:
    void Init() override {}
    void FirebaseCrashlyticsInit();

    bool _isInit = false;
    bool _isAvailable = false;
};
