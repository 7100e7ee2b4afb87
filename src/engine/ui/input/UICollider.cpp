/*
 * Gives a collider its touch box: localBox prefers the collider's own size and otherwise reads the
 * widget's rectangle anew on each call.
 */
#include "engine/ui/input/UICollider.h"

#include "engine/objects/Fields.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void UICollider::ResizeToWidget() {
    if (auto* w = GetComponent<UIWidget>()) {
        Rect r = w->localRect();
        _center = {r.x + r.width / 2, r.y + r.height / 2};
        _size = {r.width, r.height};
    }
}

Rect UICollider::localBox() const {
    // Both sides must be positive: {50, 0} falls through to the widget, and _center is then
    // ignored.
    if (_size.x > 0 && _size.y > 0) return {_center.x - _size.x / 2, _center.y - _size.y / 2, _size.x, _size.y};
    if (auto* w = GetComponent<UIWidget>()) return w->localRect();
    return {};
}

void UICollider::ReadFields(const Fields& fields) {
    if (auto c = fields.Vec2("center")) _center = *c;
    if (auto s = fields.Vec2("size")) _size = *s;
}

void UICollider::Awake() {
    UISystem::Ensure();
}

}  // namespace engine
