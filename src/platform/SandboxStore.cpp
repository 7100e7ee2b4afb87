/*
 * Simulates an app store for purchases and keeps its transactions in a JSON ledger on disk. A
 * purchase opens one request, and the answer to it either ends it or records an entry that is
 * saved first and delivered to the listener afterwards. Entries go from pending to completed to
 * finished; finishing a consumable removes its entry instead. The in-memory ledger is the shared
 * state, and changes to it are written out as a whole file. Initialize has to run before Purchase
 * or Restore can succeed, since it loads the products and the ledger.
 */
#include "platform/SandboxStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/system/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// A ledger that grew past this, or a text longer than this, did not come from this store.
constexpr size_t kMaxEntries = 4096;
constexpr size_t kMaxText = 256;

// These words are the on-disk form of the state and must match StateOf, or saved entries would be
// rejected on the next load.
const char* StateName(SandboxStore::Entry::State state) {
    switch (state) {
        case SandboxStore::Entry::State::Pending:
            return "pending";
        case SandboxStore::Entry::State::Completed:
            return "completed";
        case SandboxStore::Entry::State::Finished:
            return "finished";
    }
    // Reached only by a value outside the enum.
    return "completed";
}

std::optional<SandboxStore::Entry::State> StateOf(const std::string& name) {
    if (name == "pending") return SandboxStore::Entry::State::Pending;
    if (name == "completed") return SandboxStore::Entry::State::Completed;
    if (name == "finished") return SandboxStore::Entry::State::Finished;
    return std::nullopt;
}

// True only for a string of 1 to kMaxText bytes. The text is assigned before its length is
// checked, so a caller that needs a valid value must look at the result.
bool ReadText(const nlohmann::json& object, const char* key, std::string& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return !out.empty() && out.size() <= kMaxText;
}

std::optional<SandboxStore::Entry> ReadEntry(const nlohmann::json& item) {
    if (!item.is_object()) return std::nullopt;
    SandboxStore::Entry entry;
    std::string state;
    if (!ReadText(item, "transaction", entry.transactionId) || !ReadText(item, "product", entry.productId) ||
        !ReadText(item, "store", entry.storeId) || !ReadText(item, "state", state))
        return std::nullopt;
    const auto parsed = StateOf(state);
    if (!parsed) return std::nullopt;
    entry.state = *parsed;
    // The price is optional: the result is ignored, so an entry without one still loads, whereas
    // any other missing field rejects the entry.
    ReadText(item, "price", entry.price);
    const auto consumable = item.find("consumable");
    if (consumable == item.end() || !consumable->is_boolean()) return std::nullopt;
    entry.consumable = consumable->get<bool>();
    return entry;
}

// The first free "<file>.corrupt[.N]".
fs::path FreeAsideName(const fs::path& file) {
    // With an error code, exists reports false instead of throwing, which also ends the loop. If
    // "a.json.corrupt" is taken, the next names tried are "a.json.corrupt.1" and
    // "a.json.corrupt.2".
    std::error_code ec;
    fs::path target = file.string() + ".corrupt";
    for (int n = 1; fs::exists(target, ec); ++n) target = file.string() + ".corrupt." + std::to_string(n);
    return target;
}

// Writes the whole text to a side file, syncs it and moves it over the ledger, so a kill leaves the old ledger or
// the new one, never half of one.
bool WriteDurably(const fs::path& file, const std::string& text) {
    // The side file sits in the ledger's own folder, so the rename stays within one directory and
    // can replace the ledger in one step.
    const fs::path temp = file.string() + ".tmp";
    // O_TRUNC clears a side file left behind by an earlier kill; mode 0600 gives access to the
    // owner alone.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t written = 0;
    while (written < text.size()) {
        // write may take only part of the text, so each round continues after the bytes already
        // written. An error leaves the count short, which makes the check below fail.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or the ledger's name could point to content
    // that was never stored.
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    std::error_code ec;
    if (ok) fs::rename(temp, file, ec);
    if (!ok || ec) {
        fs::remove(temp, ec);
        return false;
    }
    // The rename itself is durable once the folder is synced.
    const int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Two decimals without a currency sign: 4.989 gives "4.99". Negative and non-finite amounts become
// "0.00", and the cap of 1e9 keeps the text at 13 characters, well inside the buffer.
std::string DollarText(double usd) {
    if (!std::isfinite(usd) || usd < 0) usd = 0;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::min(usd, 1e9));
    return buffer;
}

}  // namespace

SandboxStore::SandboxStore(fs::path ledgerFile) : _ledgerFile(std::move(ledgerFile)) {
    // The serial is not stored in the ledger, so a random prefix for each store object keeps new
    // ids apart from those of earlier runs, including ids of consumables already erased. Two draws
    // fill the 64-bit seed.
    std::random_device device;
    std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
    std::ostringstream prefix;
    prefix << "sandbox-" << std::hex << random() << "-";
    _idPrefix = prefix.str();
}

// Only the first call has an effect. The ledger is loaded before the product list is built because
// ownership is read from it, and _initialized is set before the listener is called, so the
// listener can already start a purchase from its callback.
void SandboxStore::Initialize(std::vector<StoreProductRequest> products, std::shared_ptr<StoreListener> listener) {
    if (_started) return;
    _started = true;
    _products = std::move(products);
    _listener = std::move(listener);
    LoadLedger();
    _initialized = true;
    if (!_listener) return;
    std::vector<StoreProduct> list;
    list.reserve(_products.size());
    for (const StoreProductRequest& request : _products) {
        // A pending purchase does not count as owned; a completed one does, even before it is
        // finished.
        const bool owned = std::any_of(_ledger.begin(), _ledger.end(), [&](const Entry& e) {
            return e.storeId == request.storeId && e.state != Entry::State::Pending;
        });
        list.push_back({request.productId, request.storeId, DollarText(request.listPriceUsd),
                        PriceText(request.listPriceUsd), "USD", !request.consumable && owned});
    }
    _listener->OnStoreInitialized(list);
    // What was completed and not finished before is delivered again, as a real store does after a restart.
    const std::vector<Entry> ledger = _ledger;
    // The loop runs over a copy because the listener may call Finish during delivery, which can
    // erase from _ledger.
    for (const Entry& entry : ledger)
        if (entry.state == Entry::State::Completed) Deliver(entry, false, false);
}

// Puts the amount in place of the first "{0}", whose length is the 3: "{0} each" with 4.99 gives
// "$4.99 each". A format without the placeholder is returned unchanged.
std::string SandboxStore::PriceText(double usd) const {
    std::string text = _priceFormat;
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, "$" + DollarText(usd));
    return text;
}

// The pointer refers into _products, so it holds only while that vector is unchanged. Null means
// the id is unknown.
const StoreProductRequest* SandboxStore::FindByStoreId(const std::string& storeId) const {
    for (const StoreProductRequest& request : _products)
        if (request.storeId == storeId) return &request;
    return nullptr;
}

// True means only that a request is now open; its outcome follows from Answer. One request can be
// open at a time, and a refused call does not reach the listener.
bool SandboxStore::Purchase(const std::string& storeId) {
    if (!_initialized || _request) return false;
    const StoreProductRequest* product = FindByStoreId(storeId);
    if (!product) return false;
    _request = SandboxPurchaseRequest{product->productId, product->storeId, PriceText(product->listPriceUsd)};
    if (_showDialog) _showDialog(*_request);
    return true;
}

bool SandboxStore::Answer(SandboxAnswer answer) {
    if (!_request) return false;
    // Copied and cleared before any callback, so the listener can start another purchase while it
    // handles this one.
    const SandboxPurchaseRequest request = *_request;
    _request.reset();
    const StoreProductRequest* product = FindByStoreId(request.storeId);
    auto ended = [&](StorePurchaseOutcome outcome) {
        if (_listener) _listener->OnPurchaseEnded(request.productId, outcome);
        return true;
    };
    if (!product || answer == SandboxAnswer::Cancel) return ended(StorePurchaseOutcome::Cancelled);
    if (answer == SandboxAnswer::Fail) return ended(StorePurchaseOutcome::Failed);
    Entry entry{
        NewTransactionId(),  product->productId,
        product->storeId,    DollarText(product->listPriceUsd),
        product->consumable, answer == SandboxAnswer::LeavePending ? Entry::State::Pending : Entry::State::Completed};
    // Saving comes before delivery, so the game is not given a purchase that a restart would
    // forget.
    _ledger.push_back(entry);
    // A purchase the ledger cannot keep would be lost by the next kill: the store fails it instead.
    if (!SaveLedger()) {
        _ledger.pop_back();
        return ended(StorePurchaseOutcome::Failed);
    }
    // Delivery waits until SettlePending completes the entry.
    if (entry.state == Entry::State::Pending) return ended(StorePurchaseOutcome::Pending);
    Deliver(entry, true, false);
    return true;
}

// Completes the pending entries together, with one save ahead of the deliveries. The settled
// copies keep the loop valid if the listener finishes a purchase during delivery.
int SandboxStore::SettlePending() {
    std::vector<Entry> settled;
    for (Entry& entry : _ledger) {
        if (entry.state != Entry::State::Pending) continue;
        entry.state = Entry::State::Completed;
        settled.push_back(entry);
    }
    if (settled.empty() || !SaveLedger()) return 0;
    for (const Entry& entry : settled) Deliver(entry, false, false);
    return static_cast<int>(settled.size());
}

// Repeating the call for a once-only product returns true again, but for a consumable it returns
// false, as its entry no longer exists.
bool SandboxStore::Finish(const std::string& transactionId) {
    const auto it =
        std::find_if(_ledger.begin(), _ledger.end(), [&](const Entry& e) { return e.transactionId == transactionId; });
    if (it == _ledger.end() || it->state == Entry::State::Pending) return false;
    if (it->state == Entry::State::Finished) return true;
    // Copied because erase invalidates the iterator, and the entry may have to be put back.
    const Entry before = *it;
    // A finished consumable is gone from the store; a once-only product stays owned, for restore.
    if (it->consumable)
        _ledger.erase(it);
    else
        it->state = Entry::State::Finished;
    if (SaveLedger()) return true;
    // Not durable: keep it unfinished, so that the next start delivers it again (the game knows it is granted).
    const auto again =
        std::find_if(_ledger.begin(), _ledger.end(), [&](const Entry& e) { return e.transactionId == transactionId; });
    // An erased consumable is not found and is appended again, possibly at another position; a
    // once-only product gets its old state back.
    if (again != _ledger.end())
        *again = before;
    else
        _ledger.push_back(before);
    return false;
}

// Completed entries are left out, since Initialize delivers those again. The listener is told of
// the end even when there was nothing to restore.
void SandboxStore::Restore() {
    if (!_initialized) {
        if (_listener) _listener->OnRestoreFinished(false);
        return;
    }
    const std::vector<Entry> ledger = _ledger;
    for (const Entry& entry : ledger)
        if (!entry.consumable && entry.state == Entry::State::Finished) Deliver(entry, false, true);
    if (_listener) _listener->OnRestoreFinished(true);
}

void SandboxStore::Deliver(const Entry& entry, bool playerStarted, bool restored) {
    if (!_listener) return;
    _listener->OnPurchaseDelivered(
        {entry.productId, entry.storeId, entry.transactionId, entry.price, "USD", playerStarted, restored});
}

// The serial advances on each try, so an id already in the ledger is passed over.
std::string SandboxStore::NewTransactionId() {
    for (;;) {
        std::string id = _idPrefix + std::to_string(_nextSerial++);
        const bool taken =
            std::any_of(_ledger.begin(), _ledger.end(), [&](const Entry& e) { return e.transactionId == id; });
        if (!taken) return id;
    }
}

void SandboxStore::LoadLedger() {
    _ledger.clear();
    std::error_code ec;
    // No file is the normal first start: the ledger stays empty and nothing is set aside.
    if (!fs::exists(_ledgerFile, ec)) return;
    std::ifstream in(_ledgerFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    bool whole = static_cast<bool>(in) || in.eof();
    // With exceptions turned off, malformed text gives a discarded value, which the checks below
    // treat like a wrong structure.
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    const auto entries = root.is_object() ? root.find("entries") : root.end();
    if (root.is_discarded() || !root.is_object() || entries == root.end() || !entries->is_array() ||
        entries->size() > kMaxEntries)
        whole = false;
    if (whole) {
        for (const nlohmann::json& item : *entries) {
            std::optional<Entry> entry = ReadEntry(item);
            const bool duplicate = entry && std::any_of(_ledger.begin(), _ledger.end(), [&](const Entry& e) {
                                       return e.transactionId == entry->transactionId;
                                   });
            // A bad entry does not stop the load. With three entries and the second unreadable,
            // the first and third are kept, and the file is still set aside. Of two entries with
            // the same transaction, the first stays.
            if (!entry || duplicate) {
                whole = false;
                continue;
            }
            _ledger.push_back(std::move(*entry));
        }
    }
    if (whole) return;
    // Kept aside as it was; the new ledger holds what could be read. Purchases granted from it before are known to
    // the game by their transaction, so nothing is granted twice.
    _setAside = FreeAsideName(_ledgerFile);
    // The move must come before SaveLedger, which would otherwise replace the original content. If
    // it fails, nothing is saved here and the file stays in place.
    fs::rename(_ledgerFile, _setAside, ec);
    if (ec) {
        _setAside.clear();
        engine::Log::Warning("store: the unreadable sandbox ledger could not be kept aside");
        return;
    }
    engine::Log::Warning("store: the sandbox ledger was unreadable; kept as " + _setAside.string());
    SaveLedger();
}

// Rewrites the complete ledger on each call. False means the change is in memory only, so callers
// have to deal with it.
bool SandboxStore::SaveLedger() {
    nlohmann::ordered_json root;
    root["version"] = 1;
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const Entry& entry : _ledger) {
        nlohmann::ordered_json item;
        // The keys must match those ReadEntry looks up.
        item["transaction"] = entry.transactionId;
        item["product"] = entry.productId;
        item["store"] = entry.storeId;
        item["price"] = entry.price;
        item["consumable"] = entry.consumable;
        item["state"] = StateName(entry.state);
        entries.push_back(std::move(item));
    }
    root["entries"] = std::move(entries);
    if (WriteDurably(_ledgerFile, root.dump(2))) return true;
    engine::Log::Warning("store: cannot write the sandbox ledger " + _ledgerFile.string());
    return false;
}

}  // namespace platform
