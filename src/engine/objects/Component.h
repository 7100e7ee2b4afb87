#pragma once
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"

namespace engine {

class Fields;

// A named entry point that templates can bind a button event to: {"method": "OnClickResume"}.
struct HandlerEntry {
    std::string_view name;
    void (*invoke)(class Component&);
};

// Lists a class's template handlers: VT_HANDLER(UIPopupPause, OnClickResume).
// clang-format off
#define VT_HANDLER(Class, Method) \
    ::engine::HandlerEntry { #Method, [](::engine::Component& c) { static_cast<Class&>(c).Method(); } }
// clang-format on

// Engine kinds that the interface's frame steps look for on every object, so they need no type tests there.
struct ComponentKind {
    static constexpr uint8_t Widget = 1, Panel = 2, Collider = 4, Camera = 8;
};

// Behaviour attached to a scene object. Lifecycle: Awake (when the object is first active in the hierarchy),
// OnEnable, Start (before the first Update), Update, LateUpdate, OnDisable, OnDestroy.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const { return _gameObject->transform(); }
    const std::string& name() const { return _gameObject->name; }

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const {
        return _gameObject->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return _gameObject->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        return _gameObject->GetComponentInParent<T>();
    }

    // Runs the task's first step at once; it then resumes once per frame until it ends, is stopped, or this
    // component's object is switched off or destroyed.
    TaskHandle StartTask(FrameTask task);
    void StopAllTasks();

    // Template support: fields a template may set, and the handlers template events may name.
    virtual void ReadFields(const Fields& fields) {}
    virtual std::span<const HandlerEntry> Handlers() const { return {}; }
    bool InvokeHandler(std::string_view method);

    // ComponentKind bits of this component's class.
    uint8_t kinds() const { return _kinds; }
    bool IsKind(uint8_t kind) const { return (_kinds & kind) != 0; }

    // Child lookups made at awaking. A miss answers null and is reported to the template check.
    Transform* BindChild(std::string_view path);
    template <class T>
    T* Bind(std::string_view path) {
        Transform* t = BindChild(path);
        T* c = t ? t->gameObject().GetComponent<T>() : nullptr;
        if (t && !c) ReportMissingBinding(path, typeid(T).name());
        return c;
    }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions note that the class has none, so the frame loop stops calling them.
    virtual void Update() { _noUpdate = true; }
    virtual void LateUpdate() { _noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Object model internals.
    void Bind(GameObject& owner) { _gameObject = &owner; }
    void RunAwake();
    void RunEnable();
    void RunDisable(bool stopTasks);
    void RunDestroy();
    void RunStart();
    bool awoken() const { return _awoken; }
    bool started() const { return _started; }
    bool enabledNotified() const { return _enableNotified; }
    void ForgetTask(const class TaskState* task);

protected:
    void ReportMissingBinding(std::string_view path, std::string_view what);
    void AddKind(uint8_t kind) { _kinds |= kind; }

private:
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enableNotified = false;
    bool _destroyed = false;
    bool _noUpdate = false;
    bool _noLateUpdate = false;
    uint8_t _kinds = 0;
    std::vector<std::weak_ptr<class TaskState>> _tasks;
    int _behaviourSlot = -1;
    friend class World;
};

}  // namespace engine
