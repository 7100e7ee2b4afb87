#pragma once
#include <string>

#include "data/tables/ExportCookRecords.h"
#include "engine/timing/Clock.h"
#include "framework/popups/UIPopupBase.h"

// The introduction of a running event theme ("ui_popup_christmas_event"): a countdown to the theme's end, and a
// button that switches the tower to the theme. It closes (Cancel) by itself once the end has passed.
class UIPopupEvent : public UIPopupBase {
public:
    static constexpr const char* kTag = "ui_popup_christmas_event";

    void Init(ExportCookTheme theme);
    void OnClickBtn();
    bool OnKeyBack() override;

    // "D-{0}" of the whole days while at least one is left, else "{0:00}:{1:00}:{2:00}"; nothing left reads 00:00:00.
    static std::string CountdownText(engine::Ticks left);
    const ExportCookTheme& Theme() const { return themeData; }

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    engine::FrameTask Countdown();
    void ShowLeft(engine::Ticks left);

    ExportCookTheme themeData;
    engine::Ticks limitedTick = 0;
    bool _clicked = false;
    engine::TaskHandle _countdown;
};
