#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class Component;
class TaskState;

// A routine that runs over several frames: a C++20 coroutine that co_awaits one of the awaitables below.
// Started through Component::StartTask, it runs its first step at once and then resumes once per frame, in start
// order. Lambdas that make tasks must capture by value.
//
// GCC 12 destroys the members of a lambda or braced aggregate made inside a co_await expression twice: with the
// temporary, and once more at the end of the expression, whether the task goes on or its frame is destroyed. A
// lambda capturing a Ref or a shared_ptr by value there releases it twice. So a task taking such a callback is
// made in a statement of its own and then awaited:
//     FrameTask drawing = Capture(camera, [self](Picture p) { ... });
//     co_await std::move(drawing);
class FrameTask {
public:
    enum class WaitKind : uint8_t { None, NextFrame, Seconds, Realtime, Until, While, EndOfFrame, Child };

    struct promise_type {
        TaskState* root = nullptr;
        std::coroutine_handle<promise_type> parent;
        // The task this one awaits. The scheduler runs the chain and destroys it from the innermost task out, so
        // neither the stack nor the teardown grows with the depth of the nesting.
        std::coroutine_handle<promise_type> child;
        WaitKind wait = WaitKind::None;
        int64_t waitFrame = 0;
        double until = 0;
        std::function<bool()> predicate;

        ~promise_type();
        FrameTask get_return_object() { return FrameTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    FrameTask() = default;
    explicit FrameTask(Handle h) : _handle(h) {}
    FrameTask(FrameTask&& o) noexcept : _handle(o._handle) { o._handle = nullptr; }
    FrameTask& operator=(FrameTask&& o) noexcept;
    FrameTask(const FrameTask&) = delete;
    ~FrameTask();

    bool valid() const { return bool(_handle); }
    Handle Release() {
        Handle h = _handle;
        _handle = nullptr;
        return h;
    }

    // co_await of another task: it starts at once and the awaiting task goes on, in the same step, when it has
    // ended. The awaiting task owns the child from then on; the awaiter itself owns nothing.
    struct ChildAwaiter {
        Handle child;
        Handle parent;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle awaiting) noexcept;
        void await_resume() noexcept;
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release(), nullptr}; }

private:
    Handle _handle;
};

// Awaitables. Every one of them suspends at least until the next frame's task step, except EndOfFrame, which
// resumes at the end of the current frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Waits on the scaled game clock: at time scale 0 it never ends.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Waits on real time, whatever the time scale.
struct WaitRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// WaitUntil and WaitWhile take a trivially copyable predicate: a lambda capturing `this`, pointers, references,
// plain values or TaskHandles. Written inside the co_await, the lambda and the awaitable are temporaries whose
// members GCC 12 destroys twice (see FrameTask), so whatever owns memory there would be freed twice. Hence the
// awaitable holds the lambda itself, not a std::function, copies it into the promise only as it suspends, and a
// predicate that owns memory does not compile; a wait on one is a loop over NextFrame.
template <class F>
concept FramePredicate = std::is_trivially_copyable_v<F> && std::is_invocable_r_v<bool, const F&>;

namespace detail {
void ParkOnPredicate(FrameTask::Handle h, FrameTask::WaitKind kind, std::function<bool()> predicate);
}

template <FramePredicate F>
struct WaitUntil {
    F predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const {
        detail::ParkOnPredicate(h, FrameTask::WaitKind::Until, std::function<bool()>(predicate));
    }
    void await_resume() const noexcept {}
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

template <FramePredicate F>
struct WaitWhile {
    F predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const {
        detail::ParkOnPredicate(h, FrameTask::WaitKind::While, std::function<bool()>(predicate));
    }
    void await_resume() const noexcept {}
};
template <class F>
WaitWhile(F) -> WaitWhile<F>;

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// A task that ends at its first step: the do-nothing task.
FrameTask EmptyTask();

// A started task, as seen from outside. Reads as not running once the task has ended or was stopped. Trivially
// copyable (a number looked up among the live tasks), so predicates may capture it by value (see WaitWhile).
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(const TaskState* state);
    bool IsRunning() const;
    void Stop();

private:
    uint64_t _id = 0;
};

// The scheduler's record of one started task (the root of a chain of nested tasks).
class TaskState {
public:
    TaskState();
    TaskState(const TaskState&) = delete;
    TaskState& operator=(const TaskState&) = delete;
    // The live task with that id, or null.
    static TaskState* Find(uint64_t id);
    const uint64_t id;
    FrameTask::Handle rootHandle;
    // The innermost task of the chain: the one that resumes next.
    FrameTask::Handle leaf;
    Component* owner = nullptr;
    std::shared_ptr<struct LifeToken> ownerLife;
    uint64_t order = 0;
    bool executing = false;
    bool stopped = false;
    bool finished = false;
    // Set when the leaf moved within a step (a child started or ended): the step goes on with the new leaf.
    bool leafMoved = false;
    ~TaskState();
    void DestroyFrames();
};

// Runs every started task; owned by the world.
class TaskScheduler {
public:
    ~TaskScheduler();
    std::shared_ptr<TaskState> Start(FrameTask task, Component* owner);
    void Stop(const std::shared_ptr<TaskState>& task);
    void StopAll();
    // The per-frame step: resumes every task whose wait is over, in start order.
    void ResumeFrame();
    void ResumeEndOfFrame();
    size_t RunningCount() const { return _tasks.size(); }

private:
    void Resume(const std::shared_ptr<TaskState>& task);
    bool Ready(const FrameTask::promise_type& p, bool endOfFrame) const;
    void Compact();

    std::vector<std::shared_ptr<TaskState>> _tasks;
    uint64_t _nextOrder = 1;
    bool _hasFinished = false;
};

}  // namespace engine
