// The entry, exit and per-frame work of each GAME_STATUS state, and the pause popup's replies.
#include <utility>

#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserWeekendEvent.h"
#include "engine/system/Log.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/timing/Time.h"
#include "framework/core/ObjectPool.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/sound/SoundManager.h"
#include "match/MatchGameScene.h"
#include "match/StageManager.h"

namespace {

constexpr int kEventThemeHalloween = 1000;
constexpr int kEventThemeChristmas = 2000;

// Without an AppManager this answers 0, the same value as the base theme, so InEventTheme is false
// and LobbyTableAtMid is true in that case.
int CurrentTheme() {
    AppManager* app = AppManager::Existing();
    return app ? app->ThemeID() : 0;
}

}  // namespace

bool StageManager::InEventTheme() const {
    const int theme = CurrentTheme();
    return theme == kEventThemeHalloween || theme == kEventThemeChristmas;
}

// The base theme, or an event theme whose tower still has a restaurant to open, shows the table half raised.
bool StageManager::LobbyTableAtMid() const {
    const int theme = CurrentTheme();
    if (theme == 0) return true;
    // The tower is asked only in an event theme. A theme that is neither 0 nor an event theme ends
    // as false here, and LOBBYEnter then lowers the table.
    return InEventTheme() && _neighbours.tower->IsExistNextRestaurant();
}

// A deal that needs no animation reaches GAMEPLAY inside the call that starts it; CARDMOVING would then
// hold a dealt match for ever, so it is set only while the deal still runs.
void StageManager::EnterDealState(GAME_STATUS before) {
    // The caller passes the state in which it started the deal. After a retry from PAUSE, a
    // machine still in PAUSE moves to CARDMOVING, while one that has already reached GAMEPLAY no
    // longer equals PAUSE and is left alone.
    if (GetGameStatus() == before) SetGameStatus(GAME_STATUS::CARDMOVING);
}

// ---- PREPLAY ----

engine::FrameTask StageManager::PREPLAYEnter() {
    // The bars, tower, overlay and table are set up before StageInit, because that call already
    // sets the next state, LOBBY or GAMEPLAY, and a resumed match works on these views at once.
    // The polling comes last since it can take any number of frames.
    CheckBgCameraColor();
    _neighbours.resultRecord->CheckNotSavedResult();
    _neighbours.tower->CreateOskaburg();
    _neighbours.overlay->IngameUiInit();
    _neighbours.bottomBar->BotUIInit();
    _neighbours.topBar->TopUiInit();
    _neighbours.winningStreak->WinningObjInit();
    if (CardManager* cards = Cards()) cards->CardManagerAwake();
    _neighbours.bottomBar->SwitchItemIcons(false);
    if (AppManager* app = AppManager::Existing()) app->InitGraphData();
    _neighbours.menuPurchase->MenuPurchaseInit();
    _neighbours.table->DownCardPos(true);
    StageInit();
    co_await PollRemoteConfig();
}

// Keeps polling in whatever state the machine has reached, until the configuration read has ended once.
engine::FrameTask StageManager::PollRemoteConfig() {
    for (;;) {
        // The instance is looked up anew in each round, so a manager that appears late is still
        // found. RefreshData runs once, then the task ends.
        if (FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing(); remote && remote->_getConfigData) {
            remote->RefreshData();
            co_return;
        }
        // Giving the frame back here is what keeps the endless loop from blocking the game while
        // the configuration is outstanding.
        co_await engine::NextFrame{};
    }
}

namespace {
// A static inside a function is built on first use, so the hook can be set from another file's
// static initialisation without depending on the order of the two.
std::function<void()>& StageInitHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

// StageInit runs the hook when it starts, so it has to be set before the PREPLAY entry gets there;
// a hook set later is only stored. An empty function removes the current one.
void StageManager::SetStageInitHook(std::function<void()> hook) {
    StageInitHook() = std::move(hook);
}

// Ends the set-up by choosing between the lobby and a suspended match. The stored record has to
// pass the event check and the rebuild check in turn; failing either resets it, and without a
// record the lobby opens.
void StageManager::StageInit() {
    // Calling an empty std::function throws, hence the test first.
    if (StageInitHook()) StageInitHook()();
    engine::Ref<StageManager> self(this);
    // The callback holds a Ref instead of the bare pointer, so an app event that arrives after
    // this controller is gone does nothing.
    _appEventToken = AppManager::AddAppEventCallabck([self](AppEventType type) {
        if (StageManager* s = self.Get()) s->_neighbours.lobbyQueue->CheckMenuEvent(*s, type);
    });
    if (ObjectPool* pool = ObjectPool::Instance()) pool->ObjectPoolInit();
    _neighbours.adsBalloon->Init();

    std::optional<GameSaveData> record = GameSaveData::LoadGamePlayData();
    // A match stored under an event theme is kept only while the data tables report a current
    // event. With no DataManager the event counts as over, and the record is deleted as well as
    // dropped.
    if (record && InEventTheme()) {
        DataManager* data = DataManager::Existing();
        if (!data || !data->GetCookThemeCurrentEvent()) {
            GameSaveData::DeleteData();
            record.reset();
        }
    }
    // A record the card engine cannot rebuild counts as none, and is kept aside as damaged.
    if (record && !CardManager::ReadSavedTable(*record, CardManager::ScoreValues())) {
        engine::Log::Warning("SAVED_GAME_DATA cannot be rebuilt; the lobby opens");
        GameSaveData::KeepDamaged();
        record.reset();
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->MainBgmStart();
    if (!record || !Cards()) {
        SetGameStatus(GAME_STATUS::LOBBY);
        _gameSaveData = GameSaveData{};
        return;
    }
    // The record is copied into the member first because ResumeSuspendedMatch works on a reference
    // to it, not on a copy of its own.
    _gameSaveData = *record;
    ResumeSuspendedMatch(_gameSaveData);
}

// Counters, clock and views are restored before the card engine is asked to rebuild the table, and
// GAMEPLAY is set only once it has agreed. The combo follows after that.
void StageManager::ResumeSuspendedMatch(const GameSaveData& record) {
    _neighbours.table->SetCanClickDropdownBtn(false);
    AppManager* app = AppManager::Existing();
    if (UserSystemData* system = app ? app->UserSystem() : nullptr; system && !system->isGpgsSingInNo)
        _neighbours.signIn->SignIn([](bool) {});
    // The player comes back to a match and not to the first lobby, so the next LOBBY entry is
    // meant to take its normal path instead of handing over to FirstCallLobbyProc.
    if (app) app->SetFirstCallLobby(false);
    _neighbours.table->UpCardPos(true);
    if (_neighbours.tower->Exists()) {
        _neighbours.tower->SetEnableTouch(false);
        _neighbours.tower->TowerReGameStart();
    }
    _comboStar = record._comboStar;
    _comboRun = record._comboRunCount;
    SetGameCoin(record._coin);
    _neighbours.topBar->InitGameCoin(record._coin);
    // The clock goes on from the stored time, and the top bar shows it from the first frame, not from its next
    // whole second.
    _timeCheckFs = 0;
    SetStartTime(record._gameTime);
    _neighbours.bottomBar->SwitchItemIcons(true);
    _neighbours.overlay->SwitchTabToPlay(false);
    // On failure the coins and combo counters restored above need no undoing here, since the LOBBY
    // entry zeroes them through InitGameVariable.
    if (!Cards()->StartSavedGame(record)) {
        SetGameStatus(GAME_STATUS::LOBBY);
        // The caller passes _gameSaveData itself as record, so this line empties record too;
        // nothing may read it afterwards.
        _gameSaveData = GameSaveData{};
        return;
    }
    _neighbours.bottomBar->DownLobbyIcon(true, 3, true);
    _neighbours.topBar->SwitchTopBtns(true);
    _neighbours.topBar->ShowBlueStar(false);
    _neighbours.topBar->SwitchDoubleCoinTimeObj(false);
    SetGameStatus(GAME_STATUS::GAMEPLAY);
    // A stored combo of 3 puts the gauge back at 3; if it is not reset in between, the next
    // SetAddCombo makes 4 and the one after makes 5, which completes a run. At 0 the gauge simply
    // starts afresh.
    if (record._combo > 0) {
        _combo = record._combo;
        _neighbours.topBar->SetSavedComboGuage(_combo);
    } else {
        _neighbours.topBar->InitComboGuage();
    }
    _neighbours.winningStreak->OnWinningStreakObj();
    // LOBBYEnter skips raising the lobby icons while this count is 0, as they are still up at the
    // first lobby. Here they have just been lowered, so the count must be above 0 for the next
    // lobby to bring them back.
    ++lobbyIconUpCount;
}

// ---- The match ----

engine::FrameTask StageManager::GAMESTARTEnter() {
    _neighbours.attribution->SendGameStartEvent();
    // Every deal, resumed match and retry enters here: its bear appearances count from none.
    _neighbours.adsBalloon->InitAdsCount();
    _neighbours.bottomBar->SwitchItemIcons(true);
    _neighbours.topBar->SwitchTopBtns(true);
    _neighbours.topBar->ShowBlueStar(false);
    _neighbours.topBar->SwitchDoubleCoinTimeObj(false);
    co_await engine::NextFrame{};
    if (CardManager* cards = Cards()) cards->GameStart(false);
    _neighbours.topBar->InitGameCoin(_coin);
    _neighbours.topBar->InitComboGuage();
    // GameStart may have finished the deal within its own call; the state is then no longer
    // GAMESTART and stays as it is.
    EnterDealState(GAME_STATUS::GAMESTART);
}

// Shared by CARDMOVING and GAMEPLAY, so it runs again when the deal gives way to play and after
// each resumed pause. Whatever is added here must bear being repeated within one match.
engine::FrameTask StageManager::InMatchEnter() {
    _neighbours.tower->SetIsGamePlay(true);
    _neighbours.adsBalloon->RefreshCheckTime();
    co_await engine::NextFrame{};
}

engine::FrameTask StageManager::CARDMOVINGEnter() {
    return InMatchEnter();
}

engine::FrameTask StageManager::GAMEPLAYEnter() {
    return InMatchEnter();
}

void StageManager::GAMEPLAYUpdate() {
    CardManager* cards = Cards();
    // The clock stands still while a popup or tutorial popup is open, the match is given up, the
    // cards are being shuffled, no match is on the table or the balloon reports itself complete.
    // The part of a second collected so far is kept.
    if (UIPopupBase::PopupCount() > 0 || _gameGiveUp || !cards || cards->_isCardShuffle || !cards->_isInGame ||
        _neighbours.adsBalloon->IsAdsBalloonComplete() || _isTutorialPopupOn)
        return;
    // Time starts to count with the first move, so looking at a fresh deal costs nothing.
    if (cards->_moveCount >= 1) _timeCheckFs += engine::Time::deltaTime();
    if (_timeCheckFs < 1.0f) return;
    _neighbours.adsBalloon->CheckTime(_timeCheckFs);
    // Subtracting 1 instead of setting 0 keeps the remainder: 0.98 plus a frame of 0.05 gives
    // 1.03, the clock gains one second and 0.03 carries over. A single frame adds at most one
    // second; after a frame of 2.5 the remaining 1.5 is used up by the following frames.
    _timeCheckFs -= 1.0f;
    _gameTime += 1.0f;
    _neighbours.topBar->SetTime(GameSeconds());
}

// ---- PAUSE ----

engine::FrameTask StageManager::PAUSEEnter() {
    // With the new game panel up, a pause request goes to that panel's handler instead of opening
    // the popup. The machine returns to GAMEPLAY before the handler runs, and neither _isPause nor
    // the time scale has been touched yet.
    if (_neighbours.overlay->IsNewGamePanelActive()) {
        SetGameStatus(GAME_STATUS::GAMEPLAY);
        _neighbours.bottomBar->OnClickNewGameBG();
        co_return;
    }
    // From here on, every way out of the pause has to clear _isPause and set the time scale back
    // to 1: the branch without a popup below does so, and otherwise OnPausePopupClose does.
    _isPause = true;
    if (CardManager* cards = Cards()) cards->StopNoMoreHint();
    _neighbours.bottomBar->CheckDirection();
    AppManager::SetTimeScale(0);
    UIPopupBase* popup = UIPopupBase::Push(kPausePopupTag);
    if (!popup) {
        // Without the popup nothing could ever answer the pause, and the game would stand at time scale 0.
        engine::Log::Warning("StageManager: no pause popup; the match goes on");
        AppManager::SetTimeScale(1);
        _isPause = false;
        SetGameStatus(GAME_STATUS::GAMEPLAY);
        co_return;
    }
    popup->popupTween = UIPopupTween::Tween;
    engine::Ref<StageManager> self(this);
    // Popping is the handler's duty. If the controller is gone, the popup is still popped here, or
    // it would stay open with nobody to answer it.
    popup->onPopupMessage = [self](UIPopupBase* p) {
        if (StageManager* s = self.Get()) {
            s->OnPausePopupClose(p);
        } else {
            UIPopupBase::Pop(p);
        }
    };
    _pausePopup = engine::Ref<UIPopupBase>(popup);
    co_await engine::NextFrame{};
}

void StageManager::SwitchStreakOff(bool keepStreak) {
    if (!keepStreak) _neighbours.winningStreak->OffWinningStreakObj(false);
}

void StageManager::RecordPlayTime() {
    if (AppManager* app = AppManager::Existing()) {
        app->SetGameRecord(GameSeconds(), false);
        app->UserInfoSave();
    }
}

// The action must be stored before the state changes, because the EALRYRESULT entry passes
// _ealryAction on to the result screen. The action then carries out the second half of the
// player's choice, leaving or dealing anew.
void StageManager::EarlyResult(std::function<void(bool)> action) {
    InitCombo(true);
    _ealryAction = std::move(action);
    SetGameStatus(GAME_STATUS::EALRYRESULT);
    _neighbours.adsBalloon->Stop();
}

// A close without one of the popup's own replies (the frame's back key cancels) resumes: leaving the game at time scale
// 0 in PAUSE with no popup open would hold it for good.
void StageManager::OnPausePopupClose(UIPopupBase* popup) {
    // Everything needed from the popup is read before Pop, and the popup is not used after it. A
    // null popup counts as Cancel and therefore resumes.
    const UIPopupMsg msg = popup ? popup->popupParam.msg : UIPopupMsg::Cancel;
    const int reply = msg == UIPopupMsg::Custom ? popup->popupParam.param : kPauseResume;
    // Only the presence of a value in obj matters, not what it holds: a popup that sent one keeps
    // the winning streak when the player leaves.
    const bool keepStreak = popup && popup->popupParam.obj.has_value();
    UIPopupBase::Pop(popup);
    _pausePopup.Reset();
    AppManager::SetTimeScale(1);
    _isPause = false;
    CardManager* cards = Cards();
    engine::Ref<StageManager> self(this);
    // Decided once for all replies. With 120 coins and a restaurant still to open, the result
    // screen comes first; with 0 coins the player leaves directly. Once ClearTableToLeave has
    // stored the result, the flag alone decides, whatever the coins and the tower say by now.
    const bool earlyResult = _earlyResultStored || (_coin > 0 && _neighbours.tower->IsExistNextRestaurant());
    switch (reply) {
        case kPauseResume:
            SetGameStatus(GAME_STATUS::GAMEPLAY);
            return;
        case kPauseLeave:
            _neighbours.table->SwitchKSpr(false, true);
            if (earlyResult) {
                SwitchStreakOff(keepStreak);
                EarlyResult([self](bool v) {
                    if (StageManager* s = self.Get()) s->ExitGameOnPausePopup(v);
                });
                return;
            }
            _neighbours.table->RefreshAllBackCard(true);
            SwitchStreakOff(keepStreak);
            RecordPlayTime();
            // The player gave the match up: a later start must not bring it back.
            CanSaveGame(false);
            GameSaveData::DeleteData();
            SetGameStatus(GAME_STATUS::LOBBY);
            _neighbours.bottomBar->SwitchItemIcons(false);
            _neighbours.overlay->SwitchTabToPlay(true);
            InitCombo(true);
            _neighbours.adsBalloon->Stop();
            return;
        case kPauseRetry:
            // A retry ends the streak regardless of keepStreak and does not look at earlyResult,
            // so it goes straight to the deal without a result screen.
            SwitchStreakOff(false);
            RecordPlayTime();
            if (cards) cards->ReTry();
            EnterDealState(GAME_STATUS::PAUSE);
            InitCombo(true);
            _neighbours.adsBalloon->Stop();
            return;
        case kPauseNewGame:
            SwitchStreakOff(false);
            // The streak is switched off before this test, so both ways to a new game lose it.
            if (earlyResult) {
                EarlyResult([self](bool v) {
                    if (StageManager* s = self.Get()) s->NewGmaeOnPausePopup(v);
                });
                return;
            }
            RecordPlayTime();
            if (cards) cards->ReStart();
            EnterDealState(GAME_STATUS::PAUSE);
            InitCombo(true);
            _neighbours.adsBalloon->Stop();
            return;
        default:
            // A custom reply outside 1 to 4 resumes the match, so an unexpected number cannot
            // leave the machine in PAUSE.
            SetGameStatus(GAME_STATUS::GAMEPLAY);
            return;
    }
}

// ---- Results ----

// The result is stored in the commit that forgets the suspended match, so that a kill in the frame before the
// result screen opens neither loses the match's pay-out nor leaves both to be paid.
void StageManager::StoreResultAndClearTable(bool isComplete) {
    // The batch has to be opened before both steps and lives to the end of the function, which is
    // what joins their writes into one commit. The result is worked out first, while the table has
    // not yet been reset.
    engine::PlayerPrefs::Batch batch;
    _neighbours.result->PreCaclResult(isComplete);
    if (CardManager* cards = Cards()) cards->CardManagerInit();
}

void StageManager::ClearTableToLeave() {
    // The flag guards against storing the same result twice: a second call falls through and only
    // clears the table.
    if (!_earlyResultStored && _coin > 0 && _neighbours.tower->IsExistNextRestaurant()) {
        StoreResultAndClearTable(false);
        _earlyResultStored = true;
        return;
    }
    if (CardManager* cards = Cards()) cards->CardManagerInit();
}

engine::FrameTask StageManager::EALRYRESULTEnter() {
    // exchange reads the flag and clears it in one step. A result stored by ClearTableToLeave is
    // thus skipped exactly once, and the next early result is stored normally.
    if (!std::exchange(_earlyResultStored, false)) StoreResultAndClearTable(false);
    co_await engine::NextFrame{};
    _neighbours.result->OpenResultUI(_ealryAction);
}

// Second half of leaving with an early result, run as the action given to EarlyResult. It does
// after the result screen what the direct branch of OnPausePopupClose does at once; the combo and
// the balloon were already dealt with in EarlyResult.
void StageManager::ExitGameOnPausePopup(bool /*value*/) {
    _neighbours.table->RefreshAllBackCard(true);
    _neighbours.table->InitCardManagerPos();
    _neighbours.winningStreak->OffWinningStreakObj(false);
    RecordPlayTime();
    GameSaveData::DeleteData();
    SetGameStatus(GAME_STATUS::LOBBY);
    _neighbours.bottomBar->SwitchItemIcons(false);
    _ealryAction = nullptr;
}

void StageManager::NewGmaeOnPausePopup(bool /*value*/) {
    _neighbours.table->InitCardManagerPos();
    _neighbours.table->UpCardPos(true);
    _neighbours.winningStreak->OffWinningStreakObj(false);
    RecordPlayTime();
    // This runs as the result screen's action, so the state is read here instead of being assumed
    // to be PAUSE as in the popup's direct replies.
    const GAME_STATUS before = GetGameStatus();
    if (CardManager* cards = Cards()) cards->ReStart();
    EnterDealState(before);
    _ealryAction = nullptr;
    _neighbours.bottomBar->SwitchItemIcons(true);
}

// Unlike the early result, this one is stored as complete, records the play time with true and
// opens the result screen without a follow-up action.
engine::FrameTask StageManager::RESULTEnter() {
    StoreResultAndClearTable(true);
    co_await engine::NextFrame{};
    if (AppManager* app = AppManager::Existing()) {
        app->SetGameRecord(GameSeconds(), true);
        app->UserInfoSave();
    }
    _neighbours.result->OpenResultUI(nullptr);
}

// ---- LOBBY ----

engine::FrameTask StageManager::LOBBYEnter() {
    // Example: entry 3 waits in the menu sequence below while the purchase returns to the lobby as
    // entry 4. When 3 goes on, it sees 4 in _lobbyEntry and leaves the start tap to the newer
    // entry.
    const int entry = ++_lobbyEntry;
    CanSaveGame(false);
    _neighbours.topBar->ShowCoinIcon(true);
    SetCanStart(false);
    // The start tap was switched off before this wait, so the player cannot begin a match while
    // the overlay is still being set up.
    co_await engine::WaitUntil{[this] { return _neighbours.overlay->IsInit(); }};
    if (SoundManager* sound = SoundManager::Existing()) sound->StopEtcBgm(false);
    if (lobbyIconUpCount == 0) {
        lobbyIconUpCount = 1;
    } else {
        _neighbours.bottomBar->UpLobbyIcon(false, 3);
    }
    IMatchTopBar& top = *_neighbours.topBar;
    top.SwitchTopBtns(false);
    top.ShowBlueStar(true);
    top.SwitchDoubleCoinTimeObj(true);
    top.InitComboGuage();
    top.InitBlueStar();
    InitGameVariable();
    top.InitCoin();

    _neighbours.lobbyQueue->CheckContinueDayRunningGame();
    _neighbours.bottomBar->CheckAlmanacNoti();
    _neighbours.table->InitDropDownBtn();
    AppManager* app = AppManager::Existing();
    if (app) {
        if (auto* weekend = app->UserWeekendEvent()) weekend->Init();
        if (auto* spin = app->UserLuckySpin()) spin->Init();
        if (auto* manager = app->UserResManager()) manager->Init();
    }
    // The first lobby hands over to the queue here. None of the steps below, such as placing the
    // table or the daily reward, run from this entry.
    if (app && app->_isFirstCallLobby) {
        _neighbours.lobbyQueue->FirstCallLobbyProc(*this);
        co_return;
    }
    if (app) app->GuestCollectAllCheck();

    if (LobbyTableAtMid()) {
        _neighbours.table->MidCardPos(false);
    } else {
        _neighbours.table->DownCardPos(false);
        _neighbours.overlay->OnReturnToHome();
        top.RefreshCoinIcon();
    }
    IMatchTower& tower = *_neighbours.tower;
    tower.SetCameraZoomIn(true, false, 0.25f);
    _neighbours.table->LobbyEnterDropDown();
    _canPurchaseCardIndex = _neighbours.bottomBar->CheckCardNoti();
    _neighbours.bottomBar->CheckMissionNoti();
    if (CardManager* cards = Cards()) cards->SetIsIngame(false);

    if (tower.Exists()) {
        tower.SetIsGamePlay(false);
        if (tower.IsUserMenuBuyCheck()) {
            // In an event theme the overlay may still be running its graph; the menu sequence
            // waits for it to end so that the two do not overlap.
            if (InEventTheme())
                co_await engine::WaitWhile{[this] { return _neighbours.overlay->IsPumpkinGraphProc(); }};
            _neighbours.tower->SetEnableTouch(false);
            // The state changes while this task is still running. Everything below therefore
            // happens outside LOBBY and has to check the state before acting as the lobby.
            SetGameStatus(GAME_STATUS::MENU_PURCHASE);
            co_await _neighbours.tower->UserMenuBuyCheck();
            _neighbours.tower->ShowGeustCeremonyAll(true);
            _neighbours.menuPurchase->OnNextBtn();
            _neighbours.menuPurchase->SetCanBtnClick(true);
            // The sequence is still on screen while MENU_PURCHASE runs; its return to the lobby starts a new
            // entry that enables the tap itself.
            if (GetGameStatus() == GAME_STATUS::LOBBY && entry == _lobbyEntry) SetCanStart(true);
            co_return;
        }
    }
    // Reached only when there is no menu to buy or no tower exists. The start tap is still off at
    // this point, and the daily reward check continues from here.
    _neighbours.tower->SetEnableTouch(true);
    _neighbours.lobbyQueue->CheckDailyReward(*this);
}

// ---- MENU_PURCHASE ----

engine::FrameTask StageManager::MENU_PURCHASEEnter() {
    // The lobby entry has just set the table moving to its middle or lower place; the purchase
    // opens only when that movement has ended.
    co_await engine::WaitWhile{[this] { return _neighbours.table->IsUpDownProc(); }};
    _neighbours.menuPurchase->MenuPurchaseOpen(*this);
}

engine::FrameTask StageManager::MENU_PURCHASEExit() {
    _neighbours.bottomBar->MenuProc(true);
    _neighbours.table->MenuProc(true, 10);
    _neighbours.overlay->MenuProc(true, 10);
    _neighbours.winningStreak->OnWinningStreakObj();
    co_await engine::NextFrame{};
}

// ---- The ribbon mini game ----

void StageManager::StartMatchCardGame() {
    UIPopupBase* popup = UIPopupBase::Push(kMatchResultPopupTag);
    if (!popup) {
        SetGameStatus(GAME_STATUS::MATCHGAMESTART);
        return;
    }
    // The back key is switched off for this popup, so the mini game's start goes through the
    // popup's own message.
    popup->isKeyBackUsed = false;
    if (auto* form = dynamic_cast<IMatchResultForm*>(popup)) form->OpenResult(MATCH_POPUP_KIND::START, false);
    engine::Ref<StageManager> self(this);
    // The popup is popped in any case, even when the controller no longer exists; only the change
    // of state needs the controller.
    popup->onPopupMessage = [self](UIPopupBase* p) {
        UIPopupBase::Pop(p);
        if (StageManager* s = self.Get()) s->SetGameStatus(GAME_STATUS::MATCHGAMESTART);
    };
}

engine::FrameTask StageManager::MATCHGAMESTARTEnter() {
    _neighbours.tower->SetEnableTouch(false);
    _neighbours.winningStreak->OffWinningStreakObj(false);
    _neighbours.topBar->ShowScreenshotBtn(false);
    _neighbours.bottomBar->SwitchMatchItemIcon(true);
    _neighbours.table->StartMatchGame(*this);
    // StartMatchGame receives the controller and may change the state itself. The test keeps this
    // line from overwriting such a change, as EnterDealState does for a normal deal.
    if (GetGameStatus() == GAME_STATUS::MATCHGAMESTART) SetGameStatus(GAME_STATUS::MATCHGAMEPLAY);
    co_await engine::NextFrame{};
}

// ---- Theme change ----

void StageManager::CallbackThemeChange(int status) {
    // Two values are handled: 0 redresses the views for the new theme and drops the table at once,
    // -1 enables the start tap again and settles the table. Any other value does nothing.
    if (status == 0) {
        _neighbours.topBar->RefreshCoinIcon();
        _neighbours.overlay->SwitchTabToPlay(true);
        _neighbours.table->RefreshAllBackCard(true);
        _neighbours.winningStreak->OnWinningStreakObj();
        if (SoundManager* sound = SoundManager::Existing()) sound->MainBgmStart();
        _neighbours.table->SwitchBgColor();
        _neighbours.table->DownCardPos(true);
        _neighbours.table->InitDropDownBtn();
        return;
    }
    if (status == -1) {
        SetCanStart(true);
        // Here a restaurant still to open is enough to raise the table in whatever theme is set,
        // while LobbyTableAtMid asks the tower only in an event theme.
        if (CurrentTheme() == 0 || _neighbours.tower->IsExistNextRestaurant()) {
            _neighbours.table->MidCardPos(false);
        } else {
            _neighbours.overlay->OnReturnToHome();
        }
    }
}
