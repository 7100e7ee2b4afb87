#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A background scene load. Progress stops at 0.9 until activation is allowed; the switch then happens at the end
// of that frame and isDone turns true.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation = true;

    // Scene manager internals.
    float _progress = 0;
    bool _done = false;
    int _buildIndex = -1;
    bool _additive = false;
};

// Scene templates by build index ("Scenes/{name}" as listed in SetBuildList). One scene is active; others may be
// loaded beside it (additively) and unloaded again, each with the objects built from its template.
class SceneManager {
public:
    static void SetBuildList(std::vector<std::string> templatePaths);
    static int SceneCount();
    // The build index of a scene by its name (the last part of its path, "Main" for "Scenes/Main") or by its
    // whole path; -1 when the build list has none.
    static int GetBuildIndexByName(std::string_view name);
    // Replaces the scene: every object not kept across loads is destroyed, then the scene template is built.
    // Asked during a frame, the switch happens at the end of that frame.
    static bool LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static int GetActiveSceneIndex();
    static bool IsActiveScene(int buildIndex) { return GetActiveSceneIndex() == buildIndex; }
    // Builds the scene beside the loaded ones; the active scene stays active. Asked during a frame, at its end.
    static bool LoadSceneAdditive(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAdditiveAsync(int buildIndex);
    // Destroys what was built from a loaded scene's template (the first load of it, when it was loaded twice);
    // done at the end of the frame, or at once outside one. Unloading the active scene makes the scene loaded
    // next to it active. Null when the scene is not loaded.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    static bool IsSceneLoaded(int buildIndex);
    // Engine internals: advances background loads once a frame.
    static void Tick();
    static void Reset();
};

}  // namespace engine
