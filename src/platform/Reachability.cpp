/*
 * Supplies the reachability service from a slot; the default asks the settings at every call and
 * keeps no answer, so a changed setting counts from the next question on.
 */
#include "platform/Reachability.h"

#include "engine/system/Settings.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {
detail::ServiceSlot<Reachability>& Slot() {
    static detail::ServiceSlot<Reachability> slot;
    return slot;
}
}  // namespace

Reachability& Reachability::Current() {
    return Slot().Get([] { return std::make_shared<SettingsReachability>(); });
}

void Reachability::SetCurrent(std::shared_ptr<Reachability> service) {
    Slot().Set(std::move(service));
}

bool SettingsReachability::IsNetworkReachable() const {
    return engine::Settings::GetBool("network.reachable", false);
}

}  // namespace platform
