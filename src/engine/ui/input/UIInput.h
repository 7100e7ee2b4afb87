#pragma once
#include <optional>

#include "engine/objects/Ref.h"
#include "engine/system/Math.h"

namespace engine {

class GameObject;

// What a component implements to hear of touches on its object's collider. Every enabled component of the hit
// object that implements it is told, in component order.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    // true when a touch goes down on the collider; false when that touch comes up (wherever it is then).
    virtual void OnPress(bool pressed) {}
    // The touch came up over the collider it went down on, without having moved further than a click allows.
    virtual void OnClick() {}
    // Once the touch has moved past the drag threshold; OnDrag follows with every move (the first one carries the
    // whole way moved so far), OnDragEnd when it comes up. Deltas are screen pixels.
    virtual void OnDragStart() {}
    virtual void OnDrag(Vector2 delta) {}
    virtual void OnDragEnd() {}
    // The mouse wheel turned while the pointer was over the collider: steps, positive away from the player.
    virtual void OnScroll(float delta) {}
};

// One touch as the interface follows it.
struct UITouch {
    int id = 0;
    Vector2 position;         // screen pixels, origin bottom-left
    Vector2 delta;            // since the last event of this touch
    Vector2 totalDelta;       // since it went down
    Ref<GameObject> pressed;  // the object it went down on (null: nothing was hit)
    bool dragStarted = false;
    bool clickAllowed = true;
};

// Touch routing of the interface: each frame's touches (engine::Input) are hit-tested against the colliders of
// active, visible objects, topmost first (the reverse of the drawing order), and delivered to IPointerHandler.
class UIInput {
public:
    // Screen pixels a touch moves before it counts as a drag, and beyond which it no longer clicks.
    static float dragThreshold();
    static void SetDragThreshold(float pixels);
    static float clickThreshold();
    static void SetClickThreshold(float pixels);

    // The touch whose event is being delivered (null outside a delivery).
    static const UITouch* currentTouch();
    // The current touch will not click when it comes up (a drag that moved a camera, say).
    static void CancelClick();
    // Some touch is down on this object now.
    static bool IsPressed(const GameObject& object);
    // Some touch is being dragged.
    static bool isDragging();

    // The topmost object whose collider takes a touch at this screen point, or null.
    static GameObject* Raycast(Vector2 screen);
    // The screen point of the middle of an object's collider (its widget's rectangle, or its position), seen by
    // the topmost camera that takes its layer's touches; nullopt when none does.
    static std::optional<Vector2> ScreenPointOf(const GameObject& object);
};

}  // namespace engine
