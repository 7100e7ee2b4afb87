// The match controller's wiring: awaking and starting, SetGameStatus, the card engine's view of it, focus and
// the back key.
#include "match/StageManager.h"

#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/tables/DataManager.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/World.h"
#include "engine/system/Log.h"
#include "framework/popups/UIPopupBase.h"

// What the card engine holds of the match controller. It outlives the controller (the engine keeps it), so it
// forwards only while the controller lives and answers as the engine's own default afterwards.
class StageMatchController : public IMatchController {
public:
    explicit StageMatchController(StageManager* stage) : _stage(stage) {}

    int GetGameStatus() const override {
        const StageManager* s = _stage.Get();
        return s ? static_cast<int>(s->GetGameStatus()) : IMatchController::GetGameStatus();
    }
    void SetGameStatus(int status) override {
        if (StageManager* s = _stage.Get()) {
            s->SetGameStatus(static_cast<GAME_STATUS>(status));
        } else {
            IMatchController::SetGameStatus(status);
        }
    }
    void SetGameCoin(int coin) override {
        if (StageManager* s = _stage.Get()) s->SetGameCoin(coin);
    }
    int GetGameCoin() const override { return _stage.Get() ? _stage.Get()->Coin() : 0; }
    void SetAddCombo() override {
        if (StageManager* s = _stage.Get()) s->SetAddCombo();
    }
    void InitCombo(bool isGameClear) override {
        if (StageManager* s = _stage.Get()) s->InitCombo(isGameClear);
    }
    int Combo() const override { return _stage.Get() ? _stage.Get()->Combo() : 0; }
    int ComboStar() const override { return _stage.Get() ? _stage.Get()->ComboStar() : 0; }
    void SetComboCountUp() override {
        if (StageManager* s = _stage.Get()) s->SetComboCountUp();
    }
    void GameComboCountUp() override {
        if (StageManager* s = _stage.Get()) s->GameComboCountUp();
    }
    float GameTime() const override { return _stage.Get() ? _stage.Get()->GameTime() : 0; }
    void SetStartTime(float seconds) override {
        if (StageManager* s = _stage.Get()) s->SetStartTime(seconds);
    }
    void SetGameGiveUp(bool value) override {
        if (StageManager* s = _stage.Get()) s->SetGameGiveUp(value);
    }
    void InitGameVariable() override {
        if (StageManager* s = _stage.Get()) s->InitGameVariable();
    }
    void SetTutorialPopupFlag(bool value) override {
        if (StageManager* s = _stage.Get()) s->SetTutorialPopupOn(value);
    }
    void FillMatchCounters(GameSaveData& record) const override {
        const StageManager* s = _stage.Get();
        if (!s) return;
        record._coin = s->Coin();
        record._gameTime = s->GameTime();
        record._comboRunCount = s->ComboRun();
        record._combo = s->Combo();
        record._comboStar = s->ComboStar();
    }

private:
    engine::Ref<StageManager> _stage;
};

namespace {

// AppManager's view of the match flow: the background colour on a theme change, the pause on regaining focus.
class StageMatchFlow : public IMatchFlow {
public:
    explicit StageMatchFlow(StageManager* stage) : _stage(stage) {}
    void CheckBgCameraColor() override {
        if (StageManager* s = _stage.Get()) s->CheckBgCameraColor();
    }
    bool HasTopUI() const override {
        const StageManager* s = _stage.Get();
        return s && const_cast<StageManager*>(s)->Neighbours().topBar->Exists();
    }
    void OnClickPause() override {
        if (StageManager* s = _stage.Get()) s->Neighbours().topBar->OnClickPause(*s);
    }
    bool IsFor(const StageManager* stage) const { return _stage.Get() == stage; }

private:
    engine::Ref<StageManager> _stage;
};

std::weak_ptr<StageMatchFlow> registeredFlow;

bool IsSettable(GAME_STATUS status) {
    const int n = static_cast<int>(status);
    return n > static_cast<int>(GAME_STATUS::NONE) && n < kGameStatusCount && status != GAME_STATUS::MATCHGAMERESULT;
}

}  // namespace

const StateTable<GAME_STATUS, StageManager>& StageManager::States() {
    using S = StageManager;
    static const StateTable<GAME_STATUS, StageManager> table{
        {GAME_STATUS::PREPLAY, {.enter = &S::PREPLAYEnter}},
        {GAME_STATUS::GAMESTART, {.enter = &S::GAMESTARTEnter}},
        {GAME_STATUS::CARDMOVING, {.enter = &S::CARDMOVINGEnter}},
        {GAME_STATUS::GAMEPLAY, {.enter = &S::GAMEPLAYEnter, .update = &S::GAMEPLAYUpdate}},
        {GAME_STATUS::PAUSE, {.enter = &S::PAUSEEnter}},
        {GAME_STATUS::EALRYRESULT, {.enter = &S::EALRYRESULTEnter}},
        {GAME_STATUS::RESULT, {.enter = &S::RESULTEnter}},
        {GAME_STATUS::LOBBY, {.enter = &S::LOBBYEnter}},
        {GAME_STATUS::MENU_PURCHASE, {.enter = &S::MENU_PURCHASEEnter, .exit = &S::MENU_PURCHASEExit}},
        {GAME_STATUS::MATCHGAMESTART, {.enter = &S::MATCHGAMESTARTEnter}},
    };
    return table;
}

GAME_STATUS StageManager::GetGameStatus() const {
    return HasCurrentState() ? CurrentState() : GAME_STATUS::NONE;
}

void StageManager::SetGameStatus(GAME_STATUS status) {
    if (!IsSettable(status)) {
        engine::Log::Warning("StageManager: state " + std::to_string(static_cast<int>(status)) + " is never set");
        return;
    }
    CurrentState(status);
    if (status == GAME_STATUS::RESULT) _neighbours.overlay->StopGoldCardSlot();
}

void StageManager::GameStart(bool /*value*/) {
    SetGameStatus(GAME_STATUS::GAMESTART);
}

std::shared_ptr<IMatchController> StageManager::MatchController() {
    if (!_matchController) _matchController = std::make_shared<StageMatchController>(this);
    return _matchController;
}

void StageManager::SetCardManager(CardManager* cardManager) {
    _cardManager = engine::Ref<CardManager>(cardManager);
    if (cardManager) cardManager->SetMatchController(MatchController());
}

CardManager* StageManager::Cards() const {
    return _cardManager.Get();
}

void StageManager::CanSaveGame(bool value) {
    MatchController()->_canGameSave = value;
}

bool StageManager::CanGameSave() const {
    return _matchController && _matchController->_canGameSave;
}

void StageManager::SetCanStart(bool value) {
    _canStart = value;
    _neighbours.table->SetCanClickDropdownBtn(value);
}

void StageManager::OnAwake() {
    MatchController();
    if (AppManager* app = AppManager::Instance()) app->SetStageManager(this);
    _gameSaveData = GameSaveData{};
    _onFocus = true;
    if (!_neighbours.signIn->IsInit()) _neighbours.signIn->PlayGameInit();
    auto flow = std::make_shared<StageMatchFlow>(this);
    registeredFlow = flow;
    AppServices::SetMatchFlow(flow);
}

void StageManager::Start() {
    if (!_cardManager) SetCardManager(CardManager::Instance());
    SetGameStatus(GAME_STATUS::PREPLAY);
}

void StageManager::OnDestroy() {
    if (_appEventToken >= 0) AppManager::RemoveAppEventCallback(_appEventToken);
    _appEventToken = -1;
    if (auto flow = registeredFlow.lock(); flow && flow->IsFor(this)) AppServices::SetMatchFlow(nullptr);
    if (AppManager* app = AppManager::Existing(); app && app->GetStageManager() == this) app->SetStageManager(nullptr);
}

void StageManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        _onFocus = true;
        _isRevewPopupOn = false;
        return;
    }
    _onFocus = false;
    SaveOnLeaving();
}

// A desktop close (the window's close button, the end of a headless run of so many frames) quits without losing
// focus first: the quit stores what a focus loss stores. Scene objects hear of the quit before the managers of the
// persistent set, so AppManager still answers here. A focus loss followed by the quit stores the same table twice,
// or a newer one: the game runs on behind a window that has lost focus.
void StageManager::OnApplicationQuit() {
    SaveOnLeaving();
}

// A match is stored only in GAMEPLAY or PAUSE while saving is allowed, and only a table at rest (the record's
// own rule): a card half-way between two piles would be stored broken, so the record stored before stays.
void StageManager::SaveOnLeaving() {
    const GAME_STATUS status = GetGameStatus();
    if ((status == GAME_STATUS::GAMEPLAY || status == GAME_STATUS::PAUSE) && CanGameSave()) {
        if (CardManager* cards = Cards()) _gameSaveData.SaveGamePlayData(*cards);
    }
    if (AppManager* app = AppManager::Existing()) {
        if (UserMainMissionData* mission = app->UserMission()) mission->SetAppRunningTime();
        app->UserInfoSave();
    }
}

void StageManager::OnBackKey() {
    switch (GetGameStatus()) {
        case GAME_STATUS::LOBBY: {
            UIPopupBase* popup = UIPopupBase::Push(UIPopupPrefab::OkCancel);
            if (!popup) return;
            if (DataManager* data = DataManager::Instance()) {
                popup->SetPopupTitle(data->GetGameText("notice"));
                popup->SetPopupText(data->GetGameText("game_exit_msg"));
            }
            popup->onPopupMessage = [](UIPopupBase* p) {
                const bool ok = p->popupParam.msg == UIPopupMsg::Ok;
                UIPopupBase::Pop(p);
                if (!ok) return;
                if (AppManager* app = AppManager::Existing()) {
                    app->RegisterNotification();
                    app->UserInfoSave();
                }
                engine::World::Current().RequestQuit();
            };
            return;
        }
        case GAME_STATUS::RESULT:
            _neighbours.result->ClickEscOkButton();
            return;
        case GAME_STATUS::GAMEPLAY:
            _neighbours.topBar->OnClickPause(*this);
            return;
        default:
            return;
    }
}

// ---- Defaults of the neighbours that act on the controller ----

void IMatchTopBar::OnClickPause(StageManager& stage) {
    CardManager* cards = stage.Cards();
    if (cards && (cards->_isCardProcessing || cards->Tutorial().IsTutorialOn())) return;
    if (stage.GetGameStatus() == GAME_STATUS::GAMEPLAY) stage.SetGameStatus(GAME_STATUS::PAUSE);
}

void IMatchMenuPurchase::MenuPurchaseOpen(StageManager& stage) {
    stage.SetGameStatus(GAME_STATUS::LOBBY);
}

void IMatchLobbyQueue::CheckDailyReward(StageManager& stage) {
    stage.SetCanStart(true);
}

void IMatchLobbyQueue::FirstCallLobbyProc(StageManager& stage) {
    AppManager* app = AppManager::Existing();
    if (app) app->SetFirstCallLobby(false);
    // A new player's very first lobby opens the first restaurant, whose button starts the first match.
    UserPlayData* play = app ? app->UserPlay() : nullptr;
    if (play && play->tutorialIndex == 0 && stage.Neighbours().menuPurchase->AppInstallRestaurantOpen(stage)) return;
    CheckDailyReward(stage);
}

void IMatchTable::StartMatchGame(StageManager& stage) {
    stage.SetGameStatus(GAME_STATUS::LOBBY);
}
