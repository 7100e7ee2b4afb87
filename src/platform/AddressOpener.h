#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Opens a web address in the device's browser; false when nothing was opened.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    virtual bool Open(const std::string& address) = 0;

    // Only http and https addresses are ever opened: any other scheme could start a program or read a file.
    static bool IsWebAddress(std::string_view address);

    // The opener the game uses: the one set last, else the desktop's.
    static AddressOpener& Current();
    static void SetCurrent(std::shared_ptr<AddressOpener> opener);
};

// The desktop's opener. A web address is handed to the system browser only in a window and only within a second
// of the player's tap, so that nothing the game runs by itself opens pages. Every web address asked for is
// recorded (a headless run opens none and keeps them for the test that drives it); other addresses are refused.
class DesktopAddressOpener final : public AddressOpener {
public:
    // How long after the player's tap an address still counts as asked for by it (real seconds).
    static constexpr double kTapWindowSeconds = 1.0;

    bool Open(const std::string& address) override;

    std::vector<std::string> recorded;
};

// For tests: keeps every address asked for and answers as told.
class FakeAddressOpener final : public AddressOpener {
public:
    bool Open(const std::string& address) override {
        opened.push_back(address);
        return canOpen;
    }
    bool canOpen = false;
    std::vector<std::string> opened;
};

}  // namespace platform
