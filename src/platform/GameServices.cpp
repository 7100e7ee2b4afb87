/*
 * Holds the game-services instance in a function-local slot that SetCurrent fills. For when no
 * service was set, Current gives the slot a maker that warns about a setting other than "none" and
 * builds the signed-out service either way.
 */
#include "platform/GameServices.h"

#include <string>

#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {
detail::ServiceSlot<GameServices>& Slot() {
    static detail::ServiceSlot<GameServices> slot;
    return slot;
}
}  // namespace

GameServices& GameServices::Current() {
    return Slot().Get([] {
        const std::string kind = engine::Settings::GetString("services.gameServices", "none");
        if (kind != "none") engine::Log::Warning("game services: unknown choice \"" + kind + "\"; none is used");
        return std::make_shared<SignedOutGameServices>();
    });
}

void GameServices::SetCurrent(std::shared_ptr<GameServices> service) {
    Slot().Set(std::move(service));
}

}  // namespace platform
