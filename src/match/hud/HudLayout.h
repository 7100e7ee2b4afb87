#pragma once
#include "engine/system/Math.h"

namespace engine {
class Transform;
}

// Placing the bars' elements against the edges of the screen that the interface root shows. Edges are applied
// once, when a bar is set up or a row settles, not every frame.
namespace hud {

enum class Side { Left, Right, Bottom, Top };

// Four edges, each a side of the rectangle it follows and a pixel offset from that side (negative is left or
// down): left, right, bottom, top.
struct Edges {
    Side leftSide;
    float left;
    Side rightSide;
    float right;
    Side bottomSide;
    float bottom;
    Side topSide;
    float top;
};

// The interface pixels the root above `t` shows (the design size without a root).
engine::Vector2 VisibleSize(const engine::Transform& t);

// Centres the object in the rectangle the edges give, in the coordinates of its parent, which sits at the middle
// of the screen; a widget on it takes the rectangle's size.
void Anchor(engine::Transform& t, engine::Vector2 visible, const Edges& edges);

}  // namespace hud
