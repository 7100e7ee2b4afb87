/*
 * Fills in the welcome popup and runs its close. The button and the back key both reach
 * OnClickBtn, which takes one press, hands the card's transform to the stage and starts CloseSoon.
 * That task waits out the delay and any tween before it sends Ok.
 */
#include "events/welcome/UIPopupWelcome.h"

#include <string>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "framework/sound/SoundManager.h"
#include "match/StageManager.h"
#include "shop/ShopWidgets.h"

using namespace shop_ui;

namespace {

constexpr float kCloseAfterSeconds = 0.5f;

}  // namespace

std::span<const engine::HandlerEntry> UIPopupWelcome::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {VT_HANDLER(UIPopupWelcome, OnClickBtn)};
    return table;
}

void UIPopupWelcome::OnAwake() {
    AppManager* app = AppManager::Existing();
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    // The very first win has its own words.
    const bool firstWin = play && play->winGameCount == 1;
    DataManager* data = DataManager::Existing();
    // Without a DataManager the key itself is shown as the text.
    const std::string_view key = firstWin ? "ybwelcome" : "obwelcome";
    SetText(&transform(), "ui_bg/ui_desc", data ? data->GetGameText(key) : std::string(key));
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(SoundClip::MENUOPEN_YEAH, 1);
    _guests.Set(*this, "Guest");
    _guests.SetStatus(CookGuest::AnimationState::Jump);
}

void UIPopupWelcome::OnClickBtn() {
    // A press during a popup tween is dropped without setting isClick, so a later press still
    // works.
    if (isClick || IsPopupTweening()) return;
    isClick = true;
    PlaySoundBtnClick();
    if (StageManager* stage = Stage()) stage->SetWelcomeCard(Child(&transform(), "WelcomeCard/Front"));
    StartTask(CloseSoon());
}

bool UIPopupWelcome::OnKeyBack() {
    OnClickBtn();
    return false;
}

engine::FrameTask UIPopupWelcome::CloseSoon() {
    // The sum starts with the current frame's time. With frames of 0.2 s it runs 0.2, 0.4, 0.6, so
    // the task waits two frames.
    for (float sum = engine::Time::deltaTime(); sum < kCloseAfterSeconds; sum += engine::Time::deltaTime())
        co_await engine::NextFrame{};
    // The close waits out an animation that still runs.
    while (IsPopupTweening()) co_await engine::NextFrame{};
    OnMessageParam(UIPopupMsg::Ok, 0);
}
