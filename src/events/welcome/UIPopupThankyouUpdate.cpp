/*
 * Shows the update gift and plays its hand-over to the top bar. OnAwake grants the gift and keeps
 * the totals from before it. Once the popup is open, LendCounters borrows the bar's combo and
 * blue-star panels. OK sends both currencies flying, and their landing callbacks count
 * completeCount down. WaitFlyIns watches that count frame by frame, then returns the panels and
 * sends the Ok message.
 */
#include "events/welcome/UIPopupThankyouUpdate.h"

#include <cmath>
#include <memory>
#include <string>

#include "data/app/AppManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "events/welcome/UpdateThanksGift.h"
#include "framework/core/Culture.h"
#include "framework/sound/SoundManager.h"
#include "match/StageManager.h"
#include "shop/ShopWidgets.h"

using namespace shop_ui;

namespace {

IMatchTopBar* TopBar() {
    StageManager* stage = Stage();
    return stage ? stage->Neighbours().topBar.get() : nullptr;
}

// The longest the popup waits for the fly-ins to land before it closes anyway.
constexpr int kMostLandingFrames = 600;
// The button swings between 0.94 and 1.06 of its size.
constexpr float kPulseScale = 0.06f;
constexpr float kPulsePerSecond = 1.5f;

}  // namespace

std::span<const engine::HandlerEntry> UIPopupThankyouUpdate::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {VT_HANDLER(UIPopupThankyouUpdate, OnClickOk)};
    return table;
}

void UIPopupThankyouUpdate::OnAwake() {
    SetText(&transform(), "item_bg/0/count", "x" + Format::Number(update_thanks::reward1Count));
    SetText(&transform(), "item_bg/1/count", "x" + Format::Number(update_thanks::reward2Count));
    SetText(&transform(), "item_bg/2/count", "x" + Format::Number(update_thanks::reward3Count));
    if (AppManager* app = AppManager::Existing()) {
        const update_thanks::Before before = update_thanks::Grant(*app);
        preStarCount = before.stars;
        preBlueStarCount = before.blueStars;
    }
    _pulse = StartTask(Pulse());
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(SoundClip::DAILY_REWARD, 1);
}

void UIPopupThankyouUpdate::OnOpenComplete() {
    LendCounters(true);
}

void UIPopupThankyouUpdate::OnDestoryPopup() {
    // Closed some other way, the popup still hands the counters back to the bar.
    LendCounters(false);
}

// Changes hands only when the state differs, so closing after WaitFlyIns has already returned the
// panels does nothing more. The flag flips even when there is no bar.
void UIPopupThankyouUpdate::LendCounters(bool lend) {
    if (_lent == lend) return;
    _lent = lend;
    IMatchTopBar* bar = TopBar();
    if (!bar) return;
    bar->SwitchComboPanel(lend ? &transform() : nullptr);
    bar->SwitchBlueStarPanel(lend ? &transform() : nullptr);
}

engine::FrameTask UIPopupThankyouUpdate::Pulse() {
    engine::Transform* button = Child(&transform(), "btn_Ok");
    float t = 0;
    while (button) {
        t += engine::Time::unscaledDeltaTime();
        // The factor 6.2831853 is one full turn in radians, so at 1.5 turns a second each pulse
        // lasts two thirds of a second.
        const float s = 1 + kPulseScale * std::sin(t * kPulsePerSecond * 6.2831853f);
        button->SetLocalScale({s, s, 1});
        co_await engine::NextFrame{};
    }
}

void UIPopupThankyouUpdate::OnClickOk() {
    if (!IsCanTouch() || _clicked) return;
    _clicked = true;
    // Stopped before the scale is reset, as a running pulse would overwrite it on its next step.
    _pulse.Stop();
    if (engine::Transform* button = Child(&transform(), "btn_Ok")) button->SetLocalScale({1, 1, 1});
    isCanTouch = false;
    auto from = [this](const char* path) {
        engine::Transform* icon = Child(&transform(), path);
        return icon ? icon->position() : transform().position();
    };
    // Two flights, two landings. The count is set before they start, so a landing reported at once
    // is still counted.
    completeCount = 2;
    // The callbacks can fire after the popup is gone, so they hold a Ref and check it rather than
    // capture this.
    engine::Ref<UIPopupThankyouUpdate> self(this);
    auto landed = [self] {
        if (UIPopupThankyouUpdate* p = self.Get(); p && p->completeCount > 0) --p->completeCount;
    };
    IMatchTopBar* bar = TopBar();
    if (bar) {
        bar->FlyingStar(from("item_bg/0/icon"), preStarCount, landed, nullptr);
        bar->FlyingBlueStar(from("item_bg/1/icon"), preBlueStarCount, landed, nullptr);
    } else {
        completeCount = 0;
    }
    StartTask(WaitFlyIns());
}

engine::FrameTask UIPopupThankyouUpdate::WaitFlyIns() {
    // A bar that goes away before the last icon lands never reports it; the popup still closes.
    for (int frame = 0; completeCount > 0 && frame < kMostLandingFrames; ++frame) co_await engine::NextFrame{};
    // After a timeout this makes a late landing a no-op, since the callback only counts down from
    // above zero.
    completeCount = 0;
    LendCounters(false);
    OnMessageParam(UIPopupMsg::Ok, 0);
}
