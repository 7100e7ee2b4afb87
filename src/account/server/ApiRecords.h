#pragma once
// What travels between the game and its server: the request and reply records of every command, the two
// envelopes a request is packed in, the outcome of a call and the server's error codes. Field names are wire names
// and keep their exact form and order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/serial/JsonHelper.h"

// The store the installation came from.
enum class STORE_TYPE : int { NONE = 0, GOOGLE = 1, APPLE = 2, SAMSUNG = 3 };

// The named codes of ApiResult::code. Codes 1 to 599 besides NetworkError are the HTTP status a failed transport
// reported.
enum class ErrorType : int {
    UnknownError = -1,  // a reply that cannot be decoded
    Successed = 0,
    NetworkError = 1,  // a transport failure without an HTTP status
    NotFoundCommand = 1000,
    DataBaseError = 1001,
    DataConvertError = 1002,
    NotDataFormat = 1003,
    NotExistsParameter = 1004,
    NotAllowData = 1005,  // the coupon popup reads it as an invalid coupon
    NotAllowParameter = 1006,
    NotExistsUser = 2001,
    NotExistsData = 2002,    // also the client's answer when a flush has nothing to send
    UsedAlreadyData = 2003,  // the coupon popup reads it as a coupon already used
    LimitOverData = 2004,
    NotTargetData = 2005,
    HasAlreadyData = 2006,
    LimitBelowData = 2007,
};

// The outcome of every game-server call.
struct ApiResult {
    VT_JSON_RECORD(ApiResult);
    bool success = false;
    int code = 0;
    std::string message;
    std::string data;

    ApiResult() = default;
    ApiResult(int code, std::string message = {}) : success(code == 0), code(code), message(std::move(message)) {}
    ApiResult(ErrorType code, std::string message = {}) : ApiResult(static_cast<int>(code), std::move(message)) {}

    bool IsSuccess() const { return success; }
    bool IsNetworkError() const { return code >= 1 && code <= 599; }
    // "{success}, {code}, {message}".
    std::string ToString() const;
};

// The outcome of one file-transfer operation.
struct ErrorInfo {
    VT_JSON_RECORD(ErrorInfo);
    bool success = false;
    int code = 0;
    std::string msg;
};

// A file-transfer outcome with the bytes it brought. In JSON the bytes travel as Base64 text under "Bytes" (at
// most MaxBytes of them; a longer or malformed text fails the read) and "Text" is written for a reader's eyes only.
struct ResultInfo : ErrorInfo {
    VT_JSON_RECORD(ResultInfo);
    static constexpr int ERROR_STATUS_OK = 0;
    static constexpr std::size_t MaxBytes = 64u << 20;

    std::vector<uint8_t> Bytes;

    ResultInfo() = default;
    ResultInfo(bool success, int code, std::string msg, std::vector<uint8_t> bytes)
        : ErrorInfo{success, code, std::move(msg)}, Bytes(std::move(bytes)) {}

    // The UTF-8 text of Bytes.
    std::string Text() const { return std::string(Bytes.begin(), Bytes.end()); }
};

// ---- Envelopes

// The inner envelope: the command and its record's JSON text (a JSON string, not a nested object).
struct ApiCommand {
    VT_JSON_RECORD(ApiCommand);
    static constexpr int API_VERSION = 220629;
    int ver = API_VERSION;
    std::string cmd;
    int seed = 0;
    std::string aver;
    std::string data;
};

// The outer envelope: who sends, the signature of the inner payload and the payload itself.
struct ApiSignature {
    VT_JSON_RECORD(ApiSignature);
    std::string aid;
    std::string sid;
    std::string sig;
    std::string data;
};

// ---- Nested records

struct UserLogin {
    VT_JSON_RECORD(UserLogin);
    std::string LoginDate;  // "yyyy-MM-dd"
    int Count = 0;
};

// The launch days not yet reported; also the client's stored retention state.
struct UserRetention {
    VT_JSON_RECORD(UserRetention);
    STORE_TYPE Store = STORE_TYPE::NONE;
    std::string CreateDate;  // "yyyy-MM-dd", UTC + 9 hours
    std::string LastDate;
    std::vector<UserLogin> LoginList;

    // Records the launch of the day `today` ("yyyy-MM-dd").
    void InitLogin(STORE_TYPE store, const std::string& today);
    bool HasSendData() const { return !LoginList.empty(); }
    // The reported entries go; the dates stay.
    void SendComplete() { LoginList.clear(); }
};

struct CouponRewardItem {
    VT_JSON_RECORD(CouponRewardItem);
    int ItemType = 0;  // 0 coins, 1 stars, 2 undo, 3 hint, 4 shuffle, 5 magic; other values grant nothing
    int ItemCount = 0;
};

// The client's stored mailbox position.
struct ApiHandlerData {
    VT_JSON_RECORD(ApiHandlerData);
    int MID = 0;
};

// ---- Commands. Each request record names its command; the codec reads the name from the type.

struct BaseRequest {};
struct BaseNotify {
    VT_JSON_RECORD(BaseNotify);
};

#define VT_API_REQUEST(Type, Name)                    \
    static constexpr std::string_view Command = Name; \
    VT_JSON_RECORD(Type)

// A record type that can be sent: it names its command.
template <class T>
concept ApiRequestRecord = std::derived_from<T, BaseRequest> && requires {
    { T::Command } -> std::convertible_to<std::string_view>;
};

struct ApiUserAnalyticsRequest : BaseRequest {
    VT_API_REQUEST(ApiUserAnalyticsRequest, "UserAnalytics");
    UserRetention Retention;
};
struct ApiDataPushRequest : BaseRequest {
    VT_API_REQUEST(ApiDataPushRequest, "DataPush");
};
struct ApiDataPullRequest : BaseRequest {
    VT_API_REQUEST(ApiDataPullRequest, "DataPull");
};
struct ApiDataPullNotify : BaseNotify {
    VT_JSON_RECORD(ApiDataPullNotify);
};
struct ApiUserDataUploadRequest : BaseRequest {
    VT_API_REQUEST(ApiUserDataUploadRequest, "UserDataUpload");
    std::string uid;
    std::string key;
    std::string base64;
};
struct ApiUserDataDownloadRequest : BaseRequest {
    VT_API_REQUEST(ApiUserDataDownloadRequest, "UserDataDownload");
    std::string uid;
    std::string key;
};
struct ApiUserDataDownloadNotify : BaseNotify {
    VT_JSON_RECORD(ApiUserDataDownloadNotify);
    std::string base64;
};
struct ApiUserDataUpdateRequest : BaseRequest {
    VT_API_REQUEST(ApiUserDataUpdateRequest, "UserDataUpdate");
};
struct ApiUserDataUpdateNotify : BaseNotify {
    VT_JSON_RECORD(ApiUserDataUpdateNotify);
};
struct ApiUserDataDeleteRequest : BaseRequest {
    VT_API_REQUEST(ApiUserDataDeleteRequest, "UserDataDelete");
    std::string uid;
};
struct ApiLogMessageRequest : BaseRequest {
    VT_API_REQUEST(ApiLogMessageRequest, "LogMessage");
    std::string message;
};
struct ApiCouponRewardRequest : BaseRequest {
    VT_API_REQUEST(ApiCouponRewardRequest, "CouponReward");
    std::string uid;
    std::string cpno;
};
struct ApiCouponRewardNotify : BaseNotify {
    VT_JSON_RECORD(ApiCouponRewardNotify);
    std::vector<CouponRewardItem> reward;
};
struct ApiSolitaireRecordRequest : BaseRequest {
    VT_API_REQUEST(ApiSolitaireRecordRequest, "SolitaireRecord");
};
struct ApiSolitaireBatchRequest : BaseRequest {
    VT_API_REQUEST(ApiSolitaireBatchRequest, "SolitaireBatch");
};
struct ApiBoardMyRankRequest : BaseRequest {
    VT_API_REQUEST(ApiBoardMyRankRequest, "BoardMyRank");
};
struct ApiBoardMyRankNotify : BaseNotify {
    VT_JSON_RECORD(ApiBoardMyRankNotify);
};
struct ApiBoardScoreUpdateRequest : BaseRequest {
    VT_API_REQUEST(ApiBoardScoreUpdateRequest, "BoardScoreUpdate");
};
struct ApiBoardScoreUpdateNotify : BaseNotify {
    VT_JSON_RECORD(ApiBoardScoreUpdateNotify);
};
struct ApiBoardRankCompleteRequest : BaseRequest {
    VT_API_REQUEST(ApiBoardRankCompleteRequest, "BoardRankComplete");
};
struct ApiBoardRankTopListRequest : BaseRequest {
    VT_API_REQUEST(ApiBoardRankTopListRequest, "BoardRankTopList");
};
struct ApiBoardRankTopListNotify : BaseNotify {
    VT_JSON_RECORD(ApiBoardRankTopListNotify);
};
struct ApiBoardRankCountRequest : BaseRequest {
    VT_API_REQUEST(ApiBoardRankCountRequest, "BoardRankCount");
};
struct ApiBoardRankCountNotify : BaseNotify {
    VT_JSON_RECORD(ApiBoardRankCountNotify);
};
struct ApiUserMailBoxListRequest : BaseRequest {
    VT_API_REQUEST(ApiUserMailBoxListRequest, "UserMailBoxList");
    STORE_TYPE StoreType = STORE_TYPE::NONE;
    std::string UserId;
    int MID = 0;
    int GMT = 0;
};
struct ApiUserMailBoxListNotify : BaseNotify {
    VT_JSON_RECORD(ApiUserMailBoxListNotify);
    int MID = 0;
};

#undef VT_API_REQUEST
