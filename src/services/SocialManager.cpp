/*
 * Wraps the platform's game services: sign-in, the leaderboard and achievement screens, scores and
 * achievement steps. The sign-in state is not stored here; IsLogin asks the client each time, and
 * the operations that need a player test it first. A screen asked for while signed out goes
 * through SignIn and returns to ShowAfterSignIn on success. SignIn also leaves a saved mark in the
 * user's system data through MarkSignInAsked.
 */
#include "services/SocialManager.h"

#include <utility>

#include "data/app/AppManager.h"
#include "data/user/UserSystemData.h"
#include "engine/objects/Ref.h"
#include "framework/serial/CryptUtil.h"
#include "platform/GameServices.h"

namespace {

// The automatic sign-in has been asked: it is not asked again on this install.
void MarkSignInAsked() {
    AppManager* app = AppManager::Existing();
    UserSystemData* system = app ? app->UserSystem() : nullptr;
    // Without the app or its system data nothing is marked. Otherwise the save follows at once, so
    // the mark outlives this run.
    if (!system) return;
    system->isGpgsSingInNo = true;
    app->UserSystemSave();
}

}  // namespace

bool SocialManager::IsLogin() {
    return platform::GameServices::Current().IsSignedIn();
}

std::string SocialManager::UserID() {
    return IsLogin() ? platform::GameServices::Current().UserId() : std::string();
}

void SocialManager::PlayGameInit() {
    platform::GameServices& client = platform::GameServices::Current();
    client.Activate();
    client.SilentSignIn([](bool) {});
    AppManager* app = AppManager::Existing();
    if (app && !app->_isFirstCallLobby && !IsLogin()) MarkSignInAsked();
}

void SocialManager::InitSocialManager() {
    if (_isInit) return;
    PlayGameInit();
    // Only this path sets the flag: a direct call of PlayGameInit does not keep a later
    // InitSocialManager from running it again.
    _isInit = true;
}

void SocialManager::SignIn(std::function<void(bool)> action) {
    if (!AppManager::IsNetworkConnected()) {
        if (action) action(false);
        return;
    }
    // The lambda captures only the action, not the manager, so the result can still be marked and
    // passed on if the manager is gone by then.
    platform::GameServices::Current().SignIn([action = std::move(action)](bool success) {
        MarkSignInAsked();
        if (action) action(success);
    });
}

void SocialManager::ShowLeaderBoard() {
    ShowAfterSignIn(&platform::GameServices::ShowLeaderboards);
}

void SocialManager::ShowAchivement() {
    ShowAfterSignIn(&platform::GameServices::ShowAchievements);
}

// The screen comes as a pointer to a GameServices method, so both screens share one path. After a
// successful sign-in the method calls itself, and IsLogin is tested again before the screen opens.
void SocialManager::ShowAfterSignIn(void (platform::GameServices::*show)()) {
    if (IsLogin()) {
        (platform::GameServices::Current().*show)();
        return;
    }
    // The Ref is asked again when the sign-in ends; if the manager no longer exists, no screen
    // opens.
    SignIn([self = engine::Ref<SocialManager>(this), show](bool success) {
        if (SocialManager* manager = self.Get(); manager && success) manager->ShowAfterSignIn(show);
    });
}

void SocialManager::ReportScore(int64_t score, const std::string& leaderBoardId) {
    if (!AppManager::IsNetworkConnected() || !IsLogin()) return;
    platform::GameServices::Current().ReportScore(score, leaderBoardId);
}

void SocialManager::IncrementAchievement(const std::string& achieveId, int step, std::function<void(bool)> action) {
    if (!IsLogin()) return;
    platform::GameServices::Current().IncrementAchievement(achieveId, step, std::move(action));
}

void SocialManager::AppleSignIn(std::function<void(bool)> action, bool /*silent*/) {
    if (!action) return;
    AppleSignInMessage = "AppleSignIn false";
    action(false);
}

void SocialManager::SetAppleUserID(const std::string& id) {
    _appleUserID = id;
    // The hash is renewed together with the id, so clearing the id clears the hash too instead of
    // leaving a bare prefix with a digest behind.
    _appleUserhashID = id.empty() ? std::string() : "SA_" + CryptUtil::GetMD5HashString(id);
}
