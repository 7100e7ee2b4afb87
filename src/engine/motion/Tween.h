#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/motion/Easing.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"

namespace engine {

class Transform;
namespace detail {
class TweenState;
}

// What alpha and colour tweens write to. Widgets, panels and renderers implement it; the object that implements
// it must also be an engine Object (a component), whose life the tween follows.
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
    // Something with an alpha but no colour of its own (a panel) overrides these two.
    virtual float GetAlpha() const { return GetColor().a; }
    virtual void SetAlpha(float alpha) {
        Color c = GetColor();
        c.a = alpha;
        SetColor(c);
    }
};

enum class LoopType : uint8_t {
    Restart,  // every cycle runs from the start value to the end value
    Yoyo,     // odd cycles run back from the end value to the start value
};

// Which coordinates a position, scale or vector tween writes; the others are left as they are each frame, so
// something else may move them meanwhile.
enum class Axis : uint8_t { X = 1, Y = 2, Z = 4, XY = 3, All = 7 };

// A handle to a running tween or sequence. It does not keep the tween alive: once the tween has finished, was
// killed or its target was destroyed, every call on the handle does nothing and the queries answer false.
// Settings that shape the timing (delay, loops, relative) only take effect before the tween has started playing.
class TweenHandle {
public:
    TweenHandle() = default;

    // Stops the tween. With complete, it is first played to its end at once: the end values are written and the
    // loop, step and completion callbacks that were still due run (a tween that loops forever ends its current
    // cycle). A tween inside a sequence is taken out of it.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    // Not yet finished or killed (a tween waiting out its delay is active).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // One cycle, or every cycle with includeLoops (-1 when it loops forever); 0 for a dead handle.
    float Duration(bool includeLoops = false) const;

    // Tween room internals.
    explicit TweenHandle(std::weak_ptr<detail::TweenState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::TweenState> Lock() const { return _state.lock(); }

protected:
    void DoSetEase(Ease ease);
    void DoSetEase(AnimationCurve curve);
    void DoSetDelay(float seconds);
    void DoSetLoops(int loops, LoopType type);
    void DoSetUnscaledTime(bool unscaled);
    void DoSetRelative(bool relative);
    void DoOnStart(std::function<void()> fn);
    void DoOnUpdate(std::function<void()> fn);
    void DoOnLoop(std::function<void()> fn);
    void DoOnComplete(std::function<void()> fn);

    std::weak_ptr<detail::TweenState> _state;
};

// The chainable settings, shared by tweens and sequences.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    using TweenHandle::TweenHandle;
    // Default: Ease::OutQuad. Sequences play their own time linearly and ignore it.
    Self& SetEase(Ease ease) {
        DoSetEase(ease);
        return self();
    }
    // A custom curve: its time span is mapped onto the tween's progress and its value is the eased fraction.
    Self& SetEase(AnimationCurve curve) {
        DoSetEase(std::move(curve));
        return self();
    }
    Self& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return self();
    }
    // loops cycles in all (1 = play once), -1 = forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        DoSetLoops(loops, type);
        return self();
    }
    // Real time, unaffected by the time scale (a paused game's popups still animate).
    Self& SetUnscaledTime(bool unscaled = true) {
        DoSetUnscaledTime(unscaled);
        return self();
    }
    // The end value is an offset from the value the tween starts from.
    Self& SetRelative(bool relative = true) {
        DoSetRelative(relative);
        return self();
    }
    // When it starts playing (after its delay), once.
    Self& OnStart(std::function<void()> fn) {
        DoOnStart(std::move(fn));
        return self();
    }
    // After every frame's new value has been written.
    Self& OnUpdate(std::function<void()> fn) {
        DoOnUpdate(std::move(fn));
        return self();
    }
    // At each turn from one cycle to the next (the turning point of a yoyo); not at the end of the last cycle.
    Self& OnLoop(std::function<void()> fn) {
        DoOnLoop(std::move(fn));
        return self();
    }
    // When the last cycle has ended, after the end value has been written.
    Self& OnComplete(std::function<void()> fn) {
        DoOnComplete(std::move(fn));
        return self();
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenSettings<Tween> {
public:
    Tween() = default;
    Tween(const TweenHandle& other) : TweenSettings(other.Lock()) {}
    explicit Tween(std::weak_ptr<detail::TweenState> state) : TweenSettings(std::move(state)) {}
};

// Tweens, pauses and callbacks laid out on one timeline. A tween added to a sequence is played by it (its own
// delay becomes a gap before it, its own time mode is ignored) and captures its start value when the timeline
// reaches it. Items are added before the sequence starts playing (the frame after it was made); later additions,
// and tweens that already run or belong to another sequence, are refused with a warning.
class Sequence : public TweenSettings<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::TweenState> state) : TweenSettings(std::move(state)) {}

    // At the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    // At the start of the item added last (so it plays together with it).
    Sequence& Join(const TweenHandle& tween);
    // At a time from the start of the timeline.
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

// Starts tweens. A tween runs in the Animation phase of every frame from the frame it was made in (one made by a
// tween callback starts in the next frame) and is dropped, without any more callbacks, once its target is
// destroyed. Without a running World the factories answer a dead handle.
class Tweens {
public:
    // Transform tweens; the target is the transform's object.
    static Tween Move(Transform& target, Vector3 to, float duration, Axis axes = Axis::All);
    static Tween MoveX(Transform& target, float x, float duration) {
        return Move(target, {x, 0, 0}, duration, Axis::X);
    }
    static Tween MoveY(Transform& target, float y, float duration) {
        return Move(target, {0, y, 0}, duration, Axis::Y);
    }
    static Tween LocalMove(Transform& target, Vector3 to, float duration, Axis axes = Axis::All);
    static Tween LocalMoveX(Transform& target, float x, float duration) {
        return LocalMove(target, {x, 0, 0}, duration, Axis::X);
    }
    static Tween LocalMoveY(Transform& target, float y, float duration) {
        return LocalMove(target, {0, y, 0}, duration, Axis::Y);
    }
    static Tween Scale(Transform& target, Vector3 to, float duration, Axis axes = Axis::All);
    static Tween Scale(Transform& target, float to, float duration) { return Scale(target, {to, to, to}, duration); }
    // Euler angles in degrees, each the short way round (at most 180 degrees); relative tweens turn by the
    // given angles, full turns included.
    static Tween LocalRotate(Transform& target, Vector3 eulerDegrees, float duration);
    static Tween Rotate(Transform& target, Vector3 eulerDegrees, float duration);
    // Local position shaken in its x-y plane around where it was, by up to strength, vibrato times a second
    // (at least two swings), each swing's direction turned by up to randomness degrees from the opposite of
    // the last; with fadeOut the swings shrink to nothing. It ends exactly where it began.
    static Tween ShakePosition(Transform& target, float duration, float strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);

    // Alpha and colour of anything that implements IColorTarget (and is an Object).
    template <class T>
    static Tween Fade(T* target, float alpha, float duration) {
        static_assert(std::is_base_of_v<Object, T> && std::is_base_of_v<IColorTarget, T>,
                      "a fade target is an Object that implements IColorTarget");
        return FadeObject(target, alpha, duration);
    }
    template <class T>
    static Tween ColorTo(T* target, Color to, float duration) {
        static_assert(std::is_base_of_v<Object, T> && std::is_base_of_v<IColorTarget, T>,
                      "a colour target is an Object that implements IColorTarget");
        return ColorObject(target, to, duration);
    }

    // A value behind a getter and a setter. The tween lives as long as owner (null: until it ends, so the
    // functions must then not reach anything that can die).
    static Tween To(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration);
    static Tween To(Object* owner, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                    float duration);
    // From one number to another, handed to onValue every frame.
    static Tween Value(Object* owner, float from, float to, float duration, std::function<void(float)> onValue);

    // An empty sequence; with an owner it dies with it and KillTweensOf(owner) reaches it.
    static Sequence NewSequence(Object* owner = nullptr);

    // Every tween of target (transform tweens: the transform's object), sequences it owns included, and the
    // tweens on it inside other sequences. Answers how many were killed.
    static int KillTweensOf(const Object* target, bool complete = false);
    static int KillTweensOf(const Transform& target, bool complete = false);
    // Whether target has an active tween (waiting out a delay or paused counts).
    static bool IsTweening(const Object* target);
    static bool IsTweening(const Transform& target);
    static int KillAll(bool complete = false);
    // Active tweens and sequences, not counting those inside sequences.
    static int ActiveCount();

private:
    static Tween FadeObject(Object* target, float alpha, float duration);
    static Tween ColorObject(Object* target, Color to, float duration);
};

}  // namespace engine
