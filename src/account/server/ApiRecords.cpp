/*
 * Lists, for each record, the fields that travel as JSON and in what order, and holds the two
 * pieces of logic that need code: carrying a file-transfer result's bytes as Base64, and noting a
 * launch day. Writing a ResultInfo encodes its bytes; reading one checks the text's length,
 * decodes it and only then stores the bytes. A launch day stays in the retention list until the
 * list is cleared after a report.
 */
#include "account/server/ApiRecords.h"

#include <algorithm>

#include "framework/serial/CryptUtil.h"
#include "framework/serial/JsonRecord.h"

namespace {

void WriteResultBytes(const void* record, JsonValue& out) {
    out = CryptUtil::Base64Encode(static_cast<const ResultInfo*>(record)->Bytes);
}

// Writes the same value as WriteResultBytes, but straight into the output text. The two must stay
// in step, or one record would serialize in two forms.
void WriteResultBytesText(const void* record, std::string& out) {
    json_detail::AppendString(CryptUtil::Base64Encode(static_cast<const ResultInfo*>(record)->Bytes), out);
}

// Four Base64 characters carry three bytes: a text longer than MaxBytes can hold is refused before decoding.
bool ReadResultBytes(const JsonValue& in, void* record) {
    // A null counts as read and leaves the present Bytes untouched.
    if (in.is_null()) return true;
    if (!in.is_string()) return false;
    const auto& text = in.get_ref<const std::string&>();
    // The limit rounds up to whole groups: 67,108,864 bytes need 22,369,622 groups of four, so
    // 89,478,488 characters are the longest text that goes on to the decoder.
    if (text.size() > (ResultInfo::MaxBytes + 2) / 3 * 4) return false;
    auto bytes = CryptUtil::Base64Decode(text);
    if (!bytes) return false;
    // Reached only after a complete decode, so a refused text leaves the old bytes in place.
    static_cast<ResultInfo*>(record)->Bytes = std::move(*bytes);
    return true;
}

}  // namespace

VT_JSON_FIELDS(UserLogin, VT_MEMBER(LoginDate), VT_MEMBER(Count));
VT_JSON_FIELDS(UserRetention, VT_MEMBER(Store), VT_MEMBER(CreateDate), VT_MEMBER(LastDate), VT_MEMBER(LoginList));
VT_JSON_FIELDS(CouponRewardItem, VT_MEMBER(ItemType), VT_MEMBER(ItemCount));
VT_JSON_FIELDS(ApiHandlerData, VT_MEMBER(MID));
VT_JSON_FIELDS(BaseNotify);
VT_JSON_FIELDS(ErrorInfo, VT_MEMBER(success), VT_MEMBER(code), VT_MEMBER(msg));
// The three inherited fields are listed again here beside the ResultInfo ones.
VT_JSON_FIELDS(ResultInfo, VT_MEMBER(success), VT_MEMBER(code), VT_MEMBER(msg),
               JsonField{"Bytes", &WriteResultBytes, &ReadResultBytes, &WriteResultBytesText}, VT_GETTER("Text", Text));

VT_JSON_FIELDS(ApiUserAnalyticsRequest, VT_MEMBER(Retention));
VT_JSON_FIELDS(ApiDataPushRequest);
VT_JSON_FIELDS(ApiDataPullRequest);
VT_JSON_FIELDS(ApiDataPullNotify);
VT_JSON_FIELDS(ApiUserDataUploadRequest, VT_MEMBER(uid), VT_MEMBER(key), VT_MEMBER(base64));
VT_JSON_FIELDS(ApiUserDataDownloadRequest, VT_MEMBER(uid), VT_MEMBER(key));
VT_JSON_FIELDS(ApiUserDataDownloadNotify, VT_MEMBER(base64));
VT_JSON_FIELDS(ApiUserDataUpdateRequest);
VT_JSON_FIELDS(ApiUserDataUpdateNotify);
VT_JSON_FIELDS(ApiUserDataDeleteRequest, VT_MEMBER(uid));
VT_JSON_FIELDS(ApiLogMessageRequest, VT_MEMBER(message));
VT_JSON_FIELDS(ApiCouponRewardRequest, VT_MEMBER(uid), VT_MEMBER(cpno));
VT_JSON_FIELDS(ApiCouponRewardNotify, VT_MEMBER(reward));
VT_JSON_FIELDS(ApiSolitaireRecordRequest);
VT_JSON_FIELDS(ApiSolitaireBatchRequest);
VT_JSON_FIELDS(ApiBoardMyRankRequest);
VT_JSON_FIELDS(ApiBoardMyRankNotify);
VT_JSON_FIELDS(ApiBoardScoreUpdateRequest);
VT_JSON_FIELDS(ApiBoardScoreUpdateNotify);
VT_JSON_FIELDS(ApiBoardRankCompleteRequest);
VT_JSON_FIELDS(ApiBoardRankTopListRequest);
VT_JSON_FIELDS(ApiBoardRankTopListNotify);
VT_JSON_FIELDS(ApiBoardRankCountRequest);
VT_JSON_FIELDS(ApiBoardRankCountNotify);
VT_JSON_FIELDS(ApiUserMailBoxListRequest, VT_MEMBER(StoreType), VT_MEMBER(UserId), VT_MEMBER(MID), VT_MEMBER(GMT));
VT_JSON_FIELDS(ApiUserMailBoxListNotify, VT_MEMBER(MID));

// The store is refreshed on every call, while the creation date is set once and then kept.
void UserRetention::InitLogin(STORE_TYPE store, const std::string& today) {
    Store = store;
    if (CreateDate.empty()) CreateDate = today;
    // LastDate outlives SendComplete, so a second launch on a day already reported does not put
    // that day back in the list.
    if (LastDate == today) return;
    // LastDate alone misses a day that returns after another one: with the 1st and 2nd listed and
    // the clock set back to the 1st, this search prevents a second entry.
    const bool listed = std::any_of(LoginList.begin(), LoginList.end(),
                                    [&](const UserLogin& login) { return login.LoginDate == today; });
    if (!listed) LoginList.push_back({today, 1});
    LastDate = today;
}
