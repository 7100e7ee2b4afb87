#pragma once
#include "cards/CardEngineSeams.h"
#include "engine/objects/Ref.h"

class StageManager;

// The form a mini-game popup shows (UIPopupMatchresult::OpenResult): the popup's class lives with the tower, so the
// match side fills the popup it pushed through this.
class IMatchResultForm {
public:
    virtual ~IMatchResultForm() = default;
    virtual void OpenResult(MATCH_POPUP_KIND kind, bool continueBtn) = 0;
};

// The mini game's scene as the match controller offers it: the bars through the controller's neighbours and the
// result popup "ui_popup_matchresult" when its template is there. Without the template the player closes the
// result at once, as the card engine's default does.
class StageMatchGameScene : public IMatchGameScene {
public:
    explicit StageMatchGameScene(StageManager& stage);
    void OpenMatchResult(MATCH_POPUP_KIND kind, bool continueBtn,
                         std::function<void(int msg, int param)> onReply) override;
    void SwitchMatchItemIcon(bool on) override;
    void MenuPurchaseProcConfigBtnSwitch(bool on) override;
    engine::Transform* CheckMatchCenter() override;
    void GameEndSwitchUI() override;
    void RefreshRibbon(bool animate) override;
    void SetMatchHint() override;
    void MatchHintIconAlpha(bool on) override;

private:
    engine::Ref<StageManager> _stage;
};
