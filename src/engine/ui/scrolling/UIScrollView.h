#pragma once
#include <functional>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UIDragMath.h"
#include "engine/ui/input/UIInput.h"

namespace engine {

class UICenterOnChild;
class UIPanel;
class UIScrollBar;

// Drags the content of a clipping panel: the panel's object moves while its clip offset moves the other way, so
// the region stays on screen and the widgets below slide under it. A released drag keeps its momentum, which
// dies away (dampenStrength); content pulled past its bounds follows the finger half as far and springs back
// inside them. With a centre-on-child component the release centres the nearest child instead.
//
// Touches reach it on its own collider, or from the objects below through UIDragScrollView. The object is not
// scaled or turned against its parent, so its local moves and its clip offset are in the same units.
class UIScrollView : public Component, public IPointerHandler {
public:
    // Numbers as stored in templates.
    enum class Movement { Horizontal = 0, Vertical = 1, Unrestricted = 2, Custom = 3 };
    enum class DragEffect { None = 0, Momentum = 1, MomentumAndSpring = 2 };

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    // Keeps the content within the panel's clip region (pulled back at once with DragEffect::None).
    bool restrictWithinPanel = true;
    // Content that fits the view does not move along that axis.
    bool disableDragIfFits = false;
    // The first drag event after a press only starts the drag, so the content does not jump by the threshold.
    bool smoothDragStart = true;
    // Design units one wheel step carries the content (kWheelStep, about a list row) are multiplied by this; 0
    // leaves the wheel alone, a negative factor turns it round.
    float scrollWheelFactor = 1;
    float momentumAmount = 35;
    float dampenStrength = 9;
    // Drag factors of Movement::Custom.
    Vector2 customMovement{1, 0};
    // Where ResetPosition puts the content: its top-left corner at the view's top-left by default.
    UIPivot contentPivot = UIPivot::TopLeft;
    Ref<UIScrollBar> horizontalScrollBar;
    Ref<UIScrollBar> verticalScrollBar;
    // Set by the centre-on-child component while it is enabled.
    Ref<UICenterOnChild> centerOnChild;

    std::function<void()> onDragStarted;
    std::function<void()> onDragFinished;
    std::function<void()> onMomentumMove;
    std::function<void()> onStoppedMoving;

    UIPanel* panel() const { return _panel.Get(); }
    bool isDragging() const { return _pressed && _dragStarted; }
    bool isPressed() const { return _pressed; }

    // The content's box in this object's space (the enabled widgets on active objects below, its own included);
    // kept until InvalidateBounds.
    const UIBounds& bounds();
    void InvalidateBounds() { _boundsValid = false; }

    bool canMoveHorizontally() const;
    bool canMoveVertically() const;
    // Can move, and (with disableDragIfFits) the content is larger than the view along that axis.
    bool shouldMoveHorizontally();
    bool shouldMoveVertically();

    Vector3 currentMomentum() const { return _momentum; }
    void SetCurrentMomentum(Vector3 momentum) { _momentum = momentum; }

    // The offset that brings the content back within the clip region (its softness counts as inside the edge).
    Vector3 CalculateConstrainOffset();
    // Moves the content back within the bounds: at once, or by a spring panel with MomentumAndSpring. Answers
    // whether it was outside.
    bool RestrictWithinBounds(bool instant, bool horizontal = true, bool vertical = true);
    void DisableSpring();

    // Content moves: by an offset in the parent's space, or by a world-space offset.
    void MoveRelative(Vector3 relative);
    void MoveAbsolute(Vector3 absolute);
    // Puts the view at a fraction of the content on each axis (0 = left / top, 1 = right / bottom).
    void SetDragAmount(float x, float y, bool updateScrollbars);
    // Back to the start (contentPivot), bounds taken again.
    void ResetPosition();
    // Puts the view where the scroll bars say.
    void UpdatePosition();
    void UpdateScrollbars(bool recalculateBounds);

    // Touch input, in screen pixels.
    void Press(bool pressed);
    void Drag(Vector2 screenDelta);
    // Wheel steps (positive away from the player). The distance reaches the content through its momentum, so it
    // eases in and out like a flick, and travels the same way at any frame rate.
    void Scroll(float delta);
    static constexpr float kWheelStep = 80;
    void OnPress(bool pressed) override { Press(pressed); }
    void OnDrag(Vector2 delta) override { Drag(delta); }
    void OnScroll(float delta) override { Scroll(delta); }

    // Template fields: movement ("Horizontal", "Vertical", "Unrestricted", "Custom" or 0..3), dragEffect ("None",
    // "Momentum", "MomentumAndSpring" or 0..2), restrictWithinPanel, disableDragIfFits, smoothDragStart,
    // scrollWheelFactor, momentumAmount, dampenStrength, customMovement [x, y], contentPivot,
    // horizontalScrollBar, verticalScrollBar (paths relative to this object).
    void ReadFields(const Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    Vector3 ScreenToParentDelta(Vector2 screenDelta) const;
    // The clip region in this object's space, narrowed by the softness of a soft clip.
    void ClipArea(Vector2& areaMin, Vector2& areaMax) const;
    void OnScrollBarChanged();
    void SetBar(UIScrollBar* bar, float before, float after, bool vertical);
    void WatchBars();
    void UnwatchBars();

    Ref<UIPanel> _panel;
    UIBounds _bounds;
    bool _boundsValid = false;
    bool _pressed = false;
    bool _dragStarted = false;
    Ref<GameObject> _pressSource;
    bool _hasPressSource = false;
    Vector3 _momentum;
    float _scroll = 0;
    bool _ignoreBars = false;
    int _hBarListener = 0;
    int _vBarListener = 0;
    Ref<UIScrollBar> _watchedH;
    Ref<UIScrollBar> _watchedV;
    std::string _hBarPath;
    std::string _vBarPath;
};

// Passes the touches of an object below a scroll view (a list item, a button) on to the scroll view, so that
// dragging anywhere on the content scrolls it.
class UIDragScrollView : public Component, public IPointerHandler {
public:
    // Found among the parents when it wakes or is enabled, if not set.
    Ref<UIScrollView> scrollView;

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
    void OnScroll(float delta) override;
    void Awake() override;
    void OnEnable() override;

private:
    void FindScrollView();
};

}  // namespace engine
