#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "engine/headless/HeadlessBackend.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/World.h"
#include "framework/core/FrameworkComponents.h"
#include "framework/core/SceneSingleton.h"
#include "framework/popups/UIPopupBase.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 50.0f;

// One frame of the showcase: a row of cards on the table with the common message box open over it.
void BM_ShowcaseFrame(benchmark::State& state) {
    Resources::SetRoot(VT_ASSETS_DIR);
    const auto& roots = Resources::Roots();
    if (std::find(roots.begin(), roots.end(), VT_GENERATED_DIR) == roots.end()) Resources::AddRoot(VT_GENERATED_DIR);
    SceneSingletons::ResetAll();
    RegisterFrameworkComponents();
    World world(std::make_unique<HeadlessBackend>());
    auto scene = Resources::LoadTemplate("Scenes/Showcase");
    if (!scene) {
        state.SkipWithError("no showcase scene");
        return;
    }
    scene->Instantiate(nullptr);
    if (!UIPopupBase::Push(UIPopupPrefab::OkCancel)) {
        state.SkipWithError("no message box");
        return;
    }
    // The box's opening animation runs out before the timed frames.
    for (int i = 0; i < 100; ++i) world.Step(kFrame);

    for (auto _ : state) world.Step(kFrame);

    state.counters["quads"] = double(world.drawList().quads.size());
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
