#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// The standard easing curves. Each maps progress 0..1 to an eased fraction that is exactly 0 at 0 and exactly 1
// at 1; Back and Elastic overshoot on the way.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    static constexpr int kCount = int(Ease::InOutBounce) + 1;
    // Progress outside 0..1 is clamped.
    static float Evaluate(Ease ease, float t);
    static const char* Name(Ease ease);
};

// One key of a curve: a value at a time, with the slopes on its two sides.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A keyframed curve, cubic between keys (Hermite, from the keys' tangents), flat before the first key and after
// the last. An infinite tangent makes the segment a step that holds the left key's value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A straight line between two keys.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    void AddKey(Keyframe key);
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return _keys; }
    bool empty() const { return _keys.empty(); }
    float startTime() const { return _keys.empty() ? 0 : _keys.front().time; }
    float endTime() const { return _keys.empty() ? 0 : _keys.back().time; }

private:
    std::vector<Keyframe> _keys;  // sorted by time
};

}  // namespace engine
