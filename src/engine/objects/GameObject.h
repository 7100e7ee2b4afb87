#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Ref.h"
#include "engine/objects/Transform.h"

namespace engine {

class Component;

// A scene object: name, tag, layer, active flag, a transform and components.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    // Puts this object and everything under it on one layer, so one camera draws and touches the whole of it.
    void SetLayerRecursively(int newLayer);

    // Creates a new object at the scene root (or under parent) in the running world.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Destruction is deferred to the end of the frame; tasks on the object stop at once.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    static void DestroyImmediate(GameObject* object);
    // Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // Object by path from a scene root ("UI Root/Popup/Button"), inactive objects included.
    static GameObject* Find(std::string_view path);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component), true);
        return raw;
    }
    // Adds without running Awake; used by template instantiation, which wakes the whole tree afterwards.
    Component* AttachComponent(std::unique_ptr<Component> component, bool wake);

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && ComponentAlive(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && ComponentAlive(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        return FindInSubtree<T>(includeInactive);
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return;
        CollectInSubtree<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &_transform; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    static bool ComponentAlive(const Component* c);
    bool IsDestroyPending() const { return _destroyPending; }
    bool IsPersistent() const;
    // Path from the scene root, for log lines.
    std::string Path() const;

    // Object model internals.
    void OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy);
    void MarkDestroyPending();
    void RunDestroy();
    void SetPersistentFlag(bool persistent);
    void WakeTree();
    void RemoveComponent(Component* component);

private:
    // Below an object active in the hierarchy, a child is active in it exactly when it is active itself, so the
    // walks down ask each child alone instead of climbing to the root from every object.
    template <class T>
    T* FindInSubtree(bool includeInactive) {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _transform.children())
            if (includeInactive || child->_activeSelf)
                if (auto* t = child->FindInSubtree<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void CollectInSubtree(std::vector<T*>& out, bool includeInactive) {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && ComponentAlive(c.get())) out.push_back(t);
        for (auto& child : _transform.children())
            if (includeInactive || child->_activeSelf) child->CollectInSubtree<T>(out, includeInactive);
    }

    void Activate();
    void Deactivate();

    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _destroyPending = false;
    bool _persistent = false;
};

}  // namespace engine
