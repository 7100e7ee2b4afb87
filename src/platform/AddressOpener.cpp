/*
 * Checks a web address, records it and hands it to the engine's backend when a window and a recent
 * tap allow it. Open makes its tests in that order, so a refused address leaves just a log
 * warning, while an accepted one is recorded even if it is then not opened. The opener in use sits
 * in one slot that Current reads and SetCurrent fills.
 */
#include "platform/AddressOpener.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/backend/Input.h"
#include "engine/objects/World.h"
#include "engine/system/Log.h"
#include "engine/timing/Time.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {
detail::ServiceSlot<AddressOpener>& Slot() {
    static detail::ServiceSlot<AddressOpener> slot;
    return slot;
}

// The size test comes first because std::equal reads prefix.size() characters of text.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// Before the first tap the optional is empty and the answer is false. A tap at 10.0 s still counts
// at 11.0 s, but not at 11.1 s.
bool JustTapped() {
    const std::optional<double> tap = engine::Input::lastTapRealtime();
    return tap && engine::Time::realtimeSinceStartup() - *tap <= DesktopAddressOpener::kTapWindowSeconds;
}
}  // namespace

bool AddressOpener::IsWebAddress(std::string_view address) {
    std::string_view rest;
    if (StartsWithNoCase(address, "https://"))
        rest = address.substr(8);
    else if (StartsWithNoCase(address, "http://"))
        rest = address.substr(7);
    else
        return false;
    // A host must follow, and nothing in the address may break out of it (spaces, control characters).
    if (rest.empty() || rest.front() == '/') return false;
    // Without the unsigned cast, UTF-8 bytes from 0x80 up could compare as negative and be refused
    // as control characters.
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

AddressOpener& AddressOpener::Current() {
    return Slot().Get([] { return std::make_shared<DesktopAddressOpener>(); });
}

void AddressOpener::SetCurrent(std::shared_ptr<AddressOpener> opener) {
    Slot().Set(std::move(opener));
}

bool DesktopAddressOpener::Open(const std::string& address) {
    if (!IsWebAddress(address)) {
        engine::Log::Warning("address opener: not a web address, not opened: " + address);
        return false;
    }
    recorded.push_back(address);
    if (!engine::World::Exists()) return false;
    engine::Backend& backend = engine::World::Current().backend();
    if (backend.IsHeadless() || !JustTapped()) return false;
    return backend.OpenUrl(address);
}

}  // namespace platform
