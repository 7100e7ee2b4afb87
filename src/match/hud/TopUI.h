#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "data/app/AppEnums.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"

class ObjectPool;
class ParticleExtention;
class StageManager;
namespace engine {
class Animation;
class GameObject;
class Transform;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace engine

// The bar along the top edge of the main scene: coins, stars (the combo stars and their five-step gauge during a
// match), blue stars, the play clock, the coin-double countdown and badges, the pause and tower-screenshot
// buttons. Other features credit currencies through AppManager and then ask the bar to count up, to play an
// icon's arrival or to fly sprites into a counter.
//
// Every counter remembers the number it shows, so a count-up starts from that number and never from the label's
// text (which carries the culture's group separators).
class TopUI : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "Prefab/TopPanel";
    static constexpr std::string_view kShopTag = "ui_popup_shop";
    static constexpr int kGaugeSegments = 5;
    static constexpr engine::Vector2 kComboBgClosed{116, 38};
    static constexpr engine::Vector2 kComboBgOpen{270, 38};
    static constexpr float kCountUpSpeed = 5;  // the short count-ups take 0.2 s
    static constexpr double kIconSoundGap = 0.5;
    static constexpr std::array<float, 2> notiYpos{-7, -45};

    // The bar of the loaded main scene, null without one.
    static TopUI* Instance();

    // What a flight asks of the flying-sprite effect: one sprite from `start` (world) to `end` (world) after
    // `delay` seconds, under `parent`; `onArrive` when it lands. Without an effect the sprite lands at once.
    struct Flight {
        engine::Vector3 start, end;
        std::string sprite;
        engine::Vector2 size{70, 70}, endSize{30, 30};
        float delay = 0;
        engine::Transform* parent = nullptr;
    };
    using Flyer = std::function<void(const Flight&, std::function<void()> onArrive)>;
    static void SetFlyer(Flyer flyer);

    // ---- Set-up and layout ----
    void TopUiInit();
    void SetAnchor();
    void SwitchTopBtns(bool value);
    void SwitchBlueStarObj(bool value);
    void SwitchDoubleCoinTimeObj(bool value);
    void SetResultUI(bool value);
    void MenuPurchaseProcConfigBtnSwitch(bool value);
    void SetCoinIcon(bool isCoin);
    void RefreshCoinIcon();

    // ---- Counters ----
    void InitCoin();
    void InitGameCoin(int coin);
    void RefreshCoin(bool isLerp);
    void InitStar();
    // The star counter written during the result's pay-out.
    void RefreshStarLabel(int star);
    void RefreshComboLabel();
    void RefreshComboLabel(int count);
    void InitBlueStar();
    void RefreshBlueStarlabel(int count);
    void RefreshCoinLerp(int start, int end);
    void RefreshStarLerp(int start, int end);
    void RefreshBlueStarLerp(int start, int end);
    void InitTime();
    void SetTime(int time);

    // ---- Animations and flights ----
    void PlayCoinAni(bool PlaySound);
    void PlayBlueStarAni(bool PlaySound);
    void PlayComboAni();
    // Each answers the number of sprites sent; the caller has already credited the currency.
    int FlyingStar(engine::Vector3 start, int preCount, std::function<void()> onComplete, engine::Transform* parent);
    int FlyingBlueStar(engine::Vector3 start, int preCount, std::function<void()> onComplete,
                       engine::Transform* parent);
    int FlyingCoin(engine::Vector3 start, int preCount, std::function<void()> onComplete, engine::Transform* parent);
    void SwitchComboPanel(engine::Transform* parent);
    void SwitchBlueStarPanel(engine::Transform* parent);
    void SwitchCoinPanel(engine::Transform* parent);
    void PlayMenuPurchaseParticle(bool useTimeScale, bool isMenuOpen, bool isMute);
    void StopMenuPurchaseParticle() { _menuParticleClose = true; }
    void RefreshDoubleCoinItem();

    // ---- Combo gauge ----
    void InitComboGuage();
    void StartComboGuage();
    void AddCombo(int currentCombo);
    void StopComboGuage();
    void SetSavedComboGuage(int combo);

    // ---- Buttons and events ----
    void OnClickPause();
    void OnClickScreenShot();
    void OnClickStar();
    void AppEventMesage(AppEventType event_type);

    // ---- Positions and reads ----
    engine::Vector3 CoinIconPosition() const;
    engine::Vector3 ComboIconPosition() const;
    engine::Vector3 BlueStarIconPosition() const;
    // What the table's flyers aim at: the bar's panel and its counters' icons.
    engine::Transform* TopPanel() const { return _topPanel; }
    engine::Transform* CoinIcon() const { return _coin.Icon(); }
    engine::Transform* ComboIcon() const { return _combo.Icon(); }
    engine::Transform* BlueStarIcon() const { return _blueStar.Icon(); }
    // A counter's element where it is now: under the bar, or under the popup it is lent to. Null while a counter
    // lost with its borrower has not yet been put back.
    engine::GameObject* CoinElement() const { return _coin.obj.Get(); }
    engine::GameObject* ComboElement() const { return _combo.obj.Get(); }
    engine::GameObject* BlueStarElement() const { return _blueStar.obj.Get(); }
    // The menu-purchase particle; null without one in the template.
    ParticleExtention* MenuPurchaseParticle() const { return _menuOpenParticle.Get(); }
    // The third gauge segment, where the tutorial points.
    engine::Vector3 _comboMPosition() const;
    bool IsInit() const { return _isInit; }
    // The numbers the counters show now.
    int ShownCoin() const { return _coinShown; }
    int ShownStar() const { return _starShown; }
    int ShownBlueStar() const { return _blueStarShown; }
    bool IsGaugeOpen() const;
    bool IsCoinCountUpRunning() const { return _coinLerpProc.IsRunning(); }
    bool IsDoubleCoinCountdownRunning() const { return _doubleCoinTimeProc.IsRunning(); }

    // "{0:00}:{1:00}:{2:00}" with the total hours when an hour or more remains, else "{0:00}:{1:00}".
    static std::string CountdownText(int64_t remainingTicks);
    // "{0:00}:{1:00}": whole minutes and seconds.
    static std::string ClockText(int seconds);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    std::span<const engine::HandlerEntry> Handlers() const override;

private:
    enum class Kind { Coin, Star, BlueStar };
    // A counter's element and its parts. Refs, because a lent element lives under its borrower and dies with it
    // when the borrower goes without giving it back.
    struct Counter {
        std::string_view path;
        engine::Ref<engine::GameObject> obj;
        engine::Ref<engine::UILabel> label;
        engine::Ref<engine::GameObject> icon;
        engine::Ref<engine::UISprite> iconSpr;
        engine::Ref<engine::Animation> ani;
        // Whether the bar shows the counter; a rebuilt element takes it.
        bool shown = true;
        // Under a popup now, and where it stood on the bar before: the popup may be scaled to nothing by its
        // close animation when it hands the counter back, so the way back does not keep the place on screen.
        bool lent = false;
        engine::Vector3 homePosition, homeScale{1, 1, 1};
        engine::Quaternion homeRotation;
        engine::Transform* Icon() const;
    };

    void BindCounter(Counter& c);
    void BindGauge();
    Counter& CounterOf(Kind kind);
    void ShowCounter(Counter& c, bool on);
    // Builds a counter lost with its borrower anew from the bar's template, in its place and with what it showed.
    void RestoreCounter(Kind kind);
    void ApplyCoinIcon();
    void Show(Kind kind, int value);
    int PlayerTotal(Kind kind) const;
    engine::FrameTask CoinLerp(int start, int end);
    engine::FrameTask TotalLerp(Kind kind, int start, int end);
    engine::FrameTask DoubleCoinCountdown();
    engine::FrameTask GaugeResize(float toWidth, bool opening);
    engine::FrameTask ParticleLoop(bool useTimeScale, bool isMenuOpen);
    int Fly(Kind kind, engine::Vector3 start, int preCount, std::function<void()> onComplete,
            engine::Transform* parent);
    void PlayIconAnimation(Counter& c, double& stamp, bool playSound);
    void Lend(Kind kind, engine::Transform* parent);
    void SetGaugeSegment(int index, bool lit);
    void ResetGauge();
    void SetComboBgSize(engine::Vector2 size);
    StageManager* Stage() const;

    engine::Ref<StageManager> _stageManager;
    engine::Transform* _topPanel = nullptr;
    engine::GameObject* _pauseObj = nullptr;
    engine::GameObject* _screenShot = nullptr;
    engine::GameObject* _gameTimeObj = nullptr;
    engine::UILabel* _gameTimeLabel = nullptr;
    Counter _coin{"Coin"}, _blueStar{"BlueStar"}, _combo{"Combo"};
    engine::GameObject* _doubleCoinTimeObj = nullptr;
    engine::UILabel* _doubleCoinTimeLabel = nullptr;
    engine::TaskHandle _doubleCoinTimeProc;
    engine::GameObject* _coinDoubleNoti = nullptr;
    engine::GameObject* _luckySpinDouble = nullptr;
    engine::GameObject* _bravikDouble = nullptr;
    engine::Ref<engine::GameObject> _guageObj;
    engine::Ref<engine::UISprite> _comboBg;
    std::array<engine::Ref<engine::UISprite>, kGaugeSegments> _guageSpr{};
    std::array<engine::Ref<engine::Animation>, kGaugeSegments> _comboPopAni{};
    engine::TaskHandle _comboGuageProc;
    engine::GameObject* _menuOpenParticleObj = nullptr;
    engine::Ref<ParticleExtention> _menuOpenParticle;
    engine::Ref<ObjectPool> _objectPool;
    engine::TaskHandle _coinLerpProc;
    double _coinInsertTime = 0;
    double _starInsertTime = 0;
    bool _isMenuOpen = false;
    bool _menuParticleClose = false;
    bool _isInit = false;
    int _appEventToken = -1;
    int _coinShown = 0;
    int _starShown = 0;
    int _blueStarShown = 0;
    int _flightsUnderWay = 0;
};
