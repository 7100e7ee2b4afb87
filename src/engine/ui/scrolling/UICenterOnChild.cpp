/*
 * Picks a child of this object and hands the scroll view to a SpringPanel that brings that child
 * to the middle. Recenter chooses the child by distance, while the public CenterOn takes one from
 * the caller; both end in the private CenterOn, which computes the move, starts the spring and
 * reports the child. The scroll view is looked up among the parents on first need and then kept.
 * While enabled, the component registers itself in the view's centerOnChild, which is how the view
 * finds it when a press ends.
 */
#include "engine/ui/scrolling/UICenterOnChild.h"

#include <limits>

#include "engine/objects/Fields.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/input/UIDragMath.h"
#include "engine/ui/scrolling/SpringPanel.h"
#include "engine/ui/scrolling/UIScrollView.h"

namespace engine {

namespace {
// Corners 0 and 2 lie diagonally opposite each other, so their mean is the middle of the panel in
// world space.
Vector3 PanelCenter(const UIPanel& panel) {
    auto corners = panel.worldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

float SqrDistance(Vector3 a, Vector3 b) {
    Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

bool UICenterOnChild::FindScrollView() {
    if (!_scrollView) _scrollView = GetComponentInParent<UIScrollView>();
    return bool(_scrollView);
}

void UICenterOnChild::Recenter() {
    if (!FindScrollView()) return;
    UIScrollView* sv = _scrollView.Get();
    UIPanel* panel = sv->panel();
    if (!panel) return;
    Vector3 center = PanelCenter(*panel);
    // Where the view's middle would come to rest in the content, had the momentum run out.
    Vector3 ahead = UIDragMath::DampenedDistance(sv->currentMomentum(), sv->dampenStrength);
    // The content would still move by ahead, so the child that would end in the middle now lies
    // that far the other way. If the momentum would carry the content 100 units left, the search
    // is made around a point 100 units right of the middle.
    Vector3 picking = center - UIDragMath::ParentToWorldVector(sv->transform().parent(), ahead);
    // The momentum has done its part in the pick; left in place, it would go on moving the view
    // against the spring.
    sv->SetCurrentMomentum({});

    Transform* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (auto& child : transform().children()) {
        if (!child->activeInHierarchy() || child->IsDestroyPending()) continue;
        float d = SqrDistance(child->transform().position(), picking);
        // The strict comparison keeps the earlier child when two are equally far.
        if (d < best) {
            best = d;
            closest = &child->transform();
        }
    }
    // With no active child closest is still null, and CenterOn then only forgets the centred
    // object.
    CenterOn(closest, center);
}

void UICenterOnChild::CenterOn(Transform* target) {
    if (!FindScrollView() || !_scrollView->panel()) return;
    CenterOn(target, PanelCenter(*_scrollView->panel()));
}

void UICenterOnChild::CenterOn(Transform* target, Vector3 panelCenter) {
    UIScrollView* sv = _scrollView.Get();
    if (!target || !sv || !sv->panel()) {
        _centered.Reset();
        return;
    }
    Transform& panelTrans = sv->transform();
    // Both points are taken into the view's own space, and the view moves back by their
    // difference. With the target at x 300 and the middle at 100, the offset is 200, so a view at
    // x -100 springs to -300.
    Vector3 offset =
        panelTrans.InverseTransformPoint(target->position()) - panelTrans.InverseTransformPoint(panelCenter);
    if (!sv->canMoveHorizontally()) offset.x = 0;
    if (!sv->canMoveVertically()) offset.y = 0;
    offset.z = 0;
    sv->SetCurrentMomentum({});
    SpringPanel* sp = SpringPanel::Begin(sv->gameObject(), panelTrans.localPosition() - offset, springStrength);
    // Begin clears onFinished, so the callback has to be set after it. It holds a Ref instead of a
    // bare pointer because the spring sits on another object and may outlive this component.
    Ref<UICenterOnChild> self(this);
    sp->onFinished = [self] {
        if (auto* c = self.Get(); c && c->onFinished) c->onFinished();
    };
    _centered = &target->gameObject();
    if (onCenter) {
        // The copy keeps the function alive while it runs, even if the listener replaces onCenter.
        auto report = onCenter;
        report(&target->gameObject());
    }
}

void UICenterOnChild::ReadFields(const Fields& fields) {
    if (auto s = fields.Float("springStrength")) springStrength = *s;
}

void UICenterOnChild::Start() {
    Recenter();
}

void UICenterOnChild::OnEnable() {
    if (!FindScrollView()) return;
    _scrollView->centerOnChild = this;
    // Before Start has run the first centring is left to Start, so enabling a new object does not
    // centre twice.
    if (started()) Recenter();
}

void UICenterOnChild::OnDisable() {
    // Another component may have registered with the view since, and its entry has to stay.
    if (auto* sv = _scrollView.Get(); sv && sv->centerOnChild == this) sv->centerOnChild.Reset();
}

}  // namespace engine
