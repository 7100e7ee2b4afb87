#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Texture;
}

namespace platform {

// The apps a picture can be shared to.
enum class ShareTarget { Twitter, Facebook, Instagram };

// The picture a share sends.
using SharePicture = std::shared_ptr<const engine::Texture>;
// (success, code, error): code ShareSheet::kNotInstalled means the target app is not on the device.
using ShareAction = std::function<void(bool success, int code, const std::string& error)>;

// The device's share sheet for one target app.
class ShareSheet {
public:
    static constexpr int kNotInstalled = 1;

    virtual ~ShareSheet() = default;
    // Shares the picture with the title and text (Instagram takes no title); the action runs once when the sheet
    // is done, at once with (false, kNotInstalled, "") when the target app is missing.
    virtual void Share(ShareTarget target, const std::string& title, const std::string& content,
                       const SharePicture& picture, ShareAction action) = 0;
    // The target app is on the device.
    virtual bool IsInstalled(ShareTarget target) const = 0;

    // The service the game uses: the one set last, else the settings' choice ("services.share"; only "none"
    // exists on the desktop, and unknown choices are taken as it).
    static ShareSheet& Current();
    static void SetCurrent(std::shared_ptr<ShareSheet> service);
};

// The desktop has no target app: every share answers "not installed", so the game shows its own notice.
class NoShareTarget final : public ShareSheet {
public:
    void Share(ShareTarget, const std::string&, const std::string&, const SharePicture&, ShareAction action) override;
    bool IsInstalled(ShareTarget) const override { return false; }
};

// Records the shares of a test and answers as if the target app were installed or not.
class FakeShareSheet final : public ShareSheet {
public:
    struct Sent {
        ShareTarget target;
        std::string title;
        std::string content;
    };
    void Share(ShareTarget target, const std::string& title, const std::string& content, const SharePicture&,
               ShareAction action) override;
    bool IsInstalled(ShareTarget) const override { return installed; }

    bool installed = false;
    std::vector<Sent> shares;
};

}  // namespace platform
