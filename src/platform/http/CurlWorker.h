#pragma once
// Include only in the .cpp files of the platform's libcurl clients: it brings in curl/curl.h.
#include <curl/curl.h>

#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// One worker thread that runs libcurl transfers for a client (the realtime database's REST form, the HTTP client,
// the file transfer). Work is handed over from any thread as jobs that run on the worker; the worker starts on the
// first job. Stopping wakes the worker at once (never waiting for a time-out), runs the jobs still queued, ends
// every transfer still under way through its completion with CURLE_ABORTED_BY_CALLBACK and joins the thread.
class CurlWorker {
public:
    // Runs on the worker when a transfer ends (result CURLE_OK or the failure) or is ended by the stop.
    using Done = std::function<void(CURL* easy, CURLcode result)>;
    // Runs on the worker at every turn before it waits; answers the longest wait it allows, in milliseconds.
    using Turn = std::function<long()>;

    CurlWorker();
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    // False when libcurl could not start; Post then refuses every job.
    bool Ready() const { return _multi != nullptr; }

    // Set before the first Post.
    void SetTurn(Turn turn) { _turn = std::move(turn); }

    // Hands a job to the worker; false (the job is dropped) once stopping or when libcurl could not start.
    bool Post(std::function<void()> job);
    void Wake();
    // Ends the worker (see above); later Posts are refused. Called by the destructor when not called before.
    void Stop();

    // ---- the worker's own (from jobs, Turn and Done)

    // Starts a transfer; onDone runs once, when it ends.
    void Add(CURL* easy, Done onDone);
    // Ends a transfer without its completion.
    void Remove(CURL* easy);
    bool Stopping() const;

    // Settings every transfer of ours shares: no signals, the error text, the protocols.
    static void CommonOptions(CURL* easy, char* errorBuffer, const char* protocols);

private:
    void Run();

    CURLM* _multi = nullptr;
    Turn _turn;
    mutable std::mutex _mutex;  // guards the jobs and the flags
    std::vector<std::function<void()>> _jobs;
    bool _stopping = false;
    bool _started = false;
    std::thread _thread;
    std::map<CURL*, Done> _transfers;  // the worker's own
};

}  // namespace platform
