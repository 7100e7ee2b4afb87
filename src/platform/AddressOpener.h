#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Opens an address in the device's browser; false when nothing could open it. The desktop has no browser to hand
// an address to: this form opens nothing.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    virtual bool Open(const std::string& /*address*/) { return false; }

    // The opener the game uses: the one set last, else the desktop's.
    static AddressOpener& Current();
    static void SetCurrent(std::shared_ptr<AddressOpener> opener);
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
