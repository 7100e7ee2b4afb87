#pragma once
#include <cmath>

#include "engine/objects/Transform.h"
#include "engine/system/Math.h"
#include "engine/system/Random.h"
#include "engine/timing/Time.h"

// Small turns and draws the celebration's animations share. Angles are degrees; a positive turn about the forward
// axis (0, 0, 1) turns +x toward +y, counter-clockwise on the screen.
namespace celebration {

inline constexpr engine::Vector3 kForward{0, 0, 1};
inline constexpr engine::Vector3 kBack{0, 0, -1};

// The frame's game time and its smoothed form, in seconds.
inline float Dt() {
    return engine::Time::deltaTime();
}
inline float SmoothDt() {
    return engine::Time::smoothDeltaTime();
}

// A whole number from lo to hi, both ends included.
inline int Draw(int lo, int hi) {
    return engine::Random::Range(lo, hi + 1);
}

inline engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
    return engine::Vector3::Lerp(a, b, engine::Mathf::Clamp01(t));
}

// The interface toolkit's spring with strength 8: 1 - (1 - 0.008)^n, n the whole milliseconds of min(t, 1).
inline float Spring8(float t) {
    const int n = engine::Mathf::RoundToInt(1000 * std::min(t, 1.f));
    return 1 - std::pow(1 - 0.008f, float(n));
}

inline engine::Vector3 Normalized(engine::Vector3 v) {
    const float m = v.Magnitude();
    return m < 0.00001f ? engine::Vector3{} : v / m;
}

inline engine::Quaternion AngleAxis(float degrees, engine::Vector3 axis) {
    const engine::Vector3 a = Normalized(axis);
    const float half = degrees * engine::Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

// The shortest turn that takes direction `from` onto direction `to`.
inline engine::Quaternion FromToRotation(engine::Vector3 from, engine::Vector3 to) {
    const engine::Vector3 f = Normalized(from), t = Normalized(to);
    const float dot = f.x * t.x + f.y * t.y + f.z * t.z;
    if (dot < -0.999999f)
        return AngleAxis(180, std::abs(f.x) < 0.9f ? engine::Vector3{1, 0, 0} : engine::Vector3{0, 1, 0});
    const engine::Vector3 c{f.y * t.z - f.z * t.y, f.z * t.x - f.x * t.z, f.x * t.y - f.y * t.x};
    const float w = 1 + dot;
    const float m = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z + w * w);
    return {c.x / m, c.y / m, c.z / m, w / m};
}

inline engine::Vector3 Up(const engine::Transform& t) {
    return t.rotation() * engine::Vector3{0, 1, 0};
}

// Points the object's up axis along `up` (a zero vector leaves it as it is).
inline void SetUp(engine::Transform& t, engine::Vector3 up) {
    if (up.Magnitude() < 0.00001f) return;
    t.SetRotation(FromToRotation({0, 1, 0}, up));
}

// Turns the object about its own axis by `degrees`.
inline void TurnSelf(engine::Transform& t, engine::Vector3 axis, float degrees) {
    t.SetLocalRotation(t.localRotation() * AngleAxis(degrees, axis));
}

// Turns the object about a world point and world axis: its place and its facing both turn.
inline void TurnAround(engine::Transform& t, engine::Vector3 point, engine::Vector3 axis, float degrees) {
    const engine::Quaternion q = AngleAxis(degrees, axis);
    t.SetPosition(point + q * (t.position() - point));
    t.SetRotation(q * t.rotation());
}

}  // namespace celebration
