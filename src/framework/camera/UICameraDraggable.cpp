/*
 * Moves a camera against the finger and keeps its view over the content. Press measures the bounds
 * and stops earlier motion, Drag moves the camera and builds momentum, and after the release
 * Update spends that momentum frame by frame. Both end in ConstrainToBounds, which works from the
 * bounds measured last, so TakeBounds must come before it. ReadFields only stores the root's path,
 * which Awake then binds.
 */
#include "framework/camera/UICameraDraggable.h"

#include "engine/motion/Spring.h"
#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/timing/Time.h"
#include "engine/ui/UIEnumField.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/scrolling/SpringPosition.h"
#include "framework/camera/UICameraOnCenter.h"

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kConstrainStrength = 13;
constexpr float kDampen = 9;
constexpr float kMinMomentum = 0.01f;
// World units: content pulled further than this past its lower limit follows the finger half as far.
constexpr float kPulledPast = -0.15f;
}  // namespace

void UICameraDraggable::Awake() {
    mCam = GetComponent<engine::UICamera>();
    mTrans = &transform();
    mRoot = GetComponentInParent<engine::UIRoot>();
    if (!_rootPath.empty())
        if (engine::Transform* t = BindChild(_rootPath)) rootForBounds = &t->gameObject();
}

void UICameraDraggable::Start() {
    if (!rootForBounds) SetEnabled(false);
}

void UICameraDraggable::TakeBounds() {
    if (auto* root = rootForBounds.Get())
        mBounds = engine::UIDragMath::CalculateAbsoluteWidgetBounds(root->transform());
}

void UICameraDraggable::DisableSpring() {
    if (auto* sp = GetComponent<engine::SpringPosition>()) sp->SetEnabled(false);
}

void UICameraDraggable::Press(bool isPressed) {
    if (!enabled()) return;
    if (isPressed) mDragStarted = false;
    if (!rootForBounds) return;
    mPressed = isPressed;
    if (isPressed) {
        TakeBounds();
        mScroll = 0;
        mMomentum = {};
        // A spring left running would pull the camera away from under the finger.
        DisableSpring();
        return;
    }
    // A centring component takes the release over; the plain spring back is used only without one.
    if (auto* center = cameraOnCenter.Get())
        center->Recenter();
    else if (dragEffect == DragEffect::MomentumAndSpring)
        ConstrainToBounds(false);
}

void UICameraDraggable::Drag(Vector2 delta) {
    if (!enabled()) return;
    // The first delta after a press is swallowed, so the view does not jump when the drag begins.
    if (smoothDragStart && !mDragStarted) {
        mDragStarted = true;
        return;
    }
    // Whether the touch still clicks is left to its travel, the toolkit's rule for every touch.
    float adjust = mRoot ? mRoot->pixelSizeAdjustment() : 1.f;
    delta = delta * adjust;
    Vector2 move{-delta.x * scale.x, -delta.y * scale.y};
    // Measured before this move is applied. A negative y offset means the view lies below the
    // content; only the vertical move is halved.
    if (CalculateConstrainOffset().y < kPulledPast) move.y *= 0.5f;
    Vector3 p = mTrans->localPosition();
    mTrans->SetLocalPosition({p.x + move.x, p.y + move.y, p.z});
    // The old momentum cancels out inside the brackets, so this adds move * 0.01 * momentumAmount
    // * 0.67: a move of 10 with the amount 35 adds about 2.35.
    mMomentum = mMomentum + ((mMomentum + move * (0.01f * momentumAmount)) - mMomentum) * 0.67f;
    // The other two effects stop hard at the edge during the drag, and lose their momentum there.
    if (dragEffect != DragEffect::MomentumAndSpring && ConstrainToBounds(true)) {
        mMomentum = {};
        mScroll = 0;
    }
}

void UICameraDraggable::Scroll(float delta) {
    if (!isActiveAndEnabled()) return;
    // Turning the wheel the other way drops what is left of the old turn, so the new direction
    // acts at once.
    if ((delta > 0 && mScroll < 0) || (delta < 0 && mScroll > 0)) mScroll = 0;
    mScroll += scrollWheelFactor * delta;
}

Vector3 UICameraDraggable::CalculateConstrainOffset() const {
    auto* root = rootForBounds.Get();
    auto* cam = mCam.Get();
    // A zero offset stands for "nothing to correct", also when there is no content, camera or
    // measured bounds.
    if (!root || root->transform().childCount() == 0 || !mBounds.valid || !cam) return {};
    Vector3 bottomLeft = cam->ViewportToWorldPoint({0, 0, 0});
    Vector3 topRight = cam->ViewportToWorldPoint({1, 1, 0});
    Vector2 o = engine::UIDragMath::ConstrainRect({mBounds.min.x, mBounds.min.y}, {mBounds.max.x, mBounds.max.y},
                                                  {bottomLeft.x, bottomLeft.y}, {topRight.x, topRight.y});
    return {o.x, o.y, 0};
}

bool UICameraDraggable::ConstrainToBounds(bool immediate) {
    if (!mTrans || !rootForBounds || !mBounds.valid) return false;
    Vector3 offset = CalculateConstrainOffset();
    // A locked axis is never corrected, even when the view is outside on it.
    if (scale.x == 0) offset.x = 0;
    if (scale.y == 0) offset.y = 0;
    if (offset == Vector3{}) return false;
    // The offset would move the content, so the camera goes the opposite way: a y offset of -0.2
    // raises it by 0.2.
    Vector3 to = mTrans->position() - offset;
    if (immediate) {
        mTrans->SetPosition(to);
    } else {
        auto* sp = engine::SpringPosition::Begin(gameObject(), to, kConstrainStrength);
        // The target comes from the world position, so the spring must work in world space too.
        sp->worldSpace = true;
        sp->ignoreTimeScale = true;
    }
    return true;
}

void UICameraDraggable::Update() {
    float t = engine::Time::unscaledDeltaTime();
    if (mPressed) {
        DisableSpring();
    } else {
        // The wheel feeds the same momentum as a drag, a share each frame while mScroll eases to
        // 0.
        mMomentum = mMomentum + Vector2{scale.x * mScroll * 20, scale.y * mScroll * 20};
        mScroll = engine::SpringLerp(mScroll, 0, 20, t);
        if (mMomentum.Magnitude() > kMinMomentum) {
            Vector2 way = engine::UIDragMath::SpringDampen(mMomentum, kDampen, t);
            Vector3 p = mTrans->localPosition();
            mTrans->SetLocalPosition({p.x + way.x, p.y + way.y, p.z});
            // Measured again each moving frame, since the content may have changed since the
            // press.
            TakeBounds();
            auto* center = cameraOnCenter.Get();
            // Only None snaps back at once; the other effects start a spring.
            if (ConstrainToBounds(dragEffect == DragEffect::None)) {
                if (center && center->isActiveAndEnabled()) center->Recenter();
            } else if (center) {
                center->Recenter();
            } else {
                // The view is inside again, so a spring from an earlier frame has no more work.
                DisableSpring();
            }
            // Leaves before mScroll is cleared, so the rest of a wheel turn carries into the next
            // frame.
            return;
        }
        mScroll = 0;
    }
    // The returned move is ignored: the call only lets momentum fade, so a finger held still
    // before its release throws the view less far.
    engine::UIDragMath::SpringDampen(mMomentum, kDampen, t);
}

void UICameraDraggable::OnDisable() {
    // Otherwise the spring could go on moving the camera after this component is switched off.
    DisableSpring();
}

void UICameraDraggable::ReadFields(const engine::Fields& fields) {
    if (auto v = fields.String("rootForBounds")) _rootPath = *v;
    if (auto v = fields.Vec2("scale")) scale = *v;
    if (auto v = fields.Float("scrollWheelFactor")) scrollWheelFactor = *v;
    dragEffect = engine::detail::ReadEnum(fields, "dragEffect", {"None", "Momentum", "MomentumAndSpring"}, dragEffect);
    if (auto v = fields.Bool("smoothDragStart")) smoothDragStart = *v;
    if (auto v = fields.Float("momentumAmount")) momentumAmount = *v;
}
