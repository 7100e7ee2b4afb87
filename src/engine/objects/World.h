#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/backend/DrawList.h"
#include "engine/objects/GameObject.h"
#include "engine/timing/FrameTask.h"

namespace engine {

class Component;

// The steps of one frame, in order. Engine rooms (interface toolkit, tweens, scenes) hook into them.
enum class FramePhase {
    Contacts,       // trigger contacts, sorted by collider id
    Input,          // touches routed by hit test (after platform events are read)
    Animation,      // tweens, springs, animators, particles
    LateAnimation,  // after LateUpdate
    Draw,           // fill the draw list
};

// The running engine: scene objects, the frame loop, the task scheduler and the backend.
class World {
public:
    explicit World(std::unique_ptr<Backend> backend);
    ~World();
    World(const World&) = delete;

    static World& Current();
    static bool Exists();

    // One frame of dt seconds of real time.
    void Step(float dt);
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // True while Step runs; scene switches asked for then wait for the end of the frame.
    bool InFrame() const { return _inFrame; }
    // Sends the quit notification to every component (once).
    void NotifyQuit();

    Backend& backend() { return *_backend; }
    TaskScheduler& tasks() { return _tasks; }
    DrawList& drawList() { return _drawList; }

    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);

    // Object ownership.
    GameObject* CreateObject(std::string name, Transform* parent);
    GameObject& AdoptRoot(std::unique_ptr<GameObject> object, bool persistent);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& object);
    std::vector<std::unique_ptr<GameObject>>& RootsOf(const GameObject& object);
    const std::vector<std::unique_ptr<GameObject>>& sceneRoots() const { return _sceneRoots; }
    const std::vector<std::unique_ptr<GameObject>>& persistentRoots() const { return _persistentRoots; }
    void MakePersistent(GameObject& root);
    // Destroys every object of the scene (the persistent set stays), at once.
    void ClearScene();
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void FlushDestroys();
    // Runs after the deferred destroys of this frame (scene switches use it).
    void AfterDestroys(std::function<void()> action) { _afterDestroys.push_back(std::move(action)); }
    // The components waiting for their Start run before this frame is drawn: a scene switched in at the end of a
    // frame is first drawn as its set-up leaves it, not as its template lays it out.
    void StartBeforeDraw() { _startBeforeDraw = true; }

    // Component bookkeeping.
    void QueueStart(Component& c);
    void RegisterBehaviour(Component& c);
    void UnregisterBehaviour(Component& c);
    // Every component on an active object, scene first then persistent set.
    void ForEachActiveComponent(const std::function<void(Component&)>& fn);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) {
        for (auto* roots : {&_sceneRoots, &_persistentRoots})
            for (auto& r : *roots)
                if (!r->IsDestroyPending())
                    if (auto* t = r->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (auto* roots : {&_sceneRoots, &_persistentRoots})
            for (auto& r : *roots)
                if (!r->IsDestroyPending()) r->template GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }

private:
    void RunStarts();
    void RunHooks(FramePhase phase);
    void HandleEvents();
    void RunBehaviours(bool late);
    void CompactBehaviours();

    std::unique_ptr<Backend> _backend;
    std::vector<std::unique_ptr<GameObject>> _sceneRoots;
    std::vector<std::unique_ptr<GameObject>> _persistentRoots;
    TaskScheduler _tasks;
    DrawList _drawList;
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<Component*> _behaviours;  // null slots are compacted at the end of the frame
    size_t _behaviourHoles = 0;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<std::function<void()>> _afterDestroys;
    std::map<int, std::pair<FramePhase, std::function<void()>>> _hooks;
    int _nextHook = 1;
    bool _quitRequested = false;
    bool _startBeforeDraw = false;
    bool _quitNotified = false;
    bool _inFrame = false;
    std::vector<PlatformEvent> _events;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
