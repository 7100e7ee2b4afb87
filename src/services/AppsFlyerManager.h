#pragma once
#include "framework/core/SceneSingleton.h"

enum class APPSFLYER_EVENT : int;

// The attribution service: events go to the attribution sink that the settings choose (a local file of JSON lines
// on the desktop, nothing sent off the machine).
class AppsFlyerManager : public SceneSingleton<AppsFlyerManager> {
public:
    void Init() override {}
    // Starts the attribution service; later calls do nothing.
    void AppFlyerInit();
    // The event of that member with the value {"af_param_1": "1"}; nothing for a member without an event name.
    void SendEvent(APPSFLYER_EVENT event);

    bool _isInit = false;
};
