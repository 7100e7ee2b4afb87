#pragma once
// The two-layer envelope of a request and the decoding of a reply. Include only in .cpp files: it brings in the
// JSON schema side.
#include <optional>
#include <string>
#include <string_view>

#include "account/server/ApiRecords.h"
#include "framework/serial/JsonRecord.h"

// The identity and keys a request is packed with.
struct ApiKeys {
    std::string appId;
    std::string appKey;
    std::string appIV;  // the first 16 hex digits of the MD5 of the app id (see MakeAppIV)
    std::string appVersion;
    std::string sessionId;
};

namespace api_codec {

// The IV of the inner layer: the first 16 characters of the lowercase hexadecimal MD5 of the app id.
std::string MakeAppIV(std::string_view appId);

// The request body for a record's JSON text under a command name and seed: JSON of the command, deflate, AES under
// the app key, Base64, then the signed wrapper under the default key and Base64. std::nullopt when a key is not
// usable.
std::optional<std::string> PackRequest(const ApiKeys& keys, std::string_view command, int seed, std::string recordJson);

// A reply body decoded to its ApiResult. On a success with data, `data` is the decrypted payload JSON and
// *payload is set. A failure at any step gives code -1 with "NotifyResult " and what went wrong.
ApiResult DecodeReply(std::string_view body, const ApiKeys& keys, bool* payload);

// "NotifyResult " + why.
ApiResult Undecodable(std::string_view why);

}  // namespace api_codec

template <ApiRequestRecord Request>
std::optional<std::string> GetRequestData(const ApiKeys& keys, int seed, const Request& record) {
    return api_codec::PackRequest(keys, Request::Command, seed, JsonHelper::SerializeObject(record));
}

// The reply's ApiResult, and its record when a payload was decoded. A payload that does not read as the record
// fails the whole reply (-1) and gives no record.
template <class Notify>
ApiResult GetNotifyResult(std::string_view body, const ApiKeys& keys, std::optional<Notify>& notify) {
    notify.reset();
    bool payload = false;
    ApiResult result = api_codec::DecodeReply(body, keys, &payload);
    if (!payload) return result;
    std::optional<Notify> record = JsonHelper::DeserializeObject<Notify>(result.data);
    if (!record)
        return api_codec::Undecodable("the reply's data is not a " +
                                      std::string(JsonRecordAccess::Schema<Notify>().TypeName()));
    notify = std::move(record);
    return result;
}
