#pragma once
#include "engine/objects/Component.h"
#include "framework/popups/UIPopupBase.h"

// The thanks for an update ("ui_popup_thankyou_update"): its gift is granted and saved as it awakes, before the
// player presses anything; OK flies the stars and blue stars into their counters, shown above the popup, and
// closes once both have landed.
class UIPopupThankyouUpdate : public UIPopupBase {
public:
    static constexpr const char* kTag = "ui_popup_thankyou_update";

    void OnClickOk();
    // Fly-ins still running after OK.
    int FlyInsLeft() const { return completeCount; }

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;
    void OnAwake() override;
    void OnOpenComplete() override;
    void OnDestoryPopup() override;

private:
    engine::FrameTask Pulse();
    engine::FrameTask WaitFlyIns();
    void LendCounters(bool lend);

    int preStarCount = 0;
    int preBlueStarCount = 0;
    int completeCount = 0;
    bool _clicked = false;
    bool _lent = false;
    engine::TaskHandle _pulse;
};
