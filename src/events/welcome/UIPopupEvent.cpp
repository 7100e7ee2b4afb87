/*
 * Shows an event theme with a live countdown and lets the player switch the tower to it. Init
 * stores the theme and starts the countdown task, which redraws the time about once a second and
 * cancels the popup after the end. The button asks the tower for the change and closes at once;
 * the result goes to the stage, not to this popup.
 */
#include "events/welcome/UIPopupEvent.h"

#include <cstdio>

#include "data/app/AppManager.h"
#include "engine/objects/Ref.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "match/StageManager.h"
#include "shop/ShopWidgets.h"

using namespace shop_ui;

namespace {

constexpr int kHalloweenTheme = 1000;
constexpr int kChristmasTheme = 2000;

}  // namespace

std::span<const engine::HandlerEntry> UIPopupEvent::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {VT_HANDLER(UIPopupEvent, OnClickBtn)};
    return table;
}

// Part days are dropped: 90000 seconds left reads "D-1", while 3725 seconds reads "01:02:05".
std::string UIPopupEvent::CountdownText(engine::Ticks left) {
    if (left < 0) left = 0;
    const int64_t seconds = left / engine::kTicksPerSecond;
    const int64_t days = seconds / 86400;
    char text[48];
    if (days >= 1) {
        std::snprintf(text, sizeof text, "D-%lld", static_cast<long long>(days));
    } else {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    }
    return text;
}

void UIPopupEvent::Init(ExportCookTheme theme) {
    themeData = std::move(theme);
    // The season's own coin stands for it; another theme shows a gift.
    std::string_view icon = "icon_gift";
    if (themeData.theme_id == kHalloweenTheme) icon = "candy";
    if (themeData.theme_id == kChristmasTheme) icon = "bell";
    if (engine::UISprite* sprite = Sprite(&transform(), "ui_bg/icon")) sprite->SetSpriteName(std::string(icon));
    limitedTick = themeData.edate.ticks;
    // Stopping the earlier task leaves one countdown running if Init is called again. limitedTick
    // is set first because the new task reads it.
    _countdown.Stop();
    _countdown = StartTask(Countdown());
}

void UIPopupEvent::ShowLeft(engine::Ticks left) {
    SetText(&transform(), "ui_bg/timeLabel", CountdownText(left));
}

engine::FrameTask UIPopupEvent::Countdown() {
    // A theme already past its end closes the popup before a time is drawn.
    engine::Ticks left = limitedTick - AppManager::Now();
    if (left < 0) {
        OnMessageParam(UIPopupMsg::Cancel, 0);
        co_return;
    }
    ShowLeft(left);
    float sum = 0;
    while (true) {
        co_await engine::NextFrame{};
        sum += engine::Time::deltaTime();
        if (sum < 1) continue;
        // The remainder is carried over so the updates do not drift.
        sum -= 1;
        // This tests the value drawn at the previous update, so 00:00:00 stays up for about a
        // second before the close.
        if (left < 0) {
            // The close waits out an opening that still runs.
            while (IsPopupTweening()) co_await engine::NextFrame{};
            OnMessageParam(UIPopupMsg::Cancel, 0);
            co_return;
        }
        left = limitedTick - AppManager::Now();
        ShowLeft(left);
    }
}

void UIPopupEvent::OnClickBtn() {
    if (_clicked || !IsCanTouch()) return;
    // Never cleared, so one popup asks for at most one theme change.
    _clicked = true;
    PlaySoundBtnClick();
    if (StageManager* stage = Stage()) {
        stage->SetCanStart(false);
        // The popup is cancelled below, so the callback holds the stage by Ref and skips it if it
        // has gone.
        engine::Ref<StageManager> owner(stage);
        stage->Neighbours().tower->TowerThemeChange(themeData.theme_id, [owner](int status) {
            if (StageManager* s = owner.Get()) s->CallbackThemeChange(status);
        });
    }
    OnMessageParam(UIPopupMsg::Cancel, 0);
}

bool UIPopupEvent::OnKeyBack() {
    // The key counts as handled even while touches are blocked.
    if (!IsCanTouch()) return true;
    OnMessageParam(UIPopupMsg::Cancel, 0);
    return true;
}
