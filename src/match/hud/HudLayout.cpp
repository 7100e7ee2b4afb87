/*
 * Resolves each edge against a visible rectangle centred on zero, then places the object midway
 * between opposite edges and gives its widget the distance between them.
 */
#include "match/hud/HudLayout.h"

#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace hud {

namespace {

float SideValue(Side side, engine::Vector2 visible) {
    switch (side) {
        case Side::Left:
            return -visible.x / 2;
        case Side::Right:
            return visible.x / 2;
        case Side::Bottom:
            return -visible.y / 2;
        default:
            return visible.y / 2;
    }
}

}  // namespace

engine::Vector2 VisibleSize(const engine::Transform& t) {
    const engine::UIRoot* root = t.gameObject().GetComponentInParent<engine::UIRoot>();
    if (!root) root = engine::UIRoot::First();
    const engine::Vector2 size = root ? root->visibleSize() : engine::Vector2{};
    // A missing root, or one without a positive size in both directions, gives the design size, so
    // opposite sides do not fall together at the centre.
    if (size.x <= 0 || size.y <= 0) return {float(engine::UIRoot::kDesignWidth), float(engine::UIRoot::kDesignHeight)};
    return size;
}

void Anchor(engine::Transform& t, engine::Vector2 visible, const Edges& e) {
    const float left = SideValue(e.leftSide, visible) + e.left;
    const float right = SideValue(e.rightSide, visible) + e.right;
    const float bottom = SideValue(e.bottomSide, visible) + e.bottom;
    const float top = SideValue(e.topSide, visible) + e.top;
    // The parent's own offset from the middle of the screen is taken off, so a bar at the screen's edge works too.
    engine::Vector3 origin;
    if (const engine::Transform* parent = t.parent()) origin = parent->localPosition();
    // With a visible width of 1080, Left plus 20 and Right minus 20 give -520 and 520: x is 0 and
    // the width below is 1040. Depth is kept.
    t.SetLocalPosition({(left + right) / 2 - origin.x, (bottom + top) / 2 - origin.y, t.localPosition().z});
    // Sizes are rounded, not cut.
    if (auto* widget = t.gameObject().GetComponent<engine::UIWidget>())
        widget->SetDimensions(int(std::lround(right - left)), int(std::lround(top - bottom)));
}

}  // namespace hud
