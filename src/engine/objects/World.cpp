/*
 * Owns the live objects as two lists of roots, one for the scene and one that survives scene
 * changes, and drives them frame by frame. Step fixes the order: starts, events, updates, tasks,
 * late updates, destroys and drawing, with hooks in between. Starts and queued destroys wait for
 * their own point in the frame, so objects do not vanish under the loops that walk them. The
 * queues hold a Ref and check it with Get, since the target may be gone by its turn.
 */
#include "engine/objects/World.h"

#include <algorithm>
#include <cassert>

#include "engine/backend/Input.h"
#include "engine/objects/Component.h"
#include "engine/system/Log.h"
#include "engine/timing/Time.h"

namespace engine {

namespace {
World* g_current = nullptr;
}

World::World(std::unique_ptr<Backend> backend) : _backend(std::move(backend)) {
    assert(!g_current && "one world at a time");
    g_current = this;
    // Time and Input keep their state outside the World, so a new one has to clear what the last
    // one left.
    Time::Reset();
    Input::Reset();
}

World::~World() {
    // Managers learn of the quit first, so nothing is created anew while the world is torn down.
    NotifyQuit();
    // Scene first, then the persistent set; every component gets its OnDestroy.
    for (auto* roots : {&_sceneRoots, &_persistentRoots}) {
        // All roots of a list are marked before its first handler runs. The next loop rereads the
        // size because an OnDestroy may add roots.
        for (auto& r : *roots) r->MarkDestroyPending();
        for (size_t i = 0; i < roots->size(); ++i) (*roots)[i]->RunDestroy();
    }
    _tasks.StopAll();
    _sceneRoots.clear();
    _persistentRoots.clear();
    // Cleared last, as the handlers and destructors run above may still ask for Current().
    g_current = nullptr;
}

World& World::Current() {
    assert(g_current && "no engine world is running");
    return *g_current;
}

bool World::Exists() {
    return g_current != nullptr;
}

int World::AddHook(FramePhase phase, std::function<void()> hook) {
    int id = _nextHook++;
    _hooks[id] = {phase, std::move(hook)};
    return id;
}

void World::RemoveHook(int id) {
    _hooks.erase(id);
}

void World::RunHooks(FramePhase phase) {
    // Hooks may add or remove hooks.
    std::vector<int> ids;
    // Ids are collected first: a hook added during this phase waits for the phase's next run, and
    // one removed meanwhile is not found and is skipped.
    for (auto& [id, entry] : _hooks)
        if (entry.first == phase) ids.push_back(id);
    for (int id : ids) {
        auto it = _hooks.find(id);
        if (it != _hooks.end()) {
            // A copy, so a hook that removes itself does not destroy the function being run.
            auto fn = it->second.second;
            fn();
        }
    }
}

void World::Step(float dt) {
    _inFrame = true;
    Time::Advance(dt);
    Input::BeginFrame();
    RunStarts();
    RunHooks(FramePhase::Contacts);
    HandleEvents();
    RunHooks(FramePhase::Input);
    RunBehaviours(false);
    _tasks.ResumeFrame();
    RunHooks(FramePhase::Animation);
    RunBehaviours(true);
    RunHooks(FramePhase::LateAnimation);
    // Scene changes asked for in this frame run inside this call, before drawing, so their objects
    // can still start and be shown in it.
    FlushDestroys();
    if (_startBeforeDraw) {
        _startBeforeDraw = false;
        RunStarts();
    }
    _drawList.Clear();
    RunHooks(FramePhase::Draw);
    _backend->Present(_drawList);
    _tasks.ResumeEndOfFrame();
    // Slots may move here because no behaviour pass is running.
    if (_behaviourHoles > 0) CompactBehaviours();
    _inFrame = false;
    if (_quitRequested) NotifyQuit();
}

// Reached from Step after a quit event and again from the destructor; the flag keeps
// OnApplicationQuit from being sent twice.
void World::NotifyQuit() {
    if (_quitNotified) return;
    _quitNotified = true;
    ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

void World::HandleEvents() {
    _events.clear();
    _backend->PollEvents(_events);
    for (const auto& e : _events) {
        switch (e.kind) {
            case PlatformEvent::Kind::Quit:
                // Just a flag, so the frame runs to its end before components hear of the quit.
                _quitRequested = true;
                break;
            case PlatformEvent::Kind::Focus:
                ForEachActiveComponent([&](Component& c) { c.OnApplicationFocus(e.flag); });
                break;
            case PlatformEvent::Kind::Pause:
                ForEachActiveComponent([&](Component& c) { c.OnApplicationPause(e.flag); });
                break;
            case PlatformEvent::Kind::BackKey:
                Input::PressBack();
                break;
            case PlatformEvent::Kind::TouchDown:
                Input::AddTouch({e.touchId, Touch::Phase::Began, e.screen});
                break;
            case PlatformEvent::Kind::TouchMove:
                Input::AddTouch({e.touchId, Touch::Phase::Moved, e.screen});
                break;
            case PlatformEvent::Kind::TouchUp:
                Input::AddTouch({e.touchId, Touch::Phase::Ended, e.screen});
                break;
            case PlatformEvent::Kind::Scroll:
                Input::AddScroll({e.screen, e.scroll});
                break;
            case PlatformEvent::Kind::Text:
                Input::AddTypedText(e.text);
                break;
        }
    }
}

void World::RunStarts() {
    // Start may enable further components; they start in the same pass.
    while (!_pendingStarts.empty()) {
        // Starts queued by this batch land in the emptied list and form the next one; the loop
        // ends when a batch queues none.
        auto batch = std::move(_pendingStarts);
        _pendingStarts.clear();
        for (auto& ref : batch)
            if (Component* c = ref.Get()) c->RunStart();
    }
}

void World::RunBehaviours(bool late) {
    // The count is fixed up front, so a component registered during the pass waits for the next
    // one. Walking by index survives growth of the vector.
    size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _behaviours[i];
        if (!c || !c->started()) continue;
        if (late) {
            if (!c->_noLateUpdate) c->LateUpdate();
        } else if (!c->_noUpdate) {
            c->Update();
        }
    }
}

// For A, null, B, null, C the first hole is at 1; the list becomes A, B, C, and B and C get slots
// 1 and 2. Slots must match positions, because UnregisterBehaviour finds its entry by them.
void World::CompactBehaviours() {
    // Only the slots from the first hole on move.
    auto first = std::find(_behaviours.begin(), _behaviours.end(), nullptr);
    size_t from = size_t(first - _behaviours.begin());
    _behaviours.erase(std::remove(first, _behaviours.end(), nullptr), _behaviours.end());
    for (size_t i = from; i < _behaviours.size(); ++i) _behaviours[i]->_behaviourSlot = int(i);
    _behaviourHoles = 0;
}

void World::QueueStart(Component& c) {
    _pendingStarts.emplace_back(&c);
}

void World::RegisterBehaviour(Component& c) {
    // A slot of 0 or more means already registered, so a second call adds no duplicate.
    if (c._behaviourSlot >= 0) return;
    c._behaviourSlot = int(_behaviours.size());
    _behaviours.push_back(&c);
}

void World::UnregisterBehaviour(Component& c) {
    if (c._behaviourSlot < 0) return;
    if (size_t(c._behaviourSlot) < _behaviours.size() && _behaviours[size_t(c._behaviourSlot)] == &c) {
        // A hole instead of an erase, which would shift the entries behind it under a running
        // pass.
        _behaviours[size_t(c._behaviourSlot)] = nullptr;
        ++_behaviourHoles;
    }
    c._behaviourSlot = -1;
}

// Components are gathered first and called afterwards, so a callback may change the tree. An
// inactive object hides its whole subtree. A component destroyed by an earlier callback is
// skipped, but one merely disabled is still called.
void World::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    std::vector<Ref<Component>> all;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        if (!o.activeSelf() || o.IsDestroyPending()) return;
        for (auto& c : o.components())
            if (c->enabled()) all.emplace_back(c.get());
        for (auto& child : o.transform().children()) collect(*child);
    };
    for (auto* roots : {&_sceneRoots, &_persistentRoots})
        for (auto& r : *roots) collect(*r);
    for (auto& ref : all)
        if (Component* c = ref.Get()) fn(*c);
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    if (parent) return &parent->AdoptChild(std::move(object));
    return &AdoptRoot(std::move(object), false);
}

// Sets the flag and picks the list together, so the two agree.
GameObject& World::AdoptRoot(std::unique_ptr<GameObject> object, bool persistent) {
    object->SetPersistentFlag(persistent);
    auto& roots = persistent ? _persistentRoots : _sceneRoots;
    roots.push_back(std::move(object));
    return *roots.back();
}

std::unique_ptr<GameObject> World::ReleaseRoot(GameObject& object) {
    for (auto* roots : {&_sceneRoots, &_persistentRoots}) {
        for (auto it = roots->begin(); it != roots->end(); ++it) {
            if (it->get() == &object) {
                auto owned = std::move(*it);
                roots->erase(it);
                return owned;
            }
        }
    }
    return nullptr;
}

// Climbs to the top object first, so a nested object gets its root's list. The scene list is also
// the answer when the persistent one does not hold that root.
std::vector<std::unique_ptr<GameObject>>& World::RootsOf(const GameObject& object) {
    const Transform* t = &object.transform();
    while (t->parent()) t = t->parent();
    for (auto& r : _persistentRoots)
        if (r.get() == &t->gameObject()) return _persistentRoots;
    return _sceneRoots;
}

// A nested object is left as it is. A root that is already persistent is not found in the scene
// list, so a repeated call changes nothing.
void World::MakePersistent(GameObject& root) {
    if (root.transform().parent()) return;
    for (auto it = _sceneRoots.begin(); it != _sceneRoots.end(); ++it) {
        if (it->get() == &root) {
            auto owned = std::move(*it);
            _sceneRoots.erase(it);
            AdoptRoot(std::move(owned), true);
            return;
        }
    }
}

void World::ClearScene() {
    // Moved aside so that OnDestroy handlers can create roots without disturbing the loops; those
    // gather in the emptied list and another round clears them.
    auto roots = std::move(_sceneRoots);
    _sceneRoots.clear();
    for (auto& r : roots) r->MarkDestroyPending();
    for (auto& r : roots) r->RunDestroy();
    roots.clear();
    // Objects created by OnDestroy handlers belong to the old scene as well.
    if (!_sceneRoots.empty()) ClearScene();
}

// Marked at once though destroyed later, so Transform::Find skips it from now on and a second
// request is ignored.
void World::QueueDestroy(GameObject& object) {
    if (object.IsDestroyPending()) return;
    object.MarkDestroyPending();
    _destroyObjects.emplace_back(&object);
}

void World::QueueDestroy(Component& component) {
    component.StopAllTasks();
    _destroyComponents.emplace_back(&component);
}

void World::FlushDestroys() {
    // OnDestroy handlers may queue further destroys, so rounds repeat until both lists are empty.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get()) {
                c->RunDestroy();
                c->gameObject().RemoveComponent(c);
            }
        }
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& ref : objects) {
            GameObject* o = ref.Get();
            // A child queued along with its parent may already have gone with it.
            if (!o) continue;
            o->RunDestroy();
            // The released pointer is not kept, and dropping it deletes the object.
            if (Transform* parent = o->transform().parent())
                parent->ReleaseChild(*o);
            else
                ReleaseRoot(*o);
        }
    }
    // Run once no destroys are left, as a scene switch expects. The list is moved out first, so
    // functions added while these run wait for the next flush.
    auto after = std::move(_afterDestroys);
    _afterDestroys.clear();
    for (auto& fn : after) fn();
}

}  // namespace engine
