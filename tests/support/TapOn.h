#pragma once
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

namespace test {

// A tap on an object found by reference rather than by path (the frames of stacked popups share their names, so
// a path from the scene root can name another one): down on the middle of its collider, `held` frames, up, then
// `after` frames. False, and the test fails, when it is missing, off every camera or covered there by another
// object's collider; no touch is sent then.
inline bool TapOn(TestWorld& world, engine::Transform* target, int held = 1, int after = 10) {
    if (!target) {
        ADD_FAILURE() << "no object to tap";
        return false;
    }
    return world.Tap(target->gameObject(), held, after);
}

}  // namespace test
