// The scripted moves with which the magic item flies its card: the slides of the cards it leaves behind, the
// position and scale tweens, the front tween and the flight over the dimmed table.
#include <algorithm>
#include <functional>

#include "cards/CCard.h"
#include "cards/CardBasePos.h"
#include "cards/manager/CardManager.h"
#include "engine/motion/Animation.h"
#include "engine/motion/Tween.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Random.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"

namespace {

// A tween's end that hands the card to onComplete, unless the card has gone in the meantime.
std::function<void()> TellCard(CCard* card, std::function<void(CCard*)> onComplete) {
    return [self = engine::Ref<CCard>(card), onComplete = std::move(onComplete)] {
        if (CCard* c = self.Get(); c && onComplete) onComplete(c);
    };
}

// Where the flight ends: a little below the screen's centre, in the interface camera's world units.
constexpr engine::Vector3 kFlightEnd{0, -0.1f, 0};
// Only the starting speed, in progress per second. It grows by 1 each second, so at steady frames
// the flight takes about 0.56 seconds: 1.5 × 0.56 + 0.56² / 2 is about 1.
constexpr float kFlightSpeed = 1.5f;
constexpr float kDimAlpha = 0.6f;
constexpr float kDimIn = 0.5f;
constexpr float kDimOut = 0.2f;
constexpr float kPopHold = 0.5f;

// The running fade is killed first, so a fade out that begins during the fade in does not fight it
// over the alpha. A missing or dying dim sprite is skipped.
void FadeDim(CardManager* cards, float alpha, float seconds) {
    engine::UISprite* dim = cards ? cards->_magicBg : nullptr;
    if (!dim || dim->gameObject().IsDestroyPending()) return;
    engine::Tweens::KillTweensOf(dim);
    engine::Tweens::Fade(dim, alpha, seconds);
}

}  // namespace

// Works out the resting place in the parent's local space: a fixed offset on a parent card, chosen
// by its pile and by which side it shows, or the base slot's place. With neither, the card ends
// where it already is.
void CCard::MoveCard(std::function<void(CCard*)> onComplete) {
    engine::Vector3 end = transform().localPosition();
    if (_parentCard) {
        end = _parentCard->_position == CARD_POSITION::RESULT ? _forwardRot
              : _parentCard->_status == CARD_STATUS::FRONT    ? _childPosition
                                                              : _childBackPosition;
    } else if (_cardBasePos && transform().parent()) {
        // The slot gives a world position, whereas the flight's end is local, so it must be
        // converted.
        end = transform().parent()->InverseTransformPoint(_cardBasePos->transform().position());
    }
    Flight f;
    f.end = end;
    f.landDepth = _depth;
    f.speed = _speed;
    f.spring = _spring;
    f.onEnd = TellCard(this, std::move(onComplete));
    StartFlight(std::move(f));
}

// Keeps the card's present x and takes only y and z from the caller, so the card slides within its
// column.
void CCard::MoveCardUndo(std::function<void(CCard*)> onComplete, engine::Vector3 localPos) {
    const engine::Vector3 s = transform().localPosition();
    Flight f;
    f.end = {s.x, localPos.y, localPos.z};
    f.landDepth = _depth;
    f.speed = _speed;
    f.spring = _spring;
    f.onEnd = TellCard(this, std::move(onComplete));
    StartFlight(std::move(f));
}

// Swells the card in 0.02 seconds. With restoreScale it waits for 0.3 of the duration and shrinks
// back over the next 0.4: for 1 second, the shrinking runs from 0.3 to 0.7.
void CCard::ScaleUp(float duration, bool restoreScale) {
    engine::Tween up =
        engine::Tweens::Scale(transform(), engine::Vector3{1.08f, 1.08f, 1}, 0.02f).SetEase(engine::Ease::InQuart);
    if (!restoreScale) return;
    engine::Ref<CCard> self(this);
    // The values are passed as parameters, not captured: the lambda object is gone after this
    // statement, while the coroutine keeps its own copies of parameters.
    StartTask([](engine::Ref<CCard> card, engine::Tween tween, float seconds) -> engine::FrameTask {
        co_await engine::WaitSeconds{seconds * 0.3f};
        // Matters for short moves: a duration of 0.05 waits only 0.015 seconds, less than the 0.02
        // of the swelling, and both tweens would then drive the scale.
        if (tween.IsPlaying()) tween.Kill();
        if (CCard* c = card.Get())
            engine::Tweens::Scale(c->transform(), _localScale, seconds * 0.4f).SetEase(engine::Ease::InOutQuad);
    }(self, up, duration));
}

void CCard::ScaleRestore() {
    engine::Tweens::Scale(transform(), _localScale, 0.1f).SetEase(engine::Ease::InOutQuad);
}

// Without isScale the card is still eased back to its normal scale, so a swelling left by an
// earlier move does not stay.
engine::Tween CCard::TransLocalMoveBase(engine::Vector3 move, float duration, std::function<void(CCard*)> onComplete,
                                        bool isScale) {
    engine::Tween tween = engine::Tweens::LocalMove(transform(), move, duration)
                              .SetEase(engine::Ease::OutQuad)
                              .OnComplete(TellCard(this, std::move(onComplete)));
    if (isScale) {
        ScaleUp(duration, true);
    } else {
        ScaleRestore();
    }
    return tween;
}

// The trail form only ever set the same completion again: it looks the same.
void CCard::TransLocalMove(engine::Vector3 move, float duration, std::function<void(CCard*)> onComplete, bool isScale,
                           bool /*isTrail*/) {
    TransLocalMoveBase(move, duration, std::move(onComplete), isScale);
}

// Takes a world position, unlike TransLocalMoveBase, and leaves the scale alone when isScale is
// false.
engine::Tween CCard::BaseTransMove(engine::Vector3 move, float duration, std::function<void(CCard*)> onComplete,
                                   bool isScale) {
    engine::Tween tween = engine::Tweens::Move(transform(), move, duration)
                              .SetEase(engine::Ease::OutQuad)
                              .OnComplete(TellCard(this, std::move(onComplete)));
    if (isScale) ScaleUp(duration, true);
    return tween;
}

void CCard::TransMove(engine::Vector3 move, float duration, std::function<void(CCard*)> onComplete, bool isScale,
                      bool /*isTrail*/) {
    BaseTransMove(move, duration, std::move(onComplete), isScale);
}

// An earlier flight is stopped before the new one starts, so that two never move the card
// together.
void CCard::FlyingCard(std::function<void()> onComplete) {
    _flyingCardProc.Stop();
    _flyingCardProc = StartTask(FlyingCardProc(std::move(onComplete)));
}

engine::FrameTask CCard::FlyingCardProc(std::function<void()> onComplete) {
    CardManager* cards = _cardManager;
    engine::Transform* layer = cards ? cards->_magicBgTr : nullptr;
    const engine::Vector3 start = transform().position();
    // The bend of the path: up to about 1.5 units to the side and 1 to 1.5 below the start, chosen
    // at random so that flights differ. Its z is worked out from the start, so 10 gives -3.
    const engine::Vector3 mid{start.x + 0.1f * float(engine::Random::Range(-5, 15)),
                              start.y + 0.1f * float(engine::Random::Range(-15, -10)), 0.3f * (0 - start.z)};
    // Over the dim layer for the flight; whatever ends it, the card goes back under its own parent and the table
    // brightens again.
    struct Home {
        engine::Ref<CCard> card;
        engine::Ref<engine::GameObject> parent;
        engine::Ref<CardManager> cards;
        bool away = false;
        // The away flag lets this run once only. It is called before the completion, and again by
        // the destructor, which covers a flight cut short.
        void Back() {
            if (!away) return;
            away = false;
            CCard* c = card.Get();
            if (c && parent.Get()) c->transform().SetParent(&parent.Get()->transform(), true);
            FadeDim(cards.Get(), 0, kDimOut);
            if (c && c->_cardTr) engine::Tweens::Scale(*c->_cardTr, _localScale, kDimOut);
        }
        ~Home() { Back(); }
    } home{engine::Ref<CCard>(this),
           engine::Ref<engine::GameObject>(transform().parent() ? &transform().parent()->gameObject() : nullptr),
           cards};
    // Without a dim layer the card flies under its own parent and away stays false, so Back has
    // nothing to undo.
    if (layer) {
        transform().SetParent(layer, true);
        home.away = true;
        FadeDim(cards, kDimAlpha, kDimIn);
    }

    float progress = 0;
    float speed = kFlightSpeed;
    while (progress < 1) {
        progress += engine::Time::smoothDeltaTime() * speed;
        speed += engine::Time::deltaTime();
        const float t = std::clamp(progress, 0.0f, 1.0f);
        // Blends twice: towards mid, then from there towards the end. At t = 0.5 the place is a
        // quarter start, a quarter mid and half end; at t = 1 it is exactly kFlightEnd.
        const engine::Vector3 a = start + (mid - start) * t;
        transform().SetPosition(a + (kFlightEnd - a) * t);
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    const std::string_view pop = _aniName[1];
    // If the clip cannot be played there is no wait for it, and the flight goes straight to the
    // hold.
    if (_ani && _ani->Play(pop)) co_await engine::WaitWhile{[this, pop] { return _ani->IsPlaying(pop); }};
    for (float t = 0; t < kPopHold; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
    // The card is home before the completion runs, so the callback finds it under its own parent.
    home.Back();
    if (onComplete) onComplete();
}

// Duration and delay are not used: the timing comes from _startSpeed alone.
void CCard::SetCardFrontTween(CARD_STATUS is_front, float /*duration*/, float /*delay*/,
                              std::function<void()> onComplete) {
    StartTask(FrontTweenProc(is_front, std::move(onComplete)));
}

// Only turning face up plays the flip. Turning face down just waits about 1 / _startSpeed seconds
// and then changes the status.
engine::FrameTask CCard::FrontTweenProc(CARD_STATUS is_front, std::function<void()> onComplete) {
    // The flip's turning point puts the back under the face by the status, which is the new one from here.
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
