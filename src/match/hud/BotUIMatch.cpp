// The bottom bar during a match: the item row, its count-ups and pops, the mini game's buttons, the new-game
// panel with the streak question, and the game-mode switch.
#include <algorithm>
#include <cmath>

#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "data/user/UserPlayData.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIButtonEvent.h"
#include "match/StageManager.h"
#include "match/hud/BotUI.h"
#include "match/lobby/popups/UIPopupTutorial.h"
#include "match/lobby/popups/UIPopupWinsinarow.h"
#include "services/AdsManager.h"

namespace {

void SetActive(engine::GameObject* obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

void SetAlpha(engine::GameObject* obj, float alpha) {
    if (auto* w = obj ? obj->GetComponent<engine::UIWidget>() : nullptr) w->SetAlpha(alpha);
}

// The match's play time goes into the player's records, which are saved at once.
void SaveGameRecord(const StageManager* stage) {
    if (AppManager* app = AppManager::Existing()) {
        app->SetGameRecord(stage ? stage->GameSeconds() : 0, false);
        app->UserInfoSave();
    }
}

int WinningStreak() {
    AppManager* app = AppManager::Existing();
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    return play ? play->winningStreak : 0;
}

}  // namespace

// ---- Item row ----

void BotUI::SwitchItemIcons(bool value) {
    if (value) {
        SetUndo();
        SetShuffle();
        SetHint();
        SetMagic();
        // The row's own clip only moves and fades; the buttons come back into view here.
        SetActive(_itemIcons, true);
        for (ItemButton& b : _items) SetActive(b.obj, true);
        SetActive(_newGameObj, true);
        SetActive(_howtoObj, true);
        SetActive(_autoCompleteObj, true);
        if (_itemIconAni) _itemIconAni->Play();
        // The item row takes the lobby row's place: a row still up (a match started from the lobby) slides away.
        if (_lobbyRaised && !_lobbyIconUpDownProc.IsRunning()) DownLobbyIcon(false, 3, false);
        return;
    }
    GameEndSwitchUI();
}

void BotUI::GameEndSwitchUI() {
    if (_itemIconAni && _itemIconAni->IsPlaying()) _itemIconAni->Stop();
    for (ItemButton& b : _items) SetActive(b.obj, false);
    SetActive(_newGameObj, false);
    SetActive(_howtoObj, false);
    SetActive(_autoCompleteObj, false);
}

void BotUI::SetResultUi() {
    GameEndSwitchUI();
    if (StageManager* stage = Stage()) stage->Neighbours().topBar->SetResultUI(false);
}

void BotUI::PlayIconAni(int kind) {
    if (kind < HINT || kind > MAGIC) return;
    if (engine::Animation* ani = _items[kind].popAni) ani->Play();
}

void BotUI::SetLerpHint(int preCount) {
    StartItemLerp(HINT, preCount);
}
void BotUI::SetLerpUndo(int preCount) {
    StartItemLerp(UNDO, preCount);
}
void BotUI::SetLerpShuffle(int preCount) {
    StartItemLerp(SHUFFLE, preCount);
}
void BotUI::SetLerpMagic(int preCount) {
    StartItemLerp(MAGIC, preCount);
}

// A new count-up replaces the button's running one, which would otherwise keep writing its older target.
void BotUI::StartItemLerp(int kind, int preCount) {
    ItemButton& b = _items[kind];
    b.lerp.Stop();
    b.lerp = StartTask(ItemLerp(kind, preCount));
}

engine::FrameTask BotUI::ItemLerp(int kind, int preCount) {
    ItemButton& b = Button(kind);
    const int end = PlayerCount(kind);
    float factor = 0;
    if (b.popAni) b.popAni->Play();
    while (factor < 1) {
        factor += engine::Time::deltaTime();
        const float f = std::clamp(factor, 0.0f, 1.0f);
        WriteCount(b, static_cast<int>(std::lround(preCount + (end - preCount) * f)));
        co_await engine::NextFrame{};
    }
    WriteCount(b, end);
    if (b.popAni) b.popAni->Stop();
    if (b.obj) b.obj->transform().SetLocalScale({1, 1, 1});
}

void BotUI::AllItemAni(bool value) {
    _isAllItemAniPlay = value;
    if (value) StartTask(AllItemLoop());
}

engine::FrameTask BotUI::AllItemLoop() {
    while (_isAllItemAniPlay) {
        for (int kind : {SHUFFLE, HINT, UNDO, MAGIC}) {
            if (_items[kind].popAni) _items[kind].popAni->Play();
        }
        engine::Animation* shuffle = _items[SHUFFLE].popAni;
        if (!shuffle) co_return;
        co_await engine::WaitWhile{[shuffle] { return shuffle->IsPlaying(); }};
    }
}

void BotUI::SwitchAutoCompleteBtn(bool value) {
    _autoCompleteOn = value;
    if (_autoCompleteWidget) _autoCompleteWidget->SetAlpha(value ? 1.0f : kAutoCompleteDimmed);
    if (_autoCompleteCol) _autoCompleteCol->SetEnabled(value);
}

void BotUI::OnClickHowto() {
    const CardManager* cards = Cards();
    if (cards && cards->Tutorial().IsTutorialOn()) return;
    if (cards && cards->_gameClear) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayEFT(SoundClip::NO_HINT, 1);
        return;
    }
    // Its first page is laid out before the popup's first frame draws, not at its start a frame later.
    UIPopupBase* popup = UIPopupBase::Push(UIPopupTutorial::kTag);
    if (!popup) return;
    if (auto* howto = dynamic_cast<UIPopupTutorial*>(popup)) howto->Init(0);
    popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
}

// ---- Mini game ----

void BotUI::SwitchMatchItemIcon(bool value) {
    if (value) {
        SetActive(_matchItemIcons, true);
        SetActive(_matchHint.obj, true);
        SetMatchHint();
        SetAlpha(_matchHint.obj, 1);
        if (_matchItemIconAni) _matchItemIconAni->Play();
        // The mini game's buttons take the lobby row's place as the item row does.
        if (_lobbyRaised && !_lobbyIconUpDownProc.IsRunning()) DownLobbyIcon(false, 3, false);
        return;
    }
    if (_matchItemIconAni && _matchItemIconAni->IsPlaying()) _matchItemIconAni->Stop();
    SetActive(_matchHint.obj, false);
    SetActive(_matchItemIcons, false);
}

void BotUI::MatchHintIconAlpha(bool isAlphaOne) {
    SetAlpha(_matchHint.obj, isAlphaOne ? 1.0f : kMatchHintDimmed);
}

// ---- The new-game panel ----

bool BotUI::IsNewGameBgOn() const {
    const StageManager* stage = Stage();
    engine::GameObject* panel =
        stage ? const_cast<StageManager*>(stage)->Neighbours().overlay->NewGamePanel() : nullptr;
    return panel ? panel->activeSelf() : _panelOpenWithoutOverlay;
}

void BotUI::OpenBanner(bool open) {
    // The centred banner of the new-game panel; one that loads after the panel closed stays hidden.
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    ads->isNewGamePanelOpen = [] {
        const BotUI* bar = engine::FindObjectOfType<BotUI>();
        return bar && bar->IsNewGameBgOn();
    };
    if (open)
        ads->OpenBanner({});
    else
        ads->CloseBanner();
}

// A tap beside the choices closes the panel. The touch area is the backdrop's dim, the panel's first collider; it is
// looked for before the new-game button moves under the panel, whose own colliders must keep their handlers.
void BotUI::BindBackdrop(engine::GameObject& panel) {
    auto* area = panel.GetComponentInChildren<engine::UICollider>();
    if (!area) return;
    UIButtonEvent* event = UIButtonEvent::Get(&area->gameObject());
    if (event->onClick) return;
    engine::Ref<BotUI> self(this);
    event->onClick = [self] {
        if (BotUI* bar = self.Get()) bar->OnClickNewGameBG();
    };
}

void BotUI::ShowPanel(bool open) {
    StageManager* stage = Stage();
    engine::GameObject* panel = stage ? stage->Neighbours().overlay->NewGamePanel() : nullptr;
    _panelOpenWithoutOverlay = open;
    if (open) {
        if (panel) {
            SetActive(panel, true);
            BindBackdrop(*panel);
            // Under the backdrop the button draws above it.
            if (_newGameObj) _newGameObj->transform().SetParent(&panel->transform(), true);
        }
        for (engine::GameObject* child : _newGameChildren) SetActive(child, true);
        if (_newGameBtnAni) _newGameBtnAni->Play();
        return;
    }
    if (_newGameObj && _itemIcons) _newGameObj->transform().SetParent(&_itemIcons->transform(), true);
    SetActive(panel, false);
    for (engine::UISprite* spr : _newGameChildSpr) {
        if (spr) spr->SetAlpha(0);
    }
    for (engine::GameObject* child : _newGameChildren) SetActive(child, false);
}

void BotUI::OnClickNewGameBtn() {
    const CardManager* cards = Cards();
    if (cards && (cards->_isCardProcessing || cards->Tutorial().IsTutorialOn())) return;
    if (IsNewGameBgOn()) {
        OnClickNewGameBG();
        return;
    }
    OpenBanner(true);
    ShowPanel(true);
}

void BotUI::OnClickNewGameBG() {
    ShowPanel(false);
    OpenBanner(false);
}

bool BotUI::CoinsToCredit() const {
    StageManager* stage = Stage();
    return stage && stage->Coin() > 0 && stage->Neighbours().tower->IsExistNextRestaurant();
}

void BotUI::EndOfGameLog() {
    if (CardManager* cards = Cards()) {
        cards->SetFirebaseGameLog(false);
        cards->SendFirebaseGameLog();
    }
}

void BotUI::WindDown() {
    EndOfGameLog();
    if (StageManager* stage = Stage()) {
        stage->Neighbours().adsBalloon->Stop();
        stage->Neighbours().table->SwitchKSpr(false, true);
    }
}

void BotUI::HideStreakGauge() {
    if (StageManager* stage = Stage()) stage->Neighbours().winningStreak->OffWinningStreakObj(false);
}

void BotUI::StreakReset() {
    HideStreakGauge();
    if (CardManager* cards = Cards()) cards->CardManagerInit();
    if (AppManager* app = AppManager::Existing()) {
        app->InitWinningStreak();
        app->UserInfoSave();
    }
}

void BotUI::EarlyResult(void (BotUI::*action)(bool)) {
    StageManager* stage = Stage();
    if (!stage) return;
    engine::Ref<BotUI> self(this);
    stage->SetEalryAction([self, action](bool value) {
        if (BotUI* bar = self.Get()) (bar->*action)(value);
    });
    stage->SetGameStatus(GAME_STATUS::EALRYRESULT);
}

void BotUI::Restart() {
    StageManager* stage = Stage();
    SaveGameRecord(stage);
    // CARDMOVING goes first: the card engine sets GAMEPLAY when the deal ends, which a deal without animation
    // does inside ReStart, and a later CARDMOVING would then hold the dealt match for good.
    if (stage) stage->SetGameStatus(GAME_STATUS::CARDMOVING);
    if (CardManager* cards = Cards()) cards->ReStart();
    if (stage) stage->InitCombo(true);
}

void BotUI::OnClickExit() {
    StageManager* stage = Stage();
    if (!stage) return;
    if (WinningStreak() >= 1) {
        AskStreak(true);
        return;
    }
    // The table cleared, the streak reset and the early result stored in one commit.
    engine::PlayerPrefs::Batch batch;
    WindDown();
    const bool credit = CoinsToCredit();
    StreakReset();
    LeaveMatch(*stage, credit);
}

void BotUI::ExitByReply(int reply) {
    StageManager* stage = Stage();
    if (!stage) return;
    if (reply == kStreakPopupClosed) {
        OpenBanner(true);
        return;
    }
    engine::PlayerPrefs::Batch batch;
    WindDown();
    if (reply == kStreakKept) {
        // The popup has already taken the stars and saved.
        if (CardManager* cards = Cards()) cards->CardManagerInit();
        const bool credit = CoinsToCredit();
        if (AppManager* app = AppManager::Existing(); app && !credit) app->UserInfoSave();
        LeaveMatch(*stage, credit);
        return;
    }
    const bool credit = CoinsToCredit();
    StreakReset();
    LeaveMatch(*stage, credit);
}

// The streak is settled: coins still to be credited are paid out on the early result before the lobby.
void BotUI::LeaveMatch(StageManager& stage, bool credit) {
    OnClickNewGameBG();
    stage.InitCombo(true);
    if (credit) {
        EarlyResult(&BotUI::ExitOnBotUI);
        return;
    }
    ExitOnBotUI(false);
}

void BotUI::ExitOnBotUI(bool /*value*/) {
    StageManager* stage = Stage();
    if (!stage) return;
    MatchNeighbours& around = stage->Neighbours();
    around.table->RefreshAllBackCard(true);
    around.table->InitCardManagerPos();
    around.winningStreak->OffWinningStreakObj(false);
    SaveGameRecord(stage);
    // The player left the match: a later start must not bring it back.
    stage->CanSaveGame(false);
    GameSaveData::DeleteData();
    stage->SetGameStatus(GAME_STATUS::LOBBY);
    SwitchItemIcons(false);
    around.overlay->SwitchTabToPlay(true);
}

void BotUI::OnClickRetry() {
    StageManager* stage = Stage();
    if (!stage) return;
    EndOfGameLog();
    stage->Neighbours().adsBalloon->Stop();
    HideStreakGauge();
    SaveGameRecord(stage);
    stage->SetGameStatus(GAME_STATUS::CARDMOVING);
    if (CardManager* cards = Cards()) cards->ReTry();
    stage->InitCombo(true);
    OnClickNewGameBG();
}

void BotUI::OnClickNewGame() {
    StageManager* stage = Stage();
    if (!stage) return;
    if (WinningStreak() >= 1) {
        AskStreak(false);
        return;
    }
    EndOfGameLog();
    HideStreakGauge();
    OnClickNewGameBG();
    NextMatch(*stage, CoinsToCredit());
    stage->Neighbours().adsBalloon->Stop();
}

void BotUI::NewGameByReply(int reply) {
    StageManager* stage = Stage();
    if (!stage) return;
    if (reply == kStreakPopupClosed) {
        OpenBanner(true);
        return;
    }
    engine::PlayerPrefs::Batch batch;
    EndOfGameLog();
    const bool credit = CoinsToCredit();
    if (reply == kStreakGivenUp) {
        if (AppManager* app = AppManager::Existing()) {
            app->InitWinningStreak();
            // Restart saves on its own.
            if (credit) app->UserInfoSave();
        }
        HideStreakGauge();
    }
    OnClickNewGameBG();
    NextMatch(*stage, credit);
    stage->Neighbours().adsBalloon->Stop();
}

// Coins still to be credited are paid out on the early result before the next deal.
void BotUI::NextMatch(StageManager& stage, bool credit) {
    if (credit) {
        stage.InitCombo(true);
        EarlyResult(&BotUI::NewGameOnBotUI);
        return;
    }
    Restart();
}

void BotUI::NewGameOnBotUI(bool /*value*/) {
    StageManager* stage = Stage();
    if (!stage) return;
    MatchNeighbours& around = stage->Neighbours();
    around.overlay->SwitchTabToPlay(false);
    around.table->InitCardManagerPos();
    around.table->UpCardPos(true);
    stage->SetGameStatus(GAME_STATUS::CARDMOVING);
    if (CardManager* cards = Cards()) cards->ReStart();
    stage->SetEalryAction(nullptr);
    SwitchItemIcons(true);
}

void BotUI::AskStreak(bool isExit) {
    StageManager* stage = Stage();
    if (!stage) return;
    OpenBanner(false);
    // EXITTYPE: NEWGAME 0, EXIT 1.
    UIPopupBase* popup = stage->Neighbours().winningStreak->OpenWinsinarowPopup(isExit ? 1 : 0);
    engine::Ref<BotUI> self(this);
    if (auto* question = dynamic_cast<UIPopupWinsinarow*>(popup)) {
        question->onChoice = [self](int choice) {
            if (BotUI* bar = self.Get()) bar->SettleStreakChoice(choice);
        };
    }
    if (popup) {
        popup->onPopupMessage = [self, isExit](UIPopupBase* p) {
            const int reply = p->popupParam.msg == UIPopupMsg::Custom ? p->popupParam.param : kStreakPopupClosed;
            UIPopupBase::Pop(p);
            if (BotUI* bar = self.Get()) bar->OnStreakReply(isExit, reply);
        };
        return;
    }
    // Without the streak popup the plain box asks whether to give the streak up; no stars can be paid there.
    UIPopupBase* box = UIPopupBase::Push(UIPopupPrefab::OkCancel);
    if (!box) return;
    box->SetPopupTitle(app_data::GameText("notice"));
    box->SetPopupText(app_data::GameText("winsinarowgiveup"));
    box->onPopupMessage = [self, isExit](UIPopupBase* p) {
        const UIPopupMsg msg = p->popupParam.msg;
        const int reply = msg == UIPopupMsg::Ok       ? kStreakGivenUp
                          : msg == UIPopupMsg::Custom ? p->popupParam.param
                                                      : kStreakPopupClosed;
        UIPopupBase::Pop(p);
        if (BotUI* bar = self.Get()) bar->OnStreakReply(isExit, reply);
    };
}

// What the streak question's choice leads to, stored in the commit of the tap that makes it, before the question
// closes: the streak given up (a kept streak's stars are taken by the question), the match's table cleared and,
// with coins to credit, the early result stored. A kill while the question closes finds the choice whole and the
// match gone, never the stars paid for a match that comes back. The reply then goes on as it would.
void BotUI::SettleStreakChoice(int choice) {
    StageManager* stage = Stage();
    if (!stage || (choice != kStreakGivenUp && choice != kStreakKept)) return;
    if (choice == kStreakGivenUp) {
        if (AppManager* app = AppManager::Existing()) {
            app->InitWinningStreak();
            app->UserInfoSave();
        }
    }
    stage->ClearTableToLeave();
}

void BotUI::OnStreakReply(bool isExit, int reply) {
    if (isExit)
        ExitByReply(reply);
    else
        NewGameByReply(reply);
}

// ---- Game mode ----

void BotUI::SetGameModeInfo() {
    const CardManager* cards = Cards();
    if (cards && (cards->_isCardProcessing || cards->_gameClear || cards->Tutorial().IsTutorialOn())) return;
    AppManager* app = AppManager::Existing();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    const GameMode mode = option ? option->game_mode : GameMode::One;
    const std::string arg = mode == GameMode::Three ? "1" : mode == GameMode::One ? "3" : "";
    UIPopupBase* box = UIPopupBase::Push(UIPopupPrefab::OkCancel);
    if (!box) return;
    box->SetPopupTitle(app_data::GameText("notice"));
    box->SetPopupText(Format::Text(app_data::GameText("gamemodechange"), {arg}));
    engine::Ref<BotUI> self(this);
    box->onPopupMessage = [self, mode](UIPopupBase* p) {
        const bool ok = p->popupParam.msg == UIPopupMsg::Ok;
        UIPopupBase::Pop(p);
        BotUI* bar = self.Get();
        AppManager* app = AppManager::Existing();
        if (!ok || !bar || !app) return;
        app->SwitchGameMode(mode == GameMode::Three ? GameMode::One : GameMode::Three);
        app->UserInfoSave();
        if (StageManager* stage = bar->Stage()) {
            stage->Neighbours().adsBalloon->Stop();
            stage->InitCombo(true);
        }
        if (CardManager* cards = bar->Cards()) cards->ReStart();
    };
}
