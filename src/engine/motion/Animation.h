#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"

namespace engine {

// What a track of a clip drives on its object.
enum class AnimationProperty { Position, Rotation, Scale, Alpha, Sprite };

// One track: keyframes of one property of the object at path (relative to the animated object; "" is itself).
// Vector keys are linear between keyframes; alpha reads the key's x; sprite frames switch at their times.
struct AnimationTrack {
    std::string path;
    AnimationProperty property = AnimationProperty::Position;
    struct Key {
        float time = 0;
        Vector3 value;
    };
    std::vector<Key> keys;
    struct Frame {
        float time = 0;
        std::string sprite;
    };
    std::vector<Frame> frames;
};

// A named, keyframed clip. Its length is the time of its last key unless a length is given.
struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // From template JSON: {"name", "length", "loop", "tracks": [{"path", "property": "Position"|"Rotation"|"Scale"|
    // "Alpha"|"Sprite", "keys": [[t, x, y, z] or [t, a]], "frames": [[t, "sprite"]]}]}. Bad entries are skipped.
    static AnimationClip FromJson(std::string_view json);
    float Length() const;
};

// Tracks resolved against an object tree once, so sampling does no path lookups.
class AnimationBinding {
public:
    // Paths the tree lacks are reported to the template check through owner.
    void Bind(Component& owner, const AnimationClip& clip);
    void Sample(const AnimationClip& clip, float time) const;

private:
    std::vector<Ref<GameObject>> _targets;
};

// Named clips on an object: play one, stop, ask whether it plays. Time is the game's (scaled) time unless
// unscaledTime is set. A clip that does not loop holds its last frame when it ends.
class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    bool playAutomatically = false;
    bool unscaledTime = false;
    float speed = 1;

    void AddClip(AnimationClip clip);
    // Takes the named clip away, stopping it when it plays; false when there is none.
    bool RemoveClip(std::string_view name);
    const AnimationClip* GetClip(std::string_view name) const;
    // The first clip when name is empty. False when there is no such clip.
    bool Play(std::string_view name = {});
    void Stop();
    // Any clip, or the named one.
    bool IsPlaying(std::string_view name = {}) const;
    const std::string& currentClip() const { return _current; }
    float time() const { return _time; }
    // Shows the clip at a time without playing it.
    void Sample(std::string_view name, float time);

    // Advances by dt seconds; the animation phase calls it.
    void Advance(float dt);

    // Template fields: clips (list of clip objects), playAutomatically, unscaledTime, speed.
    void ReadFields(const class Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int IndexOf(std::string_view name) const;
    std::vector<AnimationBinding> _bindings;
    std::string _current;
    float _time = 0;
    bool _playing = false;
};

// A small state machine over clips. States play a clip at a speed; transitions fire on a trigger, a bool or an
// int parameter (from one state, or from any when from is empty); a state may name the state that follows when
// its clip ends.
class Animator : public Component {
public:
    enum class ParamType { Trigger, Bool, Int };
    struct State {
        std::string name;
        std::string clip;  // name of a clip of the Animation on the same object or of this animator
        float speed = 1;
        std::string next;  // entered when a non-looping clip ends ("" stays)
    };
    struct Transition {
        std::string from;  // "" any state
        std::string to;
        std::string parameter;
        ParamType type = ParamType::Trigger;
        int value = 1;  // bool: 0 / 1
    };
    std::vector<AnimationClip> clips;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;
    float speed = 1;
    bool unscaledTime = false;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Enters a state at a normalised time (0 start, 1 end). False for an unknown state.
    bool Play(std::string_view state, float normalizedTime = 0);
    const std::string& currentState() const { return _state; }
    bool IsInState(std::string_view state) const { return _state == state; }
    // Length in seconds of the current state's clip at the state's and the animator's speed (0: no state).
    float CurrentStateLength() const;
    // Time in the current state over its clip's length; past 1 once a non-looping clip has ended.
    float normalizedTime() const;

    void Advance(float dt);

    // Template fields: clips, states [{name, clip, speed, next}], transitions [{from, to, trigger | bool | int,
    // value}], defaultState, speed, unscaledTime.
    void ReadFields(const class Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        std::string name;
        ParamType type;
        int value;
    };
    const State* FindState(std::string_view name) const;
    const AnimationClip* ClipOf(const State& state) const;
    Param& ParamOf(std::string_view name, ParamType type);
    int ParamValue(std::string_view name) const;
    void Evaluate();
    void Enter(const State& state, float normalizedTime);
    void SampleCurrent(const State& state);

    std::vector<Param> _params;
    std::vector<AnimationBinding> _bindings;  // one per clip
    std::string _state;
    float _time = 0;
};

// A burst of particles drawn as a few of the object's child sprites flying out and fading. Play restarts it;
// it stops by itself after its duration unless it loops.
class ParticleSystem : public Component {
public:
    float duration = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool unscaledTime = false;
    int count = 6;
    float startSpeed = 120;  // interface pixels a second
    float startSize = 24;
    std::string atlas = "UI/Common";
    std::string sprite = "sparkle";

    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    float time() const { return _time; }
    void Simulate(float dt) { Advance(dt); }

    void Advance(float dt);

    // Template fields: duration, loop, playOnAwake, unscaledTime, count, startSpeed, startSize, atlas, sprite.
    void ReadFields(const class Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureQuads();
    void Layout();
    std::vector<Ref<GameObject>> _quads;
    float _time = 0;
    bool _playing = false;
};

// Registers Animation, Animator and ParticleSystem under their names. Safe to call more than once.
void RegisterEngineAnimationComponents();

}  // namespace engine
