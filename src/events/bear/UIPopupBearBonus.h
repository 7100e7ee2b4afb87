#pragma once
#include "cards/CardEngineSeams.h"
#include "data/remote/CRecieveItem.h"
#include "framework/popups/UIPopupBase.h"

// The bear of the ad balloon ("ui_popup_bearbonus"): the item it carries, earned by a rewarded video or for blue
// stars. It closes with parameter 1 once the item is earned, and then it is granted and saved already (with the
// blue stars it cost); the close button and the back key close it with parameter 0.
class UIPopupBearBonus : public UIPopupBase {
public:
    static constexpr const char* kTag = "ui_popup_bearbonus";

    void Init(ITEM_KIND kind, CRecieveItem item);
    void OnClickBlueStar();
    void OnClickAds();
    void OnClickClose();
    bool OnKeyBack() override;

    int Price() const { return _blueStar; }
    // The bear carries something to earn; without it only the close button is offered.
    bool Offers() const;
    bool Earned() const { return _earned; }

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void RefreshOwnStar();
    void Earn();
    // A tap that may still act: not while the popup opens or closes, once earned or while a video runs.
    bool Takes() const;

    ITEM_KIND _kind = ITEM_KIND::HINT;
    CRecieveItem _item;
    int _blueStar = 5;
    bool _earned = false;
    bool _videoRunning = false;
};
