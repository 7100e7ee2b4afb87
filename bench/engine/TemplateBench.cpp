#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/HeadlessBackend.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/World.h"
#include "engine/ui/UIComponents.h"

namespace {

using namespace engine;

// The guest's own behaviour lives in the tower, above the engine: here it is a component that does nothing.
struct GuestStandIn : Component {};

// Heap bytes in use, as the allocator counts them.
double HeapKiB() {
    return double(mallinfo2().uordblks) / 1024;
}

// A guest as the tower spawns one: its template loaded by path and built, then taken away again.
void BM_SpawnGuestTemplate(benchmark::State& state) {
    Resources::SetRoot(VT_ASSETS_DIR);
    Resources::AddRoot(VT_GENERATED_DIR);
    RegisterEngineUIComponents();
    RegisterEngineAnimationComponents();
    ComponentRegistry::Register<GuestStandIn>("CookGuest");
    World world(std::make_unique<HeadlessBackend>());
    for (auto _ : state) {
        auto tmpl = Resources::LoadTemplate("Prefab/Guest/guest_nutcracker");
        if (!tmpl) {
            state.SkipWithError("no guest template");
            break;
        }
        GameObject::DestroyImmediate(tmpl->Instantiate());
    }
}
BENCHMARK(BM_SpawnGuestTemplate)->Unit(benchmark::kMicrosecond);

// Every template the game ships, loaded once: the time, and the memory the loaded templates take while held.
void BM_LoadEveryTemplate(benchmark::State& state) {
    Resources::SetRoot(VT_ASSETS_DIR);
    size_t count = 0;
    double heldKiB = 0;
    for (auto _ : state) {
        Resources::SetRoot(VT_ASSETS_DIR);  // starts with nothing kept
        std::vector<std::shared_ptr<const Template>> held;
        const double before = HeapKiB();
        for (const char* folder : {"Prefab", "UIPopup", "Scenes"})
            for (const auto& path : Resources::List(folder))
                if (auto t = Resources::LoadTemplate(path)) held.push_back(std::move(t));
        heldKiB = HeapKiB() - before;
        count = held.size();
    }
    state.counters["templates"] = double(count);
    state.counters["held_MiB"] = heldKiB / 1024;
}
BENCHMARK(BM_LoadEveryTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
