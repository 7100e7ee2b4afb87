/*
 * Builds the children of a scene template as root objects in the current World and records which
 * load made which roots, so that one load can be undone later. Requests made during a frame go
 * through World::AfterDestroys and run at its end; outside a frame they run at once. Background
 * loads sit in a list that Tick advances from a LateAnimation hook, which Step runs just before
 * that flush, so a load that becomes ready is switched in within the same frame.
 */
#include "engine/objects/SceneManager.h"

#include <algorithm>
#include <memory>

#include "engine/objects/GameObject.h"
#include "engine/objects/Ref.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/World.h"
#include "engine/system/Log.h"

namespace engine {

namespace {
// The root objects one load of a scene built.
struct LoadedScene {
    int buildIndex = -1;
    std::vector<Ref<GameObject>> roots;
};

struct SceneState {
    std::vector<std::string> buildList;
    int active = -1;
    std::vector<LoadedScene> loaded;  // the active scene first
    std::vector<std::shared_ptr<AsyncOperation>> loads;
    // Owned by the load hook of the World that runs it: it expires with that World, so the next World, wherever
    // it is made, hooks itself in again.
    std::weak_ptr<int> hookToken;
};
SceneState& State() {
    static SceneState state;
    return state;
}

// A background load takes a few frames, as a real one would.
constexpr float kProgressPerFrame = 0.3f;

// Builds a scene template's objects; false when the template cannot be loaded.
bool Build(int buildIndex) {
    auto& s = State();
    auto tmpl = Resources::LoadTemplate(s.buildList[size_t(buildIndex)]);
    // Recorded before the template is checked, so a scene that fails to load still counts as
    // loaded, with no roots.
    LoadedScene& loaded = s.loaded.emplace_back(LoadedScene{buildIndex, {}});
    if (!tmpl) {
        Log::Error("scene " + std::to_string(buildIndex) + " (" + s.buildList[size_t(buildIndex)] +
                   ") cannot be loaded; the scene is empty");
        return false;
    }
    // The scene template's root is a container: its children become the scene's root objects. All of them are
    // built before any wakes, so an Awake can find the other roots of its scene.
    std::vector<std::pair<GameObject*, bool>> roots;
    for (auto& node : tmpl->root().children)
        roots.emplace_back(Template::BuildInactive(node, tmpl->source()), node.active);
    // The roots are recorded before the first wake: an Awake that loads another scene can grow
    // s.loaded and move its entries, and this reference is not used afterwards.
    for (auto& [root, active] : roots) loaded.roots.emplace_back(root);
    for (auto& [root, active] : roots)
        if (root->IsAlive()) root->SetActive(active);
    return true;
}

// The active index changes between ClearScene and Build, so old OnDestroy handlers still read the
// old index and an Awake in the new scene reads the new one.
void Switch(int buildIndex) {
    auto& s = State();
    World::Current().ClearScene();
    s.loaded.clear();
    s.active = buildIndex;
    Build(buildIndex);
    // Switched in at the end of a frame: its objects set themselves up before that frame shows them.
    if (World::Current().InFrame()) World::Current().StartBeforeDraw();
}

void Add(int buildIndex) {
    Build(buildIndex);
    if (World::Current().InFrame()) World::Current().StartBeforeDraw();
}

// The record goes at once even when the objects wait for the end of the frame, so IsSceneLoaded
// can answer false while they still exist. Persistent roots are left alone. With loads of 2 and 5
// and scene 2 active, unloading 2 puts 5 in front and makes it active.
void Unload(int buildIndex) {
    auto& s = State();
    auto it = std::find_if(s.loaded.begin(), s.loaded.end(),
                           [buildIndex](const LoadedScene& l) { return l.buildIndex == buildIndex; });
    if (it == s.loaded.end()) return;
    const bool now = !World::Current().InFrame();
    for (auto& root : it->roots) {
        if (GameObject* object = root.Get(); object && !object->IsPersistent()) {
            if (now)
                GameObject::DestroyImmediate(object);
            else
                GameObject::Destroy(object);
        }
    }
    const bool wasActive = it == s.loaded.begin();
    s.loaded.erase(it);
    if (wasActive) s.active = s.loaded.empty() ? -1 : s.loaded.front().buildIndex;
}

bool ValidIndex(int buildIndex) {
    if (buildIndex >= 0 && buildIndex < int(State().buildList.size())) return true;
    Log::Error("no scene with build index " + std::to_string(buildIndex));
    return false;
}

// After this returns, the hook's lambda holds the token, so an expired token means the World that
// ran the hook is gone. Operations left over from it are dropped.
void EnsureHook() {
    auto& s = State();
    if (!s.hookToken.expired()) return;
    auto token = std::make_shared<int>(0);
    s.hookToken = token;
    s.loads.clear();
    World::Current().AddHook(FramePhase::LateAnimation, [token] { SceneManager::Tick(); });
}
}  // namespace

void SceneManager::SetBuildList(std::vector<std::string> templatePaths) {
    State().buildList = std::move(templatePaths);
}

int SceneManager::SceneCount() {
    return int(State().buildList.size());
}

// An empty name matches nothing, and when two entries match, the lower index wins.
int SceneManager::GetBuildIndexByName(std::string_view name) {
    const auto& list = State().buildList;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string_view path = list[i];
        const size_t slash = path.find_last_of('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!name.empty() && (name == path || name == last)) return int(i);
    }
    return -1;
}

// True means the request was accepted, not that the scene was built: a template that cannot be
// loaded shows up in the log and as an empty scene.
bool SceneManager::LoadScene(int buildIndex) {
    if (!ValidIndex(buildIndex)) return false;
    auto& world = World::Current();
    if (world.InFrame())
        world.AfterDestroys([buildIndex] { Switch(buildIndex); });
    else
        Switch(buildIndex);
    return true;
}

bool SceneManager::LoadSceneAdditive(int buildIndex) {
    if (!ValidIndex(buildIndex)) return false;
    auto& world = World::Current();
    if (world.InFrame())
        world.AfterDestroys([buildIndex] { Add(buildIndex); });
    else
        Add(buildIndex);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!ValidIndex(buildIndex)) return nullptr;
    // Must come before the push below, since hooking into a new World empties the list.
    EnsureHook();
    auto op = std::make_shared<AsyncOperation>();
    op->_buildIndex = buildIndex;
    State().loads.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAdditiveAsync(int buildIndex) {
    auto op = LoadSceneAsync(buildIndex);
    if (op) op->_additive = true;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    if (!IsSceneLoaded(buildIndex)) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    op->_buildIndex = buildIndex;
    // Queues its destroys before finish is queued, so isDone turns true after the objects have
    // been destroyed.
    Unload(buildIndex);
    auto finish = [weak = std::weak_ptr<AsyncOperation>(op)] {
        if (auto o = weak.lock()) {
            o->_progress = 1;
            o->_done = true;
        }
    };
    if (World::Current().InFrame())
        World::Current().AfterDestroys(finish);
    else
        finish();
    return op;
}

bool SceneManager::IsSceneLoaded(int buildIndex) {
    const auto& loaded = State().loaded;
    return std::any_of(loaded.begin(), loaded.end(),
                       [buildIndex](const LoadedScene& l) { return l.buildIndex == buildIndex; });
}

int SceneManager::GetActiveSceneIndex() {
    return State().active;
}

// Progress goes 0.3, 0.6, 0.9, so the third call queues the load. With allowSceneActivation off,
// the operation waits at 0.9 and is looked at again on each call.
void SceneManager::Tick() {
    auto& s = State();
    // A copy, because loads that are ready get erased from s.loads inside the loop.
    auto loads = s.loads;
    for (auto& op : loads) {
        if (op->_done) continue;
        op->_progress = std::min(0.9f, op->_progress + kProgressPerFrame);
        if (op->_progress >= 0.9f && op->allowSceneActivation) {
            int index = op->_buildIndex;
            bool additive = op->_additive;
            // Once off the list, the operation may be owned by its caller alone. If the caller
            // lets go, the scene is still loaded and just the progress report is skipped.
            std::weak_ptr<AsyncOperation> weak = op;
            World::Current().AfterDestroys([index, additive, weak] {
                if (additive)
                    Add(index);
                else
                    Switch(index);
                if (auto o = weak.lock()) {
                    o->_progress = 1;
                    o->_done = true;
                }
            });
            std::erase(s.loads, op);
        }
    }
}

// Forgets the loads without touching their objects; the build list and the hook stay.
void SceneManager::Reset() {
    auto& s = State();
    s.active = -1;
    s.loaded.clear();
    s.loads.clear();
}

}  // namespace engine
