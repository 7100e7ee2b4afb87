/*
 * Each frame the lobby's state decides whether the collider and the child objects are on, and a
 * tap asks the same question again before it acts. An accepted tap sets up the bottom bar, locks
 * further starts and the tower's touches, then hands the table to the card engine, or starts the
 * match directly when there is none.
 */
#include "match/StartCheck.h"

#include "cards/manager/CardManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/input/UICollider.h"
#include "match/StageManager.h"

void StartCheck::Awake() {
    if (engine::GameObject* stage = engine::GameObject::Find(std::string(StageManager::kObjectName)))
        _stageManager = engine::Ref<StageManager>(stage->GetComponent<StageManager>());
    _collider = GetComponent<engine::UICollider>();
    Show(false);
}

std::span<const engine::HandlerEntry> StartCheck::Handlers() const {
    static const engine::HandlerEntry handlers[] = {VT_HANDLER(StartCheck, OnClickStart)};
    return handlers;
}

bool StartCheck::CanStartNow() const {
    StageManager* stage = _stageManager.Get();
    return stage && stage->GetGameStatus() == GAME_STATUS::LOBBY && stage->CanStart() &&
           !stage->Neighbours().table->IsUpDownProc();
}

void StartCheck::Update() {
    Show(CanStartNow());
}

void StartCheck::Show(bool on) {
    // _shown begins as true, so the Show(false) in Awake gets past this test and really switches
    // everything off. Later calls end here until the answer changes.
    if (on == _shown) return;
    _shown = on;
    if (_collider) _collider->SetEnabled(on);
    for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->gameObject().SetActive(on);
}

void StartCheck::OnClick() {
    if (!CanStartNow()) return;
    StageManager* stage = _stageManager.Get();
    MatchNeighbours& around = stage->Neighbours();
    around.bottomBar->BotUIInit();
    stage->SetCanStart(false);
    around.tower->SetEnableTouch(false);
    // The lobby's buttons and prompt leave the table to the match.
    around.overlay->SwitchTabToPlay(false);
    Show(false);
    // The card engine slides the table into play and then starts the match.
    if (CardManager* cards = stage->Cards())
        cards->DropDownHide(false);
    else
        stage->GameStart(false);
}
