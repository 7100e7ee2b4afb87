/*
 * Passes presses, drags and wheel turns on to a camera dragger while this component is active and
 * enabled; without a dragger they are dropped. ReadFields has to run before Awake, which turns the
 * stored path into the reference.
 */
#include "framework/camera/UICameraDrag.h"

#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "framework/camera/UICameraDraggable.h"

void UICameraDrag::Awake() {
    if (!_draggablePath.empty() && !cameraDraggable) cameraDraggable = Bind<UICameraDraggable>(_draggablePath);
    // Also the fallback when the path finds nothing.
    if (!cameraDraggable) cameraDraggable = GetComponentInParent<UICameraDraggable>();
}

void UICameraDrag::OnPress(bool pressed) {
    if (auto* d = cameraDraggable.Get(); d && isActiveAndEnabled()) d->Press(pressed);
}

void UICameraDrag::OnDrag(engine::Vector2 delta) {
    if (auto* d = cameraDraggable.Get(); d && isActiveAndEnabled()) d->Drag(delta);
}

void UICameraDrag::OnScroll(float delta) {
    if (auto* d = cameraDraggable.Get(); d && isActiveAndEnabled()) d->Scroll(delta);
}

void UICameraDrag::ReadFields(const engine::Fields& fields) {
    if (auto v = fields.String("cameraDraggable")) _draggablePath = *v;
}
