#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

using namespace engine;

namespace {

struct Host : Component {};

// Counts its live copies and notices a copy that is used or destroyed after its end.
struct Counted {
    static inline int live = 0;
    static inline int faults = 0;
    static constexpr uint32_t kAlive = 0xC0FFEE;
    uint32_t mark = kAlive;
    Counted() { ++live; }
    Counted(const Counted& o) {
        o.Touch();
        ++live;
    }
    Counted& operator=(const Counted&) = delete;
    ~Counted() {
        Touch();
        mark = 0;
        --live;
    }
    void Touch() const {
        if (mark != kAlive) ++faults;
    }
};

struct Probe {
    int* released;
    ~Probe() { ++*released; }
};

// Every level holds the probe, a counted value and a Ref to the host by value, and hands its child a callback
// holding them as well. The callback is made in a statement of its own (see FrameTask).
FrameTask Level(int depth, int frames, bool endOfFrame, std::shared_ptr<Probe> probe, Counted counted, Ref<Host> host,
                std::function<void()> onEnd, std::vector<int>& log) {
    if (depth > 0) {
        std::function<void()> childEnded = [probe, counted, host, depth, &log] {
            counted.Touch();
            if (host) log.push_back(100 + depth);
        };
        co_await Level(depth - 1, frames, endOfFrame, probe, counted, host, std::move(childEnded), log);
    } else {
        for (int i = 0; i < frames; ++i) {
            if (endOfFrame)
                co_await EndOfFrame{};
            else
                co_await NextFrame{};
        }
    }
    counted.Touch();
    log.push_back(depth);
    if (onEnd) onEnd();
}

enum class Ending { Completes, WorldTornDown, OwnerDestroyed, Stopped };

struct Case {
    int depth;
    int frames;  // the innermost task's waits; 0 ends the whole chain in its first step
    bool endOfFrame;
    Ending ending;
};

TEST(FrameTaskNesting, EveryLevelReleasesWhatItHoldsOnceHoweverTheChainEnds) {
    std::vector<Case> cases;
    for (int depth : {1, 3, 4, 7})
        for (Ending ending : {Ending::Completes, Ending::WorldTornDown, Ending::OwnerDestroyed, Ending::Stopped})
            for (bool endOfFrame : {false, true}) cases.push_back({depth, 3, endOfFrame, ending});
    cases.push_back({3, 0, false, Ending::Completes});
    cases.push_back({5, 0, false, Ending::WorldTornDown});

    for (const Case& c : cases) {
        SCOPED_TRACE("depth " + std::to_string(c.depth) + ", waits " + std::to_string(c.frames) +
                     (c.endOfFrame ? " at the end of the frame" : "") + ", ending " + std::to_string(int(c.ending)));
        Counted::live = Counted::faults = 0;
        int released = 0;
        std::vector<int> log;
        std::shared_ptr<LifeToken> hostLife;
        std::weak_ptr<Probe> probeSeen;
        {
            std::optional<test::TestWorld> world(std::in_place);
            Host* host = GameObject::Create("host")->AddComponent<Host>();
            hostLife = host->Life();
            auto probe = std::shared_ptr<Probe>(new Probe{&released});
            probeSeen = probe;
            TaskHandle task = host->StartTask(
                Level(c.depth, c.frames, c.endOfFrame, std::move(probe), Counted{}, Ref<Host>(host), nullptr, log));
            world->RunFrames(1);
            switch (c.ending) {
                case Ending::Completes:
                    world->RunFrames(c.frames + 1);
                    break;
                case Ending::WorldTornDown:
                    break;
                case Ending::OwnerDestroyed:
                    GameObject::Destroy(&host->gameObject());
                    world->RunFrames(1);
                    EXPECT_EQ(released, 1) << "the destroyed owner's tasks go at once";
                    break;
                case Ending::Stopped:
                    task.Stop();
                    EXPECT_EQ(released, 1) << "a stopped chain goes at once";
                    world->RunFrames(c.frames + 1);
                    break;
            }
            const bool completes = c.ending == Ending::Completes || c.frames == 0;
            EXPECT_EQ(task.IsRunning(), !completes && c.ending == Ending::WorldTornDown);
            if (completes) {
                EXPECT_EQ(released, 1) << "the ended chain let go of the probe";
            }
            world.reset();
            EXPECT_FALSE(task.IsRunning()) << "the handle outlives its world";
            std::vector<int> expected;
            if (completes) {
                expected.push_back(0);
                for (int d = 1; d <= c.depth; ++d) {
                    expected.push_back(100 + d);
                    expected.push_back(d);
                }
            }
            EXPECT_EQ(log, expected);
        }
        EXPECT_EQ(released, 1);
        EXPECT_TRUE(probeSeen.expired());
        EXPECT_EQ(Counted::live, 0);
        EXPECT_EQ(Counted::faults, 0);
        EXPECT_EQ(hostLife.use_count(), 1) << "every Ref to the host was released once";
        EXPECT_FALSE(hostLife->alive);
    }
}

FrameTask Recurse(int depth, int frames, std::shared_ptr<Probe> probe) {
    if (depth > 0) {
        co_await Recurse(depth - 1, frames, nullptr);
    } else {
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
    }
    probe.reset();
}

// A recursive task nests as deep as its data. Starting, ending and tearing down such a chain takes no stack per
// level: a child's start and end were calls within the resumed frames, and its teardown a recursion through them.
TEST(FrameTaskNesting, AChainOfAHundredThousandTasksStartsEndsAndGoes) {
    constexpr int kDepth = 100000;
    for (int frames : {0, 2, -1}) {
        SCOPED_TRACE("waits " + std::to_string(frames));
        int released = 0;
        {
            test::TestWorld world;
            Host* host = GameObject::Create("host")->AddComponent<Host>();
            TaskHandle task = host->StartTask(
                Recurse(kDepth, frames < 0 ? 1000 : frames, std::shared_ptr<Probe>(new Probe{&released})));
            world.RunFrames(3);
            EXPECT_EQ(task.IsRunning(), frames < 0);
            EXPECT_EQ(released, frames < 0 ? 0 : 1);
        }
        EXPECT_EQ(released, 1);
    }
}

}  // namespace
