#pragma once
#include "framework/core/SceneSingleton.h"

// Local notifications are scheduled through AppManager (platform::LocalNotifications); this manager only marks
// that the intro has started them.
class LocalNotiManager : public SceneSingleton<LocalNotiManager> {
public:
    void Init() override {}
    void LocalNotiInit() { _isInit = true; }

    bool _isInit = false;
};
