#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SandboxStore;

// A product the game registers with the store.
struct StoreProductRequest {
    std::string productId;  // the game's id of the product
    std::string storeId;    // the product's id in the store
    bool consumable = true;
    double listPriceUsd = 0;  // the game's table price, which a test store shows
};

// A product as the store reports it.
struct StoreProduct {
    std::string productId;
    std::string storeId;
    std::string price;      // the localised price as exact decimal text ("1.99")
    std::string priceText;  // the localised price as the player reads it
    std::string currency;   // ISO 4217
    bool hasReceipt = false;
};

// A purchase the store hands to the game: the player's own, one earlier not yet finished, or a restored one. Each
// carries everything the grant needs, so two arriving together never share state.
struct StorePurchase {
    std::string productId;
    std::string storeId;
    std::string transactionId;
    std::string price;  // exact decimal text
    std::string currency;
    bool playerStarted = false;  // completes a purchase the player started in this run
    bool restored = false;       // re-delivered by a restore the player asked for
};

// How a purchase the player started ended without a delivery.
enum class StorePurchaseOutcome { Cancelled, Failed, Pending, Refused };

// What the store tells the game. Calls may come from any thread; the game queues them for its frame loop.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnStoreInitialized(const std::vector<StoreProduct>& products) = 0;
    virtual void OnStoreUnavailable() {}
    // A completed purchase to grant; the game calls Store::Finish with its transaction id once the grant is saved.
    virtual void OnPurchaseDelivered(const StorePurchase& purchase) = 0;
    virtual void OnPurchaseEnded(const std::string& productId, StorePurchaseOutcome outcome) = 0;
    // A restore has delivered everything it found.
    virtual void OnRestoreFinished(bool succeeded) = 0;
};

// The connection to the platform store: product registration, the product list, the purchase flow, delivery of
// purchases completed but not finished, restore.
class Store {
public:
    virtual ~Store() = default;
    // Registers the products and connects; the listener hears the product list (or that there is no store) and,
    // after it, every purchase completed earlier and not finished. Later calls do nothing.
    virtual void Initialize(std::vector<StoreProductRequest> products, std::shared_ptr<StoreListener> listener) = 0;
    virtual bool IsStarted() const = 0;
    // Connected and the product list delivered.
    virtual bool IsInitialized() const = 0;
    // Starts the store's purchase flow for that store id; false when it cannot start (no store, not initialised,
    // another purchase in flight, unknown product): nothing happens then.
    virtual bool Purchase(const std::string& storeId) = 0;
    // Tells the store the purchase was granted, so it is never delivered again; true once that is durable.
    virtual bool Finish(const std::string& transactionId) = 0;
    // Re-delivers the owned once-only products, then reports the end.
    virtual void Restore() = 0;
    // A test store that takes no payment: every screen and price it shows says so.
    virtual bool IsSandbox() const { return false; }
    // The test store behind this connection, whose dialog the game shows; null for every other store. A store
    // that wraps the test store answers the one it wraps.
    virtual SandboxStore* Sandbox() { return nullptr; }

    // The service the game uses: the one set last, else the settings' choice ("services.store": "none", the
    // default, or "sandbox", whose ledger lives in the data folder).
    static Store& Current();
    static void SetCurrent(std::shared_ptr<Store> service);
    static std::shared_ptr<Store> FromSettings(const std::filesystem::path& dataFolder);
};

// This build sells nothing: never initialised, every purchase refused.
class NoStore final : public Store {
public:
    void Initialize(std::vector<StoreProductRequest> products, std::shared_ptr<StoreListener> listener) override;
    bool IsStarted() const override { return _started; }
    bool IsInitialized() const override { return false; }
    bool Purchase(const std::string& /*storeId*/) override { return false; }
    bool Finish(const std::string& /*transactionId*/) override { return false; }
    void Restore() override;

private:
    bool _started = false;
    std::shared_ptr<StoreListener> _listener;
};

}  // namespace platform
