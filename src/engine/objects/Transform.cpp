/*
 * Keeps an object's place in the tree and turns local position, rotation and scale into world
 * values. Setters change the local values and mark the subtree dirty; world reads refresh the
 * cache on demand, parents first. Moving an object hands its unique_ptr from one owner to another,
 * either a parent's child list or one of the World's root lists, so the object has a single owner
 * throughout.
 */
#include "engine/objects/Transform.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"

namespace engine {

void Transform::SetLocalPosition(Vector3 p) {
    // An unchanged value returns early, so the cached world values below stay usable.
    if (p == _localPosition) return;
    _localPosition = p;
    InvalidateWorld();
}

void Transform::SetLocalRotation(Quaternion q) {
    if (q == _localRotation) return;
    _localRotation = q;
    InvalidateWorld();
}

void Transform::SetLocalScale(Vector3 s) {
    if (s == _localScale) return;
    _localScale = s;
    InvalidateWorld();
}

// Stopping at a dirty node is enough because UpdateWorld refreshes the parent first: a clean node
// has clean ancestors, so a dirty one has nothing clean below it.
void Transform::InvalidateWorld() {
    if (_worldDirty) return;
    _worldDirty = true;
    for (auto& child : _children) child->transform().InvalidateWorld();
}

void Transform::UpdateWorld() const {
    // Rotation and scale compose as they always did; the matrix carries the local axes through the parent's.
    WorldMatrix local;
    // With scale (2, 1, 1), no rotation and position (5, 0, 0), x becomes (2, 0, 0), and a local
    // point at x = 3 lands at 3 * 2 + 5 = 11.
    local.x = _localRotation * Vector3{_localScale.x, 0, 0};
    local.y = _localRotation * Vector3{0, _localScale.y, 0};
    local.z = _localRotation * Vector3{0, 0, _localScale.z};
    local.origin = _localPosition;
    if (_parent) {
        // Has to run first: it refreshes the parent's _worldRotation and _worldScale, which are
        // read directly below.
        const WorldMatrix& up = _parent->CachedWorld();
        _world = {up.ApplyVector(local.x), up.ApplyVector(local.y), up.ApplyVector(local.z), up.Apply(local.origin)};
        _worldRotation = _parent->_worldRotation * _localRotation;
        _worldScale = _parent->_worldScale.Scale(_localScale);
    } else {
        _world = local;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _worldDirty = false;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    CachedWorld();
    return _worldRotation;
}

void Transform::SetRotation(Quaternion world) {
    // The inverse cancels the parent's part, so multiplying parent and local rotation gives the
    // requested one again.
    SetLocalRotation(_parent ? _parent->rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
    CachedWorld();
    return _worldScale;
}

// The recursion takes the point through the ancestors from the top down, then undoes position,
// rotation and scale in that order. With position 5 and scale 2 on x, 11 gives (11 - 5) / 2 = 3.
// An axis of zero scale gives 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = _localRotation.Inverse() * (p - _localPosition);
    auto inv = [](float s) { return s == 0 ? 0.f : 1.f / s; };
    return {p.x * inv(_localScale.x), p.y * inv(_localScale.y), p.z * inv(_localScale.z)};
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(_children.size())) return nullptr;
    return &_children[size_t(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : World::Current().RootsOf(_owner);
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &_owner) return int(i);
    return 0;
}

// The index is the final place: in A, B, C, D, moving A to 2 first takes it out and then inserts
// it at 2, giving B, C, A, D.
void Transform::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : World::Current().RootsOf(_owner);
    int from = GetSiblingIndex();
    index = std::clamp(index, 0, int(siblings.size()) - 1);
    if (from == index) return;
    auto moving = std::move(siblings[size_t(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(moving));
}

void Transform::SetAsLastSibling() {
    // Far past the end on purpose; the clamp brings it down to the last place.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Empty steps are skipped, so "A//B" equals "A/B" and an empty path answers this transform. Among
// children of one name the first not awaiting destruction is taken, with no second try if the rest
// of the path fails there.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        const Transform* next = nullptr;
        if (step == "..") {
            next = current->_parent;
        } else {
            for (auto& child : current->_children)
                if (child->name == step && !child->IsDestroyPending()) {
                    next = &child->transform();
                    break;
                }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as its own child here, which also keeps SetParent from putting it under
// itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

GameObject& Transform::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    GameObject& ref = *child;
    child->transform()._parent = this;
    child->transform().InvalidateWorld();
    // An index out of range, such as the default -1, means append.
    if (index < 0 || index > int(_children.size()))
        _children.push_back(std::move(child));
    else
        _children.insert(_children.begin() + index, std::move(child));
    return ref;
}

// Ownership passes to the caller, so letting the result go deletes the object. Null when it is not
// a direct child.
std::unique_ptr<GameObject> Transform::ReleaseChild(GameObject& child) {
    for (auto it = _children.begin(); it != _children.end(); ++it) {
        if (it->get() == &child) {
            auto owned = std::move(*it);
            _children.erase(it);
            owned->transform()._parent = nullptr;
            owned->transform().InvalidateWorld();
            return owned;
        }
    }
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // Read before the detach, which changes the parent chain these values depend on.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = _owner.activeInHierarchy();

    std::unique_ptr<GameObject> owned = _parent ? _parent->ReleaseChild(_owner) : World::Current().ReleaseRoot(_owner);
    if (!owned) return;
    if (parent)
        parent->AdoptChild(std::move(owned));
    else
        World::Current().AdoptRoot(std::move(owned), _owner.IsPersistent());

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. A parent scale of
        // 0 cannot be divided out, so the world value is used as it is.
        Vector3 ps = parent ? parent->lossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Needs the state from before the move to tell whether the new parent switched the object on
    // or off; template instances wake through this.
    _owner.OnHierarchyActiveMaybeChanged(wasActive);
}

}  // namespace engine
