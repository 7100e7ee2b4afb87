/*
 * Reads nodes of a JSON database over HTTP and watches nodes through server-sent event streams,
 * all on one libcurl multi handle driven by one worker thread. Public calls queue work under a
 * mutex and wake the worker, which takes the queues over at the start of each round. A finished
 * read goes to its callback; stream bytes pass through the parser to Apply, which updates a kept
 * copy of the node and delivers the children that changed. A change handler runs with
 * handlersMutex held and may call in and take mutex, so handlersMutex must never be taken while
 * mutex is held.
 */
#include "platform/RestRealtimeDatabase.h"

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

#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/JsonTree.h"

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Global initialisation has to come before other libcurl use and happen once per process, however
// many clients are built and on whichever threads.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Empty segments are left out, so leading, trailing and doubled slashes do not matter: "/a//b/"
// gives "a" and "b", and "/" gives nothing.
std::vector<std::string> Segments(std::string_view path) {
    std::vector<std::string> segments;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        if (!segment.empty()) segments.emplace_back(segment);
        // The last segment has no slash after it. Without this break, npos + 1 would wrap to 0,
        // nothing would be removed and the loop would never end.
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return segments;
}

// The key a snapshot of this path carries; empty for the root.
std::string LastSegment(std::string_view path) {
    auto segments = Segments(path);
    return segments.empty() ? std::string() : std::move(segments.back());
}

// <url>/<escaped segments>.json; the root is <url>/.json.
std::string NodeUrl(std::string base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string url = std::move(base);
    url += '/';
    bool first = true;
    // Each segment is escaped by itself so that the slashes between them stay separators: "/a
    // b//c" becomes <url>/a%20b/c.json.
    for (const std::string& segment : Segments(path)) {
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

ReadResult Failed(std::string error) {
    ReadResult result;
    result.faulted = true;
    result.error = std::move(error);
    return result;
}

// The lines of a server-sent event stream, dispatched per event (a blank line ends one).
class SseParser {
public:
    // False when an event grows past the limit.
    template <class OnEvent>
    bool Feed(std::string_view bytes, size_t limit, OnEvent&& onEvent) {
        // Bytes arrive in pieces cut anywhere, so the unfinished line, the event gathered so far
        // and the CR flag all live on between calls.
        for (const char c : bytes) {
            // CR, LF and CR LF each end one line. The LF of a pair is skipped here, even when it
            // opens the next piece; taken as a line end, it would make a blank line and dispatch
            // the event too early.
            if (_afterCR && c == '\n') {
                _afterCR = false;
                continue;
            }
            _afterCR = c == '\r';
            if (c == '\r' || c == '\n') {
                if (!Line(onEvent)) return false;
                _line.clear();
                continue;
            }
            _line += c;
            // The limit covers the current line together with the data already gathered, so
            // neither one endless line nor endless data lines can grow past it.
            if (_line.size() + _data.size() > limit) return false;
        }
        return true;
    }

    // A new connection must not continue a line or event that the last one left half read.
    void Reset() { *this = SseParser(); }

private:
    template <class OnEvent>
    bool Line(OnEvent& onEvent) {
        if (_line.empty()) {
            bool go = true;
            // An event with a name but no data is dispatched too; one with data but no name is
            // called "message". Blank lines with neither before them do nothing.
            if (!_event.empty() || _hasData) go = onEvent(_event.empty() ? std::string("message") : _event, _data);
            _event.clear();
            _data.clear();
            _hasData = false;
            return go;
        }
        // A line that starts with a colon is a comment.
        if (_line.front() == ':') return true;
        // "data: x" gives the field "data" and the value "x": just one space after the colon is
        // dropped. A line without a colon is all field name, with an empty value.
        const size_t colon = _line.find(':');
        const std::string_view field = std::string_view(_line).substr(0, colon);
        std::string_view value;
        if (colon != std::string::npos) {
            value = std::string_view(_line).substr(colon + 1);
            if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        }
        if (field == "event") {
            _event = value;
        } else if (field == "data") {
            // Several data lines of one event are joined by line breaks. The flag, not the text,
            // tells whether there was an earlier line, because that line may have been empty.
            if (_hasData) _data += '\n';
            _data += value;
            _hasData = true;
        }
        return true;
    }

    std::string _line;
    std::string _event;
    std::string _data;
    bool _hasData = false;
    bool _afterCR = false;
};

// Finds a direct child for reading. A null child counts as absent, an array is looked up by index,
// and a plain value has no children. The pointer leads into node, so it is good only until node
// changes.
const Json* ChildOf(const Json& node, const std::string& key) {
    if (node.is_object()) {
        const auto it = node.find(key);
        return it == node.end() || it->is_null() ? nullptr : &*it;
    }
    if (node.is_array()) {
        const auto index = json_tree::ArrayIndex(key);
        if (!index || *index >= node.size() || node[*index].is_null()) return nullptr;
        return &node[*index];
    }
    return nullptr;
}

// An array that must take a key it has no place for becomes an object of its elements; it never grows by an
// index from the stream (which could be huge).
void MakeObject(Json& node) {
    if (node.is_object()) return;
    // For example, [5,null,7] becomes {"0":5,"2":7}. A plain value or null becomes an empty
    // object, and its old value is lost.
    Json object = Json::object();
    if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) {
            if (!node[i].is_null()) object[std::to_string(i)] = std::move(node[i]);
        }
    }
    node = std::move(object);
}

// Finds the place of a direct child for writing. Without create, the node keeps its form and a
// missing place gives null. With create, a place is always found: key "5" on [1,2] first turns the
// array into {"0":1,"1":2} and then adds a null member "5" for the caller to fill.
Json* Slot(Json& node, const std::string& key, bool create) {
    if (node.is_array()) {
        const auto index = json_tree::ArrayIndex(key);
        if (index && *index < node.size()) return &node[*index];
        if (!create) return nullptr;
    }
    if (!node.is_object()) {
        if (!create) return nullptr;
        MakeObject(node);
    }
    if (!create && !node.contains(key)) return nullptr;
    return &node[key];
}

// The value written at the path below root, as the database does: null removes.
void SetAt(Json& root, const std::vector<std::string>& path, Json value) {
    if (path.empty()) {
        root = std::move(value);
        return;
    }
    Json* node = &root;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        // A removal must not build the levels it walks through; when one is missing, there is
        // nothing to remove.
        if (value.is_null()) {
            node = Slot(*node, path[i], false);
            if (!node) return;
        } else {
            node = Slot(*node, path[i], true);
        }
    }
    const std::string& last = path.back();
    if (value.is_null()) {
        // An object loses the member, but an array element is only set to null, so that the
        // elements after it keep their indexes.
        if (node->is_object()) {
            node->erase(last);
        } else if (Json* slot = Slot(*node, last, false)) {
            *slot = nullptr;
        }
        return;
    }
    *Slot(*node, last, true) = std::move(value);
}

}  // namespace

// Each number has a floor. libcurl reads a zero timeout as its own default or as no limit, so the
// timeouts are at least 1, and the retry delay of at least 0.05 seconds keeps a failing watch from
// reconnecting without pause.
RestOptions RestOptions::FromSettings() {
    RestOptions options;
    options.url = engine::Settings::GetString("services.realtimeDatabaseUrl");
    options.connectTimeoutMs = std::max(1, engine::Settings::GetInt("services.realtimeDatabaseConnectTimeoutMs", 3000));
    options.readTimeoutMs = std::max(1, engine::Settings::GetInt("services.realtimeDatabaseReadTimeoutMs", 8000));
    options.streamIdleSeconds = std::max(1, engine::Settings::GetInt("services.realtimeDatabaseStreamIdleSeconds", 90));
    options.retrySeconds = std::max(0.05, engine::Settings::GetDouble("services.realtimeDatabaseRetrySeconds", 5));
    return options;
}

// The state and the worker behind the public class. Once the worker has taken a watch or a read,
// no other thread touches it. The two maps own the transfers and watches, which point at each
// other with raw pointers, so whatever ends a transfer of a watch that lives on must clear the
// watch's pointer too.
struct RestRealtimeDatabase::Impl {
    struct Watch;

    // One libcurl transfer: a read or one connection of a watch.
    struct Transfer {
        // libcurl's callbacks are static and receive only the transfer; this leads them back to
        // the client.
        Impl* impl = nullptr;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        // libcurl writes here while the transfer runs, so the transfer must not move in memory; it
        // is allocated on the heap for that.
        char errorText[CURL_ERROR_SIZE] = {};
        // Set when the body would pass the limit, so that the reader hears of the size and not of
        // a failed write.
        bool overflow = false;
        // A read.
        std::string path;
        std::string body;
        ReadCallback onComplete;
        // A watch.
        Watch* watch = nullptr;
        // The HTTP status is looked at once, when the first bytes of the stream arrive.
        bool statusChecked = false;

        // The easy handle must already be out of the multi handle here; Drop, Finish and the end
        // of Run remove it first.
        ~Transfer() {
            if (headers) curl_slist_free_all(headers);
            if (easy) curl_easy_cleanup(easy);
        }
    };

    struct Watch {
        int id = 0;
        std::string path;
        std::optional<Json> node;  // the watched node as last known; nothing before the first event
        size_t bytes = 0;          // what node costs as text (json_tree::TextBytes), kept below maxReplyBytes
        unsigned refused = 0;      // events left out
        // Null while the watch waits for its next connection.
        Transfer* transfer = nullptr;
        SteadyClock::time_point nextConnect;
        // True only after a 200 answer. It changes together with connectedWatches, so that each
        // connection is counted and uncounted once.
        bool connected = false;
        bool ended = false;  // cancelled by the server: not opened again
        SseParser parser;
    };

    // The address is copied from the options member because o has been moved from by then; this
    // relies on options being declared before url. No thread starts until there is work for it.
    explicit Impl(RestOptions o) : options(std::move(o)), url(options.url) {
        GlobalInit();
        multi = curl_multi_init();
    }

    // Joining before the multi handle is freed keeps the worker from using a dead handle. Reads
    // the worker never took are answered here, on the destroying thread. The client must not be
    // destroyed from one of its own callbacks on the worker, since the join would then wait for
    // itself.
    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        if (multi) curl_multi_wakeup(multi);
        if (worker.joinable()) worker.join();
        for (auto& pending : newReads) pending.second(Failed("client closed"));
        newReads.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    // ---- any thread

    void EnsureWorker() {
        // Call with mutex held: it guards started, so two callers cannot both start a thread.
        if (!started && multi) {
            started = true;
            worker = std::thread([this] { Run(); });
        }
    }

    void Wake() {
        // A wake-up sent while the worker is not polling makes its next poll return at once, so
        // work queued at that moment does not wait.
        if (multi) curl_multi_wakeup(multi);
    }

    void Deliver(int id, ChildEvent event) {
        // Unsubscribe erases the handler under this same lock, so an event that comes later finds
        // none and is dropped.
        std::lock_guard lock(handlersMutex);
        const auto it = handlers.find(id);
        if (it == handlers.end()) return;
        const ChildCallback handler = it->second;  // survives an Unsubscribe from inside the handler
        handler(std::move(event));
    }

    // ---- the worker

    void Run() {
        // Each round takes new work first, so that a fresh watch connects and a fresh read starts
        // in the same round. Then libcurl moves the data, finished transfers are settled, and the
        // thread sleeps until something is due.
        while (TakeNew()) {
            const auto now = SteadyClock::now();
            for (auto& [id, watch] : watches) {
                if (!watch->transfer && !watch->ended && now >= watch->nextConnect) StartWatch(*watch);
            }
            int running = 0;
            // OnReadBytes and OnWatchBytes run inside this call, and so do the change handlers
            // they lead to.
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                // The handle and the result are passed by value because the message does not
                // outlive the handle's removal in Finish.
                if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
            }
            long waitMs = 1000;
            const auto after = SteadyClock::now();
            for (auto& [id, watch] : watches) {
                if (watch->transfer || watch->ended) continue;
                const auto due =
                    std::chrono::duration_cast<std::chrono::milliseconds>(watch->nextConnect - after).count();
                // Sleeps until the earliest reconnection, for one second at most. With watches due
                // in 300 ms and 20 ms ago, the wait goes from 1000 to 300 and then to 0.
                waitMs = std::clamp<long>(static_cast<long>(due), 0, waitMs);
            }
            // Socket activity or a wake-up ends the sleep early.
            curl_multi_poll(multi, nullptr, 0, static_cast<int>(waitMs), nullptr);
        }
        // Stopping: every transfer goes; reads report that they did not complete.
        for (auto& [easy, transfer] : transfers) {
            // Handles leave the multi handle before the clear below frees them.
            curl_multi_remove_handle(multi, easy);
            if (transfer->onComplete) transfer->onComplete(Failed("client closed"));
        }
        transfers.clear();
        watches.clear();
    }

    // Moves the work handed over by other threads to the worker; false once the client is stopping.
    bool TakeNew() {
        // The queues are swapped out under the lock and worked on after it is released, so callers
        // wait only briefly and a read callback that runs from here may queue more work.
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
        // Additions come before removals, so a watch that was subscribed and unsubscribed since
        // the last round is found and removed before it ever connects.
        for (auto& watch : added) watches[watch->id] = std::move(watch);
        for (int id : removed) {
            const auto it = watches.find(id);
            if (it == watches.end()) continue;
            if (Transfer* transfer = it->second->transfer) Drop(transfer);
            watches.erase(it);
        }
        for (auto& [path, onComplete] : reads) StartRead(address, std::move(path), std::move(onComplete));
        // Watches use this address when they next connect; a stream that is already open stays on
        // the old one until it ends.
        currentUrl = std::move(address);
        return true;
    }

    // Makes a transfer with the options reads and watches share and puts it in the map, which owns
    // it; the caller gets a plain pointer, or null when libcurl has no handle to give. The caller
    // adds the handle to the multi handle once it is fully set up.
    Transfer* NewTransfer(const std::string& nodeUrl) {
        auto transfer = std::make_unique<Transfer>();
        transfer->impl = this;
        transfer->easy = curl_easy_init();
        if (!transfer->easy) return nullptr;
        CURL* easy = transfer->easy;
        curl_easy_setopt(easy, CURLOPT_URL, nodeUrl.c_str());
        // Keeps libcurl from using signals for its timeouts, which would disturb a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect is held to the same two protocols as the first address, so a server cannot
        // send the client to a local file.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        Transfer* raw = transfer.get();
        transfers[easy] = std::move(transfer);
        return raw;
    }

    void StartRead(const std::string& address, std::string path, ReadCallback onComplete) {
        Transfer* transfer = NewTransfer(NodeUrl(address, path));
        // The callback still runs once when no transfer could be made.
        if (!transfer) return onComplete(Failed("cannot start a transfer"));
        transfer->path = std::move(path);
        transfer->onComplete = std::move(onComplete);
        transfer->headers = curl_slist_append(nullptr, "Accept: application/json");
        // libcurl keeps only the pointer to the header list, so the transfer holds the list until
        // it is destroyed.
        curl_easy_setopt(transfer->easy, CURLOPT_HTTPHEADER, transfer->headers);
        // Limits the whole read from start to end. A watch has no such limit because its stream is
        // meant to stay open.
        curl_easy_setopt(transfer->easy, CURLOPT_TIMEOUT_MS, options.readTimeoutMs);
        curl_easy_setopt(transfer->easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(transfer->easy, CURLOPT_WRITEFUNCTION, &Impl::OnReadBytes);
        curl_easy_setopt(transfer->easy, CURLOPT_WRITEDATA, transfer);
        curl_multi_add_handle(multi, transfer->easy);
    }

    void StartWatch(Watch& watch) {
        watch.parser.Reset();
        // Set before the early returns below, so that a watch without an address or a handle tries
        // again after the delay and not in every round. A delay of 0.05 seconds becomes 50 ms.
        watch.nextConnect =
            SteadyClock::now() + std::chrono::milliseconds(static_cast<long>(options.retrySeconds * 1000));
        if (currentUrl.empty()) return;
        Transfer* transfer = NewTransfer(NodeUrl(currentUrl, watch.path));
        if (!transfer) return;
        transfer->watch = &watch;
        watch.transfer = transfer;
        transfer->headers = curl_slist_append(nullptr, "Accept: text/event-stream");
        curl_easy_setopt(transfer->easy, CURLOPT_HTTPHEADER, transfer->headers);
        // A stream slower than one byte a second for streamIdleSeconds is ended by libcurl, which
        // is how a dead connection is noticed; Finish then plans the next one.
        curl_easy_setopt(transfer->easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(transfer->easy, CURLOPT_LOW_SPEED_TIME, options.streamIdleSeconds);
        curl_easy_setopt(transfer->easy, CURLOPT_WRITEFUNCTION, &Impl::OnWatchBytes);
        curl_easy_setopt(transfer->easy, CURLOPT_WRITEDATA, transfer);
        curl_multi_add_handle(multi, transfer->easy);
    }

    // Ends a transfer without completing it (a watch that was unsubscribed).
    void Drop(Transfer* transfer) {
        // The watch is detached first, because the transfer it points to is destroyed at the end.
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
        // Taken out of the map but kept alive to the end of the method: the outcome below still
        // reads its body, error text and handle.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        transfers.erase(it);
        curl_multi_remove_handle(multi, easy);
        if (Watch* watch = transfer->watch) {
            if (watch->connected) --connectedWatches;
            watch->connected = false;
            watch->transfer = nullptr;
            // However a connection ended, the delay to the next one counts from its end, replacing
            // the time set when it started. A cancelled watch gets a time too, but Run skips it
            // because of ended.
            watch->nextConnect =
                SteadyClock::now() + std::chrono::milliseconds(static_cast<long>(options.retrySeconds * 1000));
            return;
        }
        transfer->onComplete(ReadOutcome(*transfer, result));
    }

    static ReadResult ReadOutcome(Transfer& transfer, CURLcode result) {
        if (result != CURLE_OK) {
            // Checked first, because the stopped write makes libcurl report only a general write
            // error.
            if (transfer.overflow) return Failed("the reply is too large");
            // The transfer's own text is more exact, but libcurl does not fill it for each
            // failure.
            return Failed(transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result));
        }
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        if (status != 200) return Failed("HTTP " + std::to_string(status));
        auto value = json_tree::Parse(transfer.body);
        if (!value) return Failed("the reply is not JSON");
        ReadResult outcome;
        // The snapshot is keyed by the last part of the path: "users/7" gives "7".
        outcome.snapshot = SnapshotAccess::Make(LastSegment(transfer.path), std::move(*value));
        return outcome;
    }

    static size_t OnReadBytes(char* bytes, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // Checked before appending, so the body never passes the limit; a reply of exactly
        // maxReplyBytes is still taken. Returning fewer bytes than were given makes libcurl end
        // the transfer.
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
            // Any other answer is not an event stream. Returning 0 ends the transfer, and the
            // watch tries again after the delay.
            if (status != 200) return 0;
            watch.connected = true;
            ++impl.connectedWatches;
        }
        const bool go = watch.parser.Feed(
            std::string_view(bytes, n), impl.options.maxReplyBytes,
            [&](const std::string& event, const std::string& data) { return impl.OnEvent(watch, event, data); });
        // A cancelled watch, revoked credentials and an event that is too large all end the
        // connection in this way.
        return go ? n : 0;
    }

    // False ends the connection.
    bool OnEvent(Watch& watch, const std::string& event, const std::string& data) {
        if (event == "put" || event == "patch") {
            Apply(watch, event == "patch", data);
            return true;
        }
        if (event == "cancel") {
            // Keeps Run from opening the watch again; the handler hears of it once, as an event
            // with an error.
            watch.ended = true;
            ChildEvent cancelled;
            cancelled.error = "the database cancelled the watch";
            if (!data.empty() && data != "null") cancelled.error += ": " + data;
            Deliver(watch.id, std::move(cancelled));
            return false;
        }
        // The credentials ran out: connect again. keep-alive and unknown events change nothing.
        return event != "auth_revoked";
    }

    // An event the kept copy cannot take: dropped, the copy stays as it was, and the log hears of it (of the first
    // few, then of every power of two, so a hostile stream cannot flood the log either).
    void Refuse(Watch& watch, const std::string& why) {
        ++watch.refused;
        // A power of two shares no bit with the number below it: 4 & 3 is 0 and is logged, 6 & 5
        // is 4 and is not. Events 1, 2, 4, 8 and so on reach the log.
        if ((watch.refused & (watch.refused - 1)) != 0) return;
        engine::Log::Warning("realtime database: a change event of \"" + watch.path + "\" " + why + "; left out (" +
                             std::to_string(watch.refused) + " so far)");
    }

    void Apply(Watch& watch, bool patch, const std::string& data) {
        // The data looks like {"path":"/a/b","data":5}, with the path counted from the watched
        // node. A message of another form is ignored without a log line.
        auto message = json_tree::Parse(data);
        if (!message || !message->is_object()) return;
        const auto pathIt = message->find("path");
        if (pathIt == message->end() || !pathIt->is_string()) return;
        const std::vector<std::string> path = Segments(pathIt->get_ref<const std::string&>());
        // Missing data counts as null, which removes what is at the path.
        Json value = message->contains("data") ? std::move((*message)["data"]) : Json();
        if (patch && !value.is_object()) return;
        // The event's data is bounded by the parser, its path only here: the value lands that many levels down,
        // and everything that walks the kept copy afterwards recurses once per level.
        if (path.size() + json_tree::Depth(value) > static_cast<size_t>(DataSnapshot::MaxDepth)) {
            return Refuse(watch, "reaches deeper than " + std::to_string(DataSnapshot::MaxDepth) + " levels");
        }

        const bool known = watch.node.has_value();
        const Json empty;
        // Refers to the kept copy itself, not to a second one. All comparing and counting must
        // therefore be done before the copy is written further down.
        const Json& node = known ? *watch.node : empty;

        // The new value of every direct child the event touches (null: the child goes), worked out beside the
        // kept copy, so that an event that would make it too large changes nothing.
        std::vector<std::pair<std::string, Json>> children;
        std::optional<Json> whole;  // a put at the watched node itself
        if (path.empty() && !patch) {
            whole = std::move(value);
        } else if (path.empty()) {
            // A patch at the node replaces just the children it names: {"a":1,"b":null} sets a,
            // removes b and leaves the others.
            for (auto& [key, member] : value.items()) children.emplace_back(key, std::move(member));
        } else {
            const Json* old = ChildOf(node, path.front());
            // A change deeper down is made on a copy of the direct child it falls under, since
            // changes are reported per direct child. A put at "/a/x/y" copies a, sets x/y in it
            // and hands on the whole of a.
            Json child = old ? *old : Json();
            const std::vector<std::string> below(path.begin() + 1, path.end());
            if (patch) {
                for (auto& [key, member] : value.items()) {
                    // Each member of the patch is set by itself, so its siblings stay:
                    // {"p":1,"q":2} at "/a/x" writes x/p and x/q inside a.
                    std::vector<std::string> at = below;
                    at.push_back(key);
                    SetAt(child, at, std::move(member));
                }
            } else {
                SetAt(child, below, std::move(value));
            }
            children.emplace_back(path.front(), std::move(child));
        }

        size_t bytes = 0;
        if (whole) {
            bytes = json_tree::TextBytes(*whole);
        } else {
            // The size is adjusted and not counted anew, which would walk the whole node for each
            // event. With 100 bytes kept, replacing a member of 30 by one of 12 gives 82.
            bytes = node.is_structured() ? watch.bytes : 2;
            for (const auto& [key, child] : children) {
                // The unsigned sum must not go below zero, where it would wrap to a huge number
                // and have the event refused.
                if (const Json* old = ChildOf(node, key)) bytes -= std::min(bytes, json_tree::MemberBytes(key, *old));
                if (!child.is_null()) bytes += json_tree::MemberBytes(key, child);
            }
        }
        if (bytes > options.maxReplyBytes) {
            return Refuse(watch, "would make the kept copy of the node larger than " +
                                     std::to_string(options.maxReplyBytes) + " bytes");
        }

        // The changes to report: children that were there and still are, with another value.
        std::vector<ChildEvent> changes;
        // Children that appear or go are not reported, and nothing is while the node is still
        // unknown. Both values are normalised first, so that a mere difference of form is no
        // change.
        const auto compare = [&](const std::string& key, const Json* now) {
            const Json* old = ChildOf(node, key);
            if (!known || !old || !now || now->is_null()) return;
            Json normalised = json_tree::Normalise(*now);
            if (normalised == json_tree::Normalise(*old)) return;
            ChildEvent changed;
            changed.snapshot = SnapshotAccess::Make(key, std::move(normalised));
            changes.push_back(std::move(changed));
        };
        if (whole) {
            std::vector<std::string> keys;
            if (node.is_object()) {
                for (auto& [key, child] : node.items()) keys.push_back(key);
            } else if (node.is_array()) {
                for (size_t i = 0; i < node.size(); ++i) keys.push_back(std::to_string(i));
            }
            if (whole->is_object()) {
                for (auto& [key, child] : whole->items()) keys.push_back(key);
            }
            // Old and new keys are joined, and the sort lets unique drop the repeats, so each key
            // is compared once. Changes go out in text order, "10" before "2".
            std::sort(keys.begin(), keys.end());
            keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
            for (const std::string& key : keys) compare(key, ChildOf(*whole, key));
        } else {
            // A key touched twice (a patch that names a child twice) reports its last value once.
            std::map<std::string, const Json*> last;
            // These pointers lead into children, so they must be used before its values are moved
            // out below.
            for (const auto& [key, child] : children) last[key] = &child;
            for (const auto& [key, child] : last) compare(key, child);
        }

        if (whole) {
            watch.node = std::move(*whole);
        } else {
            // The first event may touch only part of the node; the copy then starts from null and
            // takes on just that part.
            if (!known) watch.node = Json();
            const bool wasStructured = watch.node->is_structured();
            const bool wasArray = watch.node->is_array();
            // A null child removes the key here.
            for (auto& [key, child] : children) SetAt(*watch.node, {key}, std::move(child));
            // A node that changed its form (a value became an object, an array took a key it has no place for)
            // is counted again; otherwise the sum above holds.
            if (!wasStructured || wasArray != watch.node->is_array()) bytes = json_tree::TextBytes(*watch.node);
        }
        watch.bytes = bytes;
        if (!known) return;  // the first picture of the node: nothing changed yet
        // Handlers run last, when the copy and its size already agree, and without mutex held, so
        // a handler may queue a read.
        for (ChildEvent& changed : changes) Deliver(watch.id, std::move(changed));
    }

    RestOptions options;
    // Null when libcurl could not make it; reads are then refused and no worker starts.
    CURLM* multi = nullptr;

    std::mutex mutex;  // guards what other threads hand to the worker
    std::string url;
    std::vector<std::pair<std::string, ReadCallback>> newReads;
    std::vector<std::unique_ptr<Watch>> newWatches;
    // Ids only: the watches themselves belong to the worker, which closes their connections in
    // TakeNew.
    std::vector<int> droppedWatches;
    bool stopping = false;
    bool started = false;
    // Guarded by mutex and raised before use, so ids start at 1 and are not used again.
    int nextSubscription = 0;
    std::thread worker;

    // Held while a watch's callback runs, so Unsubscribe can wait it out.
    std::recursive_mutex handlersMutex;
    // Kept apart from the watches so that an unsubscribed handler is gone at once, though the
    // worker closes the connection later.
    std::map<int, ChildCallback> handlers;

    // Changed by the worker only; atomic because other threads read it without a lock.
    std::atomic<int> connectedWatches{0};

    // The worker's own.
    std::string currentUrl;
    // Keyed by the easy handle, which is what libcurl names when a transfer is done.
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
    std::map<int, std::unique_ptr<Watch>> watches;
};

RestRealtimeDatabase::RestRealtimeDatabase(RestOptions options) : _impl(std::make_unique<Impl>(std::move(options))) {}

// Defined here, where Impl is complete, as unique_ptr needs to destroy it. The closing work is in
// Impl's destructor.
RestRealtimeDatabase::~RestRealtimeDatabase() = default;

void RestRealtimeDatabase::SetDatabaseUrl(std::string url) {
    {
        std::lock_guard lock(_impl->mutex);
        // Reads still in the queue go to the new address too, since the worker takes the address
        // along with them.
        _impl->url = std::move(url);
    }
    _impl->Wake();
}

// A refusal is answered on the caller's thread before this returns; otherwise the answer comes on
// the worker, or from the destructor if the client closes first.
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
            // The callback is moved away only on this path, so the refusal below still has it to
            // call.
            _impl->newReads.emplace_back(std::move(path), std::move(onComplete));
            _impl->EnsureWorker();
        }
    }
    // Not under the lock: a callback may be anything quick, including a post to another lock.
    if (!refusal.empty()) return onComplete(Failed(std::move(refusal)));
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
        // The handler is in place before the worker can see the watch; the other way round, an
        // early event would find no handler and be lost.
        _impl->handlers[id] = std::move(onChanged);
    }
    {
        std::lock_guard lock(_impl->mutex);
        auto watch = std::make_unique<Impl::Watch>();
        watch->id = id;
        watch->path = std::move(path);
        // Due at once, so the first connection does not wait for the retry delay.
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
        // Waits for a handler running on another thread; once erased, it is not called again. An
        // unknown id does nothing here, and TakeNew skips it.
        _impl->handlers.erase(subscription);
    }
    {
        std::lock_guard lock(_impl->mutex);
        _impl->droppedWatches.push_back(subscription);
    }
    _impl->Wake();
}

// Counts the streams that have answered 200 and are still open; the number may change as soon as
// it is read.
int RestRealtimeDatabase::ConnectedWatches() const {
    return _impl->connectedWatches.load();
}

}  // namespace platform
