// The card's undo flights and the scripted moves of the magic item.
#include <algorithm>
#include <functional>

#include "cards/CCard.h"
#include "cards/CCardAnimationEnd.h"
#include "cards/klondike/KlondikeTypes.h"
#include "cards/manager/CardManager.h"
#include "engine/motion/Spring.h"
#include "engine/motion/Tween.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "framework/sound/SoundManager.h"

namespace {

void PlayUndoSound(UNDO_KIND kind) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    if (kind == UNDO_KIND::RESULT) {
        sound->PlayEFT(sound->GetNoteClip(), 0.7f);
    } else if (kind != UNDO_KIND::BASETOAPPEAR) {
        sound->PlayEFT(SoundClip::CARD_MOVE, 1);
    }
}

// A tween's end that hands the card to onComplete, unless the card has gone in the meantime.
std::function<void()> TellCard(CCard* card, std::function<void(CCard*)> onComplete) {
    return [self = engine::Ref<CCard>(card), onComplete = std::move(onComplete)] {
        if (CCard* c = self.Get(); c && onComplete) onComplete(c);
    };
}

}  // namespace

void CCard::UndoCard(UNDO_KIND kind, const klondike::MoveRecord& info, engine::Vector3 end, int landDepth,
                     engine::TaskHandle waitFor) {
    const bool magic = info.kind == klondike::MoveKind::Magic;
    Flight f;
    f.end = end;
    f.landDepth = landDepth;
    f.speed = _speed;
    f.spring = _spring;
    f.onEnd = card_reports::UndoEnd;
    _prePosition = end;
    _preDepth = landDepth;
    switch (kind) {
        case UNDO_KIND::APPEARTOBASE:
            // Face down at once, then under the waste from half way.
            SetActiveCard(false);
            f.flyDepth = 300;
            f.halfDepth = landDepth;
            break;
        case UNDO_KIND::BASETOAPPEAR:
            f.flyDepth = landDepth + CARD_UP_DEPTH;
            f.halfDepth = landDepth;
            break;
        case UNDO_KIND::TOP:
        case UNDO_KIND::RESULT:
        case UNDO_KIND::BOTTOM:
        case UNDO_KIND::CARD:
            if ((kind == UNDO_KIND::TOP && !magic) || kind == UNDO_KIND::RESULT) SetIsComboCard(false);
            f.flyDepth = CARD_UP_DEPTH;
            f.waitFor = kind == UNDO_KIND::CARD ? waitFor : engine::TaskHandle{};
            // A card the magic item had turned up goes face down again on its way back.
            if (magic && !info.wasFaceUp && _status == CARD_STATUS::BACK) f.flip = -1;
            break;
        default:
            return;
    }
    InitRotation();
    PlayUndoSound(kind);
    StartFlight(std::move(f));
}

// ---- Scripted moves ----

void CCard::MoveCard(std::function<void(CCard*)> onComplete, engine::Vector3 end) {
    Flight f;
    f.end = end;
    f.landDepth = _depth;
    f.speed = _speed;
    f.spring = _spring;
    f.onEnd = [this, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(this);
    };
    StartFlight(std::move(f));
}

void CCard::MoveCardUndo(std::function<void(CCard*)> onComplete, engine::Vector3 localPos) {
    const engine::Vector3 s = transform().localPosition();
    MoveCard(std::move(onComplete), {s.x, localPos.y, localPos.z});
}

void CCard::ScaleUp(float duration, bool restoreScale) {
    engine::Tween up =
        engine::Tweens::Scale(transform(), engine::Vector3{1.08f, 1.08f, 1}, 0.02f).SetEase(engine::Ease::InQuart);
    if (!restoreScale) return;
    engine::Ref<CCard> self(this);
    StartTask([](engine::Ref<CCard> card, engine::Tween tween, float seconds) -> engine::FrameTask {
        co_await engine::WaitSeconds{seconds * 0.3f};
        if (tween.IsPlaying()) tween.Kill();
        if (CCard* c = card.Get())
            engine::Tweens::Scale(c->transform(), _localScale, seconds * 0.4f).SetEase(engine::Ease::InOutQuad);
    }(self, up, duration));
}

void CCard::ScaleRestore() {
    engine::Tweens::Scale(transform(), _localScale, 0.1f).SetEase(engine::Ease::InOutQuad);
}

void CCard::TransLocalMove(engine::Vector3 move, float duration, std::function<void(CCard*)> onComplete, bool isScale,
                           bool /*isTrail*/) {
    engine::Tweens::LocalMove(transform(), move, duration)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(TellCard(this, std::move(onComplete)));
    if (isScale) {
        ScaleUp(duration, true);
    } else {
        ScaleRestore();
    }
}

void CCard::TransMove(engine::Vector3 move, float duration, std::function<void(CCard*)> onComplete, bool isScale,
                      bool /*isTrail*/) {
    engine::Tweens::Move(transform(), move, duration)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(TellCard(this, std::move(onComplete)));
    if (isScale) ScaleUp(duration, true);
}

void CCard::SetCardFrontTween(CARD_STATUS is_front, float /*duration*/, float /*delay*/,
                              std::function<void()> onComplete) {
    StartTask(FrontTweenProc(is_front, std::move(onComplete)));
}

engine::FrameTask CCard::FrontTweenProc(CARD_STATUS is_front, std::function<void()> onComplete) {
    if (is_front == CARD_STATUS::FRONT) {
        _status = CARD_STATUS::FRONT;
        Flip(true);
    }
    float progress = 0;
    while (progress < 1) {
        co_await engine::NextFrame{};
        progress += engine::Time::smoothDeltaTime() * _startSpeed;
    }
    _status = is_front;
    if (onComplete) onComplete();
}
