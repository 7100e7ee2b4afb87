/*
 * Sends HTTP requests through libcurl on a CurlWorker. Send checks the address and posts a job; on
 * the worker, Start builds a Transfer and adds it, OnBytes gathers the reply, and Finish turns the
 * outcome into a response. The caller sees the result through the shared HttpExchange, which is
 * completed for failures too. The transfers map is used by the worker alone until its thread has
 * been joined. A second client answers from a function instead, at once or when released.
 */
#include "platform/http/HttpClient.h"

#include <map>

#include "platform/ServiceSlot.h"
#include "platform/http/CurlWorker.h"

namespace platform {

namespace {

detail::SharedServiceSlot<HttpClient>& Slot() {
    static detail::SharedServiceSlot<HttpClient> slot;
    return slot;
}

HttpResponse Failure(std::string why) {
    HttpResponse response;
    response.error = std::move(why);
    return response;
}

}  // namespace

std::shared_ptr<HttpClient> HttpClient::Current() {
    return Slot().Get([] { return std::make_shared<CurlHttpClient>(); });
}

void HttpClient::SetCurrent(std::shared_ptr<HttpClient> client) {
    Slot().Set(std::move(client));
}

struct CurlHttpClient::Impl {
    // Curl keeps pointers to the error buffer, the request body and the header list, so they live
    // in one heap object that stays put until its handle is cleaned up.
    struct Transfer {
        Impl* impl = nullptr;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        char errorText[CURL_ERROR_SIZE] = {};
        HttpRequest request;
        std::string body;
        bool overflow = false;
        std::shared_ptr<HttpExchange> exchange;

        ~Transfer() {
            if (headers) curl_slist_free_all(headers);
            if (easy) curl_easy_cleanup(easy);
        }
    };

    ~Impl() {
        // Stopped first: the worker's last completions reach Finish, which still needs the map.
        // After the join no other thread touches it.
        worker.Stop();
        transfers.clear();
    }

    void Start(std::shared_ptr<HttpExchange> exchange, HttpRequest request) {
        if (worker.Stopping()) return exchange->Complete(Failure("the HTTP client is closing"));
        auto transfer = std::make_unique<Transfer>();
        transfer->impl = this;
        transfer->exchange = std::move(exchange);
        transfer->request = std::move(request);
        transfer->easy = curl_easy_init();
        if (!transfer->easy) return transfer->exchange->Complete(Failure("cannot start a transfer"));
        CURL* easy = transfer->easy;
        const HttpRequest& r = transfer->request;
        CurlWorker::CommonOptions(easy, transfer->errorText, "http,https");
        curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // A connection of its own: curl sends a request again when a reused connection turns out dead, and a POST
        // that the server may already have acted on must never go twice.
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        // Seconds become whole milliseconds: 45 gives 45000, while 0.0004 gives 0 and is raised to
        // 1, because curl takes 0 as no limit.
        const long timeoutMs = std::max(1L, static_cast<long>(r.timeoutSeconds * 1000));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        if (r.post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // Curl reads the body from here without copying it; the explicit size lets it contain
            // zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        // curl would add a content type, "Expect: 100-continue" for a large body and an Accept line of its own:
        // the body goes as it is, with nothing of ours around it.
        for (const char* line : {"Content-Type:", "Expect:", "Accept:"}) {
            // A name with nothing after the colon removes that header.
            transfer->headers = curl_slist_append(transfer->headers, line);
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBytes);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        // Stored before Add, so that Finish finds it. The code below uses the copy in easy, since
        // transfer is empty from here on.
        transfers[easy] = std::move(transfer);
        worker.Add(easy, [this](CURL* done, CURLcode result) { Finish(done, result); });
    }

    void Finish(CURL* easy, CURLcode result) {
        const auto it = transfers.find(easy);
        if (it == transfers.end()) return;
        // Held to the end of the method: the status and the error text are read from it, and then
        // the handle is freed.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        transfers.erase(it);
        HttpResponse response;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        if (result == CURLE_OK) {
            response.completed = true;
            response.body = std::move(transfer->body);
        } else if (transfer->overflow) {
            // OnBytes refused the data, which curl itself reports as a mere write error.
            response.tooLarge = true;
            response.error = "the reply is larger than " + std::to_string(transfer->request.maxReplyBytes) + " bytes";
        } else if (result == CURLE_ABORTED_BY_CALLBACK && worker.Stopping()) {
            response.error = "the HTTP client closed";
        } else {
            response.error = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(result);
        }
        transfer->exchange->Complete(std::move(response));
    }

    static size_t OnBytes(char* bytes, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // A reply of exactly the limit passes: with 8388608 allowed and 8388600 bytes held, 8 more
        // fit and 9 more do not. Returning less than n makes curl end the transfer.
        if (transfer->body.size() + n > transfer->request.maxReplyBytes) {
            transfer->overflow = true;
            return 0;
        }
        transfer->body.append(bytes, n);
        return n;
    }

    std::map<CURL*, std::unique_ptr<Transfer>> transfers;  // the worker's own
    CurlWorker worker;                                     // last: stops before the members above go
};

CurlHttpClient::CurlHttpClient() : _impl(std::make_unique<Impl>()) {}
CurlHttpClient::~CurlHttpClient() = default;

std::shared_ptr<HttpExchange> CurlHttpClient::Send(HttpRequest request) {
    auto exchange = std::make_shared<HttpExchange>();
    const std::string_view url = request.url;
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        exchange->Complete(Failure("only http and https addresses are spoken"));
        return exchange;
    }
    if (!_impl->worker.Ready()) {
        exchange->Complete(Failure("the HTTP client could not start"));
        return exchange;
    }
    // Shared so that copying the job does not copy the body, and so that Start can still move the
    // request out of a const capture.
    auto pending = std::make_shared<HttpRequest>(std::move(request));
    // A plain pointer is enough, because ~Impl joins the worker before the object goes.
    Impl* impl = _impl.get();
    if (!impl->worker.Post([impl, exchange, pending] { impl->Start(exchange, std::move(*pending)); })) {
        exchange->Complete(Failure("the HTTP client is closing"));
    }
    return exchange;
}

std::shared_ptr<HttpExchange> FakeHttpClient::Send(HttpRequest request) {
    requests.push_back(request);
    auto exchange = std::make_shared<HttpExchange>();
    if (_hold) {
        _held.emplace_back(exchange, std::move(request));
        return exchange;
    }
    exchange->Complete(_responder ? _responder(request) : Failure("no responder"));
    return exchange;
}

void FakeHttpClient::Release() {
    _hold = false;
    // Taken out of the member first, so a responder that calls Send does not change the list being
    // walked.
    auto held = std::move(_held);
    _held.clear();
    for (auto& [exchange, request] : held)
        exchange->Complete(_responder ? _responder(request) : Failure("no responder"));
}

}  // namespace platform
