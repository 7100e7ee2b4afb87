/*
 * Sends the game's commands to its server and answers callers through handlers. A command hands
 * its request record to Send, which starts a task: the record is packed with the current keys,
 * posted, awaited on the frame loop, decoded, and the handler is called once. SetAppKey has to run
 * before Init, because Init records the store type and ends with a flush that packs with those
 * keys. Session id, retention days and mailbox position are kept between runs as encrypted
 * PlayerPrefs entries. A separate error log collects on disk and is cut down only after the server
 * has accepted a piece.
 */
#include "account/server/ApiMessageHandler.h"

#include <openssl/rand.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "account/server/ApiCodec.h"
#include "account/server/Encryptor.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/timing/Clock.h"
#include "platform/OutsideServices.h"
#include "platform/http/HttpClient.h"

namespace {

// Set once the application quits: a request task ended after that calls no handler, since what it would call
// into is going away.
std::atomic<bool> g_quitting{false};

// Shared by the whole process and used by NewGuid. The value 0 means that the next id draws a
// random start.
std::atomic<uint64_t> GUID_Counter{0};

// The stored retention list is outside input: at most a year and a bit of days waits for the upload.
constexpr std::size_t kMaxRetentionDays = 400;

// The most of the log one flush reads: well past the cut even when every character takes four bytes, so a log
// that grew large is still sent (and trimmed) a piece at a time rather than read as nothing.
constexpr std::size_t kLogReadLimit = 16u << 20;
// A log that reaches this size takes no new entries until a flush has sent some of it.
constexpr std::uintmax_t kLogWriteLimit = 64u << 20;

// Uniform bytes below `bound` from the system's secure generator (a byte at or above the largest multiple of
// bound is drawn again, so every value is equally likely).
int SecureBelow(int bound) {
    // For bound 62, 256 % 62 is 8, so the limit is 248 = 4 * 62 and bytes 248 to 255 are drawn
    // again. For bound 255 only the byte 255 is redrawn. The bound must lie between 1 and 256.
    const int limit = 256 - 256 % bound;
    for (;;) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1) {
            // The generator failing is no reason to stop the game; the system's device is the next best source.
            std::ifstream urandom("/dev/urandom", std::ios::binary);
            byte = static_cast<unsigned char>(urandom.get());
        }
        if (byte < limit) return byte % bound;
    }
}

std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Accepts 1 to 256 characters, the same range of lengths that GetRandomID can produce, so an id
// made there passes when it is loaded again.
bool IsBase62(std::string_view text) {
    return !text.empty() && text.size() <= 256 &&
           text.find_first_not_of(ApiMessageHandler::Base62Table) == std::string_view::npos;
}

// An empty path means there is no folder to write to; the log functions test for it and treat it
// as having no log.
std::filesystem::path ErrorLogPath() {
    const std::filesystem::path& folder = platform::PersistentDataFolder();
    if (folder.empty()) return {};
    return folder / std::string(ApiMessageHandler::ErrorLogName);
}

// Calls the handler exactly once: with the answer, or with code 1 when the task that holds it ends first.
template <class Notify>
class OnceHandler {
public:
    // Sits in the request task's frame. Copying is deleted so that two owners cannot both answer
    // the same caller from their destructors.
    explicit OnceHandler(ApiMessageHandler::Handler<Notify> handler) : _handler(std::move(handler)) {}
    OnceHandler(const OnceHandler&) = delete;
    OnceHandler& operator=(const OnceHandler&) = delete;
    ~OnceHandler() {
        if (_handler && !g_quitting) Call(ApiResult(ErrorType::NetworkError, "the request ended before its reply"), {});
    }
    void Call(const ApiResult& result, const std::optional<Notify>& notify) {
        // The handler is taken out before it runs, so a second Call, or the destructor after a
        // normal answer, finds nothing to call. The explicit nullptr is needed because a
        // moved-from function object is not guaranteed to be empty.
        auto handler = std::move(_handler);
        _handler = nullptr;
        if (handler) handler(result, notify);
    }

private:
    ApiMessageHandler::Handler<Notify> _handler;
};

}  // namespace

// Gathers the keys afresh at each use. The order must match the fields of ApiKeys: all five are
// strings, so two swapped entries would still compile and give requests packed under the wrong
// values.
struct ApiMessageHandler::Keys {
    static ApiKeys Of(const ApiMessageHandler& self) {
        return {self.AppID, self.AppKey, self.AppIV, self.AppVersion, self.SessionID};
    }
};

void ApiMessageHandler::SetAppKey(STORE_TYPE store_type, std::string app_id, std::string key) {
    StoreType = store_type;
    AppID = std::move(app_id);
    AppKey = std::move(key);
    // Derived from the member, since app_id has already been moved from. The id and the IV must
    // change together or the inner layer will not decrypt.
    AppIV = api_codec::MakeAppIV(AppID);
}

// The day is counted at UTC+9 whatever the device's time zone, so it turns over at 15:00 UTC:
// 20:00 UTC on 5 March already gives a text ending in -03-06.
std::string ApiMessageHandler::RetentionToday() {
    const engine::DateTime date = engine::ToDateTime(engine::Clock::Current().NowUtc() + 9 * engine::kTicksPerHour);
    return std::to_string(date.year) + "-" + TwoDigits(date.month) + "-" + TwoDigits(date.day);
}

void ApiMessageHandler::Init() {
    if (isInit) return;
    const engine::Clock& clock = engine::Clock::Current();
    // Whole hours only, cut toward zero: an offset of +5:30 gives 5 and one of -3:30 gives -3.
    GMT = static_cast<int>(clock.LocalOffsetAt(clock.NowUtc()) / engine::kTicksPerHour);

    // The session lasts for the life of the installation; a stored one that is not Base62 text is made anew.
    const std::optional<std::string> session = LoadKeyData(KEY_SESSION);
    if (session && IsBase62(*session)) {
        SessionID = *session;
    } else {
        // Works only because isInit is still false here; SetSessionID ignores calls once it is
        // set.
        SetSessionID(GetRandomID(16));
    }

    HandlerDataLoad();

    // Starting from an empty record means that a missing or unreadable entry simply leaves no
    // earlier days.
    RetentionData = {};
    if (auto stored = LoadKeyData(KEY_USER_RETENTION)) {
        if (auto record = JsonHelper::DeserializeObject<UserRetention>(*stored)) RetentionData = std::move(*record);
    }
    auto& list = RetentionData.LoginList;
    // Drops from the front and keeps the last 400 entries: a stored list of 410 loses its first
    // 10.
    if (list.size() > kMaxRetentionDays) list.erase(list.begin(), list.end() - kMaxRetentionDays);
    RetentionData.InitLogin(StoreType, RetentionToday());
    SaveRetention();

    // From here on the session id is fixed and further Init calls do nothing. The flush comes last
    // because it needs the session id and the retention record prepared above.
    isInit = true;
    ApiUserAnalyticsFlush();
}

void ApiMessageHandler::Awake() {
    // The flag belongs to the process, not to this object, so it is cleared here in case an
    // earlier quit in the same process left it set.
    g_quitting = false;
}

void ApiMessageHandler::OnApplicationQuit() {
    // Has to be set before the running tasks are destroyed, because the OnceHandler destructors
    // read it at that moment.
    g_quitting = true;
}

// ---- ids and stored entries

std::string ApiMessageHandler::GetRandomID(int length) {
    // A length of 0 or less still gives one character, and anything above 256 gives 256.
    const int count = std::clamp(length, 1, 256);
    std::string id;
    id.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) id.push_back(Base62Table[static_cast<std::size_t>(SecureBelow(62))]);
    return id;
}

// Layout from the low end: bits 0 to 7 hold the counter, bits 8 to 15 a random value from 0 to
// 254, bits 16 to 21 stay zero, and the time since the epoch fills the rest. Ids made close
// together share the time part and are told apart by the counter and the random byte.
uint64_t ApiMessageHandler::NewGuid() {
    const uint64_t epoch = static_cast<uint64_t>(engine::MakeTicks(2016, 2, 15));
    const uint64_t now = static_cast<uint64_t>(engine::Clock::Current().NowUtc());
    // A clock set before the epoch gives 0 instead of wrapping round to a huge unsigned value.
    const uint64_t t = now > epoch ? now - epoch : 0;
    uint64_t counter = GUID_Counter.load();
    uint64_t next = 0;
    do {
        // The counter steps by one and wraps at 256: 254, 255, 0, and after 0 it restarts at a
        // random value. When another thread changed it first, the failed exchange reloads counter
        // and next is worked out again.
        next = counter == 0 ? static_cast<uint64_t>(SecureBelow(255)) : (counter + 1) & 0xFF;
    } while (!GUID_Counter.compare_exchange_weak(counter, next));
    const uint64_t r = static_cast<uint64_t>(SecureBelow(255));
    // Shifting by 10 and clearing the low 22 bits discards the lowest 12 bits of t, so the time
    // part changes once every 4096 ticks.
    const uint64_t id = ((t << 10) & ~uint64_t(0x3FFFFF)) | (r << 8) | next;
    return id;
}

std::string ApiMessageHandler::NewGuidHex() {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(NewGuid()));
    return text;
}

void ApiMessageHandler::SetSessionID(std::string session) {
    // An unchanged id is not written again. After Init the id cannot change, so the requests of
    // one run carry the same session.
    if (isInit || session == SessionID) return;
    SessionID = std::move(session);
    SaveKeyData(KEY_SESSION, SessionID);
}

// Entries are stored under the MD5 of their name. A missing entry, an empty one, one that does not
// decrypt and one with empty content all give nullopt, so callers need only one fallback.
std::optional<std::string> ApiMessageHandler::LoadKeyData(std::string_view name) {
    const std::string key = Encryptor::GetMD5HashString(name);
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    const std::string stored = engine::PlayerPrefs::GetString(key);
    if (stored.empty()) return std::nullopt;
    auto content = Encryptor::AesDecryptDefaultBase64(stored);
    if (!content || content->empty()) return std::nullopt;
    return content;
}

void ApiMessageHandler::SaveKeyData(std::string_view name, std::string_view content) {
    auto stored = Encryptor::AesEncryptDefaultBase64(content);
    // When encryption fails nothing is written and the earlier entry stays in place.
    if (!stored) return;
    engine::PlayerPrefs::SetString(Encryptor::GetMD5HashString(name), std::move(*stored));
}

void ApiMessageHandler::HandlerDataLoad() {
    std::optional<ApiHandlerData> record;
    if (auto stored = LoadKeyData(KEY_API_HANDLER)) record = JsonHelper::DeserializeObject<ApiHandlerData>(*stored);
    // A negative MID is treated like an unreadable record: the defaults take over and are saved at
    // once, replacing the bad entry.
    if (record && record->MID >= 0) {
        apiHandlerData = *record;
        return;
    }
    apiHandlerData = {};
    HandlerDataSave();
}

void ApiMessageHandler::HandlerDataSave() {
    SaveKeyData(KEY_API_HANDLER, JsonHelper::SerializeObject(apiHandlerData));
}

void ApiMessageHandler::SaveRetention() {
    SaveKeyData(KEY_USER_RETENTION, JsonHelper::SerializeObject(RetentionData));
}

// ---- requests

template <ApiRequestRecord Request>
std::optional<std::string> ApiMessageHandler::GetRequestData(const Request& record) {
    // The seed is taken whether or not the request can be sent.
    ++Seed;
    // The leading :: is needed; without it the name would find this member function and not the
    // codec's template.
    return ::GetRequestData(Keys::Of(*this), Seed, record);
}

template <class Request, class Notify>
void ApiMessageHandler::Send(Request request, Handler<Notify> handler) {
    // The task takes the record and the handler by value, so both live in its frame and outlast
    // the caller's arguments while it is suspended.
    StartTask(ApiMessageRequest<Request, Notify>(std::move(request), std::move(handler)));
}

template <class Request, class Notify>
engine::FrameTask ApiMessageHandler::ApiMessageRequest(Request record, Handler<Notify> handler) {
    // Created before the first suspension, so a task dropped at any wait below still answers its
    // caller through the destructor.
    OnceHandler<Notify> once(std::move(handler));
    const std::optional<std::string> body = GetRequestData(record);
    if (is_debug) {
        engine::Log::Info(std::string(TagName) + " " + std::string(Request::Command) + " : " +
                          JsonHelper::SerializeObject(record));
    }
    ApiResult result;
    if (body) {
        // The nested task writes through this pointer into result, which lives in this frame and
        // must stay declared before the wait.
        engine::FrameTask http = HttpRequest(ApiServerUrl, *body, &result);
        co_await std::move(http);
    } else {
        // The wait gives this failure the same timing as a missing server address: the handler
        // hears of it on a later frame.
        co_await engine::NextFrame{};
        result = ApiResult(ErrorType::NetworkError, "the game server's keys are not set");
    }
    std::optional<Notify> notify;
    // On success result.data holds the raw body, and the decoded result then replaces the
    // transport's. A transport error skips decoding and leaves notify empty. A success can leave
    // it empty too, when the reply carries no data, so handlers must test notify as well as the
    // result.
    if (result.IsSuccess()) result = GetNotifyResult<Notify>(result.data, Keys::Of(*this), notify);
    if (is_debug) {
        engine::Log::Info(result.IsSuccess() ? std::string(TagName) + " Success : " + result.data
                                             : std::string(TagName) + " Error : " + std::to_string(result.code) +
                                                   " - " + result.message);
    }
    once.Call(result, notify);
}

engine::FrameTask ApiMessageHandler::HttpRequest(std::string url, std::string postData, ApiResult* result) {
    if (url.empty()) {
        // Nothing leaves the machine without a server address; the caller hears so on the next frame.
        co_await engine::NextFrame{};
        *result = ApiResult(ErrorType::NetworkError, "no game server address is set");
        co_return;
    }
    const std::size_t query = url.find('?');
    // The random suffix makes repeated requests use differing URLs. An address with no query gets
    // ?snr= and five characters; one that already has a query, such as api?v=1, gets &snr=
    // instead.
    url += (query != std::string::npos && query > 0 ? "&snr=" : "?snr=") + GetRandomID(5);

    platform::HttpRequest request;
    request.url = std::move(url);
    // Must be read before the next line moves postData away.
    request.post = !postData.empty();
    request.body = std::move(postData);
    // A timeout configured as zero or negative becomes one second.
    request.timeoutSeconds = std::max(1, HTTP_REQUEST_TIMEOUT);
    const std::shared_ptr<platform::HttpExchange> exchange = platform::HttpClient::Current()->Send(std::move(request));
    // The condition holds a plain pointer, which stays valid because exchange keeps the object
    // alive in this frame throughout the wait.
    const platform::HttpExchange* pending = exchange.get();
    // Completion is read on the frame loop, never earlier than the next frame.
    co_await engine::WaitUntil{[pending] { return pending->Done(); }};

    const platform::HttpResponse& response = exchange->Response();
    // Tested before completed, so an oversized reply is reported as an undecodable one and not as
    // a network error.
    if (response.tooLarge) {
        *result = api_codec::Undecodable(response.error);
    } else if (!response.completed) {
        // A status from 1 to 599 becomes the result's code, so 503 stays 503, while values outside
        // that range, such as 0 or 700, become 1.
        const int status = response.status >= 1 && response.status <= 599 ? static_cast<int>(response.status) : 1;
        *result = ApiResult(status, response.error);
    } else {
        *result = ApiResult(ErrorType::Successed);
        // Still the encoded body; ApiMessageRequest decodes it after this task ends.
        result->data = response.body;
    }
}

// ---- commands

void ApiMessageHandler::ApiUserAnalytics(ApiUserAnalyticsRequest request, Handler<BaseNotify> handler) {
    // Send deduces both types from the arguments, so the handler's type decides which record the
    // reply is read as. Changing a handler's Notify type therefore changes the decoding too.
    Send(std::move(request), std::move(handler));
}
void ApiMessageHandler::ApiDataPush(ApiDataPushRequest request, Handler<BaseNotify> handler) {
    Send(std::move(request), std::move(handler));
}
void ApiMessageHandler::ApiDataPull(ApiDataPullRequest request, Handler<ApiDataPullNotify> handler) {
    Send(std::move(request), std::move(handler));
}
void ApiMessageHandler::ApiUserDataUpload(ApiUserDataUploadRequest request, Handler<BaseNotify> handler) {
    Send(std::move(request), std::move(handler));
}
void ApiMessageHandler::ApiUserDataDownload(ApiUserDataDownloadRequest request,
                                            Handler<ApiUserDataDownloadNotify> handler) {
    Send(std::move(request), std::move(handler));
}
void ApiMessageHandler::ApiUserDataUpdate(ApiUserDataUpdateRequest request, Handler<ApiUserDataUpdateNotify> handler) {
    Send(std::move(request), std::move(handler));
}
void ApiMessageHandler::ApiUserDataDelete(ApiUserDataDeleteRequest request, Handler<BaseNotify> handler) {
    Send(std::move(request), std::move(handler));
}
void ApiMessageHandler::ApiCouponReward(ApiCouponRewardRequest request, Handler<ApiCouponRewardNotify> handler) {
    Send(std::move(request), std::move(handler));
}
void ApiMessageHandler::ApiSolitaireRecord(ApiSolitaireRecordRequest request, Handler<BaseNotify> handler) {
    Send(std::move(request), std::move(handler));
}
void ApiMessageHandler::ApiSolitaireBatch(ApiSolitaireBatchRequest request, Handler<BaseNotify> handler) {
    Send(std::move(request), std::move(handler));
}
void ApiMessageHandler::ApiBoardMyRank(ApiBoardMyRankRequest request, Handler<ApiBoardMyRankNotify> handler) {
    Send(std::move(request), std::move(handler));
}
void ApiMessageHandler::ApiBoardScoreUpdate(ApiBoardScoreUpdateRequest request,
                                            Handler<ApiBoardScoreUpdateNotify> handler) {
    Send(std::move(request), std::move(handler));
}
void ApiMessageHandler::ApiBoardRankComplete(ApiBoardRankCompleteRequest request, Handler<BaseNotify> handler) {
    Send(std::move(request), std::move(handler));
}
void ApiMessageHandler::ApiBoardRankTopList(ApiBoardRankTopListRequest request,
                                            Handler<ApiBoardRankTopListNotify> handler) {
    Send(std::move(request), std::move(handler));
}
void ApiMessageHandler::ApiBoardRankCount(ApiBoardRankCountRequest request, Handler<ApiBoardRankCountNotify> handler) {
    Send(std::move(request), std::move(handler));
}

void ApiMessageHandler::ApiUserMailBoxList(std::string user_id, Handler<ApiUserMailBoxListNotify> handler) {
    ApiUserMailBoxListRequest request;
    request.StoreType = StoreType;
    request.UserId = std::move(user_id);
    request.MID = apiHandlerData.MID;
    request.GMT = GMT;
    // The reply arrives frames later, so the callback tests this reference before touching the
    // object; the caller's handler runs either way.
    engine::Ref<ApiMessageHandler> self(this);
    // The types are named here because a lambda is not a Handler, so Notify could not be deduced
    // from it.
    Send<ApiUserMailBoxListRequest, ApiUserMailBoxListNotify>(
        std::move(request), [self, handler = std::move(handler)](
                                const ApiResult& result, const std::optional<ApiUserMailBoxListNotify>& notify) {
            // The stored position only moves forward. With 40 stored, a reply of 45 is saved, and
            // a reply of 42 arriving after it changes nothing. The save comes before the handler,
            // which therefore already sees the new value.
            if (self && result.IsSuccess() && notify && notify->MID > self->apiHandlerData.MID) {
                self->apiHandlerData.MID = notify->MID;
                self->HandlerDataSave();
            }
            if (handler) handler(result, notify);
        });
}

void ApiMessageHandler::ApiUserAnalyticsFlush(ResultHandler handler) {
    // With nothing to send, the handler is called at once, inside this call, and not on a later
    // frame as after a request.
    if (!RetentionData.HasSendData()) {
        if (handler) handler(ApiResult(ErrorType::NotExistsData));
        return;
    }
    ApiUserAnalyticsRequest request;
    request.Retention = RetentionData;
    engine::Ref<ApiMessageHandler> self(this);
    Send<ApiUserAnalyticsRequest, BaseNotify>(
        std::move(request), [self, handler = std::move(handler)](const ApiResult& result, const auto&) {
            // Only an accepted upload marks the days as sent and stores that. After a failure the
            // record is left alone and goes out with a later flush.
            if (self && result.IsSuccess()) {
                self->RetentionData.SendComplete();
                self->SaveRetention();
            }
            if (handler) handler(result);
        });
}

// ---- the error log

bool ApiMessageHandler::ApiLogMessageWrite(std::string_view log_type, std::string_view message,
                                           std::string_view stackTrace) {
    const std::filesystem::path path = ErrorLogPath();
    // False tells the caller that the entry was not stored.
    if (path.empty()) return false;
    const engine::DateTime now = engine::ToDateTime(engine::Clock::Current().NowUtc());
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d,%03d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second, now.millisecond);
    // The header line holds version, UTC time, type and session id. Message and stack trace follow
    // on lines of their own and are left out when empty, so no blank lines appear.
    std::string entry = AppVersion + " " + stamp + " " + std::string(log_type) + " " + SessionID + "\n";
    if (!message.empty()) entry.append(message).push_back('\n');
    if (!stackTrace.empty()) entry.append(stackTrace).push_back('\n');
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // For a log that does not exist yet, file_size sets ec, the check is passed over and the
    // append below creates the file. The size is measured before writing, so the last entry let in
    // may carry the log past the limit.
    if (!ec && size >= kLogWriteLimit) return false;  // a log nobody could send is not grown further
    std::ofstream file(path, std::ios::binary | std::ios::app);
    file << entry;
    // The stream buffers its output, so a full disk may show only at the flush; the state is read
    // after it.
    file.flush();
    const bool written = bool(file);
    file.close();
    return written;
}

namespace {

// In UTF-8 the bytes after the first of a character have the form 10xxxxxx. For the pair C3 A9, C3
// masks to C0 and starts a character, while A9 masks to 80 and continues it.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first `bytes` of a file, or all of it when shorter; nothing when it cannot be read.
std::optional<std::string> ReadFilePrefix(const std::filesystem::path& path, std::size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(bytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(bytes));
    // Reaching the end of a shorter file sets the fail and eof bits but not the bad bit, so it is
    // not an error here; gcount then gives the real length.
    if (in.bad()) return std::nullopt;
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// Drops the first `sent` bytes of the log when the file still starts with them; lines written meanwhile stay.
void DropSentPart(const std::filesystem::path& path, const std::string& sent) {
    const std::optional<std::string> head = ReadFilePrefix(path, sent.size());
    // If the log was removed, shortened or already trimmed by another flush, its start no longer
    // matches and it is left as it is.
    if (!head || *head != sent) return;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return;
    // Nothing follows the sent part, so the file goes. The copy below needs at least one byte to
    // move, because streaming an empty buffer sets the fail bit and would look like a write error.
    if (size == sent.size()) {
        std::filesystem::remove(path, ec);
        return;
    }
    // The rest is written to a second file first, so the log itself stays whole until the rename
    // replaces it.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ifstream in(path, std::ios::binary);
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        in.seekg(static_cast<std::streamoff>(sent.size()));
        out << in.rdbuf();
        // Closed before its state is tested, so that errors from the last buffered bytes are seen;
        // on such an error the partial copy is deleted and the log kept.
        out.close();
        if (!in.good() && !in.eof()) return;
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    std::filesystem::rename(temporary, path, ec);
}

}  // namespace

// Returns the piece of the log to send, and in sentBytes how many bytes of the log it covers. The
// closing === mark and count are not part of the log and are not included in sentBytes.
std::string ApiMessageHandler::LogFlushText(std::string_view log, std::size_t* sentBytes) {
    if (sentBytes) *sentBytes = log.size();
    // The limit counts characters, not bytes: find where the character at index LogFlushLimit begins.
    std::size_t characters = 0, limitAt = std::string_view::npos;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (IsContinuationByte(log[i])) continue;
        if (characters == LogFlushLimit) {
            limitAt = i;
            break;
        }
        ++characters;
    }
    // No character at that index means the log holds at most LogFlushLimit characters and goes out
    // whole, without a mark.
    if (limitAt == std::string_view::npos) return std::string(log);
    std::size_t kept = limitAt, keptCharacters = LogFlushLimit;
    // The cut moves to the end of the line it falls in, so entries are not split mid-line. If the
    // limit were 5, the lines ab, cdefg and hi would be cut after cdefg: limitAt is 5, kept is 9,
    // the mark reads ===9, and hi stays for the next flush. With no later line end, the cut stays
    // at the limit.
    const std::size_t lineEnd = log.find('\n', limitAt);
    if (lineEnd != std::string_view::npos) {
        kept = lineEnd + 1;
        for (std::size_t i = limitAt; i < kept; ++i) keptCharacters += IsContinuationByte(log[i]) ? 0 : 1;
    }
    if (sentBytes) *sentBytes = kept;
    return std::string(log.substr(0, kept)) + "===" + std::to_string(keptCharacters);
}

void ApiMessageHandler::ApiLogMessageFlush(std::string str_info, ResultHandler handler) {
    const std::filesystem::path path = ErrorLogPath();
    const std::optional<std::string> log = path.empty() ? std::nullopt : ReadFilePrefix(path, kLogReadLimit);
    if (!log || log->empty()) {
        if (handler) handler(ApiResult(ErrorType::NotExistsData));
        return;
    }
    std::size_t sentBytes = 0;
    ApiLogMessageRequest request;
    request.message = str_info + "\n" + LogFlushText(*log, &sentBytes);
    // Holds the log's own bytes, without str_info or the mark, because DropSentPart compares them
    // with the file. It must follow the LogFlushText call, which sets sentBytes.
    std::string sent = log->substr(0, sentBytes);
    Send<ApiLogMessageRequest, BaseNotify>(
        std::move(request),
        [path, sent = std::move(sent), handler = std::move(handler)](const ApiResult& result, const auto&) {
            // Only what was sent goes: lines written meanwhile, and the part past the cut, stay for the next flush.
            if (result.IsSuccess()) DropSentPart(path, sent);
            // Runs after the sent part is dropped, so a handler that starts another flush reads
            // the remaining text.
            if (handler) handler(result);
        });
}

// Every request record can be packed, for the checks of the codec.
#define VT_API_REQUEST_DATA(Type) \
    template std::optional<std::string> ApiMessageHandler::GetRequestData<Type>(const Type&);
// The template's body exists only in this source file, so a new request record needs a line here
// before other source files can link against its GetRequestData.
VT_API_REQUEST_DATA(ApiUserAnalyticsRequest)
VT_API_REQUEST_DATA(ApiDataPushRequest)
VT_API_REQUEST_DATA(ApiDataPullRequest)
VT_API_REQUEST_DATA(ApiUserDataUploadRequest)
VT_API_REQUEST_DATA(ApiUserDataDownloadRequest)
VT_API_REQUEST_DATA(ApiUserDataUpdateRequest)
VT_API_REQUEST_DATA(ApiUserDataDeleteRequest)
VT_API_REQUEST_DATA(ApiLogMessageRequest)
VT_API_REQUEST_DATA(ApiCouponRewardRequest)
VT_API_REQUEST_DATA(ApiSolitaireRecordRequest)
VT_API_REQUEST_DATA(ApiSolitaireBatchRequest)
VT_API_REQUEST_DATA(ApiBoardMyRankRequest)
VT_API_REQUEST_DATA(ApiBoardScoreUpdateRequest)
VT_API_REQUEST_DATA(ApiBoardRankCompleteRequest)
VT_API_REQUEST_DATA(ApiBoardRankTopListRequest)
VT_API_REQUEST_DATA(ApiBoardRankCountRequest)
VT_API_REQUEST_DATA(ApiUserMailBoxListRequest)
#undef VT_API_REQUEST_DATA
