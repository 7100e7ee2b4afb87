#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The three placements a mediation service serves.
enum class AdPlacement : int { Rewarded = 0, Interstitial = 1, Banner = 2 };
inline constexpr int kAdPlacementCount = 3;

// What the service reports about a placement. Rewarded comes only for a rewarded video; FailedToShow ends a show
// that never opened.
enum class AdEvent : int { Loaded = 0, FailedToLoad = 1, Opening = 2, FailedToShow = 3, Rewarded = 4, Closed = 5 };

// One mediation adapter as the service's status map reports it once started.
struct AdapterStatus {
    std::string className;
    bool ready = false;
};

// Where the banner goes: centred by the service, or at a point in density-independent pixels from the top left.
struct BannerPlace {
    bool centred = true;
    int x = 0;
    int y = 0;
};

// An advertising service with mediation. Every event reaches the listener inside DeliverEvents, which the ads
// manager calls once a frame: a service whose network answers on another thread queues its events until then.
class Advertising {
public:
    using Listener = std::function<void(AdPlacement, AdEvent)>;
    using ReadyHandler = std::function<void(const std::vector<AdapterStatus>&)>;

    virtual ~Advertising() = default;

    // Starts the service; onReady gets the adapters' states in a later DeliverEvents.
    virtual void Initialize(ReadyHandler onReady) = 0;
    // The player's consent as one network of the mediation ("applovin", "adcolony" or "unity") is told it.
    virtual void SetNetworkConsent(const std::string& /*network*/, bool /*consented*/) {}
    virtual void SetListener(Listener listener) = 0;
    virtual void DeliverEvents() = 0;

    // A load answers Loaded or FailedToLoad later; a show of a loaded placement answers Opening (then Closed, and
    // for a rewarded video perhaps Rewarded), one that cannot play answers FailedToShow.
    virtual void Load(AdPlacement placement) = 0;
    virtual bool IsLoaded(AdPlacement placement) const = 0;
    virtual void Show(AdPlacement placement) = 0;
    // The banner only: hidden (kept loaded), placed, or forgotten (the next Load makes a new one).
    virtual void Hide(AdPlacement /*placement*/) {}
    virtual void PlaceBanner(BannerPlace /*place*/) {}
    virtual void Destroy(AdPlacement /*placement*/) {}
    // The class name of the mediation adapter that served the placement's advertisement; empty when unknown.
    virtual std::string AdapterClassName(AdPlacement /*placement*/) const { return {}; }

    // The service the game uses: the one set last, else the settings' choice ("services.ads": "none", the
    // default, or "scripted" for a desktop play-through with a fake network; unknown choices are taken as none).
    static Advertising& Current();
    static void SetCurrent(std::shared_ptr<Advertising> service);
    // Grows with each SetCurrent, so a user of the service notices that it was replaced and starts the new one.
    static uint64_t Generation();
};

// No network: started with no adapter, nothing ever loads, so the game shows its own no-video notice. Never a
// reward without a video.
class NoAdvertising final : public Advertising {
public:
    void Initialize(ReadyHandler onReady) override { _pendingReady = std::move(onReady); }
    void SetListener(Listener listener) override { _listener = std::move(listener); }
    void DeliverEvents() override;
    void Load(AdPlacement placement) override;
    bool IsLoaded(AdPlacement) const override { return false; }
    void Show(AdPlacement placement) override;

private:
    ReadyHandler _pendingReady;
    Listener _listener;
    std::vector<std::pair<AdPlacement, AdEvent>> _queue;
};

// A network that a test plays by script. Loads answer by their queue (true loads, false fails; an empty queue
// loads); each rewarded show takes the next play (none left: the default play); the events fall due on the real
// clock and are delivered by DeliverEvents. Emit adds any event a test wants, repeated or out of order.
class ScriptedAdvertising : public Advertising {
public:
    // One rewarded video or interstitial from its opening. rewardAt past closeAfter is a reward that arrives
    // after the close; none: closed without a reward.
    struct Play {
        bool failsToShow = false;
        float closeAfter = 30.0f;
        std::optional<float> rewardAt = 29.0f;
    };

    void Initialize(ReadyHandler onReady) override;
    void SetNetworkConsent(const std::string& network, bool consented) override;
    void SetListener(Listener listener) override { _listener = std::move(listener); }
    void DeliverEvents() override;
    void Load(AdPlacement placement) override;
    bool IsLoaded(AdPlacement placement) const override { return _loaded[Index(placement)]; }
    void Show(AdPlacement placement) override;
    void Hide(AdPlacement placement) override;
    void PlaceBanner(BannerPlace place) override { bannerPlace = place; }
    void Destroy(AdPlacement placement) override;
    std::string AdapterClassName(AdPlacement placement) const override { return adapterName[Index(placement)]; }

    // A test's event, delivered at the next DeliverEvents.
    void Emit(AdPlacement placement, AdEvent event) { Schedule(placement, event, 0); }

    // The script.
    std::vector<AdapterStatus> adapters;
    std::array<std::deque<bool>, kAdPlacementCount> loads;
    std::deque<Play> plays;
    Play defaultPlay;
    std::array<std::string, kAdPlacementCount> adapterName;

    // What the game asked, and what it was told.
    std::array<int, kAdPlacementCount> loadsAsked{};
    std::array<int, kAdPlacementCount> showsAsked{};
    std::vector<std::pair<std::string, bool>> consents;
    std::vector<std::pair<AdPlacement, AdEvent>> delivered;
    bool bannerVisible = false;
    BannerPlace bannerPlace;
    bool initialized = false;

protected:
    static int Index(AdPlacement placement) { return static_cast<int>(placement); }
    // An event due `seconds` of real time from now.
    void Schedule(AdPlacement placement, AdEvent event, double seconds);

private:
    struct Due {
        double at;
        AdPlacement placement;
        AdEvent event;
    };
    ReadyHandler _pendingReady;
    Listener _listener;
    std::vector<Due> _due;
    std::array<bool, kAdPlacementCount> _loaded{};
};

// The simple fake of the older tests: a flag says whether a rewarded video is ready and another whether it is
// watched to its reward; it plays out in the next frame. An interstitial is ready by its flag and closes when the
// test sets fullBannerShow back to false.
class FakeAdvertising final : public ScriptedAdvertising {
public:
    void DeliverEvents() override;
    void Load(AdPlacement placement) override;
    bool IsLoaded(AdPlacement placement) const override;
    void Show(AdPlacement placement) override;

    bool rewardedReady = false;
    bool rewardedWatched = true;
    int rewardedShows = 0;
    bool fullBannerReady = false;
    bool fullBannerShow = false;
    int fullBannerRequests = 0;

private:
    bool _interstitialOpen = false;
};

}  // namespace platform
