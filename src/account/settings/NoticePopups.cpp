/*
 * Handles the clicks of five notice popups and runs the moving parts of a busy indicator. A notice
 * popup names its click methods in a handler table; a click then opens a link, flips the popup's
 * own state or passes an answer on through OnMessageParam. The indicator has no handlers: it
 * registers itself with AppManager and runs two frame tasks, one for the sprite and one for the
 * label, which end by themselves once the busy flag is off.
 */
#include "account/settings/NoticePopups.h"

#include "account/settings/SettingsLinks.h"
#include "account/settings/SettingsRoom.h"
#include "data/app/AppManager.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "framework/ui/UIButtonEvent.h"

// ---- App update ----

std::span<const engine::HandlerEntry> UIPopupAppUpdate::PopupHandlers() const {
    // The table is static because the returned span only points into it; a plain local array would
    // be gone once the method returns. The other popups' tables follow the same rule.
    static const engine::HandlerEntry table[] = {VT_HANDLER(UIPopupAppUpdate, OnClickBtnOK)};
    return table;
}

void UIPopupAppUpdate::OnAwake() {}

void UIPopupAppUpdate::OnClickBtnOK() {
    PlaySoundBtnClick();
    settings_links::Open(settings_links::StorePage());
}

// ---- Tracking consent ----

std::span<const engine::HandlerEntry> UIPopupAtt::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {VT_HANDLER(UIPopupAtt, OnClickOk)};
    return table;
}

void UIPopupAtt::OnAwake() {}

void UIPopupAtt::OnClickOk() {
    PlaySoundBtnClick();
    OnMessageParam(UIPopupMsg::Ok, 0);
}

// ---- Data policy ----

std::span<const engine::HandlerEntry> UIPopupDataPolicy::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {VT_HANDLER(UIPopupDataPolicy, OnClickQuenmarkPolicy),
                                                 VT_HANDLER(UIPopupDataPolicy, OnClickClose)};
    return table;
}

void UIPopupDataPolicy::OnClickQuenmarkPolicy() {
    settings_links::OpenOrTell(settings_links::PrivacyPolicy());
}

void UIPopupDataPolicy::OnClickClose() {
    OnMessageParam(UIPopupMsg::Custom, 0);
}

void UIPopupDataPolicy::OnCloseComplete() {
    OpenConfigPopup();
}

void UIPopupDataPolicy::OpenConfigPopup() {
    settings_room::ReopenSettings();
}

// ---- Data-protection consent ----

std::span<const engine::HandlerEntry> UIPopupGdpr::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {VT_HANDLER(UIPopupGdpr, OnClickAccept),
                                                 VT_HANDLER(UIPopupGdpr, OnClickConfirm),
                                                 VT_HANDLER(UIPopupGdpr, OnClickOpenPolicy)};
    return table;
}

// The references are bound before ShowAccept runs, because it skips those that are missing. The
// box starts unticked, so confirming starts out grey with its collider off.
void UIPopupGdpr::OnAwake() {
    _checkSpr = Bind<engine::UISprite>("Bg/Accept/CheckBox/Check");
    _confirmBtnSpr = Bind<engine::UISprite>("Bg/Confirm");
    if (engine::Transform* confirm = BindChild("Bg/Confirm"))
        _confirmCollider = confirm->gameObject().GetComponent<engine::UICollider>();
    _isAccept = false;
    ShowAccept();
}

void UIPopupGdpr::ShowAccept() {
    if (_checkSpr) _checkSpr->gameObject().SetActive(_isAccept);
    if (_confirmBtnSpr) _confirmBtnSpr->SetColor(confirmColor[_isAccept ? 0 : 1]);
    if (_confirmCollider) _confirmCollider->SetEnabled(_isAccept);
}

void UIPopupGdpr::OnClickAccept() {
    _isAccept = !_isAccept;
    ShowAccept();
}

void UIPopupGdpr::OnClickConfirm() {
    // The disabled collider already keeps clicks away, but only if one was found on the button;
    // this test keeps the rule without it.
    if (!_isAccept) return;
    // The consent is set before the save so that the save can carry it. Without an AppManager
    // nothing is stored, yet the message below still goes out.
    if (AppManager* app = AppManager::Existing()) {
        app->SetConfirmPolicy();
        app->UserInfoSave();
    }
    OnMessageParam(UIPopupMsg::Custom, 0);
}

void UIPopupGdpr::OnClickOpenPolicy() {
    settings_links::OpenOrTell(settings_links::PrivacyPolicy());
}

// ---- Review prompt ----

std::span<const engine::HandlerEntry> UIPopupReview::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {VT_HANDLER(UIPopupReview, OnClickOK),
                                                 VT_HANDLER(UIPopupReview, OnClickLater),
                                                 VT_HANDLER(UIPopupReview, OnClickNope)};
    return table;
}

// Only a number goes out; none of the three methods acts on the choice, so the numbers must stay
// in step with whoever reads them.
void UIPopupReview::OnClickOK() {
    OnMessageParam(UIPopupMsg::Custom, 1);
}

void UIPopupReview::OnClickLater() {
    OnMessageParam(UIPopupMsg::Custom, 2);
}

void UIPopupReview::OnClickNope() {
    OnMessageParam(UIPopupMsg::Custom, 3);
}

// ---- Busy indicator ----

void UIPopupProgress::OnAwake() {
    if (!_appManager) _appManager = AppManager::Existing();
    if (AppManager* app = _appManager.Get()) app->popupProgress = this;
    _spr = Bind<engine::UISprite>("Sprite");
    if (_spr) _sprAnimation = _spr->gameObject().GetComponent<engine::Animation>();
    _label = Bind<engine::UILabel>("Label");
    _loadingProc = StartTask(Loading());
    _loadingLabelProc = StartTask(LoadingLabel());
}

// A missing AppManager counts as not busy, which lets both tasks end instead of looping on.
bool UIPopupProgress::Busy() const {
    const AppManager* app = _appManager.Get();
    return app && app->ShowProgress();
}

void UIPopupProgress::OnDestoryPopup() {
    StopLoading();
    // Cleared only while it still points here, so that closing an old indicator does not
    // unregister a newer one.
    if (AppManager* app = _appManager.Get(); app && app->popupProgress.Get() == this) app->popupProgress = nullptr;
}

void UIPopupProgress::StopLoading() {
    _loadingProc.Stop();
    _loadingLabelProc.Stop();
    _loadingProc = {};
    _loadingLabelProc = {};
}

engine::FrameTask UIPopupProgress::Loading() {
    std::size_t index = 0;
    for (;;) {
        if (_spr) _spr->SetSpriteName(_sprName[index]);
        // The flag is read once per suit, so an animation under way plays to its end before the
        // task stops.
        if (!Busy()) co_return;
        engine::Animation* animation = _sprAnimation.Get();
        if (animation && animation->Play()) {
            while (_sprAnimation && _sprAnimation->IsPlaying()) co_await engine::NextFrame{};
        } else {
            // Without its animation the suit still changes, once a step.
            co_await engine::NextFrame{};
        }
        index = (index + 1) % _sprName.size();
    }
}

engine::FrameTask UIPopupProgress::LoadingLabel() {
    std::size_t index = 0;
    float timer = 0;
    if (_label) _label->SetText(_loaindLabel[0]);
    while (Busy()) {
        co_await engine::NextFrame{};
        // The flag may have fallen during the wait, so it is read again before the label is
        // touched.
        if (!Busy()) break;
        timer += engine::Time::unscaledDeltaTime();
        // A long frame can cover several steps: 1.0 s takes two of 0.4 s, moves the index from 0
        // to 2 and leaves 0.2 s for the next frame.
        while (timer >= kLabelStep) {
            timer -= kLabelStep;
            index = (index + 1) % _loaindLabel.size();
        }
        if (_label) _label->SetText(_loaindLabel[index]);
    }
}
