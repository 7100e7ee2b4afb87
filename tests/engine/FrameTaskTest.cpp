/*
 * Runs coroutines on a host component in a test world and compares what they log with the number
 * of frames that have passed. The fixture owns the world, the host and the log, and the coroutines
 * append to the log by reference. A task's first step runs inside StartTask and later ones as the
 * world advances, so checks between the two pin a step to its frame. Compile-time checks at the
 * end state which predicates a wait accepts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/timing/Time.h"

using namespace engine;

namespace {

struct Host : Component {};

class FrameTasks : public ::testing::Test {
protected:
    test::TestWorld world;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> log;
};

// The name is passed by value so that the coroutine frame keeps its own copy; log is a reference
// and must outlive the task. With steps = 2 the log gets 0 at the start, 1 after one frame and end
// after two.
FrameTask Steps(std::vector<std::string>& log, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        log.push_back(name + std::to_string(i));
        co_await NextFrame{};
    }
    log.push_back(name + "end");
}

TEST_F(FrameTasks, FirstStepAtOnceThenOncePerFrameInStartOrder) {
    host->StartTask(Steps(log, "a", 2));
    host->StartTask(Steps(log, "b", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
    world.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "b1"}));
    world.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "b1", "aend", "bend"}));
    EXPECT_EQ(world.world().tasks().RunningCount(), 0u);
}

TEST_F(FrameTasks, StopsWhenObjectSwitchedOffOrDestroyed) {
    TaskHandle h = host->StartTask(Steps(log, "a", 100));
    world.RunFrames(2);
    host->gameObject().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    world.RunFrames(3);
    EXPECT_EQ(log.size(), 3u);
    // Switching on again must not revive the first task: if it did, a line of its own would follow
    // b0 and fail the last check.
    host->gameObject().SetActive(true);
    TaskHandle h2 = host->StartTask(Steps(log, "b", 100));
    GameObject::Destroy(&host->gameObject());
    EXPECT_FALSE(h2.IsRunning()) << "destroying ends the tasks at once";
    world.RunFrames(2);
    EXPECT_EQ(log.back(), "b0");
}

// Tasks hang on the object being active, not on the component being enabled: a0 at the start, then
// a1 and a2 from the two frames.
TEST_F(FrameTasks, DisablingTheComponentKeepsItsTasks) {
    TaskHandle h = host->StartTask(Steps(log, "a", 100));
    host->SetEnabled(false);
    world.RunFrames(2);
    EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(FrameTasks, ScaledAndRealtimeWaitsAtTimeScaleZero) {
    bool scaledDone = false, realDone = false;
    // State comes in as a parameter because the coroutine frame stores parameters, while captures
    // stay in the closure and are reached through it.
    auto scaled = [](bool& done) -> FrameTask {
        co_await WaitSeconds{0.1f};
        done = true;
    };
    auto real = [](bool& done) -> FrameTask {
        co_await WaitRealtime{0.1f};
        done = true;
    };
    Time::SetTimeScale(0);
    host->StartTask(scaled(scaledDone));
    host->StartTask(real(realDone));
    world.RunSeconds(1);
    EXPECT_FALSE(scaledDone) << "scaled time stands still";
    EXPECT_TRUE(realDone);
    Time::SetTimeScale(1);
    world.RunSeconds(0.2f);
    EXPECT_TRUE(scaledDone);
}

TEST_F(FrameTasks, WaitSecondsTakesTheExpectedFrames) {
    int frames = 0;
    bool done = false;
    auto task = [](bool& d) -> FrameTask {
        co_await WaitSeconds{0.1f};  // five frames of 20 ms
        d = true;
    };
    host->StartTask(task(done));
    // The cap ends the loop if the wait never does. 0.1 / 0.02 gives 5, and the exact check also
    // catches a rounding slip that would make it 4 or 6.
    while (!done && frames < 100) {
        world.RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 5);
}

TEST_F(FrameTasks, PredicatesAndEndOfFrame) {
    int counter = 0;
    auto until = [](std::vector<std::string>& l, int& c) -> FrameTask {
        co_await WaitUntil{[&c] { return c >= 3; }};
        l.push_back("until");
        co_await WaitWhile{[&c] { return c < 5; }};
        l.push_back("while");
    };
    host->StartTask(until(log, counter));
    for (int i = 0; i < 6; ++i) {
        // Raised before the frame, so the predicates see 1 to 6 in turn: the first wait ends at 3,
        // the second holds at 3 and 4 and ends at 5.
        ++counter;
        world.RunFrames(1);
        if (counter == 3) {
            EXPECT_EQ(log, std::vector<std::string>{"until"});
        }
    }
    EXPECT_EQ(log, (std::vector<std::string>{"until", "while"}));

    struct Late : Component {
        std::vector<std::string>* log;
        void LateUpdate() override { log->push_back("late"); }
    };
    log.clear();
    auto eof = [](std::vector<std::string>& l) -> FrameTask {
        co_await EndOfFrame{};
        l.push_back("eof");
    };
    GameObject::Create("late")->AddComponent<Late>()->log = &log;
    world.RunFrames(1);  // the new component starts
    log.clear();
    host->StartTask(eof(log));
    world.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "eof"})) << "resumes after the frame's late step";
}

FrameTask Child(std::vector<std::string>& log) {
    log.push_back("child0");
    co_await NextFrame{};
    log.push_back("child1");
}

// Awaiting Child runs its first step at once, and the parent goes on in the same frame in which
// the child ends. Child and parent suspend for one frame each, so two frames bring parent2.
FrameTask Parent(std::vector<std::string>& log) {
    log.push_back("parent0");
    co_await Child(log);
    log.push_back("parent1");
    co_await NextFrame{};
    log.push_back("parent2");
}

TEST_F(FrameTasks, NestedTasks) {
    host->StartTask(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent0", "child0"}));
    world.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent0", "child0", "child1", "parent1"}));
    world.RunFrames(1);
    EXPECT_EQ(log.back(), "parent2");
}

TEST_F(FrameTasks, StoppingAParentEndsItsChild) {
    TaskHandle h = host->StartTask(Parent(log));
    h.Stop();
    world.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"parent0", "child0"}));
}

TEST_F(FrameTasks, TaskThatSwitchesItsOwnObjectOff) {
    // A coroutine frame cannot be destroyed while its code is running, so ending the task has to
    // wait for a suspension.
    auto task = [](Host* h, std::vector<std::string>& l) -> FrameTask {
        co_await NextFrame{};
        h->gameObject().SetActive(false);
        l.push_back("after");  // the current step finishes; the task ends at its next suspension
        co_await NextFrame{};
        l.push_back("never");
    };
    host->StartTask(task(host, log));
    world.RunFrames(3);
    EXPECT_EQ(log, std::vector<std::string>{"after"});
}

TEST_F(FrameTasks, StartOnInactiveObjectDoesNothing) {
    host->gameObject().SetActive(false);
    // The coroutine is called before StartTask can refuse it, so the empty log also shows that
    // creating a task runs none of its body.
    TaskHandle h = host->StartTask(Steps(log, "a", 2));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.empty());
}

// Predicates that hold handles by value, written the natural way. Under GCC 12 each temporary of a co_await
// expression has a bitwise twin in the coroutine frame and both are destroyed: with a handle that owned a count, or
// an awaitable that owned its predicate, this was a heap use after free.
TEST_F(FrameTasks, PredicatesHoldingAHandleByValue) {
    TaskHandle worker = host->StartTask(Steps(log, "w", 3));
    auto waiter = [](TaskHandle w, std::vector<std::string>& l) -> FrameTask {
        co_await WaitWhile{[w] { return w.IsRunning(); }};
        l.push_back("while");
        // Larger than a std::function keeps in place: the copy in the promise lives on the heap.
        const double a = 1, b = 2, c = 3;
        // 1 + 2 == 3 holds exactly in double, so captures damaged in copying could leave the wait
        // unfinished, and the bounded RunUntil would report it.
        co_await WaitUntil{[w, a, b, c] { return !w.IsRunning() && a + b == c; }};
        l.push_back("until");
    };
    TaskHandle h = host->StartTask(waiter(worker, log));
    ASSERT_TRUE(world.RunUntil([&] { return !h.IsRunning(); }, 20));
    EXPECT_EQ(log, (std::vector<std::string>{"w0", "w1", "w2", "wend", "while", "until"}));
    host->gameObject().SetActive(false);
    EXPECT_FALSE(worker.IsRunning()) << "a handle outlives its task";
}

// Asks whether WaitWhile{l} compiles for a closure. The refusal has to be a constraint on
// WaitWhile, which makes the concept false; a static_assert inside its body would stop the build.
template <class L>
concept AwaitablePredicate = requires(L l) {
    WaitWhile{l};
};
static_assert(AwaitablePredicate<decltype([p = static_cast<int*>(nullptr)] { return p != nullptr; })>);
static_assert(!AwaitablePredicate<decltype([s = std::string()] { return s.empty(); })>,
              "a predicate that owns memory is refused rather than freed twice");
// Lets a predicate capture a handle and still be accepted.
static_assert(std::is_trivially_copyable_v<TaskHandle>);

}  // namespace
