/*
 * Springs an object's local position towards a target, carrying the scroll view or clip window
 * along. Begin sets up or reuses the component and enables it; Update moves it each frame and
 * disables it on arrival. Separately, OnCenterCheck starts a task that waits until the object
 * nears an end position and then asks UICenterOnChild to recenter.
 */
#include "engine/ui/scrolling/SpringPanel.h"

#include "engine/motion/Spring.h"
#include "engine/timing/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/scrolling/UICenterOnChild.h"
#include "engine/ui/scrolling/UIScrollView.h"

namespace engine {

namespace {
// Squared, so it stands for a distance of 0.1 and needs no square root.
constexpr float kArrivedSq = 0.01f;
constexpr float kCenterCheckDistance = 100;

float SqrMagnitude(Vector3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}
}  // namespace

SpringPanel* SpringPanel::Begin(GameObject& go, Vector3 pos, float strength) {
    auto* sp = go.GetComponent<SpringPanel>();
    if (!sp) sp = go.AddComponent<SpringPanel>();
    sp->target = pos;
    sp->strength = strength;
    // A reused component drops the earlier spring's callback, so callers set onFinished after
    // Begin returns.
    sp->onFinished = nullptr;
    sp->SetEnabled(true);
    return sp;
}

void SpringPanel::Awake() {
    _panel = GetComponent<UIPanel>();
    _scrollView = GetComponent<UIScrollView>();
}

void SpringPanel::Update() {
    float dt = Time::unscaledDeltaTime();
    Vector3 before = transform().localPosition();
    Vector3 after = SpringLerp(before, target, strength, dt);
    bool arrived = SqrMagnitude(after - target) < kArrivedSq;
    if (arrived) {
        after = target;
        // Disabled before the callback runs, so that a new Begin inside it can enable the spring
        // again.
        SetEnabled(false);
    }
    MoveBy(after - before);
    if (arrived && onFinished) {
        // The callback may begin a new spring, which replaces onFinished.
        auto finished = onFinished;
        finished();
    }
}

void SpringPanel::MoveBy(Vector3 offset) {
    // The scroll view may have come after the spring.
    if (!_scrollView) _scrollView = GetComponent<UIScrollView>();
    if (!_panel) _panel = GetComponent<UIPanel>();
    if (auto* sv = _scrollView.Get()) {
        sv->MoveRelative(offset);
        return;
    }
    transform().SetLocalPosition(transform().localPosition() + offset);
    // The clip offset moves the opposite way, so the content slides while the clip window stays in
    // place.
    if (auto* panel = _panel.Get()) panel->SetClipOffset(panel->clipOffset() - Vector2{offset.x, offset.y});
}

void SpringPanel::OnCenterCheck(GameObject* child, Vector3 pos) {
    _centerChild = child;
    _centerStart = transform().localPosition();
    _centerEnd = pos;
    // Stops the earlier wait, so that only the latest request can recenter.
    _centerCheck.Stop();
    if (!gameObject().activeInHierarchy()) return;
    _centerCheck = StartTask(CenterCheck(_centerStart, _centerEnd));
}

FrameTask SpringPanel::CenterCheck(Vector3 start, Vector3 end) {
    bool movingRight = end.x > start.x;
    while (true) {
        float remaining = end.x - transform().localPosition().x;
        // Moving from 0 to 500, the wait ends once x reaches 400. The test depends on direction,
        // so overshooting the end also finishes it, and a start within range never waits.
        if (movingRight ? remaining <= kCenterCheckDistance : remaining >= -kCenterCheckDistance) break;
        co_await NextFrame{};
    }
    auto* center = GetComponent<UICenterOnChild>();
    if (!center) center = GetComponentInChildren<UICenterOnChild>();
    if (center) center->Recenter();
}

}  // namespace engine
