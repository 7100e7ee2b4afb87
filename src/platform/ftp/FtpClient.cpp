/*
 * Performs blocking FTP file operations through libcurl, with a new handle and connection for each
 * transfer. A public operation first passes Begin, which clears the last result and refuses an
 * unusable host, a bad path or a raised abort flag. It then fills a Transfer with an address from
 * Url and its own options, and hands it to Perform, which adds login, TLS and time limits, runs it
 * and records the outcome. Failures end in Fail, so IsError and exception describe the latest
 * operation. Uploads go to a temporary name and are renamed by commands sent after the data;
 * delete, rename and directory creation are bare commands with no data.
 */
#include "platform/ftp/FtpClient.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/system/Settings.h"
#include "platform/http/CurlWorker.h"

namespace platform {

namespace {

// Seconds from 0001-01-01 to 1970-01-01, and the last second of year 9999: the range a tick count can name.
constexpr int64_t kEpochSeconds = 62135596800;
constexpr int64_t kLastSecond = 253402300799;
constexpr int64_t kTicksPerSecond = 10'000'000;

// Owns a libcurl string list. libcurl keeps the pointer given to curl_easy_setopt and does not
// copy the list, so a CurlList has to stay alive until Perform has returned.
struct CurlList {
    curl_slist* list = nullptr;
    ~CurlList() { curl_slist_free_all(list); }
    void Add(const std::string& line) {
        // curl_slist_append copies the text, so a temporary string may be passed in.
        if (curl_slist* next = curl_slist_append(list, line.c_str())) list = next;
    }
};

// "users/a.dat" gives "a.dat"; a path without a slash comes back whole, and one ending in a slash
// gives "".
std::string BaseName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// "data/users/a.dat" gives "data/users"; a path without a slash gives "", which PutBytes takes as
// no directory.
std::string DirName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// Turns a listing into lines: "a\r\nb\r\n" gives {"a", "b"}. The line breaks at the end are
// trimmed first, as the last one would otherwise add an empty entry. Blank lines between others
// are kept, and blank text gives an empty vector.
std::vector<std::string> SplitLines(std::string text) {
    std::erase(text, '\r');
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\t')) text.pop_back();
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        // The last line has no '\n' after it: find gives npos, the rest of the text is taken and
        // the loop ends.
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

// The lower bound of 1 matters: libcurl reads 0 as "use the default" for the connect timeout and
// as "off" for the low-speed check. A client does not call this itself; it runs on the defaults of
// FtpLimits until SetLimits is called.
FtpLimits FtpLimits::FromSettings() {
    FtpLimits limits;
    limits.connectSeconds = std::clamp(engine::Settings::GetInt("ftp.connectTimeoutSeconds", 15), 1, 600);
    limits.lowSpeedBytes = std::clamp(engine::Settings::GetInt("ftp.lowSpeedLimitBytes", 1), 1, 1 << 20);
    limits.lowSpeedSeconds = std::clamp(engine::Settings::GetInt("ftp.lowSpeedTimeSeconds", 30), 1, 600);
    return limits;
}

// One operation's libcurl handle and what flows through it.
struct FtpClient::Transfer {
    CURL* easy = nullptr;
    // Starts zeroed, so an empty first byte tells Perform that libcurl left no text and
    // curl_easy_strerror has to supply one.
    char error[CURL_ERROR_SIZE] = {};
    std::string url;
    // Downloads: into `received` (bounded) or into `file`.
    std::vector<uint8_t> received;
    // Null selects `received`. Download opens and closes the file; the destructor leaves it alone.
    std::FILE* file = nullptr;
    // Set when the write callback stops at MaxDownloadBytes, so that Perform can report the real
    // cause instead of libcurl's general write error.
    bool overCap = false;
    // Uploads.
    std::span<const uint8_t> sending;
    std::size_t sent = 0;
    const std::atomic<bool>* abort = nullptr;

    Transfer() : easy(curl_easy_init()) {}
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
    // Not copyable: the handle has one owner, and libcurl holds the address of this object for its
    // callbacks.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Tells Perform that Receive has installed a write callback, which its discarding one must not
    // replace.
    bool receiving = false;

    void Receive() {
        receiving = true;
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        // The unary plus turns the lambda into a plain function pointer, which the variadic
        // curl_easy_setopt needs.
        curl_easy_setopt(
            easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* self) {
                auto* transfer = static_cast<Transfer*>(self);
                const std::size_t length = size * count;
                // A short write returns fewer bytes than were offered, which makes libcurl end the
                // transfer with an error. The size cap below does not apply to files.
                if (transfer->file) return std::fwrite(data, 1, length, transfer->file);
                // Checked before the insert, so memory never holds more than the cap: exactly 64
                // MiB passes, one byte more returns 0 and ends the transfer. Directory listings
                // come this way too.
                if (transfer->received.size() + length > MaxDownloadBytes) {
                    transfer->overCap = true;
                    return std::size_t{0};
                }
                transfer->received.insert(transfer->received.end(), data, data + length);
                return length;
            });
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, static_cast<long>(bufferSize));
    }

    // Keeps only a view of the bytes, so the caller's buffer must outlive Perform.
    void Send(std::span<const uint8_t> bytes) {
        sending = bytes;
        curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
        curl_easy_setopt(easy, CURLOPT_READDATA, this);
        curl_easy_setopt(
            easy, CURLOPT_READFUNCTION, +[](char* into, size_t size, size_t count, void* self) {
                auto* transfer = static_cast<Transfer*>(self);
                // The smallest of libcurl's room, bufferSize and what is left. With ample room,
                // 2500 bytes go out as 1024, 1024 and 452; after that the length is 0, which
                // libcurl takes as the end of the data.
                const std::size_t length = std::min<std::size_t>(
                    {size * count, static_cast<std::size_t>(bufferSize), transfer->sending.size() - transfer->sent});
                std::copy_n(transfer->sending.data() + transfer->sent, length, into);
                transfer->sent += length;
                return length;
            });
    }
};

// A bad host does not throw: it is remembered in _hostUsable, and Begin then fails the operations.
FtpClient::FtpClient(std::string hostIP, std::string userName, std::string password)
    : _user(std::move(userName)), _pass(std::move(password)) {
    _host = NormalizeHost(hostIP);
    _hostUsable = !_host.empty();
}

std::string FtpClient::NormalizeHost(std::string_view hostIP) {
    std::string host;
    if (hostIP.starts_with("ftp://") || hostIP.starts_with("ftps://")) {
        host = std::string(hostIP);
    } else if (hostIP.find("://") == std::string_view::npos) {
        host = "ftp://" + std::string(hostIP);
    } else {
        return {};
    }
    // Index just past "://". The trimming below stops there, so it cannot eat the slashes of the
    // scheme, and an address with nothing after them is refused.
    const std::size_t authority = host.find("://") + 3;
    while (host.size() > authority && host.ends_with('/')) host.pop_back();
    if (host.size() == authority) return {};
    for (std::size_t i = authority; i < host.size(); ++i) {
        // Bytes above 0x7f are refused whether char is signed (they are negative, so below 0x20)
        // or unsigned.
        const char c = host[i];
        // No login inside the address (it goes to libcurl apart), no path, nothing unprintable.
        if (c <= 0x20 || c >= 0x7f || c == '@' || c == '/' || c == '?' || c == '#' || c == '\\') return {};
    }
    return host;
}

bool FtpClient::IsSafePath(std::string_view path) {
    // The length 3 is given because the NUL would otherwise end the literal. Paths are pasted into
    // command lines such as DELE, where a CR or LF would end the command and start another.
    return !path.empty() && path.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// "a:42" gives "a_42_userinfo.dat"; "a/42" gives std::nullopt.
std::optional<std::string> FtpClient::UserInfoFileName(std::string_view userId) {
    std::string id(userId);
    std::replace(id.begin(), id.end(), ':', '_');
    if (id.empty() || id == "." || id == "..") return std::nullopt;
    const bool plain = std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '_' ||
               c == '-';
    });
    if (!plain) return std::nullopt;
    return id + "_userinfo.dat";
}

void FtpClient::SetResultState(bool isError, std::string error) {
    IsError = isError;
    exception = std::move(error);
}

// Returns false so that a caller can record the error and leave in one statement.
bool FtpClient::Fail(std::string error) {
    SetResultState(true, std::move(error));
    return false;
}

// Has to come first in a public operation: PutBytes, Quote and Perform do not check the path or
// host again. It leaves _responseCode as it was.
bool FtpClient::Begin(std::string_view path) {
    SetResultState(false, {});
    if (!_hostUsable) return Fail("the FTP host must be ftp:// or ftps:// followed by a host name");
    if (!IsSafePath(path)) return Fail("the FTP path is empty or holds CR, LF or NUL");
    if (_abort && _abort->load()) return Fail("the FTP transfer was stopped");
    return true;
}

std::string FtpClient::Url(std::string_view path) const {
    // Each segment escaped, so that a name is never read as part of the address.
    std::string url = _host;
    std::size_t start = 0;
    // "<=" lets a path that ends in a slash yield one last empty segment, which keeps that slash.
    // "data/a b.txt" becomes "/data/a%20b.txt" after the host.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string segment(path.substr(start, end - start));
        url += '/';
        if (char* escaped = curl_easy_escape(nullptr, segment.c_str(), static_cast<int>(segment.size()))) {
            url += escaped;
            curl_free(escaped);
        }
        start = end + 1;
    }
    return url;
}

bool FtpClient::Perform(Transfer& transfer) {
    CURL* easy = transfer.easy;
    // Callers set options before this check; on a null handle curl_easy_setopt only returns an
    // error, so the failure surfaces here.
    if (!easy) return Fail("libcurl could not start");
    CurlWorker::CommonOptions(easy, transfer.error, "ftp,ftps");
    curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    // Operations without data still get the server's header lines through the write callback: they are dropped.
    if (!transfer.receiving) {
        curl_easy_setopt(
            easy, CURLOPT_WRITEFUNCTION,
            +[](char*, size_t size, size_t count, void*) -> size_t { return size * count; });
    }
    curl_easy_setopt(easy, CURLOPT_USERNAME, _user.c_str());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, _pass.c_str());
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, 0L);
    // No keep-alive: every operation has a handle and a connection of its own, closed when the handle goes (after
    // the reply code is read, so that the goodbye does not replace it).
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    // Passive mode: no FTPPORT. TLS whenever the server offers it; an ftps:// host insists on it.
    curl_easy_setopt(easy, CURLOPT_USE_SSL, _host.starts_with("ftps://") ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate name the host connected to.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, _limits.connectSeconds);
    // Bounds the wait for a reply on the control connection, while the two low-speed options bound
    // the data: by default, under 1 byte per second for 30 seconds ends the transfer.
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, _limits.lowSpeedSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, _limits.lowSpeedBytes);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, _limits.lowSpeedSeconds);
    transfer.abort = _abort;
    // libcurl calls the progress callback only when NOPROGRESS is 0; without this line the abort
    // flag would go unnoticed during a transfer.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(
        easy, CURLOPT_XFERINFOFUNCTION, +[](void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
            const auto* abort = static_cast<Transfer*>(self)->abort;
            // A non-zero return makes libcurl give up the transfer, which then ends as a failure
            // below.
            return abort && abort->load() ? 1 : 0;
        });
    const CURLcode result = curl_easy_perform(easy);
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    // Read after failures too, so a refusal such as 550 reaches the caller. A code of 0 leaves the
    // earlier value in place.
    if (code > 0) _responseCode = static_cast<int>(std::min(code, 999L));
    if (result == CURLE_OK) {
        SetResultState(false, {});
        return true;
    }
    // libcurl's text names the failure, never the login (the password is not in the address).
    std::string error = transfer.error[0] ? transfer.error : curl_easy_strerror(result);
    if (transfer.overCap) error = "the file is larger than the client keeps";
    return Fail("FTP: " + error);
}

std::optional<std::vector<uint8_t>> FtpClient::DownloadBytes(const std::string& remoteFile) {
    if (!Begin(remoteFile)) return std::nullopt;
    Transfer transfer;
    transfer.url = Url(remoteFile);
    transfer.Receive();
    // Zeroed so that a download that fails before a reply shows 0, not the code of an earlier
    // operation. The old value returns only if the download succeeds without a code.
    const int before = _responseCode;
    _responseCode = 0;
    if (!Perform(transfer)) return std::nullopt;
    if (_responseCode == 0) _responseCode = before;
    // The move is spelled out because a member of a local object is not moved implicitly on
    // return.
    return std::move(transfer.received);
}

bool FtpClient::Download(const std::string& remoteFile, const std::string& localFile) {
    if (!Begin(remoteFile)) return false;
    if (!IsSafePath(localFile)) return Fail("the local path is empty or holds CR, LF or NUL");
    // Beside the target, so that the rename stays within one directory and replaces the old file
    // in one step.
    const std::string part = localFile + ".part";
    Transfer transfer;
    transfer.url = Url(remoteFile);
    transfer.file = std::fopen(part.c_str(), "wb");
    if (!transfer.file) return Fail("the local file cannot be written");
    transfer.Receive();
    bool ok = Perform(transfer);
    // fclose runs first in the condition, so the file is closed whatever the outcome, before it is
    // renamed or removed. Its result counts because buffered data may be written only now; "&& ok"
    // keeps an earlier error from being overwritten.
    if (std::fclose(transfer.file) != 0 && ok) ok = Fail("the local file cannot be written");
    std::error_code error;
    if (ok) std::filesystem::rename(part, localFile, error);
    if (ok && error) ok = Fail("the local file cannot be written");
    if (!ok) std::filesystem::remove(part, error);
    return ok;
}

// For "users/a.dat" the data goes to "users/.a.dat.part". Begin must already have accepted
// remoteFile.
bool FtpClient::PutBytes(const std::string& remoteFile, std::span<const uint8_t> bytes) {
    const std::string name = BaseName(remoteFile);
    const std::string directory = DirName(remoteFile);
    const std::string temporary = "." + name + ".part";
    Transfer transfer;
    transfer.url = Url(directory.empty() ? temporary : directory + "/" + temporary);
    transfer.Send(bytes);
    // Renamed over the old copy only once the whole file is there, so an interrupted upload leaves it intact.
    CurlList rename;
    rename.Add("RNFR " + temporary);
    rename.Add("RNTO " + name);
    // Sent only after a successful transfer, when libcurl has already changed into the file's
    // directory; that is why the two commands carry bare names. A refused rename makes Perform
    // fail as well.
    curl_easy_setopt(transfer.easy, CURLOPT_POSTQUOTE, rename.list);
    if (Perform(transfer)) return true;
    // The cleanup also runs through Perform, which overwrites exception and _responseCode. Both
    // are saved so that the caller sees why the upload failed, not how the cleanup went.
    const std::string failure = exception;
    const int code = _responseCode;
    Transfer cleanup;
    CurlList remove;
    remove.Add("DELE " + temporary);
    cleanup.url = Url(directory) + "/";
    curl_easy_setopt(cleanup.easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(cleanup.easy, CURLOPT_QUOTE, remove.list);
    Perform(cleanup);
    _responseCode = code;
    return Fail(failure);
}

bool FtpClient::UploadBytes(const std::string& remoteFile, std::span<const uint8_t> bytes) {
    if (!Begin(remoteFile)) return false;
    return PutBytes(remoteFile, bytes);
}

bool FtpClient::Upload(const std::string& remoteFile, const std::string& localFile) {
    if (!Begin(remoteFile)) return false;
    std::ifstream in(localFile, std::ios::binary);
    if (!in) return Fail("the local file cannot be read");
    // The whole file is read into memory before connecting. The extra parentheses keep this from
    // being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return PutBytes(remoteFile, bytes);
}

// Runs the commands in order; a refused one stops those after it and fails the call. With an empty
// directory, relative paths in the commands start at the login directory.
bool FtpClient::Quote(const std::string& directory, const std::vector<std::string>& commands) {
    Transfer transfer;
    transfer.url = directory.empty() ? _host + "/" : Url(directory) + "/";
    CurlList list;
    for (const auto& command : commands) list.Add(command);
    // Without this, an address ending in a slash would also fetch a directory listing.
    curl_easy_setopt(transfer.easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(transfer.easy, CURLOPT_QUOTE, list.list);
    return Perform(transfer);
}

bool FtpClient::Delete(const std::string& deleteFile) {
    if (!Begin(deleteFile)) return false;
    return Quote({}, {"DELE " + deleteFile});
}

bool FtpClient::Rename(const std::string& currentFileNameAndPath, const std::string& newFileName) {
    // If the first check fails the second is skipped, so its reset cannot wipe the error.
    if (!Begin(currentFileNameAndPath) || !Begin(newFileName)) return false;
    // newFileName is sent as given, not joined to the old directory: to rename "data/a" in place,
    // pass "data/b".
    return Quote({}, {"RNFR " + currentFileNameAndPath, "RNTO " + newFileName});
}

bool FtpClient::CreateDirectory(const std::string& newDirectory) {
    if (!Begin(newDirectory)) return false;
    return Quote({}, {"MKD " + newDirectory});
}

int64_t FtpClient::GetFileModifiedDateTime(const std::string& fileName) {
    if (!Begin(fileName)) return -1;
    Transfer transfer;
    transfer.url = Url(fileName);
    // Asks for the file's details without transferring its content.
    curl_easy_setopt(transfer.easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(transfer.easy, CURLOPT_FILETIME, 1L);
    if (!Perform(transfer)) return -1;
    curl_off_t seconds = -1;
    curl_easy_getinfo(transfer.easy, CURLINFO_FILETIME_T, &seconds);
    // libcurl gives -1 when the time is unknown, so that one second before 1970 counts as unknown
    // too.
    if (seconds == -1 || seconds < -kEpochSeconds || seconds > kLastSecond - kEpochSeconds) {
        Fail("the server does not tell the file's time");
        return -1;
    }
    // A file dated 1970-01-01 00:00:00 UTC has seconds 0 and gives 621355968000000000.
    return (static_cast<int64_t>(seconds) + kEpochSeconds) * kTicksPerSecond;
}

int64_t FtpClient::GetFileSize(const std::string& fileName) {
    if (!Begin(fileName)) return -1;
    Transfer transfer;
    transfer.url = Url(fileName);
    curl_easy_setopt(transfer.easy, CURLOPT_NOBODY, 1L);
    if (!Perform(transfer)) return -1;
    curl_off_t size = -1;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    // libcurl reports -1 for an unknown size; an empty file gives 0 and is a success.
    if (size < 0) {
        Fail("the server does not tell the file's size");
        return -1;
    }
    return static_cast<int64_t>(size);
}

std::optional<std::vector<std::string>> FtpClient::List(const std::string& directory, bool namesOnly) {
    SetResultState(false, {});
    if (!directory.empty() && !Begin(directory)) return std::nullopt;
    // An empty directory means the login directory, but Begin refuses an empty path. "." only gets
    // the host and abort checks done and does not enter the address.
    if (directory.empty() && !Begin(".")) return std::nullopt;
    Transfer transfer;
    // The final slash makes libcurl list a directory instead of fetching a file of that name.
    transfer.url = directory.empty() ? _host + "/" : Url(directory) + "/";
    transfer.Receive();
    curl_easy_setopt(transfer.easy, CURLOPT_DIRLISTONLY, namesOnly ? 1L : 0L);
    if (!Perform(transfer)) return std::nullopt;
    // An empty directory gives an empty vector; std::nullopt is kept for failures.
    return SplitLines(std::string(transfer.received.begin(), transfer.received.end()));
}

std::optional<std::vector<std::string>> FtpClient::DirectoryListSimple(const std::string& directory) {
    return List(directory, true);
}

// Lines come back as the server wrote them, and their layout differs between servers.
std::optional<std::vector<std::string>> FtpClient::DirectoryListDetailed(const std::string& directory) {
    return List(directory, false);
}

}  // namespace platform
