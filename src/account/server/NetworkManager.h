#pragma once
#include <functional>
#include <optional>
#include <string>

#include "account/server/ApiMessageHandler.h"
#include "data/user/UserInfoData.h"
#include "framework/core/SceneSingleton.h"

// The game's one entry to the game server: it makes and configures the protocol client on first use and offers
// the cloud save of the user record (under the key "userinfo" and the linked account's id), coupons and the
// deletion of the player's server data. Every handler is called exactly once with the client's result.
//
// Settings ("gameServer.*"): the release and development addresses (https://, or http:// on loopback only), the
// time-out, the protocol key and IV, the app id and app key (16 bytes each where a key or IV), and "keys.userData"
// for the payload. An address that breaks these rules, or a key of the wrong size, is a settings error: it is
// logged and no request leaves the machine (each call answers 1 on the next frame). The shipped address is empty.
class NetworkManager : public SceneSingleton<NetworkManager> {
public:
    static constexpr int HTTP_REQUEST_TIMEOUT = 45;
    static constexpr std::string_view UserInfoKey = "userinfo";

    template <class Notify>
    using Handler = ApiMessageHandler::Handler<Notify>;
    using DownloadHandler = std::function<void(const ApiResult&, const std::optional<UserInfoData>&)>;

    void Init() override;
    // True selects the release address, false the development one.
    void SetApiServer(bool is_release);

    // Sends the record (as stored locally: JSON, AES under the user-data key, Base64) for the account user_id.
    void UseInfoUpload(const std::string& user_id, const UserInfoData& userinfo, Handler<BaseNotify> handler);
    // The copy kept for user_id. A success without a record means the server holds none; a copy that does not
    // decrypt or read is a failure (-1), never "no copy", so that an upload cannot be invited to overwrite it.
    void UserInfoDownload(const std::string& user_id, DownloadHandler handler);
    void ApiCouponReward(ApiCouponRewardRequest request, Handler<ApiCouponRewardNotify> handler);
    void ApiUserDataDelete(ApiUserDataDeleteRequest request, Handler<BaseNotify> handler);
    void ApiDataUpload(ApiUserDataUploadRequest request, Handler<BaseNotify> handler);
    void ApiDataDownload(ApiUserDataDownloadRequest request, Handler<ApiUserDataDownloadNotify> handler);

    // The settings' address check: https://, or http:// to 127.0.0.1, ::1 or localhost.
    static bool IsAllowedServerUrl(std::string_view url);

    engine::Ref<ApiMessageHandler> apiMessageHandler;

private:
    ApiMessageHandler* Client();
    bool _settingsValid = false;
};

// The cloud upload seam of the user state, answered by NetworkManager.
void RegisterCloudUpload();
