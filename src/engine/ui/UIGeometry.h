#pragma once
#include <vector>

#include "engine/system/Math.h"

namespace engine {

// A quad in a widget's own space (pixels of the interface, y up), before it is placed on screen. Corners and
// uvs run bottom-left, bottom-right, top-right, top-left; uvs are fractions of the texture from its top-left.
// A triangle repeats its last corner.
struct UIVertexQuad {
    Vector2 pos[4];
    Vector2 uv[4];
    Color color;
    int texture = -1;  // -1: a plain colour
};

// What a widget gives the draw pass for one frame.
struct UIGeometry {
    std::vector<UIVertexQuad> quads;
    bool grey = false;

    void Clear() {
        quads.clear();
        grey = false;
    }
    // An axis-aligned rectangle with its texture rectangle (uv0 top-left, uv1 bottom-right).
    void AddRect(Rect r, Vector2 uv0, Vector2 uv1, Color color, int texture) {
        UIVertexQuad q;
        q.pos[0] = {r.x, r.y};
        q.pos[1] = {r.x + r.width, r.y};
        q.pos[2] = {r.x + r.width, r.y + r.height};
        q.pos[3] = {r.x, r.y + r.height};
        q.uv[0] = {uv0.x, uv1.y};
        q.uv[1] = {uv1.x, uv1.y};
        q.uv[2] = {uv1.x, uv0.y};
        q.uv[3] = {uv0.x, uv0.y};
        q.color = color;
        q.texture = texture;
        quads.push_back(q);
    }
};

}  // namespace engine
