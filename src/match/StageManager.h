#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "data/app/AppEnums.h"
#include "data/saves/GameSaveData.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/StateMachineBase.h"
#include "match/GameStatus.h"
#include "match/MatchNeighbours.h"

class CardManager;
class UIPopupBase;
class IMatchController;

// The match controller of the main scene (the scene object "StageManager"): the GAME_STATUS machine from start-up
// through the lobby, the deal, play, pause, the win celebration and the result back to the lobby, the menu
// purchase and the ribbon mini game; the live counters of a match; the suspension of a match when the app loses
// focus. SetGameStatus is the only way the state changes. Entry tasks are not stopped by a later change of
// state: the LOBBY entry finishes after it has moved on to MENU_PURCHASE, the PREPLAY entry keeps polling for
// the remote configuration in any state.
//
// The views around it (bars, overlay, tower, result screen, ...) are reached through Neighbours(); the card
// engine reaches it through the IMatchController that MatchController() answers, which CardManager is given
// when the controller starts.
class StageManager : public StateMachine<GAME_STATUS, StageManager> {
public:
    static constexpr std::string_view kObjectName = "StageManager";
    static constexpr std::string_view kPausePopupTag = "ui_popup_pause";
    static constexpr std::string_view kMatchResultPopupTag = "ui_popup_matchresult";
    static constexpr std::string_view kWelcomeCardTemplate = "Prefab/ObjectPool/FlyingWelcome";
    static constexpr int kWelcomeCardDeckId = 34;
    // The pause popup's replies.
    static constexpr int kPauseResume = 1;
    static constexpr int kPauseLeave = 2;
    static constexpr int kPauseRetry = 3;
    static constexpr int kPauseNewGame = 4;

    static const StateTable<GAME_STATUS, StageManager>& States();
    // Work of the rooms above the match that the set-up starts (the shop's store connection); one hook, replaced by
    // the next, none by default.
    static void SetStageInitHook(std::function<void()> hook);

    // ---- State ----
    // The current state; NONE before the first.
    GAME_STATUS GetGameStatus() const;
    // NONE and MATCHGAMERESULT are refused (logged): nothing sets them.
    void SetGameStatus(GAME_STATUS status);
    void GameStart(bool value = false);
    void StartMatchCardGame();
    void SetEalryAction(std::function<void(bool)> action) { _ealryAction = std::move(action); }
    void ExitGameOnPausePopup(bool value = false);
    void NewGmaeOnPausePopup(bool value = false);
    void CallbackThemeChange(int status);
    // The pause popup's close handler (the popup's reply in popupParam).
    void OnPausePopupClose(UIPopupBase* popup);
    // The player has chosen to leave the match from the pause popup, which goes on closing: the table is cleared
    // now, and with coins to credit the early result is stored in that same commit, so that a kill while the popup
    // closes neither loses the coins with the match nor leaves both.
    void ClearTableToLeave();
    // The main scene's back key once no tutorial holds it and no popup is open: by state.
    void OnBackKey();

    // ---- The lobby start tap ----
    void SetCanStart(bool value);
    bool CanStart() const { return _canStart; }

    // ---- Match counters ----
    void SetGameCoin(int coin);
    void SetAddGameCoin(int coin, bool playSound);
    void InitGameVariable();
    // The clock's time, on the top bar at once.
    void SetStartTime(float time);
    void SetComboCountUp();
    void GameComboCountUp();
    void SetAddCombo();
    void InitCombo(bool isGameClear);
    void RefreshComboUI();
    void SetGameGiveUp(bool value) { _gameGiveUp = value; }
    void CanSaveGame(bool value);
    bool CanGameSave() const;
    void SetTutorialPopupOn(bool value) { _isTutorialPopupOn = value; }
    void InitShareClick() { _isShareClick = 0; }
    void CheckBgCameraColor();
    void SetWelcomeCard(engine::Transform* tr);
    void CompleteWelcomeCard();

    int Coin() const { return _coin; }
    int Combo() const { return _combo; }
    int ComboStar() const { return _comboStar; }
    int ComboRun() const { return _comboRun; }
    float GameTime() const { return _gameTime; }
    // Whole seconds of play time, truncated.
    int GameSeconds() const { return static_cast<int>(_gameTime); }
    bool IsPause() const { return _isPause; }
    void SetPause(bool value) { _isPause = value; }
    bool OnFocus() const { return _onFocus; }
    bool IsWelcomeCardFlying() const { return _welcomCardStart; }
    engine::Color BgCameraColor() const { return _bgCameraColor; }
    GameSaveData& SaveData() { return _gameSaveData; }
    int TutorialComboCard() const { return _tutorialComboCard; }
    void ClearTutorialComboCard() { _tutorialComboCard = -1; }

    // ---- Wiring ----
    MatchNeighbours& Neighbours() { return _neighbours; }
    // What the card engine holds; forwards to this controller while it lives.
    std::shared_ptr<IMatchController> MatchController();
    // The card engine this controller drives; CardManager::Instance() unless set (tests set it first).
    void SetCardManager(CardManager* cardManager);
    CardManager* Cards() const;

    // ---- Engine hooks ----
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    // The two background colours: the base theme and theme 1000.
    static constexpr std::array<engine::Color, 2> _bgCamColors{engine::Color{0.753f, 0.788f, 0.757f, 0},
                                                               engine::Color{0.157f, 0.094f, 0.012f, 0}};

    // Public as the Parts name them; the card engine, the tutorial and the lobby queue set them.
    bool _gameGiveUp = false;
    bool _isTutorialPopupOn = false;
    int _isShareClick = 0;
    bool _isRevewPopupOn = false;
    bool _ceheckDailyReward = false;
    int _canPurchaseCardIndex = 0;
    int lobbyIconUpCount = 0;

protected:
    void OnAwake() override;

private:
    engine::FrameTask PREPLAYEnter();
    engine::FrameTask GAMESTARTEnter();
    engine::FrameTask CARDMOVINGEnter();
    engine::FrameTask GAMEPLAYEnter();
    void GAMEPLAYUpdate();
    engine::FrameTask PAUSEEnter();
    engine::FrameTask EALRYRESULTEnter();
    engine::FrameTask RESULTEnter();
    engine::FrameTask LOBBYEnter();
    engine::FrameTask MENU_PURCHASEEnter();
    engine::FrameTask MENU_PURCHASEExit();
    engine::FrameTask MATCHGAMESTARTEnter();

    engine::FrameTask InMatchEnter();
    engine::FrameTask PollRemoteConfig();
    void StageInit();
    void ResumeSuspendedMatch(const GameSaveData& record);
    void EarlyResult(std::function<void(bool)> action);
    void StoreResultAndClearTable(bool isComplete);
    void LeaveToLobby(bool keepStreak);
    void SwitchStreakOff(bool keepStreak);
    void RecordPlayTime();
    void SaveOnLeaving();
    bool InEventTheme() const;
    bool CurrentThemeIs(int theme) const;
    void EnterDealState(GAME_STATUS before);
    bool LobbyTableAtMid() const;

    MatchNeighbours _neighbours;
    std::shared_ptr<class StageMatchController> _matchController;
    engine::Ref<CardManager> _cardManager;
    GameSaveData _gameSaveData;
    engine::Ref<UIPopupBase> _pausePopup;
    std::function<void(bool)> _ealryAction;
    // The early result is stored already (ClearTableToLeave); the early result state does not store it again.
    bool _earlyResultStored = false;
    int _appEventToken = -1;
    // Each LOBBY entry takes the next number; an older entry still running sees that it is no longer the latest.
    int _lobbyEntry = 0;

    int _coin = 0;
    int _combo = 0;
    int _comboStar = 0;
    int _comboRun = 0;
    float _gameTime = 0;
    float _timeCheckFs = 0;
    int _tutorialComboCard = -1;  // card index, -1 for none
    bool _onFocus = true;
    bool _isPause = false;
    bool _canStart = false;
    bool _welcomCardStart = false;
    engine::Color _bgCameraColor = _bgCamColors[0];
};
