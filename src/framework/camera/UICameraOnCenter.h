#pragma once
#include <functional>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"

namespace engine {
class UICamera;
}

class UICameraDraggable;

// On the content root whose children are the places to stop at (the tower's floors): springs the dragged camera
// so that the child nearest the camera's pivot (plus margin) comes to that pivot, and reports the child when the
// spring has arrived.
class UICameraOnCenter : public engine::Component {
public:
    // Numbers as stored in templates.
    enum class Pivot { Top = 0, Center = 1, Bottom = 2 };

    engine::Ref<UICameraDraggable> cameraDraggable;
    engine::Ref<engine::UICamera> camera_cache;
    Pivot pivot = Pivot::Center;
    float springStrength = 8;
    engine::Vector3 margin;
    engine::Transform* cacheTrans = nullptr;
    engine::Ref<engine::GameObject> centeredObject;
    std::function<void(engine::GameObject*)> onCenterFinish;

    // The dragged camera's transform (null without a draggable).
    engine::Transform* cameraTransform() const;
    // Links the draggable (and its camera); while enabled this component is its centring component.
    void SetCameraDraggable(UICameraDraggable* draggable);

    // The world point the camera centres on: its position, or the middle of its view's top or bottom edge.
    engine::Vector3 GetCameraPivot() const;
    // Centres on the active child nearest the pivot plus margin (the first of equals).
    void Recenter();
    void CenterOn(engine::Transform* target, engine::Vector3 panelCenter);

    // Template fields: cameraDraggable (path relative to this object), pivot ("Top", "Center", "Bottom" or
    // 0..2), springStrength, margin [x, y, z].
    void ReadFields(const engine::Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeCamera();
    std::string _draggablePath;
};
