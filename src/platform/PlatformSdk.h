#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The check a phone makes before it uses its database and analytics services: are they installed and current?
// The answer may come on another thread, after the call has returned or before.
class ServiceDependencies {
public:
    using Answer = std::function<void(bool available)>;
    virtual ~ServiceDependencies() = default;
    // False when the check cannot be started; then no answer ever comes.
    virtual bool CheckAsync(Answer onAnswer) = 0;

    // The service the game uses: the one set last, else the desktop's.
    static ServiceDependencies& Current();
    static void SetCurrent(std::shared_ptr<ServiceDependencies> service);
};

// The desktop's database and analytics clients are part of the program, so they are always there: the check
// answers "available" at once.
class LocalServiceDependencies final : public ServiceDependencies {
public:
    bool CheckAsync(Answer onAnswer) override;
};

// A test answers when it chooses, or refuses to start the check.
class FakeServiceDependencies final : public ServiceDependencies {
public:
    bool CheckAsync(Answer onAnswer) override;
    // Answers the pending check; nothing when none is pending.
    void Respond(bool available);

    bool canStart = true;
    int checks = 0;
    Answer pending;
};

// The social-network client: it initialises in the background, logs a user in with read permissions and may
// report a logged-in user.
class SocialNetwork {
public:
    // (logged in, the user's id); the id is empty when nobody is logged in.
    using LoginDone = std::function<void(bool loggedIn, const std::string& userId)>;
    // The logged-in user's profile as the client reads it, with the access token it was read under.
    struct Profile {
        std::string userName;
        std::string accessToken;
    };
    using ProfileDone = std::function<void(bool read, const Profile& profile)>;
    virtual ~SocialNetwork() = default;
    // Starts the client; onDone runs once when initialisation has ended (on the frame thread), with whether the
    // client is usable.
    virtual void Init(std::function<void(bool initialized)> onDone) = 0;
    virtual bool IsLoggedIn() const = 0;
    // The user of the current access token; empty when nobody is logged in.
    virtual std::string UserId() const { return {}; }
    // Logs in asking for the read permissions; onDone runs once.
    virtual void Login(const std::vector<std::string>& permissions, LoginDone onDone) = 0;
    // Reads the logged-in user's profile; onDone runs once, with false when nobody is logged in or the read failed.
    virtual void ReadProfile(ProfileDone onDone) {
        if (onDone) onDone(false, {});
    }
    // Limited data use: the client shares nothing for advertising.
    virtual void SetLimitedDataUse(bool limited) = 0;

    // The service the game uses: the one set last, else the settings' choice ("services.social"; only "none"
    // exists on the desktop, and unknown choices are taken as it).
    static SocialNetwork& Current();
    static void SetCurrent(std::shared_ptr<SocialNetwork> service);
};

// The desktop has no social network: the client is ready at once, nobody is ever logged in, and a login and a
// profile read answer false at once.
class SignedOutSocialNetwork final : public SocialNetwork {
public:
    void Init(std::function<void(bool)> onDone) override {
        if (onDone) onDone(true);
    }
    bool IsLoggedIn() const override { return false; }
    void Login(const std::vector<std::string>&, LoginDone onDone) override {
        if (onDone) onDone(false, {});
    }
    void SetLimitedDataUse(bool limited) override { limitedDataUse = limited; }

    bool limitedDataUse = false;
};

// A test says when the client has initialised and how a login ends (at once, or held until AnswerLogin).
class FakeSocialNetwork final : public SocialNetwork {
public:
    void Init(std::function<void(bool)> onDone) override {
        ++inits;
        pending = std::move(onDone);
    }
    bool IsLoggedIn() const override { return loggedIn; }
    std::string UserId() const override { return loggedIn ? userId : std::string(); }
    void Login(const std::vector<std::string>& permissions, LoginDone onDone) override {
        ++logins;
        askedPermissions = permissions;
        pendingLogin = std::move(onDone);
        if (!holdLogin) AnswerLogin();
    }
    void SetLimitedDataUse(bool limited) override { limitedDataUse = limited; }
    void ReadProfile(ProfileDone onDone) override {
        ++profileReads;
        pendingProfile = std::move(onDone);
        if (!holdProfile) AnswerProfile();
    }
    // Answers the held profile read: the profile while logged in and profileResult holds, else false.
    void AnswerProfile() {
        auto done = std::exchange(pendingProfile, nullptr);
        if (!done) return;
        const bool read = loggedIn && profileResult;
        done(read, read ? profile : Profile{});
    }
    // Ends the initialisation, usable or not.
    void CompleteInit(bool initialized = true) {
        if (auto done = std::exchange(pending, nullptr)) done(initialized);
    }
    // Answers the held login with loginResult.
    void AnswerLogin() {
        if (loginResult) loggedIn = true;
        if (auto done = std::exchange(pendingLogin, nullptr)) done(loginResult, loginResult ? userId : std::string());
    }

    int inits = 0;
    int logins = 0;
    bool loggedIn = false;
    bool loginResult = true;
    bool holdLogin = false;
    std::string userId = "fake-social-user";
    std::vector<std::string> askedPermissions;
    bool limitedDataUse = false;
    std::function<void(bool)> pending;
    LoginDone pendingLogin;
    int profileReads = 0;
    bool profileResult = true;
    bool holdProfile = false;
    Profile profile{"Fake Social User", "fake-access-token"};
    ProfileDone pendingProfile;
};

// Crash reporting and analytics: a phone sends them to their services; the desktop has neither, so starting them
// reports that they are not available and nothing is ever sent.
class CrashReporting {
public:
    virtual ~CrashReporting() = default;
    // True when reports will be sent from now on.
    virtual bool Start() = 0;

    static CrashReporting& Current();
    static void SetCurrent(std::shared_ptr<CrashReporting> service);
};

class NoCrashReporting final : public CrashReporting {
public:
    bool Start() override { return false; }
};

}  // namespace platform
