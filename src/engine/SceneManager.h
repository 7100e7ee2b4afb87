#pragma once
#include <memory>
#include <string>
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
};

// Scene templates by build index ("Scenes/{name}" as listed in SetBuildList).
class SceneManager {
public:
    static void SetBuildList(std::vector<std::string> templatePaths);
    static int SceneCount();
    // Replaces the scene: every object not kept across loads is destroyed, then the scene template is built.
    // Asked during a frame, the switch happens at the end of that frame.
    static bool LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static int GetActiveSceneIndex();
    static bool IsActiveScene(int buildIndex) { return GetActiveSceneIndex() == buildIndex; }
    // Engine internals: advances background loads once a frame.
    static void Tick();
    static void Reset();
};

}  // namespace engine
