#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/ExportRecords.h"
#include "engine/motion/Tween.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "events/lucky/LuckyGuests.h"
#include "events/lucky/RouletteMotion.h"
#include "events/lucky/RoulettePrize.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class GameObject;
class Transform;
class UICollider;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace engine
class CSpin;

// The lucky roulette ("ui_popup_luckyspin"): a wheel of six prizes, the pin above it and five cheering guests. Up to
// three spins a local day: the first of the player's life free, one a day for a video, the others for blue stars.
// A spin's prize is drawn, granted and saved with its payment; the wheel then turns to it and the panel shows it.
class UIPopupLuckySpin : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_luckyspin";
    // The remaining-count label's places: while the video button shows, and otherwise.
    static constexpr std::array<engine::Vector3, 2> _remainCountPos{{{0, -478, 0}, {0, -388, 0}}};

    void OnAwake() override;
    void OnStart() override;
    bool OnKeyBack() override;
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

    void OnClickBtnCancel();
    void OnClickBgPopup() { OnClickBtnCancel(); }
    void OnClickBtnSpin();
    void OnClickAdsSpin();
    void OnClickBlueStarSpin();
    void RewardPopupOff();

    bool isRunSpin = false;
    int spinCost = 5;
    int selectIndex = 0;
    const std::vector<ExportLuckySpin>& SpinData() const { return _spinData; }
    bool RewardShowing() const;
    // The prize panel fading out after its "Go": still shown, no longer answering.
    bool RewardClosing() const { return _rewardClosing; }
    // The won segment's prize swells and shrinks from the wheel's stop until the panel shows it.
    bool PrizePulsing() const { return _prizePulse.IsPlaying(); }
    float WheelAngle() const;

    float SpinCardRunTime = 2.5f;
    float speedStart = -15;
    float speedEnd = 0;
    float stopTime = 4.2f;
    float changeTime = 4;

private:
    void Init();
    void UIRefreshButton(bool isSpinComplete);
    void SetGuestStatus(CookGuest::AnimationState state) { _guests.SetStatus(state); }
    void AllOffBtn();
    void RefreshBlueStar();
    void RefreshRemainCount();
    void StartSpin(const lucky::SpinOutcome& outcome);
    engine::FrameTask RouletteSpinRoutine(float duration, float delay);
    void OnClickReward();
    void OpenRewardPopup();
    void Close(bool clickSound);
    engine::FrameTask TimeProc();
    void RewardOpen();
    void TweenPanel(float contentsAlpha, float bgAlpha, float bg2Alpha, float scale, std::function<void()> done);
    void StartPrizePulse();
    void StopPrizePulse();

    std::vector<ExportLuckySpin> _spinData;
    std::optional<lucky::SpinOutcome> _outcome;
    engine::Ref<engine::GameObject> _wheel;
    std::array<engine::Ref<engine::UISprite>, lucky::kSegments> _prizeSprites, _countSprites;
    engine::Ref<CSpin> _pin;
    engine::Ref<engine::GameObject> _btnClose, _btnFree, _btnAds, _btnStar, _myInfo, _time, _reward, _fxReward;
    engine::Ref<engine::UILabel> _starPrice, _blueStarLabel, _info, _timeLabel, _remainCount, _rewardName;
    engine::Ref<engine::UISprite> _rewardIcon, _rewardBg, _rewardBg2;
    engine::Ref<engine::UIWidget> _rewardContents;
    engine::Ref<engine::UICollider> _rewardBgTouch;
    engine::TweenHandle _prizePulse;
    bool _rewardClosing = false;
    LuckyGuests _guests;
    engine::TaskHandle _timeProc, _spinTask;
    bool _initialised = false;
};
