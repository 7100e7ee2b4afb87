/*
 * Reads nodes and watches them over HTTP, with the transfers and the watch list handled on one
 * worker thread. A read is posted as a job, becomes a transfer that gathers the reply, and
 * completes in Finish. A watch is handed over the same way; Turn opens its connection when due,
 * its bytes go through the ChangeStream to Deliver, and Finish sets the time of the next attempt.
 * Callers share with the worker only the address, the handlers and a counter, the first two each
 * under their own mutex. A handler must be registered before its watch is posted and erased before
 * the watch is dropped.
 */
#include "platform/database/RestRealtimeDatabase.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "platform/database/ChangeStream.h"
#include "platform/database/JsonTree.h"
#include "platform/http/CurlWorker.h"

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

std::string LastSegment(std::string_view path) {
    auto segments = ChangeStream::Segments(path);
    return segments.empty() ? std::string() : std::move(segments.back());
}

// <url>/<escaped segments>.json; the root is <url>/.json.
std::string NodeUrl(std::string base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string url = std::move(base);
    url += '/';
    bool first = true;
    for (const std::string& segment : ChangeStream::Segments(path)) {
        if (!first) url += '/';
        first = false;
        // Each segment is escaped by itself, so the slashes between segments remain separators
        // while special characters inside a key do not alter the URL.
        char* escaped = curl_easy_escape(nullptr, segment.data(), static_cast<int>(segment.size()));
        if (escaped) {
            url += escaped;
            curl_free(escaped);
        }
    }
    url += ".json";
    return url;
}

}  // namespace

RestOptions RestOptions::FromSettings() {
    RestOptions options;
    options.url = engine::Settings::GetString("services.realtimeDatabaseUrl");
    // At least 1, because libcurl takes a timeout of 0 as its own default or as no limit at all.
    options.connectTimeoutMs = std::max(1, engine::Settings::GetInt("services.realtimeDatabaseConnectTimeoutMs", 3000));
    options.readTimeoutMs = std::max(1, engine::Settings::GetInt("services.realtimeDatabaseReadTimeoutMs", 8000));
    options.streamIdleSeconds = std::max(1, engine::Settings::GetInt("services.realtimeDatabaseStreamIdleSeconds", 90));
    // The floor of 0.05 seconds leaves 50 ms between attempts, so a setting of 0 or less cannot
    // make the watches reconnect in a tight loop.
    options.retrySeconds = std::max(0.05, engine::Settings::GetDouble("services.realtimeDatabaseRetrySeconds", 5));
    return options;
}

struct RestRealtimeDatabase::Impl {
    struct Watch;

    // One libcurl transfer: a read or one connection of a watch.
    struct Transfer {
        // libcurl keeps plain pointers to this object and its error buffer, so it must stay at one
        // address until the handle is done with; the map therefore holds it through a unique_ptr.
        Impl* impl = nullptr;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        char errorText[CURL_ERROR_SIZE] = {};
        // Tells a reply cut off by OnReadBytes apart from other failed transfers.
        bool overflow = false;
        // A read.
        std::string path;
        std::string body;
        ReadCallback onComplete;
        // A watch.
        Watch* watch = nullptr;
        bool statusChecked = false;

        ~Transfer() {
            if (headers) curl_slist_free_all(headers);
            if (easy) curl_easy_cleanup(easy);
        }
    };

    struct Watch {
        int id = 0;
        std::string path;
        std::unique_ptr<ChangeStream> stream;  // the kept copy of the node and the parser of its events
        // Null while no connection is open; Turn opens only watches without one. Finish and Drop
        // clear it before the transfer is freed.
        Transfer* transfer = nullptr;
        SteadyClock::time_point nextConnect;
        bool connected = false;
    };

    explicit Impl(RestOptions o) : options(std::move(o)), url(options.url) {
        worker.SetTurn([this] { return Turn(); });
    }

    ~Impl() {
        // Ends the reads under way (and runs the ones still queued, which then end as well) on the worker.
        worker.Stop();
        // The transfers hold plain pointers to watches, so they go first.
        transfers.clear();
        watches.clear();
    }

    void Deliver(int id, ChildEvent event) {
        // Held through the handler call: an Unsubscribe on another thread blocks here until the
        // handler returns, and one made first leaves nothing to find.
        std::lock_guard lock(handlersMutex);
        const auto it = handlers.find(id);
        if (it == handlers.end()) return;
        const ChildCallback handler = it->second;  // survives an Unsubscribe from inside the handler
        handler(std::move(event));
    }

    // ---- the worker

    // Opens the watches that are due; answers how long the worker may wait for the next one.
    long Turn() {
        {
            std::lock_guard lock(mutex);
            // A copy for the worker, so StartWatch needs no lock. A new address reaches a watch
            // the next time it connects.
            currentUrl = url;
        }
        const auto now = SteadyClock::now();
        long waitMs = 1000;
        for (auto& [id, watch] : watches) {
            if (watch->transfer || watch->stream->Ended()) continue;
            if (now >= watch->nextConnect) StartWatch(*watch);
            // StartWatch has moved nextConnect on, so this is the wait for the attempt after it.
            // The shortest wait wins: watches due in 5000 and 250 ms give 250, and with none due
            // sooner the worker waits 1000.
            const auto due = std::chrono::duration_cast<std::chrono::milliseconds>(watch->nextConnect - now).count();
            waitMs = std::clamp<long>(static_cast<long>(due), 0, waitMs);
        }
        return waitMs;
    }

    void AddWatch(std::unique_ptr<Watch> watch) {
        const int id = watch->id;
        watches[id] = std::move(watch);
    }

    void DropWatch(int id) {
        const auto it = watches.find(id);
        if (it == watches.end()) return;
        // The transfer points to the watch, so it has to go before the watch is erased.
        if (Transfer* transfer = it->second->transfer) Drop(transfer);
        watches.erase(it);
    }

    Transfer* NewTransfer(const std::string& nodeUrl) {
        auto transfer = std::make_unique<Transfer>();
        transfer->impl = this;
        transfer->easy = curl_easy_init();
        if (!transfer->easy) return nullptr;
        CURL* easy = transfer->easy;
        // libcurl copies the URL string, so a temporary will do.
        curl_easy_setopt(easy, CURLOPT_URL, nodeUrl.c_str());
        CurlWorker::CommonOptions(easy, transfer->errorText, "http,https");
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        Transfer* raw = transfer.get();
        transfers[easy] = std::move(transfer);
        return raw;
    }

    // Runs on the worker. Each way out completes the read, either here or later through Finish.
    void StartRead(const std::string& address, std::string path, ReadCallback onComplete) {
        if (worker.Stopping()) return onComplete(ReadResult::Failed("client closed"));
        Transfer* transfer = NewTransfer(NodeUrl(address, path));
        if (!transfer) return onComplete(ReadResult::Failed("cannot start a transfer"));
        transfer->path = std::move(path);
        transfer->onComplete = std::move(onComplete);
        transfer->headers = curl_slist_append(nullptr, "Accept: application/json");
        // libcurl does not copy the header list; the transfer keeps it until its own end.
        curl_easy_setopt(transfer->easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_easy_setopt(transfer->easy, CURLOPT_TIMEOUT_MS, options.readTimeoutMs);
        curl_easy_setopt(transfer->easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(transfer->easy, CURLOPT_WRITEFUNCTION, &Impl::OnReadBytes);
        curl_easy_setopt(transfer->easy, CURLOPT_WRITEDATA, transfer);
        worker.Add(transfer->easy, [this](CURL* easy, CURLcode result) { Finish(easy, result); });
    }

    void StartWatch(Watch& watch) {
        // Drops what was left of an event by the last connection, which would otherwise be joined
        // to the first bytes of the new one.
        watch.stream->Reconnecting();
        // Set before the early returns, so a missing address or a handle that cannot be made is
        // tried again after the retry time and not on each turn.
        watch.nextConnect =
            SteadyClock::now() + std::chrono::milliseconds(static_cast<long>(options.retrySeconds * 1000));
        if (currentUrl.empty()) return;
        Transfer* transfer = NewTransfer(NodeUrl(currentUrl, watch.path));
        if (!transfer) return;
        transfer->watch = &watch;
        watch.transfer = transfer;
        transfer->headers = curl_slist_append(nullptr, "Accept: text/event-stream");
        curl_easy_setopt(transfer->easy, CURLOPT_HTTPHEADER, transfer->headers);
        // A stream has no total time limit, as it is meant to stay open. Instead it ends when less
        // than 1 byte a second arrives for streamIdleSeconds, and is then opened again.
        curl_easy_setopt(transfer->easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(transfer->easy, CURLOPT_LOW_SPEED_TIME, options.streamIdleSeconds);
        curl_easy_setopt(transfer->easy, CURLOPT_WRITEFUNCTION, &Impl::OnWatchBytes);
        curl_easy_setopt(transfer->easy, CURLOPT_WRITEDATA, transfer);
        worker.Add(transfer->easy, [this](CURL* easy, CURLcode result) { Finish(easy, result); });
    }

    // Ends a transfer without completing it (a watch that was unsubscribed).
    void Drop(Transfer* transfer) {
        // The counter goes down only if this connection had been counted, as in Finish, so each
        // connection is taken off once.
        if (transfer->watch) {
            if (transfer->watch->connected) --connectedWatches;
            transfer->watch->connected = false;
            transfer->watch->transfer = nullptr;
        }
        // The worker must let go of the handle before erasing the transfer cleans it up.
        worker.Remove(transfer->easy);
        transfers.erase(transfer->easy);
    }

    void Finish(CURL* easy, CURLcode result) {
        const auto it = transfers.find(easy);
        if (it == transfers.end()) return;
        // Taken out of the map but kept alive to the end of this function, since ReadOutcome still
        // needs the handle, the body and the error text.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        transfers.erase(it);
        if (Watch* watch = transfer->watch) {
            if (watch->connected) --connectedWatches;
            watch->connected = false;
            watch->transfer = nullptr;
            // Counted from the end of the connection, replacing the time StartWatch set. A stream
            // that has ended for good is passed over by Turn whatever this says.
            watch->nextConnect =
                SteadyClock::now() + std::chrono::milliseconds(static_cast<long>(options.retrySeconds * 1000));
            return;
        }
        if (result == CURLE_ABORTED_BY_CALLBACK && worker.Stopping()) {
            return transfer->onComplete(ReadResult::Failed("client closed"));
        }
        transfer->onComplete(ReadOutcome(*transfer, result));
    }

    static ReadResult ReadOutcome(Transfer& transfer, CURLcode result) {
        if (result != CURLE_OK) {
            if (transfer.overflow) return ReadResult::Failed("the reply is too large");
            // The error buffer has the more exact message, but libcurl may leave it empty.
            return ReadResult::Failed(transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result));
        }
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        // An HTTP error is still CURLE_OK to libcurl, so the status is looked at separately.
        if (status != 200) return ReadResult::Failed("HTTP " + std::to_string(status));
        auto value = json_tree::Parse(transfer.body);
        if (!value) return ReadResult::Failed("the reply is not JSON");
        ReadResult outcome;
        outcome.snapshot = SnapshotAccess::Make(LastSegment(transfer.path), std::move(*value));
        return outcome;
    }

    static size_t OnReadBytes(char* bytes, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // A body of exactly the limit is accepted: with a limit of 100 and 90 bytes held, 10 more
        // are taken and 11 are not. Returning fewer bytes than were offered makes libcurl end the
        // transfer.
        if (transfer->body.size() + n > transfer->impl->options.maxReplyBytes) {
            transfer->overflow = true;
            return 0;
        }
        transfer->body.append(bytes, n);
        return n;
    }

    static size_t OnWatchBytes(char* bytes, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        Impl& impl = *transfer->impl;
        Watch& watch = *transfer->watch;
        const size_t n = size * count;
        // The status is known by the time body bytes arrive, so it is checked once, at the first
        // of them. Anything but 200 ends the connection before its body can reach the parser, and
        // Finish arranges a retry.
        if (!transfer->statusChecked) {
            transfer->statusChecked = true;
            long status = 0;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            if (status != 200) return 0;
            watch.connected = true;
            ++impl.connectedWatches;
        }
        const bool go = watch.stream->Feed(std::string_view(bytes, n),
                                           [&](ChildEvent event) { impl.Deliver(watch.id, std::move(event)); });
        // Ends the connection when the stream asks for it; whether it is opened again depends on
        // Ended.
        return go ? n : 0;
    }

    RestOptions options;

    std::mutex mutex;  // guards what other threads hand to the worker
    std::string url;
    int nextSubscription = 0;

    // Held while a watch's callback runs, so Unsubscribe can wait it out.
    std::recursive_mutex handlersMutex;
    // By subscription id. An entry can be gone while its watch still waits to be dropped; Deliver
    // then discards the events.
    std::map<int, ChildCallback> handlers;

    // Changed on the worker and read from other threads, hence atomic.
    std::atomic<int> connectedWatches{0};

    // The worker's own.
    std::string currentUrl;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
    std::map<int, std::unique_ptr<Watch>> watches;

    // Last: it stops (and so stops touching the members above) before they go.
    CurlWorker worker;
};

RestRealtimeDatabase::RestRealtimeDatabase(RestOptions options) : _impl(std::make_unique<Impl>(std::move(options))) {}

RestRealtimeDatabase::~RestRealtimeDatabase() = default;

void RestRealtimeDatabase::SetDatabaseUrl(std::string url) {
    {
        std::lock_guard lock(_impl->mutex);
        _impl->url = std::move(url);
    }
    _impl->worker.Wake();
}

// What can fail at once does so on the caller's thread, before this returns. The address is copied
// at the call, so a later SetDatabaseUrl does not redirect a read already asked for.
void RestRealtimeDatabase::GetValueAsync(std::string path, ReadCallback onComplete) {
    if (!onComplete) return;
    std::string address;
    {
        std::lock_guard lock(_impl->mutex);
        address = _impl->url;
    }
    if (!_impl->worker.Ready()) return onComplete(ReadResult::Failed("the HTTP client could not start"));
    if (address.empty()) return onComplete(ReadResult::Failed("no database address is set"));
    // The job owns the callback until the worker takes it; a refused job completes here.
    auto pending = std::make_shared<ReadCallback>(std::move(onComplete));
    Impl* impl = _impl.get();
    const bool posted = impl->worker.Post(
        [impl, address, path, pending]() mutable { impl->StartRead(address, std::move(path), std::move(*pending)); });
    if (!posted) (*pending)(ReadResult::Failed("client closed"));
}

int RestRealtimeDatabase::SubscribeChildChanged(std::string path, ChildCallback onChanged) {
    int id = 0;
    {
        std::lock_guard lock(_impl->mutex);
        id = ++_impl->nextSubscription;
    }
    {
        std::lock_guard lock(_impl->handlersMutex);
        // In place before the watch is posted, so the first event finds its handler.
        _impl->handlers[id] = std::move(onChanged);
    }
    // The shared_ptr around the unique_ptr makes the job copyable while the watch still has a
    // single owner, which AddWatch takes over.
    auto watch = std::make_shared<std::unique_ptr<Impl::Watch>>(std::make_unique<Impl::Watch>());
    (*watch)->id = id;
    (*watch)->stream = std::make_unique<ChangeStream>(path, _impl->options.maxReplyBytes);
    (*watch)->path = std::move(path);
    (*watch)->nextConnect = SteadyClock::now();
    Impl* impl = _impl.get();
    impl->worker.Post([impl, watch] { impl->AddWatch(std::move(*watch)); });
    return id;
}

void RestRealtimeDatabase::Unsubscribe(int subscription) {
    {
        std::lock_guard lock(_impl->handlersMutex);
        // Erased first: once this lock is released no handler for the id can start, even though
        // the connection lives on until the worker runs DropWatch. An unknown id does nothing in
        // either step.
        _impl->handlers.erase(subscription);
    }
    Impl* impl = _impl.get();
    impl->worker.Post([impl, subscription] { impl->DropWatch(subscription); });
}

// Counts watches whose present connection has answered 200 and sent its first bytes, not those
// merely subscribed or still connecting.
int RestRealtimeDatabase::ConnectedWatches() const {
    return _impl->connectedWatches.load();
}

}  // namespace platform
