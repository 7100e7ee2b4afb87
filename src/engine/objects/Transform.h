#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/system/Math.h"

namespace engine {

class GameObject;

// A transform's map from its own space to the world: the images of its axes and of its origin.
struct WorldMatrix {
    Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, origin;
    Vector3 Apply(Vector3 p) const { return x * p.x + y * p.y + z * p.z + origin; }
    Vector3 ApplyVector(Vector3 v) const { return x * v.x + y * v.y + z * v.z; }
};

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
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const { return CachedWorld().origin; }
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const { return CachedWorld().Apply(local); }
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
    // Kept until this transform or one above it changes, so a frame of many widgets maps each one once.
    const WorldMatrix& CachedWorld() const {
        if (_worldDirty) UpdateWorld();
        return _world;
    }
    void UpdateWorld() const;
    // This transform and everything below it: their world values are made anew when next asked for.
    void InvalidateWorld();

    GameObject& _owner;
    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    // Clean only below clean parents: a change marks the whole subtree, stopping where it is already marked.
    mutable bool _worldDirty = true;
    mutable WorldMatrix _world;
    mutable Quaternion _worldRotation;
    mutable Vector3 _worldScale = Vector3::One();
};

}  // namespace engine
