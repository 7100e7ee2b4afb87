#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "account/server/ApiRecords.h"
#include "engine/objects/Component.h"

namespace devtools {

// A developer's test bench: a coupon request by key, scene switches, file-transfer calls against the tools' FTP
// account ("devtools.ftp.*"), the export of the hard deals with their deal lines, and a directory's size.
class TestArdovinScript : public engine::Component {
public:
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
};

}  // namespace devtools
