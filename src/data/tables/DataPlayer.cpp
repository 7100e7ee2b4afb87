/*
 * Each accessor fetches the existing AppManager anew and forwards to it, falling back to null or
 * theme 0 when there is none, so callers must test the record pointers before use.
 */
#include "data/tables/DataPlayer.h"

#include "data/app/AppManager.h"
#include "engine/objects/Ref.h"
#include "engine/objects/World.h"

namespace data_player {

UserItemData* Item() {
    AppManager* app = AppManager::Existing();
    return app ? app->UserItem() : nullptr;
}

UserCookData* Cook() {
    AppManager* app = AppManager::Existing();
    return app ? app->UserCook() : nullptr;
}

UserPlayData* Play() {
    AppManager* app = AppManager::Existing();
    return app ? app->UserPlay() : nullptr;
}

int ThemeID() {
    AppManager* app = AppManager::Existing();
    return app ? app->ThemeID() : 0;
}

}  // namespace data_player
