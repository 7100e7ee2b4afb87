#include "match/MatchEffectTargets.h"

#include "cards/effects/CardEffectTargets.h"
#include "engine/Ref.h"
#include "match/StageManager.h"

namespace {

// Forwards while the controller lives; afterwards (and for whatever a neighbour does not have) the table's own
// default answers.
class MatchEffectTargets final : public ICardEffectTargets {
public:
    explicit MatchEffectTargets(StageManager& stage) : _stage(&stage) {}

    engine::Transform* TopPanel() const override {
        engine::Transform* panel = Bar() ? Bar()->TopPanel() : nullptr;
        return panel ? panel : ICardEffectTargets::TopPanel();
    }
    engine::Transform* UiRoot() const override {
        StageManager* s = _stage.Get();
        engine::Transform* root = s ? s->Neighbours().overlay->UiRootTr() : nullptr;
        return root ? root : ICardEffectTargets::UiRoot();
    }
    engine::Transform* CoinIcon() const override { return Bar() ? Bar()->CoinIconPos() : nullptr; }
    engine::Transform* ComboCounter() const override { return Bar() ? Bar()->ComboStartPos() : nullptr; }
    engine::Transform* BlueStarCounter() const override { return Bar() ? Bar()->BlueStarPos() : nullptr; }
    void PlayCoinAni(bool playSound) override {
        if (IMatchTopBar* bar = Bar()) bar->PlayCoinAni(playSound);
    }
    void PlayComboAni() override {
        if (IMatchTopBar* bar = Bar()) bar->PlayComboAni();
    }
    void PlayBlueStarAni(bool playSound) override {
        if (IMatchTopBar* bar = Bar()) bar->PlayBlueStarAni(playSound);
    }
    void CheckCardNoti() override {
        if (StageManager* s = _stage.Get()) s->Neighbours().bottomBar->CheckCardNoti();
    }
    void CheckMissionNoti() override {
        if (StageManager* s = _stage.Get()) s->Neighbours().bottomBar->CheckMissionNoti();
    }
    bool IsAdsBalloonComplete() const override {
        StageManager* s = _stage.Get();
        return s && s->Neighbours().adsBalloon->IsAdsBalloonComplete();
    }

private:
    IMatchTopBar* Bar() const {
        StageManager* s = _stage.Get();
        return s ? s->Neighbours().topBar.get() : nullptr;
    }
    engine::Ref<StageManager> _stage;
};

}  // namespace

void RegisterMatchEffectTargets(StageManager& stage) {
    CardEffects::SetTargets(std::make_shared<MatchEffectTargets>(stage));
}
