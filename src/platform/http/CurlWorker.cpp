/*
 * Runs transfers on one thread: Post queues a job and wakes the poll; Run takes the queue, runs
 * the jobs, performs the transfers and hands each finished one to its callback. The mutex covers
 * the queue and the flags, while the transfer map and the adding and removing of handles belong to
 * the worker. Once _stopping is set, Run leaves its loop and ends what is left.
 */
#include "platform/http/CurlWorker.h"

#include <algorithm>

namespace platform {

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlWorker::CurlWorker() {
    GlobalInit();
    _multi = curl_multi_init();
}

CurlWorker::~CurlWorker() {
    Stop();
    if (_multi) curl_multi_cleanup(_multi);
}

bool CurlWorker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping || !_multi) return false;
        _jobs.push_back(std::move(job));
        if (!_started) {
            // Decided under the lock, so two Posts cannot both start a thread and none starts
            // after Stop has set its flag.
            _started = true;
            _thread = std::thread([this] { Run(); });
        }
    }
    Wake();
    return true;
}

void CurlWorker::Wake() {
    // Callable from any thread; a wake-up sent before the poll begins makes that next poll return
    // at once.
    if (_multi) curl_multi_wakeup(_multi);
}

void CurlWorker::Stop() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    Wake();
    if (_thread.joinable()) _thread.join();
}

bool CurlWorker::Stopping() const {
    std::lock_guard lock(_mutex);
    return _stopping;
}

void CurlWorker::Add(CURL* easy, Done onDone) {
    _transfers[easy] = std::move(onDone);
    curl_multi_add_handle(_multi, easy);
}

void CurlWorker::Remove(CURL* easy) {
    if (_transfers.erase(easy) > 0) curl_multi_remove_handle(_multi, easy);
}

void CurlWorker::CommonOptions(CURL* easy, char* errorBuffer, const char* protocols) {
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
}

void CurlWorker::Run() {
    for (;;) {
        std::vector<std::function<void()>> jobs;
        {
            std::lock_guard lock(_mutex);
            if (_stopping) break;
            // Swapping leaves the jobs to run without the lock, so a job may itself call Post or
            // Stopping.
            jobs.swap(_jobs);
        }
        for (auto& job : jobs) job();
        long waitMs = _turn ? _turn() : 1000;
        int running = 0;
        curl_multi_perform(_multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            // Copied first, because removing the handle invalidates the message.
            const CURLcode result = message->data.result;
            const auto it = _transfers.find(easy);
            if (it == _transfers.end()) continue;
            // Out of the map before it runs, so the callback may free the handle or add it again.
            Done done = std::move(it->second);
            _transfers.erase(it);
            curl_multi_remove_handle(_multi, easy);
            done(easy, result);
        }
        // A job posted meanwhile wakes the poll at once.
        waitMs = std::clamp<long>(waitMs, 0, 1000);
        curl_multi_poll(_multi, nullptr, 0, static_cast<int>(waitMs), nullptr);
    }
    // Stopping: the jobs not yet run still run (a read they start completes below), then every transfer ends
    // through its completion.
    std::vector<std::function<void()>> late;
    {
        std::lock_guard lock(_mutex);
        late.swap(_jobs);
    }
    for (auto& job : late) job();
    std::map<CURL*, Done> ending;
    // Detached from the member, so a Remove from a callback cannot disturb the loop.
    ending.swap(_transfers);
    for (auto& [easy, done] : ending) {
        curl_multi_remove_handle(_multi, easy);
        done(easy, CURLE_ABORTED_BY_CALLBACK);
    }
}

}  // namespace platform
