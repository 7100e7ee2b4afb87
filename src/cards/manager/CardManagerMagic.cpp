// The end of the magic item's move, and the table's no-more-hint label.
#include "cards/manager/CardManager.h"
#include "data/tables/DataManager.h"
#include "engine/objects/GameObject.h"
#include "engine/timing/Time.h"
#include "engine/ui/text/UILabel.h"

namespace {

constexpr float kNoMoreHold = 1;
constexpr float kNoMoreFade = 1;

}  // namespace

void CardManager::MagicComplete() {
    // Once per magic move: a table laid anew since has cleared the flag itself.
    if (!_isMagicProc) return;
    _isMagicProc = false;
    _canCardClick = true;
    if (!_gameClear && AutoCompleteCheck()) OfferAutoComplete();
    OnMoveAnimationEnd();
}

void CardManager::ShowNoMoreHint(bool isHint) {
    StopNoMoreHint();
    if (!_noMoreLabel) return;
    if (DataManager* data = DataManager::Instance())
        _noMoreLabel->SetText(data->GetGameText(isHint ? "nomorehint" : "nomoreshuffle"));
    if (!gameObject().activeInHierarchy()) return;
    _noMoreHintProc = StartTask(NoMoreHintProc());
}

// Unscaled time: the notice runs out while the game's clock stands.
engine::FrameTask CardManager::NoMoreHintProc() {
    engine::UILabel* label = _noMoreLabel;
    // Whatever ends the notice (its time, a pause, the table switched off) takes it off the table.
    struct Hide {
        engine::Ref<engine::UILabel> label;
        ~Hide() {
            if (engine::UILabel* l = label.Get()) l->gameObject().SetActive(false);
        }
    } hide{engine::Ref<engine::UILabel>(label)};
    label->SetAlpha(1);
    label->gameObject().SetActive(true);
    for (float t = 0; t < kNoMoreHold; t += engine::Time::unscaledDeltaTime()) co_await engine::NextFrame{};
    for (float t = 0; t < kNoMoreFade; t += engine::Time::unscaledDeltaTime()) {
        label->SetAlpha(1 - t / kNoMoreFade);
        co_await engine::NextFrame{};
    }
}

void CardManager::StopNoMoreHint() {
    _noMoreHintProc.Stop();
    if (_noMoreLabel) _noMoreLabel->gameObject().SetActive(false);
}
