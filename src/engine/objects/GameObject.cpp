/*
 * Drives the life of a scene object: it wakes, enables and disables components as active flags
 * change along the tree, and takes the tree down again. Activation runs from an object to its
 * children, while deactivation and the destroy callbacks run from the children up. Destruction
 * goes in order: the subtree is marked pending, its destroy callbacks run, and then the parent or
 * the World releases the object.
 */
#include "engine/objects/GameObject.h"

#include "engine/objects/Component.h"
#include "engine/objects/World.h"
#include "engine/system/Log.h"

namespace engine {

GameObject::GameObject(std::string name_) : name(std::move(name_)), _transform(*this) {}

GameObject::~GameObject() {
    // Children first, then components, so nothing outlives what it points at.
    while (!_transform._children.empty()) _transform._children.pop_back();
    _components.clear();
}

bool GameObject::ComponentAlive(const Component* c) {
    return c && c->IsAlive();
}

bool GameObject::activeInHierarchy() const {
    // Starts at the object itself, so one inactive object anywhere on the way to the root gives
    // false.
    for (const Transform* t = &_transform; t; t = t->parent())
        if (!t->gameObject()._activeSelf) return false;
    return true;
}

void GameObject::SetLayerRecursively(int newLayer) {
    layer = newLayer;
    for (int i = 0; i < transform().childCount(); ++i)
        transform().GetChild(i)->gameObject().SetLayerRecursively(newLayer);
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    // Must be read before the flag changes. Under an inactive parent it is false both before and
    // after, so no component hears of the switch.
    bool was = activeInHierarchy();
    _activeSelf = active;
    OnHierarchyActiveMaybeChanged(was);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy) {
    if (_destroyPending) return;
    bool now = activeInHierarchy();
    if (now == wasActiveInHierarchy) return;
    if (now)
        Activate();
    else
        Deactivate();
}

void GameObject::Activate() {
    // Awake may add components or children, so walk by index.
    for (size_t i = 0; i < _components.size(); ++i) {
        // Points at the component, not at its slot, so it stays valid when Awake grows the vector.
        Component* c = _components[i].get();
        if (!c->IsAlive()) continue;
        c->RunAwake();
        if (!_activeSelf || _destroyPending) return;  // Awake switched us off again
        if (c->enabled()) c->RunEnable();
    }
    for (size_t i = 0; i < _transform._children.size(); ++i) {
        GameObject* child = _transform._children[i].get();
        // A child that is switched off keeps its whole subtree asleep until its own
        // SetActive(true).
        if (child->_activeSelf && !child->_destroyPending) child->Activate();
    }
}

void GameObject::Deactivate() {
    for (size_t i = 0; i < _transform._children.size(); ++i) {
        GameObject* child = _transform._children[i].get();
        // A child that is off itself was already inactive in the hierarchy, so its subtree is
        // passed over.
        if (child->_activeSelf) child->Deactivate();
    }
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->RunDisable(true);
}

void GameObject::WakeTree() {
    // Under an inactive ancestor nothing wakes yet; the later switch to active reaches Activate
    // through OnHierarchyActiveMaybeChanged.
    if (!activeInHierarchy()) return;
    Activate();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, bool wake) {
    Component* raw = component.get();
    raw->Bind(*this);
    // Owned by the list before Awake runs, so Awake can already find the component with
    // GetComponent.
    _components.push_back(std::move(component));
    if (wake && activeInHierarchy() && !_destroyPending) {
        raw->RunAwake();
        // Asked again because Awake may have switched the object or the component off.
        if (raw->enabled() && activeInHierarchy()) raw->RunEnable();
    }
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    for (auto it = _components.begin(); it != _components.end(); ++it) {
        if (it->get() == component) {
            // Erasing destroys the component, since the list owns it, and ends the use of the
            // iterator.
            _components.erase(it);
            return;
        }
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object) {
    if (object && object->IsAlive()) World::Current().QueueDestroy(*object);
}

void GameObject::Destroy(Component* component) {
    if (component && component->IsAlive()) World::Current().QueueDestroy(*component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    // Marked first, so a SetActive call from a destroy callback can't wake or disable the
    // components again.
    object->MarkDestroyPending();
    object->RunDestroy();
    if (Transform* parent = object->_transform.parent())
        parent->ReleaseChild(*object);
    else
        World::Current().ReleaseRoot(*object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    // Only a root is kept. An object inside a scene's tree (a manager under the interface root) stays with that
    // scene: keeping its root would keep the whole tree, and a reload of the scene would then stand beside it.
    if (object->_transform.parent()) return;
    World::Current().MakePersistent(*object);
}

GameObject* GameObject::Find(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // "UI Root/Popup/Button" splits into "UI Root" and "Popup/Button"; without a slash the rest is
    // empty.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    auto& world = World::Current();
    for (auto* roots : {&world.sceneRoots(), &world.persistentRoots()}) {
        for (auto& r : *roots) {
            if (r->name != first || r->IsDestroyPending()) continue;
            // A miss below this root doesn't end the search, as a later root may bear the same
            // name.
            if (Transform* t = r->transform().Find(rest)) return &t->gameObject();
        }
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = name;
    // Built from the leaf up: "Button", then "Popup/Button", then "UI Root/Popup/Button".
    for (const Transform* t = _transform.parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

bool GameObject::IsPersistent() const {
    const Transform* t = &_transform;
    while (t->parent()) t = t->parent();
    // Only the root's flag counts, so a child follows whatever root it hangs under now.
    return t->gameObject()._persistent;
}

void GameObject::SetPersistentFlag(bool persistent) {
    _persistent = persistent;
}

void GameObject::MarkDestroyPending() {
    if (_destroyPending) return;
    // Refs still read the object as alive after this; RunDestroy ends that.
    _destroyPending = true;
    for (auto& c : _components) c->StopAllTasks();
    for (auto& child : _transform._children) child->MarkDestroyPending();
}

void GameObject::RunDestroy() {
    for (size_t i = 0; i < _transform._children.size(); ++i) _transform._children[i]->RunDestroy();
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->RunDestroy();
    // Comes last, so Refs to this object still resolve while its components run their destroy
    // callbacks.
    MarkDead();
}

}  // namespace engine
