#pragma once
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/SceneSingleton.h"
#include "framework/device/DeviceInfo.h"

// The few questions the game asks of the device: SDK level, the top cut-out, country, identity and model, and a
// place for the push token. On the desktop the answers come from DeviceInfo::Desktop() and the device id is made
// here once and kept in the preference store.
class NativeManager : public SceneSingleton<NativeManager> {
public:
    // Preference key of the device id.
    static constexpr std::string_view DeviceIdKey = "NATIVE_DEVICE_ID";

    void Init() override;
    // The manager's first frame measures the top inset.
    void Start() override;
    // Runs what RunOnUiThread queued.
    void Update() override;

    // Pixels of the top cut-out: what the advertising code keeps a banner clear of.
    int TopHeight() const { return _topHeight; }
    const std::string& MainActivity() const { return mainActivity; }
    // 0 below SDK level 28 (no cut-out interface there) and where the engine draws over the whole display.
    int GetStableInsetTop() const;

    // The interface thread of the desktop is the frame loop: the action runs in the manager's next Update. May be
    // called from any thread.
    void RunOnUiThread(std::function<void()> runnable);

    // 32 lowercase hex digits, the same for the life of the preference store.
    const std::string& GetDeviceID();
    const std::string& GetPlatformID() { return GetDeviceID(); }
    const std::string& GetOSVersion() const { return _device.osVersion; }
    const std::string& GetDeviceModel() const { return _device.deviceModel; }
    void SetPushToken(std::string token) { push_token = std::move(token); }
    const std::string& GetPushToken() const { return push_token; }
    const std::string& GetCountry() const { return _device.country; }

    // The other phone platform's queries, with the answers they have everywhere else.
    float GetiOSUIScaleFactor() const { return 0; }
    float GetiOSNativeScaleFactor() const { return 0; }
    int GetIOSATTrackingAuthorizationStatus() const { return -1; }
    bool IsIOSATTrackingTarget() const { return false; }
    bool IsIOSATTrackingAuthorization() const { return false; }
    void IOSATTrackingAuthorizationRequest(const std::function<void()>& onComplete) {
        if (onComplete) onComplete();
    }

    // The device a new manager reads at Init instead of the desktop's; std::nullopt goes back to the desktop.
    static void SetDeviceInfoOverride(std::optional<DeviceInfo> device);

    std::string mainActivity;
    int androidSdkInt = 0;
    std::string device_id;
    std::string push_token;

private:
    DeviceInfo _device;
    int _topHeight = 0;
    std::mutex _uiMutex;
    std::vector<std::function<void()>> _uiQueue;
};
