/*
 * Turns popup requests into entries on the framework's popup stack. No popup pointer is kept here:
 * the busy popup is found again by its tag on every call, so its state cannot go stale when
 * something else closes it. Registration also routes the framework's text lookup to the game
 * texts.
 */
#include "data/app/FrameworkPopupService.h"

#include <memory>

#include "data/app/AppTexts.h"
#include "engine/system/Log.h"
#include "framework/core/TextLookup.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/popups/UIPopupNoads.h"

void FrameworkPopupService::OpenMessageOk(const std::string& title, const std::string& text, bool tweenOpen) {
    UIPopupBase* popup = UIPopupBase::Push(UIPopupPrefab::Ok);
    if (!popup) {
        // With no popup to show, the message still reaches the log.
        engine::Log::Info("message box: " + title + ": " + text);
        return;
    }
    popup->popupTween = tweenOpen ? UIPopupTween::Tween : UIPopupTween::None;
    popup->SetPopupTitle(title);
    popup->SetPopupText(text);
    // Pops the box that sent the message, which need not be the one on top.
    popup->onPopupMessage = [](UIPopupBase* closed) { UIPopupBase::Pop(closed); };
}

bool FrameworkPopupService::IsProgressOpen() const {
    return UIPopupBase::GetPopupTagName(kProgressTag) != nullptr;
}

void FrameworkPopupService::OpenProgress() {
    // Without its template the busy state simply shows nothing; Push has logged the missing template.
    if (UIPopupBase* popup = UIPopupBase::Push(kProgressTag)) {
        popup->popupTween = UIPopupTween::None;
        popup->isKeyBackUsed = false;
    }
}

void FrameworkPopupService::CloseProgress() {
    UIPopupBase::Pop(UIPopupBase::GetPopupTagName(kProgressTag));
}

float FrameworkPopupService::ProgressAlpha() const {
    const UIPopupBase* popup = UIPopupBase::GetPopupTagName(kProgressTag);
    return popup ? popup->BGAlpha() : 1.0f;
}

void FrameworkPopupService::SetProgressAlpha(float alpha) {
    if (UIPopupBase* popup = UIPopupBase::GetPopupTagName(kProgressTag)) popup->SetBGAlpha(alpha);
}

void FrameworkPopupService::OpenNoAds(NOADS_CALL_FROM where) {
    UIPopupBase* popup = UIPopupBase::Push(kNoAdsTag);
    if (!popup) return;
    // Only a real UIPopupNoads can be placed; any other popup class under this tag still opens and
    // closes, just without placement.
    if (auto* toast = dynamic_cast<UIPopupNoads*>(popup)) toast->Init(where);
    popup->onPopupMessage = [](UIPopupBase* closed) { UIPopupBase::Pop(closed); };
}

bool FrameworkPopupService::IsPopupOpen() const {
    return UIPopupBase::PopupCount() > 0;
}

void RegisterFrameworkPopups() {
    AppServices::SetPopups(std::make_shared<FrameworkPopupService>());
    // The text is fetched at lookup time, so registering before the data manager exists is fine.
    TextLookup::Set([](std::string_view key) { return app_data::GameText(key); });
}
