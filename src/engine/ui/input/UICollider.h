#pragma once
#include "engine/objects/Component.h"
#include "engine/system/Math.h"

namespace engine {

// A box that takes touches, in the object's own space (interface pixels). Without a size of its own it follows
// the rectangle of the widget on its object, so it keeps fitting when the widget is resized.
class UICollider : public Component {
public:
    UICollider() { AddKind(ComponentKind::Collider); }

    Vector2 center() const { return _center; }
    void SetCenter(Vector2 center) { _center = center; }
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    // Takes the widget's present rectangle as a size of its own.
    void ResizeToWidget();
    // The box in the object's space: its own, or the widget's rectangle, or nothing.
    Rect localBox() const;
    bool ContainsLocal(Vector2 local) const { return localBox().Contains(local); }

    // Template fields: center [x, y], size [w, h].
    void ReadFields(const Fields& fields) override;
    void Awake() override;

private:
    Vector2 _center;
    Vector2 _size;
};

}  // namespace engine
