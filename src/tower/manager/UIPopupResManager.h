#pragma once
#include <array>
#include <cstdint>

#include "data/app/AppEnums.h"
#include "data/user/UserEnums.h"
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"
#include "framework/popups/UIPopupBase.h"
#include "tower/guests/CookGuest.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

// The restaurant manager popup ("ui_popup_resmanager"): hiring the manager, who doubles the coins of won matches
// for a while, free the first time, for a video or for blue stars. Once the tower of the theme is complete it
// turns into its refund form, which gives the blue stars of a paid hire back and ends it.
class UIPopupResManager : public UIPopupBase {
public:
    // The popup's layouts, by the background size each one takes.
    enum class Form { Refund, Running, FirstFree, Hire };
    // Width and height of the background: with the video button, without it, and in the plain forms.
    static constexpr std::array<std::array<int, 2>, 3> bgSize{{{640, 898}, {640, 816}, {640, 770}}};

    void Init();
    void RefreshBtn();
    void RefreshBlueStar();
    void OnClickFree();
    void OnClickAds();
    void OnClickBlueStar();
    void ShowPopupStarLack(int lack_count);
    void SetTime(RES_MANAGER_HIRE kind);
    void OnClickOk();
    void OnClickClose();
    void OnClickBgPopup() { OnClickClose(); }
    void OnClickCloseWithBravikSound();

    Form CurrentForm() const { return _form; }
    bool IsRefund() const { return _isRefund; }
    // The blue stars closing would give back now: the refund form with a blue-star hire still running.
    bool RefundDue() const;
    // The manager standing in the popup: a guest figure parked in None, only its animation driven.
    CookGuest* Guests() const { return _guests.Get(); }

    void OnAwake() override;
    void OnStart() override;
    bool OnKeyBack() override;
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

    int price = 5;
    int64_t timeValue = 10;
    int _refundCount = 2;

private:
    void Show(engine::GameObject* object, bool on);
    void SetBgSize(int index);
    void SetGuestAni(CookUnitAnimator::AniState state);
    void Close(bool stopSong);
    engine::FrameTask TimeProc();
    engine::FrameTask SoundPlayProc();

    engine::Ref<engine::UILabel> _timeLabel, _btnTimeLabel, _blueStarLabel, _refundlabel, _info;
    engine::Ref<engine::UILabel> _effectTitle, _value, _timeTitle, _time, _starPrice;
    engine::Ref<engine::GameObject> _btnTime, _btnFree, _btnAds, _btnStar, _btnOk, _btnClose, _blueStarObj;
    engine::Ref<engine::GameObject> _ability, _refund;
    engine::Ref<engine::UISprite> _bg;
    engine::Ref<CookGuest> _guests;
    engine::TaskHandle timeProc, _soundPlayProc;
    Form _form = Form::Hire;
    bool _isRefund = false;
    bool _refundPaid = false;
};
