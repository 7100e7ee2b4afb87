#pragma once
#include <memory>
#include <string_view>

#include "engine/objects/SceneManager.h"

// Scene loading by build index (intro 0, main 1, loading 2) or by scene name ("Main"); scenes may also be loaded
// beside the active one and unloaded again.
class SceneHelper {
public:
    struct Scene {
        int buildIndex = -1;
        bool IsValid() const { return buildIndex >= 0; }
    };

    // Replaces the loaded scenes; asked during a frame, the switch happens at that frame's end. False for an index
    // outside the build list.
    static bool LoadScene(int build_index) { return engine::SceneManager::LoadScene(build_index); }
    static bool LoadScene(std::string_view name) { return LoadScene(IndexOf(name)); }
    // A background load whose activation the caller may hold back; null for an index outside the build list.
    static std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(int build_index) {
        return engine::SceneManager::LoadSceneAsync(build_index);
    }
    static std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(std::string_view name) {
        return LoadSceneAsync(IndexOf(name));
    }
    // Beside the loaded scenes, which stay; the active scene stays the active one.
    static bool LoadSceneAdd(int build_index) { return engine::SceneManager::LoadSceneAdditive(build_index); }
    static bool LoadSceneAdd(std::string_view name) { return LoadSceneAdd(IndexOf(name)); }
    static std::shared_ptr<engine::AsyncOperation> LoadSceneAddAsync(int build_index) {
        return engine::SceneManager::LoadSceneAdditiveAsync(build_index);
    }
    static std::shared_ptr<engine::AsyncOperation> LoadSceneAddAsync(std::string_view name) {
        return LoadSceneAddAsync(IndexOf(name));
    }
    // Done at the end of the frame; null when that scene is not loaded.
    static std::shared_ptr<engine::AsyncOperation> UnloadScene(int build_index) {
        return engine::SceneManager::UnloadSceneAsync(build_index);
    }
    static int GetActiveSceneIndex() { return engine::SceneManager::GetActiveSceneIndex(); }
    static bool IsActiveScene(int build_index) { return GetActiveSceneIndex() == build_index; }
    static Scene GetActiveScene() { return {GetActiveSceneIndex()}; }

private:
    // -1 for a name the build list does not hold, which every load refuses.
    static int IndexOf(std::string_view name) { return engine::SceneManager::GetBuildIndexByName(name); }
};
