/*
 * Shows the local record beside the server's copy and moves the record either way. OnStart reads
 * the linked account, draws a first view and downloads the copy into serverUserInfo, from which
 * RefreshData fills the server column and decides whether loading is possible. Saving sends a copy
 * of the local record and shows it as the server's once accepted; loading writes serverUserInfo
 * over the local record. Answers and confirmations arrive later, so their callbacks hold a Ref and
 * test it before touching the popup.
 */
#include "account/sync/UIPopupDatasync.h"

#include <algorithm>
#include <memory>

#include "account/server/NetworkManager.h"
#include "account/settings/StageName.h"
#include "account/sync/DataSyncRules.h"
#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/tables/DataManager.h"
#include "data/user/UserCookData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UIButton.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"

namespace {
constexpr int kSaveDataMissionCategory = 18;
constexpr int kPlatformDoor = 1;

AppManager* App() {
    return AppManager::Existing();
}

void ShowProgress(bool on) {
    if (AppManager* app = App()) app->SetShowProgress(on);
}

// Apart from the Apple case a disabled label takes the background sprite's own colour, so it
// blends into the popup. The Apple colour also serves when there is no background sprite.
engine::Color DisabledColour(PLATFORM_KIND platform, const engine::UISprite* bg) {
    if (platform == PLATFORM_KIND::AppleLogin) return UIPopupDatasync::kDisabledApple;
    return bg ? bg->color() : UIPopupDatasync::kDisabledApple;
}

// One data save in the missions: the main missions' save category and the day's save mission.
void CountSave(UserInfoData& record) {
    if (record.mainMission) record.mainMission->UpdateCount(kSaveDataMissionCategory, 1);
    // Of the nine counts only the last one, the save, goes up.
    if (record.dailyMission) record.dailyMission->UpdateDailyMission3(0, 0, 0, 0, 0, 0, 0, 0, 1);
}

// The follow-up of the download's failure boxes: the popup closes once the player has acknowledged
// the message, unless it has already gone.
void ClosePopup(engine::Ref<UIPopupDatasync> self) {
    if (UIPopupDatasync* popup = self.Get()) popup->OnPopupCancel();
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupDatasync::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupDatasync, OnClickAutoSyncDisable),
        VT_HANDLER(UIPopupDatasync, OnClickAutoSyncEnable),
        VT_HANDLER(UIPopupDatasync, OnClickSave),
        VT_HANDLER(UIPopupDatasync, OnClickLoad),
        VT_HANDLER(UIPopupDatasync, OnClickPlatform),
        VT_HANDLER(UIPopupDatasync, OnClickDeactivate),
        VT_HANDLER(UIPopupDatasync, OnClickClose),
    };
    return table;
}

void UIPopupDatasync::OnAwake() {
    _bg = Bind<engine::UISprite>("Bg");
    _autoSyncOff = Bind<engine::UISprite>("Bg/AutoSync/Left");
    _autoSyncOn = Bind<engine::UISprite>("Bg/AutoSync/Right");
    if (engine::Transform* server = BindChild("Bg/Server")) _server = &server->gameObject();
    if (engine::Transform* local = BindChild("Bg/Local")) _local = &local->gameObject();
    _platformId = Bind<engine::UILabel>("Bg/PlatformID");
    _saveBtn = Bind<engine::UIButton>("Bg/btn_save");
    _loadBtn = Bind<engine::UIButton>("Bg/btn_load");
    _saveIcon = Bind<engine::UISprite>("Bg/btn_save/icon");
    _loadIcon = Bind<engine::UISprite>("Bg/btn_load/icon");
    _saveLabel = Bind<engine::UILabel>("Bg/btn_save/Label");
    _loadLabel = Bind<engine::UILabel>("Bg/btn_load/Label");
    _version = Bind<engine::UILabel>("Bg/ui_version");
    if (_version) _version->SetText(Format::Text("v{0}", {UserInfoData::kAppBuildVersion}));
    if (engine::Transform* platform = BindChild("Bg/btn_platform")) {
        _platformBtn = &platform->gameObject();
        platform->gameObject().SetActive(true);
    }
    if (_bg) _bg->SetDimensions(600, 1030);
}

void UIPopupDatasync::OnStart() {
    if (AppManager* app = App(); app && app->UserSystem()) {
        PlatformType = app->UserSystem()->syncPlatform;
        PlatformUserID = app->UserSystem()->syncID;
    }
    // Draws the local side at once. No copy has arrived yet, so the load button stays off and the
    // server column shows the no-data text until the download answers.
    RefreshData();
    FtpDownloadUserData();
}

void UIPopupDatasync::OnCloseComplete() {
    // OnClickPlatform closes the popup with this pair of values; any other way of closing leads
    // back to the settings popup.
    if (popupParam.msg == UIPopupMsg::Custom && popupParam.param == kPlatformDoor)
        OpenPlatformPopup();
    else
        OpenConfigPopup();
}

void UIPopupDatasync::OpenPlatformPopup() {
    sync_boxes::OpenOnlyRemoved("ui_popup_platform");
}

void UIPopupDatasync::OpenConfigPopup() {
    sync_boxes::OpenOnlyRemoved("ui_popup_config");
}

void UIPopupDatasync::FtpDownloadUserData() {
    engine::Ref<UIPopupDatasync> self(this);
    if (!AppManager::IsNetworkConnected()) {
        sync_boxes::ShowPopupCheckNetwork([self] { ClosePopup(self); });
        return;
    }
    // Without a linked account there is nothing to ask the server for, so this ends like a failed
    // connection, with a code of its own.
    if (PlatformType == PLATFORM_KIND::NONE || PlatformUserID.empty()) {
        sync_boxes::ShowPopupFailConnect(kNoAccountCode, [self] { ClosePopup(self); });
        return;
    }
    ShowProgress(true);
    NetworkManager::Instance()->UserInfoDownload(
        PlatformUserID, [self](const ApiResult& result, const std::optional<UserInfoData>& copy) {
            // Comes before the test of the popup, so the progress display goes away even when the
            // popup was closed during the download.
            ShowProgress(false);
            UIPopupDatasync* popup = self.Get();
            if (!popup) return;  // closed meanwhile: the answer has nothing to show on
            if (!result.success) {
                sync_boxes::ShowPopupFailConnect(result.code, [self] { ClosePopup(self); });
                return;
            }
            // Set for any successful answer, even one without a copy. In that case serverUserInfo
            // stays empty and RefreshData shows the no-data text.
            popup->is_download = true;
            popup->serverUserInfo = copy;
            popup->RefreshData();
        });
}

void UIPopupDatasync::FtpUploadUserData() {
    // One upload at a time: a second request is dropped until the first has been answered, so one
    // save can't be sent and counted twice.
    if (_uploading) return;
    if (!AppManager::IsNetworkConnected()) {
        // Unlike in the download, no callback closes the popup here; it stays open and the player
        // can try again.
        sync_boxes::ShowPopupCheckNetwork();
        return;
    }
    AppManager* app = App();
    if (!app || !app->UserInfo()) return;
    // The option switched on just now travels with the record, saved before it leaves.
    app->UserInfoSave();
    // The copy that leaves already counts this save in the missions, so that once the server keeps it the local
    // record takes the same counts and the two agree; a save the server never got is counted nowhere.
    UserInfoData sent = *app->UserInfo();
    CountSave(sent);
    _uploading = true;
    ShowProgress(true);
    engine::Ref<UIPopupDatasync> self(this);
    // Keeps the record exactly as sent until the answer comes, because the local record may have
    // changed by then.
    auto counted = std::make_shared<UserInfoData>(sent);
    NetworkManager::Instance()->UseInfoUpload(
        PlatformUserID, sent, [self, counted](const ApiResult& result, const std::optional<BaseNotify>&) {
            ShowProgress(false);
            UIPopupDatasync* popup = self.Get();
            // Cleared before the result is looked at, so a failed upload can be tried again.
            if (popup) popup->_uploading = false;
            if (!result.success) {
                // Nothing reached the server: the server column keeps what the server holds.
                sync_boxes::ShowPopupFailConnect(result.code);
                return;
            }
            // The counting doesn't depend on the popup: the server has kept a record with this
            // save counted, so the local one must follow even if the popup has been closed. Only
            // the server column needs the popup.
            AppManager* app = App();
            if (app && app->UserInfo()) {
                // The save counts on the records as they are now: progress made while the copy travelled stays.
                // The guest count and the mission counts go into one save.
                engine::PlayerPrefs::Batch batch;
                CountSave(*app->UserInfo());
                app->GuestCollectEvent(GUEST_COLLECT::DataSaveCount, 1);
                app->UserInfoSave();
                if (popup) {
                    // What the server keeps is the copy that left.
                    popup->serverUserInfo = *counted;
                    popup->RefreshData();
                }
            }
            sync_boxes::ShowPopupSyncMessage();
        });
}

void UIPopupDatasync::CheckAutoSyncButton() {
    AppManager* app = App();
    // A missing app or option record shows as switched off.
    const bool on = app && app->UserOption() && app->UserOption()->autoSync;
    if (_autoSyncOn) _autoSyncOn->SetColor(on ? kSwitchOn : kSwitchOff);
    if (_autoSyncOff) _autoSyncOff->SetColor(on ? kSwitchOff : kSwitchOn);
}

// Both columns have children with the same names, so one routine fills either. A missing column,
// child or label is skipped and the rest is still filled.
void UIPopupDatasync::ShowColumn(engine::GameObject* columnObject, const std::string& stage, int64_t coins,
                                 int64_t stars) {
    if (!columnObject) return;
    engine::Transform* column = &columnObject->transform();
    if (auto* t = column->Find("Stage")) {
        if (auto* label = t->gameObject().GetComponent<engine::UILabel>()) label->SetText(stage);
    }
    if (auto* t = column->Find("Coin")) {
        if (auto* label = t->gameObject().GetComponent<engine::UILabel>()) label->SetText(Format::Number(coins));
    }
    if (auto* t = column->Find("Star")) {
        if (auto* label = t->gameObject().GetComponent<engine::UILabel>()) label->SetText(Format::Number(stars));
    }
}

void UIPopupDatasync::SetButtonReacts(engine::UIButton* button, engine::UILabel* label, bool reacts) {
    if (label) label->SetColor(reacts ? kEnabledLabel : DisabledColour(PlatformType, _bg.Get()));
    if (button) button->SetIsEnabled(reacts);
}

// Redraws everything from the records as they are now. It is called on start, after a download,
// after an accepted upload and after a load, so it must cope with a missing local record and an
// empty server copy.
void UIPopupDatasync::RefreshData() {
    CheckAutoSyncButton();
    AppManager* app = App();
    const UserInfoData* local = app ? app->UserInfo() : nullptr;
    if (local)
        ShowColumn(_local.Get(), GetFinalStageName(local->cookData ? &*local->cookData : nullptr),
                   local->item ? local->item->GetCoin(0) : 0, local->item ? local->item->star : 0);

    // The values for any platform without a case below, including an unlinked account.
    std::string icon = "facebookicon";
    int w = 44, h = 44;
    switch (PlatformType) {
        case PLATFORM_KIND::AppleLogin:
            icon = "icon_apple_black", w = 58, h = 66;
            break;
        case PLATFORM_KIND::GameCenter:
            icon = "icon_gamecenter", w = 36, h = 38;
            break;
        case PLATFORM_KIND::GoogleGames:
            icon = "icon_google", w = 40, h = 40;
            break;
        default:
            break;
    }
    for (engine::UISprite* sprite : {_saveIcon.Get(), _loadIcon.Get()}) {
        if (!sprite) continue;
        sprite->SetSpriteName(icon);
        sprite->SetDimensions(w, h);
        if (PlatformType == PLATFORM_KIND::AppleLogin) sprite->SetColor({0, 0, 0, 1});
    }

    if (_platformId) _platformId->SetText(PlatformUserID.empty() ? std::string() : "ID : " + PlatformUserID);
    // Saving needs an account to save under, while loading, further down, needs a server copy.
    SetButtonReacts(_saveBtn.Get(), _saveLabel.Get(), !PlatformUserID.empty());

    if (serverUserInfo) {
        if (serverUserInfo->item) {
            // Fills in the event coins on the kept copy itself, so a later load hands on the
            // completed record too.
            if (!serverUserInfo->item->eventCoin) serverUserInfo->item->InitEventCoin();
        }
        SetButtonReacts(_loadBtn.Get(), _loadLabel.Get(), true);
        const UserItemData* item = serverUserInfo->item ? &*serverUserInfo->item : nullptr;
        ShowColumn(_server.Get(), GetFinalStageName(serverUserInfo->cookData ? &*serverUserInfo->cookData : nullptr),
                   item ? item->GetCoin(0) : 0, item ? item->star : 0);
    } else {
        SetButtonReacts(_loadBtn.Get(), _loadLabel.Get(), false);
        // Reached both before the download has answered and when the account has no copy; the
        // message stands in the stage label and both amounts show 0.
        ShowColumn(_server.Get(), app_data::GameText("notserverdata"), 0, 0);
    }
}

int UIPopupDatasync::GetLastPlayMenuData(const UserCookData* cook) {
    int best = 0;
    if (!cook || !cook->clearMenu) return best;
    // The highest cleared menu id below 10000, whatever value the map holds for it: keys 12, 57
    // and 10003 give 57. With no cook record, no map or only higher ids the result is 0.
    for (const auto& [mid, cleared] : *cook->clearMenu)
        if (mid < 10000) best = std::max(best, mid);
    return best;
}

std::string UIPopupDatasync::GetFinalStageName(const UserCookData* cook) {
    return stage_name::GetFinalStageName(cook, DataManager::Existing());
}

void UIPopupDatasync::OnClickSave() {
    PlaySoundBtnClick();
    engine::Ref<UIPopupDatasync> self(this);
    sync_boxes::OkCancel("", "local_to_server", [self] {
        // The question may be answered after the popup has gone, in which case nothing is
        // uploaded.
        if (UIPopupDatasync* popup = self.Get()) popup->FtpUploadUserData();
    });
}

void UIPopupDatasync::OnClickLoad() {
    PlaySoundBtnClick();
    // Loading replaces the local record, so it needs a finished download that really brought a
    // copy.
    if (!is_download || !serverUserInfo) return;
    engine::Ref<UIPopupDatasync> self(this);
    sync_boxes::OkCancel("", "server_to_local", [self] {
        UIPopupDatasync* popup = self.Get();
        AppManager* app = App();
        // Tested again because the popup, its copy or the app may have gone while the question was
        // open.
        if (!popup || !popup->serverUserInfo || !app) return;
        app->UserInfoLoadData(&*popup->serverUserInfo);
        app->UserInfoSave();
        popup->RefreshData();
        // The reload waits until the message is acknowledged, or follows at once if the box can't
        // open. It captures nothing from this popup, so it works without it.
        sync_boxes::ShowPopupSyncMessage([] {
            if (AppManager* running = App()) running->ReloadUserDataSync();
        });
    });
}

void UIPopupDatasync::OnClickAutoSyncEnable() {
    PlaySoundBtnClick();
    AppManager* app = App();
    if (!app || !app->UserOption() || !app->UserInfo() || app->UserOption()->autoSync) return;
    // An empty server copy is passed as null, which never counts as ahead. With 8 cleared menus on
    // the server and 5 here the player gets the notice and the switch stays off.
    if (data_sync::IsServerAhead(serverUserInfo ? &*serverUserInfo : nullptr, *app->UserInfo())) {
        sync_boxes::Ok("notice", "auto_sync_first");
        return;
    }
    engine::Ref<UIPopupDatasync> self(this);
    sync_boxes::OkCancel("notice", "auto_sync_used", [self] {
        UIPopupDatasync* popup = self.Get();
        AppManager* running = App();
        if (!popup || !running || !running->UserOption()) return;
        // The option is set before the upload starts, so the record that leaves already carries
        // it.
        running->SetAutoDataSync(true);
        popup->CheckAutoSyncButton();
        popup->FtpUploadUserData();
    });
}

void UIPopupDatasync::OnClickAutoSyncDisable() {
    PlaySoundBtnClick();
    AppManager* app = App();
    if (!app || !app->UserOption() || !app->UserOption()->autoSync) return;
    app->SetAutoDataSync(false);
    // No upload follows a switch-off, so the option has to be saved here.
    app->UserInfoSave();
    CheckAutoSyncButton();
}

void UIPopupDatasync::OnClickPlatform() {
    PlaySoundBtnClick();
    // The next popup isn't opened here: OnCloseComplete does that when it finds these two values.
    OnMessageParam(UIPopupMsg::Custom, kPlatformDoor);
}

void UIPopupDatasync::OnClickDeactivate() {
    // Opens on top while this popup stays where it is, unlike the platform button, which closes it
    // first.
    if (!IsCanTouch()) return;
    PlaySoundBtnClick();
    sync_boxes::OpenOnlyRemoved("ui_popup_deactivate");
}

void UIPopupDatasync::OnClickClose() {
    PlaySoundBtnClick();
    OnPopupCancel();
}
