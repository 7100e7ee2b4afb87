/*
 * Static helpers for interface screens. Both centring calls get their move from CenteringMove,
 * which builds on ScrollCenterOffset; one applies it at once, the other gives SpringPanel a goal.
 * Both capture calls wrap their cameras in Refs and share CaptureAtEndOfFrame, which waits,
 * renders and reports. The other helpers stand alone and keep no state.
 */
#include "framework/ui/UtilityTools.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/scrolling/SpringPanel.h"
#include "engine/ui/scrolling/UIScrollView.h"

using engine::Vector3;

Vector3 UtilityTools::ScrollCenterOffset(engine::UIScrollView* scrollView, engine::Transform* target) {
    if (!scrollView || !target || !scrollView->panel()) return {};
    auto corners = scrollView->panel()->worldCorners();
    // Corners 0 and 2 are taken as opposite ones, so half their sum is the middle.
    Vector3 center = (corners[0] + corners[2]) * 0.5f;
    const engine::Transform& t = scrollView->transform();
    // Both points are converted before subtracting, so the result is in local units whatever the
    // scale or rotation of the view.
    return t.InverseTransformPoint(target->position()) - t.InverseTransformPoint(center);
}

namespace {
Vector3 CenteringMove(engine::UIScrollView* scrollView, engine::Transform* target) {
    Vector3 offset = UtilityTools::ScrollCenterOffset(scrollView, target);
    // The view moves against the offset: a target 120 right of the middle needs x = -120. A locked
    // axis stays 0, while z is cancelled in any case.
    Vector3 move{0, 0, -offset.z};
    if (scrollView->canMoveHorizontally()) move.x = -offset.x;
    if (scrollView->canMoveVertically()) move.y = -offset.y;
    return move;
}
}  // namespace

void UtilityTools::ScrollOnCenter(engine::UIScrollView* scrollView, engine::Transform* target) {
    // Has to come first, as CenteringMove uses the scroll view without a check.
    if (!scrollView || !target || !scrollView->panel()) return;
    scrollView->MoveRelative(CenteringMove(scrollView, target));
}

void UtilityTools::ScrollOnCenterSpring(engine::UIScrollView* scrollView, engine::Transform* target, float strength) {
    if (!scrollView || !target || !scrollView->panel()) return;
    // The spring takes a position to end at, not a distance, so the move is added to the present
    // local position.
    Vector3 to = scrollView->transform().localPosition() + CenteringMove(scrollView, target);
    engine::SpringPanel::Begin(scrollView->gameObject(), to, strength);
}

void UtilityTools::DestroyChild(engine::Transform* trans) {
    if (!trans) return;
    // Counting down keeps the remaining indexes valid even if a child leaves the list as it is
    // destroyed.
    for (int i = trans->childCount() - 1; i >= 0; --i) engine::GameObject::Destroy(&trans->GetChild(i)->gameObject());
}

engine::FrameTask UtilityTools::ScreenCaptureCamera(engine::UICamera* camera, int targetWidth, int targetHeight,
                                                    CaptureCallback onComplete) {
    return CaptureAtEndOfFrame({engine::Ref<engine::UICamera>(camera)}, targetWidth, targetHeight,
                               std::move(onComplete));
}

engine::FrameTask UtilityTools::ScreenCaptureCamera(std::vector<engine::UICamera*> cameras, int targetWidth,
                                                    int targetHeight, CaptureCallback onComplete) {
    // Wrapped before the wait, so a camera destroyed before the end of the frame becomes an empty
    // Ref, which RenderCameras skips.
    std::vector<engine::Ref<engine::UICamera>> refs(cameras.begin(), cameras.end());
    return CaptureAtEndOfFrame(std::move(refs), targetWidth, targetHeight, std::move(onComplete));
}

// The cameras and the callback are taken by value, so the suspended task owns its copies and does
// not depend on the caller's.
engine::FrameTask UtilityTools::CaptureAtEndOfFrame(std::vector<engine::Ref<engine::UICamera>> cameras, int targetWidth,
                                                    int targetHeight, CaptureCallback onComplete) {
    co_await engine::EndOfFrame{};
    auto picture = RenderCameras(cameras, targetWidth, targetHeight);
    if (onComplete) onComplete(std::move(picture));
}

int UtilityTools::GetLoopIndex(int index, int maxCount) {
    if (maxCount <= 0) return 0;
    // In C++ the remainder keeps the sign of index: with maxCount 5, -1 gives -1 and then 4, while
    // 7 gives 2.
    int r = index % maxCount;
    return r < 0 ? r + maxCount : r;
}

// Height is added to y here, so y must be the edge with the smaller value. Rectangles given by
// their top edge with y growing upwards do not fit.
bool UtilityTools::RectContains(engine::Rect rect1, engine::Rect rect2) {
    return rect1.x <= rect2.x + rect2.width && rect2.x <= rect1.x + rect1.width && rect1.y <= rect2.y + rect2.height &&
           rect2.y <= rect1.y + rect1.height;
}

bool UtilityTools::BoundsContains(const engine::UIBounds& bounds1, const engine::UIBounds& bounds2) {
    // Bounds that are not valid overlap nothing, not even each other.
    if (!bounds1.valid || !bounds2.valid) return false;
    return bounds1.min.x <= bounds2.max.x && bounds2.min.x <= bounds1.max.x && bounds1.min.y <= bounds2.max.y &&
           bounds2.min.y <= bounds1.max.y;
}
