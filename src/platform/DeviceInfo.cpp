/*
 * Supplies the screen density from the engine's backend, or a fixed default when the backend gives
 * no usable number.
 */
#include "platform/DeviceInfo.h"

#include <cmath>

#include "engine/objects/World.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {
detail::ServiceSlot<DeviceInfo>& Slot() {
    static detail::ServiceSlot<DeviceInfo> slot;
    return slot;
}
}  // namespace

DeviceInfo& DeviceInfo::Current() {
    return Slot().Get([] { return std::make_shared<DesktopDeviceInfo>(); });
}

void DeviceInfo::SetCurrent(std::shared_ptr<DeviceInfo> service) {
    Slot().Set(std::move(service));
}

float DesktopDeviceInfo::ScreenDpi() const {
    const float reported = engine::World::Exists() ? engine::World::Current().backend().ScreenDpi() : 0.0f;
    // Zero, negative and NaN fail the first test and infinity the second, so callers get a
    // positive, finite density to divide by.
    return reported > 0 && std::isfinite(reported) ? reported : kDefaultDpi;
}

}  // namespace platform
