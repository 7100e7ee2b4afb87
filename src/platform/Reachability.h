#pragma once
#include <memory>

namespace platform {

// Whether the device reaches the internet (by carrier data or by local network).
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool IsNetworkReachable() const = 0;

    // The service the game uses: the one set last, else the desktop's.
    static Reachability& Current();
    static void SetCurrent(std::shared_ptr<Reachability> service);
};

// The desktop cannot tell, so the setting "network.reachable" says it (read at each question, off by default):
// nothing leaves the machine unless the player allows it.
class SettingsReachability final : public Reachability {
public:
    bool IsNetworkReachable() const override;
};

class FakeReachability final : public Reachability {
public:
    bool IsNetworkReachable() const override { return reachable; }

    bool reachable = true;
};

}  // namespace platform
