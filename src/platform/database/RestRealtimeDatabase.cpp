#include "platform/database/RestRealtimeDatabase.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "platform/database/ChangeStream.h"
#include "platform/database/JsonTree.h"

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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
    options.connectTimeoutMs = std::max(1, engine::Settings::GetInt("services.realtimeDatabaseConnectTimeoutMs", 3000));
    options.readTimeoutMs = std::max(1, engine::Settings::GetInt("services.realtimeDatabaseReadTimeoutMs", 8000));
    options.streamIdleSeconds = std::max(1, engine::Settings::GetInt("services.realtimeDatabaseStreamIdleSeconds", 90));
    options.retrySeconds = std::max(0.05, engine::Settings::GetDouble("services.realtimeDatabaseRetrySeconds", 5));
    return options;
}

struct RestRealtimeDatabase::Impl {
    struct Watch;

    // One libcurl transfer: a read or one connection of a watch.
    struct Transfer {
        Impl* impl = nullptr;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        char errorText[CURL_ERROR_SIZE] = {};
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
        Transfer* transfer = nullptr;
        SteadyClock::time_point nextConnect;
        bool connected = false;
    };

    explicit Impl(RestOptions o) : options(std::move(o)), url(options.url) {
        GlobalInit();
        multi = curl_multi_init();
    }

    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        if (multi) curl_multi_wakeup(multi);
        if (worker.joinable()) worker.join();
        for (auto& pending : newReads) pending.second(ReadResult::Failed("client closed"));
        newReads.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    // ---- any thread

    void EnsureWorker() {
        if (!started && multi) {
            started = true;
            worker = std::thread([this] { Run(); });
        }
    }

    void Wake() {
        if (multi) curl_multi_wakeup(multi);
    }

    void Deliver(int id, ChildEvent event) {
        std::lock_guard lock(handlersMutex);
        const auto it = handlers.find(id);
        if (it == handlers.end()) return;
        const ChildCallback handler = it->second;  // survives an Unsubscribe from inside the handler
        handler(std::move(event));
    }

    // ---- the worker

    void Run() {
        while (TakeNew()) {
            const auto now = SteadyClock::now();
            for (auto& [id, watch] : watches) {
                if (!watch->transfer && !watch->stream->Ended() && now >= watch->nextConnect) StartWatch(*watch);
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
            }
            long waitMs = 1000;
            const auto after = SteadyClock::now();
            for (auto& [id, watch] : watches) {
                if (watch->transfer || watch->stream->Ended()) continue;
                const auto due =
                    std::chrono::duration_cast<std::chrono::milliseconds>(watch->nextConnect - after).count();
                waitMs = std::clamp<long>(static_cast<long>(due), 0, waitMs);
            }
            curl_multi_poll(multi, nullptr, 0, static_cast<int>(waitMs), nullptr);
        }
        // Stopping: every transfer goes; reads report that they did not complete.
        for (auto& [easy, transfer] : transfers) {
            curl_multi_remove_handle(multi, easy);
            if (transfer->onComplete) transfer->onComplete(ReadResult::Failed("client closed"));
        }
        transfers.clear();
        watches.clear();
    }

    // Moves the work handed over by other threads to the worker; false once the client is stopping.
    bool TakeNew() {
        std::vector<std::pair<std::string, ReadCallback>> reads;
        std::vector<std::unique_ptr<Watch>> added;
        std::vector<int> removed;
        std::string address;
        {
            std::lock_guard lock(mutex);
            if (stopping) return false;
            reads.swap(newReads);
            added.swap(newWatches);
            removed.swap(droppedWatches);
            address = url;
        }
        for (auto& watch : added) watches[watch->id] = std::move(watch);
        for (int id : removed) {
            const auto it = watches.find(id);
            if (it == watches.end()) continue;
            if (Transfer* transfer = it->second->transfer) Drop(transfer);
            watches.erase(it);
        }
        for (auto& [path, onComplete] : reads) StartRead(address, std::move(path), std::move(onComplete));
        currentUrl = std::move(address);
        return true;
    }

    Transfer* NewTransfer(const std::string& nodeUrl) {
        auto transfer = std::make_unique<Transfer>();
        transfer->impl = this;
        transfer->easy = curl_easy_init();
        if (!transfer->easy) return nullptr;
        CURL* easy = transfer->easy;
        curl_easy_setopt(easy, CURLOPT_URL, nodeUrl.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        Transfer* raw = transfer.get();
        transfers[easy] = std::move(transfer);
        return raw;
    }

    void StartRead(const std::string& address, std::string path, ReadCallback onComplete) {
        Transfer* transfer = NewTransfer(NodeUrl(address, path));
        if (!transfer) return onComplete(ReadResult::Failed("cannot start a transfer"));
        transfer->path = std::move(path);
        transfer->onComplete = std::move(onComplete);
        transfer->headers = curl_slist_append(nullptr, "Accept: application/json");
        curl_easy_setopt(transfer->easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_easy_setopt(transfer->easy, CURLOPT_TIMEOUT_MS, options.readTimeoutMs);
        curl_easy_setopt(transfer->easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(transfer->easy, CURLOPT_WRITEFUNCTION, &Impl::OnReadBytes);
        curl_easy_setopt(transfer->easy, CURLOPT_WRITEDATA, transfer);
        curl_multi_add_handle(multi, transfer->easy);
    }

    void StartWatch(Watch& watch) {
        watch.stream->Reconnecting();
        watch.nextConnect =
            SteadyClock::now() + std::chrono::milliseconds(static_cast<long>(options.retrySeconds * 1000));
        if (currentUrl.empty()) return;
        Transfer* transfer = NewTransfer(NodeUrl(currentUrl, watch.path));
        if (!transfer) return;
        transfer->watch = &watch;
        watch.transfer = transfer;
        transfer->headers = curl_slist_append(nullptr, "Accept: text/event-stream");
        curl_easy_setopt(transfer->easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_easy_setopt(transfer->easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(transfer->easy, CURLOPT_LOW_SPEED_TIME, options.streamIdleSeconds);
        curl_easy_setopt(transfer->easy, CURLOPT_WRITEFUNCTION, &Impl::OnWatchBytes);
        curl_easy_setopt(transfer->easy, CURLOPT_WRITEDATA, transfer);
        curl_multi_add_handle(multi, transfer->easy);
    }

    // Ends a transfer without completing it (a watch that was unsubscribed).
    void Drop(Transfer* transfer) {
        if (transfer->watch) {
            if (transfer->watch->connected) --connectedWatches;
            transfer->watch->connected = false;
            transfer->watch->transfer = nullptr;
        }
        curl_multi_remove_handle(multi, transfer->easy);
        transfers.erase(transfer->easy);
    }

    void Finish(CURL* easy, CURLcode result) {
        const auto it = transfers.find(easy);
        if (it == transfers.end()) return;
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        transfers.erase(it);
        curl_multi_remove_handle(multi, easy);
        if (Watch* watch = transfer->watch) {
            if (watch->connected) --connectedWatches;
            watch->connected = false;
            watch->transfer = nullptr;
            watch->nextConnect =
                SteadyClock::now() + std::chrono::milliseconds(static_cast<long>(options.retrySeconds * 1000));
            return;
        }
        transfer->onComplete(ReadOutcome(*transfer, result));
    }

    static ReadResult ReadOutcome(Transfer& transfer, CURLcode result) {
        if (result != CURLE_OK) {
            if (transfer.overflow) return ReadResult::Failed("the reply is too large");
            return ReadResult::Failed(transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result));
        }
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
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
        return go ? n : 0;
    }

    RestOptions options;
    CURLM* multi = nullptr;

    std::mutex mutex;  // guards what other threads hand to the worker
    std::string url;
    std::vector<std::pair<std::string, ReadCallback>> newReads;
    std::vector<std::unique_ptr<Watch>> newWatches;
    std::vector<int> droppedWatches;
    bool stopping = false;
    bool started = false;
    int nextSubscription = 0;
    std::thread worker;

    // Held while a watch's callback runs, so Unsubscribe can wait it out.
    std::recursive_mutex handlersMutex;
    std::map<int, ChildCallback> handlers;

    std::atomic<int> connectedWatches{0};

    // The worker's own.
    std::string currentUrl;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
    std::map<int, std::unique_ptr<Watch>> watches;
};

RestRealtimeDatabase::RestRealtimeDatabase(RestOptions options) : _impl(std::make_unique<Impl>(std::move(options))) {}

RestRealtimeDatabase::~RestRealtimeDatabase() = default;

void RestRealtimeDatabase::SetDatabaseUrl(std::string url) {
    {
        std::lock_guard lock(_impl->mutex);
        _impl->url = std::move(url);
    }
    _impl->Wake();
}

void RestRealtimeDatabase::GetValueAsync(std::string path, ReadCallback onComplete) {
    if (!onComplete) return;
    std::string refusal;
    {
        std::lock_guard lock(_impl->mutex);
        if (!_impl->multi) {
            refusal = "the HTTP client could not start";
        } else if (_impl->url.empty()) {
            refusal = "no database address is set";
        } else {
            _impl->newReads.emplace_back(std::move(path), std::move(onComplete));
            _impl->EnsureWorker();
        }
    }
    // Not under the lock: a callback may be anything quick, including a post to another lock.
    if (!refusal.empty()) return onComplete(ReadResult::Failed(std::move(refusal)));
    _impl->Wake();
}

int RestRealtimeDatabase::SubscribeChildChanged(std::string path, ChildCallback onChanged) {
    int id = 0;
    {
        std::lock_guard lock(_impl->mutex);
        id = ++_impl->nextSubscription;
    }
    {
        std::lock_guard lock(_impl->handlersMutex);
        _impl->handlers[id] = std::move(onChanged);
    }
    {
        std::lock_guard lock(_impl->mutex);
        auto watch = std::make_unique<Impl::Watch>();
        watch->id = id;
        watch->stream = std::make_unique<ChangeStream>(path, _impl->options.maxReplyBytes);
        watch->path = std::move(path);
        watch->nextConnect = SteadyClock::now();
        _impl->newWatches.push_back(std::move(watch));
        _impl->EnsureWorker();
    }
    _impl->Wake();
    return id;
}

void RestRealtimeDatabase::Unsubscribe(int subscription) {
    {
        std::lock_guard lock(_impl->handlersMutex);
        _impl->handlers.erase(subscription);
    }
    {
        std::lock_guard lock(_impl->mutex);
        _impl->droppedWatches.push_back(subscription);
    }
    _impl->Wake();
}

int RestRealtimeDatabase::ConnectedWatches() const {
    return _impl->connectedWatches.load();
}

}  // namespace platform
