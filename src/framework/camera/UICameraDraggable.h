#pragma once
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/ui/input/UIDragMath.h"

namespace engine {
class UICamera;
class UIRoot;
}  // namespace engine

class UICameraOnCenter;

// Drags the camera it sits on over content larger than the screen (the restaurant tower), with momentum, and
// keeps the view within the bounds of the widgets under rootForBounds: content pulled past its lower edge
// follows the finger half as far, and a release springs back inside or, with a centring component, onto the
// nearest floor. Camera moves are in the interface's pixels (the camera's local space under the interface root).
class UICameraDraggable : public engine::Component {
public:
    enum class DragEffect { None = 0, Momentum = 1, MomentumAndSpring = 2 };

    // Without it the component switches itself off on its first frame.
    engine::Ref<engine::GameObject> rootForBounds;
    // Drag factors; 0 locks an axis.
    engine::Vector2 scale{1, 1};
    float scrollWheelFactor = 0;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool smoothDragStart = true;
    float momentumAmount = 35;
    // Set by the centring component while it is enabled.
    engine::Ref<UICameraOnCenter> cameraOnCenter;

    engine::Vector2 currentMomentum() const { return mMomentum; }
    void SetCurrentMomentum(engine::Vector2 momentum) { mMomentum = momentum; }
    bool isPressed() const { return mPressed; }
    engine::UICamera* camera() const { return mCam.Get(); }

    void Press(bool isPressed);
    void Drag(engine::Vector2 delta);
    void Scroll(float delta);
    // Brings the view back over the content, at once or by a spring; answers whether it had to move.
    bool ConstrainToBounds(bool immediate);
    // World-space offset that brings the content back over the camera's view.
    engine::Vector3 CalculateConstrainOffset() const;

    // Template fields: rootForBounds (path relative to this object), scale [x, y], scrollWheelFactor,
    // dragEffect ("None", "Momentum", "MomentumAndSpring" or 0..2), smoothDragStart, momentumAmount.
    void ReadFields(const engine::Fields& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void DisableSpring();
    void TakeBounds();

    engine::Ref<engine::UICamera> mCam;
    engine::Transform* mTrans = nullptr;
    engine::Ref<engine::UIRoot> mRoot;
    bool mPressed = false;
    engine::Vector2 mMomentum;
    engine::UIBounds mBounds;
    float mScroll = 0;
    bool mDragStarted = false;
    std::string _rootPath;
};
