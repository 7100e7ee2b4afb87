#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

// Place of a scene object: local position, rotation and scale under its parent, and the ordered children.
// The transform owns its children's objects; a root object is owned by its scene (or the persistent set).
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    GameObject& gameObject() const { return _owner; }
    Transform* parent() const { return _parent; }
    // Re-parents, keeping the world position when worldPositionStays (the local values otherwise).
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; }
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) { _localRotation = q; }
    Vector3 localEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { _localRotation = Quaternion::Euler(e); }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    int childCount() const { return int(_children.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Child by path "A/B/C" below this transform, inactive objects included; null when any step is missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();

    // Used by the object model: attaches an object that this transform will own.
    GameObject& AdoptChild(std::unique_ptr<GameObject> child, int index = -1);
    std::unique_ptr<GameObject> ReleaseChild(GameObject& child);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }

private:
    friend class GameObject;
    GameObject& _owner;
    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
};

}  // namespace engine
