#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"

class AppManager;
class CRecieveItem;
struct ExportCookReward;
class StageManager;
class UIPopupBase;
namespace engine {
class Animation;
class GameObject;
class Transform;
class UICamera;
class UILabel;
class UIRoot;
class UISprite;
class UITexture;
class UIWidget;
}  // namespace engine

// The event gauge's reward for a cleared menu: its rows' counts by item kind (hint, undo, shuffle, magic, star and
// a card deck); other kinds are not part of it.
CRecieveItem MenuClearReward(const std::vector<const ExportCookReward*>& rows);
// Grants that reward, its card deck included, and saves.
void GrantMenuClearReward(const CRecieveItem& item);

// The lobby and in-game overlay on "UI Root/IngameUI": the start prompt and the lobby's event buttons with their
// countdowns (lucky card, super sale, weekend event, lucky spin, restaurant manager, share, event theme, seasonal
// sale, return home, the event gauge), hidden as a match begins; the black-out of a theme change; the new-game
// panel the bottom bar opens. Not a singleton: whoever needs it finds it by its path.
class IngameUIController : public engine::Component {
public:
    static constexpr std::string_view kPath = "UI Root/IngameUI";
    static constexpr std::array<float, 6> _gaugePercent{0, 0.12f, 0.325f, 0.53f, 0.74f, 1.0f};
    static constexpr std::string_view _giftCloseName = "h_gift_{0}_C";
    static constexpr std::string_view _giftOpenName = "h_gift_{0}_O";
    static constexpr int kShareRewardStars = 10;
    // How far apart the buttons of the felt's row stand.
    static constexpr float kRowStep = 90;

    // The overlay of the loaded main scene, null without one.
    static IngameUIController* Find();

    // A lobby button: its root, the "Container" widget the menu fade changes and the "Obj" it shows or hides.
    struct Button {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::UIWidget> widget;
        engine::Ref<engine::GameObject> obj;
        void Show(bool on) const;
        bool Shown() const;
        void SetAlpha(float alpha) const;
    };

    // ---- Set-up and the lobby switch ----
    void IngameUiInit();
    bool _isInit = false;
    void SwitchTabToPlay(bool value);
    void MenuProc(bool value, float speed);
    engine::FrameTask MenuAlphaProc(bool value, float spd);

    // ---- Buttons the match flow and the lobby queue show ----
    void OnReturnToHome();
    void OnResManagerIcon();
    void OnLuckySpin();
    void SwitchLuckySpin();
    bool CheckExistRes();
    bool CheckChristmasSale() const;
    bool CheckhalloweenBtn() const;
    bool CheckFbShareBtn() const;
    void CheckChristmasSaleBtn();
    void SwitchTaptoPlayColor();

    // ---- Countdowns ----
    void SetLuckyLabel();
    void StopLuckyTimeProc();
    const std::string& GetLuckyTimeString() const { return _luckyText; }
    void SetLuckyPopupLabel(engine::UILabel* label, std::function<void()> action);
    void SetSuperSale();
    void StopSuperSaleTimeProc();
    void SetResManagerTime();
    void StopResManagerTime();
    void StartResManagerTime();
    void RefreshResManagerTime();
    void StartWeekendEventTime();
    void StopWeekendEventTime();
    // What the weekend and manager countdowns have left, in ticks, as of their last second; the weekend popup
    // shows the same time as the lobby's button.
    int64_t weekendEventTimeSpan = 0;
    int64_t resManagerTimeSpan = 0;

    // ---- The event gauge, the black-out ----
    void RefreshChristmasGauge(bool refreshNow, bool effect);
    void SetPumpkinGauge();
    bool _isPumpkinGraphProc = false;
    bool BlackOut() const { return _blackOutProc.IsRunning(); }
    void SetBlackOut(bool value);

    // ---- Button handlers ----
    void OnClickLuckSpin();
    void ClickLuckySpin();
    void OnClickResManager();
    void OnClickSuperSale();
    void ClickChristmasSale();
    void ClickWeekendEvent();
    void ClickHalloween();
    void OnClickReturnToHome();
    void ClickFbShare();

    // ---- The card area, for the card effects ----
    // The four world corners of the card area (top-left, top-right, bottom-right, bottom-left) and its centre,
    // computed once a run from the table's top row and the bottom bar's streak anchor.
    static inline std::optional<std::array<engine::Vector3, 4>> _cornerPos;
    static inline engine::Vector3 _cardPanelCenter;
    void CheckCornerPos();
    // Moves the mini game's centre marker half way between the drop-down arrow and the bar's streak anchor, anew
    // at every call (the table may have moved), and answers it; null when the marker or the geometry is missing.
    engine::Transform* CheckMatchCenter();
    // The lucky-card button goes to the bottom bar's anchor for it.
    void SetLuckyCardPos();
    // The interface camera's world point under the pointer, also in a frame in which it did not move; the origin
    // before the first touch. The argument is not used.
    engine::Vector3 GetScreenToWorld(engine::Vector3 unused = {}) const;

    // ---- Read by others ----
    // The interface root the bars anchor to, its root component and its camera; bound at set-up, null before.
    engine::Transform* _uiRootTr() const;
    engine::UIRoot* _uiRoots() const { return _uiRootComponent.Get(); }
    engine::UICamera* _uiCamera() const { return _uiCameraComponent.Get(); }
    engine::GameObject* NewGamePanel() const { return _newGamePanel.Get(); }
    engine::GameObject* MatchCardCenter() const { return _matchCardCenterTr.Get(); }
    const Button& LuckyCardButton() const { return _luckyCard; }
    const Button& SuperSaleButton() const { return _superSale; }
    const Button& WeekendEventButton() const { return _weekendEvent; }
    const Button& ResManagerButton() const { return _resManager; }
    const Button& LuckySpinButton() const { return _luckySpin; }
    const Button& ShareButton() const { return _fbShare; }
    const Button& EventThemeButton() const { return _christmas; }
    const Button& SeasonalSaleButton() const { return _christmasSale; }
    const Button& EventGauge() const { return _themeChristmas; }
    engine::GameObject* ReturnToHomeButton() const { return _returnToHome.Get(); }
    engine::GameObject* TapToPlay() const { return _tapToPlay.Get(); }
    float EventGaugeValue() const;
    std::string GiftSprite(int gift) const;
    int LuckyCardAniIndex() const { return _luckyCardAniIndex; }
    int SuperSaleAniIndex() const { return _superSaleAniIndex; }
    bool isFbShareClick = false;

    void OnApplicationFocus(bool hasFocus) override;
    void LateUpdate() override;

protected:
    std::span<const engine::HandlerEntry> Handlers() const override;

private:
    // The table's slot markers (the A and K places and the stock's recycle mark) show in a match only: in the lobby
    // the table rests under the prompt and the lobby's buttons with no cards to place.
    void ShowTableMarkers(bool on);
    // The lobby's buttons, the tower's among them, stand on the table's felt below the tower: a lowered table, which
    // lets the whole tower show through, takes them away with it, so they never lie over its floors.
    void FollowTheFelt();
    // The shown buttons of the felt's row side by side, kRowStep apart about its middle.
    void PackTheButtonRow();
    Button BindButton(std::string_view path, std::string_view label = {});
    StageManager* Stage() const;
    int ThemeId() const;
    bool InEventTheme() const;
    bool LuckyCardDue() const;
    bool LuckyCardOn() const;
    bool SaleOn() const;
    static UIPopupBase* OpenPopup(std::string_view tag, std::function<void(UIPopupBase*)> onClose = {});
    // A popup an opener answered closes by popping itself, then runs onClose; null passes through.
    static UIPopupBase* PopOnClose(UIPopupBase* popup, std::function<void(UIPopupBase*)> onClose = {});

    engine::FrameTask ResManagerTimeProc();
    engine::FrameTask WeekendEventTimeProc();
    engine::FrameTask HalloweenTimeProc();
    engine::FrameTask LuckyTimeProc();
    engine::FrameTask SuperSaleTimeProc();
    engine::FrameTask PumpkinGaugeProc(int cleared);
    engine::FrameTask ShowRewardPopup(UIPopupBase* popup);
    engine::FrameTask BlackOutProc(bool value);
    void PayShareReward();

    engine::Ref<StageManager> _stageManager;
    engine::Ref<engine::GameObject> _uiRootObject;
    engine::Ref<engine::UIRoot> _uiRootComponent;
    engine::Ref<engine::UICamera> _uiCameraComponent;
    engine::Ref<engine::GameObject> _tapToPlay;
    engine::Ref<engine::UILabel> _tapToPlayLabel;
    Button _luckyCard;
    engine::Ref<engine::Animation> _luckyCardAni;
    engine::Ref<engine::UILabel> _luckyLabel;
    engine::Ref<engine::UITexture> _front, _back;
    engine::Ref<engine::GameObject> _newGamePanel;
    engine::Ref<engine::GameObject> _matchCardCenterTr;
    Button _superSale;
    engine::Ref<engine::Animation> _superSaleAni;
    engine::Ref<engine::UILabel> _superSaleLabel;
    Button _fbShare;
    Button _christmas;
    engine::Ref<engine::UILabel> _christmasTime;
    Button _christmasSale;
    engine::Ref<engine::UILabel> _christmasSaleTime;
    Button _weekendEvent;
    engine::Ref<engine::UILabel> _weekendEventTime;
    Button _resManager;
    engine::Ref<engine::GameObject> _resManagerTimeBg;
    engine::Ref<engine::UILabel> _resManagerTime;
    Button _luckySpin;
    Button _themeChristmas;
    engine::Ref<engine::UISprite> _themeChristmasGauge;
    std::array<engine::Ref<engine::UISprite>, 5> _themechristmasGift;
    engine::Ref<engine::GameObject> _returnToHome;
    engine::Ref<engine::UIWidget> _returnToHomeWidget;
    engine::Ref<engine::UISprite> _blackOut;

    int _luckyCardAniIndex = 0;
    int _superSaleAniIndex = 0;
    std::string _luckyText;
    engine::Ref<engine::UILabel> _luckyPopupLabel;
    std::function<void()> _luckyPopupAction;
    int64_t weekendEventEndTime = 0;
    int64_t resManagerEndTime = 0;
    bool _shareSucceeded = false;
    // The app has its focus: a share that reports success while the player never left pays at once.
    bool _focusKept = true;
    bool _markersShown = true;
    float _feltSeen = 1;
    float _towerButtonsSeen = 1;

    engine::TaskHandle _blackOutProc, _pumpkinGaugeProc, _halloweenTimeCheck, _superSaleTimeProc, _luckyTimeProc,
        weekendEventTimeProc, resManagerTimeProc;
};
