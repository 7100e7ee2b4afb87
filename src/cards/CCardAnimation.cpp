// The card's flights and flips: the deal, the flip of a freed card, the draws, the recycle, the waste shifts, the
// automatic moves and the combo wait.
#include <algorithm>
#include <cmath>

#include "cards/CCard.h"
#include "cards/CCardAnimationEnd.h"
#include "cards/effects/CComboCard.h"
#include "cards/effects/RewardFlyers.h"
#include "cards/manager/CardManager.h"
#include "engine/motion/Spring.h"
#include "engine/objects/Transform.h"
#include "engine/timing/FrameTask.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "framework/core/ObjectPool.h"
#include "framework/sound/SoundManager.h"

namespace {

constexpr float kFlipAngle = 85;
// The combo timer's time when no timer object is at hand.
constexpr float kComboSeconds = 10;

void PlaySound(SoundClip clip, float volume) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEFT(clip, volume);
}

void PlayNote(float volume) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEFT(sound->GetNoteClip(), volume);
}

// Puts the back over or under the face by depth alone. AutoComplete gives the face parts depths
// from +1 to +4, so for a card at depth 100 a back at 105 covers them and a back at 100 lies
// beneath them.
void SetBackDepth(CCard& card, bool over) {
    if (card._backSpr) card._backSpr->SetDepth(over ? card._depth + 5 : card._depth);
}

// The inner card flat again, whatever stopped the flip.
struct FlatOnExit {
    engine::Ref<CCard> card;
    ~FlatOnExit() {
        if (CCard* c = card.Get(); c && c->_cardTr) c->_cardTr->SetLocalEulerAngles(CCard::_forwardRot);
    }
};

}  // namespace

// ---- The flight and the flip ----

engine::TaskHandle CCard::StartFlight(Flight flight) {
    // A card takes one flight at a time: the one still running lands and reports first.
    _flightProc.Stop();
    _flightProc = StartTask(FlightProc(std::move(flight)));
    return _flightProc;
}

// The flight is held by value in the coroutine's frame, so the callbacks and the end position
// outlive the caller. The stages are the waits, the spring movement, the landing, the closing
// pause and the report.
engine::FrameTask CCard::FlightProc(Flight f) {
    // Declared first, so that it is sent last: the landing below comes before the report.
    AnimationEnd report(*this, std::move(f.onEnd));
    // This lives in the same frame as the flight and the report it points to, and is destroyed
    // before both, so its pointers stay valid to the end.
    struct Landing {
        CCard* card;
        Flight* f;
        AnimationEnd* report;
        bool done = false;
        void Land() {
            if (done) return;
            done = true;
            // When the report is no longer owed, the landing leaves position, depth and onLanded
            // alone, so an old flight can't disturb a card that has been placed anew.
            if (!report->Owed()) return;
            card->transform().SetLocalPosition(f->end);
            card->SetDepth(f->landDepth, f->depthChain);
            if (f->onLanded) f->onLanded();
        }
        // A flight cut short still puts the card at its resting place. After a normal landing the
        // done flag makes this second call do nothing.
        ~Landing() { Land(); }
    } landing{this, &f, &report};

    for (int i = 0; i < f.delayFrames; ++i) co_await engine::NextFrame{};
    if (f.waitFor.IsRunning()) co_await engine::WaitWhile{[w = f.waitFor] { return w.IsRunning(); }};
    // Read only after the waits, so the spring starts from where the card lies when it really
    // leaves.
    const engine::Vector3 start = transform().localPosition();
    _start = start;
    _end = f.end;
    if (f.flyDepth >= 0) SetDepth(f.flyDepth, f.depthChain);
    // The flip runs as a task of its own and the flight doesn't wait for it. With half_duration at
    // 0.05 it takes about 0.1 s, while a flight at speed 8 takes about 1/8 = 0.125 s.
    if (f.flip != 0) Flip(f.flip > 0);
    float progress = 0;
    bool half = false;
    while (progress < 1) {
        const float dt = f.smoothTime ? engine::Time::smoothDeltaTime() : engine::Time::deltaTime();
        if (f.smoothTime) _smoothDeltaTime = dt;
        progress += dt * f.speed;
        transform().SetLocalPosition(engine::SpringStep(start, f.end, f.spring, std::min(progress, 1.0f)));
        // Tested after the step, so a long frame can't skip it: at speed 4 a frame of 0.2 s takes
        // progress from 0 to 0.8, and the half-way depth is still set.
        if (!half && progress >= 0.5f && f.halfDepth >= 0) {
            half = true;
            SetDepth(f.halfDepth, f.depthChain);
        }
        // Leaves before the wait, so the landing comes in the same frame as the last step.
        if (progress >= 1) break;
        co_await engine::NextFrame{};
    }
    // Called here rather than left to the destructor, so the card already lies in place, at its
    // final depth, during the pause that follows.
    landing.Land();
    if (f.endDelay > 0) co_await engine::WaitSeconds{f.endDelay};
    for (int i = 0; i < f.endFrames; ++i) co_await engine::NextFrame{};
    report.Send();
}

engine::TaskHandle CCard::Flip(bool toFront) {
    _flipProc.Stop();
    _flipProc = StartTask(FlipProc(toFront));
    return _flipProc;
}

// The direction only picks the side shown first. The side shown after the turning point comes from
// _status, so a caller has to set the status before the first half is over.
engine::FrameTask CCard::FlipProc(bool toFront) {
    FlatOnExit flat{this};
    // The side the card turns away from shows until the turning point.
    SetBackDepth(*this, toFront);
    if (_cardTr) _cardTr->SetLocalEulerAngles(_forwardRot);
    // The lower bound keeps the division by half below valid when half_duration is zero.
    const float half = std::max(half_duration, 0.001f);
    // The first leg turns from 0 to 85 degrees and the second back from 85 to 0; half way through
    // either leg the angle is 42.5. The card never passes 90 degrees, so the change of side is
    // made by depth and not by the rotation.
    for (int leg = 0; leg < 2; ++leg) {
        float t = 0;
        while (t < half) {
            co_await engine::NextFrame{};
            t += engine::Time::deltaTime();
            const float f = std::min(t / half, 1.0f);
            if (_cardTr) _cardTr->SetLocalEulerAngles({0, kFlipAngle * (leg == 0 ? f : 1 - f), 0});
        }
        // The turning point: the back goes over the face or under it, as the card's status now says.
        if (leg == 0) SetBackDepth(*this, _status != CARD_STATUS::FRONT);
    }
}

// ---- The deal ----

engine::TaskHandle CCard::CardFirstEvent(engine::Vector3 end, int landDepth) {
    Flight f;
    f.end = end;
    f.landDepth = landDepth;
    f.speed = _startSpeed;
    f.spring = _startSpring;
    f.onLanded = [this] {
        InitRotation();
        PlaySound(SoundClip::CARD_MOVE, 1);
    };
    f.onEnd = card_reports::FirstEvent;
    // Only this card takes the flying and landing depths; cards lying on it keep their own.
    f.depthChain = false;
    f.delayFrames = 1;
    f.flip = _status == CARD_STATUS::FRONT ? 1 : 0;
    // Drawn face down over everything for the frame before it leaves.
    FirstEventSetDepth(CARD_UP_DEPTH);
    return StartFlight(std::move(f));
}

// ---- Flips ----

void CCard::RotateForward() {
    // Stopped first, so that a wait still running gives _isActiveCard back before the new one
    // reads it. Otherwise the new one would remember the temporary false.
    _rotateProc.Stop();
    _rotateProc = StartTask(RotateForwardProc());
}

engine::FrameTask CCard::RotateForwardProc() {
    // Set before the flip starts, because FlipProc reads the status at its turning point to put
    // the back under the face.
    _status = CARD_STATUS::FRONT;
    const bool movable = _isActiveCard;
    _isActiveCard = false;
    // Gives back the earlier value however the task ends. A card that was not active before the
    // turn stays inactive after it.
    struct Movable {
        CCard* card;
        bool value;
        ~Movable() { card->_isActiveCard = value; }
    } restore{this, movable};
    Flip(true);
    // This wait is timed apart from the flip: at _rotSpeed 15 it lasts about 0.067 s, less than
    // the flip's 0.1 s, so the card can become movable shortly before it lies flat.
    float progress = 0;
    while (progress < 1) {
        co_await engine::NextFrame{};
        progress += engine::Time::smoothDeltaTime() * _rotSpeed;
    }
    // The table scored the turn when the move was applied; the card becomes movable now.
}

// Turns the card up at once, without a flip, and makes it active whatever it was before, unlike
// RotateForward.
void CCard::AutoCompleteRotateForward() {
    _status = CARD_STATUS::FRONT;
    SetBackDepth(*this, false);
    InitRotation();
    if (_cardTr) _cardTr->SetLocalEulerAngles(_forwardRot);
    _isActiveCard = true;
}

// ---- Stock and waste ----

void CCard::CardAppearProc(bool isComplete, engine::Vector3 end, int landDepth) {
    if (CardManager* cards = CardManager::Instance()) cards->_canAppearCard = false;
    _isActiveCard = true;
    // The speed is stored on the card, so its later flights that read _speed keep this pace too:
    // about 0.1 s instead of 0.25 s at the default 4.
    if (isComplete) _speed = 10;
    _prePosition = end;
    _preDepth = landDepth;
    PlaySound(SoundClip::CARD_MOVE, 1);
    Flight f;
    f.end = end;
    f.landDepth = landDepth;
    f.speed = _speed;
    f.spring = _spring;
    f.flyDepth = 300;
    f.halfDepth = landDepth;
    f.onEnd = [] {
        if (CardManager* cards = CardManager::Instance()) {
            cards->_canAppearCard = true;
            cards->OnMoveAnimationEnd();
        }
    };
    StartFlight(std::move(f));
}

void CCard::CardAppearThree(engine::Vector3 end, int landDepth, bool isTop, float speed) {
    _isActiveCard = isTop;
    _prePosition = end;
    _preDepth = landDepth;
    PlaySound(SoundClip::CARD_MOVE, 1);
    Flight f;
    f.end = end;
    f.landDepth = landDepth;
    f.speed = _speed * speed;
    f.spring = _spring;
    // Adding the landing depth keeps the drawn cards in order while they fly: cards landing at 3
    // and 4 fly at 503 and 504.
    f.flyDepth = landDepth + CARD_UP_DEPTH;
    f.halfDepth = landDepth;
    f.onEnd = [isTop] {
        CardManager* cards = CardManager::Instance();
        if (!cards) return;
        // Each card of the draw counts itself off, but only the top one reports the end of the
        // move. The test keeps the counter from going below zero.
        if (cards->_appearThreeCardCount > 0) --cards->_appearThreeCardCount;
        if (isTop) cards->OnMoveAnimationEnd();
    };
    StartFlight(std::move(f));
}

void CCard::ResetCardAppear(int depth, bool isComplete, bool isLast, engine::Vector3 end) {
    auto onEnd = [isLast] {
        if (isLast) card_reports::MoveEnd();
    };
    _status = CARD_STATUS::BACK;
    if (!gameObject().activeInHierarchy()) {
        InitRotation();
        transform().SetLocalPosition(end);
        SetDepth(depth, true);
        // No flight runs for a switched-off card, so the report is made here; without it a recycle
        // whose last card is switched off would not be reported as ended.
        onEnd();
        return;
    }
    if (isComplete) _speed = 10;
    Flight f;
    f.end = end;
    f.landDepth = depth;
    f.speed = _speed;
    f.spring = _spring;
    f.flip = -1;
    f.onLanded = [this] { InitRotation(); };
    f.onEnd = onEnd;
    StartFlight(std::move(f));
}

void CCard::MoveToAppearPoses(engine::Vector3 position, int /*index*/, std::function<void()> onComplete) {
    CardManager* cards = CardManager::Instance();
    // Each shift adds one here and takes one off in its report. If the card is sent on while still
    // shifting, the count goes from 1 to 2, and StartFlight ends the old flight, which brings it
    // back to 1.
    if (cards) ++cards->_isCardPushPullCount;
    _status = CARD_STATUS::FRONT;
    InitRotation();
    _prePosition = position;
    Flight f;
    f.end = position;
    f.landDepth = _depth;
    f.speed = _speed;
    f.spring = _spring;
    // One frame after the landing the shift counts as ended.
    f.endFrames = 1;
    f.onEnd = [onComplete = std::move(onComplete)] {
        if (CardManager* c = CardManager::Instance(); c && c->_isCardPushPullCount > 0) --c->_isCardPushPullCount;
        if (onComplete) onComplete();
    };
    StartFlight(std::move(f));
}

// ---- Automatic moves ----

namespace {

// Besides filling in the flight, this changes the card's speed and clears _canAutoCheckClick at
// once, before the flight starts.
CCard::Flight AutoFlight(CCard& card, engine::Vector3 end, int landDepth, bool isComplete, bool delay) {
    if (isComplete) card._speed = 10;
    CCard::Flight f;
    f.end = end;
    f.landDepth = landDepth;
    f.speed = card._speed;
    f.spring = card._spring;
    f.smoothTime = false;
    f.flyDepth = CCard::CARD_UP_DEPTH;
    f.endDelay = delay && !isComplete ? card._moveEndDelay : 0;
    if (CardManager* cards = CardManager::Instance()) cards->_canAutoCheckClick = false;
    return f;
}

}  // namespace

void CCard::FlyAutoMove(engine::Vector3 end, int landDepth, bool isComplete, bool wasComboTarget) {
    Flight f = AutoFlight(*this, end, landDepth, isComplete, true);
    // The combo state is passed in from the moment of leaving because GetComboProc may clear
    // _isComboCard during the flight. Reading it here could take a card that has just completed a
    // combo for an ordinary one.
    f.onEnd = [this, isComplete, wasComboTarget] {
        NullTempCard(isComplete, true);
        if (!wasComboTarget) CheckComboCard();
        card_reports::MoveEnd();
    };
    StartFlight(std::move(f));
}

void CCard::MoveToResult(engine::Vector3 end, int landDepth, bool isComplete) {
    PlayNote(0.7f);
    // Ends the loop in GetComboProc as a success if a wait is running.
    _isComboComplete = true;
    FlyAutoMove(end, landDepth, isComplete, _isComboCard);
}

void CCard::MoveToCard(engine::Vector3 end, int landDepth, bool isComplete, bool ontoFoundation) {
    if (ontoFoundation) {
        PlayNote(0.7f);
        _isComboComplete = true;
    } else {
        PlaySound(SoundClip::CARD_MOVE, 1);
    }
    // During auto-complete every card lands square on the one below.
    FlyAutoMove(isComplete ? _forwardRot : end, landDepth, isComplete, _isComboCard);
}

void CCard::MoveToBottom(engine::Vector3 end, bool isComplete) {
    // A King moved by itself lies at depth 1 (a hand drop puts it at 100).
    FlyAutoMove(end, _DEFAULTDEPTH, isComplete, false);
}

void CCard::AutoComplete(engine::Vector3 end, int depth) {
    if (CardManager* cards = CardManager::Instance()) transform().SetParent(&cards->transform(), true);
    _depth = depth;
    if (_frontSpr) _frontSpr->SetDepth(depth + 1);
    if (_cardSpr) _cardSpr->SetDepth(depth + 3);
    if (_numberSpr) _numberSpr->SetDepth(depth + 4);
    if (_numberSpr2) _numberSpr2->SetDepth(depth + 4);
    _flightProc.Stop();
    // The lambda captures nothing and takes the card and target as parameters, since the closure
    // is gone after this statement while the coroutine runs on. It moves in world space and,
    // unlike FlightProc, neither lands the card when stopped nor sends a report.
    _flightProc = StartTask([](CCard* self, engine::Vector3 to) -> engine::FrameTask {
        const engine::Vector3 from = self->transform().position();
        float progress = 0;
        while (progress < 1) {
            progress += engine::Time::smoothDeltaTime() * self->_speed;
            self->transform().SetPosition(engine::SpringStep(from, to, self->_spring, std::min(progress, 1.0f)));
            if (progress >= 1) break;
            co_await engine::NextFrame{};
        }
        self->transform().SetPosition(to);
    }(this, end));
}

// ---- Combo target ----

void CCard::SetIsComboCard(bool value) {
    _isComboCard = value;
    if (!value) {
        _rotBack2FrontCheck = _isMoveResultCheck = _isUptoAnotherCardCheck = false;
        _rotBack2FrontTransform = isMoveResultTransform = isUptoAnotherCardTransform = nullptr;
        _getComboProc.Stop();
        _isComboComplete = false;
        OffComboTimer();
    }
    if (CardManager* cards = CardManager::Instance()) cards->ReleaseComboEndCard(_index);
}

void CCard::OffComboTimer() {
    // The reference is cleared afterwards, so a second call finds no timer. GetComboProc relies on
    // this, as it calls here itself and again through TimerBack.
    if (CObject* timer = _comboCard.Get()) timer->ObjectOff();
    _comboCard = nullptr;
}

void CCard::StartComboWaitProc() {
    // A wait already running is kept, so asking again doesn't give the player more time.
    if (!_getComboProc.IsRunning()) _getComboProc = StartTask(GetComboProc());
}

engine::FrameTask CCard::GetComboProc() {
    co_await engine::NextFrame{};
    co_await engine::WaitWhile{[] {
        const CardManager* cards = CardManager::Instance();
        return cards && cards->_isCardProcessing;
    }};
    // Cleared only after the current processing has ended, because an automatic move to a
    // foundation sets the flag even when no wait runs. Left set, it would count as an instant
    // success.
    _isComboComplete = false;
    OffComboTimer();
    // However the wait ends (the card switched off or destroyed with its table), its timer goes back.
    struct TimerBack {
        engine::Ref<CCard> card;
        ~TimerBack() {
            if (CCard* c = card.Get()) c->OffComboTimer();
        }
    } timerBack{engine::Ref<CCard>(this)};
    CComboCard* timer = nullptr;
    if (ObjectPool* pool = ObjectPool::Instance()) timer = pool->GetObject<CComboCard>(POOL_NAME::COMBOCARD);
    if (timer) {
        timer->InitComboCard(this);
        _comboCard = timer;
    }
    // Without a timer object the card keeps the time itself.
    float left = kComboSeconds;
    while (!_isComboComplete) {
        // Looked up anew each frame. If the timer object goes away, the card falls back on its own
        // countdown, which has been running all along.
        const auto* running = dynamic_cast<const CComboCard*>(_comboCard.Get());
        const bool outOfTime = running ? !running->IsExistComboTime() : left <= 0;
        if (outOfTime) {
            // Ran out: the mark goes (the task ends by itself rather than being stopped from inside).
            _isComboCard = false;
            _rotBack2FrontCheck = _isMoveResultCheck = _isUptoAnotherCardCheck = false;
            OffComboTimer();
            if (CardManager* cards = CardManager::Instance()) cards->ReleaseComboEndCard(_index);
            co_return;
        }
        co_await engine::NextFrame{};
        left -= engine::Time::deltaTime();
    }
    OffComboTimer();
    if (ObjectPool* pool = ObjectPool::Instance()) {
        if (auto* star = pool->GetObject<FlyingStar>(POOL_NAME::FLYINGSTAR)) {
            _comboStar = star;
            star->SetPosition(&transform());
        }
    }
    PlaySound(SoundClip::COMBO_SUCCESS, 1);
    if (CardManager* cards = CardManager::Instance()) {
        cards->AddComboScore();
        cards->ReleaseComboEndCard(_index);
        // This count rises at once, while GameComboCountUp below waits for the star to stop moving
        // or disappear.
        cards->Match().SetComboCountUp();
        // The match was stored when the table was finished: the stored result counts this star too.
        if (cards->_gameClear) GameSaveData::AddComboStar();
    }
    // The card counts the star once it has reached the counter.
    while (const auto* star = dynamic_cast<const FlyingStar*>(_comboStar.Get())) {
        if (!star->_isMove) break;
        co_await engine::NextFrame{};
    }
    _comboStar = nullptr;
    if (CardManager* cards = CardManager::Instance()) cards->Match().GameComboCountUp();
    // The mark stays until the star is done, so an automatic move begun meanwhile still leaves as
    // a combo target and skips CheckComboCard.
    _isComboCard = false;
    _isComboComplete = false;
}
