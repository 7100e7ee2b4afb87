#include "match/MainScene.h"

#include "cards/CardManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/ui/UITouchEffect.h"
#include "match/StageManager.h"

bool BackKeyToTopPopup() {
    UIPopupBase* top = UIPopupBase::CurrentPopup();
    if (!top) return false;
    top->OnKeyBack();
    return true;
}

void MainScene::Awake() {
    if (!gameObject().GetComponent<UITouchEffect>()) gameObject().AddComponent<UITouchEffect>();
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

bool MainScene::TutorialHoldsBackKey() {
    const CardManager* cards = CardManager::Existing();
    if (!cards) return false;
    const ITutorial& tutorial = cards->Tutorial();
    return tutorial.IsTutorialOn() && !tutorial.IsTutorialEndPopupOn();
}
