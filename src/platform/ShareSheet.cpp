/*
 * Keeps the share service in one slot, filled on first use; both implementations here run the
 * action before Share returns.
 */
#include "platform/ShareSheet.h"

#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {
detail::ServiceSlot<ShareSheet>& Slot() {
    static detail::ServiceSlot<ShareSheet> slot;
    return slot;
}
}  // namespace

// The reference holds until SetCurrent replaces the service, unless another owner keeps it alive.
ShareSheet& ShareSheet::Current() {
    return Slot().Get([] {
        const std::string kind = engine::Settings::GetString("services.share", "none");
        // Runs only when the slot is filled, so an unknown choice is not logged again on each
        // call.
        if (kind != "none") engine::Log::Warning("share: unknown choice \"" + kind + "\"; none is used");
        return std::make_shared<NoShareTarget>();
    });
}

void ShareSheet::SetCurrent(std::shared_ptr<ShareSheet> service) {
    Slot().Set(std::move(service));
}

void NoShareTarget::Share(ShareTarget, const std::string&, const std::string&, const SharePicture&,
                          ShareAction action) {
    if (action) action(false, kNotInstalled, "");
}

void FakeShareSheet::Share(ShareTarget target, const std::string& title, const std::string& content,
                           const SharePicture&, ShareAction action) {
    // Recorded even when not installed, and before the action runs; the picture is not kept.
    shares.push_back({target, title, content});
    if (!action) return;
    if (installed)
        action(true, 0, "");
    else
        action(false, kNotInstalled, "");
}

}  // namespace platform
