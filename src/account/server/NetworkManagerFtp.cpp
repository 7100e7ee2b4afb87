// The legacy save of the user record to the file-transfer server, on background threads the manager owns.
#include <chrono>

#include "account/server/NetworkManager.h"
#include "data/saves/UserStore.h"
#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "framework/serial/CryptUtil.h"

namespace {

struct FtpJob {
    std::shared_ptr<FtpUserResult> result;
    std::shared_ptr<std::atomic<bool>> abort;
    std::string key;
    std::vector<uint8_t> plain;  // the upload's record as JSON
    bool upload = false;
};

// Runs on the transfer's thread; touches nothing but the job.
void RunFtpJob(FtpJob job) {
    FtpUserResult& result = *job.result;
    result.is_success = false;
    platform::FtpClient& client = *result.ftpClient;
    if (job.upload) {
        if (auto cipher = CryptUtil::AesEncrypt(job.plain, job.key)) {
            client.UploadBytes(result.ftpPath, *cipher);
            result.is_success = !client.IsError;
        }
    } else {
        result.userInfo.reset();
        if (auto bytes = client.DownloadBytes(result.ftpPath)) {
            if (auto plain = CryptUtil::AesDecrypt(*bytes, job.key)) {
                result.userInfo = UserStore::ParseUserInfo(std::string(plain->begin(), plain->end()));
                result.is_success = result.userInfo.has_value();
            }
        } else if (client.ResponseCode() == 550 && !(job.abort && job.abort->load())) {
            // The account has no file yet: a success without a record.
            result.is_success = true;
        }
    }
    result.is_complete.store(true, std::memory_order_release);
}

}  // namespace

void NetworkManager::FtpUseInfoUpload(const std::string& user_id, const UserInfoData& userinfo, FtpHandler handler) {
    StartFtp(user_id, userinfo, std::move(handler));
}

void NetworkManager::FtpUserInfoDownload(const std::string& user_id, FtpHandler handler) {
    StartFtp(user_id, std::nullopt, std::move(handler));
}

void NetworkManager::StartFtp(const std::string& user_id, std::optional<UserInfoData> userinfo, FtpHandler handler) {
    auto result = std::make_shared<FtpUserResult>();
    const bool upload = userinfo.has_value();
    result->ftpClient = std::make_unique<platform::FtpClient>(engine::Settings::GetString("ftp.host"),
                                                              engine::Settings::GetString("ftp.user"),
                                                              engine::Settings::GetString("ftp.password"));
    result->ftpClient->SetLimits(platform::FtpLimits::FromSettings());
    result->ftpClient->SetAbort(_ftpAbort.get());
    result->userInfo = std::move(userinfo);
    const auto name = platform::FtpClient::UserInfoFileName(user_id);
    result->ftpPath = name.value_or(std::string());

    std::string refusal;
    if (!engine::Settings::GetBool("ftp.enabled", false)) {
        refusal = "the legacy save is switched off (ftp.enabled)";
    } else if (!name) {
        refusal = "the account id makes no safe file name";
    } else if (!UserDataKeyUsable()) {
        refusal = "settings: keys.userData must be 16 characters";
    } else if (!result->ftpClient->HostUsable()) {
        refusal = "settings: ftp.host must be ftp:// or ftps:// followed by a host name";
    }
    if (!refusal.empty()) {
        // Nothing connects; the caller still hears back, on a later frame as after a transfer.
        engine::Log::Warning("legacy save: " + refusal);
        result->ftpClient->IsError = true;
        result->ftpClient->exception = refusal;
        result->is_complete.store(true, std::memory_order_release);
        StartTask(FtpThreadCheck(std::move(result), std::move(handler)));
        return;
    }

    FtpJob job;
    job.result = result;
    job.abort = _ftpAbort;
    job.key = engine::Settings::GetString("keys.userData");
    job.upload = upload;
    if (upload) {
        const std::string json = UserStore::ToJson(*result->userInfo);
        job.plain.assign(json.begin(), json.end());
    }
    // Threads whose transfer has ended are joined here, so they do not pile up over a long run.
    std::erase_if(_ftpThreads, [](FtpThread& entry) {
        if (!entry.result->is_complete.load(std::memory_order_acquire)) return false;
        entry.thread.join();
        return true;
    });
    _ftpThreads.push_back({result, std::thread(RunFtpJob, std::move(job))});
    StartTask(FtpThreadCheck(std::move(result), std::move(handler)));
}

engine::FrameTask NetworkManager::FtpThreadCheck(std::shared_ptr<FtpUserResult> result, FtpHandler then) {
    co_await engine::NextFrame{};
    while (!result->is_complete.load(std::memory_order_acquire)) co_await engine::NextFrame{};
    // One frame more: the handler never runs in the frame the end was first seen.
    co_await engine::NextFrame{};
    if (then) then(*result);
}

void NetworkManager::JoinFtpThreads() {
    _ftpAbort->store(true);
    for (auto& entry : _ftpThreads) {
        if (entry.thread.joinable()) entry.thread.join();
    }
    _ftpThreads.clear();
}

void NetworkManager::OnDestroy() {
    JoinFtpThreads();
}

NetworkManager::~NetworkManager() {
    JoinFtpThreads();
}
