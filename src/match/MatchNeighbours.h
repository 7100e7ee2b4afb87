#pragma once
#include <functional>
#include <memory>

#include "data/app/AppEnums.h"
#include "engine/FrameTask.h"
#include "engine/Math.h"

class StageManager;
namespace engine {
class Transform;
}

// What the match controller asks of the views and sequences around it: the top and bottom bars, the overlay, the
// streak gauge, the result screen, the ad balloon, the tower, the menu purchase, the lobby queue, the crash-safe
// result reader, the table's slides and the welcome card's flight. Each room registers its own implementation on
// the controller (StageManager::Neighbours()); until it does, the default below answers as a scene without that
// view: it shows nothing, reports nothing running and never grants anything.

// The top bar (TopUI).
class IMatchTopBar {
public:
    virtual ~IMatchTopBar() = default;
    virtual bool Exists() const { return false; }
    virtual void TopUiInit() {}
    virtual void RefreshCoin(bool /*countUp*/) {}
    virtual void PlayCoinAni(bool /*playSound*/) {}
    virtual void InitGameCoin(int /*coin*/) {}
    virtual void InitCoin() {}
    virtual void RefreshCoinIcon() {}
    virtual void ShowCoinIcon(bool /*show*/) {}
    virtual void RefreshComboLabel() {}
    virtual void StartComboGuage() {}
    virtual void AddCombo(int /*combo*/) {}
    virtual void StopComboGuage() {}
    virtual void InitComboGuage() {}
    virtual void SetSavedComboGuage(int /*combo*/) {}
    // Whole seconds of play time, shown "{0:00}:{1:00}" (minutes, seconds).
    virtual void SetTime(int /*seconds*/) {}
    virtual void SwitchTopBtns(bool /*inGame*/) {}
    virtual void ShowBlueStar(bool /*show*/) {}
    virtual void InitBlueStar() {}
    virtual void SwitchDoubleCoinTimeObj(bool /*show*/) {}
    virtual void ShowScreenshotBtn(bool /*show*/) {}
    // What the flyers of the table aim at: the bar's panel (_topPanel) and its counters (_coinIconPos,
    // _comboStartPos, _blueStarPos), and the counters' arrival bounces. Without a bar there is nothing to aim at.
    virtual engine::Transform* TopPanel() const { return nullptr; }
    virtual engine::Transform* CoinIconPos() const { return nullptr; }
    virtual engine::Transform* ComboStartPos() const { return nullptr; }
    virtual engine::Transform* BlueStarPos() const { return nullptr; }
    virtual void PlayComboAni() {}
    virtual void PlayBlueStarAni(bool /*playSound*/) {}
    // The pause button. The default keeps the button's rule without a bar: nothing while cards move or a tutorial
    // runs, PAUSE only from GAMEPLAY.
    virtual void OnClickPause(StageManager& stage);
};

// The bottom bar (BotUI).
class IMatchBottomBar {
public:
    virtual ~IMatchBottomBar() = default;
    virtual void BotUIInit() {}
    virtual void SwitchItemIcons(bool /*inGame*/) {}
    virtual void DownLobbyIcon(bool /*now*/, int /*count*/, bool /*hide*/) {}
    virtual void UpLobbyIcon(bool /*now*/, int /*count*/) {}
    virtual void CheckDirection() {}
    virtual void OnClickNewGameBG() {}
    virtual void CheckAlmanacNoti() {}
    virtual void CheckMissionNoti() {}
    // The card deck that stars can buy now, -1 when none.
    virtual int CheckCardNoti() { return -1; }
    virtual void MenuProc(bool /*value*/) {}
    virtual void SwitchMatchItemIcon(bool /*on*/) {}
    // World position of the card-deck shop button, where the welcome card lands.
    virtual engine::Vector3 DeckShopPosition() const { return {}; }
    // The card-deck shop button's arrival animation, when the welcome card has landed on it.
    virtual void DeckshopAniPlay() {}
};

// The lobby and in-game overlay (IngameUIController, "UI Root/IngameUI").
class IMatchOverlay {
public:
    virtual ~IMatchOverlay() = default;
    virtual void IngameUiInit() {}
    // _isInit: the LOBBY entry waits for it. Without an overlay there is nothing to wait for.
    virtual bool IsInit() const { return true; }
    virtual bool IsNewGamePanelActive() const { return false; }
    virtual bool IsPumpkinGraphProc() const { return false; }
    virtual void SwitchTabToPlay(bool /*lobby*/) {}
    virtual void StopGoldCardSlot() {}
    // The interface root (_uiRootTr) the combo badges stay under; null without an overlay.
    virtual engine::Transform* UiRootTr() const { return nullptr; }
    // The gold-card bar a flying gold card goes into. Without an overlay the bar "opens" at once on the screen's
    // centre and closes at once; the card then waits for its landing before it goes.
    virtual void SetGoldCardSlot(int /*id*/) {}
    virtual void OpenGoldCardSlot(int /*id*/, std::function<void(engine::Vector3)> onCompleteStart,
                                  std::function<void()> onCompleteEnd) {
        if (onCompleteStart) onCompleteStart({0, 0, 0});
        if (onCompleteEnd) onCompleteEnd();
    }
    virtual engine::Transform* GoldCardBgTr() const { return nullptr; }
    virtual void GoldCardNull() {}
    virtual void OnReturnToHome() {}
    virtual void MenuProc(bool /*value*/, float /*speed*/) {}
};

// The wins-in-a-row gauge (UIWinningStreak).
class IMatchWinningStreak {
public:
    virtual ~IMatchWinningStreak() = default;
    virtual void WinningObjInit() {}
    virtual void OnWinningStreakObj() {}
    virtual void OffWinningStreakObj(bool /*keep*/) {}
};

// The result screen (UIResult). An early result hands its action back through earlyAction; a won match has none.
class IMatchResultScreen {
public:
    virtual ~IMatchResultScreen() = default;
    virtual void OpenResultUI(std::function<void(bool)> /*earlyAction*/) {}
    virtual void ClickEscOkButton() {}
};

// The crash-safe result left by an interrupted run. Without a reader its entries stay stored, untouched.
class IMatchResultRecord {
public:
    virtual ~IMatchResultRecord() = default;
    virtual void CheckNotSavedResult() {}
};

// The in-match bear balloon (AdsBalloon, "UI Root/CardParent/BG/AdsBalloon").
class IMatchAdsBalloon {
public:
    virtual ~IMatchAdsBalloon() = default;
    virtual void Init() {}
    virtual void RefreshCheckTime() {}
    virtual void CheckTime(float /*seconds*/) {}
    virtual void Stop() {}
    virtual bool IsAdsBalloonComplete() const { return false; }
};

// The restaurant tower view (UIVellotide) as the match flow drives it.
class IMatchTower {
public:
    virtual ~IMatchTower() = default;
    virtual void CreateOskaburg() {}
    virtual bool Exists() const { return false; }
    virtual void SetIsGamePlay(bool /*value*/) {}
    virtual void SetEnableTouch(bool /*value*/) {}
    virtual void TowerReGameStart() {}
    virtual bool IsExistNextRestaurant() const { return false; }
    virtual bool IsUserMenuBuyCheck() { return false; }
    // The forced purchase; the caller awaits it.
    virtual engine::FrameTask UserMenuBuyCheck() { return engine::EmptyTask(); }
    virtual void ShowGeustCeremonyAll(bool /*value*/) {}
    virtual void SetCameraZoomIn(bool /*zoomIn*/, bool /*now*/, float /*seconds*/) {}
};

// The menu purchase sequence (MenuPurchase). Without one, MENU_PURCHASE returns to the lobby at once.
class IMatchMenuPurchase {
public:
    virtual ~IMatchMenuPurchase() = default;
    virtual void MenuPurchaseInit() {}
    virtual void MenuPurchaseOpen(StageManager& stage);
    virtual void OnNextBtn() {}
    virtual void SetCanBtnClick(bool /*value*/) {}
};

// The lobby popup queue and the first lobby entry. The default is a queue with no steps: it enables the start tap
// at once.
class IMatchLobbyQueue {
public:
    virtual ~IMatchLobbyQueue() = default;
    virtual void CheckDailyReward(StageManager& stage);
    virtual void FirstCallLobbyProc(StageManager& stage);
    virtual void CheckMenuEvent(StageManager& /*stage*/, AppEventType /*type*/) {}
    virtual void CheckContinueDayRunningGame() {}
};

// The card table's places and looks (the scene side of CardManager).
class IMatchTable {
public:
    virtual ~IMatchTable() = default;
    virtual void DownCardPos(bool /*now*/) {}
    virtual void UpCardPos(bool /*now*/) {}
    virtual void MidCardPos(bool /*now*/) {}
    virtual void InitCardManagerPos() {}
    // A slide of the table runs (_upDownProc).
    virtual bool IsUpDownProc() const { return false; }
    virtual void RefreshAllBackCard(bool /*value*/) {}
    virtual void SwitchKSpr(bool /*value*/, bool /*now*/) {}
    virtual void LobbyEnterDropDown() {}
    virtual void InitDropDownBtn() {}
    virtual void SetCanClickDropdownBtn(bool /*value*/) {}
    virtual void MenuProc(bool /*value*/, float /*speed*/) {}
    virtual void SwitchBgColor() {}
    // The match-card mini game; without one it ends at once and the lobby comes back.
    virtual void StartMatchGame(StageManager& stage);
    // The combo target's waiting animation (CCard::StartComboWaitProc).
    virtual void StartComboWaitProc(int /*card*/) {}
};

// The game-service sign-in (SocialManager). Signed out on the desktop: the answer is false at once.
class IMatchSignIn {
public:
    virtual ~IMatchSignIn() = default;
    virtual bool IsInit() const { return _isInit; }
    virtual void PlayGameInit() { _isInit = true; }
    virtual void SignIn(std::function<void(bool)> onDone) {
        if (onDone) onDone(false);
    }

private:
    bool _isInit = false;
};

// The flying welcome card (FlyingWelcomeCard). Without the flight it lands at once.
class IMatchWelcomeCard {
public:
    virtual ~IMatchWelcomeCard() = default;
    virtual void Fly(engine::Transform* /*from*/, engine::Vector3 /*to*/, std::function<void()> onLanded) {
        if (onLanded) onLanded();
    }
};

// The attribution event of a match start (AppsFlyerManager GAME_START). Without the attribution service, nothing.
class IMatchAttribution {
public:
    virtual ~IMatchAttribution() = default;
    virtual void SendGameStartEvent() {}
};

struct MatchNeighbours {
    std::shared_ptr<IMatchTopBar> topBar = std::make_shared<IMatchTopBar>();
    std::shared_ptr<IMatchBottomBar> bottomBar = std::make_shared<IMatchBottomBar>();
    std::shared_ptr<IMatchOverlay> overlay = std::make_shared<IMatchOverlay>();
    std::shared_ptr<IMatchWinningStreak> winningStreak = std::make_shared<IMatchWinningStreak>();
    std::shared_ptr<IMatchResultScreen> result = std::make_shared<IMatchResultScreen>();
    std::shared_ptr<IMatchResultRecord> resultRecord = std::make_shared<IMatchResultRecord>();
    std::shared_ptr<IMatchAdsBalloon> adsBalloon = std::make_shared<IMatchAdsBalloon>();
    std::shared_ptr<IMatchTower> tower = std::make_shared<IMatchTower>();
    std::shared_ptr<IMatchMenuPurchase> menuPurchase = std::make_shared<IMatchMenuPurchase>();
    std::shared_ptr<IMatchLobbyQueue> lobbyQueue = std::make_shared<IMatchLobbyQueue>();
    std::shared_ptr<IMatchTable> table = std::make_shared<IMatchTable>();
    std::shared_ptr<IMatchSignIn> signIn = std::make_shared<IMatchSignIn>();
    std::shared_ptr<IMatchWelcomeCard> welcomeCard = std::make_shared<IMatchWelcomeCard>();
    std::shared_ptr<IMatchAttribution> attribution = std::make_shared<IMatchAttribution>();
};
