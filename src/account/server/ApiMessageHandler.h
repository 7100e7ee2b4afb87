#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "account/server/ApiRecords.h"
#include "engine/objects/Component.h"
#include "engine/timing/FrameTask.h"

// The client of the game server. It holds the identity and keys, the installation's session id, the request
// counter and two small records kept encrypted in the preference store (the retention record and the mailbox
// position). Each command runs as a frame task: the body is built at once (taking a seed), sent by HTTP, the reply
// decoded, and the handler called on the frame loop. Every handler is called exactly once, whatever happens on
// the way: a missing server address, a transport failure, a reply that does not decode, or the task ending before
// its reply (then with code 1); only the quitting application calls none.
class ApiMessageHandler : public engine::Component {
public:
    template <class Notify>
    using Handler = std::function<void(const ApiResult&, const std::optional<Notify>&)>;
    using ResultHandler = std::function<void(const ApiResult&)>;

    static constexpr int API_VERSION = ApiCommand::API_VERSION;
    static constexpr std::string_view TagName = "[ApiMessage]";
    static constexpr std::string_view KEY_API_HANDLER = "ApiHandlerData";
    static constexpr std::string_view KEY_USER_RETENTION = "UserRetention";
    static constexpr std::string_view KEY_SESSION = "api_session";
    static constexpr std::string_view Base62Table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr std::string_view ErrorLogName = "error.log";
    // The most of the error log one flush sends; the rest waits for the next.
    static constexpr std::size_t LogFlushLimit = 1'024'000;

    std::string ApiServerUrl;
    int HTTP_REQUEST_TIMEOUT = 45;
    STORE_TYPE StoreType = STORE_TYPE::NONE;
    std::string AppID, AppKey, AppIV;
    std::string AppVersion;
    int Seed = 0;
    std::string SessionID;
    int GMT = 0;
    bool is_debug = false;
    bool isInit = false;
    ApiHandlerData apiHandlerData;
    UserRetention RetentionData;

    // ---- set-up (before Init)
    void SetAppKey(STORE_TYPE store_type, std::string app_id, std::string key);
    void SetAppVersion(std::string version) { AppVersion = std::move(version); }
    void SetDebugMode(bool debug) { is_debug = debug; }
    void SetServerUrl(std::string url) { ApiServerUrl = std::move(url); }
    // Once: the local offset, the session, the stored records, the day's launch, then the retention upload.
    void Init();

    // ---- commands
    void ApiUserAnalytics(ApiUserAnalyticsRequest request, Handler<BaseNotify> handler);
    void ApiDataPush(ApiDataPushRequest request, Handler<BaseNotify> handler);
    void ApiDataPull(ApiDataPullRequest request, Handler<ApiDataPullNotify> handler);
    void ApiUserDataUpload(ApiUserDataUploadRequest request, Handler<BaseNotify> handler);
    void ApiUserDataDownload(ApiUserDataDownloadRequest request, Handler<ApiUserDataDownloadNotify> handler);
    void ApiUserDataUpdate(ApiUserDataUpdateRequest request, Handler<ApiUserDataUpdateNotify> handler);
    void ApiUserDataDelete(ApiUserDataDeleteRequest request, Handler<BaseNotify> handler);
    void ApiCouponReward(ApiCouponRewardRequest request, Handler<ApiCouponRewardNotify> handler);
    void ApiSolitaireRecord(ApiSolitaireRecordRequest request, Handler<BaseNotify> handler);
    void ApiSolitaireBatch(ApiSolitaireBatchRequest request, Handler<BaseNotify> handler);
    void ApiBoardMyRank(ApiBoardMyRankRequest request, Handler<ApiBoardMyRankNotify> handler);
    void ApiBoardScoreUpdate(ApiBoardScoreUpdateRequest request, Handler<ApiBoardScoreUpdateNotify> handler);
    void ApiBoardRankComplete(ApiBoardRankCompleteRequest request, Handler<BaseNotify> handler);
    void ApiBoardRankTopList(ApiBoardRankTopListRequest request, Handler<ApiBoardRankTopListNotify> handler);
    void ApiBoardRankCount(ApiBoardRankCountRequest request, Handler<ApiBoardRankCountNotify> handler);
    // Sends the stored mailbox position; a reply with a higher MID moves and saves it.
    void ApiUserMailBoxList(std::string user_id, Handler<ApiUserMailBoxListNotify> handler);

    // Uploads the retention record; nothing to send answers 2002 at once. A failed upload keeps the entries.
    void ApiUserAnalyticsFlush(ResultHandler handler = {});

    // ---- the error log ("error.log" in the persistent data folder)
    // Appends one entry; false when it could not be written, or when the log has reached its cap unsent.
    bool ApiLogMessageWrite(std::string_view log_type, std::string_view message, std::string_view stackTrace);
    // Sends the log (past LogFlushLimit characters, cut after the next line end or else at the limit); a success
    // removes what was sent and keeps what was written meanwhile, so a large log goes out a piece per flush.
    // Nothing to send answers 2002 at once.
    void ApiLogMessageFlush(std::string str_info, ResultHandler handler = {});
    // The part of a log a flush sends, with "===<length>" after a cut one.
    static std::string LogFlushText(std::string_view log, std::size_t* sentBytes = nullptr);

    // ---- ids
    // length (limited to 1 .. 256) characters of Base62Table, drawn uniformly from the system's secure generator.
    static std::string GetRandomID(int length);
    // Time-ordered 64-bit ids: the ticks since 2016-02-15 above bit 22, a random byte at bits 8..15 and a counter in
    // the low byte. Unsigned: from 2044 on the shifted ticks reach the top bit, and a signed id would turn negative
    // and sort before every earlier one.
    static uint64_t NewGuid();
    static std::string NewGuidHex();

    // Replaces and saves the session id: only before Init and only when it differs.
    void SetSessionID(std::string session);

    // ---- the encrypted preference entries
    static std::optional<std::string> LoadKeyData(std::string_view name);
    static void SaveKeyData(std::string_view name, std::string_view content);
    void HandlerDataLoad();
    void HandlerDataSave();

    // The request body of a record: takes the next seed. Exposed for the codec's checks.
    template <ApiRequestRecord Request>
    std::optional<std::string> GetRequestData(const Request& record);

    // A client awakes in a running application; once it quits, tasks ended from then on call no handler.
    void Awake() override;
    void OnApplicationQuit() override;

    // The date the retention record counts in: UTC plus 9 hours, "yyyy-MM-dd".
    static std::string RetentionToday();

private:
    template <class Request, class Notify>
    void Send(Request request, Handler<Notify> handler);
    template <class Request, class Notify>
    engine::FrameTask ApiMessageRequest(Request record, Handler<Notify> handler);
    engine::FrameTask HttpRequest(std::string url, std::string postData, ApiResult* result);
    void SaveRetention();
    struct Keys;
};
