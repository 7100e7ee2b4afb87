#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The platform's game services: the local player's sign-in, the leaderboard and achievement screens and score
// reports. Answers arrive on the frame thread.
class GameServices {
public:
    using Done = std::function<void(bool success)>;
    virtual ~GameServices() = default;
    // Configures and activates the client with its default settings.
    virtual void Activate() {}
    // Signs in without showing anything; the answer says whether a player is signed in now.
    virtual void SilentSignIn(Done onDone) = 0;
    // Signs in, showing the platform's screens as it needs them.
    virtual void SignIn(Done onDone) = 0;
    virtual bool IsSignedIn() const = 0;
    // The signed-in player's id; empty when nobody is signed in.
    virtual std::string UserId() const = 0;
    virtual void ShowLeaderboards() {}
    virtual void ShowAchievements() {}
    // Posts a score to a board; the outcome is not reported.
    virtual void ReportScore(int64_t /*score*/, const std::string& /*board*/) {}
    virtual void IncrementAchievement(const std::string& /*id*/, int /*steps*/, Done onDone) {
        if (onDone) onDone(false);
    }

    // The service the game uses: the one set last, else the settings' choice ("services.gameServices"; only "none"
    // exists on the desktop, and unknown choices are taken as it).
    static GameServices& Current();
    static void SetCurrent(std::shared_ptr<GameServices> service);
};

// The desktop has no game services: nobody is signed in, a sign-in answers false at once and nothing is sent.
class SignedOutGameServices final : public GameServices {
public:
    void SilentSignIn(Done onDone) override {
        if (onDone) onDone(false);
    }
    void SignIn(Done onDone) override {
        if (onDone) onDone(false);
    }
    bool IsSignedIn() const override { return false; }
    std::string UserId() const override { return {}; }
};

// A test's game services: signed in as told, answering a sign-in at once with signInResult (which signs the
// player in when true) unless holdSignIn keeps the answer until Answer.
class FakeGameServices final : public GameServices {
public:
    struct Score {
        int64_t score = 0;
        std::string board;
    };
    void Activate() override { ++activations; }
    void SilentSignIn(Done onDone) override {
        ++silentSignIns;
        if (onDone) onDone(signedIn);
    }
    void SignIn(Done onDone) override {
        ++signIns;
        if (holdSignIn) {
            pending = std::move(onDone);
            return;
        }
        Answer(std::move(onDone));
    }
    // Answers the held sign-in.
    void Answer() { Answer(std::exchange(pending, nullptr)); }
    bool IsSignedIn() const override { return signedIn; }
    std::string UserId() const override { return signedIn ? userId : std::string(); }
    void ShowLeaderboards() override { ++leaderboardShows; }
    void ShowAchievements() override { ++achievementShows; }
    void ReportScore(int64_t score, const std::string& board) override { scores.push_back({score, board}); }

    bool signedIn = true;
    bool signInResult = true;
    bool holdSignIn = false;
    std::string userId = "fake-player";
    int activations = 0;
    int silentSignIns = 0;
    int signIns = 0;
    int leaderboardShows = 0;
    int achievementShows = 0;
    std::vector<Score> scores;
    Done pending;

private:
    void Answer(Done onDone) {
        if (signInResult) signedIn = true;
        if (onDone) onDone(signInResult);
    }
};

}  // namespace platform
