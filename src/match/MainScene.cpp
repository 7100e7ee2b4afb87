/*
 * Puts the main scene together when it awakes and routes the back key afterwards. Awake builds the
 * card table first, then the screens and bars that depend on it, and wires the lobby last. In
 * Update a key press goes to one taker: the tutorial, the top popup or the stage, in that order.
 */
#include "match/MainScene.h"

#include "cards/manager/CardManager.h"
#include "engine/backend/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/ui/UITouchEffect.h"
#include "match/MatchTable.h"
#include "match/StageManager.h"
#include "match/hud/MatchBars.h"
#include "match/lobby/LobbyWiring.h"
#include "match/result/ResultScreen.h"
#include "match/tutorial/TutorialWiring.h"

// True means that a popup was there to take the key, whatever it did with it.
bool BackKeyToTopPopup() {
    UIPopupBase* top = UIPopupBase::CurrentPopup();
    if (!top) return false;
    top->OnKeyBack();
    return true;
}

void MainScene::Awake() {
    if (!gameObject().GetComponent<UITouchEffect>()) gameObject().AddComponent<UITouchEffect>();
    // The scene's objects are all built before any of them awakes, so the controller is here, not yet started.
    engine::GameObject* parent = engine::GameObject::Find("UI Root/CardParent");
    engine::GameObject* stageObject = engine::GameObject::Find(std::string(StageManager::kObjectName));
    StageManager* stage = stageObject ? stageObject->GetComponent<StageManager>() : nullptr;
    // An existing card manager is kept, so a second table is never built beside it.
    if (parent && stage && !CardManager::Existing()) {
        if (CardManager* cards = BuildMatchTable(parent->transform(), *stage))
            BuildTutorialManager(parent->transform(), *cards);
    }
    // Runs after the table is built, so that the bars can be given its card manager; that is null
    // when no table could be made.
    if (engine::GameObject* uiRoot = engine::GameObject::Find("UI Root"); uiRoot && stage) {
        if (!UIResult::Existing()) BuildResultScreen(uiRoot->transform(), *stage);
        BuildMatchBars(uiRoot->transform(), *stage, CardManager::Existing());
    }
    if (stage) WireLobby(*stage);
}

void MainScene::Update() {
    if (!engine::Input::BackKeyDown()) return;
    if (TutorialHoldsBackKey()) return;
    if (BackKeyToTopPopup()) return;
    OnBackKey();
}

void MainScene::OnBackKey() {
    if (StageManager* stage = engine::FindObjectOfType<StageManager>()) stage->OnBackKey();
}

// The tutorial swallows the key while it runs, except when its end popup is up: the key then
// passes on to the popups.
bool MainScene::TutorialHoldsBackKey() {
    const CardManager* cards = CardManager::Existing();
    if (!cards) return false;
    const ITutorial& tutorial = cards->Tutorial();
    return tutorial.IsTutorialOn() && !tutorial.IsTutorialEndPopupOn();
}
