#pragma once
#include <array>
#include <span>
#include <string_view>

#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class Animation;
class UICollider;
class UILabel;
class UISprite;
}  // namespace engine
class AppManager;

// The update offer ("ui_popup_appupdate"): its one button opens the store page and leaves the offer open; the
// intro waits while it is open, and only its back key lets the start go on.
class UIPopupAppUpdate : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_appupdate";
    void OnClickBtnOK();
    void OnAwake() override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;
};

// The tracking-consent explanation ("ui_popup_att") of the other phone platform's start-up; nothing here opens it.
class UIPopupAtt : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_att";
    void OnClickOk();
    void OnAwake() override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;
};

// The data-policy notice ("ui_popup_datapolicy") behind the settings' consent-region button; the settings popup
// comes back when it closes, however it closed.
class UIPopupDataPolicy : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_datapolicy";
    void OnClickQuenmarkPolicy();
    void OnClickClose();
    // A fresh settings popup, closed by popping it.
    void OpenConfigPopup();
    void OnCloseComplete() override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;
};

// The data-protection consent ("ui_popup_gdpr"): confirming needs the box ticked. No flow opens it.
class UIPopupGdpr : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_gdpr";
    static constexpr engine::Color confirmColor[2] = {{0.2f, 0.819f, 1, 1}, {0.58f, 0.58f, 0.58f, 1}};
    void OnClickAccept();
    void OnClickConfirm();
    void OnClickOpenPolicy();
    bool IsAccept() const { return _isAccept; }
    void OnAwake() override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void ShowAccept();
    engine::Ref<engine::UISprite> _checkSpr, _confirmBtnSpr;
    engine::Ref<engine::UICollider> _confirmCollider;
    bool _isAccept = false;
};

// The review prompt ("ui_popup_review"): review (1), later (2) or never (3), read by the lobby queue's handler.
class UIPopupReview : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_review";
    void OnClickOK();
    void OnClickLater();
    void OnClickNope();

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;
};

// The busy indicator ("ui_popup_progress") that AppManager::ShowProgress opens and closes: the four suits in turn
// and "Loading" with one to three dots, a dot every 0.4 s, for as long as the busy flag is on.
class UIPopupProgress : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_progress";
    static constexpr float kLabelStep = 0.4f;
    static constexpr std::array<const char*, 4> _sprName = {"L_D", "L_C", "L_S", "L_H"};
    static constexpr std::array<const char*, 4> _loaindLabel = {"Loading", "Loading.", "Loading..", "Loading..."};

    void StopLoading();
    engine::UILabel* Label() const { return _label.Get(); }
    engine::UISprite* Sprite() const { return _spr.Get(); }

    void OnAwake() override;
    void OnDestoryPopup() override;

private:
    bool Busy() const;
    engine::FrameTask Loading();
    engine::FrameTask LoadingLabel();

    engine::Ref<engine::UISprite> _spr;
    engine::Ref<engine::Animation> _sprAnimation;
    engine::Ref<engine::UILabel> _label;
    engine::Ref<AppManager> _appManager;
    engine::TaskHandle _loadingProc, _loadingLabelProc;
};
