#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/user/UserEnums.h"
#include "data/user/UserInfoData.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class Transform;
class UILabel;
class UISprite;
class UIButton;
}  // namespace engine
struct UserCookData;

// The data-sync popup ("ui_popup_datasync"): downloads the server copy of the user record when it opens and shows
// it beside the local record; saves the local record to the server, loads the server copy (then restarts),
// switches the automatic upload, and leads to the account link and to the account deletion.
class UIPopupDatasync : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_datasync";
    static constexpr engine::Color kSwitchOn{0.65f, 0.843f, 0.007f, 1}, kSwitchOff{0.211f, 0.211f, 0.211f, 1};
    static constexpr engine::Color kDisabledApple{0.5f, 0.5f, 0.5f, 1}, kEnabledLabel{1, 1, 1, 1};
    // The code shown when no linked account is known (made here, never by the server).
    static constexpr int kNoAccountCode = -9;

    PLATFORM_KIND PlatformType = PLATFORM_KIND::NONE;
    std::string PlatformUserID;
    bool is_download = false;
    std::optional<UserInfoData> serverUserInfo;

    void OnClickAutoSyncDisable();
    void OnClickAutoSyncEnable();
    void OnClickSave();
    void OnClickLoad();
    void OnClickPlatform();
    void OnClickDeactivate();
    void OnClickClose();

    void RefreshData();
    void CheckAutoSyncButton();
    // "{i}. {restaurant}\n{j}. {menu}" of the restaurant and menu the record plays next; empty without a record.
    static std::string GetFinalStageName(const UserCookData* cook);
    // The highest cleared menu id below 10000; 0 when none.
    static int GetLastPlayMenuData(const UserCookData* cook);
    void FtpDownloadUserData();
    void FtpUploadUserData();
    // The popups this one hands over to when it closes: the account link, or the settings.
    void OpenPlatformPopup();
    void OpenConfigPopup();
    // Whether an upload started here still waits for its answer (a second save sends nothing meanwhile).
    bool IsUploading() const { return _uploading; }

    void OnAwake() override;
    void OnStart() override;
    void OnCloseComplete() override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void ShowColumn(engine::GameObject* column, const std::string& stage, int64_t coins, int64_t stars);
    void SetButtonReacts(engine::UIButton* button, engine::UILabel* label, bool reacts);

    engine::Ref<engine::UISprite> _bg, _autoSyncOff, _autoSyncOn, _saveIcon, _loadIcon;
    engine::Ref<engine::GameObject> _server, _local;
    engine::Ref<engine::UILabel> _platformId, _saveLabel, _loadLabel, _version;
    engine::Ref<engine::UIButton> _saveBtn, _loadBtn;
    engine::Ref<engine::GameObject> _platformBtn;
    bool _uploading = false;
};

// Boxes the sync popups share. Each runs `then` (when given) after the box is removed.
namespace sync_boxes {
void ShowPopupCheckNetwork(std::function<void()> then = {});
void ShowPopupFailConnect(int code, std::function<void()> then = {});
void ShowPopupSyncMessage(std::function<void()> then = {});
// An OK box; the title key may be empty (no title).
void Ok(std::string_view titleKey, std::string_view textKey, std::function<void()> then = {});
// The same with a text already made.
void OkText(std::string_view titleKey, const std::string& text, std::function<void()> then = {});
// Opens the popup of that tag with a close handler that only removes it.
void OpenOnlyRemoved(std::string_view tag);
// An OK/cancel box without title; onOk runs after the box is removed, only for OK.
void OkCancel(std::string_view titleKey, std::string_view textKey, std::function<void()> onOk);
}  // namespace sync_boxes
