#include "shop/ShopRoom.h"

#include "engine/objects/Template.h"
#include "match/StageManager.h"
#include "shop/InappManager.h"
#include "shop/UIPopupSandboxStore.h"

void RegisterShopRoom() {
    engine::ComponentRegistry::Register<UIPopupSandboxStore>("UIPopupSandboxStore");
    // The match's set-up starts the store connection; the match cannot name the shop, so the shop hands it this.
    StageManager::SetStageInitHook([] {
        if (InappManager* inapp = InappManager::Instance()) inapp->InappInit();
    });
}
