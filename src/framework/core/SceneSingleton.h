#pragma once
#include <string>
#include <typeinfo>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Ref.h"
#include "engine/objects/World.h"

namespace detail {
// "AppManager" for AppManager, "ResourceHelper" for ResourceHelper: the demangled name without namespaces or
// template arguments.
std::string SingletonShortName(const std::type_info& type);
// Every SceneSingleton<T> in use adds its reset here, so one call forgets them all between runs.
void RegisterSingletonReset(void (*reset)());
}  // namespace detail

// Forgets every manager instance and clears every quitting flag: for a new world after the old one was torn
// down (tests, and a restart that builds a fresh world).
struct SceneSingletons {
    static void ResetAll();
};

// Base of every manager that exists once and survives scene loads. T derives from SceneSingleton<T>.
//
// A manager may override the short name its new object gets with `static constexpr const char* kSingletonName`.
// Subclasses that override Awake call Register() first and stop when it answers false (the object is a duplicate
// and already on its way out); subclasses that override OnApplicationQuit call the base.
template <class T>
class SceneSingleton : public engine::Component {
public:
    // The one instance, found in the loaded scenes or created on first access; null once the application quits.
    // An instance on its way out (a restart destroys it at the end of the frame) is never handed out: whoever asks
    // in the meantime, such as a scene loaded at once outside a frame, gets a new one that outlives it.
    static T* Instance() {
        EnsureResetRegistered();
        if (applicationIsQuitting || !engine::World::Exists()) return nullptr;
        if (!Live()) {
            _instance.Reset();
            T* found = engine::FindObjectOfType<T>(true);
            if (!found) {
                engine::GameObject* object = engine::GameObject::Create(ShortName());
                // Awakes at once: registration below runs Init inside this call.
                found = object->AddComponent<T>();
            }
            _instance = found;
            InitOnce(found);
        }
        return _instance.Get();
    }

    // The registered instance, never a new one: null before the first, once it is on its way out (a restart
    // destroys it at the end of the frame) and once the application quits. Cheap enough for every frame: it reads
    // the kept Ref, so a restart's new instance is read as soon as it registers.
    static T* Existing() { return applicationIsQuitting ? nullptr : Live(); }

    static bool IsApplicationQuitting() { return applicationIsQuitting; }

    // Forgets the instance (a destroyed one is forgotten by itself) and clears the quitting flag.
    static void ResetStatics() {
        _instance.Reset();
        applicationIsQuitting = false;
    }

    static std::string ShortName() {
        if constexpr (requires { T::kSingletonName; })
            return std::string(T::kSingletonName);
        else
            return detail::SingletonShortName(typeid(T));
    }

    // The manager's one-time set-up; runs exactly once per instance object.
    virtual void Init() = 0;

    void Awake() override { Register(); }
    void OnApplicationQuit() override { applicationIsQuitting = true; }

    bool is_init = false;

protected:
    // Answers false when another instance exists and this object has destroyed itself.
    bool Register() {
        EnsureResetRegistered();
        T* self = static_cast<T*>(this);
        if (!Live()) {
            _instance = self;
        } else if (_instance.Get() != self) {
            engine::GameObject::Destroy(&gameObject());
            return false;
        }
        InitOnce(self);
        return true;
    }

private:
    // The registered instance unless its object is already marked for destruction.
    static T* Live() {
        T* instance = _instance.Get();
        return instance && !instance->gameObject().IsDestroyPending() ? instance : nullptr;
    }

    static void InitOnce(T* instance) {
        SceneSingleton& base = *instance;
        if (base.is_init) return;
        base.is_init = true;
        base.Init();
        // Init may have destroyed the object (a restart path); only a live object is kept across loads.
        if (instance->IsAlive()) engine::GameObject::DontDestroyOnLoad(&instance->gameObject());
    }

    static void EnsureResetRegistered() {
        static const bool registered = (detail::RegisterSingletonReset(&SceneSingleton::ResetStatics), true);
        (void)registered;
    }

    // A Ref, so an instance whose object was destroyed (a restart) reads null and the next access makes a new one.
    static inline engine::Ref<T> _instance;
    static inline bool applicationIsQuitting = false;
};
