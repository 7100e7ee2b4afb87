/*
 * Chooses the advertising service and implements its forms without a real network. Load and Show
 * put their answers in a list, and a later DeliverEvents passes them to the listener, so a caller
 * does not get an answer inside its own call. The scripted form gives each answer a due time on
 * the real clock and keeps the loaded flags and the banner's state in step with what it delivers.
 * The simple fake reuses that delivery but takes readiness from its test's flags.
 */
#include "platform/Advertising.h"

#include <algorithm>
#include <string>

#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "engine/timing/Time.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {

detail::ServiceSlot<Advertising>& Slot() {
    static detail::ServiceSlot<Advertising> slot;
    return slot;
}

// A desktop play-through with a network that always has a short video, rewarded just before its end.
std::shared_ptr<Advertising> DesktopScripted() {
    auto service = std::make_shared<ScriptedAdvertising>();
    service->adapters = {{"GoogleMobileAdsMediation.Scripted", true}};
    // The reward falls due 1.5 s after the show and the close at 2 s. If one slow frame covers
    // both, delivery still sorts the reward first.
    service->defaultPlay = {false, 2.0f, 1.5f};
    // In the order of AdPlacement's values, which index this array.
    service->adapterName = {"ScriptedRewardedAdapter", "ScriptedInterstitialAdapter", "ScriptedBannerAdapter"};
    return service;
}

}  // namespace

Advertising& Advertising::Current() {
    // The return type is spelled out because the branches make pointers to different classes.
    return Slot().Get([]() -> std::shared_ptr<Advertising> {
        const std::string kind = engine::Settings::GetString("services.ads", "none");
        if (kind == "scripted") return DesktopScripted();
        if (kind != "none") engine::Log::Warning("ads: unknown choice \"" + kind + "\"; none is used");
        return std::make_shared<NoAdvertising>();
    });
}

namespace {
// Building the default service in Current leaves this number unchanged.
uint64_t generation = 0;
}

void Advertising::SetCurrent(std::shared_ptr<Advertising> service) {
    Slot().Set(std::move(service));
    ++generation;
}

uint64_t Advertising::Generation() {
    return generation;
}

// ---- No network ----

void NoAdvertising::DeliverEvents() {
    // The handler is taken out before it is called, so it runs once, and an Initialize made from
    // inside it waits for the next delivery. The empty list means no adapters.
    if (ReadyHandler ready = std::exchange(_pendingReady, nullptr)) ready({});
    // A failed load is answered once per load asked; the ads manager asks again only after an answer, so this
    // stays one load a frame at most.
    std::vector<std::pair<AdPlacement, AdEvent>> queue = std::exchange(_queue, {});
    // The loop walks a batch taken out of _queue, so a listener that calls Load or Show here
    // appends to the member without disturbing the loop.
    for (const auto& [placement, event] : queue)
        if (_listener) _listener(placement, event);
}

void NoAdvertising::Load(AdPlacement placement) {
    _queue.emplace_back(placement, AdEvent::FailedToLoad);
}

void NoAdvertising::Show(AdPlacement placement) {
    _queue.emplace_back(placement, AdEvent::FailedToShow);
}

// ---- Scripted network ----

void ScriptedAdvertising::Initialize(ReadyHandler onReady) {
    initialized = true;
    _pendingReady = std::move(onReady);
}

void ScriptedAdvertising::SetNetworkConsent(const std::string& network, bool consented) {
    consents.emplace_back(network, consented);
}

void ScriptedAdvertising::Schedule(AdPlacement placement, AdEvent event, double seconds) {
    _due.push_back({engine::Time::realtimeSinceStartup() + seconds, placement, event});
}

void ScriptedAdvertising::DeliverEvents() {
    if (ReadyHandler ready = std::exchange(_pendingReady, nullptr)) ready(adapters);
    const double now = engine::Time::realtimeSinceStartup();
    // Due events in the order they fall due (stable: those due together keep the order they were scheduled in);
    // those a handler schedules meanwhile wait for the next frame.
    std::vector<Due> due;
    // With now at 10 and events due at 9.5, 12 and 9, the partition puts 9.5 and 9 in front, the
    // sort delivers 9 then 9.5, and 12 stays in _due.
    auto firstLater = std::stable_partition(_due.begin(), _due.end(), [now](const Due& d) { return d.at <= now; });
    due.assign(_due.begin(), firstLater);
    _due.erase(_due.begin(), firstLater);
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    for (const Due& d : due) {
        // The flags change before the listener runs, so a handler that asks about the placement
        // sees the new state.
        if (d.event == AdEvent::Loaded) _loaded[Index(d.placement)] = true;
        // A banner shows itself as it loads.
        if (d.event == AdEvent::Loaded && d.placement == AdPlacement::Banner) bannerVisible = true;
        delivered.emplace_back(d.placement, d.event);
        if (_listener) _listener(d.placement, d.event);
    }
}

void ScriptedAdvertising::Load(AdPlacement placement) {
    const int i = Index(placement);
    ++loadsAsked[i];
    // A new load forgets the earlier advertisement at once; the flag returns when Loaded is
    // delivered, and stays false after a failure.
    _loaded[i] = false;
    bool loads = true;
    // The local variable hides the member queue of the same name, hence this->. A queue holding
    // one false fails the first load and lets the next one succeed.
    if (!this->loads[i].empty()) {
        loads = this->loads[i].front();
        this->loads[i].pop_front();
    }
    Schedule(placement, loads ? AdEvent::Loaded : AdEvent::FailedToLoad, 0);
}

void ScriptedAdvertising::Show(AdPlacement placement) {
    const int i = Index(placement);
    ++showsAsked[i];
    // A banner appears at once if loaded and schedules no events; showing an unloaded one leaves
    // it hidden.
    if (placement == AdPlacement::Banner) {
        bannerVisible = _loaded[i];
        return;
    }
    Play play = defaultPlay;
    // The play is used up even when the show then fails because nothing is loaded. Interstitials
    // take the default play and leave the queue alone.
    if (placement == AdPlacement::Rewarded && !plays.empty()) {
        play = plays.front();
        plays.pop_front();
    }
    if (!_loaded[i] || play.failsToShow) {
        Schedule(placement, AdEvent::FailedToShow, 0);
        return;
    }
    // A show uses up the advertisement, so the placement needs another Load before it can play
    // again.
    _loaded[i] = false;
    // Scheduled first, so that with delays of 0 the stable sort still delivers Opening, then
    // Rewarded, then Closed.
    Schedule(placement, AdEvent::Opening, 0);
    // A negative time counts as 0, so the close cannot be sorted before the opening.
    const float closeAfter = std::max(0.0f, play.closeAfter);
    if (placement == AdPlacement::Rewarded && play.rewardAt)
        Schedule(placement, AdEvent::Rewarded, std::max(0.0f, *play.rewardAt));
    Schedule(placement, AdEvent::Closed, closeAfter);
}

void ScriptedAdvertising::Hide(AdPlacement placement) {
    if (placement == AdPlacement::Banner) bannerVisible = false;
}

void ScriptedAdvertising::Destroy(AdPlacement placement) {
    _loaded[Index(placement)] = false;
    if (placement == AdPlacement::Banner) bannerVisible = false;
}

// ---- The simple fake ----

void FakeAdvertising::DeliverEvents() {
    // Closed is queued before the base class delivers, so it reaches the listener in this same
    // call, after an Opening still waiting. Clearing _interstitialOpen first keeps it to one
    // Closed per show.
    if (_interstitialOpen && !fullBannerShow) {
        _interstitialOpen = false;
        Emit(AdPlacement::Interstitial, AdEvent::Closed);
    }
    ScriptedAdvertising::DeliverEvents();
}

// Counts the request and schedules no answer; a test that wants Loaded or FailedToLoad must emit
// it.
void FakeAdvertising::Load(AdPlacement placement) {
    ++loadsAsked[Index(placement)];
    if (placement == AdPlacement::Interstitial) ++fullBannerRequests;
}

bool FakeAdvertising::IsLoaded(AdPlacement placement) const {
    if (placement == AdPlacement::Rewarded) return rewardedReady;
    if (placement == AdPlacement::Interstitial) return fullBannerReady;
    return false;
}

// The whole video is queued at once and plays out in one delivery. rewardedReady is not cleared,
// so the next show plays too until the test changes it. A banner show is merely counted.
void FakeAdvertising::Show(AdPlacement placement) {
    ++showsAsked[Index(placement)];
    if (placement == AdPlacement::Rewarded) {
        ++rewardedShows;
        if (!rewardedReady) {
            Emit(placement, AdEvent::FailedToShow);
            return;
        }
        Emit(placement, AdEvent::Opening);
        if (rewardedWatched) Emit(placement, AdEvent::Rewarded);
        Emit(placement, AdEvent::Closed);
    } else if (placement == AdPlacement::Interstitial) {
        if (!fullBannerReady) {
            Emit(placement, AdEvent::FailedToShow);
            return;
        }
        // The interstitial stays open while this flag is true; DeliverEvents looks for the test
        // clearing it.
        fullBannerShow = true;
        _interstitialOpen = true;
        Emit(placement, AdEvent::Opening);
    }
}

}  // namespace platform
