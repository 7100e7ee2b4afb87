#pragma once
#include <memory>

namespace platform {

// Facts of the device the game asks for.
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    // Physical pixels per inch of the screen; 0 when unknown.
    virtual float ScreenDpi() const = 0;

    // The service the game uses: the one set last, else the desktop's.
    static DeviceInfo& Current();
    static void SetCurrent(std::shared_ptr<DeviceInfo> service);
};

// The density the window's display reports; a headless run, or a display that does not say, counts as the
// common desktop density of 96.
class DesktopDeviceInfo final : public DeviceInfo {
public:
    static constexpr float kDefaultDpi = 96.0f;
    float ScreenDpi() const override;
};

class FakeDeviceInfo final : public DeviceInfo {
public:
    float ScreenDpi() const override { return dpi; }

    float dpi = 0;
};

}  // namespace platform
