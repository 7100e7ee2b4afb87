#pragma once
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/ui/input/UIInput.h"

class UICameraDraggable;

// Put on a touch area (a floor of the tower): its presses, drags and wheel turns move the dragged camera.
class UICameraDrag : public engine::Component, public engine::IPointerHandler {
public:
    // Found among the parents when it wakes, if not set.
    engine::Ref<UICameraDraggable> cameraDraggable;

    void OnPress(bool pressed) override;
    void OnDrag(engine::Vector2 delta) override;
    void OnScroll(float delta) override;

    // Template field: cameraDraggable (path relative to this object).
    void ReadFields(const engine::Fields& fields) override;
    void Awake() override;

private:
    std::string _draggablePath;
};
