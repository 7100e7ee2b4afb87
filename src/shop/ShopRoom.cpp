/*
 * Plugs the shop into the game at start-up: it registers the popup and card components, installs
 * the openers through which other rooms reach the shop, sets the store adapter and leaves the
 * stage a hook. Nothing here opens a popup or contacts the store.
 */
#include "shop/ShopRoom.h"

#include <memory>

#include "engine/objects/Template.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"
#include "shop/CDetailCardDeck.h"
#include "shop/InappManager.h"
#include "shop/InappShopStore.h"
#include "shop/OfferOpener.h"
#include "shop/ShopOpener.h"
#include "shop/ShopSkinItems.h"
#include "shop/ShopStore.h"
#include "shop/UIPopupPurchase.h"
#include "shop/UIPopupSandboxStore.h"
#include "shop/UIPopupShop.h"

void RegisterShopRoom() {
    engine::ComponentRegistry::Register<UIPopupSandboxStore>("UIPopupSandboxStore");
    engine::ComponentRegistry::Register<UIPopupShop>("UIPopupShop");
    engine::ComponentRegistry::Register<UIPopupPurchase>("UIPopupPurchase");
    engine::ComponentRegistry::Register<CCardDeck>("CCardDeck");
    engine::ComponentRegistry::Register<CTable>("CTable");
    engine::ComponentRegistry::Register<CDetailCardDeck>("CDetailCardDeck");
    PopupOpeners::SetShop(std::make_shared<ShopOpener>());
    RegisterOfferPopups();
    ShopStore::Set(std::make_shared<InappShopStore>());
    // The match's set-up starts the store connection; the match cannot name the shop, so the shop hands it this.
    StageManager::SetStageInitHook([] {
        // The manager is looked up whenever the hook runs, not captured at registration. InappInit
        // starts only a connection that is not started yet, so the hook may run repeatedly.
        if (InappManager* inapp = InappManager::Instance()) inapp->InappInit();
    });
}
