#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/SceneSingleton.h"

namespace platform {
class GameServices;
}

// The platform's game services (platform::GameServices): the sign-in of the local player, the leaderboard and
// achievement screens and the two leaderboards' scores. The automatic sign-in is asked at most once per install
// (UserSystemData.isGpgsSingInNo). The other phone platform's game centre and account sign-in are dormant here:
// their operations do nothing or answer false.
class SocialManager : public SceneSingleton<SocialManager> {
public:
    // The settings that hold the two boards' ids (values of the game-services account, set per build).
    static constexpr const char* GOOGLE_LEADERBOARD_BEST_COIN = "services.leaderboards.bestCoin";
    static constexpr const char* GOOGLE_LEADERBOARD_BEST_WINNING_STREAK = "services.leaderboards.bestWinningStreak";
    static constexpr const char* IOS_LEADERBOARD_BEST_COIN = "BestCoin";
    static constexpr const char* IOS_LEADERBOARD_BEST_WINNING_STREAK = "BestWinningStreak";

    // Does nothing (the configuration runs in PlayGameInit).
    void Init() override {}

    // The game-services player is signed in, and with which id (empty when not).
    static bool IsLogin();
    static std::string UserID();

    // Configures and activates the client and signs in silently; after the run's first lobby entry, nobody signed
    // in means the automatic sign-in is not asked again.
    void PlayGameInit();
    // PlayGameInit once per process.
    void InitSocialManager();
    // Offline: false at once, nothing else changes. Online: the platform's sign-in; however it ends, the
    // automatic sign-in is marked as asked and saved before action gets the result.
    void SignIn(std::function<void(bool)> action);
    // Signed in: the platform's screen; signed out: a sign-in first, and the screen only after it succeeded.
    void ShowLeaderBoard();
    void ShowAchivement();
    // Online and signed in only: posts the score; the outcome is ignored and nothing is retried.
    static void ReportScore(int64_t score, const std::string& leaderBoardId);
    // Signed in: the platform's incremental step, reported to action; signed out: nothing, action not called.
    void IncrementAchievement(const std::string& achieveId, int step, std::function<void(bool)> action);

    // Dormant on this platform.
    void UnlockAchievement(int /*id*/, double /*step*/, std::function<void(bool)> /*action*/) {}
    void UnlockAchievement(int /*id*/, std::function<void(bool)> /*action*/) {}
    void IncrementAchievement(int /*id*/, double /*progress*/, std::function<void(bool)> /*action*/) {}
    void GamcenterInit() {}
    void InitAppleSignIn() {}
    // With an action: "AppleSignIn false" and action(false); without one, nothing.
    void AppleSignIn(std::function<void(bool)> action, bool silent);

    bool IsAppleLogin() const { return _isAppleLogin; }
    const std::string& AppleUserName() const { return _appleUserName; }
    const std::string& AppleUserID() const { return _appleUserID; }
    // Also sets AppleUserHashID: "SA_" and the MD5 of the id, or nothing for an empty id.
    void SetAppleUserID(const std::string& id);
    // Empty stands for none.
    const std::string& AppleUserHashID() const { return _appleUserhashID; }
    bool AppleSignInUsed() const { return _appleSignInUsed; }

    bool _isInit = false;
    std::string AppleSignInMessage;

private:
    // The platform's screen, after a sign-in when nobody is signed in (nothing when that fails).
    void ShowAfterSignIn(void (platform::GameServices::*show)());

    bool _isAppleLogin = false;
    std::string _appleUserID;
    std::string _appleUserhashID;
    std::string _appleUserName;
    bool _appleSignInUsed = false;
};
