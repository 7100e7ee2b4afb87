#include "engine/timing/FrameTask.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "engine/objects/Component.h"
#include "engine/system/Log.h"
#include "engine/timing/Time.h"

namespace engine {

void FrameTask::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    // The scheduler resumes the parent once this step of the chain has returned to it; the parent then destroys
    // this frame, which no code is running in any more.
    auto& p = h.promise();
    if (!p.root) return;
    if (p.parent) {
        p.root->leaf = p.parent;
        p.root->leafMoved = true;
    } else {
        p.root->finished = true;
    }
}

FrameTask::promise_type::~promise_type() {
    // Only a frame destroyed outside its chain still holds a child here; the scheduler destroys chains innermost
    // first.
    if (child) child.destroy();
}

void FrameTask::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("frame task ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("frame task ended by an exception");
    }
}

FrameTask& FrameTask::operator=(FrameTask&& o) noexcept {
    if (this != &o) {
        if (_handle) _handle.destroy();
        _handle = o._handle;
        o._handle = nullptr;
    }
    return *this;
}

FrameTask::~FrameTask() {
    if (_handle) _handle.destroy();
}

void FrameTask::ChildAwaiter::await_suspend(Handle awaiting) noexcept {
    parent = awaiting;
    auto& pp = awaiting.promise();
    auto& cp = child.promise();
    cp.parent = awaiting;
    cp.root = pp.root;
    pp.child = child;
    pp.wait = WaitKind::Child;
    if (pp.root) {
        pp.root->leaf = child;
        pp.root->leafMoved = true;
    }
}

void FrameTask::ChildAwaiter::await_resume() noexcept {
    if (!parent) return;
    auto& pp = parent.promise();
    if (Handle ended = pp.child) {
        pp.child = nullptr;
        ended.destroy();
    }
}

namespace {
void Park(FrameTask::Handle h, FrameTask::WaitKind kind) {
    auto& p = h.promise();
    p.wait = kind;
    p.waitFrame = Time::frameCount();
    p.predicate = nullptr;
    if (p.root) p.root->leaf = h;
}
}  // namespace

void NextFrame::await_suspend(FrameTask::Handle h) const noexcept {
    Park(h, FrameTask::WaitKind::NextFrame);
}

void WaitSeconds::await_suspend(FrameTask::Handle h) const noexcept {
    Park(h, FrameTask::WaitKind::Seconds);
    h.promise().until = Time::time() + double(seconds);
}

void WaitRealtime::await_suspend(FrameTask::Handle h) const noexcept {
    Park(h, FrameTask::WaitKind::Realtime);
    h.promise().until = Time::realtimeSinceStartup() + double(seconds);
}

void detail::ParkOnPredicate(FrameTask::Handle h, FrameTask::WaitKind kind, std::function<bool()> predicate) {
    Park(h, kind);
    h.promise().predicate = std::move(predicate);
}

void EndOfFrame::await_suspend(FrameTask::Handle h) const noexcept {
    Park(h, FrameTask::WaitKind::EndOfFrame);
}

FrameTask EmptyTask() {
    co_return;
}

namespace {
// The live tasks by id, for the handles; ids are never reused, so a handle outlives its task (and its world).
std::unordered_map<uint64_t, TaskState*>& LiveTasks() {
    static std::unordered_map<uint64_t, TaskState*> tasks;
    return tasks;
}
uint64_t NextTaskId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

TaskHandle::TaskHandle(const TaskState* state) : _id(state ? state->id : 0) {}

bool TaskHandle::IsRunning() const {
    const TaskState* s = TaskState::Find(_id);
    return s && !s->finished && !s->stopped;
}

void TaskHandle::Stop() {
    if (TaskState* s = TaskState::Find(_id)) {
        if (s->owner) s->owner->ForgetTask(s);
        s->stopped = true;
        if (!s->executing) s->DestroyFrames();
    }
}

TaskState::TaskState() : id(NextTaskId()) {
    LiveTasks().emplace(id, this);
}

TaskState::~TaskState() {
    DestroyFrames();
    LiveTasks().erase(id);
}

TaskState* TaskState::Find(uint64_t id) {
    if (id == 0) return nullptr;
    auto it = LiveTasks().find(id);
    return it == LiveTasks().end() ? nullptr : it->second;
}

void TaskState::DestroyFrames() {
    // Innermost first, as a frame destroyed while it awaits destroys its child before its own locals; a loop
    // rather than a recursion, so a chain of any depth goes.
    FrameTask::Handle h = rootHandle;
    rootHandle = nullptr;
    leaf = nullptr;
    if (!h) return;
    while (h.promise().child) h = h.promise().child;
    while (h) {
        FrameTask::Handle parent = h.promise().parent;
        if (parent) parent.promise().child = nullptr;
        h.destroy();
        h = parent;
    }
}

TaskScheduler::~TaskScheduler() {
    StopAll();
}

std::shared_ptr<TaskState> TaskScheduler::Start(FrameTask task, Component* owner) {
    if (!task.valid()) return nullptr;
    auto state = std::make_shared<TaskState>();
    state->rootHandle = task.Release();
    state->leaf = state->rootHandle;
    state->owner = owner;
    if (owner) state->ownerLife = owner->Life();
    state->order = _nextOrder++;
    state->rootHandle.promise().root = state.get();
    _tasks.push_back(state);
    Resume(state);
    return state;
}

void TaskScheduler::Stop(const std::shared_ptr<TaskState>& task) {
    task->stopped = true;
    if (!task->executing) task->DestroyFrames();
    _hasFinished = true;
}

void TaskScheduler::StopAll() {
    auto tasks = std::move(_tasks);
    _tasks.clear();
    for (auto& t : tasks) {
        t->stopped = true;
        if (!t->executing) t->DestroyFrames();
    }
}

void TaskScheduler::Resume(const std::shared_ptr<TaskState>& task) {
    if (task->stopped || task->finished || !task->leaf) return;
    if (task->ownerLife && !task->ownerLife->alive) {
        task->stopped = true;
        task->DestroyFrames();
        _hasFinished = true;
        return;
    }
    auto keepAlive = task;
    task->executing = true;
    // A child starting or ending moves the leaf; the step goes on with the new one here rather than inside the
    // resumed frame, so the stack stays flat however deep the tasks nest.
    do {
        task->leafMoved = false;
        task->leaf.resume();
    } while (task->leafMoved && !task->stopped && !task->finished);
    task->executing = false;
    if (task->finished || task->stopped) {
        if (task->owner && task->ownerLife && task->ownerLife->alive) task->owner->ForgetTask(task.get());
        task->DestroyFrames();
        _hasFinished = true;
    }
}

namespace {
constexpr double kWaitTolerance = 1e-5;
}

bool TaskScheduler::Ready(const FrameTask::promise_type& p, bool endOfFrame) const {
    using K = FrameTask::WaitKind;
    if (endOfFrame) return p.wait == K::EndOfFrame;
    if (p.wait == K::EndOfFrame) return false;
    if (p.waitFrame >= Time::frameCount()) return false;  // parked during this frame
    switch (p.wait) {
        case K::None:
        case K::NextFrame:
            return true;
        // The tolerance keeps float frame times from adding a frame to a wait of whole frames.
        case K::Seconds:
            return Time::time() >= p.until - kWaitTolerance;
        case K::Realtime:
            return Time::realtimeSinceStartup() >= p.until - kWaitTolerance;
        case K::Until:
            return !p.predicate || p.predicate();
        case K::While:
            return !p.predicate || !p.predicate();
        case K::EndOfFrame:
        case K::Child:
            return false;
    }
    return false;
}

void TaskScheduler::ResumeFrame() {
    // Tasks started during this step ran their first step already; they wait for the next frame.
    size_t count = _tasks.size();
    for (size_t i = 0; i < count && i < _tasks.size(); ++i) {
        auto task = _tasks[i];
        if (task->stopped || task->finished || !task->leaf) continue;
        if (Ready(task->leaf.promise(), false)) Resume(task);
    }
    Compact();
}

void TaskScheduler::ResumeEndOfFrame() {
    size_t count = _tasks.size();
    for (size_t i = 0; i < count && i < _tasks.size(); ++i) {
        auto task = _tasks[i];
        if (task->stopped || task->finished || !task->leaf) continue;
        if (Ready(task->leaf.promise(), true)) Resume(task);
    }
    Compact();
}

void TaskScheduler::Compact() {
    _hasFinished = false;
    std::erase_if(_tasks, [](const std::shared_ptr<TaskState>& t) { return t->stopped || t->finished; });
}

}  // namespace engine
