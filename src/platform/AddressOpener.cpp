#include "platform/AddressOpener.h"

#include <utility>

#include "platform/ServiceSlot.h"

namespace platform {

namespace {
detail::ServiceSlot<AddressOpener>& Slot() {
    static detail::ServiceSlot<AddressOpener> slot;
    return slot;
}
}  // namespace

AddressOpener& AddressOpener::Current() {
    return Slot().Get([] { return std::make_shared<AddressOpener>(); });
}

void AddressOpener::SetCurrent(std::shared_ptr<AddressOpener> opener) {
    Slot().Set(std::move(opener));
}

}  // namespace platform
