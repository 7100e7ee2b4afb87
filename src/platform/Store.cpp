/*
 * Chooses the game's store from the settings on first use, unless SetCurrent gave one before, and
 * answers for the store that sells nothing, calling its listener before the method returns.
 */
#include "platform/Store.h"

#include <string>

#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "platform/SandboxStore.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {
detail::ServiceSlot<Store>& Slot() {
    static detail::ServiceSlot<Store> slot;
    return slot;
}
}  // namespace

Store& Store::Current() {
    // The folder is empty here, so the setting "sandbox" ends in NoStore; a sandbox comes in
    // through SetCurrent, made by FromSettings with a real folder.
    return Slot().Get([] { return FromSettings({}); });
}

void Store::SetCurrent(std::shared_ptr<Store> service) {
    Slot().Set(std::move(service));
}

std::shared_ptr<Store> Store::FromSettings(const std::filesystem::path& dataFolder) {
    const std::string kind = engine::Settings::GetString("services.store", "none");
    if (kind == "sandbox") {
        // The sandbox's ledger must outlive the run; without a data folder there is nowhere to keep it.
        if (!dataFolder.empty()) return std::make_shared<SandboxStore>(dataFolder / "store_sandbox.json");
        engine::Log::Warning("store: the sandbox needs a data folder; none is used");
    } else if (kind != "none") {
        engine::Log::Warning("store: unknown choice \"" + kind + "\"; none is used");
    }
    return std::make_shared<NoStore>();
}

void NoStore::Initialize(std::vector<StoreProductRequest> /*products*/, std::shared_ptr<StoreListener> listener) {
    if (_started) return;
    // Set before the listener is called, so an Initialize from within OnStoreUnavailable returns
    // at once.
    _started = true;
    _listener = std::move(listener);
    if (_listener) _listener->OnStoreUnavailable();
}

void NoStore::Restore() {
    // Before Initialize there is no listener, and nothing is reported.
    if (_listener) _listener->OnRestoreFinished(false);
}

}  // namespace platform
