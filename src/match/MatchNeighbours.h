#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "data/app/AppEnums.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"

class StageManager;
class UIPopupBase;
struct ExportCookReward;
class CRecieveItem;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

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
    // The menu-open particle loop over the bar (with its sound), until stopped.
    virtual void PlayMenuPurchaseParticle(bool /*useTimeScale*/, bool /*isMenuOpen*/, bool /*isMute*/) {}
    virtual void StopMenuPurchaseParticle() {}
    // Lends the coin counter to parent (a popup), so that the total shows above it; null gives it back.
    virtual void SwitchCoinPanel(engine::Transform* /*parent*/) {}
    // The same for the star counter.
    virtual void SwitchComboPanel(engine::Transform* /*parent*/) {}
    // The same for the blue-star counter.
    virtual void SwitchBlueStarPanel(engine::Transform* /*parent*/) {}
    // The result screen: the star label from the player's stars, then written during the pay-out's count-up.
    virtual void InitStar() {}
    virtual void RefreshStarLabel(int /*star*/) {}
    // What the flyers of the table aim at: the bar's panel (_topPanel) and its counters (_coinIconPos,
    // _comboStartPos, _blueStarPos), and the counters' arrival bounces. Without a bar there is nothing to aim at.
    virtual engine::Transform* TopPanel() const { return nullptr; }
    virtual engine::Transform* CoinIconPos() const { return nullptr; }
    virtual engine::Transform* ComboStartPos() const { return nullptr; }
    virtual engine::Transform* BlueStarPos() const { return nullptr; }
    // The pause button. The default keeps the button's rule without a bar: nothing while cards move or a tutorial
    // runs, PAUSE only from GAMEPLAY.
    virtual void OnClickPause(StageManager& stage);
    // The pause button is shown (hidden while the result screen is up).
    virtual void SetResultUI(bool /*show*/) {}
    // World positions where flying coins, combo stars and blue stars land; the origin without a bar.
    virtual engine::Vector3 CoinCounterPosition() const { return {}; }
    virtual engine::Vector3 ComboCounterPosition() const { return {}; }
    virtual engine::Vector3 BlueStarCounterPosition() const { return {}; }
    // Short count-ups of a counter from start to end that end on the player's total.
    virtual void RefreshCoinLerp(int /*start*/, int /*end*/) {}
    virtual void RefreshStarLerp(int /*start*/, int /*end*/) {}
    virtual void RefreshBlueStarLerp(int /*start*/, int /*end*/) {}
    virtual void PlayBlueStarAni(bool /*playSound*/) {}
    virtual void PlayComboAni() {}
    // Flies sprites from a world point into the star, blue-star or coin counter after the caller credited them,
    // stepping the counter at each arrival; answers the sprites sent. Without a bar nothing flies: onComplete runs
    // at once and the answer is 0.
    virtual int FlyingStar(engine::Vector3 /*start*/, int /*preCount*/, std::function<void()> onComplete,
                           engine::Transform* /*parent*/) {
        if (onComplete) onComplete();
        return 0;
    }
    virtual int FlyingBlueStar(engine::Vector3 /*start*/, int /*preCount*/, std::function<void()> onComplete,
                               engine::Transform* /*parent*/) {
        if (onComplete) onComplete();
        return 0;
    }
    virtual int FlyingCoin(engine::Vector3 /*start*/, int /*preCount*/, std::function<void()> onComplete,
                           engine::Transform* /*parent*/) {
        if (onComplete) onComplete();
        return 0;
    }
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
    // The result screen's look of the bar and its way back; SetResultUi also hides the pause button.
    virtual void SetResultUi() {}
    virtual void SiwtchBtnBg(bool /*normal*/) {}
    // The item row hidden at a match's end.
    virtual void GameEndSwitchUI() {}
    // The mini game's hint counter from the player's hints, and its button dimmed (false) or lit (true).
    virtual void SetMatchHint() {}
    virtual void MatchHintIconAlpha(bool /*isAlphaOne*/) {}
    // The pop of one item button (ITEM_KIND as its number), after a grant.
    virtual void PlayIconAni(int /*kind*/) {}
    // The four item counters rewritten from the player's counts, after a grant or a use.
    virtual void RefreshItemCounters() {}
    // The overlay's new-game panel is open.
    virtual bool IsNewGameBgOn() const { return false; }
    // World position of _winningStreakAnchor, where the streak gauge stands during play; false without a bar.
    virtual bool WinningStreakAnchor(engine::Vector3& /*world*/) const { return false; }
    // World position of _luckyCardAnchor, where the lobby's lucky-card button stands; false without a bar.
    virtual bool LuckyCardAnchor(engine::Vector3& /*world*/) const { return false; }
    // The card-deck shop button's arrival animation, when the welcome card has landed on it.
    virtual void DeckshopAniPlay() {}
    // The lobby row's background and icons in the equipped table's colours.
    virtual void SwitchBtnBgColor() {}
    // The marker the card table goes down to (_cardDownPosTr); null without a bar.
    virtual engine::Transform* CardDownPos() const { return nullptr; }
};

// The lobby and in-game overlay (IngameUIController, "UI Root/IngameUI").
class IMatchOverlay {
public:
    virtual ~IMatchOverlay() = default;
    virtual void IngameUiInit() {}
    // _isInit: the LOBBY entry waits for it. Without an overlay there is nothing to wait for.
    virtual bool IsInit() const { return true; }
    virtual bool IsNewGamePanelActive() const { return false; }
    // The new-game panel's backdrop (_newGamePanel): the bottom bar shows and hides it and moves its new-game
    // button under it while it is open. Null without an overlay: the bar then keeps the panel's state itself.
    virtual engine::GameObject* NewGamePanel() const { return nullptr; }
    virtual bool IsPumpkinGraphProc() const { return false; }
    virtual void SwitchTabToPlay(bool /*lobby*/) {}
    virtual void StopGoldCardSlot() {}
    // The lucky-card button goes to the bottom bar's anchor for it.
    virtual void SetLuckyCardPos() {}
    // The mini game's board centre between the drop-down arrow and the bar's streak anchor; null without an
    // overlay (the table's own centre is used then).
    virtual engine::Transform* CheckMatchCenter() { return nullptr; }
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
    // Launches the flying gold card under the overlay; false when there is no slot to fly to (the card engine's
    // own flyer then goes).
    virtual bool FlyingGoldCard(int /*id*/, engine::Vector3 /*pos*/, bool /*isMagic*/,
                                std::function<void()> /*onOver*/) {
        return false;
    }
    virtual void OnReturnToHome() {}
    virtual void MenuProc(bool /*value*/, float /*speed*/) {}
    // After a menu purchase in an event theme: the event gauge fills and pays its gift.
    virtual void SetPumpkinGauge() {}
    // The black-out over the whole lobby while the tower changes its theme (BlackOut).
    virtual void BlackOut(bool /*on*/) {}
    // The start prompt in the equipped table's lobby-icon colour.
    virtual void SwitchTaptoPlayColor() {}
};

// The wins-in-a-row gauge (UIWinningStreak).
class IMatchWinningStreak {
public:
    virtual ~IMatchWinningStreak() = default;
    virtual void WinningObjInit() {}
    virtual void OnWinningStreakObj() {}
    virtual void OffWinningStreakObj(bool /*keep*/) {}
    // Pushes "ui_popup_winsinarow" asking about the streak before a match is left (EXITTYPE EXIT 1) or dealt anew
    // (NEWGAME 0); it replies in popupParam.param (0 kept, 1 given up, 2 closed). Null without that popup: the
    // caller then asks with the plain message box.
    virtual UIPopupBase* OpenWinsinarowPopup(int /*exitType*/) { return nullptr; }
};

// The result screen (UIResult). An early result hands its action back through earlyAction; a won match has none.
class IMatchResultScreen {
public:
    virtual ~IMatchResultScreen() = default;
    virtual void OpenResultUI(std::function<void(bool)> /*earlyAction*/) {}
    // Writes the crash-safe result of the match that has just ended; the controller calls it in the commit that
    // forgets the suspended match, so a kill between the two neither loses nor repeats the result.
    virtual void PreCaclResult(bool /*isComplete*/) {}
    virtual void ClickEscOkButton() {}
    // The last result shown was a won match (_isGameClear); asking clears it.
    virtual bool TakeGameClear() { return false; }
    // Results shown since start-up (ViewResultCount).
    virtual int ViewResultCount() const { return 0; }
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
    // A new deal, a resumed match or a retry: the appearances of the match start again.
    virtual void InitAdsCount() {}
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
    // The dimming of the tower behind the table while the ad balloon walks.
    virtual void SetTowerBlockOut(bool /*on*/, bool /*immediate*/, float /*seconds*/) {}
    virtual void TowerReGameStart() {}
    virtual bool IsExistNextRestaurant() const { return false; }
    virtual bool IsUserMenuBuyCheck() { return false; }
    // The forced purchase; the caller awaits it.
    virtual engine::FrameTask UserMenuBuyCheck() { return engine::EmptyTask(); }
    virtual void ShowGeustCeremonyAll(bool /*value*/) {}
    virtual void SetCameraZoomIn(bool /*zoomIn*/, bool /*now*/, float /*seconds*/) {}
    // The result screen: the ribbon bonus and the menus' shadow.
    virtual int TowerRibbonBonus() const { return 0; }
    virtual void SetMenuShadow(bool /*value*/) {}
    // Every floor's ribbon plate redrawn from the store records, with its pop when animate and the level changed.
    virtual void RefreshRibbon(bool /*animate*/) {}
    // The top bar's screenshot button: a picture of the tower (ScreenCaptureTower, no completion callback).
    virtual void ScreenCaptureTower() {}
    // The lobby's tower-star step: true when timed rewards are due whose sums differ from those offered last, which
    // they then become (LastStoreTimeRewardCount); the clear forgets them once the popup was answered with OK.
    virtual bool OfferStoreTimeReward() { return false; }
    virtual void ClearOfferedStoreTimeReward() {}
    // The id of the last cleared menu of the top floor (CurrentClearCookeMenu), 0 when none.
    virtual int CurrentClearMenuId() const { return 0; }
    // The reward rows of that menu (clearRewardItem); none without a cleared menu.
    virtual std::vector<const ExportCookReward*> CurrentClearMenuRewards() const { return {}; }
    // Pays the event gauge's reward `shown` for the cleared menu `mid`. The purchase noted it owed in its own save;
    // paying credits it and clears the note in one save, so a kill before this leaves it owed to the next start
    // and a reward the next start paid is not paid again (false). Without the tower's records (defined with the
    // gauge) the bundle is granted as shown.
    virtual bool PayGaugeReward(int mid, const CRecieveItem& shown);
    // The cleared menus of the top floor, 0 to 5; -1 when the tower has no current floor (just after a clear).
    virtual int CurrentStoreClearedMenuCount() const { return -1; }
    // Changes the tower's theme; onStatus gets 0 when the new tower stands and -1 when the change is complete.
    // Without a tower the change completes at once.
    virtual void TowerThemeChange(int /*themeId*/, std::function<void(int)> onStatus) {
        if (onStatus) onStatus(-1);
    }
    // The guest book the lobby queue just opened turns to the first collected guest not yet looked at.
    virtual void GuestBookShowNewGuest(UIPopupBase* /*book*/) {}
    // The tower's title animation of the first lobby; the caller awaits it.
    virtual engine::FrameTask TowerTitleAniamtion() { return engine::EmptyTask(); }
    // The lower edge of the tower's view follows the top of the card area (world position).
    virtual void UIScreenViewChange(engine::Vector3 /*bottom*/, bool /*now*/, float /*seconds*/) {}
    // The tower's own lobby buttons (the two theme buttons and the zoom button) follow the overlay's lobby switch.
    virtual void SwitchLobbyButtons(bool /*lobby*/) {}
    // How much the theme and zoom buttons show (0 to 1): they stand on the table's felt, and are seen as it is.
    virtual void SetLobbyButtonsAlpha(float /*alpha*/) {}
};

// The menu purchase sequence (MenuPurchase). Without one, MENU_PURCHASE returns to the lobby at once.
class IMatchMenuPurchase {
public:
    virtual ~IMatchMenuPurchase() = default;
    virtual void MenuPurchaseInit() {}
    virtual void MenuPurchaseOpen(StageManager& stage);
    virtual void OnNextBtn() {}
    virtual void SetCanBtnClick(bool /*value*/) {}
    // The first restaurant's opening on the very first start; without a sequence the lobby goes on as usual.
    virtual bool AppInstallRestaurantOpen(StageManager& /*stage*/) { return false; }
    // The menu or the restaurant panel is on screen.
    virtual bool IsPanelShown() const { return false; }
    // Offers, one after another, the clear rewards that purchases earned and an ended app did not pay.
    virtual engine::FrameTask OfferOwedClearRewards() { return engine::EmptyTask(); }
};

// The lobby popup queue and the first lobby entry. The default is a queue with no steps: it enables the start tap
// at once.
class IMatchLobbyQueue {
public:
    virtual ~IMatchLobbyQueue() = default;
    virtual void CheckDailyReward(StageManager& stage);
    virtual void FirstCallLobbyProc(StageManager& stage);
    virtual void CheckMenuEvent(StageManager& /*stage*/, AppEventType /*type*/) {}
    // A menu may have become buyable outside the lobby's own checks (the weekend-event popup closed).
    virtual void CheckNewMenu(StageManager& /*stage*/) {}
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

// The game-service sign-in (SocialManager). This base is signed out: the answer is false at once.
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
    // The card shows the won deck (cardId) as it flies.
    virtual void Fly(engine::Transform* /*from*/, engine::Vector3 /*to*/, int /*cardId*/,
                     std::function<void()> onLanded) {
        if (onLanded) onLanded();
    }
};

// The attribution event of a match start (AppsFlyerManager GAME_START). This base sends nothing.
class IMatchAttribution {
public:
    virtual ~IMatchAttribution() = default;
    virtual void SendGameStartEvent() {}
};

// The services' own neighbours (match/MatchServices.cpp): SocialManager's sign-in and AppsFlyerManager's event.
std::shared_ptr<IMatchSignIn> MakeServicesSignIn();
std::shared_ptr<IMatchAttribution> MakeServicesAttribution();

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
    std::shared_ptr<IMatchSignIn> signIn = MakeServicesSignIn();
    std::shared_ptr<IMatchWelcomeCard> welcomeCard = std::make_shared<IMatchWelcomeCard>();
    std::shared_ptr<IMatchAttribution> attribution = MakeServicesAttribution();
};
