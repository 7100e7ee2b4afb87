#pragma once
// The tween machinery behind Tween.h: the timeline of one tween, its kinds and the per-World runner. Only the
// tween room's own sources include this.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/motion/Easing.h"
#include "engine/motion/Tween.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"

namespace engine::detail {

// Frame times are floats summed in doubles: five frames of 0.02 s fall a hair short of 0.1 s. Ends and turns
// within this much of the playhead count as reached, so a 0.1 s tween at 50 frames a second ends on frame 5.
inline constexpr double kEpsilon = 1e-5;

// Interpolation that lands exactly on either end, whatever the rounding of a + (b - a) * e.
inline float Interp(float a, float b, float e) {
    if (e == 1) return b;
    if (e == 0) return a;
    return a + (b - a) * e;
}
inline Vector3 Interp(Vector3 a, Vector3 b, float e) {
    return {Interp(a.x, b.x, e), Interp(a.y, b.y, e), Interp(a.z, b.z, e)};
}
inline Color Interp(Color a, Color b, float e) {
    return {Interp(a.r, b.r, e), Interp(a.g, b.g, e), Interp(a.b, b.b, e), Interp(a.a, b.a, e)};
}

// The turn from one angle to another the short way, -180..180 degrees.
inline float ShortTurn(float from, float to) {
    return float(std::remainder(double(to) - from, 360.0));
}

// A duration, delay or time from a caller: negative, infinite and NaN values count as 0.
double SafeSeconds(float seconds);

class SequenceState;

// One tween's timing, callbacks and life. Subclasses say what a point of the timeline looks like (Render).
class TweenState {
public:
    virtual ~TweenState() = default;

    // Captures the start values; called once, when the tween starts playing.
    virtual void Startup() {}
    // Shows the tween at `time` seconds into one cycle (0..duration), as played forwards.
    virtual void Render(double time) = 0;
    // A new cycle begins; backward when a sequence that holds this tween plays back through it.
    virtual void BeginCycle(int64_t cycle, bool backward) {}
    virtual SequenceState* AsSequence() { return nullptr; }

    void SetTarget(Object* object);
    bool TargetAlive() const;
    // Still to be played: not killed and the target lives. Marks it killed when the target has gone.
    bool Alive() {
        if (killed) return false;
        if (!TargetAlive()) killed = true;
        return !killed;
    }
    bool Finite() const { return loops >= 0; }
    // The length of the whole tween inside a sequence (which turns endless loops into one cycle).
    double Span() const { return duration * std::max(loops, 1); }
    float EaseAt(float t) const;

    // Runs a callback; answers whether the tween is still to be played afterwards. The callback may replace
    // itself, kill its own tween or destroy the target.
    bool Fire(std::function<void()>& slot);
    // One frame of a tween that is not inside a sequence.
    void Advance(double dt);
    // Played by a sequence: moves to `to` seconds of its own timeline, either way.
    void GotoNested(double to);
    // Plays on to the end at once (the end of the current cycle when it loops forever).
    void Finish();
    void Kill(bool complete);

    // Settings.
    double duration = 0;
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    Ease ease = Ease::OutQuad;
    std::shared_ptr<const AnimationCurve> curve;
    std::function<void()> onStart, onUpdate, onLoop, onComplete;

    // Life.
    Ref<Object> target;
    Ref<GameObject> host;  // the scene object the target lives on
    bool hasTarget = false;
    bool hasHost = false;

    // Play state.
    bool nested = false;
    bool started = false;
    bool paused = false;
    bool completed = false;
    bool killed = false;
    double delayElapsed = 0;
    double elapsed = 0;  // seconds played since the delay ended
    int64_t cycle = 0;

private:
    void Start();
    void RenderCycle(int64_t c, double local) {
        bool back = loopType == LoopType::Yoyo && (c & 1);
        Render(back ? duration - local : local);
    }
    // Moves the playhead to `to`; the tween ends at `limit`, in cycle `lastCycle`.
    void Goto(double to, double limit, int64_t lastCycle);
};

// A value read and written through two functions: positions, scales, angles, colours, plain numbers.
template <class T>
class ValueTween : public TweenState {
public:
    std::function<T()> get;
    std::function<void(T)> set;
    T from{};
    T to{};
    Axis axes = Axis::All;
    bool eulerAngles = false;  // to is reached the short way round

    void Startup() override {
        from = get();
        if constexpr (std::is_same_v<T, Color>) {
            if (relative) to = {from.r + to.r, from.g + to.g, from.b + to.b, from.a + to.a};
        } else if constexpr (std::is_same_v<T, Vector3>) {
            if (relative)
                to = from + to;
            else if (eulerAngles)
                to = {from.x + ShortTurn(from.x, to.x), from.y + ShortTurn(from.y, to.y),
                      from.z + ShortTurn(from.z, to.z)};
        } else {
            if (relative) to = from + to;
        }
    }

    void Render(double time) override {
        float t = duration > 0 ? float(time / duration) : 1.0f;
        Write(Interp(from, to, EaseAt(t)));
    }

private:
    void Write(T v) {
        if constexpr (std::is_same_v<T, Vector3>) {
            if (axes != Axis::All) {
                Vector3 now = get();
                auto mask = uint8_t(axes);
                if (mask & uint8_t(Axis::X)) now.x = v.x;
                if (mask & uint8_t(Axis::Y)) now.y = v.y;
                if (mask & uint8_t(Axis::Z)) now.z = v.z;
                v = now;
            }
        }
        set(v);
    }
};

// A local position shaken around where it was; see Tweens::ShakePosition.
class ShakeTween : public TweenState {
public:
    float strength = 0;
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;

    void Startup() override;
    void Render(double time) override;

private:
    Vector3 _origin;
    std::vector<Vector3> _points;  // offsets from the origin, first and last zero
};

class SequenceState : public TweenState {
public:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenState> tween;  // or else a callback
        std::function<void()> callback;
    };

    SequenceState* AsSequence() override { return this; }
    const std::vector<Item>& items() const { return _items; }
    double lastInsert() const { return _lastInsert; }

    void Add(double at, const std::shared_ptr<TweenState>& t);
    void AddCallback(double at, std::function<void()> fn);
    void AddInterval(double seconds);

    void Startup() override;
    void Render(double time) override;
    void BeginCycle(int64_t c, bool backward) override;

private:
    bool Accepts(const char* what);
    void Forward(double prev, double time);
    void Backward(double time);
    bool Play(TweenState& t, double at, double time, bool forward);

    std::vector<Item> _items;
    double _lastInsert = 0;
    double _cursor = -1;  // the timeline position shown last; -1 before a forward cycle's first frame
    bool _silent = false;
};

// The tweens of one World, advanced in its Animation phase. The World's hook owns it, so it goes with the World.
class Runner {
public:
    // The running World's tweens; made (and hooked into the frame) on first use in each World. Null without a
    // World, or when create is false and nothing has tweened in this World yet.
    static std::shared_ptr<Runner> Current(bool create);

    void Add(std::shared_ptr<TweenState> t) { (_ticking ? _pending : _active).push_back(std::move(t)); }
    void Tick();

    template <class Fn>
    void ForEachTopLevel(Fn fn) {
        for (auto* list : {&_active, &_pending}) {
            // fn may run callbacks that add tweens; index so that growth does not invalidate the walk.
            for (size_t i = 0; i < list->size(); ++i) {
                auto t = (*list)[i];
                if (!t->killed && !t->nested) fn(*t);
            }
        }
    }

private:
    std::vector<std::shared_ptr<TweenState>> _active;
    std::vector<std::shared_ptr<TweenState>> _pending;
    bool _ticking = false;
};

}  // namespace engine::detail
