#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "account/server/ApiMessageHandler.h"
#include "data/user/UserInfoData.h"
#include "framework/core/SceneSingleton.h"
#include "platform/ftp/FtpClient.h"

// The state a legacy transfer's thread shares with the main thread. The thread writes is_success and userInfo
// before it sets is_complete (release); the main thread reads them only once it has seen is_complete (acquire).
struct FtpUserResult {
    std::atomic<bool> is_complete{false};
    bool is_success = false;
    std::unique_ptr<platform::FtpClient> ftpClient;
    std::optional<UserInfoData> userInfo;
    std::string ftpPath;
};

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

    // The legacy save to the file-transfer server ("ftp.*" settings; off unless "ftp.enabled"), under
    // "<id>_userinfo.dat" with every ':' of the id made '_'. The transfer runs on a thread the manager owns; the
    // handler runs on the main thread a frame after it has finished. A download of an account without a file
    // (reply 550) succeeds without a record. Switched off, or an id that makes no safe file name, fails without
    // connecting.
    using FtpHandler = std::function<void(const FtpUserResult&)>;
    void FtpUseInfoUpload(const std::string& user_id, const UserInfoData& userinfo, FtpHandler handler);
    void FtpUserInfoDownload(const std::string& user_id, FtpHandler handler);
    // Ends the legacy transfers under way (their handlers are not called) and waits for their threads.
    void OnDestroy() override;
    ~NetworkManager() override;

    // The settings' address check: https://, or http:// to 127.0.0.1, ::1 or localhost.
    static bool IsAllowedServerUrl(std::string_view url);
    // True when "keys.userData" is the 16 characters the saves' AES-128 needs; else nothing is sent or stored away.
    static bool UserDataKeyUsable();

    engine::Ref<ApiMessageHandler> apiMessageHandler;

private:
    ApiMessageHandler* Client();
    void StartFtp(const std::string& user_id, std::optional<UserInfoData> userinfo, FtpHandler handler);
    engine::FrameTask FtpThreadCheck(std::shared_ptr<FtpUserResult> result, FtpHandler then);
    void JoinFtpThreads();

    bool _settingsValid = false;
    // Raised at the manager's end: the transfers' progress checks end them at once.
    std::shared_ptr<std::atomic<bool>> _ftpAbort = std::make_shared<std::atomic<bool>>(false);
    struct FtpThread {
        std::shared_ptr<FtpUserResult> result;
        std::thread thread;
    };
    std::vector<FtpThread> _ftpThreads;
};

// The cloud upload seam of the user state, answered by NetworkManager.
void RegisterCloudUpload();
