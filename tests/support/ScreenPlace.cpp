/*
 * Projects a widget's world corners to screen points and takes their bounding box, and tests two
 * such boxes for shared area.
 */
#include "ScreenPlace.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICamera.h"

namespace test {

engine::Rect ScreenRect(const engine::UIWidget& widget) {
    const engine::UICamera* camera = engine::UICamera::FindCameraForLayer(widget.gameObject().layer);
    // Inverted extremes, so the first corner replaces all four.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vector3& corner : widget.worldCorners()) {
        // Without a camera for the layer the result is an empty rectangle at (0, 0).
        const engine::Vector2 p = camera ? camera->WorldToScreenPoint(corner) : engine::Vector2{};
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace test
