/*
 * A developer's test bench worked mostly by key releases. Awake reads the file-transfer login from
 * the settings and builds a switched-off interface root with its own camera, which TestCapture
 * sizes. Update sends a coupon request or loads a scene; UpdateFTPTest is a separate entry with
 * its own keypad keys, and Update does not call it. TestGameNumber joins a list of game numbers
 * with the deck files and writes the deals out. Outcomes are left in fields such as coupon_notify,
 * ftp_result and skipped for the caller to read.
 */
#include "devtools/TestArdovinScript.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>

#include "account/server/NetworkManager.h"
#include "engine/backend/KeyInput.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/input/UICamera.h"
#include "framework/core/ResourceHelper.h"
#include "platform/OutsideServices.h"
#include "platform/ftp/FtpClient.h"

namespace devtools {

namespace {

// Text made only of blanks is emptied by the first loop, and the result is then an empty string.
std::string Trim(std::string text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && blank(text[start])) ++start;
    return text.substr(start);
}

// Empty pieces are kept because a deal's position is its number within the file: "a@@b" gives "a",
// "" and "b". Dropping the middle one would shift every later deal. Text without a separator gives
// one piece.
std::vector<std::string> SplitDeals(const std::string& text) {
    std::vector<std::string> deals;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('@', start);
        deals.push_back(Trim(text.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return deals;
}

}  // namespace

void TestArdovinScript::Awake() {
    ftp_host = engine::Settings::GetString("devtools.ftp.host");
    ftp_user = engine::Settings::GetString("devtools.ftp.user");
    ftp_pass = engine::Settings::GetString("devtools.ftp.password");
    CreateInterfaceRoot();
}

void TestArdovinScript::CreateInterfaceRoot() {
    // A second call keeps the root that is already there.
    if (_root) return;
    engine::GameObject* root = engine::GameObject::Create("TestArdovinRoot", &transform());
    root->SetLayerRecursively(kInterfaceLayer);
    auto* ui = root->AddComponent<engine::UIRoot>();
    // Root and camera are made disabled, so the bench adds nothing to the running game's interface
    // by itself.
    ui->SetEnabled(false);
    engine::GameObject* eye = engine::GameObject::Create("Camera", &root->transform());
    // The camera object is created after the root's layer was set, so it needs its own call.
    eye->SetLayerRecursively(kInterfaceLayer);
    auto* camera = eye->AddComponent<engine::UICamera>();
    camera->SetEnabled(false);
    // The camera sees the bench's own layer alone, and the next two settings keep it out of input
    // handling.
    camera->SetCullingMask(engine::UICameraView::LayerBit(kInterfaceLayer));
    camera->SetEventReceiverMask(0);
    camera->SetEventsEnabled(false);
    _root = engine::Ref<engine::UIRoot>(ui);
    _camera = engine::Ref<engine::UICamera>(camera);
}

engine::UIRoot* TestArdovinScript::InterfaceRoot() const {
    return _root.Get();
}

engine::UICamera* TestArdovinScript::CaptureCamera() const {
    return _camera.Get();
}

// Limits the value on reading and leaves the field as entered: 0 counts as 1, and anything above
// kMaxRenderSide counts as kMaxRenderSide.
int TestArdovinScript::RenderWidth() const {
    return std::clamp(renderx, 1, kMaxRenderSide);
}

int TestArdovinScript::RenderHeight() const {
    return std::clamp(rendery, 1, kMaxRenderSide);
}

// Only sets the camera's size; no picture is taken here. A render height of 1440 over an active
// height of 720 gives 2. The active height is the divisor, so zero or less is refused along with a
// missing root or camera.
bool TestArdovinScript::TestCapture() {
    engine::UIRoot* root = _root.Get();
    engine::UICamera* camera = _camera.Get();
    if (!root || !camera || root->activeHeight() <= 0) return false;
    camera->SetOrthographicSize(float(RenderHeight()) / root->activeHeight());
    return true;
}

void TestArdovinScript::Update() {
    using engine::Key;
    using engine::KeyInput;
    // Releasing this key ends the frame's handling, so other keys let go in the same frame are
    // ignored.
    if (KeyInput::GetKeyUp(Key::KeypadPeriod)) return;
    if (KeyInput::GetKeyUp(Key::Keypad4)) {
        if (NetworkManager* network = NetworkManager::Instance()) {
            ApiCouponRewardRequest request;
            request.cpno = coupon_no;
            request.uid = coupon_uid;
            // The answer can arrive after this component is gone, so the callback holds a Ref and
            // asks it again instead of keeping a bare pointer.
            engine::Ref<TestArdovinScript> self(this);
            network->ApiCouponReward(std::move(request),
                                     [self](const ApiResult&, const std::optional<ApiCouponRewardNotify>& notify) {
                                         // An answer without content also replaces the earlier
                                         // one.
                                         if (TestArdovinScript* script = self.Get()) script->coupon_notify = notify;
                                     });
        }
    }
    if (KeyInput::GetKeyUp(Key::Alpha1)) engine::SceneManager::LoadScene(0);
    if (KeyInput::GetKeyUp(Key::Alpha2)) engine::SceneManager::LoadScene(1);
}

void TestArdovinScript::UpdateFTPTest() {
    using engine::Key;
    using engine::KeyInput;
    // Keypad4 is also the coupon key in Update, so running both entries in one frame would trigger
    // both actions.
    const Key keys[] = {Key::Keypad1, Key::Keypad2, Key::Keypad3, Key::Keypad4,
                        Key::Keypad5, Key::Keypad6, Key::Keypad7};
    for (Key key : keys) {
        if (!KeyInput::GetKeyUp(key)) continue;
        // A new client for each key, so an error from one command cannot be taken for the result
        // of the next. Keys released together run in the order of the array, and the last one to
        // write ftp_result wins.
        platform::FtpClient client(ftp_host, ftp_user, ftp_pass);
        client.SetLimits(platform::FtpLimits::FromSettings());
        switch (key) {
            case Key::Keypad1:
                client.UploadBytes(ftp_path, std::vector<uint8_t>(ftp_data.begin(), ftp_data.end()));
                break;
            case Key::Keypad2:
                // Without data the previous result stays, unless the client reports an error,
                // which replaces it below.
                if (auto bytes = client.DownloadBytes(ftp_path)) ftp_result.assign(bytes->begin(), bytes->end());
                break;
            case Key::Keypad3:
                client.CreateDirectory(ftp_path);
                break;
            case Key::Keypad4:
                ftp_result = std::to_string(client.GetFileSize(ftp_path));
                break;
            case Key::Keypad5:
                client.DirectoryListSimple(ftp_path);
                break;
            case Key::Keypad6:
                client.DirectoryListDetailed(ftp_path);
                break;
            // Keypad7, the one key of the array without a case above.
            default:
                ftp_result = std::to_string(client.GetFileModifiedDateTime(ftp_path));
                break;
        }
        // The client's error text names the failure, never the login.
        if (client.IsError) ftp_result = client.exception;
    }
}

bool TestArdovinScript::TestGameNumber(const std::filesystem::path& folder) {
    // Starts empty on each call, whereas gameNumberList is kept once filled and the asset is not
    // read again.
    skipped.clear();
    if (gameNumberList.empty()) {
        const auto text = ResourceHelper::LoadAssetText("JsonData/ExportKLONDIKE_HARD");
        if (!text) return false;
        // Exceptions are turned off: malformed text gives a discarded value, which is not an array
        // and so ends in false.
        const nlohmann::json rows = nlohmann::json::parse(*text, nullptr, false);
        if (!rows.is_array()) return false;
        for (const auto& row : rows) {
            if (!row.is_object() || !row.contains("GameNo") || !row["GameNo"].is_number_integer()) continue;
            ExportGameNumber entry;
            entry.id = row.contains("id") && row["id"].is_number_integer() ? row["id"].get<int>() : 0;
            const int64_t gameNo = row["GameNo"].get<int64_t>();
            // Tested while still 64 bits wide, so that a large number cannot wrap into a valid one
            // when it is narrowed to int.
            if (gameNo < 0 || gameNo > 100'000'000) continue;
            entry.GameNo = static_cast<int>(gameNo);
            gameNumberList.push_back(entry);
        }
    }
    // Deck files already split, by file number, so that games sharing a file load it once.
    std::map<int, std::vector<std::string>> files;
    std::string lines;
    for (auto& row : gameNumberList) {
        // Game 123456 is entry 3456 of file 12.
        const int file = row.GameNo / 10000;
        auto found = files.find(file);
        if (found == files.end()) {
            const auto text = ResourceHelper::LoadAssetText("Deck/ThreeCard/" + std::to_string(file));
            // A file that cannot be loaded is remembered as an empty list: it is not tried again,
            // and each of its games ends up in skipped.
            found = files.emplace(file, text ? SplitDeals(*text) : std::vector<std::string>{}).first;
        }
        const std::size_t entry = static_cast<std::size_t>(row.GameNo % 10000);
        if (entry >= found->second.size() || found->second[entry].empty()) {
            skipped.push_back(row.GameNo);
            engine::Log::Warning("deal export: no deal for game " + std::to_string(row.GameNo) + " (row " +
                                 std::to_string(row.id) + ")");
            continue;
        }
        row.Deck = found->second[entry];
        // One line per deal in list order. A skipped game leaves no blank line, so line numbers
        // match list rows only up to the first skip.
        lines += row.Deck + "\n";
    }
    const std::filesystem::path target =
        (folder.empty() ? platform::PersistentDataFolder() : folder) / "ExportKLONDIKE_HARD";
    // Replaces an earlier export. Binary mode keeps the line ends as a single "\n" on each
    // platform.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << lines;
    return static_cast<bool>(out);
}

uint64_t TestArdovinScript::GetDirectorySize(const std::filesystem::path& path) {
    uint64_t total = 0;
    std::error_code error;
    // The walk does not enter linked directories; links themselves are not counted.
    std::filesystem::recursive_directory_iterator it(path, std::filesystem::directory_options::skip_permission_denied,
                                                     error);
    // A path that cannot be opened sets the error at once and gives 0. An error during the walk
    // ends it, and the sum so far is returned instead of an exception.
    for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::error_code statError;
        // Asks about the entry itself and not a link's target, which is how links drop out of the
        // sum.
        const auto status = it->symlink_status(statError);
        if (statError || !std::filesystem::is_regular_file(status)) continue;
        const auto size = it->file_size(statError);
        // Compares with the room left before adding, so the total stops at UINT64_MAX instead of
        // wrapping. A file whose size cannot be read adds nothing.
        if (!statError) total = size > UINT64_MAX - total ? UINT64_MAX : total + size;
    }
    return total;
}

}  // namespace devtools
