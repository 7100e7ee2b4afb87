#pragma once
#include "events/lucky/LuckyGuests.h"
#include "framework/popups/UIPopupBase.h"

// The welcome deck after a won match ("ui_popup_welcome"): five cheering guests and a card of the deck; its button
// sends the card flying to the card-deck shop, which grants the deck when it lands, and closes (OK) half a second
// later.
class UIPopupWelcome : public UIPopupBase {
public:
    static constexpr const char* kTag = "ui_popup_welcome";

    void OnClickBtn();
    // Acts as the button; the key is left to others.
    bool OnKeyBack() override;
    bool Clicked() const { return isClick; }

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;
    void OnAwake() override;

private:
    engine::FrameTask CloseSoon();

    LuckyGuests _guests;
    bool isClick = false;
};
