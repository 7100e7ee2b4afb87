#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/system/Math.h"

namespace engine {

// One textured quad of a frame: four transformed corners (so a card turning about its Y axis needs no 3D).
struct DrawQuad {
    int texture = -1;    // backend texture id, -1 for a plain colour
    Vector2 corners[4];  // screen pixels: bottom-left, bottom-right, top-right, top-left
    Vector2 uvs[4];
    Color color;
    bool grey = false;
    bool clipped = false;
    Rect clip;             // screen pixels, used when clipped
    int64_t sourceId = 0;  // instance id of the widget that drew it (tests ask what is visible)
};

struct DrawList {
    // What the screen shows where no quad lies: the backends fill the whole screen with it (opaque) first.
    Color clear = Color::Black();
    std::vector<DrawQuad> quads;
    void Clear() {
        quads.clear();
        clear = Color::Black();
    }
};

}  // namespace engine
