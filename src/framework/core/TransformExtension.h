/*
 * The single-axis setters read the whole vector, change one component of that copy and write it
 * back, so the other two survive.
 */
#pragma once
#include "engine/objects/Transform.h"
#include "engine/system/Math.h"

// One coordinate of a transform's position replaced, the others kept.
struct TransformExtension {
    static void SetPositionX(engine::Transform& t, float x) {
        engine::Vector3 p = t.position();
        p.x = x;
        t.SetPosition(p);
    }
    static void SetLocalPositionX(engine::Transform& t, float x) {
        engine::Vector3 p = t.localPosition();
        p.x = x;
        t.SetLocalPosition(p);
    }
    static void SetLocalPositionY(engine::Transform& t, float y) {
        engine::Vector3 p = t.localPosition();
        p.y = y;
        t.SetLocalPosition(p);
    }
    // Replaces all three coordinates, so no earlier value has to be read first.
    static void SetLocalPosition(engine::Transform& t, engine::Vector3 position) { t.SetLocalPosition(position); }
};
