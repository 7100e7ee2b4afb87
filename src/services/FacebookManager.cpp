/*
 * Wraps the platform's social-network client, whose answers arrive through callbacks that may
 * outlive this manager; each one therefore holds a Ref and gives up when it is empty. Login and
 * GetProfile each keep one waiting callback in a member and take it out before running it, so it
 * runs at most once. FacebookManagerInit ends in isInit whatever the result, and InitTimedOut sets
 * the same flag when no answer came.
 */
#include "services/FacebookManager.h"

#include <utility>

#include "data/app/AppManager.h"
#include "engine/objects/Ref.h"
#include "engine/system/Log.h"
#include "platform/PlatformSdk.h"

void FacebookManager::FacebookManagerInit() {
    // isInit turns true only with an answer or a timeout, so _isStarted is what blocks a second
    // start in between.
    if (isInit || _isStarted) return;
    _isStarted = true;
    // A Ref: an answer after a restart has destroyed this manager finds nothing to write.
    platform::SocialNetwork::Current().Init([self = engine::Ref<FacebookManager>(this)](bool initialized) {
        FacebookManager* manager = self.Get();
        if (!manager) return;
        // Set on any end, so the intro never waits for a client that failed.
        manager->isInit = true;
        // Also runs for an answer that comes after InitTimedOut, so a slow client still becomes
        // usable and its user id is kept.
        manager->_isInitialized = initialized;
        if (!initialized) return;
        platform::SocialNetwork& client = platform::SocialNetwork::Current();
        if (client.IsLoggedIn()) manager->_userId = client.UserId();
    });
}

void FacebookManager::InitTimedOut() {
    if (isInit) return;
    engine::Log::Warning("social network: no answer from the client's start; going on without it");
    isInit = true;
}

void FacebookManager::SetFacebookLDU() {
    platform::SocialNetwork::Current().SetLimitedDataUse(true);
}

bool FacebookManager::_isFacebookLogedIn() const {
    return platform::SocialNetwork::Current().IsLoggedIn();
}

void FacebookManager::Login(std::function<void(bool)> callback) {
    if (AppManager* app = AppManager::Existing()) app->SetShowProgress(true);
    _resultAction = std::move(callback);
    platform::SocialNetwork& client = platform::SocialNetwork::Current();
    if (client.IsLoggedIn()) {
        // The member is emptied before the call, so a callback that starts another Login does not
        // have its new callback wiped afterwards.
        if (auto action = std::exchange(_resultAction, nullptr)) action(true);
        return;
    }
    client.Login({std::begin(kReadPermissions), std::end(kReadPermissions)},
                 [self = engine::Ref<FacebookManager>(this)](bool loggedIn, const std::string& userId) {
                     FacebookManager* manager = self.Get();
                     if (!manager) return;
                     // A second answer from the client finds no callback left and changes nothing.
                     auto action = std::exchange(manager->_resultAction, nullptr);
                     if (!action) return;
                     if (loggedIn) manager->_userId = userId;
                     action(loggedIn);
                 });
}

void FacebookManager::GetProfile(std::function<void(bool)> callback) {
    platform::SocialNetwork& client = platform::SocialNetwork::Current();
    if (!client.IsLoggedIn()) {
        // Drops a callback still waiting from an earlier read. Its late answer still matches
        // _profileRead but finds no callback, so the name and token stay as they were.
        _getProfileResultAction = nullptr;
        if (callback) callback(false);
        return;
    }
    _getProfileResultAction = std::move(callback);
    // Numbers this read. If read 2 starts while read 1 is pending, the answer to 1 sees
    // _profileRead at 2 and returns, leaving the callback of read 2 in place for its own answer.
    const unsigned read = ++_profileRead;
    client.ReadProfile(
        [self = engine::Ref<FacebookManager>(this), read](bool ok, const platform::SocialNetwork::Profile& p) {
            FacebookManager* manager = self.Get();
            if (!manager || read != manager->_profileRead) return;
            auto action = std::exchange(manager->_getProfileResultAction, nullptr);
            if (!action) return;
            if (ok) {
                manager->_userName = p.userName;
                manager->_accessToken = p.accessToken;
            }
            action(ok);
        });
}
