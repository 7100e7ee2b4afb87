#pragma once
#include "framework/core/SceneSingleton.h"

// Analytics. The desktop has no analytics service: starting it leaves _isAvailable false and no event is sent.
class FireBaseAnalyticsManager : public SceneSingleton<FireBaseAnalyticsManager> {
public:
    void Init() override {}
    void FirebaseAnalyticeInit();

    bool _isInit = false;
    bool _isAvailable = false;
};
