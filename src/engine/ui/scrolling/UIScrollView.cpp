/*
 * Scrolls content by moving this object and shifting the panel's clip offset the opposite way, so
 * that the visible region stays put. Drags move the view directly and build up momentum; the wheel
 * feeds a distance into the same momentum, and LateUpdate turns momentum into movement. The
 * movement is then checked against the content bounds, which are measured on demand and kept until
 * they are invalidated. Scrollbars are tied in both directions, with _ignoreBars stopping the
 * echo. UIDragScrollView, at the end, passes touches on content objects to the view above them.
 */
#include "engine/ui/scrolling/UIScrollView.h"

#include "engine/motion/Spring.h"
#include "engine/objects/Fields.h"
#include "engine/timing/Time.h"
#include "engine/ui/UIEnumField.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/scrolling/SpringPanel.h"
#include "engine/ui/scrolling/UICenterOnChild.h"
#include "engine/ui/scrolling/UIScrollBar.h"

namespace engine {

namespace {
// Momentum of this length or less counts as standing still.
constexpr float kMinMomentum = 0.0001f;
// Content pulled further than this past its bounds moves half as far under the finger.
constexpr float kElasticThreshold = 1;
constexpr float kSpringBackStrength = 8;

float Magnitude(Vector3 v) {
    return v.Magnitude();
}

}  // namespace

// The bounds are measured in the view's own space, so scrolling does not change them. A change in
// the content does, and needs InvalidateBounds before the next use.
const UIBounds& UIScrollView::bounds() {
    if (!_boundsValid) {
        _bounds = UIDragMath::CalculateRelativeWidgetBounds(transform(), transform());
        _boundsValid = true;
    }
    return _bounds;
}

bool UIScrollView::canMoveHorizontally() const {
    return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.x != 0);
}

bool UIScrollView::canMoveVertically() const {
    return movement == Movement::Vertical || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.y != 0);
}

// Differs from canMoveHorizontally in that it also looks at the content: with disableDragIfFits
// the axis is locked while the content is no wider than the clip area, or while there is nothing
// to measure.
bool UIScrollView::shouldMoveHorizontally() {
    if (!canMoveHorizontally()) return false;
    if (!disableDragIfFits || !_panel) return true;
    Vector2 aMin, aMax;
    ClipArea(aMin, aMax);
    const UIBounds& b = bounds();
    return b.valid && b.size().x > aMax.x - aMin.x;
}

bool UIScrollView::shouldMoveVertically() {
    if (!canMoveVertically()) return false;
    if (!disableDragIfFits || !_panel) return true;
    Vector2 aMin, aMax;
    ClipArea(aMin, aMax);
    const UIBounds& b = bounds();
    return b.valid && b.size().y > aMax.y - aMin.y;
}

// Gives the region without its soft edges: a width of 400 with a softness of 10 leaves 380.
// Softness larger than half the region gives an empty area at the centre instead of a reversed
// one. The caller must have checked _panel.
void UIScrollView::ClipArea(Vector2& areaMin, Vector2& areaMax) const {
    UIClipRegion r = _panel->finalClipRegion();
    Vector2 half = r.size * 0.5f;
    if (_panel->clipsContent()) {
        Vector2 s = _panel->clipSoftness();
        half = {std::max(half.x - s.x, 0.f), std::max(half.y - s.y, 0.f)};
    }
    areaMin = r.center - half;
    areaMax = r.center + half;
}

// The move that would bring the content back within the clip area, to be added to the local
// position. It is zero without a panel or measurable content.
Vector3 UIScrollView::CalculateConstrainOffset() {
    if (!_panel) return {};
    const UIBounds& b = bounds();
    if (!b.valid) return {};
    Vector2 aMin, aMax;
    ClipArea(aMin, aMax);
    Vector2 o = UIDragMath::ConstrainRect({b.min.x, b.min.y}, {b.max.x, b.max.y}, aMin, aMax);
    return {o.x, o.y, 0};
}

bool UIScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
    if (!_panel) return false;
    Vector3 c = CalculateConstrainOffset();
    if (!horizontal) c.x = 0;
    if (!vertical) c.y = 0;
    // The limit applies to the squared length, so corrections up to about 0.32 units are left
    // alone and report false.
    if (c.x * c.x + c.y * c.y <= 0.1f) return false;
    // The spring is used only for MomentumAndSpring. Momentum and None take the direct move below,
    // even when instant is false.
    if (!instant && dragEffect == DragEffect::MomentumAndSpring) {
        SpringPanel::Begin(gameObject(), transform().localPosition() + c, kSpringBackStrength);
    } else {
        MoveRelative(c);
        // Only the axis that hit an edge loses its momentum, so the content can still glide along
        // the other.
        if (std::abs(c.x) > 0.01f) _momentum.x = 0;
        if (std::abs(c.y) > 0.01f) _momentum.y = 0;
        _scroll = 0;
    }
    return true;
}

void UIScrollView::DisableSpring() {
    if (auto* sp = GetComponent<SpringPanel>()) sp->SetEnabled(false);
}

void UIScrollView::MoveRelative(Vector3 relative) {
    transform().SetLocalPosition(transform().localPosition() + relative);
    // Moving the object by +10 in x takes 10 from the clip offset; without this the visible region
    // would travel with the content.
    if (auto* p = _panel.Get()) p->SetClipOffset(p->clipOffset() - Vector2{relative.x, relative.y});
    UpdateScrollbars(false);
}

void UIScrollView::MoveAbsolute(Vector3 absolute) {
    MoveRelative(UIDragMath::WorldToParentVector(transform().parent(), absolute));
}

// Places the view by fractions: x from 0 at the left to 1 at the right, y from 0 at the top to 1
// at the bottom. Content 0..1000 wide in a view of 400 without softness lets the centre range over
// 200..800, so x 0.5 means 500. If the region is centred at 200 now, the object moves by -300.
// Content with no width or no height is left where it is.
void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    if (!_panel) return;
    DisableSpring();
    const UIBounds& b = bounds();
    if (!b.valid || b.min.x == b.max.x || b.min.y == b.max.y) return;
    UIClipRegion clip = _panel->finalClipRegion();
    float hx = clip.size.x * 0.5f, hy = clip.size.y * 0.5f;
    // The range of the view's centre: from the view's edge on the content's one edge to the other.
    float left = b.min.x + hx, right = b.max.x - hx;
    float bottom = b.min.y + hy, top = b.max.y - hy;
    if (_panel->clipsContent()) {
        Vector2 s = _panel->clipSoftness();
        // Widening the range by the softness lets the ends of the content come clear of the faded
        // edge.
        left -= s.x;
        right += s.x;
        bottom -= s.y;
        top += s.y;
    }
    float ox = Mathf::Lerp(left, right, x);
    float oy = Mathf::Lerp(top, bottom, y);
    Vector3 pos = transform().localPosition();
    Vector2 center = clip.center;
    if (canMoveHorizontally()) {
        pos.x += clip.center.x - ox;
        center.x = ox;
    }
    if (canMoveVertically()) {
        pos.y += clip.center.y - oy;
        center.y = oy;
    }
    transform().SetLocalPosition(pos);
    // The clip offset counts from the base region's centre, so the wanted centre is converted
    // before it is set. An axis that cannot move keeps its present centre.
    _panel->SetClipOffset(center - _panel->baseClipRegion().center);
    if (updateScrollbars) UpdateScrollbars(false);
}

void UIScrollView::ResetPosition() {
    InvalidateBounds();
    Vector2 pivot = UIWidget::PivotOffset(contentPivot);
    // The pivot's y grows upwards while the drag amount counts from the top, hence the 1 - y: a
    // top pivot, with y 1, gives 0.
    SetDragAmount(pivot.x, 1 - pivot.y, false);
    UpdateScrollbars(true);
}

void UIScrollView::UpdatePosition() {
    if (!_panel) return;
    Vector2 pivot = UIWidget::PivotOffset(contentPivot);
    float x = horizontalScrollBar ? horizontalScrollBar->value() : pivot.x;
    float y = verticalScrollBar ? verticalScrollBar->value() : 1 - pivot.y;
    SetDragAmount(x, y, false);
}

void UIScrollView::UpdateScrollbars(bool recalculateBounds) {
    if (recalculateBounds) InvalidateBounds();
    if (!horizontalScrollBar && !verticalScrollBar) return;
    // Called here so that a bar assigned from code after OnEnable is also listened to.
    WatchBars();
    if (!_panel) return;
    const UIBounds& b = bounds();
    if (!b.valid) return;
    Vector2 aMin, aMax;
    ClipArea(aMin, aMax);
    if (auto* h = horizontalScrollBar.Get(); h && b.size().x > 0) SetBar(h, aMin.x - b.min.x, b.max.x - aMax.x, false);
    // A vertical bar reads from the top: what lies above the view comes first.
    if (auto* v = verticalScrollBar.Get(); v && b.size().y > 0) SetBar(v, b.max.y - aMax.y, aMin.y - b.min.y, true);
}

// Takes the lengths of content hidden before and after the view. With a view of 400, 150 before
// and 450 after, the value is 150 / 600 = 0.25 and the size 400 / 1000 = 0.4. A negative length
// means the content has been pulled past that edge: -100 before and 700 after give value 0 and
// size 300 / 1100, about 0.27.
void UIScrollView::SetBar(UIScrollBar* bar, float before, float after, bool vertical) {
    Vector2 aMin, aMax;
    ClipArea(aMin, aMax);
    float view = vertical ? aMax.y - aMin.y : aMax.x - aMin.x;
    float b = std::max(before, 0.f), a = std::max(after, 0.f);
    // Content pulled past an edge shrinks the thumb, as the view then shows empty space.
    float pulled = std::max(-before, 0.f) + std::max(-after, 0.f);
    float content = view + b + a;
    // Setting the bar notifies its listeners, and this view is one of them; without the flag the
    // bar would move the view in return.
    _ignoreBars = true;
    bar->SetValue(b + a > 0.001f ? b / (b + a) : 0);
    bar->SetBarSize(content > 0 ? std::max(view - pulled, 0.f) / content : 1);
    _ignoreBars = false;
}

void UIScrollView::WatchBars() {
    auto watch = [this](Ref<UIScrollBar>& bar, Ref<UIScrollBar>& watched, int& id) {
        // An unchanged bar returns at once, so repeated calls never register a second listener.
        if (bar == watched) return;
        if (auto* old = watched.Get()) old->RemoveOnChange(id);
        watched = bar;
        id = 0;
        if (auto* b = bar.Get()) {
            // The bar may outlive the view, so the listener holds a Ref and does nothing once the
            // view is gone.
            Ref<UIScrollView> self(this);
            id = b->AddOnChange([self] {
                if (auto* sv = self.Get()) sv->OnScrollBarChanged();
            });
        }
    };
    watch(horizontalScrollBar, _watchedH, _hBarListener);
    watch(verticalScrollBar, _watchedV, _vBarListener);
}

// Happens on destruction, not on disabling, so a bar can still move a view that is switched off.
void UIScrollView::UnwatchBars() {
    if (auto* h = _watchedH.Get()) h->RemoveOnChange(_hBarListener);
    if (auto* v = _watchedV.Get()) v->RemoveOnChange(_vBarListener);
    _watchedH.Reset();
    _watchedV.Reset();
}

void UIScrollView::OnScrollBarChanged() {
    if (_ignoreBars || !_panel) return;
    // The axis without a bar keeps its place.
    const UIBounds& b = bounds();
    if (!b.valid) return;
    UIClipRegion clip = _panel->finalClipRegion();
    // Turns the present centre back into a fraction for SetDragAmount. Without softness, content
    // 0..1000 in a view of 400 centred at 350 gives (350 - 200) / 600 = 0.25. The vertical call
    // passes the top first, to match the direction of SetDragAmount. Content exactly as long as
    // the view would divide by zero and gives 0.
    auto fraction = [](float from, float to, float at) { return to != from ? (at - from) / (to - from) : 0.f; };
    float x = horizontalScrollBar ? horizontalScrollBar->value()
                                  : fraction(b.min.x + clip.size.x / 2, b.max.x - clip.size.x / 2, clip.center.x);
    float y = verticalScrollBar ? verticalScrollBar->value()
                                : fraction(b.max.y - clip.size.y / 2, b.min.y + clip.size.y / 2, clip.center.y);
    _ignoreBars = true;
    SetDragAmount(x, y, false);
    _ignoreBars = false;
}

Vector3 UIScrollView::ScreenToParentDelta(Vector2 screenDelta) const {
    const Transform* parent = transform().parent();
    auto views = UICamera::ActiveViews();
    // Searched from the last view backwards; the first one that receives this object's layer does
    // the conversion.
    for (auto v = views.rbegin(); v != views.rend(); ++v) {
        if (!v->Receives(gameObject().layer)) continue;
        // Subtracting the converted origin leaves a pure direction, without the camera's own
        // position.
        Vector3 world = v->ScreenToWorld(screenDelta) - v->ScreenToWorld({0, 0});
        Vector3 local = UIDragMath::WorldToParentVector(parent, world);
        return {local.x, local.y, 0};
    }
    // With no matching view, the pixels are scaled by the root's size factor instead.
    float s = UIRoot::GetPixelSizeAdjustment(gameObject());
    return {screenDelta.x * s, screenDelta.y * s, 0};
}

// A press takes hold of the content: momentum, wheel distance and spring all end, and the bounds
// are measured anew for the drag. A release without a press is ignored. Otherwise it recentres on
// a child if an enabled centring component is registered, and only without one does it bring the
// content back into its bounds.
void UIScrollView::Press(bool pressed) {
    if (pressed) {
        if (!isActiveAndEnabled()) return;
        _pressed = true;
        _dragStarted = false;
        _momentum = {};
        _scroll = 0;
        DisableSpring();
        InvalidateBounds();
        const UITouch* touch = UIInput::currentTouch();
        // The pressed object is remembered so that LateUpdate can notice when its touch has ended
        // unheard.
        _pressSource = touch ? touch->pressed : Ref<GameObject>();
        _hasPressSource = bool(_pressSource);
        return;
    }
    if (!_pressed) return;
    _pressed = false;
    _hasPressSource = false;
    // Kept in a local because the state is reset before the callbacks run; onDragFinished is
    // called only if the press really became a drag.
    bool dragged = _dragStarted;
    _dragStarted = false;
    if (auto* c = centerOnChild.Get(); c && c->isActiveAndEnabled())
        c->Recenter();
    else if (restrictWithinPanel && _panel && _panel->hasClipRegion())
        RestrictWithinBounds(dragEffect == DragEffect::None, canMoveHorizontally(), canMoveVertically());
    if (dragged && onDragFinished) onDragFinished();
}

void UIScrollView::Drag(Vector2 screenDelta) {
    if (!_pressed || !isActiveAndEnabled()) return;
    if (!_dragStarted) {
        _dragStarted = true;
        if (onDragStarted) onDragStarted();
        // The first movement is swallowed, so the content does not jump by the distance that
        // turned the press into a drag.
        if (smoothDragStart) return;
    }
    Vector3 offset = ScreenToParentDelta(screenDelta);
    if (movement == Movement::Custom) offset = {offset.x * customMovement.x, offset.y * customMovement.y, 0};
    if (!shouldMoveHorizontally()) offset.x = 0;
    if (!shouldMoveVertically()) offset.y = 0;
    if (offset.x == 0 && offset.y == 0) return;

    bool restrict = restrictWithinPanel && _panel && _panel->hasClipRegion();
    if (restrict && dragEffect == DragEffect::MomentumAndSpring) {
        // Measured before the move, so the resistance depends on how far the content is already
        // out.
        Vector3 pulled = CalculateConstrainOffset();
        if (std::abs(pulled.x) > kElasticThreshold) offset.x *= 0.5f;
        if (std::abs(pulled.y) > kElasticThreshold) offset.y *= 0.5f;
    }
    // Adds 67% of the scaled movement to the momentum: with momentumAmount 50, a move of 10 gives
    // 10 * 0.5 * 0.67 = 3.35. LateUpdate dampens it between the moves, so recent ones count most.
    _momentum = Vector3::Lerp(_momentum, _momentum + offset * (0.01f * momentumAmount), 0.67f);
    MoveRelative(offset);
    // Without the spring effect the content stops hard at its edge during the drag itself.
    if (restrict && dragEffect != DragEffect::MomentumAndSpring)
        RestrictWithinBounds(true, canMoveHorizontally(), canMoveVertically());
}

// Only stores the distance; LateUpdate carries it out. Turns in the same direction add up.
void UIScrollView::Scroll(float delta) {
    if (!isActiveAndEnabled() || scrollWheelFactor == 0 || delta == 0) return;
    DisableSpring();
    const float distance = delta * scrollWheelFactor * kWheelStep;
    // A turn the other way drops what the last turn had still to give.
    if ((_scroll > 0) != (distance > 0)) _scroll = 0;
    _scroll += distance;
}

void UIScrollView::LateUpdate() {
    float dt = Time::unscaledDeltaTime();
    // A touch that came up on an object switched off meanwhile (a recycled list item) was never heard here.
    if (_pressed && _hasPressSource) {
        GameObject* source = _pressSource.Get();
        // A source that was destroyed or is no longer pressed ends the press here, with everything
        // a normal release does.
        if (!source || !UIInput::IsPressed(*source)) Press(false);
    }
    if (_pressed) {
        _scroll = 0;
        // The returned distance is dropped on purpose: the finger alone moves the content, but the
        // momentum still fades, so holding still before letting go ends the flick.
        UIDragMath::SpringDampen(_momentum, dampenStrength, dt);
        return;
    }
    if (_scroll != 0) {
        // The wheel's distance still to go is handed to the momentum over a few frames. The dampening carries a
        // momentum exactly DampenedDistance far, so what is handed over adds up to the distance whatever the frame
        // times; without a dampening that ends (strength 0 or 1000 and more) the wheel has no distance to give.
        Vector3 axis = canMoveVertically() ? Vector3{0, 1, 0} : Vector3{1, 0, 0};
        float left = SpringLerp(_scroll, 0, 20, dt);
        // The spring only approaches zero, so the last remainder is handed over in one go.
        if (std::abs(left) < 0.01f) left = 0;
        const float reach = UIDragMath::DampenedDistance({1, 0, 0}, dampenStrength).x;
        // Reach is how far a momentum of 1 travels in all. If that is 0.5, handing over 30 units
        // adds a momentum of 60. The minus sign makes a positive distance move the content down,
        // or left in a view that moves only sideways.
        if (reach > 0) _momentum -= axis * ((_scroll - left) / reach);
        _scroll = left;
    }
    // A view already at rest leaves here, so onMomentumMove and onStoppedMoving are not called in
    // idle frames.
    if (Magnitude(_momentum) <= kMinMomentum) {
        _momentum = {};
        return;
    }
    Vector3 offset = UIDragMath::SpringDampen(_momentum, dampenStrength, dt);
    // A locked axis loses its momentum as well as its step; otherwise what is left would keep the
    // view counted as moving.
    if (!shouldMoveHorizontally()) offset.x = _momentum.x = 0;
    if (!shouldMoveVertically()) offset.y = _momentum.y = 0;
    MoveRelative(offset);
    if (restrictWithinPanel && _panel && _panel->hasClipRegion()) {
        if (dragEffect == DragEffect::None) {
            RestrictWithinBounds(true, canMoveHorizontally(), canMoveVertically());
        } else {
            // Past an edge the momentum ends there and the spring brings the content back.
            Vector3 c = CalculateConstrainOffset();
            if (RestrictWithinBounds(false, canMoveHorizontally(), canMoveVertically())) {
                if (std::abs(c.x) > 0.01f) _momentum.x = 0;
                if (std::abs(c.y) > 0.01f) _momentum.y = 0;
            }
        }
    }
    if (onMomentumMove) onMomentumMove();
    // Reported once, in the frame the momentum runs out. After an edge was hit the spring may
    // still be moving the content at that point.
    if (Magnitude(_momentum) <= kMinMomentum) {
        _momentum = {};
        if (onStoppedMoving) onStoppedMoving();
    }
}

void UIScrollView::ReadFields(const Fields& fields) {
    movement = detail::ReadEnum(fields, "movement", {"Horizontal", "Vertical", "Unrestricted", "Custom"}, movement);
    dragEffect = detail::ReadEnum(fields, "dragEffect", {"None", "Momentum", "MomentumAndSpring"}, dragEffect);
    if (auto v = fields.Bool("restrictWithinPanel")) restrictWithinPanel = *v;
    if (auto v = fields.Bool("disableDragIfFits")) disableDragIfFits = *v;
    if (auto v = fields.Bool("smoothDragStart")) smoothDragStart = *v;
    if (auto v = fields.Float("scrollWheelFactor")) scrollWheelFactor = *v;
    if (auto v = fields.Float("momentumAmount")) momentumAmount = *v;
    if (auto v = fields.Float("dampenStrength")) dampenStrength = *v;
    if (auto v = fields.Vec2("customMovement")) customMovement = *v;
    if (auto v = fields.String("contentPivot")) contentPivot = UIWidget::ParsePivot(*v, contentPivot);
    // The bar paths are only stored; Awake binds them. An empty path leaves a bar assigned from
    // code in place.
    if (auto v = fields.String("horizontalScrollBar")) _hBarPath = *v;
    if (auto v = fields.String("verticalScrollBar")) _vBarPath = *v;
}

void UIScrollView::Awake() {
    UISystem::Ensure();
    _panel = GetComponent<UIPanel>();
    if (!_hBarPath.empty()) horizontalScrollBar = Bind<UIScrollBar>(_hBarPath);
    if (!_vBarPath.empty()) verticalScrollBar = Bind<UIScrollBar>(_vBarPath);
}

void UIScrollView::OnEnable() {
    WatchBars();
}

// Drops the press without the steps of a release: there is no recentring, no return into the
// bounds and no onDragFinished.
void UIScrollView::OnDisable() {
    _pressed = false;
    _dragStarted = false;
    _hasPressSource = false;
}

void UIScrollView::OnDestroy() {
    UnwatchBars();
}

// A view that is already set is kept. While there is none, each press or wheel turn searches
// again, so an item placed under a view after it was enabled still finds it.
void UIDragScrollView::FindScrollView() {
    if (scrollView) return;
    auto* found = GetComponentInParent<UIScrollView>();
    // On the scroll view's own object the scroll view hears the touches itself.
    if (found && &found->gameObject() != &gameObject()) scrollView = found;
}

void UIDragScrollView::Awake() {
    FindScrollView();
}

void UIDragScrollView::OnEnable() {
    FindScrollView();
}

void UIDragScrollView::OnPress(bool pressed) {
    FindScrollView();
    if (auto* sv = scrollView.Get()) sv->Press(pressed);
}

// No search is needed here, as the view ignores a drag that did not begin with a press, and
// OnPress has searched by then.
void UIDragScrollView::OnDrag(Vector2 delta) {
    if (auto* sv = scrollView.Get()) sv->Drag(delta);
}

void UIDragScrollView::OnScroll(float delta) {
    FindScrollView();
    if (auto* sv = scrollView.Get()) sv->Scroll(delta);
}

}  // namespace engine
