/*
 * Builds tweens and sequences, hands them to the current runner and gives the caller a handle
 * holding only a weak pointer. Each factory fills in a state object, with its target, accessors
 * and options, and then calls Register, which sets the length and adds it to the runner. Handle
 * calls lock that pointer first and do nothing once the state is gone. The kill and query
 * functions start from the runner's top-level tweens and look inside sequences for nested ones.
 */
#include "engine/motion/Tween.h"

#include <cmath>
#include <vector>

#include "engine/motion/TweenTimeline.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

namespace engine {
namespace detail {

namespace {
// Without a runner the state is dropped on return and the caller gets an empty handle. The
// duration is cleaned and stored before Add, so the runner receives a state with its length set.
std::weak_ptr<TweenState> Register(std::shared_ptr<TweenState> t, float duration) {
    auto runner = Runner::Current(true);
    if (!runner) return {};
    t->duration = SafeSeconds(duration);
    runner->Add(t);
    return t;
}

// Only builds the state; the caller sets further options and then registers it.
template <class T>
std::shared_ptr<ValueTween<T>> MakeValue(Object* target, std::function<T()> get, std::function<void(T)> set, T to) {
    auto t = std::make_shared<ValueTween<T>>();
    t->SetTarget(target);
    t->get = std::move(get);
    t->set = std::move(set);
    t->to = to;
    return t;
}

// Transform tweens read and write through the object's Ref, never through a kept Transform pointer.
template <class Get, class Set>
Tween TransformTween(Transform& target, Vector3 to, float duration, Axis axes, bool euler, Get get, Set set) {
    // Both lambdas keep their own copy of this Ref. Once the object is gone, reading gives a zero
    // vector and writing does nothing.
    Ref<GameObject> go(&target.gameObject());
    auto t = MakeValue<Vector3>(
        go.Get(), [go, get] { return go ? get(go->transform()) : Vector3{}; },
        [go, set](Vector3 v) {
            if (go) set(go->transform(), v);
        },
        to);
    t->axes = axes;
    t->eulerAngles = euler;
    return Tween(Register(t, duration));
}

// A match on the tween's own target kills it whole and counts 1, even for a sequence with many
// items. Otherwise a sequence is searched and only its matching tweens are killed, at any depth.
// Tweens already killed count 0, so one that a callback kills during the loop is not counted
// again.
int KillIn(TweenState& t, const Object* target, bool complete) {
    if (t.killed) return 0;
    if (t.hasTarget && t.target.Get() == target) {
        t.Kill(complete);
        return 1;
    }
    int killed = 0;
    if (auto* seq = t.AsSequence()) {
        // Completing runs callbacks; hold the nested tweens while they do.
        std::vector<std::shared_ptr<TweenState>> nested;
        for (auto& it : seq->items())
            if (it.tween) nested.push_back(it.tween);
        for (auto& n : nested) killed += KillIn(*n, target, complete);
    }
    return killed;
}

// The read-only counterpart of KillIn, with the same search order. A killed or completed sequence
// hides whatever is nested in it.
bool HasTweenOn(TweenState& t, const Object* target) {
    if (t.killed || t.completed) return false;
    if (t.hasTarget && t.target.Get() == target) return t.TargetAlive();
    if (auto* seq = t.AsSequence())
        for (auto& it : seq->items())
            if (it.tween && HasTweenOn(*it.tween, target)) return true;
    return false;
}
}  // namespace

}  // namespace detail

using detail::TweenState;

// Handles.

void TweenHandle::Kill(bool complete) {
    // The locked pointer keeps the state alive until Kill returns, even if a callback run by it
    // drops the tween elsewhere.
    if (auto s = _state.lock()) s->Kill(complete);
}

void TweenHandle::Pause() {
    // A nested tween has its time driven by its sequence, so pausing or resuming it alone is
    // ignored; pause the sequence instead.
    if (auto s = _state.lock(); s && !s->nested) s->paused = true;
}

void TweenHandle::Play() {
    if (auto s = _state.lock(); s && !s->nested) s->paused = false;
}

bool TweenHandle::IsActive() const {
    auto s = _state.lock();
    return s && !s->killed && !s->completed && s->TargetAlive();
}

bool TweenHandle::IsPlaying() const {
    return IsActive() && !_state.lock()->paused;
}

// The delay is not part of the result. A 0.5 second tween with 3 loops answers 0.5, or 1.5 with
// includeLoops.
float TweenHandle::Duration(bool includeLoops) const {
    auto s = _state.lock();
    if (!s) return 0;
    if (!includeLoops) return float(s->duration);
    return s->loops < 0 ? -1.0f : float(s->duration * s->loops);
}

void TweenHandle::DoSetEase(Ease ease) {
    if (auto s = _state.lock()) {
        s->ease = ease;
        // The last call wins: a curve set earlier must go, or it would remain beside the new ease.
        s->curve.reset();
    }
}

void TweenHandle::DoSetEase(AnimationCurve curve) {
    if (auto s = _state.lock()) s->curve = std::make_shared<const AnimationCurve>(std::move(curve));
}

void TweenHandle::DoSetDelay(float seconds) {
    // Refused once nested as well as once started, so a delay has to be set before the tween is
    // added to a sequence.
    if (auto s = _state.lock(); s && !s->started && !s->nested) s->delay = detail::SafeSeconds(seconds);
}

void TweenHandle::DoSetLoops(int loops, LoopType type) {
    if (auto s = _state.lock(); s && !s->started && !s->nested) {
        // Any negative count becomes -1, forever, and 0 becomes 1, so Duration can rely on loops
        // being -1 or at least 1 after this call.
        s->loops = loops < 0 ? -1 : std::max(loops, 1);
        s->loopType = type;
    }
}

void TweenHandle::DoSetUnscaledTime(bool unscaled) {
    if (auto s = _state.lock()) s->unscaled = unscaled;
}

void TweenHandle::DoSetRelative(bool relative) {
    // Unlike delay and loops, this may still change on a nested tween, until it starts.
    if (auto s = _state.lock(); s && !s->started) s->relative = relative;
}

// Each event holds one function; setting it again replaces the earlier one, and an empty function
// clears it.
void TweenHandle::DoOnStart(std::function<void()> fn) {
    if (auto s = _state.lock()) s->onStart = std::move(fn);
}

void TweenHandle::DoOnUpdate(std::function<void()> fn) {
    if (auto s = _state.lock()) s->onUpdate = std::move(fn);
}

void TweenHandle::DoOnLoop(std::function<void()> fn) {
    if (auto s = _state.lock()) s->onLoop = std::move(fn);
}

void TweenHandle::DoOnComplete(std::function<void()> fn) {
    if (auto s = _state.lock()) s->onComplete = std::move(fn);
}

// Sequences.

namespace {
// Null for a dead handle or a state that is not a sequence. The builder methods then skip their
// work but still return *this, so a chain can go on.
detail::SequenceState* AsSequence(const std::weak_ptr<TweenState>& state) {
    auto s = state.lock();
    return s ? s->AsSequence() : nullptr;
}
}  // namespace

Sequence& Sequence::Append(const TweenHandle& tween) {
    // The current length is the insertion time, so the item starts where the timeline ends now.
    if (auto* seq = AsSequence(_state)) seq->Add(seq->duration, tween.Lock());
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    // Uses the start of the last added item, not the end of the timeline, so several Joins in a
    // row can share one start.
    if (auto* seq = AsSequence(_state)) seq->Add(seq->lastInsert(), tween.Lock());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    if (auto* seq = AsSequence(_state)) seq->Add(detail::SafeSeconds(atSeconds), tween.Lock());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* seq = AsSequence(_state)) seq->AddInterval(detail::SafeSeconds(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* seq = AsSequence(_state)) seq->AddCallback(seq->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (auto* seq = AsSequence(_state)) seq->AddCallback(detail::SafeSeconds(atSeconds), std::move(fn));
    return *this;
}

// Factories.

Tween Tweens::Move(Transform& target, Vector3 to, float duration, Axis axes) {
    return detail::TransformTween(
        target, to, duration, axes, false, [](Transform& t) { return t.position(); },
        [](Transform& t, Vector3 v) { t.SetPosition(v); });
}

Tween Tweens::LocalMove(Transform& target, Vector3 to, float duration, Axis axes) {
    return detail::TransformTween(
        target, to, duration, axes, false, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); });
}

Tween Tweens::Scale(Transform& target, Vector3 to, float duration, Axis axes) {
    return detail::TransformTween(
        target, to, duration, axes, false, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

Tween Tweens::LocalRotate(Transform& target, Vector3 eulerDegrees, float duration) {
    return detail::TransformTween(
        target, eulerDegrees, duration, Axis::All, true, [](Transform& t) { return t.localEulerAngles(); },
        [](Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); });
}

Tween Tweens::Rotate(Transform& target, Vector3 eulerDegrees, float duration) {
    // The tween works on Euler angles, but the world setter takes a rotation, so each written
    // value is converted first.
    return detail::TransformTween(
        target, eulerDegrees, duration, Axis::All, true, [](Transform& t) { return t.eulerAngles(); },
        [](Transform& t, Vector3 v) { t.SetRotation(Quaternion::Euler(v)); });
}

// Non-finite strength or randomness becomes 0 and a negative vibrato becomes 0, so bad input
// cannot reach the written positions. Linear replaces the default ease, leaving the shake's own
// time undistorted.
Tween Tweens::ShakePosition(Transform& target, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    auto t = std::make_shared<detail::ShakeTween>();
    t->SetTarget(&target.gameObject());
    t->strength = std::isfinite(strength) ? strength : 0;
    t->vibrato = std::max(vibrato, 0);
    t->randomness = std::isfinite(randomness) ? std::clamp(randomness, 0.0f, 180.0f) : 0;
    t->fadeOut = fadeOut;
    t->ease = Ease::Linear;
    return Tween(detail::Register(t, duration));
}

// The colour interface is looked up from the Ref on every read and write rather than stored, so no
// interface pointer outlives the object. If the lookup fails, reads give 0 and writes are skipped.
Tween Tweens::FadeObject(Object* target, float alpha, float duration) {
    Ref<Object> ref(target);
    auto color = [ref] { return dynamic_cast<IColorTarget*>(ref.Get()); };
    auto t = detail::MakeValue<float>(
        target, [color] { return color() ? color()->GetAlpha() : 0.0f; },
        [color](float a) {
            if (auto* c = color()) c->SetAlpha(a);
        },
        alpha);
    return Tween(detail::Register(t, duration));
}

Tween Tweens::ColorObject(Object* target, Color to, float duration) {
    Ref<Object> ref(target);
    auto color = [ref] { return dynamic_cast<IColorTarget*>(ref.Get()); };
    auto t = detail::MakeValue<Color>(
        target, [color] { return color() ? color()->GetColor() : Color{}; },
        [color](Color v) {
            if (auto* c = color()) c->SetColor(v);
        },
        to);
    return Tween(detail::Register(t, duration));
}

Tween Tweens::To(Object* owner, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    // Calling an empty std::function throws, so a missing accessor is turned into a dead handle
    // here rather than failing later during a frame.
    if (!get || !set) return {};
    return Tween(detail::Register(detail::MakeValue<float>(owner, std::move(get), std::move(set), to), duration));
}

Tween Tweens::To(Object* owner, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                 float duration) {
    if (!get || !set) return {};
    return Tween(detail::Register(detail::MakeValue<Vector3>(owner, std::move(get), std::move(set), to), duration));
}

// Reuses To with a getter that always answers from, so the start does not depend on when it is
// read, even after a delay.
Tween Tweens::Value(Object* owner, float from, float to, float duration, std::function<void(float)> onValue) {
    if (!onValue) return {};
    return To(
        owner, [from] { return from; }, std::move(onValue), to, duration);
}

Sequence Tweens::NewSequence(Object* owner) {
    auto t = std::make_shared<detail::SequenceState>();
    t->SetTarget(owner);
    t->ease = Ease::Linear;
    // The length starts at 0, so the first Append lands at time 0.
    return Sequence(detail::Register(t, 0));
}

int Tweens::KillTweensOf(const Object* target, bool complete) {
    auto runner = detail::Runner::Current(false);
    // A null target is refused, because the Ref of a tween whose object is gone could compare
    // equal to it.
    if (!runner || !target) return 0;
    int killed = 0;
    runner->ForEachTopLevel([&](TweenState& t) { killed += detail::KillIn(t, target, complete); });
    return killed;
}

int Tweens::KillTweensOf(const Transform& target, bool complete) {
    return KillTweensOf(&target.gameObject(), complete);
}

bool Tweens::IsTweening(const Object* target) {
    auto runner = detail::Runner::Current(false);
    if (!runner || !target) return false;
    bool found = false;
    runner->ForEachTopLevel([&](TweenState& t) { found = found || detail::HasTweenOn(t, target); });
    return found;
}

bool Tweens::IsTweening(const Transform& target) {
    return IsTweening(&target.gameObject());
}

// A sequence counts as one, whatever it holds, since only top-level tweens are visited.
int Tweens::KillAll(bool complete) {
    auto runner = detail::Runner::Current(false);
    if (!runner) return 0;
    int killed = 0;
    runner->ForEachTopLevel([&](TweenState& t) {
        t.Kill(complete);
        ++killed;
    });
    return killed;
}

int Tweens::ActiveCount() {
    auto runner = detail::Runner::Current(false);
    if (!runner) return 0;
    int count = 0;
    // Completed tweens may still be visited here, so they are left out of the count.
    runner->ForEachTopLevel([&](TweenState& t) { count += t.completed ? 0 : 1; });
    return count;
}

}  // namespace engine
