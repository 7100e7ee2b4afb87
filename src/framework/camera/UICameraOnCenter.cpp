/*
 * Keeps a dragged camera resting on one child of this object. Awake, OnEnable and
 * SetCameraDraggable refresh the cached camera. While enabled, the component is also stored in the
 * draggable's cameraOnCenter, and that link has to be kept in step on both sides. Recenter picks
 * the nearest child and hands it to CenterOn, which starts a spring on the camera's object; when
 * the spring finishes, onCenterFinish receives the centred child.
 */
#include "framework/camera/UICameraOnCenter.h"

#include <limits>

#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIEnumField.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/scrolling/SpringPosition.h"
#include "framework/camera/UICameraDraggable.h"

using engine::Vector3;

engine::Transform* UICameraOnCenter::cameraTransform() const {
    auto* d = cameraDraggable.Get();
    return d ? &d->transform() : nullptr;
}

void UICameraOnCenter::TakeCamera() {
    cacheTrans = &transform();
    auto* d = cameraDraggable.Get();
    camera_cache = d ? d->GetComponent<engine::UICamera>() : nullptr;
}

// The old draggable's link is cleared only if it still points here, as another component may have
// taken it over. While disabled, only this side is stored and OnEnable completes the link. No
// recentring happens here.
void UICameraOnCenter::SetCameraDraggable(UICameraDraggable* draggable) {
    if (auto* old = cameraDraggable.Get(); old && old != draggable && old->cameraOnCenter == this)
        old->cameraOnCenter.Reset();
    cameraDraggable = draggable;
    TakeCamera();
    if (draggable && isActiveAndEnabled()) draggable->cameraOnCenter = this;
}

Vector3 UICameraOnCenter::GetCameraPivot() const {
    auto* cam = camera_cache.Get();
    if (cam && pivot == Pivot::Top) return cam->ViewportToWorldPoint({0.5f, 1, 0});
    if (cam && pivot == Pivot::Bottom) return cam->ViewportToWorldPoint({0.5f, 0, 0});
    if (engine::Transform* t = cameraTransform()) return t->position();
    return transform().position();
}

void UICameraOnCenter::Recenter() {
    if (!cameraDraggable || transform().childCount() == 0) return;
    Vector3 point = GetCameraPivot() + margin;
    engine::Transform* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (auto& child : transform().children()) {
        // Children that are hidden or waiting to be destroyed are still listed, so they are passed
        // over. If none is left, CenterOn gets null and clears centeredObject.
        if (!child->activeInHierarchy() || child->IsDestroyPending()) continue;
        Vector3 d = child->transform().position() - point;
        float sq = d.x * d.x + d.y * d.y + d.z * d.z;
        if (sq < best) {
            best = sq;
            closest = &child->transform();
        }
    }
    CenterOn(closest, point);
}

void UICameraOnCenter::CenterOn(engine::Transform* target, Vector3 panelCenter) {
    centeredObject.Reset();
    auto* draggable = cameraDraggable.Get();
    engine::Transform* cam = cameraTransform();
    if (!draggable || !target || !cam) return;
    centeredObject = &target->gameObject();
    Vector3 from = cam->position();
    Vector3 to = from + (target->position() - panelCenter);
    // The camera moves by the target's offset from the point: with the camera at y 6, the point at
    // 4 and the target at 10, y becomes 12. An axis with a drag scale of 0 keeps its place.
    Vector3 dest = from;
    if (draggable->scale.x != 0) dest.x = to.x;
    if (draggable->scale.y != 0) dest.y = to.y;
    auto* sp = engine::SpringPosition::Begin(cam->gameObject(), dest, springStrength);
    sp->worldSpace = true;
    sp->ignoreTimeScale = true;
    engine::Ref<UICameraOnCenter> self(this);
    // The spring may outlast this component, hence the Ref. The callback is copied before the call
    // so that a handler may replace onCenterFinish while it runs.
    sp->onFinished = [self] {
        auto* c = self.Get();
        if (!c || !c->onCenterFinish || !c->centeredObject) return;
        auto report = c->onCenterFinish;
        report(c->centeredObject.Get());
    };
}

void UICameraOnCenter::ReadFields(const engine::Fields& fields) {
    if (auto v = fields.String("cameraDraggable")) _draggablePath = *v;
    pivot = engine::detail::ReadEnum(fields, "pivot", {"Top", "Center", "Bottom"}, pivot);
    if (auto v = fields.Float("springStrength")) springStrength = *v;
    if (auto v = fields.Vec3("margin")) margin = *v;
}

void UICameraOnCenter::Awake() {
    // A draggable that is already linked wins over the path taken from the template.
    if (!_draggablePath.empty() && !cameraDraggable) cameraDraggable = Bind<UICameraDraggable>(_draggablePath);
    TakeCamera();
}

void UICameraOnCenter::OnEnable() {
    TakeCamera();
    auto* d = cameraDraggable.Get();
    if (!d) return;
    d->cameraOnCenter = this;
    Recenter();
}

void UICameraOnCenter::OnDisable() {
    if (auto* d = cameraDraggable.Get(); d && d->cameraOnCenter == this) d->cameraOnCenter.Reset();
}
