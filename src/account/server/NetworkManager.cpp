/*
 * Connects the game to its server: it checks the settings, configures the ApiMessageHandler
 * component and forwards calls to it. Init must come before any call, because the forwarding
 * methods use the client without testing for it. Player saves take a longer path: they are turned
 * into JSON, encrypted under the user-data key and sent as Base64, and a download reverses those
 * steps before its handler sees a record. Bad settings do not stop Init; they leave the server
 * address empty, so that calls fail through the normal reply path.
 */
#include "account/server/NetworkManager.h"

#include "account/server/Encryptor.h"
#include "data/app/AppServices.h"
#include "data/saves/UserStore.h"
#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "framework/serial/CryptUtil.h"

namespace {

std::string UserDataKey() {
    return engine::Settings::GetString("keys.userData");
}

// Stricter than IsPrintableAscii: punctuation is refused as well as a wrong length.
bool IsAppKeyForm(std::string_view key) {
    return key.size() == Encryptor::KeySize && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

// The space is excluded too. Empty text passes, so callers test for length or emptiness
// themselves.
bool IsPrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

}  // namespace

// The saves travel under AES-128: a key of any other length would make the cipher code choose a wider one, and
// a copy the server keeps would no longer read anywhere else.
bool NetworkManager::UserDataKeyUsable() {
    const std::string key = UserDataKey();
    return key.size() == Encryptor::KeySize && IsPrintableAscii(key);
}

namespace {

// Adapts the upload to the ICloudUpload interface, reducing the outcome to its code: 0 is success,
// and the reply record is dropped.
class NetworkCloudUpload final : public ICloudUpload {
public:
    void UseInfoUpload(const std::string& user_id, const UserInfoData& userinfo,
                       std::function<void(int)> onComplete) override {
        NetworkManager* network = NetworkManager::Instance();
        if (!network) {
            // The application is quitting: nothing is sent, and the caller still hears back.
            if (onComplete) onComplete(static_cast<int>(ErrorType::NetworkError));
            return;
        }
        network->UseInfoUpload(user_id, userinfo, [onComplete](const ApiResult& result, const auto&) {
            if (onComplete) onComplete(result.code);
        });
    }
};

}  // namespace

// Until this has run, AppServices does not hold this uploader.
void RegisterCloudUpload() {
    AppServices::SetCloudUpload(std::make_shared<NetworkCloudUpload>());
}

// Accepts https addresses, and plain http only when the host is this machine. The scheme and host
// comparisons are case-sensitive, so an upper-case scheme is refused.
bool NetworkManager::IsAllowedServerUrl(std::string_view url) {
    if (url.starts_with("https://")) {
        url.remove_prefix(8);
    } else if (url.starts_with("http://")) {
        url.remove_prefix(7);
        const std::size_t end = url.find_first_of("/?#");
        std::string_view authority = url.substr(0, end);
        // In "localhost:80@other" the real host follows the '@', yet the cut at ':' below would
        // see only "localhost".
        if (authority.find('@') != std::string_view::npos) return false;
        std::string_view host = authority;
        if (host.starts_with('[')) {
            // An IPv6 host holds colons itself, so it is cut at the bracket: "[::1]:8080" gives
            // "[::1]". Without a closing bracket, npos + 1 wraps to 0 and the host becomes empty,
            // which the comparison refuses.
            host = host.substr(0, host.find(']') + 1);
        } else {
            host = host.substr(0, host.find(':'));
        }
        if (host != "127.0.0.1" && host != "localhost" && host != "[::1]") return false;
    } else {
        return false;
    }
    return !url.empty() && IsPrintableAscii(url);
}

// Repeated calls return early once the client is initialized. The keys, version, timeout and
// address are all set before the client's own Init, which loads the encrypted records and starts
// the retention upload.
void NetworkManager::Init() {
    if (!apiMessageHandler) apiMessageHandler = gameObject().AddComponent<ApiMessageHandler>();
    ApiMessageHandler* client = apiMessageHandler.Get();
    if (client->isInit) return;

    const std::string protocolKey = engine::Settings::GetString("gameServer.protocolKey");
    const std::string protocolIV = engine::Settings::GetString("gameServer.protocolIV");
    const std::string appId = engine::Settings::GetString("gameServer.appId");
    const std::string appKey = engine::Settings::GetString("gameServer.appKey");
    // Each check below can only lower this flag and none returns, so one run logs every bad
    // setting. It must be settled before SetApiServer reads it.
    _settingsValid = true;
    if (protocolKey.size() != Encryptor::KeySize || protocolIV.size() != Encryptor::KeySize ||
        !IsPrintableAscii(protocolKey) || !IsPrintableAscii(protocolIV)) {
        engine::Log::Error("settings: gameServer.protocolKey and gameServer.protocolIV must be 16 characters each");
        _settingsValid = false;
    }
    if (!UserDataKeyUsable()) {
        engine::Log::Error("settings: keys.userData must be 16 characters");
        _settingsValid = false;
    }
    if (!IsAppKeyForm(appKey) || appId.empty() || !IsPrintableAscii(appId)) {
        engine::Log::Error("settings: gameServer.appKey must be 16 letters and digits, gameServer.appId set");
        _settingsValid = false;
    }
    Encryptor::SetDefaultKey(protocolKey, protocolIV);
    client->SetAppKey(STORE_TYPE::GOOGLE, appId, appKey);
    client->AppVersion = std::string(UserInfoData::kAppBuildVersion);
    // A missing setting falls back to the default; others are held between 1 and 600, so 0 becomes
    // 1 and 900 becomes 600.
    client->HTTP_REQUEST_TIMEOUT =
        std::clamp(engine::Settings::GetInt("gameServer.timeoutSeconds", HTTP_REQUEST_TIMEOUT), 1, 600);
    client->SetDebugMode(engine::Settings::GetBool("gameServer.debug", false));
    SetApiServer(true);
    client->Init();
}

// Init selects the release address; a later call can switch it, and the same settings verdict
// still applies.
void NetworkManager::SetApiServer(bool is_release) {
    ApiMessageHandler* client = apiMessageHandler.Get();
    if (!client) return;
    const std::string url =
        engine::Settings::GetString(is_release ? "gameServer.releaseUrl" : "gameServer.developmentUrl");
    // An empty address is not logged as an error, though it still leaves the client without a
    // server.
    if (!url.empty() && !IsAllowedServerUrl(url)) {
        engine::Log::Error("settings: the game server's address must be https://, or http:// on loopback");
    }
    // Without a sound address or keys nothing leaves the machine: every call answers 1 on the next frame.
    client->SetServerUrl(_settingsValid && IsAllowedServerUrl(url) ? url : std::string());
}

ApiMessageHandler* NetworkManager::Client() {
    return apiMessageHandler.Get();
}

void NetworkManager::UseInfoUpload(const std::string& user_id, const UserInfoData& userinfo,
                                   Handler<BaseNotify> handler) {
    ApiUserDataUploadRequest request;
    request.uid = user_id;
    request.key = std::string(UserInfoKey);
    // An empty payload (the user-data key unusable) is sent as it is; the server refuses it with its own code.
    request.base64 = CryptUtil::AesEncryptBase64(UserStore::ToJson(userinfo), UserDataKey()).value_or(std::string());
    Client()->ApiUserDataUpload(std::move(request), std::move(handler));
}

// The handler gets a record only when the call succeeded and the copy was decrypted and parsed.
void NetworkManager::UserInfoDownload(const std::string& user_id, DownloadHandler handler) {
    ApiUserDataDownloadRequest request;
    request.uid = user_id;
    request.key = std::string(UserInfoKey);
    Client()->ApiUserDataDownload(
        std::move(request), [handler = std::move(handler)](const ApiResult& result,
                                                           const std::optional<ApiUserDataDownloadNotify>& notify) {
            if (!handler) return;
            // A success without data keeps its success result but brings no record, so handlers
            // must test the optional as well as the result.
            if (!result.IsSuccess() || !notify || notify->base64.empty()) return handler(result, std::nullopt);
            std::optional<UserInfoData> userinfo;
            if (auto text = CryptUtil::AesDecryptBase64(notify->base64, UserDataKey())) {
                userinfo = UserStore::ParseUserInfo(*text);
            }
            if (!userinfo) {
                // The transfer succeeded but the copy is unreadable, so the success is replaced
                // with code -1; passing it on would look like a player without a saved copy.
                return handler(ApiResult(ErrorType::UnknownError, "NotifyResult the downloaded copy does not read"),
                               std::nullopt);
            }
            handler(result, userinfo);
        });
}

void NetworkManager::ApiCouponReward(ApiCouponRewardRequest request, Handler<ApiCouponRewardNotify> handler) {
    Client()->ApiCouponReward(std::move(request), std::move(handler));
}

void NetworkManager::ApiUserDataDelete(ApiUserDataDeleteRequest request, Handler<BaseNotify> handler) {
    Client()->ApiUserDataDelete(std::move(request), std::move(handler));
}

// Unlike UseInfoUpload, this sends the caller's uid, key and base64 as given, with no encryption
// added.
void NetworkManager::ApiDataUpload(ApiUserDataUploadRequest request, Handler<BaseNotify> handler) {
    Client()->ApiUserDataUpload(std::move(request), std::move(handler));
}

// The counterpart of ApiDataUpload: the reply's base64 reaches the handler still encoded, and any
// decryption is left to the caller.
void NetworkManager::ApiDataDownload(ApiUserDataDownloadRequest request, Handler<ApiUserDataDownloadNotify> handler) {
    Client()->ApiUserDataDownload(std::move(request), std::move(handler));
}
