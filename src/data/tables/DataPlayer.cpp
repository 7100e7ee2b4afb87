#include "data/tables/DataPlayer.h"

#include "data/app/AppManager.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace data_player {

AppManager* RunningApp() {
    // Remembered between calls: the record properties ask for it in every list the tower and the shop draw.
    static engine::Ref<AppManager> cached;
    if (!engine::World::Exists() || AppManager::IsApplicationQuitting()) return nullptr;
    if (AppManager* app = cached.Get()) return app;
    cached = engine::FindObjectOfType<AppManager>(true);
    return cached.Get();
}

UserItemData* Item() {
    AppManager* app = RunningApp();
    return app ? app->UserItem() : nullptr;
}

UserCookData* Cook() {
    AppManager* app = RunningApp();
    return app ? app->UserCook() : nullptr;
}

UserPlayData* Play() {
    AppManager* app = RunningApp();
    return app ? app->UserPlay() : nullptr;
}

int ThemeID() {
    AppManager* app = RunningApp();
    return app ? app->ThemeID() : 0;
}

}  // namespace data_player
