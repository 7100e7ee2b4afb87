/*
 * Moves an object a step towards its goal in each Update; Begin only sets the fields and enables
 * the component, so calling it during a run bends the motion towards the new goal from wherever
 * the object is.
 */
#include "engine/ui/scrolling/SpringPosition.h"

#include "engine/motion/Spring.h"
#include "engine/timing/Time.h"

namespace engine {

SpringPosition* SpringPosition::Begin(GameObject& go, Vector3 pos, float strength) {
    auto* sp = go.GetComponent<SpringPosition>();
    if (!sp) sp = go.AddComponent<SpringPosition>();
    sp->target = pos;
    sp->strength = strength;
    sp->worldSpace = false;
    sp->ignoreTimeScale = false;
    sp->onFinished = nullptr;
    sp->SetEnabled(true);
    return sp;
}

void SpringPosition::Update() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    Transform& t = transform();
    Vector3 goal = target;
    if (worldSpace && t.parent()) goal = t.parent()->InverseTransformPoint(target);
    Vector3 after = SpringLerp(t.localPosition(), goal, strength, dt);
    Vector3 left = after - goal;
    // The squared distance is compared with 0.01, the square of 0.1, which saves the root. The
    // rest of the way is then jumped, so the object ends exactly on the goal.
    bool arrived = left.x * left.x + left.y * left.y + left.z * left.z < 0.01f;
    if (arrived) {
        after = goal;
        SetEnabled(false);
    }
    t.SetLocalPosition(after);
    if (arrived && onFinished) {
        // The component is already off and the callback runs from a copy, so it may call Begin on
        // this same object, which clears onFinished and enables the spring again.
        auto finished = onFinished;
        finished();
    }
}

}  // namespace engine
