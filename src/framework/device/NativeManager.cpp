/*
 * Takes a snapshot of the device at Init, measures the top inset at Start and runs queued actions
 * at Update. The inset relies on the values Init copied, so Init has to come first. The queue is
 * the state guarded by a mutex; the device id is made or loaded at its first request.
 */
#include "framework/device/NativeManager.h"

#include <algorithm>
#include <array>

#include "engine/objects/World.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/system/Random.h"
#include "framework/serial/CryptUtil.h"

namespace {

constexpr int kCutOutSdkLevel = 28;
constexpr size_t kMaxStoredIdLength = 128;

std::optional<DeviceInfo>& DeviceOverride() {
    static std::optional<DeviceInfo> device;
    return device;
}

// Whatever an earlier build stored is kept, as long as it can be an id at all.
bool IsUsableId(std::string_view id) {
    if (id.empty() || id.size() > kMaxStoredIdLength) return false;
    for (char c : id)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

std::string NewDeviceId() {
    std::array<uint8_t, 16> seed{};
    for (auto& byte : seed) byte = uint8_t(engine::Random::Range(0, 256));
    return CryptUtil::GetMD5HashByte(seed);
}

}  // namespace

void NativeManager::SetDeviceInfoOverride(std::optional<DeviceInfo> device) {
    DeviceOverride() = std::move(device);
}

void NativeManager::Init() {
    // The override is read only here, so changing it later leaves an initialised manager as it
    // was.
    _device = DeviceOverride() ? *DeviceOverride() : DeviceInfo::Desktop();
    if (_device.country.empty()) _device.country = std::string(DeviceInfo::DefaultCountry);
    mainActivity = _device.activity;
    androidSdkInt = _device.sdkInt;
}

void NativeManager::Start() {
    _topHeight = GetStableInsetTop();
}

void NativeManager::Update() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(_uiMutex);
        // Swapping under the lock and running outside it lets an action call RunOnUiThread without
        // locking the mutex twice; what it queues waits for the next Update.
        due.swap(_uiQueue);
    }
    for (auto& action : due)
        if (action) action();
}

int NativeManager::GetStableInsetTop() const {
    if (androidSdkInt < kCutOutSdkLevel || !_device.realDisplayHeight || !engine::World::Exists()) return 0;
    // With a display of 2400 pixels and a drawing area of 2280, the inset is 120.
    const int drawn = int(engine::World::Current().backend().ScreenSize().y);
    // A display reported smaller than the drawing area has no cut-out to keep clear of.
    return std::max(0, *_device.realDisplayHeight - drawn);
}

void NativeManager::RunOnUiThread(std::function<void()> runnable) {
    std::lock_guard lock(_uiMutex);
    _uiQueue.push_back(std::move(runnable));
}

const std::string& NativeManager::GetDeviceID() {
    if (!device_id.empty()) return device_id;
    const std::string key(DeviceIdKey);
    std::string stored = engine::PlayerPrefs::GetString(key);
    // A missing or unusable stored id is replaced and written back, so the next run finds the new
    // one.
    if (!IsUsableId(stored)) {
        stored = NewDeviceId();
        engine::PlayerPrefs::SetString(key, stored);
    }
    device_id = std::move(stored);
    return device_id;
}
