/*
 * Resets cached resources and the object pool behind a busy popup, then loads the main scene and
 * switches to it, all in one coroutine started by Start.
 */
#include "match/LoadingScene.h"

#include "data/app/AppManager.h"
#include "engine/objects/SceneManager.h"
#include "framework/core/ObjectPool.h"
#include "framework/core/ResourceHelper.h"
#include "framework/core/SceneHelper.h"

void LoadingScene::Start() {
    StartTask(LoadMainScene());
}

engine::FrameTask LoadingScene::LoadMainScene() {
    AppManager* app = AppManager::Instance();
    if (app) app->SetShowProgress(true);
    // Real time, so a time scale of 0 cannot stretch it.
    co_await engine::WaitRealtime{kMinimumSeconds};
    ResourceHelper::ClearCache();
    if (ObjectPool* pool = ObjectPool::Instance()) pool->ObjectPoolInit();
    auto op = SceneHelper::LoadSceneAsync(kMainScene);
    if (!op) co_return;
    op->allowSceneActivation = false;
    while (op->progress() < 0.9f) co_await engine::NextFrame{};
    // Looked up again, because the manager may have gone during the waits.
    if (AppManager* live = AppManager::Existing()) live->SetShowProgress(false);
    op->allowSceneActivation = true;
}
