#include "engine/motion/Spring.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SpringFactor(float strength, float seconds) {
    // Before the conversion to whole milliseconds: NaN, or a time below INT_MIN ms, has no int value.
    if (!(seconds > 0)) return 0;
    // Single precision on purpose: the millisecond count is taken from the float product, so a progress of
    // 0.0005 makes 0.5 ms, which rounds to 0 (a double product would make it 0.50000002 and round to 1).
    int n = Mathf::RoundToInt(1000.0f * std::min(seconds, 1.0f));
    if (!(n > 0)) return 0;
    float perMs = std::clamp(0.001f * strength, 0.0f, 1.0f);
    if (!(perMs > 0)) return 0;
    return float(1.0 - std::pow(1.0 - double(perMs), n));
}

float SpringStep(float s, float e, float k, float t) {
    return s + (e - s) * SpringFactor(k, t);
}

Vector2 SpringStep(Vector2 s, Vector2 e, float k, float t) {
    return s + (e - s) * SpringFactor(k, t);
}

Vector3 SpringStep(Vector3 s, Vector3 e, float k, float t) {
    return s + (e - s) * SpringFactor(k, t);
}

float SpringLerp(float from, float to, float strength, float deltaTime) {
    return SpringStep(from, to, strength, deltaTime);
}

Vector2 SpringLerp(Vector2 from, Vector2 to, float strength, float deltaTime) {
    return SpringStep(from, to, strength, deltaTime);
}

Vector3 SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime) {
    return SpringStep(from, to, strength, deltaTime);
}

}  // namespace engine
