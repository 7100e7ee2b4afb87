/*
 * Plays keyframed clips on object trees, alone or through a small state machine, and draws short
 * sprite bursts. Players join one shared runner when they are enabled or played and leave it when
 * disabled; the runner's hook in the animation phase steps them with scaled or unscaled delta
 * time. Clips come from template JSON or from code, are bound to their target objects, and are
 * then sampled by time. Bindings match the clips by index, so the two lists have to change
 * together, and a clip can be sampled only after it is bound.
 */
#include "engine/motion/Animation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/objects/Fields.h"
#include "engine/objects/FieldsImpl.h"
#include "engine/objects/Template.h"
#include "engine/objects/World.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"

namespace engine {

namespace {

// Every enabled clip player, advanced in the animation phase of each frame. Each entry keeps its class's step, so
// a frame needs no type tests, and asks whether the player runs at all before it looks up the hierarchy (most
// players on a screen stand still, and the hierarchy can be deep: a card lies on the card below it).
struct AnimationRunner {
    struct Entry {
        Ref<Component> ref;
        void (*tick)(Component&);
    };
    std::vector<Entry> live;
    std::vector<Entry> ticking;  // this frame's copy: a step may add players or take them away
    void Tick() {
        // A player that joins during the loop gets its first step next frame. One that leaves is
        // still in this copy, but the checks in Step hold it back once it is disabled.
        ticking = live;
        for (const Entry& e : ticking)
            if (Component* c = e.ref.Get()) e.tick(*c);
        ticking.clear();
        // Entries whose component is gone are dropped here, after the loop.
        std::erase_if(live, [](const Entry& e) { return !e.ref; });
    }
};

// The cast holds because Join stores Step<T> beside a reference to that same T.
template <class T>
void Step(Component& c) {
    T& player = static_cast<T&>(c);
    // Animator has no IsPlaying, so the test has to vanish at compile time for it; an animator is
    // stepped whenever it is active.
    if constexpr (!std::is_same_v<T, Animator>)
        if (!player.IsPlaying()) return;
    if (!player.isActiveAndEnabled()) return;
    player.Advance(player.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

std::shared_ptr<AnimationRunner> Runner() {
    // Weak, so that this static does not keep a runner alive after the World whose hook owns it.
    // With a strong pointer, players of the next World would join a runner that nothing ticks.
    static std::weak_ptr<AnimationRunner> slot;
    if (auto r = slot.lock()) return r;
    if (!World::Exists()) return nullptr;
    // The hook holds the runner: when the World goes, its hooks go, and the next World gets a runner of its own.
    auto r = std::make_shared<AnimationRunner>();
    World::Current().AddHook(FramePhase::Animation, [r] { r->Tick(); });
    slot = r;
    return r;
}

// Joining twice has no effect. OnEnable and Play both call this, and a second entry would advance
// the player twice a frame.
template <class T>
void Join(T& c) {
    if (auto r = Runner())
        if (std::none_of(r->live.begin(), r->live.end(), [&](const auto& e) { return e.ref.Get() == &c; }))
            r->live.push_back({Ref<Component>(&c), &Step<T>});
}

void Leave(Component& c) {
    if (auto r = Runner()) std::erase_if(r->live, [&](const auto& e) { return e.ref.Get() == &c; });
}

// Names match exactly, case included; an unknown one gives nullopt and the caller drops that
// track.
std::optional<AnimationProperty> ParseProperty(std::string_view name) {
    if (name == "Position") return AnimationProperty::Position;
    if (name == "Rotation") return AnimationProperty::Rotation;
    if (name == "Scale") return AnimationProperty::Scale;
    if (name == "Alpha") return AnimationProperty::Alpha;
    if (name == "Sprite") return AnimationProperty::Sprite;
    return std::nullopt;
}

AnimationClip ClipFromJson(const nlohmann::json& j) {
    AnimationClip clip;
    if (!j.is_object()) return clip;
    clip.name = j.value("name", std::string());
    // A negative length becomes 0, which Length() takes as "not given".
    if (auto it = j.find("length"); it != j.end() && it->is_number()) clip.length = std::max(0.f, it->get<float>());
    if (auto it = j.find("loop"); it != j.end() && it->is_boolean()) clip.loop = it->get<bool>();
    auto tracks = j.find("tracks");
    if (tracks == j.end() || !tracks->is_array()) return clip;
    for (const auto& t : *tracks) {
        if (!t.is_object()) continue;
        auto prop = ParseProperty(t.value("property", std::string()));
        if (!prop) continue;
        AnimationTrack track;
        track.property = *prop;
        if (auto p = t.find("path"); p != t.end() && p->is_string()) track.path = p->get<std::string>();
        if (auto keys = t.find("keys"); keys != t.end() && keys->is_array())
            for (const auto& k : *keys) {
                if (!k.is_array() || k.size() < 2 ||
                    !std::all_of(k.begin(), k.end(), [](auto& v) { return v.is_number(); }))
                    continue;
                AnimationTrack::Key key;
                key.time = k[0].get<float>();
                key.value.x = k[1].get<float>();
                // Short keys are filled up: [0.5, 2] gives (2, 2, 2), handy for an even scale,
                // [0.5, 2, 3] gives (2, 3, 0), and four numbers give all three axes.
                key.value.y = k.size() > 2 ? k[2].get<float>() : key.value.x;
                key.value.z = k.size() > 3 ? k[3].get<float>() : (k.size() > 2 ? 0.f : key.value.x);
                // A time that is not finite would upset both the sort and the interpolation.
                if (std::isfinite(key.time)) track.keys.push_back(key);
            }
        if (auto frames = t.find("frames"); frames != t.end() && frames->is_array())
            for (const auto& f : *frames)
                if (f.is_array() && f.size() == 2 && f[0].is_number() && f[1].is_string())
                    track.frames.push_back({f[0].get<float>(), f[1].get<std::string>()});
        // Sampling and Length() rely on ascending times. The stable sort keeps the listed order of
        // equal times, so two keys at the same moment make a jump from the first value to the
        // second.
        std::stable_sort(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
        std::stable_sort(track.frames.begin(), track.frames.end(), [](auto& a, auto& b) { return a.time < b.time; });
        clip.tracks.push_back(std::move(track));
    }
    return clip;
}

// Read from the template's parsed tree as it is: every instance of a template reads the same clips, and a guest
// or a card is instantiated again and again.
std::vector<AnimationClip> ClipsFromFields(const Fields& fields) {
    std::vector<AnimationClip> out;
    const Fields::Impl* impl = fields.impl();
    if (!impl || !impl->json.is_object()) return out;
    auto j = impl->json.find("clips");
    if (j == impl->json.end() || !j->is_array()) return out;
    for (const auto& c : *j) {
        AnimationClip clip = ClipFromJson(c);
        // Clips are found by name, so one without a name is left out.
        if (!clip.name.empty()) out.push_back(std::move(clip));
    }
    return out;
}

// Needs at least one key, sorted by time. Outside the keyed range the first or last value holds.
// With value 0 at 0 s and 10 at 2 s, time 0.5 gives u = 0.25 and the value 2.5.
Vector3 SampleKeys(const std::vector<AnimationTrack::Key>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above leave a time strictly between the first and last key, so next is
    // neither begin nor end and stepping back one key is valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float u = span > 0 ? (time - prev->time) / span : 1;
    return prev->value + (next->value - prev->value) * u;
}

// For a clip of 2 s, time 5 becomes 1 when it loops and 2 when it does not. A loop at exactly 2 s
// is already back at 0.
float WrapTime(const AnimationClip& clip, float time) {
    const float length = clip.Length();
    if (length <= 0) return 0;
    if (!clip.loop) return std::min(time, length);
    return std::fmod(time, length);
}

}  // namespace

// ---- Clips ----

AnimationClip AnimationClip::FromJson(std::string_view json) {
    // With exceptions off, malformed text parses to a discarded value, which is no object and so
    // gives an empty clip.
    return ClipFromJson(nlohmann::json::parse(json, nullptr, false));
}

// A given length wins even if keys lie beyond it. Otherwise the latest back() counts, so tracks
// built in code must list their keys and frames in time order too.
float AnimationClip::Length() const {
    if (length > 0) return length;
    float end = 0;
    for (const auto& t : tracks) {
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
        if (!t.frames.empty()) end = std::max(end, t.frames.back().time);
    }
    return end;
}

void AnimationBinding::Bind(Component& owner, const AnimationClip& clip) {
    _targets.clear();
    for (const auto& track : clip.tracks) {
        Transform* t = track.path.empty() ? &owner.transform() : owner.BindChild(track.path);
        // A path that is not found still takes a slot, with an empty reference, because Sample
        // pairs targets and tracks by index.
        _targets.emplace_back(t ? &t->gameObject() : nullptr);
    }
}

void AnimationBinding::Sample(const AnimationClip& clip, float time) const {
    for (size_t i = 0; i < clip.tracks.size() && i < _targets.size(); ++i) {
        GameObject* go = _targets[i].Get();
        const AnimationTrack& track = clip.tracks[i];
        // The target may be missing from the tree or destroyed since binding; the other tracks
        // still play.
        if (!go) continue;
        if (track.property == AnimationProperty::Sprite) {
            if (track.frames.empty()) continue;
            auto* sprite = go->GetComponent<UISprite>();
            if (!sprite) continue;
            // Starts from the first frame, so a time before it shows that one, then keeps the last
            // frame already reached: with frames at 0, 0.2 and 0.4, time 0.3 shows the one at 0.2.
            const std::string* name = &track.frames.front().sprite;
            for (const auto& f : track.frames)
                if (f.time <= time) name = &f.sprite;
            // This runs on every step, so the name is set only when it changes.
            if (sprite->spriteName() != *name) sprite->SetSpriteName(*name);
            continue;
        }
        if (track.keys.empty()) continue;
        const Vector3 v = SampleKeys(track.keys, time);
        switch (track.property) {
            case AnimationProperty::Position:
                go->transform().SetLocalPosition(v);
                break;
            case AnimationProperty::Rotation:
                go->transform().SetLocalEulerAngles(v);
                break;
            case AnimationProperty::Scale:
                go->transform().SetLocalScale(v);
                break;
            case AnimationProperty::Alpha:
                if (auto* w = go->GetComponent<UIWidget>()) w->SetAlpha(Mathf::Clamp01(v.x));
                break;
            default:
                break;
        }
    }
}

// ---- Animation ----

void Animation::AddClip(AnimationClip clip) {
    // A clip of the same name is replaced in its slot. If it is playing, it goes on from the
    // current time with the new tracks, which is why it must be bound again here. Before Awake
    // nothing is bound, as Awake binds all clips.
    if (int i = IndexOf(clip.name); i >= 0) {
        clips[i] = std::move(clip);
        if (awoken()) _bindings[i].Bind(*this, clips[i]);
        return;
    }
    clips.push_back(std::move(clip));
    if (awoken()) {
        _bindings.emplace_back();
        _bindings.back().Bind(*this, clips.back());
    }
}

// The first match wins, so a later clip with the same name cannot be reached by name.
int Animation::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return int(i);
    return -1;
}

// The pointer leads into the clips vector and is valid only until clips are added or removed.
const AnimationClip* Animation::GetClip(std::string_view name) const {
    const int i = IndexOf(name);
    return i >= 0 ? &clips[i] : nullptr;
}

bool Animation::RemoveClip(std::string_view name) {
    const int i = IndexOf(name);
    if (i < 0) return false;
    // This has to come before the erase, after which index i means another clip or none.
    if (_current == clips[i].name) {
        _playing = false;
        _current.clear();
    }
    clips.erase(clips.begin() + i);
    // Before Awake there are no bindings, so there may be nothing to erase.
    if (i < int(_bindings.size())) _bindings.erase(_bindings.begin() + i);
    return true;
}

bool Animation::Play(std::string_view name) {
    if (name.empty() && !clips.empty()) name = clips.front().name;
    const int i = IndexOf(name);
    if (i < 0) return false;
    // Awake fills _bindings, which the sampling below indexes.
    if (!awoken()) RunAwake();
    _current = clips[i].name;
    _time = 0;
    _playing = true;
    // Shows the first pose at once instead of leaving the old one until the next animation phase.
    _bindings[i].Sample(clips[i], 0);
    // A disabled player may be started too; Step then holds it until it is active.
    Join(*this);
    return true;
}

// The pose, the time and the current clip's name stay as they are.
void Animation::Stop() {
    _playing = false;
}

bool Animation::IsPlaying(std::string_view name) const {
    return _playing && (name.empty() || name == _current);
}

// Leaves the playing state alone, so a clip that is playing overwrites this pose on its next step.
void Animation::Sample(std::string_view name, float time) {
    const int i = IndexOf(name);
    if (i < 0) return;
    if (!awoken()) RunAwake();
    _bindings[i].Sample(clips[i], WrapTime(clips[i], time));
}

void Animation::Advance(float dt) {
    if (!_playing) return;
    // Looked up by name each time, because clips may have been replaced or removed since Play.
    const int i = IndexOf(_current);
    if (i < 0) {
        _playing = false;
        return;
    }
    const AnimationClip& clip = clips[i];
    _time += dt * speed;
    const float length = clip.Length();
    if (!clip.loop && _time >= length) {
        // The step may overshoot, so the end pose is sampled exactly: with length 1, a time of
        // 0.98 plus 0.05 gives 1.03, and the pose at 1 is shown and held.
        _bindings[i].Sample(clip, length);
        _playing = false;
        return;
    }
    _bindings[i].Sample(clip, WrapTime(clip, _time));
}

void Animation::ReadFields(const Fields& fields) {
    auto read = fields.Derived<std::vector<AnimationClip>>(
        [](const Fields& f) { return std::make_shared<const std::vector<AnimationClip>>(ClipsFromFields(f)); });
    // Each component gets its own copies, since AddClip and RemoveClip change them per object.
    // Fields that are absent keep the values already set.
    clips.insert(clips.end(), read->begin(), read->end());
    playAutomatically = fields.Bool("playAutomatically").value_or(playAutomatically);
    unscaledTime = fields.Bool("unscaledTime").value_or(unscaledTime);
    speed = fields.Float("speed").value_or(speed);
}

// Clips added after this should go through AddClip, which keeps the bindings in step.
void Animation::Awake() {
    _bindings.assign(clips.size(), {});
    for (size_t i = 0; i < clips.size(); ++i) _bindings[i].Bind(*this, clips[i]);
}

void Animation::OnEnable() {
    Join(*this);
    // A clip interrupted by disabling is still marked as playing and continues from its time
    // rather than starting over.
    if (playAutomatically && !_playing) Play();
}

void Animation::OnDisable() {
    Leave(*this);
}

// ---- Animator ----

const Animator::State* Animator::FindState(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// The animator's own clips come before those of an Animation on the same object.
const AnimationClip* Animator::ClipOf(const State& state) const {
    for (const auto& c : clips)
        if (c.name == state.clip) return &c;
    if (auto* a = GetComponent<Animation>()) return a->GetClip(state.clip);
    return nullptr;
}

// Creates the parameter at 0 on first use; an existing one takes on the type of the latest call.
// The reference is valid only until another parameter is added.
Animator::Param& Animator::ParamOf(std::string_view name, ParamType type) {
    for (auto& p : _params)
        if (p.name == name) {
            p.type = type;
            return p;
        }
    return _params.emplace_back(Param{std::string(name), type, 0});
}

// Reading does not create a parameter; an unknown one reads as 0, or false.
int Animator::ParamValue(std::string_view name) const {
    for (const auto& p : _params)
        if (p.name == name) return p.value;
    return 0;
}

void Animator::SetTrigger(std::string_view name) {
    ParamOf(name, ParamType::Trigger).value = 1;
    // A trigger takes effect at once, so a caller can ask for the new state's length in the same frame.
    Evaluate();
}
// A trigger that no transition took stays set and may fire at a later parameter change; this
// withdraws it.
void Animator::ResetTrigger(std::string_view name) {
    ParamOf(name, ParamType::Trigger).value = 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    ParamOf(name, ParamType::Bool).value = value ? 1 : 0;
    Evaluate();
}
bool Animator::GetBool(std::string_view name) const {
    return ParamValue(name) != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    ParamOf(name, ParamType::Int).value = value;
    Evaluate();
}
int Animator::GetInteger(std::string_view name) const {
    return ParamValue(name);
}

void Animator::Enter(const State& state, float normalizedTime) {
    _state = state.name;
    const AnimationClip* clip = ClipOf(state);
    // For a clip of 2 s, 0.5 starts at 1 s. A state without a clip is still entered, at time 0 and
    // with no pose.
    _time = Mathf::Clamp01(normalizedTime) * (clip ? clip->Length() : 0);
    SampleCurrent(state);
}

void Animator::SampleCurrent(const State& state) {
    const AnimationClip* clip = ClipOf(state);
    if (!clip) return;
    // Only the sampled time is wrapped. _time itself runs on, which lets normalizedTime pass 1.
    const float at = WrapTime(*clip, _time);
    // Clips given in code after awaking are bound when first shown.
    if (_bindings.size() != clips.size()) {
        _bindings.assign(clips.size(), {});
        for (size_t i = 0; i < clips.size(); ++i) _bindings[i].Bind(*this, clips[i]);
    }
    // Compares addresses, so nothing matches here when ClipOf took the clip from the Animation;
    // the call below then samples it through that component's own bindings.
    for (size_t i = 0; i < clips.size() && i < _bindings.size(); ++i)
        if (&clips[i] == clip) _bindings[i].Sample(*clip, at);
    if (auto* a = GetComponent<Animation>(); a && a->GetClip(state.clip)) a->Sample(state.clip, at);
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    const State* s = FindState(state);
    if (!s) return false;
    // Awake may enter the default state, so it has to run before the requested state is entered.
    if (!awoken()) RunAwake();
    Enter(*s, normalizedTime);
    return true;
}

// Transitions are tried in list order and the first that fires wins, so their order is their
// priority.
void Animator::Evaluate() {
    // One step per call: a chain of transitions takes one parameter change each.
    for (const auto& t : transitions) {
        if (!t.from.empty() && t.from != _state) continue;
        // An any-state transition does not restart the state it leads to; one that names that
        // state in from does.
        if (t.to == _state && t.from.empty()) continue;
        bool fires = false;
        // A parameter that was never set is not in the list, so it fires nothing, not even a
        // transition waiting for 0.
        for (auto& p : _params) {
            if (p.name != t.parameter) continue;
            fires = t.type == ParamType::Trigger ? p.value != 0 : p.value == t.value;
            // The trigger is used up only by a transition that passed the state checks above;
            // otherwise it stays set.
            if (fires && t.type == ParamType::Trigger) p.value = 0;
        }
        if (!fires) continue;
        if (const State* s = FindState(t.to)) Enter(*s, 0);
        return;
    }
}

float Animator::CurrentStateLength() const {
    const State* s = FindState(_state);
    const AnimationClip* clip = s ? ClipOf(*s) : nullptr;
    if (!clip) return 0;
    // A clip of 2 s at state speed 2 and animator speed 2 lasts 0.5 s. At rate 0 the plain clip
    // length is returned, which avoids dividing by zero.
    const float rate = std::abs(s->speed * speed);
    return rate > 0 ? clip->Length() / rate : clip->Length();
}

// Looping clips count their passes: 3 s into a 2 s loop gives 1.5.
float Animator::normalizedTime() const {
    const State* s = FindState(_state);
    const AnimationClip* clip = s ? ClipOf(*s) : nullptr;
    const float length = clip ? clip->Length() : 0;
    return length > 0 ? _time / length : 0;
}

void Animator::Advance(float dt) {
    const State* s = FindState(_state);
    if (!s) return;
    const AnimationClip* clip = ClipOf(*s);
    if (!clip) return;
    _time += dt * s->speed * speed;
    SampleCurrent(*s);
    // The end pose is sampled before the follower is entered, and the follower starts at 0, so any
    // overshoot is dropped. A state that names itself as next is not entered again.
    if (!clip->loop && _time >= clip->Length() && !s->next.empty() && s->next != s->name)
        if (const State* n = FindState(s->next)) Enter(*n, 0);
}

namespace {

// An animator's clips, states and transitions as its template gives them.
struct AnimatorSpec {
    std::vector<AnimationClip> clips;
    std::vector<Animator::State> states;
    std::vector<Animator::Transition> transitions;
};

std::shared_ptr<const AnimatorSpec> ReadAnimatorSpec(const Fields& fields) {
    auto spec = std::make_shared<AnimatorSpec>();
    spec->clips = ClipsFromFields(fields);
    for (const Fields& f : fields.ObjectList("states")) {
        Animator::State s;
        s.name = f.String("name").value_or("");
        // A state without a clip name uses its own: {"name": "Open"} plays the clip "Open".
        s.clip = f.String("clip").value_or(s.name);
        s.speed = f.Float("speed").value_or(1);
        s.next = f.String("next").value_or("");
        // An empty name stands for "no state yet" in _state, so a nameless state is dropped.
        if (!s.name.empty()) spec->states.push_back(std::move(s));
    }
    for (const Fields& f : fields.ObjectList("transitions")) {
        Animator::Transition t;
        t.from = f.String("from").value_or("");
        t.to = f.String("to").value_or("");
        // If several kinds are given, trigger comes before bool and bool before int. An omitted
        // value means true for a bool and 0 for an int.
        if (auto p = f.String("trigger")) {
            t.type = Animator::ParamType::Trigger;
            t.parameter = *p;
        } else if (auto b = f.String("bool")) {
            t.type = Animator::ParamType::Bool;
            t.parameter = *b;
            t.value = f.Bool("value").value_or(true) ? 1 : 0;
        } else if (auto i = f.String("int")) {
            t.type = Animator::ParamType::Int;
            t.parameter = *i;
            t.value = f.Int("value").value_or(0);
        }
        if (!t.to.empty() && !t.parameter.empty()) spec->transitions.push_back(std::move(t));
    }
    return spec;
}

}  // namespace

void Animator::ReadFields(const Fields& fields) {
    auto spec = fields.Derived<AnimatorSpec>(&ReadAnimatorSpec);
    // Appended to what the component already holds, and copied so that one instance's changes do
    // not reach another.
    clips.insert(clips.end(), spec->clips.begin(), spec->clips.end());
    states.insert(states.end(), spec->states.begin(), spec->states.end());
    transitions.insert(transitions.end(), spec->transitions.begin(), spec->transitions.end());
    defaultState = fields.String("defaultState").value_or(defaultState);
    speed = fields.Float("speed").value_or(speed);
    unscaledTime = fields.Bool("unscaledTime").value_or(unscaledTime);
}

void Animator::Awake() {
    // Binding comes first, because entering the first state below samples it at once.
    _bindings.assign(clips.size(), {});
    for (size_t i = 0; i < clips.size(); ++i) _bindings[i].Bind(*this, clips[i]);
    for (const auto& s : states)
        if (!ClipOf(s)) ReportMissingBinding(s.clip, "clip");
    for (const auto& t : transitions)
        if (!FindState(t.to)) ReportMissingBinding(t.to, "state");
    // A state that is already set is kept. Otherwise the first listed state is used when no
    // default is named; a default that does not exist enters nothing.
    if (_state.empty()) {
        const State* first =
            defaultState.empty() ? (states.empty() ? nullptr : &states.front()) : FindState(defaultState);
        if (first) Enter(*first, 0);
    }
}

void Animator::OnEnable() {
    Join(*this);
}

// State and time are kept, so the animator goes on from there when enabled again.
void Animator::OnDisable() {
    Leave(*this);
}

// ---- Particles ----

void ParticleSystem::EnsureQuads() {
    // Particles that were destroyed are replaced, the others are reused by the next burst.
    // Lowering count later does not remove any, and Layout spreads however many there are.
    std::erase_if(_quads, [](const Ref<GameObject>& q) { return !q; });
    while (int(_quads.size()) < count) {
        GameObject* q = GameObject::Create("Particle", &transform());
        auto* s = q->AddComponent<UISprite>();
        s->SetAtlas(std::string_view(atlas));
        s->SetSpriteName(sprite);
        const int size = std::max(1, int(startSize));
        s->SetDimensions(size, size);
        // Hidden until Layout shows it as part of a running burst.
        q->SetActive(false);
        _quads.emplace_back(q);
    }
}

void ParticleSystem::Layout() {
    // Runs from 0 to 1 over the burst; a duration of 0 counts as fully faded.
    const float life = duration > 0 ? std::min(_time / duration, 1.f) : 1.f;
    for (size_t i = 0; i < _quads.size(); ++i) {
        GameObject* q = _quads[i].Get();
        if (!q) continue;
        q->SetActive(_playing);
        if (!_playing) continue;
        // Evenly spread directions: the look only has to say "a burst happened here".
        const float angle = 6.2831853f * float(i) / float(std::max<size_t>(1, _quads.size()));
        const float dist = startSpeed * _time;
        // With six particles they lie 60 degrees apart. At speed 120 and 0.5 s the distance is 60,
        // so particle 1 is at about (30, 52), and with a duration of 1 its alpha is 0.5.
        q->transform().SetLocalPosition({std::cos(angle) * dist, std::sin(angle) * dist, 0});
        if (auto* s = q->GetComponent<UISprite>()) s->SetAlpha(1 - life);
    }
}

void ParticleSystem::Play() {
    if (!awoken()) RunAwake();
    EnsureQuads();
    _time = 0;
    _playing = true;
    Join(*this);
    // Places the particles at the centre with full alpha straight away, clearing what the last
    // burst left.
    Layout();
}

void ParticleSystem::Stop() {
    _playing = false;
    // Called after the flag is cleared, so it hides the particles.
    Layout();
}

void ParticleSystem::Advance(float dt) {
    if (!_playing) return;
    _time += dt;
    if (_time >= duration) {
        // A loop carries the overshoot over: with duration 1, time 1.03 becomes 0.03. A duration
        // of 0 cannot be wrapped, so such a burst ends even when loop is set.
        if (loop && duration > 0) {
            _time = std::fmod(_time, duration);
        } else {
            _time = duration;
            _playing = false;
        }
    }
    Layout();
}

void ParticleSystem::ReadFields(const Fields& fields) {
    duration = std::max(0.f, fields.Float("duration").value_or(duration));
    loop = fields.Bool("loop").value_or(loop);
    playOnAwake = fields.Bool("playOnAwake").value_or(playOnAwake);
    unscaledTime = fields.Bool("unscaledTime").value_or(unscaledTime);
    // Each particle is a game object of its own, so a template gets at most 64; a negative count
    // becomes 0.
    count = std::clamp(fields.Int("count").value_or(count), 0, 64);
    startSpeed = fields.Float("startSpeed").value_or(startSpeed);
    startSize = fields.Float("startSize").value_or(startSize);
    atlas = fields.String("atlas").value_or(atlas);
    sprite = fields.String("sprite").value_or(sprite);
}

void ParticleSystem::Awake() {}

void ParticleSystem::OnEnable() {
    Join(*this);
    // Runs at every enabling, not just the first.
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Leave(*this);
    // Unlike a clip, a burst does not resume when the object is enabled again.
    _playing = false;
}

void RegisterEngineAnimationComponents() {
    ComponentRegistry::Register<Animation>("Animation");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
