#pragma once
#include <span>
#include <string>
#include <string_view>

#include "data/user/UserEnums.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class UISprite;
class Transform;
}  // namespace engine

// The account link ("ui_popup_platform"): the player picks an account kind and signs in; the account becomes the
// one the cloud save is filed under. After a link the data-sync popup follows, after a cancel the settings popup.
class UIPopupPlatform : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_platform";
    static constexpr engine::Color kSwitchOn{0.65f, 0.843f, 0.007f, 1}, kSwitchOff{0.211f, 0.211f, 0.211f, 1};

    // The kind being linked: set by an account button only when no other sign-in runs, so that a running
    // sign-in's answer records the kind it was started for.
    PLATFORM_KIND platformKind = PLATFORM_KIND::NONE;
    std::string PlatformUserID;
    engine::Transform* autoSyncTr() const;
    // This popup's own node, and the four account buttons.
    engine::Transform* cache_trans = nullptr;
    engine::Ref<engine::GameObject> UIFaceBook, UIGoogleGames, UIGameCenter, UIApple;

    void OnClickAutoSyncDisable();
    void OnClickAutoSyncEnable();
    void OnClickFacebook();
    void OnClickGoogleGames();
    void OnClickGameCenter();
    void OnClickAppleLogin();
    void OnClickBtnClose();
    void CheckAutoSyncButton();
    // Records the signed-in account as the sync account and closes with OK. A link to another account than the
    // one recorded switches the automatic upload off: the new account's server copy has not been looked at yet,
    // and an upload would overwrite it unasked.
    void PlatformLoginSuccess();

    void OnAwake() override;
    void OnDestoryPopup() override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void FacebookLoginProc();
    void SocialLoginProc();
    void AppleLoginProc();
    // Whether an account button may start a link now; false while the popup is not taking taps or while the
    // sign-in of an earlier tap still runs.
    bool CanStartLink() const;
    void OpenNetworkFailPopup();
    void OpenLoginFailPopup();
    void OpenConfigPopup();
    void OpenDataSyncPopup();

    engine::Ref<engine::UISprite> _bg, _btnAutoSyncLeft, _btnAutoSyncRight;
    engine::Ref<engine::GameObject> _autoSyncTr;
    bool _signingIn = false;
};
