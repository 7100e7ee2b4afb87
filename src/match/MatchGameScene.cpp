/*
 * Gives the mini game access to the match's bars, overlay and tower, and to its result popup. The
 * view calls go through the stage's neighbours and do nothing, or answer null, once the stage is
 * gone. The result popup is pushed directly and needs no stage; its reply comes back through
 * onPopupMessage to the caller's onReply.
 */
#include "match/MatchGameScene.h"

#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"

StageMatchGameScene::StageMatchGameScene(StageManager& stage) : _stage(&stage) {}

void StageMatchGameScene::OpenMatchResult(MATCH_POPUP_KIND kind, bool continueBtn,
                                          std::function<void(int msg, int param)> onReply) {
    UIPopupBase* popup = UIPopupBase::Push(StageManager::kMatchResultPopupTag, true);
    if (!popup) {
        IMatchGameScene::OpenMatchResult(kind, continueBtn, std::move(onReply));
        return;
    }
    popup->isKeyBackUsed = false;
    // A popup that does not implement the form still opens and still replies; it is just not
    // filled in.
    if (auto* form = dynamic_cast<IMatchResultForm*>(popup)) form->OpenResult(kind, continueBtn);
    popup->onPopupMessage = [onReply = std::move(onReply)](UIPopupBase* p) {
        // Copied before the Pop, because the popup may not be usable afterwards. onReply runs
        // last, so it can open another popup with this one already popped.
        const UIPopupBase::PopupParameter reply = p->popupParam;
        UIPopupBase::Pop(p);
        if (onReply) onReply(static_cast<int>(reply.msg), reply.param);
    };
}

engine::Transform* StageMatchGameScene::CheckMatchCenter() {
    StageManager* stage = _stage.Get();
    return stage ? stage->Neighbours().overlay->CheckMatchCenter() : nullptr;
}

void StageMatchGameScene::SwitchMatchItemIcon(bool on) {
    if (StageManager* stage = _stage.Get()) stage->Neighbours().bottomBar->SwitchMatchItemIcon(on);
}

void StageMatchGameScene::MenuPurchaseProcConfigBtnSwitch(bool on) {
    if (StageManager* stage = _stage.Get()) stage->Neighbours().topBar->ShowScreenshotBtn(on);
}

void StageMatchGameScene::GameEndSwitchUI() {
    if (StageManager* stage = _stage.Get()) stage->Neighbours().bottomBar->GameEndSwitchUI();
}

void StageMatchGameScene::RefreshRibbon(bool animate) {
    if (StageManager* stage = _stage.Get()) stage->Neighbours().tower->RefreshRibbon(animate);
}

void StageMatchGameScene::SetMatchHint() {
    if (StageManager* stage = _stage.Get()) stage->Neighbours().bottomBar->SetMatchHint();
}

void StageMatchGameScene::MatchHintIconAlpha(bool on) {
    if (StageManager* stage = _stage.Get()) stage->Neighbours().bottomBar->MatchHintIconAlpha(on);
}
