#pragma once
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "data/user/UserWeekendEvent.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "framework/popups/UIPopupBase.h"
#include "tower/guests/CookGuest.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace engine

// The weekend event's board ("ui_popup_weekendevent"): the gold cards found this weekend in four rows of five,
// the ones new since the board last showed revealed one after another, a countdown to the event's end, and one
// prize button a row. A prize is marked taken and granted in one save at its tap, then shown in the prize panel
// inside the board. After the weekend a board holding a prize not yet taken stays open until it is.
class UIPopupWeekendEvent : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_weekendevent";
    enum class WEEKENDEVENT_REWARD_KIND : int { ITEM_STAR = 0, ITEM_BLUESTAR = 1, ITEM = 2, COIN = 3 };
    // Element 0 idle, 1 claimable.
    static constexpr engine::Color _btnColors[2] = {{0.8157f, 0.8f, 0.7216f, 1}, {0, 0.65882f, 0.5255f, 1}};
    static constexpr engine::Color _btnLabelColors[2] = {{0.5019f, 0.49019f, 0.4313f, 1}, {1, 1, 1, 1}};
    // The row button's icon: a prize to take, a prize taken.
    static constexpr const char* _sprNames[2] = {"gc_evt_gift", "check"};
    // The card's clips: a card revealed, a row completed.
    static constexpr const char* aniNames[2] = {"LobbyGetgoldcard", "LobbyCompletegoldcard"};
    static constexpr float kRevealGap = 0.08f;
    // The prize panel grows from kPanelFromScale and fades in over kPanelTween seconds; it shrinks to nothing and
    // fades out as fast.
    static constexpr float kPanelTween = 0.3f;
    static constexpr float kPanelFromScale = 0.7f;
    static constexpr float kPanelDimAlpha = 0.7f;
    // The longest the board waits for a fly-in to land: a bar gone meanwhile never reports it.
    static constexpr int kMostLandingFrames = 600;

    // What a prize grants: items each, blue stars, coins.
    struct Prize {
        int items = 0;
        int blueStars = 0;
        int coins = 0;
    };
    static Prize PrizeOf(WEEKEND_EVENT_PRIZE prize);

    WEEKENDEVENT_REWARD_KIND rewardKind = WEEKENDEVENT_REWARD_KIND::ITEM;
    bool isCustomCanTouch = true;

    void RefreshGoldCard(bool newCardCheck);
    void OnClickRewardBtn0() { OnClickRewardBtn(WEEKEND_EVENT_PRIZE::FIRST); }
    void OnClickRewardBtn1() { OnClickRewardBtn(WEEKEND_EVENT_PRIZE::SECOND); }
    void OnClickRewardBtn2() { OnClickRewardBtn(WEEKEND_EVENT_PRIZE::THIRD); }
    void OnClickRewardBtn3() { OnClickRewardBtn(WEEKEND_EVENT_PRIZE::FOURTH); }
    void OnClickRewardOk();
    void OnClickClose();
    // The guests' animation state, all alike.
    void SetGuestStatus(CookGuest::AnimationState aniState);
    // The top bar's counts as the fly-in counters start from them.
    void SetPreItemCount();
    // A row button's pulse while its prize can be taken; off, the button stands at scale 1.
    void SwitchBtnScale(bool value, int index);
    bool CheckCanClose() const;

    // For checks: whether a cell shows its card, whether a row's button takes taps, the prize panel.
    bool CellShown(int row, int cell) const;
    bool RowClaimable(int row) const;
    bool RewardPanelShown() const;
    // The panel's opening or closing runs.
    bool RewardPanelMoving() const;
    // A coin or blue-star fly-in of a prize is under way.
    bool FlyingIn() const { return _flyIn.IsRunning(); }
    bool Revealing() const { return !isCustomCanTouch; }
    const std::string& TimeText() const;

    void OnAwake() override;
    // Opened, the top bar's coin, star and blue-star counters come into the popup so the prizes stay in view.
    void OnOpenComplete() override;
    void OnDestoryPopup() override;
    bool OnKeyBack() override;
    void OnClickBackgroundPopup() override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    struct Row {
        engine::Ref<engine::UISprite> button, icon;
        engine::Ref<engine::UILabel> label;
        std::array<engine::Ref<engine::UISprite>, WeekendEventData::kRowCards> cards, menus, greyMenus;
        bool claimable = false;
        engine::TaskHandle scale;
    };
    void OnClickRewardBtn(WEEKEND_EVENT_PRIZE prize);
    void OpenRewardPopup(WEEKEND_EVENT_PRIZE prize);
    void RewardPopupOff();
    // The panel's contents to an alpha and a scale, its dim and frame to their alphas, together; then `done`.
    void TweenRewardPanel(float contentsAlpha, float bgAlpha, float bg2Alpha, float scale, std::function<void()> done);
    void KillRewardTweens();
    // Coins or blue stars fly from the panel into the counter lent to the board, counting on from the start
    // values; at the end the start values are the new totals.
    void FlyPrizeIn();
    engine::FrameTask FlyInProc(std::shared_ptr<bool> landed, bool heldTouches);
    void SetGuest();
    void ShowCell(int row, int cell, bool shown);
    engine::FrameTask CardAniProc(std::vector<std::pair<int, int>> cells);
    engine::FrameTask TimeLabelProc();
    engine::FrameTask BtnScaleProc(int index);
    void ShowTime();
    // The counters back to the top bar.
    void ReturnCounters();

    std::array<Row, WeekendEventData::kRows> _rows;
    engine::Ref<engine::UILabel> _timeLabel;
    engine::Ref<engine::GameObject> _closeBtn, _reward, _items, _star, _coin, _fx;
    engine::Ref<engine::UILabel> _rewardName;
    engine::Ref<engine::UIWidget> _rewardContents;
    engine::Ref<engine::UISprite> _rewardBg, _rewardBg2;
    bool _rewardOpening = false, _rewardClosing = false;
    engine::TaskHandle _flyIn;
    std::array<engine::Ref<engine::GameObject>, 5> _guestPlaces{};
    std::vector<engine::Ref<CookGuest>> _guests;
    bool _isCheckTime = false;
    int _preStar = 0, _preBlueStar = 0, _preCoin = 0;
};
