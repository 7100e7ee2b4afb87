#pragma once
#include <array>
#include <functional>
#include <string>

#include "data/app/AppEnums.h"
#include "engine/Component.h"
#include "engine/FrameTask.h"
#include "engine/Math.h"
#include "engine/Ref.h"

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
    engine::Transform* CoinIcon() const { return _coin.icon; }
    engine::Transform* ComboIcon() const { return _combo.icon; }
    engine::Transform* BlueStarIcon() const { return _blueStar.icon; }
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
    void OnDestroy() override;
    std::span<const engine::HandlerEntry> Handlers() const override;

private:
    struct Counter {
        engine::GameObject* obj = nullptr;
        engine::UILabel* label = nullptr;
        engine::Transform* icon = nullptr;
        engine::UISprite* iconSpr = nullptr;
        engine::Animation* ani = nullptr;
    };
    enum class Kind { Coin, Star, BlueStar };

    void BindCounter(Counter& c, std::string_view path);
    void Show(Kind kind, int value);
    int PlayerTotal(Kind kind) const;
    engine::FrameTask CoinLerp(int start, int end);
    engine::FrameTask TotalLerp(Kind kind, int start, int end);
    engine::FrameTask DoubleCoinCountdown();
    engine::FrameTask GaugeResize(float toWidth, bool opening);
    engine::FrameTask ParticleLoop(bool isMenuOpen);
    int Fly(Kind kind, engine::Vector3 start, int preCount, std::function<void()> onComplete,
            engine::Transform* parent);
    void PlayIconAnimation(Counter& c, double& stamp, bool playSound);
    void Lend(engine::GameObject* element, engine::Transform* parent);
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
    Counter _coin, _blueStar, _combo;
    engine::GameObject* _doubleCoinTimeObj = nullptr;
    engine::UILabel* _doubleCoinTimeLabel = nullptr;
    engine::TaskHandle _doubleCoinTimeProc;
    engine::GameObject* _coinDoubleNoti = nullptr;
    engine::GameObject* _luckySpinDouble = nullptr;
    engine::GameObject* _bravikDouble = nullptr;
    engine::GameObject* _guageObj = nullptr;
    engine::UISprite* _comboBg = nullptr;
    std::array<engine::UISprite*, kGaugeSegments> _guageSpr{};
    std::array<engine::Animation*, kGaugeSegments> _comboPopAni{};
    engine::TaskHandle _comboGuageProc;
    engine::GameObject* _menuOpenParticleObj = nullptr;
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
