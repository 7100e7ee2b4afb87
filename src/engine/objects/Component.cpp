/*
 * Takes a component through its lifecycle and keeps weak references to the tasks it started. The
 * Run methods check flags before calling a hook, so waking, starting and destruction happen at
 * most once, while enabling and disabling alternate. RunEnable registers with the World and queues
 * the start, which RunStart carries out later if the component is still active. RunDestroy goes
 * through RunDisable, so a pending OnDisable comes before OnDestroy.
 */
#include "engine/objects/Component.h"

#include <algorithm>

#include "engine/objects/World.h"
#include "engine/system/Diagnostics.h"
#include "engine/system/Log.h"

namespace engine {

Component::~Component() {
    StopAllTasks();
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (!_gameObject || !_gameObject->activeInHierarchy() || _gameObject->IsDestroyPending()) return;
    if (enabled) {
        RunAwake();
        RunEnable();
    } else {
        // A switched-off component keeps its tasks; only its object going off or away ends them.
        RunDisable(false);
    }
}

TaskHandle Component::StartTask(FrameTask task) {
    if (!task.valid()) return {};
    if (!IsAlive() || !_gameObject->activeInHierarchy() || _gameObject->IsDestroyPending()) {
        Log::Warning("task not started: " + _gameObject->Path() + " is inactive");
        return {};
    }
    auto state = World::Current().tasks().Start(std::move(task), this);
    // The first step has already run, so a short task may be over here; it gets a handle but is
    // not listed.
    if (!state || state->finished || state->stopped) return TaskHandle(state.get());
    std::erase_if(_tasks, [](const std::weak_ptr<TaskState>& w) { return w.expired(); });
    _tasks.push_back(state);
    return TaskHandle(state.get());
}

void Component::StopAllTasks() {
    // Destroying frames runs destructors that may call back into this component, so the loop walks
    // a moved-out list.
    auto tasks = std::move(_tasks);
    _tasks.clear();
    for (auto& w : tasks)
        if (auto s = w.lock()) {
            s->stopped = true;
            // A task can stop itself from its own step; its frames are then in use, so only the
            // flag is set.
            if (!s->executing) s->DestroyFrames();
        }
}

void Component::ForgetTask(const TaskState* task) {
    std::erase_if(_tasks, [&](const std::weak_ptr<TaskState>& w) {
        auto s = w.lock();
        return !s || s.get() == task;
    });
}

bool Component::InvokeHandler(std::string_view method) {
    for (const auto& h : Handlers()) {
        if (h.name == method) {
            h.invoke(*this);
            return true;
        }
    }
    return false;
}

Transform* Component::BindChild(std::string_view path) {
    Transform* t = transform().Find(path);
    if (!t) ReportMissingBinding(path, "object");
    return t;
}

void Component::ReportMissingBinding(std::string_view path, std::string_view what) {
    Diagnostics::ReportMissingBinding(_gameObject->Path(), std::string(path), std::string(what));
}

void Component::RunAwake() {
    if (_awoken) return;
    _awoken = true;
    Awake();
}

void Component::RunEnable() {
    if (_enableNotified || !_enabled || !IsAlive()) return;
    _enableNotified = true;
    World::Current().RegisterBehaviour(*this);
    OnEnable();
    // OnEnable may have switched the component off again, in which case nothing is queued.
    if (!_started && !_startQueued && _enableNotified) {
        _startQueued = true;
        World::Current().QueueStart(*this);
    }
}

void Component::RunDisable(bool stopTasks) {
    if (stopTasks) StopAllTasks();
    if (!_enableNotified) return;
    _enableNotified = false;
    World::Current().UnregisterBehaviour(*this);
    OnDisable();
}

void Component::RunStart() {
    // Cleared even when the start is refused below, so that a later RunEnable can queue it again.
    _startQueued = false;
    if (_started || !IsAlive() || !isActiveAndEnabled() || _gameObject->IsDestroyPending()) return;
    _started = true;
    Start();
}

void Component::RunDestroy() {
    if (_destroyed) return;
    _destroyed = true;
    RunDisable(true);
    // Catches tasks started from OnDisable, after RunDisable had stopped the earlier ones.
    StopAllTasks();
    if (_awoken) OnDestroy();
    MarkDead();
}

}  // namespace engine
