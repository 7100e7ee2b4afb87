#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HttpRequest {
    std::string url;  // http:// or https:// only
    // POSTed as it is when present (no header of ours, not even a content type); a GET without.
    bool post = false;
    std::string body;
    // The whole exchange, connection included.
    double timeoutSeconds = 45;
    // A reply body larger than this ends the exchange as failed (tooLarge).
    std::size_t maxReplyBytes = 8u << 20;
};

struct HttpResponse {
    // The exchange completed: a status and a body arrived, whatever the status.
    bool completed = false;
    long status = 0;  // the HTTP status; also set on a failure after the status line arrived
    std::string body;
    std::string error;  // the transport's text for a failure
    bool tooLarge = false;
};

// One exchange under way. Its completion is read on the frame loop: a frame task waits until Done() and then reads
// Response(). The client keeps its own share until the exchange ends, so a caller may let go at any time.
class HttpExchange {
public:
    bool Done() const { return _done.load(std::memory_order_acquire); }
    // Only once Done().
    const HttpResponse& Response() const { return _response; }
    // By the client, once.
    void Complete(HttpResponse response) {
        _response = std::move(response);
        _done.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> _done{false};
    HttpResponse _response;
};

// An HTTP client for POST and GET: redirects are not followed, only http and https are spoken, and the time-out
// covers the whole exchange.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Never null; a request the client cannot start completes at once as failed.
    virtual std::shared_ptr<HttpExchange> Send(HttpRequest request) = 0;

    // The client the game uses: the one set last, else libcurl's (made on first use).
    static std::shared_ptr<HttpClient> Current();
    // Null puts libcurl's back.
    static void SetCurrent(std::shared_ptr<HttpClient> client);
};

// libcurl on a worker thread of its own (see CurlWorker); the destructor ends the exchanges still under way as
// failed.
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    std::shared_ptr<HttpExchange> Send(HttpRequest request) override;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

// Answers from a function of the test, at once; every request is kept.
class FakeHttpClient final : public HttpClient {
public:
    using Responder = std::function<HttpResponse(const HttpRequest&)>;
    explicit FakeHttpClient(Responder responder = {}) : _responder(std::move(responder)) {}

    std::shared_ptr<HttpExchange> Send(HttpRequest request) override;
    void SetResponder(Responder responder) { _responder = std::move(responder); }
    // When held, exchanges stay under way until Release.
    void Hold(bool hold) { _hold = hold; }
    void Release();

    std::vector<HttpRequest> requests;

private:
    Responder _responder;
    bool _hold = false;
    std::vector<std::pair<std::shared_ptr<HttpExchange>, HttpRequest>> _held;
};

}  // namespace platform
