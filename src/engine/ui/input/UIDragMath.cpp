/*
 * Computes widget bounds, the offset that keeps content over its view, and the decay of momentum.
 * The bounds functions collect enabled widgets and feed their world corners to UIBounds, in
 * relative space after a transform. Both SpringDampen overloads go through DampenOver, and
 * DampenedDistance is the limit of the same formula for endless time.
 */
#include "engine/ui/input/UIDragMath.h"

#include <cmath>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void UIBounds::Encapsulate(Vector3 p) {
    // The first point sets both corners; growing from the default box would wrongly take in its
    // initial corners.
    if (!valid) {
        min = max = p;
        valid = true;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

namespace {
std::vector<UIWidget*> WidgetsBelow(const Transform& root) {
    std::vector<UIWidget*> widgets;
    const_cast<Transform&>(root).gameObject().GetComponentsInChildren<UIWidget>(widgets);
    std::erase_if(widgets, [](UIWidget* w) { return !w->enabled(); });
    return widgets;
}
}  // namespace

UIBounds UIDragMath::CalculateAbsoluteWidgetBounds(const Transform& root) {
    UIBounds b;
    for (auto* w : WidgetsBelow(root))
        for (const Vector3& c : w->worldCorners()) b.Encapsulate(c);
    return b;
}

UIBounds UIDragMath::CalculateRelativeWidgetBounds(const Transform& relativeTo, const Transform& content) {
    UIBounds b;
    for (auto* w : WidgetsBelow(content))
        for (const Vector3& c : w->worldCorners()) b.Encapsulate(relativeTo.InverseTransformPoint(c));
    return b;
}

Vector2 UIDragMath::ConstrainRect(Vector2 contentMin, Vector2 contentMax, Vector2 areaMin, Vector2 areaMax) {
    auto axis = [](float cMin, float cMax, float aMin, float aMax) {
        // Content at 50..350 over an area of 0..100 has an extra of 200. The area widens to
        // -200..300 and the offset is -50, which brings the content's near edge back to 0.
        float extra = (cMax - cMin) - (aMax - aMin);
        if (extra > 0) {
            // Larger content: the area it must cover grows by the excess on both sides.
            aMin -= extra;
            aMax += extra;
        }
        float offset = 0;
        if (cMin < aMin) offset += aMin - cMin;
        if (cMax > aMax) offset -= cMax - aMax;
        return offset;
    };
    return {axis(contentMin.x, contentMax.x, areaMin.x, areaMax.x),
            axis(contentMin.y, contentMax.y, areaMin.y, areaMax.y)};
}

namespace {
// Way per unit of velocity over ms milliseconds, and the factor the velocity keeps.
struct Dampening {
    float way;
    float keep;
};

Dampening DampenOver(float strength, float deltaTime) {
    int ms = Mathf::RoundToInt(1000.f * std::min(deltaTime, 1.f));
    // A frame that rounds to 0 ms moves nothing and keeps the whole speed.
    if (ms <= 0) return {0, 1};
    double perMs = 1.0 - 0.001 * double(strength);
    // 0.06: a speed per sixtieth of a second covers 60 / 1000 of itself in a millisecond.
    if (perMs >= 1.0) return {float(0.06 * ms), 1};
    // From strength 1000 on nothing is left after a millisecond, and the logarithm below would
    // have no finite value.
    if (perMs <= 0.0) return {0, 0};
    double keep = std::pow(perMs, ms);
    // The way is the integral of perMs^t from 0 to ms. Strength 9 over 16 ms has perMs 0.991,
    // which keeps about 0.865 of the speed and covers about 0.894 of it.
    return {float((keep - 1.0) / std::log(perMs) * 0.06), float(keep)};
}
}  // namespace

Vector3 UIDragMath::SpringDampen(Vector3& velocity, float strength, float deltaTime) {
    Dampening d = DampenOver(strength, deltaTime);
    Vector3 way = velocity * d.way;
    velocity = velocity * d.keep;
    return way;
}

Vector2 UIDragMath::SpringDampen(Vector2& velocity, float strength, float deltaTime) {
    Vector3 v{velocity.x, velocity.y, 0};
    Vector3 way = SpringDampen(v, strength, deltaTime);
    velocity = {v.x, v.y};
    return {way.x, way.y};
}

Vector3 UIDragMath::DampenedDistance(Vector3 velocity, float strength) {
    double perMs = 1.0 - 0.001 * double(strength);
    // Undamped momentum has no finite way, so strength 0 answers zero, as does a strength that
    // stops it at once.
    if (perMs <= 0.0 || perMs >= 1.0) return {};
    return velocity * float(-0.06 / std::log(perMs));
}

Vector3 UIDragMath::ParentToWorldVector(const Transform* parent, Vector3 v) {
    if (!parent) return v;
    // Subtracting the transformed origin cancels the parent's position and leaves its rotation and
    // scale.
    return parent->TransformPoint(v) - parent->TransformPoint({});
}

Vector3 UIDragMath::WorldToParentVector(const Transform* parent, Vector3 v) {
    if (!parent) return v;
    return parent->InverseTransformPoint(v) - parent->InverseTransformPoint({});
}

}  // namespace engine
