#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "account/server/ApiRecords.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"

namespace engine {
class UICamera;
class UIRoot;
}  // namespace engine

namespace devtools {

// A developer's test bench: a coupon request by key, scene switches, file-transfer calls against the tools' FTP
// account ("devtools.ftp.*"), the export of the hard deals with their deal lines, a directory's size, and an
// interface root of its own (layer 5) whose camera takes captures.
class TestArdovinScript : public engine::Component {
public:
    static constexpr int kInterfaceLayer = 5;
    // The largest capture side a developer's renderx or rendery may ask for.
    static constexpr int kMaxRenderSide = 4096;

    struct ExportGameNumber {
        int id = 0;
        int GameNo = 0;
        std::string Deck;
    };

    void Awake() override;
    void Update() override;
    // Not called by Update: a developer wires it into a frame step by hand.
    void UpdateFTPTest();
    // Writes "ExportKLONDIKE_HARD" under `folder` (the persistent data folder when empty): one deal line per row.
    // Rows whose deal is missing from the deal files are left out and named in `skipped`. False when the table
    // does not read or the file cannot be written.
    bool TestGameNumber(const std::filesystem::path& folder = {});
    // The byte lengths of every regular file under the directory; links (to files or directories) are not
    // followed, so a link cannot count a file twice or lead the walk out of the directory or round in a circle.
    static uint64_t GetDirectorySize(const std::filesystem::path& path);
    // Sets the capture camera's orthographic size to rendery over the root's active height, so that it sees rendery
    // interface pixels from top to bottom. False without the root.
    bool TestCapture();

    // The root is kept switched off, so the game never takes it for its own (popups find the first root that is on),
    // and so is its camera, which draws only for a capture and never puts the game's interface on screen twice.
    engine::UIRoot* InterfaceRoot() const;
    engine::UICamera* CaptureCamera() const;
    // renderx and rendery held to 1 .. kMaxRenderSide.
    int RenderWidth() const;
    int RenderHeight() const;

    std::string coupon_no;
    std::string coupon_uid;
    std::string ftp_host;
    std::string ftp_user;
    std::string ftp_pass;
    std::string ftp_path;
    std::string ftp_data;
    int renderx = 1024;
    int rendery = 1024;
    std::optional<ApiCouponRewardNotify> coupon_notify;
    std::vector<ExportGameNumber> gameNumberList;
    std::vector<int> skipped;  // GameNo of the rows the last export left out

    // The last file-transfer result of UpdateFTPTest, for a developer's debugger.
    std::string ftp_result;

private:
    void CreateInterfaceRoot();

    engine::Ref<engine::UIRoot> _root;
    engine::Ref<engine::UICamera> _camera;
};

}  // namespace devtools
