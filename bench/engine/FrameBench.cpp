#include <benchmark/benchmark.h>

#include <memory>

#include "engine/headless/HeadlessBackend.h"
#include "engine/motion/Tween.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/timing/FrameTask.h"

namespace {

using namespace engine;

// The least a behaviour can do each frame, so the frame loop's own cost shows.
struct Ticker : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

struct TaskHost : Component {};

FrameTask EveryFrame() {
    for (;;) co_await NextFrame{};
}

// One World::Step of a busy scene: range(0) components with an Update, range(1) frame tasks waiting a frame at a
// time, range(2) long looping moves. The scene is built and warmed up outside the timed loop.
void BM_WorldStep(benchmark::State& state) {
    const int components = int(state.range(0)), tasks = int(state.range(1)), tweens = int(state.range(2));
    World world(std::make_unique<HeadlessBackend>());
    constexpr float kFrame = 1.0f / 60.0f;

    for (int i = 0; i < components; ++i) GameObject::Create("ticker")->AddComponent<Ticker>();
    for (int i = 0; i < tasks; ++i) GameObject::Create("task")->AddComponent<TaskHost>()->StartTask(EveryFrame());
    for (int i = 0; i < tweens; ++i) {
        Transform& t = GameObject::Create("tween")->transform();
        Tweens::LocalMove(t, {float(i % 640), float(i % 1136), 0}, 30.0f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    world.Step(kFrame);  // Start runs, tweens take their start values

    for (auto _ : state) world.Step(kFrame);

    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["tweens"] = double(Tweens::ActiveCount());
    state.counters["tasks"] = double(world.tasks().RunningCount());
}
BENCHMARK(BM_WorldStep)
    ->ArgNames({"components", "tasks", "tweens"})
    ->Args({10000, 1000, 1000})
    ->Args({10000, 0, 0})
    ->Args({0, 1000, 0})
    ->Args({0, 0, 1000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
