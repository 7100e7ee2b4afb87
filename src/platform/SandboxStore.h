#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Store.h"

namespace platform {

// The purchase the sandbox asks about: its dialog offers Complete, Cancel, Fail and Leave pending.
struct SandboxPurchaseRequest {
    std::string productId;
    std::string storeId;
    std::string priceText;
};

enum class SandboxAnswer { Complete, Cancel, Fail, LeavePending };

// A test store that takes no payment. Prices are the game's table dollar prices, marked as test prices; a purchase
// opens the sandbox's own dialog, whose answer completes, cancels, fails or leaves the purchase pending. What was
// completed and not yet finished is kept in a ledger file, so that the next start delivers it again; finished
// once-only products stay in it for restore. Runs on the frame thread.
class SandboxStore final : public Store {
public:
    // Where the ledger lives; "store_sandbox.json" in the data folder.
    explicit SandboxStore(std::filesystem::path ledgerFile);

    void Initialize(std::vector<StoreProductRequest> products, std::shared_ptr<StoreListener> listener) override;
    bool IsStarted() const override { return _started; }
    bool IsInitialized() const override { return _initialized; }
    bool Purchase(const std::string& storeId) override;
    bool Finish(const std::string& transactionId) override;
    void Restore() override;
    bool IsSandbox() const override { return true; }
    SandboxStore* Sandbox() override { return this; }

    // Who shows the dialog (the game's popup); it calls Answer with the player's choice. Without one the request
    // waits for Answer.
    void SetDialog(std::function<void(const SandboxPurchaseRequest&)> show) { _showDialog = std::move(show); }
    // The price text the sandbox shows for a dollar price: "$1.99" before the game gives its own test-store
    // wording, a format with {0} for the dollar price.
    void SetPriceFormat(std::string format) { _priceFormat = std::move(format); }
    std::string PriceText(double usd) const;
    const std::optional<SandboxPurchaseRequest>& OpenRequest() const { return _request; }
    // Answers the open request; false when there is none.
    bool Answer(SandboxAnswer answer);
    // Completes every purchase left pending (as a delayed payment that went through), delivering each.
    int SettlePending();

    // The ledger as it stands (tests and the developer tools read it).
    struct Entry {
        std::string transactionId;
        std::string productId;
        std::string storeId;
        std::string price;
        bool consumable = true;
        enum class State { Pending, Completed, Finished } state = State::Completed;
    };
    const std::vector<Entry>& Ledger() const { return _ledger; }
    // The file an unreadable ledger was moved to at start-up, or empty.
    const std::filesystem::path& SetAsideFile() const { return _setAside; }

private:
    void LoadLedger();
    bool SaveLedger();
    const StoreProductRequest* FindByStoreId(const std::string& storeId) const;
    std::string NewTransactionId();
    void Deliver(const Entry& entry, bool playerStarted, bool restored);

    std::filesystem::path _ledgerFile;
    std::filesystem::path _setAside;
    std::vector<Entry> _ledger;
    std::vector<StoreProductRequest> _products;
    std::shared_ptr<StoreListener> _listener;
    std::function<void(const SandboxPurchaseRequest&)> _showDialog;
    std::optional<SandboxPurchaseRequest> _request;
    std::string _priceFormat = "${0}";
    std::string _idPrefix;
    unsigned long long _nextSerial = 1;
    bool _started = false;
    bool _initialized = false;
};

}  // namespace platform
