/*
 * Turns a record's JSON text into an encrypted request body, and a reply body back into an
 * ApiResult. Both directions have two layers, an inner one under the app's own key and an outer
 * one under the default key, so a reply's success flag and code can be read before the app key is
 * used. Failures come back as values: an empty optional from packing, an Undecodable result from
 * decoding.
 */
#include "account/server/ApiCodec.h"

#include "account/server/Encryptor.h"
#include "framework/serial/CryptUtil.h"

VT_JSON_FIELDS(ApiResult, VT_MEMBER(success), VT_MEMBER(code), VT_MEMBER(message), VT_MEMBER(data));
VT_JSON_FIELDS(ApiCommand, VT_MEMBER(ver), VT_MEMBER(cmd), VT_MEMBER(seed), VT_MEMBER(aver), VT_MEMBER(data));
VT_JSON_FIELDS(ApiSignature, VT_MEMBER(aid), VT_MEMBER(sid), VT_MEMBER(sig), VT_MEMBER(data));

std::string ApiResult::ToString() const {
    return std::string(success ? "True" : "False") + ", " + std::to_string(code) + ", " + message;
}

namespace api_codec {

std::string MakeAppIV(std::string_view appId) {
    return Encryptor::GetMD5HashString(appId).substr(0, Encryptor::KeySize);
}

std::optional<std::string> PackRequest(const ApiKeys& keys, std::string_view command, int seed,
                                       std::string recordJson) {
    ApiCommand inner;
    inner.cmd = std::string(command);
    inner.seed = seed;
    inner.aver = keys.appVersion;
    inner.data = std::move(recordJson);
    const std::string innerJson = JsonHelper::SerializeObject(inner);
    // Compression has to come before encryption, since ciphertext hardly shrinks.
    const std::vector<uint8_t> packed = Compressor::DeflateCompress(Encryptor::Bytes(innerJson));
    if (packed.empty()) return std::nullopt;
    const auto innerCipher = Encryptor::AesEncrypt(packed, keys.appKey, keys.appIV);
    if (!innerCipher) return std::nullopt;

    ApiSignature outer;
    outer.aid = keys.appId;
    outer.sid = keys.sessionId;
    outer.data = CryptUtil::Base64Encode(*innerCipher);
    // The signature covers the Base64 text exactly as it is sent, not the raw cipher bytes, so
    // data must be filled in first.
    outer.sig = Encryptor::GetSHA1HashString(outer.data);
    return Encryptor::AesEncryptDefaultBase64(JsonHelper::SerializeObject(outer));
}

ApiResult Undecodable(std::string_view why) {
    return ApiResult(ErrorType::UnknownError, "NotifyResult " + std::string(why));
}

ApiResult DecodeReply(std::string_view body, const ApiKeys& keys, bool* payload) {
    // Cleared before the first step that can fail, so an early return leaves it false and
    // GetNotifyResult reads no record.
    if (payload) *payload = false;
    const auto packed = CryptUtil::Base64Decode(body);
    if (!packed) return Undecodable("the reply is not Base64");
    // A reply is compressed outside its encryption, the reverse of a request's inner layer, so it
    // is inflated before it is decrypted.
    const auto cipher = Compressor::DeflateDecompress(*packed);
    if (!cipher)
        return Undecodable("the reply is not a zlib stream within " + std::to_string(Compressor::MaxInflatedBytes) +
                           " bytes");
    const auto plain = Encryptor::AesDecryptDefault(*cipher);
    if (!plain) return Undecodable("the reply does not decrypt under the protocol key");
    std::optional<ApiResult> result = JsonHelper::DeserializeObject<ApiResult>(
        std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size()));
    if (!result) return Undecodable("the reply is not an ApiResult object");
    // A refusal, or a success without data, is passed on as it came and payload stays false.
    if (!result->success || result->data.empty()) return *result;

    const auto data = Encryptor::AesDecryptBase64(result->data, keys.appKey, keys.appIV);
    if (!data) return Undecodable("the reply's data does not decrypt under the app key");
    result->data = *data;
    if (payload) *payload = true;
    return *result;
}

}  // namespace api_codec
