#pragma once
#include <functional>
#include <string>

#include "framework/core/SceneSingleton.h"

// The social-network client (platform::SocialNetwork): its start, the login of the account link and the logged-in
// user's id. On the desktop it is ready at once and nobody is logged in.
class FacebookManager : public SceneSingleton<FacebookManager> {
public:
    // Read permissions a login asks for.
    static constexpr const char* kReadPermissions[] = {"public_profile", "email"};

    void Init() override {}
    // Starts the client once; isInit turns true when its initialisation has ended, usable or not.
    void FacebookManagerInit();
    // The client did not report its end in time: the game goes on without it.
    void InitTimedOut();
    // Limited data use: the client shares nothing for advertising.
    void SetFacebookLDU();
    // Does nothing on this platform.
    void SetAdvertiserTrackingEnabled(bool /*is_enable*/) {}
    // Logs the player in: the busy indicator goes on (the caller turns it off in its callback) and the callback gets
    // true once a user is logged in, false otherwise; it runs once.
    void Login(std::function<void(bool)> callback);
    // Reads the logged-in user's name and the access token: the callback gets true once both are kept, false when
    // nobody is logged in (at once, the client not asked) or the read failed, which keeps the last ones. It runs
    // once; a later read's callback replaces one still waiting, which then never runs.
    void GetProfile(std::function<void(bool)> callback);
    bool _isFacebookLogedIn() const;

    // The client has ended its initialisation; the intro waits for it.
    bool isInit = false;
    // The client reported itself usable.
    bool _isInitialized = false;
    bool _isStarted = false;
    // The logged-in user's id (also an analytics user id); kept until the next login or restart.
    std::string _userId;
    // The logged-in user's name and the access token of the last profile read.
    std::string _userName;
    std::string _accessToken;

private:
    std::function<void(bool)> _resultAction;
    std::function<void(bool)> _getProfileResultAction;
    // Tells a read's answer from an earlier read's.
    unsigned _profileRead = 0;
};
