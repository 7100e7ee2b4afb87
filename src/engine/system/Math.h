/*
 * Small value types for vectors, rotations, colours and rectangles, with the scalar helpers that
 * go with them. They hold plain floats, and their equality is exact, with no tolerance for
 * rounding. The short operations are inline here, while the longer quaternion formulas are only
 * declared; a quaternion times a vector goes through Rotate unless it is the identity.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    // With z left out, the vector lies in the plane z = 0.
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;
    // Multiplies component by component: (1, 2, 3) scaled by (2, 2, 0) gives (2, 4, 0).
    constexpr Vector3 Scale(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    // Here t is not clamped, unlike in Mathf::Lerp, so values outside 0 to 1 run past a or b.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
};

// Rotation as a unit quaternion. Euler angles are in degrees, applied Z, then X, then Y (the usual game-engine order).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
    Vector3 EulerAngles() const;
    // The right-hand rotation is applied first: (a * b) * v equals a * (b * v), apart from
    // rounding.
    Quaternion operator*(const Quaternion& o) const;
    // The identity (most of an interface) leaves v as it is, without the two products.
    Vector3 operator*(Vector3 v) const { return x == 0 && y == 0 && z == 0 && w == 1 ? v : Rotate(v); }
    Vector3 Rotate(Vector3 v) const;
    // This is the conjugate, which equals the inverse only at unit length.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // Compares the four numbers, so q and -q differ here although they rotate alike.
    constexpr bool operator==(const Quaternion&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Alpha is blended like the other channels, and t is not clamped.
    static constexpr Color Lerp(Color c1, Color c2, float t) {
        return {c1.r + (c2.r - c1.r) * t, c1.g + (c2.g - c1.g) * t, c1.b + (c2.b - c1.b) * t,
                c1.a + (c2.a - c1.a) * t};
    }
    // 0xRRGGBB with full alpha.
    static constexpr Color FromRgb(unsigned rgb) {
        // Shifting and masking picks out one byte per channel: 0xFF8000 gives 255, 128 and 0, so r
        // = 1, g is about 0.502 and b = 0. Bits above the lowest 24 are ignored.
        return {float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f, float(rgb & 255) / 255.f, 1};
    }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // All four edges count as inside, so a point on the shared edge of two touching rectangles is
    // in both.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.f;
constexpr float Rad2Deg = 180.f / PI;
// NaN fails both comparisons and comes back as NaN.
constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Clamping t keeps the result between a and b: from 0 to 10 with t = 1.5 this gives 10, while
// LerpUnclamped gives 15.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Half-to-even rounding (banker's rounding), the rounding the stored numbers were made with.
inline int RoundToInt(float v) { return int(std::nearbyint(v)); }
inline float Round(float v) { return std::nearbyint(v); }
}  // namespace Mathf

}  // namespace engine
