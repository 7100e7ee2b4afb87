#pragma once
#include "framework/core/SceneSingleton.h"

// The social-network client (platform::SocialNetwork). On the desktop it is ready at once and nobody is logged in.
class FacebookManager : public SceneSingleton<FacebookManager> {
public:
    void Init() override {}
    // Starts the client once; isInit turns true when the client reports itself ready.
    void FacebookManagerInit();
    // Limited data use: the client shares nothing for advertising.
    void SetFacebookLDU();
    bool _isFacebookLogedIn() const;

    // The client has reported itself ready; the intro polls it.
    bool isInit = false;
    bool _isStarted = false;
};
