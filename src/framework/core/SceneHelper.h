#pragma once
#include <memory>

#include "engine/SceneManager.h"

// Scene loading by build index (intro 0, main 1, loading 2).
class SceneHelper {
public:
    struct Scene {
        int buildIndex = -1;
        bool IsValid() const { return buildIndex >= 0; }
    };

    // Replaces the loaded scenes; asked during a frame, the switch happens at that frame's end. False for an index
    // outside the build list.
    static bool LoadScene(int build_index) { return engine::SceneManager::LoadScene(build_index); }
    // A background load whose activation the caller may hold back; null for an index outside the build list.
    static std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(int build_index) {
        return engine::SceneManager::LoadSceneAsync(build_index);
    }
    static int GetActiveSceneIndex() { return engine::SceneManager::GetActiveSceneIndex(); }
    static bool IsActiveScene(int build_index) { return GetActiveSceneIndex() == build_index; }
    static Scene GetActiveScene() { return {GetActiveSceneIndex()}; }
};
