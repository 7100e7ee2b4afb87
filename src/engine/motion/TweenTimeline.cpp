#include "engine/motion/TweenTimeline.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/system/Log.h"
#include "engine/system/Random.h"
#include "engine/timing/Time.h"

namespace engine::detail {

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
// A cycle far shorter than a frame would otherwise turn millions of times in one step.
constexpr int64_t kMaxTurnsPerStep = 1000;
}  // namespace

double SafeSeconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? double(seconds) : 0.0;
}

// One tween.

void TweenState::SetTarget(Object* object) {
    hasTarget = object != nullptr;
    target = object;
    if (auto* go = dynamic_cast<GameObject*>(object))
        host = go;
    else if (auto* c = dynamic_cast<Component*>(object))
        host = &c->gameObject();
    hasHost = bool(host);
}

bool TweenState::TargetAlive() const {
    if (!hasTarget) return true;
    if (!target) return false;
    // An object that is being destroyed is gone for tweens as for frame tasks, though its memory lives until the
    // end of the frame.
    GameObject* h = host.Get();
    return !(hasHost && (!h || h->IsDestroyPending()));
}

float TweenState::EaseAt(float t) const {
    if (!curve || curve->empty()) return Easing::Evaluate(ease, t);
    if (!(t > 0)) return curve->Evaluate(curve->startTime());
    if (t >= 1) return curve->Evaluate(curve->endTime());
    return curve->Evaluate(curve->startTime() + t * (curve->endTime() - curve->startTime()));
}

bool TweenState::Fire(std::function<void()>& slot) {
    if (slot) {
        auto fn = std::move(slot);
        slot = nullptr;
        fn();
        if (!slot) slot = std::move(fn);
    }
    return Alive();
}

void TweenState::Start() {
    started = true;
    Startup();
    Fire(onStart);
}

void TweenState::Advance(double dt) {
    if (!Alive() || paused) return;
    if (!started) {
        if (delay > 0) {
            delayElapsed += dt;
            if (delayElapsed < delay - kEpsilon) return;
            dt = std::max(0.0, delayElapsed - delay);
        }
        Start();
        if (!Alive()) return;
    }
    if (Finite())
        Goto(elapsed + dt, duration * loops, loops - 1);
    else
        Goto(elapsed + dt, kForever, std::numeric_limits<int64_t>::max());
    if (completed) killed = true;
}

void TweenState::GotoNested(double to) {
    if (!started) {
        Start();
        if (!Alive()) return;
    }
    Goto(to, Span(), std::max(loops, 1) - 1);
}

void TweenState::Finish() {
    if (!Alive()) return;
    if (!started) {
        Start();
        if (!Alive()) return;
    }
    if (nested || Finite()) {
        Goto(Span(), Span(), std::max(loops, 1) - 1);
    } else {
        double end = double(cycle + 1) * duration;
        Goto(end, end, cycle);
    }
}

void TweenState::Kill(bool complete) {
    if (killed) return;
    if (complete) Finish();
    killed = true;
}

void TweenState::Goto(double to, double limit, int64_t lastCycle) {
    if (duration <= 0) {
        Render(0);
        elapsed = 0;
        if (!Alive() || !Fire(onUpdate)) return;
        if (!completed) {
            completed = true;
            Fire(onComplete);
        }
        return;
    }
    to = std::clamp(to, 0.0, limit);
    bool atEnd = to >= limit - kEpsilon;
    int64_t c = atEnd ? lastCycle : int64_t(std::floor((to + kEpsilon) / duration));
    if (c - cycle > kMaxTurnsPerStep) cycle = c - kMaxTurnsPerStep;
    while (cycle < c) {
        RenderCycle(cycle, duration);
        if (!Alive() || !Fire(onLoop)) return;
        ++cycle;
        BeginCycle(cycle, false);
        if (!Alive()) return;
    }
    while (cycle > c) {
        RenderCycle(cycle, 0);
        if (!Alive()) return;
        --cycle;
        BeginCycle(cycle, true);
        if (!Alive()) return;
    }
    double local = atEnd ? duration : std::clamp(to - double(c) * duration, 0.0, duration);
    RenderCycle(c, local);
    elapsed = to;
    if (!Alive() || !Fire(onUpdate)) return;
    if (!atEnd) {
        completed = false;
    } else if (!completed) {
        completed = true;
        Fire(onComplete);
    }
}

// Shake.

void ShakeTween::Startup() {
    auto* go = host.Get();
    if (!go) return;
    _origin = go->transform().localPosition();
    int swings = std::max(2, int(std::lround(double(vibrato) * duration)));
    _points.assign(1, Vector3{});
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 1; i < swings; ++i) {
        float reach = fadeOut ? strength * float(swings - i) / float(swings) : strength;
        float rad = angle * Mathf::Deg2Rad;
        _points.push_back({std::cos(rad) * reach, std::sin(rad) * reach, 0});
        angle += 180 + Random::Range(-randomness, randomness);
    }
    _points.push_back(Vector3{});
}

void ShakeTween::Render(double time) {
    auto* go = host.Get();
    if (!go || _points.size() < 2) return;
    float e = EaseAt(duration > 0 ? float(time / duration) : 1.0f);
    float along = std::clamp(e, 0.0f, 1.0f) * float(_points.size() - 1);
    size_t i = std::min(size_t(along), _points.size() - 2);
    Vector3 offset = Interp(_points[i], _points[i + 1], along - float(i));
    go->transform().SetLocalPosition(_origin + offset);
}

// Sequences.

bool SequenceState::Accepts(const char* what) {
    if (!started && !killed && !nested) return true;
    Log::Warning(std::string("tween sequence: ") + what + " refused, the sequence has already started");
    return false;
}

void SequenceState::Add(double at, const std::shared_ptr<TweenState>& t) {
    if (!Accepts("a tween")) return;
    if (!t || t.get() == this || t->killed || t->started || t->nested) {
        Log::Warning("tween sequence: a tween that is dead, running or in a sequence already was refused");
        return;
    }
    t->nested = true;
    if (t->loops < 0) t->loops = 1;
    at = std::max(0.0, at) + t->delay;
    t->delay = 0;
    _items.push_back({at, t, {}});
    _lastInsert = at;
    duration = std::max(duration, at + t->Span());
}

void SequenceState::AddCallback(double at, std::function<void()> fn) {
    if (!Accepts("a callback")) return;
    at = std::max(0.0, at);
    _items.push_back({at, nullptr, std::move(fn)});
    _lastInsert = at;
    duration = std::max(duration, at);
}

void SequenceState::AddInterval(double seconds) {
    if (!Accepts("an interval")) return;
    _lastInsert = duration;
    duration += seconds;
}

void SequenceState::Startup() {
    // Earlier items write first, so a tween that follows another on the same value starts where it ended.
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
}

void SequenceState::Render(double time) {
    double prev = _cursor;
    _cursor = time;
    if (time >= prev)
        Forward(prev, time);
    else
        Backward(time);
}

void SequenceState::BeginCycle(int64_t c, bool backward) {
    if (backward) {
        // Played back into the end of a restarting cycle: everything stands at its end.
        if (loopType == LoopType::Restart) {
            _silent = true;
            Render(duration);
            _silent = false;
        }
        return;
    }
    if (loopType == LoopType::Restart) Render(0);
    // Callbacks at the very start are due again in every forward cycle.
    if (loopType == LoopType::Restart || !(c & 1)) _cursor = -1;
}

// Callbacks fire when the playhead passes them going forwards.
void SequenceState::Forward(double prev, double time) {
    for (size_t i = 0; i < _items.size(); ++i) {
        Item& it = _items[i];
        if (!it.tween) {
            if (!_silent && it.at > prev + kEpsilon && it.at <= time + kEpsilon && !Fire(it.callback)) return;
            continue;
        }
        if (!Play(*it.tween, it.at, time, true)) return;
    }
}

void SequenceState::Backward(double time) {
    for (size_t i = _items.size(); i-- > 0;) {
        Item& it = _items[i];
        if (it.tween && !Play(*it.tween, it.at, time, false)) return;
    }
}

// Answers whether the sequence is still to be played.
bool SequenceState::Play(TweenState& t, double at, double time, bool forward) {
    if (t.killed) return true;
    if (!t.TargetAlive()) {
        t.killed = true;
        return true;
    }
    if (!t.started && (!forward || time + kEpsilon < at)) return true;
    double local = std::clamp(time - at, 0.0, t.Span());
    // A nested tween that stands where it should is left alone, so a finished one does not fight later writers.
    if (t.started && local == t.elapsed) return true;
    t.GotoNested(local);
    return Alive();
}

// The runner.

std::shared_ptr<Runner> Runner::Current(bool create) {
    static std::weak_ptr<Runner> slot;
    if (auto r = slot.lock()) return r;
    if (!create || !World::Exists()) return nullptr;
    // The hook holds the runner: when the World goes, its hooks go, and the next World gets a runner of its own.
    auto r = std::make_shared<Runner>();
    World::Current().AddHook(FramePhase::Animation, [r] { r->Tick(); });
    slot = r;
    return r;
}

void Runner::Tick() {
    if (_ticking) return;
    _ticking = true;
    double scaled = Time::deltaTime(), real = Time::unscaledDeltaTime();
    // Tweens made meanwhile wait in _pending, so the vector does not move under the loop.
    bool anyGone = false;
    for (size_t i = 0; i < _active.size(); ++i) {
        TweenState& t = *_active[i];
        if (!t.nested) t.Advance(t.unscaled ? real : scaled);
        anyGone = anyGone || t.killed || t.nested;
    }
    // The finished tweens are let go only once both lists are whole again: what their callbacks captured may
    // reach back into the tweens as it is destroyed.
    std::vector<std::shared_ptr<TweenState>> gone;
    if (anyGone) {
        std::vector<std::shared_ptr<TweenState>> kept;
        kept.reserve(_active.size());
        for (auto& t : _active) (t->killed || t->nested ? gone : kept).push_back(std::move(t));
        _active = std::move(kept);
    }
    for (auto& t : _pending) (t->killed || t->nested ? gone : _active).push_back(std::move(t));
    _pending.clear();
    _ticking = false;
    gone.clear();
}

}  // namespace engine::detail
