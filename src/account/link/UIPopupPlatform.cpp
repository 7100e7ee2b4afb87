/*
 * Links the player's record to a platform account. A tap on an account button records platformKind
 * and runs one of three login routines, which take the user id from an existing session or sign in
 * and wait for a callback. Both ways end in PlatformLoginSuccess, which stores kind and id and
 * closes the popup; the close message then decides which popup follows. The routines share
 * _signingIn, so one sign-in runs at a time. The automatic sync switch can be turned off here but
 * not on.
 */
#include "account/link/UIPopupPlatform.h"

#include "engine/system/PlayerPrefs.h"

#include "account/sync/UIPopupDatasync.h"
#include "data/app/AppManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "services/FacebookManager.h"
#include "services/SocialManager.h"

namespace {
AppManager* App() {
    return AppManager::Existing();
}

void ShowProgress(bool on) {
    if (AppManager* app = App()) app->SetShowProgress(on);
}

void Show(engine::GameObject* button, bool on) {
    if (button) button->SetActive(on);
}

// Lets a child that was not found pass through as null, which Show then ignores.
engine::GameObject* BoundObject(engine::Transform* node) {
    return node ? &node->gameObject() : nullptr;
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupPlatform::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupPlatform, OnClickAutoSyncDisable), VT_HANDLER(UIPopupPlatform, OnClickAutoSyncEnable),
        VT_HANDLER(UIPopupPlatform, OnClickFacebook),        VT_HANDLER(UIPopupPlatform, OnClickGoogleGames),
        VT_HANDLER(UIPopupPlatform, OnClickGameCenter),      VT_HANDLER(UIPopupPlatform, OnClickAppleLogin),
        VT_HANDLER(UIPopupPlatform, OnClickBtnClose),
    };
    return table;
}

void UIPopupPlatform::OnAwake() {
    _bg = Bind<engine::UISprite>("Bg");
    cache_trans = &transform();
    if (engine::Transform* group = BindChild("Bg/AutoSync")) _autoSyncTr = &group->gameObject();
    _btnAutoSyncLeft = Bind<engine::UISprite>("Bg/AutoSync/Left");
    _btnAutoSyncRight = Bind<engine::UISprite>("Bg/AutoSync/Right");
    UIFaceBook = BoundObject(BindChild("UIGrid/FaceBook"));
    UIGoogleGames = BoundObject(BindChild("UIGrid/GoogleGames"));
    UIGameCenter = BoundObject(BindChild("UIGrid/GameCenter"));
    UIApple = BoundObject(BindChild("UIGrid/AppleLogin"));
    Show(UIFaceBook.Get(), true);
    Show(UIGoogleGames.Get(), true);
    // The other phone platform's sign-ins are not offered here.
    Show(UIGameCenter.Get(), false);
    Show(UIApple.Get(), false);
    if (_bg) _bg->SetDimensions(520, 540);
    CheckAutoSyncButton();
}

engine::Transform* UIPopupPlatform::autoSyncTr() const {
    engine::GameObject* group = _autoSyncTr.Get();
    return group ? &group->transform() : nullptr;
}

// Paints the two halves as opposites: with the sync on, the right half gets kSwitchOn and the left
// kSwitchOff. A missing manager or option record is painted as off. Call it after each change of
// autoSync, since nothing here repaints by itself.
void UIPopupPlatform::CheckAutoSyncButton() {
    AppManager* app = App();
    const bool on = app && app->UserOption() && app->UserOption()->autoSync;
    if (_btnAutoSyncLeft) _btnAutoSyncLeft->SetColor(on ? kSwitchOff : kSwitchOn);
    if (_btnAutoSyncRight) _btnAutoSyncRight->SetColor(on ? kSwitchOn : kSwitchOff);
}

void UIPopupPlatform::OnClickAutoSyncDisable() {
    PlaySoundBtnClick();
    AppManager* app = App();
    // Already off, or no record to change: leave without a needless save.
    if (!app || !app->UserOption() || !app->UserOption()->autoSync) return;
    app->SetAutoDataSync(false);
    app->UserInfoSave();
    CheckAutoSyncButton();
}

// Does not switch the sync on. If it is off, the player only gets a notice and the switch keeps
// its colours; if it is on, the tap does nothing.
void UIPopupPlatform::OnClickAutoSyncEnable() {
    PlaySoundBtnClick();
    AppManager* app = App();
    if (app && app->UserOption() && app->UserOption()->autoSync) return;
    sync_boxes::Ok("notice", "auto_account_link");
}

// A sign-in may answer at once, and a popup still opening or already closing cannot close on the link: the account
// buttons take taps only while the popup does. A tap while an earlier sign-in runs changes nothing either, so the
// earlier one records the kind it was started for.
bool UIPopupPlatform::CanStartLink() const {
    return IsCanTouch() && !_signingIn;
}

void UIPopupPlatform::OnClickFacebook() {
    if (!CanStartLink()) return;
    // Set before the login starts, because PlatformLoginSuccess reads it and may run within this
    // very call when a session already exists. It must come after the CanStartLink check, or a
    // stray tap would relabel the sign-in in progress.
    platformKind = PLATFORM_KIND::FACEBOOK;
    PlaySoundBtnClick();
    FacebookLoginProc();
}

void UIPopupPlatform::OnClickGoogleGames() {
    if (!CanStartLink()) return;
    platformKind = PLATFORM_KIND::GoogleGames;
    PlaySoundBtnClick();
    SocialLoginProc();
}

void UIPopupPlatform::OnClickGameCenter() {
    if (!CanStartLink()) return;
    platformKind = PLATFORM_KIND::GameCenter;
    PlaySoundBtnClick();
    SocialLoginProc();
}

void UIPopupPlatform::OnClickAppleLogin() {
    if (!CanStartLink()) return;
    platformKind = PLATFORM_KIND::AppleLogin;
    PlaySoundBtnClick();
    AppleLoginProc();
}

void UIPopupPlatform::OnClickBtnClose() {
    PlaySoundBtnClick();
    OnPopupCancel();
}

void UIPopupPlatform::FacebookLoginProc() {
    if (_signingIn) return;
    if (!AppManager::IsNetworkConnected()) {
        OpenNetworkFailPopup();
        return;
    }
    FacebookManager* facebook = FacebookManager::Instance();
    // An open session with a known user id needs no new sign-in; a session with an empty id does,
    // as the id is what gets stored.
    if (facebook->_isFacebookLogedIn() && !facebook->_userId.empty()) {
        PlatformUserID = facebook->_userId;
        PlatformLoginSuccess();
        return;
    }
    // Raised before Login is called, since the answer may come inside that call. Raised
    // afterwards, it would overwrite the callback's reset and block the account buttons for as
    // long as this popup lives.
    _signingIn = true;
    ShowProgress(true);
    engine::Ref<UIPopupPlatform> self(this);
    facebook->Login([self](bool ok) {
        // The progress display belongs to the app, not the popup, so it is taken down before the
        // check that the popup still exists.
        ShowProgress(false);
        UIPopupPlatform* popup = self.Get();
        // With the popup gone the answer is dropped and no link is stored.
        if (!popup) return;
        popup->_signingIn = false;
        FacebookManager* client = FacebookManager::Existing();
        // A sign-in reported as good but without a user id counts as failed, so an empty id never
        // becomes the link.
        if (!ok || !client || client->_userId.empty()) {
            popup->OpenLoginFailPopup();
            return;
        }
        popup->PlatformUserID = client->_userId;
        popup->PlatformLoginSuccess();
    });
}

// Serves both Google Games and Game Center. The steps are the same for the two, and only the
// platformKind set by the tap tells them apart when the link is stored.
void UIPopupPlatform::SocialLoginProc() {
    if (_signingIn) return;
    if (!AppManager::IsNetworkConnected()) {
        OpenNetworkFailPopup();
        return;
    }
    if (SocialManager::IsLogin() && !SocialManager::UserID().empty()) {
        PlatformUserID = SocialManager::UserID();
        PlatformLoginSuccess();
        return;
    }
    _signingIn = true;
    ShowProgress(true);
    engine::Ref<UIPopupPlatform> self(this);
    SocialManager::Instance()->SignIn([self](bool ok) {
        ShowProgress(false);
        UIPopupPlatform* popup = self.Get();
        if (!popup) return;
        popup->_signingIn = false;
        if (!ok || SocialManager::UserID().empty()) {
            popup->OpenLoginFailPopup();
            return;
        }
        popup->PlatformUserID = SocialManager::UserID();
        popup->PlatformLoginSuccess();
    });
}

// Follows the same steps as the other two logins, but reads the Apple session and id, which
// SocialManager keeps apart from its general ones.
void UIPopupPlatform::AppleLoginProc() {
    if (_signingIn) return;
    if (!AppManager::IsNetworkConnected()) {
        OpenNetworkFailPopup();
        return;
    }
    SocialManager* social = SocialManager::Instance();
    if (social->IsAppleLogin() && !social->AppleUserID().empty()) {
        PlatformUserID = social->AppleUserID();
        PlatformLoginSuccess();
        return;
    }
    _signingIn = true;
    ShowProgress(true);
    engine::Ref<UIPopupPlatform> self(this);
    social->AppleSignIn(
        [self](bool ok) {
            ShowProgress(false);
            UIPopupPlatform* popup = self.Get();
            if (!popup) return;
            popup->_signingIn = false;
            SocialManager* running = SocialManager::Existing();
            if (!ok || !running || running->AppleUserID().empty()) {
                popup->OpenLoginFailPopup();
                return;
            }
            popup->PlatformUserID = running->AppleUserID();
            popup->PlatformLoginSuccess();
        },
        false);
}

void UIPopupPlatform::OpenNetworkFailPopup() {
    sync_boxes::Ok("notice", "checkinternet");
}

// Forgets the kind of the failed attempt. The no-network exit leaves it set, which does not
// matter, as each account button sets it again before its login runs.
void UIPopupPlatform::OpenLoginFailPopup() {
    platformKind = PLATFORM_KIND::NONE;
    sync_boxes::Ok("notice", "login_fail");
}

void UIPopupPlatform::PlatformLoginSuccess() {
    AppManager* app = App();
    // Without a system record there is nowhere to store the link, so the popup stays open.
    if (!app || !app->UserSystem()) return;
    UserSystemData& system = *app->UserSystem();
    // Compared before the record is overwritten below, or it would always come out equal. Kind and
    // id both count: a stored Facebook link with id "12" is unchanged by signing in as "12" again
    // and keeps the automatic sync on, while id "34", or "12" on another platform, switches it
    // off.
    const bool changed = system.syncPlatform != platformKind || system.syncID != PlatformUserID;
    const bool syncOff = changed && app->UserOption() && app->UserOption()->autoSync;
    {
        // The new link and the switch-off of the automatic sync are stored together: a kill between two saves
        // would bring back a link whose automatic upload overwrites the other account's copy.
        engine::PlayerPrefs::Batch batch;
        system.syncPlatform = platformKind;
        system.syncID = PlatformUserID;
        app->UserSystemSave();
        if (syncOff) {
            app->SetAutoDataSync(false);
            app->UserInfoSave();
        }
    }
    // The switch is repainted only when the sync was really turned off, and after the new value
    // has been set.
    if (syncOff) CheckAutoSyncButton();
    OnPopupOk();
}

// Chooses the next popup as this one goes: Cancel leads back to settings, and any other message,
// such as the one after a stored link, leads to the data sync popup.
void UIPopupPlatform::OnDestoryPopup() {
    if (!App()) return;  // the game is shutting down
    if (popupParam.msg == UIPopupMsg::Cancel)
        OpenConfigPopup();
    else
        OpenDataSyncPopup();
}

void UIPopupPlatform::OpenConfigPopup() {
    sync_boxes::OpenOnlyRemoved("ui_popup_config");
}

void UIPopupPlatform::OpenDataSyncPopup() {
    sync_boxes::OpenOnlyRemoved(UIPopupDatasync::kTag);
}
