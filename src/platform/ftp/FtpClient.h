#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Limits of every transfer, so that a server that stops answering cannot hold a call (and its thread) for ever.
// Read from the settings "ftp.connectTimeoutSeconds", "ftp.lowSpeedLimitBytes" and "ftp.lowSpeedTimeSeconds".
struct FtpLimits {
    long connectSeconds = 15;
    long lowSpeedBytes = 1;
    long lowSpeedSeconds = 30;

    static FtpLimits FromSettings();
};

// A small blocking file-transfer client on libcurl: one call per file operation, each on its own connection, in
// passive binary mode. Used by one thread at a time.
//
// The host must begin with "ftp://" or "ftps://" (a bare host name gets "ftp://"); any other scheme, or
// credentials inside the address, leave the client unusable (every call fails before connecting). The password
// goes to libcurl on its own and is never part of an address, a log line or an error text. An ftp:// server that
// offers TLS is spoken to over it, with the certificate checked. Paths holding CR, LF or NUL are refused.
class FtpClient {
public:
    static constexpr int bufferSize = 1024;
    // The largest file DownloadBytes keeps in memory.
    static constexpr std::size_t MaxDownloadBytes = 64u << 20;

    FtpClient(std::string hostIP, std::string userName, std::string password);

    // Writes localFile only once the whole file has arrived (under a temporary name first, then renamed).
    bool Download(const std::string& remoteFile, const std::string& localFile);
    std::optional<std::vector<uint8_t>> DownloadBytes(const std::string& remoteFile);
    // The server's copy is replaced only once the whole file has arrived: the data goes under a temporary name
    // beside it, then is renamed over it.
    bool Upload(const std::string& remoteFile, const std::string& localFile);
    bool UploadBytes(const std::string& remoteFile, std::span<const uint8_t> bytes);
    bool Delete(const std::string& deleteFile);
    bool Rename(const std::string& currentFileNameAndPath, const std::string& newFileName);
    bool CreateDirectory(const std::string& newDirectory);
    // Ticks (100 ns since 0001-01-01 UTC), or -1.
    int64_t GetFileModifiedDateTime(const std::string& fileName);
    int64_t GetFileSize(const std::string& fileName);
    std::optional<std::vector<std::string>> DirectoryListSimple(const std::string& directory);
    std::optional<std::vector<std::string>> DirectoryListDetailed(const std::string& directory);

    // The FTP reply code of the last response received, 0 when there was none.
    int ResponseCode() const { return _responseCode; }
    bool IsError = false;
    // The failure of the last operation, empty when it succeeded.
    std::string exception;

    const std::string& host() const { return _host; }
    bool HostUsable() const { return _hostUsable; }
    void SetLimits(const FtpLimits& limits) { _limits = limits; }
    // A flag another thread may raise to end the transfer under way (and refuse later ones) at once.
    void SetAbort(const std::atomic<bool>* abort) { _abort = abort; }

    // The address check of the constructor: "" when the host cannot be used.
    static std::string NormalizeHost(std::string_view hostIP);
    // Paths and names sent to the server: no CR, LF or NUL, not empty.
    static bool IsSafePath(std::string_view path);
    // The remote file of a user record: every ':' becomes '_', then only letters, digits, '.', '_' and '-' may
    // remain (and the name may not be "." or ".."); std::nullopt otherwise.
    static std::optional<std::string> UserInfoFileName(std::string_view userId);

private:
    struct Transfer;
    bool Perform(Transfer& transfer);
    bool Fail(std::string error);
    void SetResultState(bool isError, std::string error);
    bool Begin(std::string_view path);
    std::string Url(std::string_view path) const;
    std::optional<std::vector<std::string>> List(const std::string& directory, bool namesOnly);
    bool PutBytes(const std::string& remoteFile, std::span<const uint8_t> bytes);
    bool Quote(const std::string& directory, const std::vector<std::string>& commands);

    std::string _host;
    bool _hostUsable = false;
    std::string _user;
    std::string _pass;
    FtpLimits _limits;
    const std::atomic<bool>* _abort = nullptr;
    int _responseCode = 0;
};

}  // namespace platform
