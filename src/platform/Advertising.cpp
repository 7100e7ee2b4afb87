#include "platform/Advertising.h"

#include <string>

#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {
detail::ServiceSlot<Advertising>& Slot() {
    static detail::ServiceSlot<Advertising> slot;
    return slot;
}
}  // namespace

Advertising& Advertising::Current() {
    return Slot().Get([] {
        const std::string kind = engine::Settings::GetString("services.ads", "none");
        if (kind != "none") engine::Log::Warning("ads: unknown choice \"" + kind + "\"; none is used");
        return std::make_shared<NoAdvertising>();
    });
}

void Advertising::SetCurrent(std::shared_ptr<Advertising> service) {
    Slot().Set(std::move(service));
}

}  // namespace platform
