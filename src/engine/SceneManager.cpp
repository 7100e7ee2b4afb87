/*
 * Switches between scenes listed by build index, directly or through a simulated background load.
 * Both ways end in Switch, which clears the world's scene and builds the new one from its
 * template. Background loads wait in a shared list that Tick advances from a frame hook, added
 * when a world's first such load is asked for. The build list has to be set before any load.
 */
#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/World.h"

namespace engine {

namespace {
struct SceneState {
    std::vector<std::string> buildList;
    int active = -1;
    std::vector<std::shared_ptr<AsyncOperation>> loads;
    int hook = 0;
    World* hookWorld = nullptr;
};
SceneState& State() {
    static SceneState state;
    return state;
}

// A background load takes a few frames, as a real one would.
constexpr float kProgressPerFrame = 0.3f;

// Callers check the index first; it is used here as it comes.
void Switch(int buildIndex) {
    auto& s = State();
    // The old scene goes before the template is read, so a failed load leaves an empty scene with
    // the new index already active.
    World::Current().ClearScene();
    s.active = buildIndex;
    auto tmpl = Resources::LoadTemplate(s.buildList[size_t(buildIndex)]);
    if (!tmpl) {
        Log::Error("scene " + std::to_string(buildIndex) + " (" + s.buildList[size_t(buildIndex)] +
                   ") cannot be loaded; the scene is empty");
        return;
    }
    // The scene template's root is a container: its children become the scene's root objects. All of them are
    // built before any wakes, so an Awake can find the other roots of its scene.
    std::vector<std::pair<GameObject*, bool>> roots;
    for (auto& node : tmpl->root().children) roots.emplace_back(Template::BuildInactive(node, tmpl->source()), node.active);
    // An Awake in an earlier root may destroy a later one, so each is checked before it is
    // switched on.
    for (auto& [root, active] : roots)
        if (root->IsAlive()) root->SetActive(active);
}

void EnsureHook() {
    auto& s = State();
    // The hook belongs to one world. When another has become current, the old world's loads are
    // dropped and a new hook is added.
    if (s.hookWorld == &World::Current()) return;
    s.hookWorld = &World::Current();
    s.loads.clear();
    s.hook = World::Current().AddHook(FramePhase::LateAnimation, [] { SceneManager::Tick(); });
}
}  // namespace

void SceneManager::SetBuildList(std::vector<std::string> templatePaths) { State().buildList = std::move(templatePaths); }

int SceneManager::SceneCount() { return int(State().buildList.size()); }

bool SceneManager::LoadScene(int buildIndex) {
    auto& s = State();
    if (buildIndex < 0 || buildIndex >= int(s.buildList.size())) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    auto& world = World::Current();
    // During a frame the switch waits, so the calling object is not destroyed in the middle of its
    // own call; true then means queued, not loaded.
    if (world.InFrame())
        world.AfterDestroys([buildIndex] { Switch(buildIndex); });
    else
        Switch(buildIndex);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto& s = State();
    if (buildIndex < 0 || buildIndex >= int(s.buildList.size())) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    EnsureHook();
    auto op = std::make_shared<AsyncOperation>();
    op->_buildIndex = buildIndex;
    s.loads.push_back(op);
    return op;
}

int SceneManager::GetActiveSceneIndex() { return State().active; }

void SceneManager::Tick() {
    auto& s = State();
    // Finished loads are erased from the shared list inside the loop, so the loop runs over a
    // copy.
    auto loads = s.loads;
    for (auto& op : loads) {
        if (op->_done) continue;
        // Progress goes 0.3, 0.6, 0.9, so the third Tick can switch. With activation held back,
        // the load stays listed at 0.9 and is tested again every frame.
        op->_progress = std::min(0.9f, op->_progress + kProgressPerFrame);
        if (op->_progress >= 0.9f && op->allowSceneActivation) {
            int index = op->_buildIndex;
            // The caller may have let go of the operation by then; the scene still switches, since
            // the index is captured separately.
            std::weak_ptr<AsyncOperation> weak = op;
            World::Current().AfterDestroys([index, weak] {
                Switch(index);
                if (auto o = weak.lock()) {
                    o->_progress = 1;
                    o->_done = true;
                }
            });
            // Leaving the list as soon as the switch is queued keeps a later Tick from queuing it
            // again.
            std::erase(s.loads, op);
        }
    }
}

void SceneManager::Reset() {
    auto& s = State();
    s.active = -1;
    s.loads.clear();
    // Forgetting the world makes the next background load add a hook, even if a new world has the
    // old one's address. The build list survives a reset.
    s.hookWorld = nullptr;
}

}  // namespace engine
