/*
 * Keeps the dependency check, the social network and crash reporting in a slot each, so one can be
 * replaced without touching the others. Each Current passes its slot a maker for the desktop's
 * default. The dependency checks differ in timing: the local one answers inside the call, while
 * the fake stores the answer until Respond.
 */
#include "platform/PlatformSdk.h"

#include <string>

#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {
detail::ServiceSlot<ServiceDependencies>& DependencySlot() {
    static detail::ServiceSlot<ServiceDependencies> slot;
    return slot;
}
detail::ServiceSlot<SocialNetwork>& SocialSlot() {
    static detail::ServiceSlot<SocialNetwork> slot;
    return slot;
}
detail::ServiceSlot<CrashReporting>& CrashSlot() {
    static detail::ServiceSlot<CrashReporting> slot;
    return slot;
}
}  // namespace

ServiceDependencies& ServiceDependencies::Current() {
    return DependencySlot().Get([] { return std::make_shared<LocalServiceDependencies>(); });
}

void ServiceDependencies::SetCurrent(std::shared_ptr<ServiceDependencies> service) {
    DependencySlot().Set(std::move(service));
}

bool LocalServiceDependencies::CheckAsync(Answer onAnswer) {
    if (onAnswer) onAnswer(true);
    return true;
}

bool FakeServiceDependencies::CheckAsync(Answer onAnswer) {
    // A refused start is not counted and leaves an earlier pending answer in place.
    if (!canStart) return false;
    ++checks;
    // Only one answer is held: a second check before Respond replaces the first, which then never
    // runs.
    pending = std::move(onAnswer);
    return true;
}

void FakeServiceDependencies::Respond(bool available) {
    // The pending answer is emptied before it runs, so it may start a new check that stays
    // pending, and a second Respond does nothing.
    if (auto answer = std::exchange(pending, nullptr)) answer(available);
}

SocialNetwork& SocialNetwork::Current() {
    return SocialSlot().Get([] {
        const std::string kind = engine::Settings::GetString("services.social", "none");
        if (kind != "none") engine::Log::Warning("social network: unknown choice \"" + kind + "\"; none is used");
        return std::make_shared<SignedOutSocialNetwork>();
    });
}

void SocialNetwork::SetCurrent(std::shared_ptr<SocialNetwork> service) {
    SocialSlot().Set(std::move(service));
}

CrashReporting& CrashReporting::Current() {
    return CrashSlot().Get([] { return std::make_shared<NoCrashReporting>(); });
}

void CrashReporting::SetCurrent(std::shared_ptr<CrashReporting> service) {
    CrashSlot().Set(std::move(service));
}

}  // namespace platform
