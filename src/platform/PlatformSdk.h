#pragma once
#include <functional>
#include <memory>
#include <utility>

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

// The social-network client: it initialises in the background and may report a logged-in user.
class SocialNetwork {
public:
    virtual ~SocialNetwork() = default;
    // Starts the client; onInitialized runs once it is ready (on the frame thread).
    virtual void Init(std::function<void()> onInitialized) = 0;
    virtual bool IsLoggedIn() const = 0;
    // Limited data use: the client shares nothing for advertising.
    virtual void SetLimitedDataUse(bool limited) = 0;

    static SocialNetwork& Current();
    static void SetCurrent(std::shared_ptr<SocialNetwork> service);
};

// The desktop has no social network: the client is ready at once and nobody is ever logged in.
class SignedOutSocialNetwork final : public SocialNetwork {
public:
    void Init(std::function<void()> onInitialized) override {
        if (onInitialized) onInitialized();
    }
    bool IsLoggedIn() const override { return false; }
    void SetLimitedDataUse(bool limited) override { limitedDataUse = limited; }

    bool limitedDataUse = false;
};

// A test says when the client has initialised.
class FakeSocialNetwork final : public SocialNetwork {
public:
    void Init(std::function<void()> onInitialized) override {
        ++inits;
        pending = std::move(onInitialized);
    }
    bool IsLoggedIn() const override { return loggedIn; }
    void SetLimitedDataUse(bool limited) override { limitedDataUse = limited; }
    void CompleteInit() {
        if (auto done = std::exchange(pending, nullptr)) done();
    }

    int inits = 0;
    bool loggedIn = false;
    bool limitedDataUse = false;
    std::function<void()> pending;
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
