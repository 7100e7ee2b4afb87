#pragma once
#include "engine/system/Math.h"

namespace engine {

class Transform;

// An axis-aligned box; empty until it has taken a point.
struct UIBounds {
    Vector3 min;
    Vector3 max;
    bool valid = false;

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    void Encapsulate(Vector3 p);
};

// The arithmetic that dragging, momentum and keeping content in view share: scroll views, spring panels,
// centring and the dragged camera.
struct UIDragMath {
    // The box around the corners of every enabled widget at or below root on an active object, in world space.
    static UIBounds CalculateAbsoluteWidgetBounds(const Transform& root);
    // The same box in the space of relativeTo.
    static UIBounds CalculateRelativeWidgetBounds(const Transform& relativeTo, const Transform& content);

    // The offset that brings a content rectangle back over a view area, per axis: content larger than the area
    // may move so long as it still covers it; smaller content is kept inside it.
    static Vector2 ConstrainRect(Vector2 contentMin, Vector2 contentMax, Vector2 areaMin, Vector2 areaMax);

    // Momentum is a speed in units per sixtieth of a second that loses the fraction 0.001 * strength of itself
    // every millisecond. Answers the way it carries over deltaTime (at most 1 s) and slows velocity accordingly.
    static Vector3 SpringDampen(Vector3& velocity, float strength, float deltaTime);
    static Vector2 SpringDampen(Vector2& velocity, float strength, float deltaTime);
    // The whole way the momentum still carries before it dies out.
    static Vector3 DampenedDistance(Vector3 velocity, float strength);

    // A direction in parent's space turned into world space (a null parent is the world).
    static Vector3 ParentToWorldVector(const Transform* parent, Vector3 v);
    // A world direction in parent's space.
    static Vector3 WorldToParentVector(const Transform* parent, Vector3 v);
};

}  // namespace engine
